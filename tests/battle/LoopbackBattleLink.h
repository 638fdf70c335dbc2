// The client's link to the loopback game server for whole battles over a
// real socket: the clock, the scrambler, the transport with every reply
// registered, and one pump of both ends.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "core/FakeClock.h"
#include "core/Time.h"
#include "net/CryptManager.h"
#include "net/MsgManager.h"
#include "tools/loopback/BattleReplies.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::test {

class LoopbackBattleLink {
public:
  static constexpr int kWaitMs = 5000;

  explicit LoopbackBattleLink(loopback::LoopbackGameServer& server) : peer(server) {
    crypt.init();
    transport.registerGCMessages();
  }
  void connectToGame() {
    ASSERT_TRUE(peer.listen());
    transport.setIP("127.0.0.1");
    transport.setPort(peer.port());
    ASSERT_TRUE(transport.connect());
    transport.setNonBlocking(true);
    ASSERT_TRUE(peer.accept(kWaitMs));
  }
  // The server pumps, the client polls and runs a frame, until done.
  bool runUntil(const std::function<bool()>& done, const std::function<void()>& frame = {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      peer.pump(2);
      transport.processMsg();
      if (frame) frame();
    }
    return true;
  }

  FakeClock clock;
  Time time;
  CryptManager crypt;
  MsgManager transport;
  loopback::LoopbackGameServer& peer;
  loopback::BattleServerState state;
};

}  // namespace zarn::test
