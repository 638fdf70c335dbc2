// The client's real transport, handlers and models against the loopback
// game server on 127.0.0.1, for the end-to-end tests. A test derives
// GameServerTest, installs its family's replies on `peer` in SetUp (after
// GameServerTest::SetUp), keeps its own models and server state as members
// and talks to the server through connectToGame(), runUntil() and, when it
// needs a player in the game, logInToGame().
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "core/PreloadManager.h"
#include "net/protocol/PlayerCGMessage.h"
#include "net/protocol/ProtocolFixture.h"
#include "tools/loopback/BuildingReplies.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "ui/framework/ModuleManager.h"

namespace zarn::test {

class GameServerTest : public ProtocolTest {
protected:
  // As the login screens connect, to the game server (connectTo takes
  // another one).
  void connectToGame() { connectTo(peer); }

  // Client polls and server pumps in turn until done() holds; false once
  // kWaitMs passed.
  bool runUntil(const std::function<bool()>& done) { return runUntil(peer, done); }
  bool runUntil(loopback::LoopbackGameServer& server, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (true) {
      ui.collect();
      if (done()) break;
      if (std::chrono::steady_clock::now() > deadline) return false;
      server.pump(2);
      transport.processMsg();
    }
    return true;
  }

  // The handshake on a connected transport.
  void handshake() {
    transport.handshake();
    ASSERT_TRUE(runUntil([&] { return transport.isHandshakeDone(); }));
  }

  // The login road on a connected transport, up to the entered scene. Its
  // replies fill the player model, so the test keeps a PlayerModel alive.
  void enterGame() {
    EventRecorder entered({kEventEnterScene});
    PlayerCGMessage::sendPlayerLogin("{}");
    ASSERT_TRUE(runUntil([&] { return !entered.seen.empty(); }));
  }

  // Connect, handshake and the login road: the player is in the game.
  void logInToGame() {
    ASSERT_NO_FATAL_FAILURE(connectToGame());
    ASSERT_NO_FATAL_FAILURE(handshake());
    ASSERT_NO_FATAL_FAILURE(enterGame());
  }

  // The login road, the city the server pushes, then the scene entered as
  // the login screen enters it.
  void enterCity(loopback::BuildingServerState& city, PreloadManager& preload) {
    EventRecorder cityArrived({kEventShowBuildingList});
    ASSERT_NO_FATAL_FAILURE(logInToGame());
    loopback::pushCityState(peer, city);
    ASSERT_TRUE(runUntil([&] { return cityArrived.seen.size() == 1; }));
    preload.setGroupState(PreloadManager::kMainCity, PreloadManager::kLoaded);
    ModuleManager::enterScene();
  }

  loopback::LoopbackGameServer& peer = testWorld.gameServer();
};

}  // namespace zarn::test
