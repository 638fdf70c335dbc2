/*
 * Runs a one-client TCP server on the loopback address and cuts the byte stream into
 * length-prefixed frames. listen() opens the port and accept() takes a client; after that pump()
 * reads what has arrived into m_pending, and splitFrames() moves whole frames to m_frames and
 * hands them to the handler. Sending goes through sendRaw(), which copes with partial writes.
 * Nothing runs in the background: the caller's thread drives it, and waits are poll calls bounded
 * by a deadline.
 */
#include "tools/loopback/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

namespace zarn::loopback {
namespace {

long long monotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void putLittleEndian(std::string& out, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Each byte goes through unsigned char first; 0xff would otherwise sign-extend and set the higher
// bits too.
uint32_t getLittleEndian(const char* at, int width) {
  uint32_t value = 0;
  for (int i = 0; i < width; ++i)
    value |= static_cast<uint32_t>(static_cast<unsigned char>(at[i])) << (8 * i);
  return value;
}

// Waits for the events on fd until the deadline; false on time-out or error.
bool waitFor(int fd, short events, long long deadline) {
  for (;;) {
    long long left = deadline - monotonicMs();
    // poll takes a negative timeout as a wait without end, so a passed deadline becomes 0, a
    // single check.
    if (left < 0) left = 0;
    pollfd p{fd, events, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    // A hang-up or socket error counts as ready too; the next call on the socket reports it.
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR || left == 0) return false;
  }
}

void setNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL, 0);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

constexpr std::size_t kReadChunk = 64 * 1024;
// pump() reads at most this much per call, so a client that never stops
// sending cannot keep it busy.
constexpr std::size_t kMaxReadPerPump = 8 * 1024 * 1024;

}  // namespace

// The length is written as given and not compared with the body, so a frame with a wrong length
// can be built as well.
std::string makeFrameWithLength(int length, short id, const std::string& body) {
  std::string out;
  out.reserve(kHeaderSize + body.size());
  putLittleEndian(out, static_cast<uint32_t>(length), 4);
  putLittleEndian(out, static_cast<uint16_t>(id), 2);
  out += body;
  return out;
}

std::string makeFrame(short id, const std::string& body) {
  return makeFrameWithLength(static_cast<int>(kHeaderSize + body.size()), id, body);
}

LoopbackServer::~LoopbackServer() {
  closeClient();
  closeListener();
}

int listenOnLoopback(unsigned short port, int backlog, int receiveBufferBytes, unsigned short& bound) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (listener < 0) return -1;
  const int one = 1;
  ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  // Set before listen so that accepted connections inherit the size.
  if (receiveBufferBytes > 0)
    ::setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof(receiveBufferBytes));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t length = sizeof(address);
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(listener, backlog) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener);
    return -1;
  }
  // With port 0 the system picks a free port; getsockname has put the real one into the address.
  bound = ntohs(address.sin_port);
  return listener;
}

bool LoopbackServer::listen(int backlog, int receiveBufferBytes, unsigned short port) {
  closeListener();
  m_listener = listenOnLoopback(port, backlog, receiveBufferBytes, m_port);
  return m_listener >= 0;
}

bool LoopbackServer::accept(int timeoutMs) {
  if (m_listener < 0) return false;
  if (!waitFor(m_listener, POLLIN, monotonicMs() + timeoutMs)) return false;
  const int client = ::accept(m_listener, nullptr, nullptr);
  if (client < 0) return false;
  // The former client is dropped only once a new one is there; a time-out leaves it connected.
  closeClient();
  setNonBlocking(client);
  m_client = client;
  m_clientClosed = false;
  m_badLength = false;
  // Half a frame left from the former client must not be joined to the new one's bytes. Frames
  // already split stay in m_frames.
  m_pending.clear();
  return true;
}

bool LoopbackServer::sendRaw(const std::string& bytes, int timeoutMs) {
  if (m_client < 0) return false;
  const long long deadline = monotonicMs() + timeoutMs;
  std::size_t sent = 0;
  // Each pass writes something or waits; the deadline ends the waiting.
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE could
    // end the process.
    const ssize_t n = ::send(m_client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(m_client, POLLOUT, deadline)) continue;
    return false;
  }
  return true;
}

