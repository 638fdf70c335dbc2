#include "net/ClientSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/Log.h"

namespace zarn {
namespace {

constexpr int kMaxPort = 65535;
constexpr int kRecvAttempts = 3;

}  // namespace

// Not the game clock: tests freeze that one, and these waits are real.
long long ClientSocket::monotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ClientSocket::ClientSocket() { m_address.sin_family = AF_INET; }

ClientSocket::~ClientSocket() { ClientSocket::closeSocket(); }

bool ClientSocket::open() {
  if (m_fd >= 0) return true;
  m_fd = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (m_fd < 0) {
    plat::log("[ClientSocket] socket() failed: %d", errno);
    return false;
  }
  return true;
}

void ClientSocket::closeSocket() {
  if (m_fd < 0) return;
  ::close(m_fd);
  m_fd = -1;
}

bool ClientSocket::connectSocket() {
  if (m_fd < 0) {
    plat::log("[ClientSocket] connectSocket without a socket");
    return false;
  }
  // A blocking connect waits as long as the kernel likes (minutes when the
  // SYNs are dropped); this one never waits past the connect wait. A socket
  // that was blocking gets its mode back and reports only the final error,
  // as a blocking connect would.
  const int flags = ::fcntl(m_fd, F_GETFL, 0);
  const bool blocking = flags >= 0 && (flags & O_NONBLOCK) == 0;
  if (blocking && ::fcntl(m_fd, F_SETFL, flags | O_NONBLOCK) != 0) {
    plat::log("[ClientSocket] cannot connect without blocking: %d", errno);
    return false;
  }
  int error = 0;
  bool stands = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&m_address), sizeof(m_address)) == 0;
  if (!stands) {
    error = errno;
    if (!blocking) plat::log("connectSocket errorcode*********************[%d]", error);
    // Interrupted (4) and in progress (115) leave the connect running in the
    // kernel: it stands only once the socket turns writable without an
    // error. Try-again (11) means no local port was free, a plain failure.
    if (error == 0 || error == EINTR || error == EINPROGRESS) {
      error = finishPendingConnect();
      stands = error == 0;
    }
    if (!stands && blocking) plat::log("connectSocket errorcode*********************[%d]", error);
  }
  if (blocking) ::fcntl(m_fd, F_SETFL, flags);
  return stands;
}

int ClientSocket::finishPendingConnect() {
  if (!waitWritable(monotonicMs() + m_connectWaitMs)) {
    plat::log("[ClientSocket] connect not finished within %d ms", m_connectWaitMs);
    return ETIMEDOUT;
  }
  int error = 0;
  socklen_t length = sizeof(error);
  if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  if (error != 0) plat::log("[ClientSocket] connect failed while in progress: %d", error);
  return error;
}

bool ClientSocket::waitWritable(long long deadlineMs) {
  for (;;) {
    long long left = deadlineMs - monotonicMs();
    if (left < 0) left = 0;
    pollfd p{m_fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    // Error and hang-up count as ready: the next call reports what broke.
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR || left == 0) return false;
  }
}

bool ClientSocket::hasPendingData(unsigned& n) {
  n = 0;
  if (m_fd < 0) return false;
  pollfd p{m_fd, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0) return false;
  int count = 0;
  if (::ioctl(m_fd, FIONREAD, &count) != 0) return false;
  // Readable with nothing to read: the peer's orderly close, or its reset.
  n = count > 0 ? static_cast<unsigned>(count) : 0;
  return true;
}

bool ClientSocket::sendBytes(const char* data, int len, int& sent) {
  sent = 0;
  if (m_fd < 0 || len < 0 || (len > 0 && !data)) return false;
  long long deadline = -1;  // set when the send first has to wait
  while (sent < len) {
    int taken = 0;
    if (!sendAvailable(data + sent, len - sent, taken)) return false;
    sent += taken;
    if (sent == len) break;
    if (deadline < 0) deadline = monotonicMs() + m_sendWaitMs;
    if (!waitWritable(deadline)) {
      plat::log("[ClientSocket] send blocked for %d ms, %d of %d bytes sent", m_sendWaitMs, sent, len);
      return false;
    }
  }
  return true;
}

