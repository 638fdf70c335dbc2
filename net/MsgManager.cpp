#include "net/MsgManager.h"

#include <algorithm>
#include <cstring>

#include "core/Game.h"
#include "core/ResponderManager.h"
#include "core/Time.h"
#include "net/BytesUtil.h"
#include "net/ClientSocket.h"
#include "net/SocketManager.h"
#include "net/protocol/SampleCGMessage.h"
#include "platform/Log.h"

namespace zarn {
namespace {

uint32_t nowMs() {
  const Time* time = Time::Instance();
  return time ? time->getMilliseconds() : 0;
}

// Acted on by the game at the start of the next frame.
void requestNetErrorDisconnect() {
  if (Game* game = Game::Instance()) game->disconnectCode = Game::kToNetError;
}

}  // namespace

MsgManager::MsgManager()
    : m_pSocketManager(new SocketManager()), m_receiveBuffer(new char[kBufferSize]()), m_body(kBufferSize) {}

MsgManager::~MsgManager() {
  if (m_pSocket) m_pSocketManager->destroyClientSocket(m_pSocket);
  m_pSocket = nullptr;
  delete m_pSocketManager;
}

bool MsgManager::connect() {
  if (m_connected) return true;
  if (m_pSocket) m_pSocketManager->destroyClientSocket(m_pSocket);
  m_pSocket = m_pSocketManager->createClientSocket();
  if (!m_pSocket) return false;
  m_connected = m_pSocket->setAddress(m_ip, m_port) && m_pSocket->connectSocket();
  if (m_connected) {
    ResponderManager::dispatch<kEventConnected>();
    plat::log("MsgManager::connect connectSocket() return true!!!");
  } else {
    disconnect();
    ResponderManager::dispatch<kEventConnectFailed>();
    plat::log("MsgManager::connect connectSocket() return false!!!");
  }
  return m_connected;
}

void MsgManager::setNonBlocking(bool on) {
  if (m_pSocket) m_pSocket->setNonBlocking(on);
}

void MsgManager::handshake() {
  if (m_pSocket) SampleCGMessage::CG_HANDSHAKE();
}

void MsgManager::addGCCallback(int id, GCParser parser) {
  if (!parser) {
    plat::log("[MsgManager] addGCCallback %d without a parser", id);
    return;
  }
  if (!m_callbacks.emplace(static_cast<short>(id), parser).second)
    plat::log("MsgManager::addGCCallback %d msg has been exist!!!", id);
}

std::vector<short> MsgManager::gcCallbackIds() const {
  std::vector<short> ids;
  ids.reserve(m_callbacks.size());
  for (const auto& entry : m_callbacks) ids.push_back(entry.first);
  std::sort(ids.begin(), ids.end());
  return ids;
}

MsgManager::GCParser MsgManager::gcCallback(short id) const {
  auto found = m_callbacks.find(id);
  return found == m_callbacks.end() ? nullptr : found->second;
}

void MsgManager::sendMsg(ByteArray& frame) {
  const int id = frame.size() >= kHeaderSize ? BytesUtil::ReadShort(frame.getData() + 4) : 0;
  if (!m_connected || !m_pSocket) return;
  int sent = 0;
  if (m_pSocket->sendBytes(frame.getData(), static_cast<int>(frame.size()), sent)) {
    // Only from idle: the wait runs from the first send after the last
    // received bytes, not from the latest send.
    if (m_keepAliveState == kIdle) {
      m_keepAliveState = kArmed;
      m_keepAliveStamp = nowMs();
    }
    return;
  }
  plat::log("MsgManager::sendMsg send message [%d] failed!!", id);
  requestNetErrorDisconnect();
}

void MsgManager::processMsg() {
  if (!m_connected || !m_pSocket) return;
  unsigned pending = 0;
  if (m_pSocket->hasPendingData(pending) && pending > 0) {
    m_keepAliveState = kIdle;
    const int room = receiveRoom(pending);
    int got = 0;
    if (room > 0 && m_pSocket->recvBytes(m_receiveBuffer.get() + m_fill, room, got)) m_fill += got;
    // What did not fit stays in the socket for the next frames.
    checkMsg();
    return;
  }
  keepAlive();
}

int MsgManager::receiveBytes(const char* data, int n) {
  if (!data || n <= 0) return 0;
  m_keepAliveState = kIdle;
  const int room = receiveRoom(static_cast<unsigned>(n));
  if (room > 0) {
    std::memcpy(m_receiveBuffer.get() + m_fill, data, static_cast<std::size_t>(room));
    m_fill += room;
  }
  checkMsg();
  return room;
}

int MsgManager::receiveRoom(unsigned pending) const {
  const unsigned room = static_cast<unsigned>(kBufferSize - m_fill);
  if (pending <= room) return static_cast<int>(pending);
  plat::log("MsgManager::checkMsg msg size is larger than buff size!!!");
  return static_cast<int>(room);
}

void MsgManager::checkMsg() {
  // A parser that polls again must not refill the body it is reading; the
  // walk below picks up whatever the nested poll appended.
  if (m_splitting) return;
  m_splitting = true;
  m_head = 0;
  // Each pass takes at least one 6-byte frame or stops.
  while (m_fill - m_head >= kHeaderSize) {
    const char* frame = m_receiveBuffer.get() + m_head;
    const int length = BytesUtil::ReadInt(frame);
    const short id = BytesUtil::ReadShort(frame + 4);
    if (length < kHeaderSize || length > kBufferSize) {
      plat::log("[MsgManager] frame length %d of msg %d out of range", length, id);
      requestNetErrorDisconnect();
      break;
    }
    if (m_fill - m_head < length) break;
    // Not clear(): zeroing all 64 KiB per frame would cost more than the split.
    m_body.clearWritten();
    m_body.writeData(frame + kHeaderSize, static_cast<unsigned>(length - kHeaderSize));
    m_head += length;
    auto found = m_callbacks.find(id);
    if (found == m_callbacks.end()) {
      plat::log("MsgManager::checkMsg msg %d does not have a callback!!!", id);
      continue;
    }
    // A parser may disconnect, which empties the buffer and ends the walk.
    found->second(m_body);
  }
  compactReceiveBuffer();
  m_splitting = false;
}

void MsgManager::compactReceiveBuffer() {
  if (m_head <= 0) return;
  const int rest = m_fill - m_head;
  char* buffer = m_receiveBuffer.get();
  std::memmove(buffer, buffer + m_head, static_cast<std::size_t>(rest));
  std::memset(buffer + rest, 0, static_cast<std::size_t>(m_head));
  m_fill = rest;
  m_head = 0;
}

void MsgManager::keepAlive() {
  const uint32_t now = nowMs();
  if (m_keepAliveState == kArmed && now - m_keepAliveStamp > kPingAfterMs) {
    m_keepAliveStamp = now;
    // Set before sending, so the ping's own send does not re-arm.
    m_keepAliveState = kPingSent;
    cgPing();
  } else if (m_keepAliveState == kPingSent && now - m_keepAliveStamp > kDropAfterPingMs) {
    m_keepAliveStamp = now;
    m_keepAliveState = kIdle;
    plat::log("[MsgManager] no answer to the ping within %u ms", kDropAfterPingMs);
    requestNetErrorDisconnect();
  }
}

void MsgManager::cgPing() {
  ByteArray frame;
  frame.writeInt(0);
  frame.writeShort(kPingId);
  const int size = static_cast<int>(frame.size());
  frame.writeDataAtIndex(&size, 4, 0);
  sendMsg(frame);
}

void MsgManager::disconnect() {
  if (m_pSocket) m_pSocketManager->destroyClientSocket(m_pSocket);
  m_pSocket = nullptr;
  m_connected = false;
  m_handshakeDone = false;
  std::memset(m_receiveBuffer.get(), 0, kBufferSize);
  m_fill = 0;
  m_head = 0;
  m_keepAliveState = kIdle;
}

}  // namespace zarn
