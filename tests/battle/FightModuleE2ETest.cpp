// A battle over a real socket on the real battle window: the loopback game
// server starts it by 4051 on an attack, the window opened by the handler
// plays it to its end, the loopback checks the report it got, and its
// result raises the result event; a siege with defence buildings and a
// deployment swap sends the formation, then its report; a skipped battle
// sends the cancel only.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/DefenceFixture.h"
#include "battle/BattleManager.h"
#include "battle/FightModule.h"
#include "battle/LoopbackBattleLink.h"
#include "battle/actor/ActorManager.h"
#include "battle/ui/FightFace.h"
#include "core/CalculateUtil.h"
#include "net/protocol/ProtocolFixture.h"
#include "net/protocol/SceneCGMessage.h"
#include "net/protocol/SoldierCGMessage.h"
#include "net/protocol/SoldierWire.h"
#include "platform/TouchInjector.h"
#include "tools/loopback/BattleReplies.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {
namespace {

// The window, the socket and the scripted server all run in one process here. peer and state are
// only short names for members of m_link, so m_link must stay declared above them: members are
// built in declaration order, and the references bind to parts of it.
class FightModuleE2ETest : public test::BattleWorldTest {
protected:
  FightModuleE2ETest()
      : BattleWorldTest(test::TestWorld::kWindows | test::TestWorld::kLayers | test::TestWorld::kPreload) {}
  // The state filled in here is the default battle: type 3, so no deployment. The replies read
  // state when they answer, not when they are installed, which is why the siege test can still
  // replace the battle id, info and troops after this has run.
  void SetUp() override {
    BattleWorldTest::SetUp();
    m_preload->setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
    state.battleId = 5151;
    state.info = R"({"id":5151,"type":3,"fld_type":1,"play_time":150,"speed_up":1})";
    // The attackers bring 7500 hit points and a range of 700 against a single army with 2500 and
    // 380, so the fight is lopsided enough to count on a win for them.
    state.attackTroop = R"({"ali":1,"name":"Red","ARMIES":[
      {"idx":1,"uuid":3001,"tid":10101,"num":5,"tot_hp":4500,"cur_hp":4500,"dmg":300,"amr":40,"hit":0.85,
       "crt":0.05,"rng":700,"m_spd":90,"a_spd":1.2,"t_spd":120},
      {"idx":2,"uuid":3002,"tid":10201,"num":6,"tot_hp":3000,"cur_hp":3000,"dmg":200,"amr":20,"hit":0.9,
       "crt":0.1,"rng":700,"m_spd":110,"a_spd":0.8,"t_spd":180}]})";
    state.defendTroop = R"({"ali":2,"name":"Blue","ARMIES":[
      {"idx":1,"uuid":4001,"tid":40101,"num":5,"tot_hp":2500,"cur_hp":2500,"dmg":140,"amr":15,"hit":0.7,
       "crt":0.1,"rng":380,"m_spd":70,"a_spd":2.2,"t_spd":90}]})";
    state.result = R"({"win":1,"star":3,"res_reward":[{"id":1,"count":500}]})";
    loopback::installBattleReplies(peer, state);
  }
  // A skipped battle has already closed its window, hence the test before removing it. The frame
  // is ended before the base class takes the world down, so that the removal is finished while the
  // world still exists.
  void TearDown() override {
    if (m_modules && m_modules->getModule(module::kFight)) m_modules->removeModule(module::kFight);
    test::TestWorld::endFrame();
    BattleWorldTest::TearDown();
  }
  void connectToGame() { m_link.connectToGame(); }
  // Each turn of the wait also runs one frame of the world. Without it the socket would be served
  // but the window would never open or move on.
  bool runUntil(const std::function<bool()>& done) {
    return m_link.runUntil(done, [this] { m_testWorld.frame(); });
  }
  // Null while no battle window is open, so the tests use it both to wait for the opening and to
  // prove the closing.
  FightModule* screen() const { return m_modules->getModule<FightModule>(module::kFight); }

  BattleManager m_battle;
  test::LoopbackBattleLink m_link{m_testWorld.gameServer()};
  loopback::LoopbackGameServer& peer = m_link.peer;
  loopback::BattleServerState& state = m_link.state;
};

