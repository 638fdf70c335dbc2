/*
 * Collects copies of messages in m_queue, with their byte total in m_queuedSize, until
 * sendRequest() packs them behind a common head and posts them. The two members change together,
 * since the total is written into the request ahead of the messages. An accepted request empties
 * the queue and advances the sequence number; its answer comes later through handleRespond(),
 * which keeps one record in m_incoming.
 */
#include "net/ClientHttp.h"

#include <cstdint>
#include <limits>

#include "platform/HttpClient.h"
#include "platform/Log.h"

namespace zarn {

ClientHttp::ClientHttp() = default;

ClientHttp::~ClientHttp() = default;

void ClientHttp::init() {
  // Queue, sequence number, header and head texts are left as they are.
  m_address.clear();
  m_requestKind = kKindPost;
}

void ClientHttp::setHeadTexts(const std::string& first, const std::string& second, const std::string& third) {
  m_headTexts[0] = first;
  m_headTexts[1] = second;
  m_headTexts[2] = third;
}

bool ClientHttp::sendMessage(HttpMsg* msg) {
  if (!msg) {
    plat::log("[ClientHttp] sendMessage of null");
    return false;
  }
  // Comes before the comparison and the copy, so both work on a message whose size field is filled
  // in.
  if (!msg->addSizeInfo()) return false;
  for (const auto& queued : m_queue) {
    if (queued->isEqual(msg)) {
      plat::log("MsgManager::sendMessage same msg [%d] is shielded!", msg->getId());
      return false;
    }
  }
  // The total is sent as a 32-bit int, so it is added in 64 bits and held to the int32 maximum.
  const uint64_t total = static_cast<uint64_t>(m_queuedSize) + msg->size();
  if (m_queue.size() >= kMaxQueued || total > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    plat::log("[ClientHttp] queue full, message %d dropped", msg->getId());
    return false;
  }
  m_queue.push_back(msg->clone());
  m_queuedSize = static_cast<unsigned>(total);
  return true;
}

bool ClientHttp::sendRequest() {
  if (m_queue.empty()) return false;
  if (m_address.empty()) {
    plat::log("[ClientHttp] no address for %zu queued messages", m_queue.size());
    return false;
  }
  // A GET would go out without the body and lose the messages.
  if (m_requestKind != kKindPost) {
    plat::log("[ClientHttp] request kind %d cannot carry the messages", m_requestKind);
    return false;
  }
  m_outgoing.clear();
  m_outgoing.writeShort(0);
  for (const std::string& text : m_headTexts) m_outgoing.writeString(text);
  m_outgoing.writeInt(m_sequence);
  // Fits a short because sendMessage() stops at kMaxQueued. Two messages of 10 and 14 bytes give a
  // count of 2 and a size of 24, followed by their bytes back to back.
  m_outgoing.writeShort(static_cast<short>(m_queue.size()));
  m_outgoing.writeInt(static_cast<int>(m_queuedSize));
  for (const auto& queued : m_queue) m_outgoing.writeData(queued->getData(), queued->size());

  plat::HttpRequest request;
  request.type = plat::HttpRequest::Type::Post;
  request.url = m_address;
  request.tag = "ClientHttp";
  if (!m_header.empty()) request.headers.push_back(m_header);
  // Has to come before the clear below, which sets the size to 0 and would leave the body empty.
  request.body.assign(m_outgoing.getData(), m_outgoing.size());
  m_outgoing.clear();
  const unsigned id = plat::HttpClient::getInstance()->send(
      std::move(request), [this](const plat::HttpResponse& response) { handleRespond(response); }, m_alive);
  // Returning here keeps the messages and the sequence number for another try.
  if (id == 0) return false;  // the client logged why

  ++m_sequence;
  // The queue is emptied once the request is accepted, not once it is answered, so a failure
  // reported to handleRespond() does not bring the messages back.
  m_queue.clear();
  m_queuedSize = 0;
  return true;
}

void ClientHttp::handleRespond(const plat::HttpResponse& response) {
  if (!response.succeeded) {
    plat::log("error buffer: %s", response.errorText.c_str());
    return;
  }
  const std::string& body = response.body;
  if (body.size() < HttpMsg::kHeaderSize) {
    plat::log("[ClientHttp] answer of %zu bytes holds no record", body.size());
    return;
  }
  const auto* at = reinterpret_cast<const unsigned char*>(body.data());
  // Low byte first: 2C 01 is a record of 300 bytes.
  const unsigned recordSize = static_cast<unsigned>(at[0] | at[1] << 8);
  // The record may be shorter than the body, and what follows it is ignored.
  if (recordSize < HttpMsg::kHeaderSize || recordSize > body.size()) {
    plat::log("[ClientHttp] answer record of %u bytes in %zu", recordSize, body.size());
    return;
  }
  // Reached after the checks alone, so a failed or malformed answer leaves the earlier record in
  // place.
  m_incoming.assignFrame(body.data(), recordSize);
}

}  // namespace zarn
