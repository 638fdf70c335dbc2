// The client's real transport, handlers and models against the loopback
// game server on 127.0.0.1: the login road from the handshake to entering
// the game, and the server's refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerModel.h"
#include "net/protocol/GameServerFixture.h"
#include "net/protocol/HumanHandler.h"
#include "net/protocol/PlayerCGMessage.h"
#include "net/protocol/PlayerHandler.h"

namespace zarn {
namespace {

using test::EventRecorder;

// Plays the login exchange between the client's transport and a server whose answers are set
// through its config before the client connects. Each test sends a login, lets runUntil alternate
// client and server until an event or a dialog call shows up, then compares the request ids the
// server received with the expected sequence. The player member is filled by the replies along the
// way, so the model's contents confirm that the right handlers ran.
class GameServerE2ETest : public test::GameServerTest {
protected:
  PlayerModel player;
};

TEST_F(GameServerE2ETest, NewAccountCreatesARoleAndEntersTheGame) {
  peer.config().scenes.resize(2);
  peer.config().scenes[0].sceneId = 3;
  peer.config().scenes[1].sceneId = 7;
  peer.config().human.playerId = 0x1001;
  peer.config().human.name = "Rex";
  peer.config().human.level = 4;
  // Sent as a property change, key 101 raises the level from the 4 in the human record to 5, which
  // tells the two sources apart at the end.
  KeyValuePairIntData level;
  level.key = 101;
  level.value = 5;
  peer.config().properties.push_back(level);
  EventRecorder events({kEventHandshake, kEventNoRole, kEventSceneInfo, kEventHumanDetailInfo,
                        kEventPropertyChanged, kEventEnterScene});

  connectToGame();
  ASSERT_NO_FATAL_FAILURE(handshake());
  PlayerCGMessage::sendPlayerLogin("{}");
  // The two events are the handshake and the missing role; the road then waits until the client
  // creates one.
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 2; }));
  EXPECT_EQ(events.seen.back(), std::to_string(kEventNoRole));

  PlayerCGMessage::CG_CREATE_ROLE("Rex", 2, 5);
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 6; }));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"510", "100100", "613", "701", "110000", "616"}));
  // After the creation request 606 the client sends 604 again, and only then selects with 608.
  // That makes the selection the sixth frame, index 5 below.
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{509, 601, 604, 606, 604, 608, 612}));
  EXPECT_EQ(peer.createdName(), "Rex");
  // The selection carried the id the server gave the new role.
  const loopback::Frame& select = peer.frames().received()[5];
  // The length is given because the literal contains zero bytes, at which a plain C string would
  // end. The bytes are 0x1001 as a little-endian int64.
  EXPECT_EQ(select.body, std::string("\x01\x10\0\0\0\0\0\0", 8));

  EXPECT_TRUE(player.isHumanDataReady());
  EXPECT_EQ(player.getHuman().playerId, 0x1001);
  EXPECT_EQ(player.getHuman().name, "Rex");
  EXPECT_EQ(player.getHuman().level, 5);  // the property change after the record
  EXPECT_EQ(player.getSceneDatas().size(), 2u);
  EXPECT_NE(player.getSceneData(3), nullptr);
  EXPECT_NE(player.getSceneData(7), nullptr);
  EXPECT_TRUE(peer.sendsOk());
}

TEST_F(GameServerE2ETest, AnAccountWithRolesSelectsTheIndexedOne) {
  peer.config().roles.resize(3);
  // The ids become 0x21, 0x22 and 0x23, so index 1 must lead to a selection of 0x22. The first or
  // last role would give a different body.
  for (int i = 0; i < 3; ++i) peer.config().roles[i].roleId = 0x21 + i;
  peer.config().roleIndex = 1;
  EventRecorder events({kEventEnterScene});
  connectToGame();
  PlayerCGMessage::sendPlayerLogin("{}");
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 1; }));
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{601, 604, 608, 612}));
  EXPECT_EQ(peer.frames().received()[2].body, std::string("\x22\0\0\0\0\0\0\0", 8));
}

TEST_F(GameServerE2ETest, RefusalsStopTheRoad) {
  struct Case {
    const char* name;
    int loginResult;
    int selectResult;
    std::vector<short> requests;
  };
  const Case cases[] = {
      {"login refused", 3, 0, {601}},
      {"selection refused", 0, 1, {601, 604, 608}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new server for each case starts with an empty list of received ids and its own refusal
    // settings.
    loopback::LoopbackGameServer server;
    server.config().loginResult = c.loginResult;
    server.config().loginMessage = "no";
    server.config().selectResult = c.selectResult;
    server.config().selectMessage = "busy";
    server.config().roles.resize(1);
    // The wait below ends at the first dialog call, so one left from the previous case would end
    // it too early.
    ui.calls.clear();
    ASSERT_NO_FATAL_FAILURE(connectTo(server));
    PlayerCGMessage::sendPlayerLogin("{}");
    ASSERT_TRUE(runUntil(server, [&] { return !ui.calls.empty(); }));
    // Nothing further reaches the server.
    server.pump(20);
    EXPECT_EQ(server.receivedIds(), c.requests);
    EXPECT_EQ(player.isHumanDataReady(), false);
    // The server is destroyed at the end of this pass, so the client lets go of the connection
    // before the next case opens its own.
    transport.disconnect();
  }
}

TEST_F(GameServerE2ETest, AnExceptionNoticeSendsTheClientBackToLogin) {
  peer.config().exceptionOnLogin = true;
  peer.config().exceptionCode = 9;
  peer.config().exceptionMessage = "kicked";
  connectToGame();
  PlayerCGMessage::sendPlayerLogin("{}");
  ASSERT_TRUE(runUntil([&] { return static_cast<bool>(ui.onConfirm); }));
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_NE(ui.calls[0].find("|kicked|"), std::string::npos);
  // Stands for the player's confirmation. The notice is shown first, and this callback leads to
  // the kToLogin code checked below.
  ui.onConfirm();
  EXPECT_EQ(peer.receivedIds(), std::vector<short>{601});
  EXPECT_EQ(::zarn::Game::Instance()->disconnectCode, Game::kToLogin);
}

}  // namespace
}  // namespace zarn
