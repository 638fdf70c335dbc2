// A client with its transport, bus and clock on the test world's stage and
// window registry, a loopback server that records the requests, a recorder
// of what the player was shown and an event recorder: enough to feed
// replies through the real registry and see what they did.
#pragma once

#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <cstdarg>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/FakeClock.h"
#include "core/Game.h"
#include "core/IResponder.h"
#include "core/ResponderManager.h"
#include "core/Time.h"
#include "net/ByteArray.h"
#include "net/ClientSocket.h"
#include "net/MsgManager.h"
#include "net/protocol/ProtocolTestUtil.h"
#include "net/protocol/Wire.h"
#include "platform/Log.h"
#include "support/TestWorld.h"
#include "support/TransportPoll.h"
#include "tools/loopback/LoopbackServer.h"

namespace zarn::test {

// Records events of the listed ids; decode turns an event's arguments into
// text ("" for none).
class EventRecorder : public IResponder {
public:
  using Decode = std::function<std::string(int id, va_list args)>;

  explicit EventRecorder(std::vector<int> ids, Decode decode = {})
      : m_ids(std::move(ids)), m_decode(std::move(decode)) {
    ResponderManager::add(this);
  }
  ~EventRecorder() override { ResponderManager::remove(this); }

  void listResponder() override { m_responderIds = m_ids; }
  void handleResponder(int id, ...) override {
    std::string line = std::to_string(id);
    if (m_decode) {
      va_list args;
      va_start(args, id);
      const std::string decoded = m_decode(id, args);
      va_end(args);
      if (!decoded.empty()) line += "|" + decoded;
    }
    seen.push_back(line);
  }

  std::vector<std::string> seen;

private:
  std::vector<int> m_ids;
  Decode m_decode;
};

class ProtocolTest : public ::testing::Test {
protected:
  static constexpr int kWaitMs = 3000;

  void SetUp() override {
    transport.registerGCMessages();
    ui.install();
  }

  // A reply as the server would send it, through the real splitter and
  // registry.
  void deliver(short id, const ByteArray& body) {
    const std::string frame = loopback::makeFrame(id, std::string(body.getData(), body.size()));
    ASSERT_EQ(transport.receiveBytes(frame.data(), static_cast<int>(frame.size())),
              static_cast<int>(frame.size()));
    ui.collect();
  }
  void deliver(short id, const std::string& hex = std::string()) { deliver(id, HexBody(hex)); }
  // A reply whose body is the values in their wire form.
  template <typename... Values>
  void deliverValues(short id, const Values&... values) {
    ByteArray body;
    (writeWire(body, values), ...);
    deliver(id, body);
  }

  // As the login screens connect, to the fixture's server or to any other
  // loopback server that listens and accepts alike.
  void connect() { connectTo(server); }
  template <typename Server>
  void connectTo(Server& to) {
    ASSERT_TRUE(to.listen());
    transport.setIP("127.0.0.1");
    transport.setPort(to.port());
    ASSERT_TRUE(transport.connect());
    transport.setNonBlocking(true);
    ASSERT_TRUE(to.accept(kWaitMs));
  }
  // Runs the per-frame poll until done() holds; false after kWaitMs.
  bool pollUntil(const std::function<bool()>& done) {
    return test::pollTransportUntil(
        transport,
        [&] {
          ui.collect();
          return done();
        },
        kWaitMs);
  }
  // The frames the server got since the last call, each as hex of its
  // whole frame (length, id, body).
  std::vector<std::string> sentFrames(std::size_t atLeast) { return takeSentFrames(server, atLeast, kWaitMs); }

  FakeClock clock;
  Time time;  // after the clock, so it starts from the clock's time
  ResponderManager bus;
  TestWorld testWorld{TestWorld::kWindows | TestWorld::kLayers};
  Game& game = *testWorld.game;
  MsgManager transport;
  loopback::LoopbackServer server;
  plat::LogCapture log;
  UiRecorder ui;
};

}  // namespace zarn::test