TEST_F(FightModuleE2ETest, TheWindowPlaysAnAttackToItsEndAndTheServersResultIsRaised) {
  // The recorder is set up before the attack is sent, because the first of the three events is
  // raised by the start of the battle itself.
  test::EventRecorder events({kEventBattleStarted, kEventFightEnded, kEventResultRead});
  ASSERT_NO_FATAL_FAILURE(connectToGame());
  // Hits and crits are rolled, so the seed is fixed before the battle starts to make each run play
  // the same fight.
  CalculateUtil::SetRandomSeed(77);
  SceneCGMessage::CG_CITY_ATTACK_PLAYER(5, 77);
  ASSERT_TRUE(runUntil([&] { return screen() != nullptr; }));
  EXPECT_EQ(screen()->getPhase(), FightModule::kFighting);
  screen()->setFastMode(FightModule::kQuadruple);
  // Both conditions are needed: the report is checked on the server's side, and the result still
  // has to travel back before the third event is raised.
  ASSERT_TRUE(runUntil([&] { return !state.reportProblems.empty() && events.seen.size() == 3; }));
  EXPECT_TRUE(screen()->isEnded());
  ASSERT_EQ(state.reports.size(), 1u);
  // The report crosses the wire scrambled. The raw text must differ from the readable one, and the
  // unscrambled text must equal what the client built.
  EXPECT_NE(state.scrambledReports[0], state.reports[0]);
  EXPECT_EQ(state.reports[0], m_battle.getReport());
  // reportProblems holds one list for each report. An entry means the report was checked, and an
  // empty entry means nothing was wrong with it.
  EXPECT_EQ(state.reportProblems[0], std::vector<std::string>{});
  EXPECT_NE(state.reports[0].find("\"win\":1"), std::string::npos) << state.reports[0];
  EXPECT_EQ(events.seen, (std::vector<std::string>{"120001", "120014", "120002"}));
  EXPECT_EQ(m_battle.getResultData().star, 3);
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{1163, 4052}));
}

TEST_F(FightModuleE2ETest, ASkippedBattleSendsTheCancelOnly) {
  ASSERT_NO_FATAL_FAILURE(connectToGame());
  SceneCGMessage::CG_CITY_ATTACK_PLAYER(5, 78);
  ASSERT_TRUE(runUntil([&] { return screen() != nullptr; }));
  screen()->cancelFight();
  // The window is gone at once, but the cancel still has to cross the socket, so the wait is for
  // the server's own count.
  ASSERT_TRUE(runUntil([&] { return state.cancels == 1; }));
  EXPECT_EQ(screen(), nullptr);
  EXPECT_FALSE(m_battle.isRunning()) << "the closed window closed the battle";
  EXPECT_TRUE(state.reports.empty());
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{1163, 4053}));
}

