// Asynchronous HTTP GET/POST. Transfers run on the client's own worker
// thread; each answer comes back on the main thread, in a later frame, from
// drainMainThreadQueue.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat {

struct HttpRequest {
  // Values as the game's request kinds number them.
  enum class Type { Get = 0, Post = 1 };

  Type type = Type::Get;
  std::string url;                   // http:// or https:// only; redirects are not followed
  std::string tag;                   // handed back with the answer
  std::vector<std::string> headers;  // "Name: value", no line breaks
  std::string body;                  // bytes, sent with a POST
  long timeoutMs = 30000;            // whole transfer, connecting included; <= 0 takes 30000
};

struct HttpResponse {
  std::string tag;
  // Transfer finished and the status is 2xx.
  bool succeeded = false;
  // 0 when no answer came (refused, timed out, ...).
  long statusCode = 0;
  std::string body;
  // Why it failed; empty on success.
  std::string errorText;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// Main thread only. Callbacks are kept here, on the main thread; the worker
// sees only the request.
class HttpClient {
public:
  // Longest answer body taken; a longer one fails the request.
  static constexpr std::size_t kMaxBodyBytes = 16u << 20;

  static HttpClient* getInstance();
  // Stops the worker (transfers in flight are dropped) and forgets every
  // callback: none runs afterwards.
  static void destroyInstance();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues the request; returns its id, or 0 (and a log line, no callback)
  // when it is refused. With an owner, the callback is skipped when the
  // owner has gone by the time the answer arrives; hold a shared token and
  // pass it here instead of trusting `this` to outlive the request.
  unsigned send(HttpRequest request, HttpCallback callback, std::weak_ptr<const void> owner = {});
  // The callback of that request will not run.
  void cancel(unsigned id);
  // Requests whose answer has not been handed out (or dropped) yet.
  std::size_t pendingCount() const { return m_pending.size(); }

private:
  struct Pending {
    HttpCallback callback;
    std::weak_ptr<const void> owner;
    bool hasOwner = false;
  };
  struct Worker;

  HttpClient();
  void deliver(unsigned id, const HttpResponse& response);

  std::map<unsigned, Pending> m_pending;
  unsigned m_nextId = 1;
  // Answers posted to the main thread hold a weak copy: once the client is
  // gone they do nothing.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
  std::unique_ptr<Worker> m_worker;
};

}  // namespace plat
