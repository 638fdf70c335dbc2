// A client with its transport, bus and clock, a loopback server that
// records the requests, a fake of the UI seam and an event recorder: enough
// to feed replies through the real registry and see what they did.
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
#include "net/protocol/ProtocolUi.h"
#include "net/protocol/Wire.h"
#include "platform/Log.h"
#include "support/TransportPoll.h"
#include "tools/loopback/LoopbackServer.h"

namespace zarn::test {

// Every call through the seam as one line "what|arg|arg...". The ask
// dialog's callbacks are kept so a test can press its buttons.
class UiRecorder {
public:
  UiRecorder() {
    ProtocolUi::Hooks& h = ProtocolUi::hooks();
    h.showNotice = [this](const std::string& text) { add("notice|" + text); };
    h.showTipInfo = [this](const std::string& title, const std::string& text, const std::string& button) {
      add("info|" + title + "|" + text + "|" + button);
    };
    h.showTipInfoThen = [this](const std::string& title, const std::string& text, const std::string& button,
                               ProtocolUi::Callback onConfirm) {
      add("info|" + title + "|" + text + "|" + button);
      this->onConfirm = std::move(onConfirm);
    };
    h.showTipAsk = [this](const std::string& title, const std::string& text, const std::string& extra,
                          const std::string& yes, const std::string& no, ProtocolUi::Callback onYes,
                          ProtocolUi::Callback onNo) {
      add("ask|" + title + "|" + text + "|" + extra + "|" + yes + "|" + no);
      this->onYes = std::move(onYes);
      this->onNo = std::move(onNo);
    };
    h.showNoticeDetail = [this](const std::string& title, const std::string& text, bool fromCity) {
      add("noticeDetail|" + title + "|" + text + "|" + (fromCity ? "1" : "0"));
      return acceptNoticeDetail;
    };
    h.showResNotice = [this](int id, int amount) {
      add("res|" + std::to_string(id) + "|" + std::to_string(amount));
    };
    h.showBuyToken = [this](int kind, const std::string& key, int interval, int tokenget, int needcost,
                            int buyTimes, int buyTimesMax) {
      add("buyToken|" + std::to_string(kind) + "|" + key + "|" + std::to_string(interval) + "|" +
          std::to_string(tokenget) + "|" + std::to_string(needcost) + "|" + std::to_string(buyTimes) + "|" +
          std::to_string(buyTimesMax));
    };
    h.showChargeModule = [this] { add("charge"); };
    h.showQueueList = [this](int tab) { add("queue|" + std::to_string(tab)); };
  }
  ~UiRecorder() { ProtocolUi::hooks() = ProtocolUi::Hooks{}; }
  UiRecorder(const UiRecorder&) = delete;
  UiRecorder& operator=(const UiRecorder&) = delete;

  void add(std::string line) { calls.push_back(std::move(line)); }

  std::vector<std::string> calls;
  ProtocolUi::Callback onYes;
  ProtocolUi::Callback onConfirm;
  ProtocolUi::Callback onNo;
  bool acceptNoticeDetail = false;
};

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

  void SetUp() override { transport.registerGCMessages(); }

  // A reply as the server would send it, through the real splitter and
  // registry.
  void deliver(short id, const ByteArray& body) {
    const std::string frame = loopback::makeFrame(id, std::string(body.getData(), body.size()));
    ASSERT_EQ(transport.receiveBytes(frame.data(), static_cast<int>(frame.size())),
              static_cast<int>(frame.size()));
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
    return test::pollTransportUntil(transport, done, kWaitMs);
  }
  // The frames the server got since the last call, each as hex of its
  // whole frame (length, id, body).
  std::vector<std::string> sentFrames(std::size_t atLeast) {
    server.waitForFrames(atLeast, kWaitMs);
    std::vector<std::string> out;
    for (const loopback::Frame& f : server.received()) {
      ByteArray frame;
      frame.writeInt(f.length);
      frame.writeShort(f.id);
      frame.writeData(f.body.data(), static_cast<unsigned>(f.body.size()));
      out.push_back(hexOf(frame));
    }
    server.clearReceived();
    return out;
  }

  FakeClock clock;
  Time time;  // after the clock, so it starts from the clock's time
  ResponderManager bus;
  Game game;
  MsgManager transport;
  loopback::LoopbackServer server;
  plat::LogCapture log;
  UiRecorder ui;
};

}  // namespace zarn::test
