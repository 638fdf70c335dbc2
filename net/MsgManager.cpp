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

constexpr int kIdCount = 1 << 16;

std::size_t slotOf(short id) { return static_cast<uint16_t>(id); }

uint32_t nowMs() {
  const Time* time = Time::Instance();
  return time ? time->getMilliseconds() : 0;
}

// Acted on by the game at the start of the next frame. A code already
// pending stays: the first reason to leave is the one the player is shown.
void requestNetErrorDisconnect() {
  Game* game = Game::Instance();
  if (game && game->disconnectCode == Game::kNoDisconnect) game->disconnectCode = Game::kToNetError;
}

}  // namespace

MsgManager::MsgManager()
    : m_pSocketManager(new SocketManager()),
      m_connectWaitMs(ClientSocket::kConnectWaitMs),
      m_sendWaitMs(ClientSocket::kSendWaitMs),
      m_receiveBuffer(new char[kBufferSize]()),
      m_sendBuffer(new char[kSendBufferSize]),
      m_parsers(new GCParser[kIdCount]()) {}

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
  m_pSocket->setConnectWaitMs(m_connectWaitMs);
  m_pSocket->setSendWaitMs(m_sendWaitMs);
  m_connected = m_pSocket->setAddress(m_ip, m_port) && m_pSocket->connectSocket();
  if (m_connected) {
    ++m_generation;
    heardFromServer();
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
  GCParser& slot = m_parsers[slotOf(static_cast<short>(id))];
  if (slot) {
    plat::log("MsgManager::addGCCallback %d msg has been exist!!!", id);
    return;
  }
  slot = parser;
  ++m_parserCount;
}

std::vector<short> MsgManager::gcCallbackIds() const {
  std::vector<short> ids;
  ids.reserve(m_parserCount);
  for (int id = -(kIdCount / 2); id < kIdCount / 2; ++id) {
    if (m_parsers[slotOf(static_cast<short>(id))]) ids.push_back(static_cast<short>(id));
  }
  return ids;
}

MsgManager::GCParser MsgManager::gcCallback(short id) const { return m_parsers[slotOf(id)]; }

bool MsgManager::sendMsg(ByteArray& frame) {
  const int id = frame.size() >= kHeaderSize ? BytesUtil::ReadShort(frame.getData() + 4) : 0;
  if (!m_connected || !m_pSocket) return false;
  if (!m_broken && queueFrame(frame.getData(), static_cast<int>(frame.size()))) return true;
  plat::log("MsgManager::sendMsg send message [%d] failed!!", id);
  markBroken();
  return false;
}

bool MsgManager::queueFrame(const char* data, int n) {
  if (n <= 0) return true;
  if (n > kSendBufferSize) {
    plat::log("[MsgManager] a frame of %d bytes is larger than the send buffer", n);
    return false;
  }
  if (!flushSend()) return false;
  int taken = 0;
  // Nothing waiting: the socket takes what it can straight from the frame.
  if (m_sendHead == m_sendEnd && !m_pSocket->sendAvailable(data, n, taken)) return false;
  const int rest = n - taken;
  if (rest == 0) return true;
  // Each pass writes or waits; the frame's one wait ends the passes.
  while (kSendBufferSize - (m_sendEnd - m_sendHead) < rest) {
    if (!waitToSend() || !flushSend()) return false;
  }
  if (kSendBufferSize - m_sendEnd < rest) {
    std::memmove(m_sendBuffer.get(), m_sendBuffer.get() + m_sendHead, static_cast<std::size_t>(m_sendEnd - m_sendHead));
    m_sendEnd -= m_sendHead;
    m_sendHead = 0;
  }
  std::memcpy(m_sendBuffer.get() + m_sendEnd, data + taken, static_cast<std::size_t>(rest));
  m_sendEnd += rest;
  return true;
}

bool MsgManager::flushSend() {
  if (m_sendHead == m_sendEnd) return true;
  int sent = 0;
  if (!m_pSocket->sendAvailable(m_sendBuffer.get() + m_sendHead, m_sendEnd - m_sendHead, sent)) return false;
  m_sendHead += sent;
  if (m_sendHead == m_sendEnd) m_sendHead = m_sendEnd = 0;
  return true;
}

bool MsgManager::waitToSend() {
  const long long now = ClientSocket::monotonicMs();
  if (m_sendDeadline < 0) m_sendDeadline = now + m_pSocket->sendWaitMs();
  if (now < m_sendDeadline && m_pSocket->waitWritable(m_sendDeadline)) return true;
  plat::log("[MsgManager] the send buffer stayed full for %d ms, %d bytes waiting", m_pSocket->sendWaitMs(),
            m_sendEnd - m_sendHead);
  return false;
}

