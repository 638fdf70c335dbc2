// The connection to the game server: connects, sends finished frames, polls
// the socket once per frame, splits what arrived into frames and hands each
// body to the parser registered for its id, and turns a silent link into a
// disconnect through the keep-alive. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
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
  static constexpr short kPingId = 508;
  // The keep-alive: a ping after this much silence following a send, and a
  // disconnect after this much silence following the ping.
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
  // Sends a finished frame; dropped silently while not connected. A failure
  // sets the game's disconnect code 2.
  void sendMsg(ByteArray& frame);
  // The per-frame poll: reads what is pending, or runs the keep-alive.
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
  bool isRegistered() const { return m_registered; }
  bool isHandshakeDone() const { return m_handshakeDone; }
  void setHandshakeDone(bool done) { m_handshakeDone = done; }
  int keepAliveState() const { return m_keepAliveState; }
  // Bytes received and not yet split.
  int fill() const { return m_fill; }
  // The current connection, or null.
  ClientSocket* getSocket() const { return m_pSocket; }

private:
  // How many of `pending` bytes fit after the fill, logging when not all do.
  int receiveRoom(unsigned pending) const;
  // Counts `got` bytes just written after the fill and splits.
  void onReceived(int got);
  void keepAlive();
  void compactReceiveBuffer();

  ClientSocket* m_pSocket = nullptr;
  SocketManager* m_pSocketManager = nullptr;
  bool m_registered = false;
  bool m_handshakeDone = false;
  std::string m_ip;
  unsigned m_port = 0;
  bool m_connected = false;

  std::unique_ptr<char[]> m_receiveBuffer;
  int m_fill = 0;
  // Start of the unsplit bytes while checkMsg walks the buffer; the walk
  // moves the rest forward once at its end instead of after every frame.
  int m_head = 0;
  bool m_splitting = false;
  ByteArray m_body;
  std::unordered_map<short, GCParser> m_callbacks;

  int m_keepAliveState = kIdle;
  uint32_t m_keepAliveStamp = 0;
};

}  // namespace zarn
