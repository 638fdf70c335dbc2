/*
 * Serves one HTTP request per pump over a plain socket: it accepts a client, reads the head up to
 * the blank line, and chooses between the stored document, the POST handler and a refusal. The
 * body is read only for a POST to the handler's path, under the same deadline as the head. listen
 * must have succeeded before pump can answer, and the document and handler are whatever was set
 * last.
 */
#include "tools/loopback/ServerListHttp.h"

#include <poll.h>
#include <sys/socket.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "tools/loopback/LoopbackServer.h"

namespace zarn::loopback {
namespace {

constexpr std::size_t kMaxRequestBytes = 16 * 1024;
constexpr int kRequestWaitMs = 1000;

bool waitReadable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  // A signal that interrupts the poll starts the wait again with the full timeout; a timeout or
  // another error ends it.
  for (;;) {
    const int ready = ::poll(&p, 1, timeoutMs);
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// Reads until `done` holds for what came; false on silence, close or size.
template <typename Done>
bool readUntil(int fd, std::string& bytes, std::chrono::steady_clock::time_point deadline, Done done) {
  char chunk[2048];
  // The test runs before the first read, so bytes that already arrived with an earlier read can
  // satisfy it without touching the socket.
  while (!done(bytes)) {
    // The time left is worked out anew for each read, so a client that trickles single bytes
    // cannot stretch the deadline.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0 || !waitReadable(fd, static_cast<int>(left))) return false;
    const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
    if (n <= 0) return false;
    bytes.append(chunk, static_cast<std::size_t>(n));
    if (bytes.size() > 2 * kMaxRequestBytes) return false;
  }
  return true;
}

// The Content-Length of a head, -1 when it names none or a wrong one.
long contentLength(const std::string& head) {
  std::string lower;
  for (char c : head) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  // The leading line break keeps the request line itself from matching. Lowercasing keeps the
  // length, so the position found also fits the original head, and 17 is the length of the
  // searched text.
  const std::size_t at = lower.find("\r\ncontent-length:");
  if (at == std::string::npos) return -1;
  char* end = nullptr;
  const long length = std::strtol(head.c_str() + at + 17, &end, 10);
  if (end == head.c_str() + at + 17 || length < 0 || static_cast<std::size_t>(length) > kMaxRequestBytes) return -1;
  return length;
}

void sendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a client that has hung up into an error return; otherwise SIGPIPE could
    // end the process. A short send continues from the first unsent byte.
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

std::string answer(int status, const char* reason, const std::string& type, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Only printable bytes of the client's request line reach the log.
std::string printable(const std::string& line) {
  std::string out;
  for (char c : line.substr(0, 200)) out.push_back(c >= 0x20 && c < 0x7f ? c : '?');
  return out;
}

}  // namespace

// The document owns the elements it creates, so nothing is freed by hand, and the printed text is
// copied into the returned string before both go away.
std::string serverListDocument(const AccountBook& book, const std::string& ip, unsigned short port) {
  tinyxml2::XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration());
  tinyxml2::XMLElement* root = doc.NewElement("serverList");
  doc.InsertEndChild(root);
  tinyxml2::XMLElement* app = doc.NewElement("App");
  app->SetAttribute("id", "zarn-local");
  app->SetAttribute("bundleID", "");
  app->SetAttribute("lastestVersion", book.clientVersion.c_str());
  app->SetAttribute("forceUpdate", false);
  app->SetAttribute("updateUrl", "");
  app->SetAttribute("checkServerID", "");
  root->InsertNewChildElement("appMap")->InsertEndChild(app);
  tinyxml2::XMLElement* server = root->InsertNewChildElement("servers")->InsertNewChildElement("Server");
  server->SetAttribute("id", book.serverId.c_str());
  server->SetAttribute("serverName", book.serverName.c_str());
  server->SetAttribute("serverIp", ip.c_str());
  server->SetAttribute("serverPort", static_cast<int>(port));
  server->SetAttribute("suggested", false);
  server->SetAttribute("serverNew", false);
  server->SetAttribute("serverState", book.serverState);
  server->SetAttribute("requestClientVersion", book.clientVersion.c_str());
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  return printer.CStr();
}

ServerListHttp::~ServerListHttp() {
  if (m_listener >= 0) ::close(m_listener);
}

bool ServerListHttp::listen(unsigned short port) {
  // Listening again gives up the earlier socket first, which would otherwise stay open with
  // nothing left to close it.
  if (m_listener >= 0) ::close(m_listener);
  m_listener = listenOnLoopback(port, 8, 0, m_port);
  return m_listener >= 0;
}

bool ServerListHttp::pump(int timeoutMs) {
  if (m_listener < 0 || !waitReadable(m_listener, timeoutMs)) return false;
  const int fd = ::accept(m_listener, nullptr, nullptr);
  if (fd < 0) return false;
  // The clock starts once the client is accepted, so a call can last timeoutMs and then up to
  // about a second more.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRequestWaitMs);
  std::string bytes;
  const auto headRead = [](const std::string& b) { return b.find("\r\n\r\n") != std::string::npos; };
  if (!readUntil(fd, bytes, deadline, headRead) || bytes.find("\r\n\r\n") > kMaxRequestBytes) {
    ::close(fd);
    if (m_log) m_log("http: a client sent no whole request, dropped");
    return false;
  }
  const std::size_t headEnd = bytes.find("\r\n\r\n");
  // Keeping the line break after the last head line means the search for the end of the request
  // line succeeds even when no header follows it.
  const std::string head = bytes.substr(0, headEnd + 2);
  const std::string line = head.substr(0, head.find("\r\n"));
  const bool get = line.compare(0, 4, "GET ") == 0;
  // The space after the path is part of the comparison, so a handler at "/a" does not get a POST
  // to "/ab".
  const bool post = m_post && line.compare(0, 5 + m_postPath.size() + 1, "POST " + m_postPath + " ") == 0;
  std::string outcome;
  if (get) {
    sendAll(fd, answer(200, "OK", "application/xml", m_document));
    outcome = "200, the server list (" + std::to_string(m_document.size()) + " bytes)";
  } else if (post) {
    const long length = contentLength(head);
    // A missing length is -1 and counts as 0 here, since casting it would give a huge size. With
    // headEnd 100 and length 20, 124 bytes are needed.
    const std::size_t need = headEnd + 4 + static_cast<std::size_t>(std::max(length, 0L));
    const bool whole =
        length >= 0 && readUntil(fd, bytes, deadline, [need](const std::string& b) { return b.size() >= need; });
    // The handler runs only on a whole body, and bytes past the stated length are cut off.
    const bool taken = whole && m_post(bytes.substr(headEnd + 4, static_cast<std::size_t>(length)));
    sendAll(fd, taken ? answer(200, "OK", "text/plain", "ok") : answer(400, "Bad Request", "text/plain", "refused"));
    outcome = taken ? "200" : whole ? "400, refused" : "400, no whole body";
  } else {
    sendAll(fd, answer(405, "Method Not Allowed", "text/plain", "GET only\n"));
    outcome = "405";
  }
  ::close(fd);
  // Refusals with 400 or 405 count as answered too; dropped clients returned earlier and do not.
  ++m_answered;
  if (m_log) m_log("http: \"" + printable(line) + "\" -> " + outcome);
  return true;
}

}  // namespace zarn::loopback
