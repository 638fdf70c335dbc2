/*
 * Runs the platform HTTP client against a loopback server that records what it receives. A request
 * leaves through send, and its answer comes back as a task that runs only when the test drains the
 * main-thread queue, so one helper drains while it waits and the other merely waits. The client is
 * a singleton, made anew on demand after it has been destroyed. The fixture destroys it after each
 * test and then drains, so that no late task reaches the next one.
 */
#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/Log.h"
#include "platform/MainThread.h"
#include "support/LoopbackHttpServer.h"

namespace plat {
namespace {

using testsupport::LoopbackHttpServer;

// Runs frames (main-thread drains) until pred holds, at most about timeoutMs.
template <typename Pred>
bool runFramesUntil(Pred pred, int timeoutMs = 5000) {
  // The steady clock keeps a change of the system time from stretching or cutting the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    // Drains before testing pred, since the callbacks that make pred true run inside the drain.
    drainMainThreadQueue();
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Pred is not tested again here, so one that comes true during the last sleep still counts as a
  // timeout.
  return false;
}

// Waits without running frames.
template <typename Pred>
bool waitUntil(Pred pred, int timeoutMs = 5000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Pred is tested before the clock, so one that already holds succeeds even with a timeout of 0.
  while (!pred()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

HttpRequest requestTo(const std::string& url, HttpRequest::Type type = HttpRequest::Type::Get) {
  HttpRequest request;
  request.type = type;
  request.url = url;
  return request;
}

class HttpClientTest : public ::testing::Test {
protected:
  void TearDown() override {
    // The client goes before the drain, so tasks it left in the queue are used up here. The test
    // body's locals are already gone, so such a task must not call back into them.
    HttpClient::destroyInstance();
    drainMainThreadQueue();
  }

  // Sends and runs frames until the answer arrives.
  std::optional<HttpResponse> fetch(HttpRequest request) {
    std::optional<HttpResponse> answer;
    // An id of 0 means the request was refused. The check does not stop the helper, which then
    // waits out its 5 seconds and returns an empty optional, so callers assert has_value first.
    EXPECT_NE(client().send(std::move(request), [&](const HttpResponse& r) { answer = r; }), 0u);
    runFramesUntil([&] { return answer.has_value(); });
    return answer;
  }

  // Asks for the instance on each call because tests destroy it midway, and a kept reference would
  // dangle.
  static HttpClient& client() { return *HttpClient::getInstance(); }
};

TEST_F(HttpClientTest, AnswerArrivesOnTheMainThreadInALaterFrame) {
  LoopbackHttpServer server("server list");
  bool called = false;
  std::thread::id calledOn;
  HttpResponse answer;
  HttpRequest request = requestTo(server.url("/list.xml"));
  request.tag = "serverlist";
  client().send(std::move(request), [&](const HttpResponse& r) {
    called = true;
    calledOn = std::this_thread::get_id();
    answer = r;
  });
  EXPECT_FALSE(called);
  EXPECT_EQ(client().pendingCount(), 1u);
  ASSERT_TRUE(server.waitForRequests(1));
  // Waits without frames: a drain here could deliver the answer and spoil the check that follows.
  ASSERT_TRUE(waitUntil([&] { return server.answered() == 1; }));
  // Leaves the client time to take in the answer and post it, so that only the lack of a drain can
  // explain called still being false.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(called) << "delivered without a frame";

  ASSERT_TRUE(runFramesUntil([&] { return called; }));
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_TRUE(answer.succeeded);
  EXPECT_EQ(answer.statusCode, 200);
  EXPECT_EQ(answer.body, "server list");
  EXPECT_EQ(answer.tag, "serverlist");
  EXPECT_EQ(answer.errorText, "");
  EXPECT_EQ(client().pendingCount(), 0u);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "GET");
  EXPECT_EQ(server.requests()[0].path, "/list.xml");
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
  LoopbackHttpServer server;
  std::string body(3000, '\0');
  // 7 and 256 share no factor, so the bytes run through all 256 values. The very first is 0, so a
  // body treated as a C string would arrive empty.
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
  HttpRequest request = requestTo(server.url("/gate"), HttpRequest::Type::Post);
  request.body = body;
  request.headers = {"X-Zarn-Token: 7", "Content-Type: application/octet-stream"};
  const auto answer = fetch(std::move(request));
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->succeeded);

  ASSERT_EQ(server.requests().size(), 1u);
  const auto got = server.requests()[0];
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.body, body);
  EXPECT_NE(got.headers.find("X-Zarn-Token: 7"), std::string::npos);
  EXPECT_NE(got.headers.find("Content-Type: application/octet-stream"), std::string::npos);
  // With this header the client would hold the body back until the server replied or a wait ran
  // out.
  EXPECT_EQ(got.headers.find("100-continue"), std::string::npos);
}

TEST_F(HttpClientTest, SlowServerTimesOutWithAnError) {
  // The answer is held for 10 seconds, longer than the 200 ms of the request and the 5 seconds of
  // fetch, so what arrives can only be the client's own timeout.
  LoopbackHttpServer server("late", 200, 10000);
  HttpRequest request = requestTo(server.url());
  request.timeoutMs = 200;
  request.tag = "slow";
  const auto answer = fetch(std::move(request));
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->succeeded);
  // No status was received, so the code stays 0, while the tag still tells the requester which
  // request failed.
  EXPECT_EQ(answer->statusCode, 0);
  EXPECT_EQ(answer->tag, "slow");
  EXPECT_NE(answer->errorText.find("timed out"), std::string::npos) << answer->errorText;
}

