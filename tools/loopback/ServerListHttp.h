// The server-list document over HTTP on 127.0.0.1, for the login screen:
// one request at a time, answered at once and closed. Single-threaded: the
// caller pumps it next to the game server.
#pragma once

#include <functional>
#include <string>

#include "tools/loopback/AccountBook.h"

namespace zarn::loopback {

// The document the login screen reads: "appMap"/"App" and "servers" with
// one "Server" at ip:port.
std::string serverListDocument(const AccountBook& book, const std::string& ip, unsigned short port);

class ServerListHttp {
public:
  // Each request and its answer in one line.
  using Log = std::function<void(const std::string&)>;

  ServerListHttp() = default;
  ~ServerListHttp();
  ServerListHttp(const ServerListHttp&) = delete;
  ServerListHttp& operator=(const ServerListHttp&) = delete;

  // 0: a port the system picks.
  bool listen(unsigned short port);
  unsigned short port() const { return m_port; }
  void setDocument(std::string document) { m_document = std::move(document); }
  void setLog(Log log) { m_log = std::move(log); }

  // A POST to the path hands its body (at most 16 KiB, by Content-Length)
  // to the handler: 200 "ok" when it takes it, else 400. The body is never
  // logged.
  using PostHandler = std::function<bool(const std::string& body)>;
  void setPostHandler(std::string path, PostHandler handler) {
    m_postPath = std::move(path);
    m_post = std::move(handler);
  }

  // Answers one waiting request, waiting at most timeoutMs for it; a
  // GET of any path gets the document, a POST to the handler's path goes
  // to it, anything else 405. A client that sends no whole request within
  // a second is dropped.
  bool pump(int timeoutMs);
  int answered() const { return m_answered; }

private:
  int m_listener = -1;
  unsigned short m_port = 0;
  std::string m_document;
  Log m_log;
  std::string m_postPath;
  PostHandler m_post;
  int m_answered = 0;
};

}  // namespace zarn::loopback