bool ClientSocket::sendAvailable(const char* data, int len, int& sent) {
  sent = 0;
  if (m_fd < 0 || len < 0 || (len > 0 && !data)) return false;
  while (sent < len) {
    // MSG_NOSIGNAL: a peer that went away fails the send instead of killing
    // the process with SIGPIPE. MSG_DONTWAIT: whatever the blocking mode,
    // waits happen in poll, within a bound, not in the kernel without one.
    const ssize_t n = ::send(m_fd, data + sent, static_cast<size_t>(len - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += static_cast<int>(n);
      continue;
    }
    const int error = n < 0 ? errno : 0;
    if (error == EINTR) continue;
    if (error == EAGAIN || error == EWOULDBLOCK) return true;
    plat::log("[ClientSocket] send failed: %d", error);
    return false;
  }
  return true;
}

bool ClientSocket::recvBytes(char* buf, int size, int& got) {
  got = 0;
  if (m_fd < 0 || !buf || size <= 0) return false;
  ssize_t n = -1;
  for (int attempt = 0; attempt < kRecvAttempts; ++attempt) {
    n = ::recv(m_fd, buf, static_cast<size_t>(size), MSG_DONTWAIT);
    if (n >= 0 || errno != EINTR) break;
  }
  if (n < 0) {
    plat::log("[ClientSocket] recv failed: %d", errno);
    return false;
  }
  got = static_cast<int>(n);
  return n > 0;
}

bool ClientSocket::setNonBlocking(bool on) {
  if (m_fd < 0) return false;
  const int flags = ::fcntl(m_fd, F_GETFL, 0);
  if (flags < 0) return false;
  const int wanted = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  return wanted == flags || ::fcntl(m_fd, F_SETFL, wanted) == 0;
}

bool ClientSocket::setReuseAddr(bool on) {
  if (m_fd < 0) return false;
  const int value = on ? 1 : 0;
  return ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &value, sizeof(value)) == 0;
}

namespace {

bool setBufferSize(int fd, int option, int size, int& actual) {
  actual = 0;
  if (fd < 0) return false;
  const bool accepted = ::setsockopt(fd, SOL_SOCKET, option, &size, sizeof(size)) == 0;
  socklen_t length = sizeof(actual);
  if (::getsockopt(fd, SOL_SOCKET, option, &actual, &length) != 0) actual = 0;
  return accepted;
}

}  // namespace

bool ClientSocket::setSendBufferSize(int size, int& actual) {
  return setBufferSize(m_fd, SO_SNDBUF, size, actual);
}

bool ClientSocket::setRecvBufferSize(int size, int& actual) {
  return setBufferSize(m_fd, SO_RCVBUF, size, actual);
}

bool ClientSocket::setAddress(const std::string& address, unsigned port) {
  in_addr parsed{};
  if (::inet_pton(AF_INET, address.c_str(), &parsed) != 1) {
    plat::log("[ClientSocket] not a numeric IPv4 address: %s", address.c_str());
    return false;
  }
  if (port > kMaxPort) {
    plat::log("[ClientSocket] port %u out of range", port);
    return false;
  }
  m_address.sin_addr = parsed;
  m_address.sin_port = htons(static_cast<uint16_t>(port));
  return true;
}

bool ClientSocket::setIP(const std::string& addressAndPort) {
  const std::size_t colon = addressAndPort.find(':');
  if (colon == std::string::npos || addressAndPort.find(':', colon + 1) != std::string::npos) {
    plat::log("[ClientSocket] setIP wants address:port, got %s", addressAndPort.c_str());
    return false;
  }
  const std::string portText = addressAndPort.substr(colon + 1);
  char* end = nullptr;
  const unsigned long port = std::strtoul(portText.c_str(), &end, 10);
  if (portText.empty() || *end != '\0' || port > kMaxPort) {
    plat::log("[ClientSocket] setIP: bad port in %s", addressAndPort.c_str());
    return false;
  }
  return setAddress(addressAndPort.substr(0, colon), static_cast<unsigned>(port));
}

void ClientSocket::setIP(unsigned address, unsigned port) {
  m_address.sin_addr.s_addr = htonl(address);
  m_address.sin_port = htons(static_cast<uint16_t>(port));
}

unsigned ClientSocket::getIp() const { return ntohl(m_address.sin_addr.s_addr); }

unsigned ClientSocket::getPort() const { return ntohs(m_address.sin_port); }

std::string ClientSocket::getIpString(bool withPort) const {
  const unsigned ip = getIp();
  char text[32];
  const int a = static_cast<int>((ip >> 24) & 0xff), b = static_cast<int>((ip >> 16) & 0xff);
  const int c = static_cast<int>((ip >> 8) & 0xff), d = static_cast<int>(ip & 0xff);
  if (withPort) {
    std::snprintf(text, sizeof(text), "%i.%i.%i.%i:%i", a, b, c, d, static_cast<int>(getPort()));
  } else {
    std::snprintf(text, sizeof(text), "%i.%i.%i.%i", a, b, c, d);
  }
  return text;
}

}  // namespace zarn
