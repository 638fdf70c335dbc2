// Battles and the world map over a real socket against the loopback game
// server: an attack starts a battle, the report goes back scrambled and
// the result arrives; the world info and a city's players in pages.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "data/WorldModel.h"
#include "net/CryptManager.h"
#include "net/protocol/BattleHandler.h"
#include "net/protocol/GameServerFixture.h"
#include "net/protocol/SceneCGMessage.h"
#include "tools/loopback/BattleReplies.h"
#include "tools/loopback/SceneReplies.h"
#include "platform/Json.h"

namespace zarn {
namespace {

using test::EventRecorder;

// Plays complete exchanges between the client's message classes and a loopback game server that
// answers from battleState and sceneState. A test sends a request, lets runUntil drive the client
// until a condition holds, and then compares the client's BattleManager or WorldModel with what
// the server holds. For a battle the order is attack, start, end or cancel, and closeBattle before
// another start is accepted. Replies arrive later than the request, so client state may only be
// checked after the matching wait.
class BattleE2ETest : public test::GameServerTest {
protected:
  // The base fixture comes first because peer and ui belong to it. The crypt manager must be
  // initialised before a battle ends, since the manager refuses to send a report without a
  // scrambler.
  void SetUp() override {
    GameServerTest::SetUp();
    crypt.init();
    // The battle screen opens at once: its resources are loaded.
    preload.setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
    ui.install({module::kFight});
    // The reply functions work on these two members rather than on a snapshot, so a test can still
    // change an answer after SetUp, as the second attack below does with battleState.info.
    loopback::installBattleReplies(peer, battleState);
    loopback::installSceneReplies(peer, sceneState);
  }

  BattleManager battle;
  CryptManager crypt;
  WorldModel world;
  PreloadManager preload;
  // The battle screens opened (the stand-in says where it went).
  test::ShownLines fightScreens{ui, "module|5"};
  loopback::BattleServerState battleState;
  loopback::SceneServerState sceneState;
};

TEST_F(BattleE2ETest, AnAttackStartsABattleWhoseScrambledReportIsAnsweredWithTheResult) {
  EventRecorder events({kEventBattleStarted, kEventResultRead, kEventBattleResult});
  connectToGame();
  SceneCGMessage::CG_CITY_ATTACK_PLAYER(5, 77);
  ASSERT_TRUE(runUntil([&] { return battle.isRunning(); }));
  EXPECT_EQ(battle.getBattleId(), 13);
  EXPECT_EQ(battle.getAttackTroop(), battleState.attackTroop);
  EXPECT_EQ(battle.getDefendTroop(), battleState.defendTroop);
  EXPECT_EQ(fightScreens.size(), 1u);

  // The battle screen ends the fight.
  battle.endBattle(true);
  // Three events make up the whole battle: 120001 for the start, then 120002 and 100010 for the
  // result. Waiting for the third ensures that the result has been stored.
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 3; }));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"120001", "120002", "100010"}));
  EXPECT_EQ(battle.getResult(), battleState.result);

  ASSERT_EQ(battleState.reports.size(), 1u);
  // The server keeps the report both as received and unscrambled. The first must differ from the
  // client's text and the second must equal it, which proves that both sides use the same key.
  EXPECT_NE(battleState.scrambledReports[0], battle.getReport());
  EXPECT_EQ(battleState.reports[0], battle.getReport());
  rapidjson::Document report;
  ASSERT_TRUE(plat::parseJsonObject(report, battleState.reports[0], "BattleE2ETest", "report"));
  EXPECT_EQ(report["id"].GetInt(), 13);
  EXPECT_EQ(report["win"].GetInt(), 1);
  // Exactly two requests, the attack and the report; an extra cancel or a repeated report would
  // show up here.
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{1163, 4052}));
  EXPECT_TRUE(peer.sendsOk());
}

TEST_F(BattleE2ETest, ASkippedBattleIsCancelledAndANewAttackStartsAgain) {
  connectToGame();
  SceneCGMessage::CG_REVENGE_ATTACK(9);
  ASSERT_TRUE(runUntil([&] { return battle.isRunning(); }));
  battle.cancelBattle();
  ASSERT_TRUE(runUntil([&] { return battleState.cancels == 1; }));
  // Finished is not yet free: a start arriving now would be ignored until closeBattle.
  EXPECT_EQ(battle.getState(), BattleManager::State::Finished);
  // The skipped battle's screen goes, and with it the battle.
  testWorld.modules->removeModule(module::kFight);
  test::TestWorld::endFrame();
  battle.closeBattle();
  EXPECT_FALSE(battle.isRunning());
  // A different id in the server's next answer shows that the second start was really taken and
  // not the first battle still standing.
  battleState.info = "{\"id\":14}";
  SceneCGMessage::CG_CITY_ATTACK_PLAYER(5, 78);
  ASSERT_TRUE(runUntil([&] { return battle.isRunning(); }));
  EXPECT_EQ(battle.getBattleId(), 14);
  // A cancelled battle sends 4053 and no report.
  EXPECT_TRUE(battleState.reports.empty());
  EXPECT_EQ(fightScreens.size(), 2u);
}

TEST_F(BattleE2ETest, TheWorldInfoAndACitysPlayersArriveInPages) {
  sceneState.self.cityId = 3;
  sceneState.self.revengeCount = 2;
  sceneState.cities.resize(2);
  sceneState.cities[0].cityId = 3;
  sceneState.cities[1].cityId = 4;
  sceneState.cities[1].states = {1};
  sceneState.outputUpCities.resize(1);
  sceneState.outputUpCities[0].cityId = 4;
  std::vector<CityHumanData>& players = sceneState.cityPlayers[3];
  // Twenty-five players, ids 100 to 124, are more than one page of 20, so a second request is
  // needed for the last five.
  players.resize(25);
  for (int i = 0; i < 25; ++i) players[i].playerId = 100 + i;
  EventRecorder events({kEventWorldInfo, kEventCityPlayerList});

  connectToGame();
  SceneCGMessage::CG_ENTER_WORLD();
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 1; }));
  EXPECT_EQ(world.getSelfData().cityId, 3);
  EXPECT_EQ(world.getSelfData().revengeCount, 2);
  // Asserted, not just expected, because the next check dereferences the pointer.
  ASSERT_NE(world.getCityInfoById(4), nullptr);
  EXPECT_EQ(world.getCityInfoById(4)->states, std::vector<int32_t>{1});
  EXPECT_TRUE(world.isCityOutputUpCity(4));
  EXPECT_EQ(world.worldInfoCount, 1);

  world.requestPlayerList(3);
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 2; }));
  EXPECT_EQ(world.getCityPlayers().entries.size(), 20u);
  EXPECT_TRUE(world.hasPlayerInfo());
  // The call is the same as before; the model itself remembers how far it has read. The five new
  // entries are appended to the first 20, and hasPlayerInfo turns false once nothing is left to
  // fetch.
  world.requestPlayerList(3);
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 3; }));
  EXPECT_EQ(world.getCityPlayers().entries.size(), 25u);
  EXPECT_EQ(world.getCityPlayers().entries.back().playerId, 124);
  EXPECT_FALSE(world.hasPlayerInfo());
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{1151, 1155, 1155}));
}

}  // namespace
}  // namespace zarn