TEST_F(FightModuleE2ETest, ASiegeWithDefenceBuildingsIsPlayedToItsEndAndTheServerChecksWhatItGot) {
  test::loadDefenceLookData(*m_data);
  state.battleId = 5152;
  state.info = R"({"id":5152,"type":2,"fld_type":2,"pre_time":30,"play_time":150,"speed_up":1})";
  state.attackTroop = R"({"ali":1,"idx":4,"name":"Red","ARMIES":[
    {"idx":1,"uuid":3001,"tid":10101,"num":5,"tot_hp":6000,"cur_hp":6000,"dmg":300,"amr":40,"hit":0.9,
     "crt":0.05,"rng":300,"m_spd":90,"a_spd":1.2,"t_spd":120},
    {"idx":2,"uuid":3002,"tid":10201,"num":6,"tot_hp":4000,"cur_hp":4000,"dmg":200,"amr":20,"hit":0.9,
     "crt":0.1,"rng":280,"m_spd":110,"a_spd":0.8,"t_spd":180}]})";
  state.defendTroop = R"({"ali":2,"name":"City","ARMIES":[
    {"idx":1,"uuid":4001,"tid":40101,"num":5,"tot_hp":2500,"cur_hp":2500,"dmg":140,"amr":15,"hit":0.7,
     "crt":0.1,"rng":380,"m_spd":70,"a_spd":2.2,"t_spd":90}],
    "DEFENSES":[{"tid":2001,"tot_hp":2000,"cur_hp":2000,"dmg":150,"amr":30},
                {"tid":2101,"tot_hp":1800,"cur_hp":1800,"dmg":180,"amr":20}]})";
  std::vector<std::pair<int, std::vector<ArraySoldierEasyInfoData>>> saves;
  // The handler only records the troop number and the slots. Nothing is answered, and the client
  // goes on to the fight without a reply.
  peer.on<SoldierRequests::CG_SOLDIER_SAVE_ARRAYS>(
      [&](loopback::LoopbackGameServer&, int troop, const std::vector<ArraySoldierEasyInfoData>& slots) {
        saves.emplace_back(troop, slots);
      });
  ASSERT_NO_FATAL_FAILURE(connectToGame());
  CalculateUtil::SetRandomSeed(79);
  SceneCGMessage::CG_CITY_ATTACK_PLAYER(5, 79);
  ASSERT_TRUE(runUntil([&] { return screen() != nullptr; }));
  EXPECT_EQ(screen()->getPhase(), FightModule::kSiege);
  EXPECT_EQ(screen()->actors()->defenses().size(), 2u);
  ASSERT_TRUE(runUntil([&] { return screen()->getPhase() == FightModule::kArray; }));
  plat::TouchInjector finger;
  // Array points are given in the unit layer's coordinates while touches are in world coordinates.
  // The conversion is made at each call, so it uses the layer's place at that moment.
  const auto pointOf = [&](int point) {
    return screen()->getUnitLayer()->convertToWorldSpace(screen()->getPosOfArrayPoint(point));
  };
  // Point 2 is taken by army 3002, so dropping 3001 there swaps the two instead of stacking them.
  finger.drag(pointOf(1), pointOf(2), 6);
  ASSERT_NE(screen()->getArrayFace(), nullptr);
  // The button ends the deployment early. Otherwise the test would have to sit through the 30
  // seconds of pre_time.
  EXPECT_TRUE(plat::ui::tapWidget(screen()->getArrayFace()->getLayout(), "btn_start"));
  ASSERT_TRUE(runUntil([&] { return saves.size() == 1; }));
  EXPECT_EQ(saves[0].first, 4);
  ASSERT_EQ(saves[0].second.size(), 2u);
  // The slots come in the order of the armies, not of the points: 3001 is still first, now with
  // slot 2, and 3002 follows with slot 1.
  EXPECT_EQ(saves[0].second[0].soldierUuid, 3001);
  EXPECT_EQ(saves[0].second[0].slot, 2);
  EXPECT_EQ(saves[0].second[1].soldierUuid, 3002);
  EXPECT_EQ(saves[0].second[1].slot, 1);
  screen()->setFastMode(FightModule::kQuadruple);
  // Several frames a turn: the socket's pumps would otherwise take longer
  // than the whole fight.
  ASSERT_TRUE(m_link.runUntil([&] { return !state.reportProblems.empty(); },
                              [&] {
                                // The window is looked up and tested on every pass, since a frame
                                // may end the fight or close it. Once the fight has ended no more
                                // frames run, and the remaining turns only serve the socket until
                                // the report is checked.
                                for (int i = 0; i < 20 && screen() && !screen()->isEnded(); ++i)
                                  m_testWorld.frame();
                              }));
  ASSERT_EQ(state.reports.size(), 1u);
  EXPECT_EQ(state.reports[0], m_battle.getReport());
  EXPECT_EQ(state.reportProblems[0], std::vector<std::string>{});
  EXPECT_NE(state.reports[0].find(R"("defenses":[{"tid":2001,)"), std::string::npos) << state.reports[0];
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{1163, 3262, 4052}));
}

}  // namespace
}  // namespace zarn