TEST_F(HttpClientTest, FailuresCarryStatusAndErrorText) {
  {
    LoopbackHttpServer server("missing", 404);
    const auto answer = fetch(requestTo(server.url("/nothing")));
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->succeeded);
    // An HTTP error is a completed exchange: status and body are kept although succeeded is false.
    EXPECT_EQ(answer->statusCode, 404);
    EXPECT_EQ(answer->body, "missing");
    EXPECT_EQ(answer->errorText, "HTTP status 404");
  }
  // The temporary server is gone at the end of the statement, which leaves a port number where
  // nothing should be listening.
  int closedPort = 0;
  { closedPort = LoopbackHttpServer().port(); }
  const auto refused = fetch(requestTo("http://127.0.0.1:" + std::to_string(closedPort) + "/"));
  ASSERT_TRUE(refused.has_value());
  EXPECT_FALSE(refused->succeeded);
  EXPECT_EQ(refused->statusCode, 0);
  EXPECT_FALSE(refused->errorText.empty());
}

TEST_F(HttpClientTest, RefusedRequestsGetNoIdAndNoCallback) {
  const char* urls[] = {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1/x"};
  for (const char* url : urls) {
    LogCapture log;
    EXPECT_EQ(client().send(requestTo(url), [](const HttpResponse&) { ADD_FAILURE(); }), 0u) << url;
    EXPECT_EQ(log.count("[HttpClient]"), 1u) << url;
  }
  HttpRequest injected = requestTo("http://127.0.0.1:1/");
  // The line break inside the header would turn X-B into a header of its own, so the whole request
  // is refused.
  injected.headers = {"X-A: 1\r\nX-B: 2"};
  EXPECT_EQ(client().send(std::move(injected), [](const HttpResponse&) { ADD_FAILURE(); }), 0u);
  EXPECT_EQ(client().pendingCount(), 0u);
}

TEST_F(HttpClientTest, AnswerGoesOnlyToARequesterStillThere) {
  LoopbackHttpServer server;
  struct Requester {
    int answers = 0;
  };
  // The values also count requests: each round sends one, so fate + 1 is the number the server has
  // to have answered by the end of that round.
  enum class Fate { Stays, Gone, Cancelled };
  for (Fate fate : {Fate::Stays, Fate::Gone, Fate::Cancelled}) {
    auto requester = std::make_shared<Requester>();
    // The callback holds a bare pointer, because a captured shared_ptr would keep the requester
    // alive and the Gone case could not arise.
    Requester* raw = requester.get();
    bool called = false;
    const unsigned id = client().send(
        requestTo(server.url()),
        [&called, raw](const HttpResponse&) {
          called = true;
          ++raw->answers;  // a use after free here if a gone requester were called
        },
        requester);
    // Dropping this pointer must end the requester, so the client may watch it but not keep it
    // alive.
    if (fate == Fate::Gone) requester.reset();
    if (fate == Fate::Cancelled) client().cancel(id);
    ASSERT_TRUE(runFramesUntil([&] { return client().pendingCount() == 0; }));
    // Past the last posting, in case a cancelled answer is still on its way.
    ASSERT_TRUE(runFramesUntil([&] { return server.answered() >= static_cast<int>(fate) + 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    drainMainThreadQueue();
    EXPECT_EQ(called, fate == Fate::Stays) << static_cast<int>(fate);
  }
}

TEST_F(HttpClientTest, DestroyedWithATransferInFlight) {
  LoopbackHttpServer server("late", 200, 10000);
  bool called = false;
  client().send(requestTo(server.url()), [&](const HttpResponse&) { called = true; });
  ASSERT_TRUE(server.waitForRequests(1));
  // The server still holds its answer, so the client has to abandon the transfer, and the drain
  // then shows that no callback was left behind.
  HttpClient::destroyInstance();
  drainMainThreadQueue();
  EXPECT_FALSE(called);

  LoopbackHttpServer quick("again");
  const auto answer = fetch(requestTo(quick.url()));
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->body, "again");
}

TEST_F(HttpClientTest, CallbackMayDestroyTheClientOrSendAgain) {
  LoopbackHttpServer server("x");
  std::optional<HttpResponse> second;
  // The first callback sends from inside a delivery and the second destroys the client from inside
  // one, so the delivering code cannot count on the client once a callback returns.
  client().send(requestTo(server.url("/1")), [&](const HttpResponse&) {
    client().send(requestTo(server.url("/2")), [&](const HttpResponse& r) {
      // Copied before the client goes, as r is only a reference and may not outlive it.
      second = r;
      HttpClient::destroyInstance();
    });
  });
  ASSERT_TRUE(runFramesUntil([&] { return second.has_value(); }));
  EXPECT_TRUE(second->succeeded);
  EXPECT_EQ(server.requests().size(), 2u);
}

}  // namespace
}  // namespace plat
