// Batches messages into HTTP requests: each request carries three head
// texts, a sequence number and every queued message. The game's traffic goes
// over the TCP transport; this queue is carried but not put to work.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "net/ByteArray.h"
#include "net/HttpMsg.h"

namespace plat {
struct HttpResponse;
}

namespace zarn {

class ClientHttp : public Singleton<ClientHttp> {
public:
  static constexpr unsigned kSendCapacity = 1024;
  static constexpr unsigned kRecvCapacity = 32768;
  // The message count travels as an int16.
  static constexpr std::size_t kMaxQueued = 32767;
  // The only request kind that carries a body.
  static constexpr int kKindPost = 1;

  ClientHttp();
  ~ClientHttp() override;

  // Empty address, request kind 1.
  void init();
  void getNetStatus() {}

  // Completes msg's size field and queues a copy (msg stays the caller's);
  // a message byte-equal to a queued one is dropped. False when not queued.
  bool sendMessage(HttpMsg* msg);
  // Sends every queued message in one request and empties the queue; false
  // when nothing was sent (empty queue, no address, refused request), in
  // which case the queue and the sequence number stay.
  bool sendRequest();
  // Keeps the first size-prefixed record of a good answer.
  void handleRespond(const plat::HttpResponse& response);

  void setAddress(const std::string& url) { m_address = url; }
  const std::string& getAddress() const { return m_address; }
  void setRequestKind(int kind) { m_requestKind = kind; }
  int getRequestKind() const { return m_requestKind; }
  // One "Name: value" line, sent when not empty.
  void setHeader(const std::string& header) { m_header = header; }
  void setHeadTexts(const std::string& first, const std::string& second, const std::string& third);

  int getSequence() const { return m_sequence; }
  std::size_t queuedCount() const { return m_queue.size(); }
  unsigned queuedSize() const { return m_queuedSize; }
  const HttpMsg& getIncoming() const { return m_incoming; }

private:
  std::string m_address;
  int m_requestKind = kKindPost;
  int m_sequence = -2;
  ByteArray m_outgoing{kSendCapacity};
  HttpMsg m_incoming{kRecvCapacity};
  std::vector<std::unique_ptr<HttpMsg>> m_queue;
  unsigned m_queuedSize = 0;
  std::string m_header;
  std::string m_headTexts[3];
  // Answers to a client that has gone are dropped.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace zarn
