// A game server on 127.0.0.1 at the level of frames, for tests and local
// runs: it takes one client, sends it bytes in whatever pieces a test
// chooses (whole frames, a byte at a time, several in one write, lengths the
// client must refuse), stays silent or closes, and records what the client
// sent, split into frames. Single-threaded: the caller drives it with pump()
// between the client's frames, so a server that is not pumped is a peer that
// stopped reading. Every wait is bounded by a timeout.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zarn::loopback {

// One frame as it travels: int32 length (header included), int16 id, body.
struct Frame {
  int length = 0;
  short id = 0;
  std::string body;
};

constexpr int kHeaderSize = 6;
constexpr int kMaxFrameLength = 65535;

// A well-formed frame of that id and body.
std::string makeFrame(short id, const std::string& body = std::string());
// A frame whose length field says `length` whatever the body holds.
std::string makeFrameWithLength(int length, short id, const std::string& body = std::string());

// A listening socket on 127.0.0.1 at the port (0: one the system picks),
// its port in `bound`; -1 when it cannot listen.
int listenOnLoopback(unsigned short port, int backlog, int receiveBufferBytes, unsigned short& bound);

class LoopbackServer {
public:
  using FrameHandler = std::function<void(const Frame&, LoopbackServer&)>;

  LoopbackServer() = default;
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Listens on 127.0.0.1 at the port, 0 for one the system picks. A receive
  // buffer size above 0 is set before listening so the accepted socket
  // inherits it.
  bool listen(int backlog = 8, int receiveBufferBytes = 0, unsigned short port = 0);
  unsigned short port() const { return m_port; }
  // Takes the next client (dropping a current one), waiting at most
  // timeoutMs.
  bool accept(int timeoutMs);
  bool hasClient() const { return m_client >= 0; }

  // Writes everything, waiting at most timeoutMs for room in the socket.
  bool sendRaw(const std::string& bytes, int timeoutMs = 2000);
  bool sendFrame(short id, const std::string& body = std::string());
  // Writes the bytes in pieces of pieceSize (the last may be shorter);
  // afterPiece, when given, runs after each piece with the bytes written so
  // far and stops the sending by returning false.
  bool sendInPieces(const std::string& bytes, std::size_t pieceSize,
                    const std::function<bool(std::size_t)>& afterPiece = {});

  // Orderly close (FIN) or reset (RST) of the client connection.
  void closeClient();
  void resetClient();
  // Stops listening; a later connect to the port is refused.
  void closeListener();

  // Reads what the client sent, waiting at most timeoutMs for the first
  // bytes; splits complete frames into received() and hands each to the
  // handler. Returns how many frames were added.
  std::size_t pump(int timeoutMs);
  // Pumps until at least count frames were received or timeoutMs passed.
  bool waitForFrames(std::size_t count, int timeoutMs);
  // True once the client closed its side.
  bool clientClosed() const { return m_clientClosed; }

  const std::vector<Frame>& received() const { return m_frames; }
  // Bytes read after the last complete frame: 0 when the stream so far is
  // whole frames.
  std::size_t unsplitBytes() const { return m_pending.size(); }
  void clearReceived() { m_frames.clear(); }
  // The client sent a length outside 6 .. 65,535; splitting stopped.
  bool sawBadLength() const { return m_badLength; }
  // Answers frames as they are split, for a server that speaks.
  void setFrameHandler(FrameHandler handler) { m_handler = std::move(handler); }

private:
  void splitFrames(std::size_t& added);

  int m_listener = -1;
  int m_client = -1;
  unsigned short m_port = 0;
  bool m_clientClosed = false;
  bool m_badLength = false;
  bool m_splitting = false;
  std::string m_pending;
  std::vector<Frame> m_frames;
  FrameHandler m_handler;
};

}  // namespace zarn::loopback