bool LoopbackServer::sendFrame(short id, const std::string& body) { return sendRaw(makeFrame(id, body)); }

bool LoopbackServer::sendInPieces(const std::string& bytes, std::size_t pieceSize,
                                  const std::function<bool(std::size_t)>& afterPiece) {
  // A piece size of 0 would never advance the loop.
  if (pieceSize == 0) return false;
  for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
    if (!sendRaw(bytes.substr(at, pieceSize))) return false;
    // The last piece may be short: 10 bytes in pieces of 4 report 4, 8 and 10.
    const std::size_t sent = at + pieceSize < bytes.size() ? at + pieceSize : bytes.size();
    if (afterPiece && !afterPiece(sent)) return false;
  }
  return true;
}

void LoopbackServer::closeClient() {
  if (m_client < 0) return;
  ::close(m_client);
  m_client = -1;
}

void LoopbackServer::resetClient() {
  if (m_client < 0) return;
  // A zero linger turns the close into a reset.
  linger hard{1, 0};
  ::setsockopt(m_client, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
  closeClient();
}

void LoopbackServer::closeListener() {
  if (m_listener < 0) return;
  ::close(m_listener);
  m_listener = -1;
}

std::size_t LoopbackServer::pump(int timeoutMs) {
  std::size_t added = 0;
  if (m_client < 0 || m_clientClosed) return added;
  if (!waitFor(m_client, POLLIN, monotonicMs() + timeoutMs)) return added;
  char chunk[kReadChunk];
  for (std::size_t total = 0; total < kMaxReadPerPump;) {
    const ssize_t n = ::recv(m_client, chunk, sizeof(chunk), MSG_DONTWAIT);
    if (n > 0) {
      m_pending.append(chunk, static_cast<std::size_t>(n));
      total += static_cast<std::size_t>(n);
      continue;
    }
    // Zero means the peer ended its side; bytes read before that are still split below.
    if (n == 0) m_clientClosed = true;
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  // A handler that pumps again only reads; the outer split takes it.
  if (!m_splitting) splitFrames(added);
  return added;
}

void LoopbackServer::splitFrames(std::size_t& added) {
  m_splitting = true;
  std::size_t at = 0;
  // The position is an offset rather than a pointer because a handler that pumps can append to
  // m_pending and move its storage.
  while (!m_badLength && m_pending.size() - at >= static_cast<std::size_t>(kHeaderSize)) {
    const int length = static_cast<int>(getLittleEndian(m_pending.data() + at, 4));
    if (length < kHeaderSize || length > kMaxFrameLength) {
      // After a bad length the start of the next frame is unknown, so splitting stops until
      // accept() clears the flag.
      m_badLength = true;
      break;
    }
    // The frame is incomplete; its bytes stay for a later pump.
    if (m_pending.size() - at < static_cast<std::size_t>(length)) break;
    Frame frame;
    frame.length = length;
    frame.id = static_cast<short>(getLittleEndian(m_pending.data() + at + 4, 2));
    frame.body = m_pending.substr(at + kHeaderSize, static_cast<std::size_t>(length - kHeaderSize));
    at += static_cast<std::size_t>(length);
    m_frames.push_back(frame);
    ++added;
    // The handler gets its own copy: it may add frames and so move the list.
    if (m_handler) m_handler(frame, *this);
  }
  m_pending.erase(0, at);
  m_splitting = false;
}

bool LoopbackServer::waitForFrames(std::size_t count, int timeoutMs) {
  const long long deadline = monotonicMs() + timeoutMs;
  // The count is the total held, not the number of new frames: with 3 already there, waiting for 2
  // more takes 5.
  while (m_frames.size() < count) {
    const long long left = deadline - monotonicMs();
    if (left <= 0 || m_clientClosed || m_client < 0) return m_frames.size() >= count;
    pump(static_cast<int>(left));
  }
  return true;
}

}  // namespace zarn::loopback
