// A tiny HTTP/1.1 server on 127.0.0.1 for tests: one connection at a time,
// records each request, answers a fixed status and body after an optional
// delay, then closes. Never listens anywhere but the loopback address.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// The constructor starts a worker that runs serve(), which accepts a connection, passes it to
// handle() and closes it. handle() reads one request, stores it under m_mutex and signals
// m_changed, and only then delays and answers. A test can therefore see a request through
// requests() or waitForRequests() while its client is still waiting. The destructor sets
// m_stopping under the same mutex, and the same condition variable cuts the delay short.
class LoopbackHttpServer {
public:
  struct Request {
    std::string method;
    std::string path;
    std::string headers;  // the raw header block, request line excluded
    std::string body;
  };

  // delayMs: how long to sit on a request before answering (the server's
  // destruction cuts it short).
  explicit LoopbackHttpServer(std::string body = "ok", int status = 200, int delayMs = 0)
      : m_body(std::move(body)), m_status(status), m_delayMs(delayMs) {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes the kernel pick a free port, so servers in parallel tests don't clash;
    // getsockname below reads back the one chosen.
    addr.sin_port = 0;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::listen(m_listen, 8) != 0) {
      std::abort();
    }
    socklen_t len = sizeof(addr);
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Started last, because serve() needs the listening socket. A client may connect before the
    // worker reaches accept, as the kernel queues it.
    m_thread = std::thread([this] { serve(); });
  }

  ~LoopbackHttpServer() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stopping = true;
    }
    m_changed.notify_all();
    // Joined before the close, so the worker never polls a closed descriptor. An idle worker
    // notices the flag within about 20 ms; one waiting on a silent client can take 2 seconds.
    m_thread.join();
    ::close(m_listen);
  }

  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return m_port; }
  std::string url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }

  std::vector<Request> requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A copy, because the worker may grow the vector once the lock is released.
    return m_requests;
  }
  // Answers written so far (the client may not have read them yet).
  int answered() const { return m_answered.load(); }

  // Waits until n requests have arrived, at most timeoutMs.
  bool waitForRequests(std::size_t n, int timeoutMs = 5000) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_requests.size() >= n; });
  }

private:
  static constexpr std::size_t kMaxRequestBytes = 1u << 20;

  bool stopping() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopping;
  }

  void serve() {
    while (!stopping()) {
      pollfd p{m_listen, POLLIN, 0};
      // The short timeout brings the loop back to stopping() even when no client connects.
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(m_listen, nullptr, nullptr);
      if (fd < 0) continue;
      handle(fd);
      ::close(fd);
    }
  }

  // Reads with a bounded wait per chunk; false on close, error or silence.
  static bool readMore(int fd, std::string& into) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) return false;
    char chunk[4096];
    const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
    if (n <= 0) return false;
    into.append(chunk, static_cast<std::size_t>(n));
    // The limit covers headers and body together, and is checked after the append: exactly 1048576
    // bytes still pass, one more ends the request unrecorded.
    return into.size() <= kMaxRequestBytes;
  }

  static std::size_t contentLength(const std::string& headers) {
    std::string lower = headers;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t at = lower.find("content-length:");
    if (at == std::string::npos) return 0;
    // 15 is the length of "content-length:"; strtoul skips the space after it and stops at the
    // line break, so "Content-Length: 12" gives 12.
    return static_cast<std::size_t>(std::strtoul(lower.c_str() + at + 15, nullptr, 10));
  }

  void handle(int fd) {
    std::string data;
    std::size_t headerEnd = std::string::npos;
    // Searches the whole buffer each time, so a blank line split across two reads is still found.
    // Body bytes may already follow it.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
      if (!readMore(fd, data)) return;
    }
    Request request;
    const std::size_t lineEnd = data.find("\r\n");
    const std::string line = data.substr(0, lineEnd);
    const std::size_t sp1 = line.find(' ');
    const std::size_t sp2 = line.find(' ', sp1 + 1);
    request.method = line.substr(0, sp1);
    request.path = line.substr(sp1 + 1, sp2 - sp1 - 1);
    // For "GET /a HTTP/1.1" followed by "Host: x", lineEnd is 15 and headerEnd is 24, so 7
    // characters from 17 are kept, without the final line break.
    request.headers = data.substr(lineEnd + 2, headerEnd - lineEnd - 2);
    const std::size_t bodyStart = headerEnd + 4;
    const std::size_t length = contentLength(request.headers);
    while (data.size() < bodyStart + length) {
      if (!readMore(fd, data)) return;
    }
    request.body = data.substr(bodyStart, length);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_requests.push_back(std::move(request));
    }
    m_changed.notify_all();

    if (m_delayMs > 0) {
      std::unique_lock<std::mutex> lock(m_mutex);
      // The wait releases the mutex, so requests() keeps working during the delay. True means the
      // server is stopping, and the connection closes unanswered.
      if (m_changed.wait_for(lock, std::chrono::milliseconds(m_delayMs), [&] { return m_stopping; })) return;
    }
    const std::string answer = "HTTP/1.1 " + std::to_string(m_status) +
                               " Answer\r\nContent-Length: " + std::to_string(m_body.size()) +
                               "\r\nConnection: close\r\n\r\n" + m_body;
    std::size_t sent = 0;
    while (sent < answer.size()) {
      // MSG_NOSIGNAL turns a client that hung up into an error return rather than a SIGPIPE that
      // would end the test process. send may take only part, hence the loop.
      const ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
    ++m_answered;
  }

  const std::string m_body;
  const int m_status;
  const int m_delayMs;
  int m_listen = -1;
  int m_port = 0;
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  bool m_stopping = false;
  std::vector<Request> m_requests;
  std::atomic<int> m_answered{0};
  std::thread m_thread;
};

}  // namespace testsupport
