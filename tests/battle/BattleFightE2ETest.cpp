// A real battle over a real socket: the loopback game server sends fixture
// documents on an attack, the fight runs headless to its end, the scrambled
// report goes back, the loopback checks it against what it sent, and its
// result raises the result event.
#include <gtest/gtest.h>

#include <functional>

#include "battle/HeadlessBattle.h"
#include "battle/LoopbackBattleLink.h"
#include "net/protocol/ProtocolFixture.h"
#include "net/protocol/SceneCGMessage.h"
#include "tools/loopback/BattleReplies.h"

namespace zarn {
namespace {

// Plays one battle from the attack request to the result event against a loopback server, and
// tests the server's report check by itself. The set-up fills the shared server state with the
// documents to send and installs the replies; the test then connects, attacks, waits for the fight
// screen and steps it frame by frame. The server puts each report it receives and the problems it
// found into that same state, where the test reads them.
class BattleFightE2ETest : public test::HeadlessBattleTest {
protected:
  void SetUp() override {
    HeadlessBattleTest::SetUp();
    // The same number stands as id in the info document, and the check holds the report's id
    // against this field, so the two have to change together.
    state.battleId = 5150;
    state.info = R"({"id":5150,"type":2,"play_time":150,"speed_up":1})";
    // The uuids 3001, 3002 and 4001 are what the check looks for in the report's loss lists, so
    // they must stay distinct.
    state.attackTroop = R"({"ali":1,"name":"Red","ARMIES":[
      {"idx":1,"uuid":3001,"tid":10101,"num":5,"tot_hp":4500,"cur_hp":4500,"dmg":120,"amr":40,"hit":0.85,
       "crt":0.05,"rng":220,"m_spd":90,"a_spd":1.2,"t_spd":120},
      {"idx":2,"uuid":3002,"tid":10201,"num":6,"tot_hp":3000,"cur_hp":3000,"dmg":80,"amr":20,"hit":0.9,
       "crt":0.1,"rng":200,"m_spd":110,"a_spd":0.8,"t_spd":180}]})";
    state.defendTroop = R"({"ali":2,"name":"Blue","ARMIES":[
      {"idx":1,"uuid":4001,"tid":40101,"num":5,"tot_hp":2500,"cur_hp":2500,"dmg":140,"amr":15,"hit":0.7,
       "crt":0.1,"rng":380,"m_spd":70,"a_spd":2.2,"t_spd":90}]})";
    state.result = R"({"win":1,"star":3,"res_reward":[{"id":1,"count":500}]})";
    loopback::installBattleReplies(peer, state);
    m_battle.setTestMode(false);
  }
  void connectToGame() { m_link.connectToGame(); }
  bool runUntil(const std::function<bool()>& done, const std::function<void()>& frame = {}) {
    return m_link.runUntil(done, frame);
  }

  // Declared before the two references below, which bind to its members: fields are initialised in
  // the order of their declaration.
  test::LoopbackBattleLink m_link{m_testWorld.gameServer()};
  loopback::LoopbackGameServer& peer = m_link.peer;
  loopback::BattleServerState& state = m_link.state;
};

TEST_F(BattleFightE2ETest, AFoughtBattlesReportMatchesWhatTheServerSent) {
  // Created before connecting, so it is already listening when the first event is raised.
  test::EventRecorder events({kEventBattleStarted, kEventResultRead, kEventBattleResult});
  // A fatal assertion inside a helper only leaves the helper; this wrapper stops the test as well.
  ASSERT_NO_FATAL_FAILURE(connectToGame());
  // A fixed seed keeps the random draws of the fight the same from run to run.
  CalculateUtil::SetRandomSeed(77);
  SceneCGMessage::CG_CITY_ATTACK_PLAYER(5, 77);
  HeadlessFightModule* screen = nullptr;
  // The screen appears only after the server's documents have come back, so it is polled for while
  // the link runs.
  ASSERT_TRUE(runUntil([&] {
    screen = m_modules->getModule<HeadlessFightModule>(module::kFight);
    return screen != nullptr;
  }));
  EXPECT_EQ(m_battle.getBattleId(), 5150);
  EXPECT_EQ(m_battle.getAttacker().armies.size(), 2u);
  screen->begin(4);
  bool ended = false;
  // Two things are awaited, the checked report and all three events, because the result comes back
  // only after the report has gone out.
  ASSERT_TRUE(runUntil([&] { return !state.reportProblems.empty() && events.seen.size() == 3; },
                       [&] {
                         // After the last step the loop still has to run for the network, but the
                         // finished fight must not be stepped again.
                         if (ended) return;
                         m_testWorld.frame();
                         ended = screen->step(test::TestWorld::kDt);
                       }));
  ASSERT_EQ(state.reports.size(), 1u);
  // The bytes on the wire must differ from the plain report, while the unscrambled text must equal
  // the manager's own copy.
  EXPECT_NE(state.scrambledReports[0], state.reports[0]);
  EXPECT_EQ(state.reports[0], m_battle.getReport());
  EXPECT_EQ(state.reportProblems[0], std::vector<std::string>{});
  EXPECT_EQ(events.seen, (std::vector<std::string>{"120001", "120002", "100010"}));
  EXPECT_EQ(m_battle.getResultData().star, 3);
  ASSERT_EQ(m_battle.getResultData().resRewards.size(), 1u);
  EXPECT_EQ(m_battle.getState(), BattleManager::State::Finished);
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{1163, 4052}));
}

// The loopback's own check catches what a report must not do.
TEST(BattleReportCheck, FindsAWrongIdAndAMissingOrRepeatedArmy) {
  loopback::BattleServerState state;
  state.battleId = 9;
  // The check needs only the uuids of the armies, so the other fields are left out.
  state.attackTroop = R"({"ARMIES":[{"uuid":1},{"uuid":2}]})";
  state.defendTroop = R"({"ARMIES":[{"uuid":3}]})";
  const std::string good = R"({"id":9,"losses":[{"uuid":1},{"uuid":2}],"lossesD":[{"uuid":3}],"defenses":[],)"
                           R"("detail":{"atk_count":[{},{}],"def_count":[{}]}})";
  EXPECT_EQ(loopback::checkReport(state, good), std::vector<std::string>{});
  // The attacker's list has two rows for two armies, so its length passes and only the uuids give
  // it away: 1 stands twice and 2 not at all. The empty lossesD is reported twice, once for the
  // absent uuid 3 and once for its row count.
  const std::string bad = R"({"id":8,"losses":[{"uuid":1},{"uuid":1}],"lossesD":[],"defenses":[],)"
                          R"("detail":{"atk_count":[{}],"def_count":[]}})";
  EXPECT_EQ(loopback::checkReport(state, bad),
            (std::vector<std::string>{"id is not 9", "losses: uuid 1 stands 2 times", "losses: uuid 2 stands 0 times",
                                      "lossesD: uuid 3 stands 0 times", "lossesD: 0 rows for 1 armies",
                                      "atk_count: 1 rows", "def_count: 0 rows"}));
}

}  // namespace
}  // namespace zarn