void MsgManager::markBroken() {
  m_broken = true;
  requestNetErrorDisconnect();
}

void MsgManager::processMsg() {
  if (!m_connected || !m_pSocket) return;
  // A new frame, a new wait.
  m_sendDeadline = -1;
  if (m_sendHead != m_sendEnd && !flushSend()) {
    plat::log("[MsgManager] writing %d waiting bytes failed", m_sendEnd - m_sendHead);
    m_sendHead = m_sendEnd = 0;
    markBroken();
  }
  unsigned pending = 0;
  const bool readable = m_pSocket->hasPendingData(pending);
  if (readable && pending > 0) {
    heardFromServer();
    const int room = makeReceiveRoom(pending);
    int got = 0;
    if (room > 0 && m_pSocket->recvBytes(m_receiveBuffer.get() + m_end, room, got)) m_end += got;
    // What did not fit stays in the socket for the next frames.
    checkMsg();
    return;
  }
  // Readable with nothing left to read: the server closed or reset the
  // connection, after every byte it sent before has been split above.
  if (readable && !m_broken) {
    plat::log("[MsgManager] the server closed the connection");
    markBroken();
  }
  // Broken: the disconnect is asked for already.
  if (!m_broken) keepAlive();
}

void MsgManager::heardFromServer() {
  m_keepAliveState = m_connected ? kArmed : kIdle;
  m_keepAliveStamp = nowMs();
}

int MsgManager::receiveBytes(const char* data, int n) {
  if (!data || n <= 0) return 0;
  heardFromServer();
  const int room = makeReceiveRoom(static_cast<unsigned>(n));
  if (room > 0) {
    std::memcpy(m_receiveBuffer.get() + m_end, data, static_cast<std::size_t>(room));
    m_end += room;
  }
  checkMsg();
  return room;
}

int MsgManager::makeReceiveRoom(unsigned pending) {
  const int fill = m_end - m_head;
  // A parser's body lies before m_end while it runs: nothing moves then.
  const unsigned room = static_cast<unsigned>(m_splitting ? kBufferSize - m_end : kBufferSize - fill);
  if (pending > room) plat::log("MsgManager::checkMsg msg size is larger than buff size!!!");
  const int wanted = static_cast<int>(pending < room ? pending : room);
  if (kBufferSize - m_end < wanted) {
    // Less than one frame as a rule: whole frames were split already.
    std::memmove(m_receiveBuffer.get(), m_receiveBuffer.get() + m_head, static_cast<std::size_t>(fill));
    m_head = 0;
    m_end = fill;
  }
  return wanted;
}

void MsgManager::checkMsg() {
  // A parser that polls again must not overwrite the body it is reading;
  // the walk below picks up whatever the nested poll appended.
  if (m_splitting) return;
  m_splitting = true;
  // Each pass takes at least one 6-byte frame or stops.
  while (m_end - m_head >= kHeaderSize) {
    const char* frame = m_receiveBuffer.get() + m_head;
    const int length = BytesUtil::ReadInt(frame);
    const short id = BytesUtil::ReadShort(frame + 4);
    if (length < kHeaderSize || length > kBufferSize) {
      plat::log("[MsgManager] frame length %d of msg %d out of range", length, id);
      requestNetErrorDisconnect();
      break;
    }
    if (m_end - m_head < length) break;
    m_head += length;
    const GCParser parser = m_parsers[slotOf(id)];
    if (!parser) {
      plat::log("MsgManager::checkMsg msg %d does not have a callback!!!", id);
      continue;
    }
    m_body.view(frame + kHeaderSize, static_cast<unsigned>(length - kHeaderSize));
    // A parser may disconnect, which empties the buffer and ends the walk.
    parser(m_body);
  }
  m_body.clear();
  if (m_head == m_end) {
    m_head = m_end = 0;
    if (m_zeroAfterSplit) std::memset(m_receiveBuffer.get(), 0, kBufferSize);
  }
  m_zeroAfterSplit = false;
  m_splitting = false;
}

void MsgManager::keepAlive() {
  const uint32_t now = nowMs();
  if (m_keepAliveState == kArmed && now - m_keepAliveStamp > kPingAfterMs) {
    m_keepAliveStamp = now;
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
  if (m_splitting) {
    // The running parser's body stays readable, and a nested poll after a
    // reconnect appends behind it; the walk zeroes the buffer when it ends.
    m_head = m_end;
    m_zeroAfterSplit = true;
  } else {
    std::memset(m_receiveBuffer.get(), 0, kBufferSize);
    m_head = m_end = 0;
  }
  m_sendHead = m_sendEnd = 0;
  m_broken = false;
  m_sendDeadline = -1;
  m_keepAliveState = kIdle;
}

}  // namespace zarn
