// The connection to the game server: connects, sends finished frames, polls
// the socket once per frame, splits what arrived into frames and hands each
// body to the parser registered for its id, and turns a silent link into a
// disconnect through the keep-alive. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "net/ByteArray.h"

namespace zarn {

class ClientSocket;
class SocketManager;

class MsgManager : public Singleton<MsgManager> {
public:
  using GCParser = void (*)(ByteArray&);

  // A frame: int32 total length (header included), int16 id, body.
  static constexpr int kHeaderSize = 6;
  static constexpr int kBufferSize = 65535;
  // Frames accepted by sendMsg and not yet taken by the socket wait here,
  // whole, for the socket to take them.
  static constexpr int kSendBufferSize = 256 * 1024;
  static constexpr short kPingId = 508;
  // The keep-alive, on the clock whether or not the client sends: a ping
  // after this much silence from the server since the connect or its last
  // bytes, and a disconnect after this much more silence after the ping.
  static constexpr uint32_t kPingAfterMs = 6000;
  static constexpr uint32_t kDropAfterPingMs = 5000;
  enum KeepAliveState { kIdle = 0, kArmed = 1, kPingSent = 2 };

  MsgManager();
  ~MsgManager() override;

  void setIP(const std::string& address) { m_ip = address; }
  void setPort(unsigned port) { m_port = port; }
  // Connects on the still blocking socket unless connected; raises 100001 on
  // success and 100002 on failure. Returns the connected flag.
  bool connect();
  void setNonBlocking(bool on);
  // Has every reply family register its parsers, once per process. Defined
  // in net/protocol/GCMessageFamilies.cpp, next to the family list.
  void registerGCMessages();
  // The handshake 509, when a socket exists.
  void handshake();
  // The first parser of an id stays; a second is refused with a log line.
  void addGCCallback(int id, GCParser parser);
  // The registry, for tests and the parser fuzzer: the ids in ascending
  // order, and the parser of one (null when none).
  std::vector<short> gcCallbackIds() const;
  GCParser gcCallback(short id) const;
  // Sends a finished frame; dropped silently while not connected. A frame
  // goes out whole or not at all: what the socket does not take at once
  // waits in the send buffer for the next polls. Only when that is full does
  // the main thread wait, at most once per frame for the socket's send wait
  // in all. A frame that cannot be taken fails: the connection is broken
  // from then on (the game's disconnect code 2) and every later send fails
  // at once. Sends do not move the keep-alive. True when the frame was taken.
  bool sendMsg(ByteArray& frame);
  // The per-frame poll: writes what waits in the send buffer, then reads
  // what is pending, or runs the keep-alive. A close or reset by the server
  // breaks the connection as a failed send does, once the bytes that came
  // before it have been handled.
  void processMsg();
  // Splits and dispatches the complete frames in the receive buffer.
  void checkMsg();
  void cgPing();
  // Closes the socket and forgets everything received; the parsers stay.
  void disconnect();

  // What the socket would have delivered: appends as many of the n bytes as
  // fit and splits. Returns how many were taken. The poll takes this road
  // too, minus the copy, so tests and the fuzzer run the real splitter.
  int receiveBytes(const char* data, int n);

  bool isConnected() const { return m_connected; }
  // A send failed, or the server closed, since the last connect.
  bool isBroken() const { return m_broken; }
  // Bytes of accepted frames the socket has not taken yet.
  int queuedSendBytes() const { return m_sendEnd - m_sendHead; }
  // Increased by every connect that stands, so work begun for one
  // connection can tell that it is gone even after a reconnect.
  unsigned connectionGeneration() const { return m_generation; }
  // Shorter bounds for tests, given to every socket made after the call.
  void setSocketWaits(int connectMs, int sendMs) {
    m_connectWaitMs = connectMs;
    m_sendWaitMs = sendMs;
  }
  bool isRegistered() const { return m_registered; }
  bool isHandshakeDone() const { return m_handshakeDone; }
  void setHandshakeDone(bool done) { m_handshakeDone = done; }
  int keepAliveState() const { return m_keepAliveState; }
  // Bytes received and not yet split.
  int fill() const { return m_end - m_head; }
  // The current connection, or null.
  ClientSocket* getSocket() const { return m_pSocket; }

private:
  // How many of `pending` bytes can be received at m_end, logging when not
  // all fit; moves the unsplit bytes to the front when that makes room.
  int makeReceiveRoom(unsigned pending);
  void keepAlive();
  // Restarts the keep-alive's wait from now.
  void heardFromServer();
  // Takes n bytes into the send buffer, or false when they cannot go.
  bool queueFrame(const char* data, int n);
  // Writes what the socket takes now; false when the connection broke.
  bool flushSend();
  // This frame's one bounded wait for room to write; false once it is spent.
  bool waitToSend();
  void markBroken();

  ClientSocket* m_pSocket = nullptr;
  SocketManager* m_pSocketManager = nullptr;
  bool m_registered = false;
  bool m_handshakeDone = false;
  std::string m_ip;
  unsigned m_port = 0;
  bool m_connected = false;

  unsigned m_generation = 0;
  int m_connectWaitMs;
  int m_sendWaitMs;

  // The unsplit bytes are [m_head, m_end). Frames are split where they
  // lie; the rest moves to the front only when a receive needs the room.
  std::unique_ptr<char[]> m_receiveBuffer;
  int m_head = 0;
  int m_end = 0;
  // While a parser runs its body lies in the receive buffer: a nested poll
  // only appends after m_end, and a disconnect leaves the bytes in place
  // until the walk ends.
  bool m_splitting = false;
  bool m_zeroAfterSplit = false;
  // A view of the current frame's body in the receive buffer.
  ByteArray m_body;

  // Accepted frames not yet written are [m_sendHead, m_sendEnd).
  std::unique_ptr<char[]> m_sendBuffer;
  int m_sendHead = 0;
  int m_sendEnd = 0;
  bool m_broken = false;
  // The end of this frame's wait for room to write; below 0 while unused.
  long long m_sendDeadline = -1;
  // One parser slot per id (as uint16): a lookup per frame without hashing.
  std::unique_ptr<GCParser[]> m_parsers;
  std::size_t m_parserCount = 0;

  int m_keepAliveState = kIdle;
  uint32_t m_keepAliveStamp = 0;
};

}  // namespace zarn
