// A server's battle to its result window over a real socket: the loopback
// starts the battle, the player starts it, speeds it up and calls the
// paratroops onto the field through the HUD, the waiting veil stands from
// the report to the result (100010), the 4054 it learnt (rewards and
// officers) fills the result window; its close or home ends the screen,
// empties the battle layers and leaves the manager idle; the damage report
// opens from the window with the battle's counts. A battle without
// deployment skipped sends only its cancel and shows no result.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/BattleManager.h"
#include "battle/FightHurtCountUI.h"
#include "battle/FightModule.h"
#include "battle/FightResultUI.h"
#include "battle/LoopbackBattleLink.h"
#include "battle/ui/FightFace.h"
#include "core/CalculateUtil.h"
#include "core/LayerManager.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/ProtocolFixture.h"
#include "net/protocol/SceneCGMessage.h"
#include "platform/TouchInjector.h"
#include "tools/loopback/BattleReplies.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"

namespace zarn {
namespace {

class FightResultE2ETest : public test::BattleWorldTest {
protected:
  FightResultE2ETest()
      : BattleWorldTest(test::TestWorld::kWindows | test::TestWorld::kLayers | test::TestWorld::kPreload |
                        test::TestWorld::kAudio | test::TestWorld::kConfig) {}
  void SetUp() override {
    BattleWorldTest::SetUp();
    ItemTemplate::Init();
    PetTemplate::Init();
    m_guide.init();
    m_preload->setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
    state.battleId = 6161;
    state.info = R"({"id":6161,"type":2,"fld_type":1,"play_time":150,"speed_up":1})";
    state.attackTroop = R"({"ali":1,"name":"Red","AIRFORCES":[{"tid":50101,"type":4}],"ARMIES":[
      {"idx":1,"uuid":3001,"tid":10101,"num":5,"tot_hp":4500,"cur_hp":4500,"dmg":600,"amr":40,"hit":1.0,
       "crt":0.05,"rng":700,"m_spd":90,"a_spd":1.2,"t_spd":120}]})";
    state.defendTroop = R"({"ali":2,"name":"Blue","ARMIES":[
      {"idx":1,"uuid":4001,"tid":40101,"num":5,"tot_hp":1500,"cur_hp":1500,"dmg":100,"amr":15,"hit":0.7,
       "crt":0.1,"rng":380,"m_spd":70,"a_spd":2.2,"t_spd":90}]})";
    state.result = R"({"win":1,"star":2,"res_reward":[{"id":1,"count":500},{"id":2,"count":80}],
      "items_reward":[{"id":10001,"count":2},{"id":424242,"count":1}],
      "brief":[{"exp":40,"expAdd":10,"expMax":100,"level":3,"levelUp":false,"tmplId":0}]})";
    loopback::installBattleReplies(peer, state);
  }
  void TearDown() override {
    if (m_modules && m_modules->getModule(module::kFight)) m_modules->removeModule(module::kFight);
    LayerManager::BattleLayer()->removeAllChildren();
    test::TestWorld::endFrame();
    PetTemplate::Destroy();
    ItemTemplate::Destroy();
    BattleWorldTest::TearDown();
  }
  bool runUntil(const std::function<bool()>& done) {
    return m_link.runUntil(done, [this] { m_testWorld.frame(); });
  }
  FightModule* screen() const { return m_modules->getModule<FightModule>(module::kFight); }
  static FightResultUI* resultWindow() {
    for (plat::Node* child : LayerManager::BattleLayer()->getChildren())
      if (auto* window = dynamic_cast<FightResultUI*>(child)) return window;
    return nullptr;
  }
  // From the attack through the HUD to the fight's end: the deployment's
  // start tapped, the speed pressed up to four times, the paratroop slot
  // tapped and then a point of the field.
  FightModule* playThroughHud() {
    if (!enterCity()) return nullptr;
    m_link.connectToGame();
    CalculateUtil::SetRandomSeed(91);
    SceneCGMessage::CG_CITY_ATTACK_PLAYER(5, 91);
    if (!runUntil([&] { return screen() != nullptr; })) return nullptr;
    if (plat::Node* start = findTarget(52)) m_startFound = start->getName();
    if (FightArrayFace* deployment = screen()->getArrayFace()) {
      deployment->setVisible(false);
      m_startFoundHidden = findTarget(52) != nullptr;
      deployment->setVisible(true);
    }
    if (!screen()->getArrayFace() || !plat::ui::tapWidget(screen()->getArrayFace()->getLayout(), "btn_start"))
      return nullptr;
    FightFace* face = screen()->getFightFace();
    if (!face) return nullptr;
    for (int press = 0; press < 2; ++press)
      if (!plat::ui::tapWidget(face->getLayout(), "btn_speedup")) return nullptr;
    m_speed = screen()->getFastMode();
    const auto& slots = face->getSlotGrid()->getItems();
    if (slots.empty() || !plat::ui::tapWidget(slots[0]->getLayout(), "btn")) return nullptr;
    plat::TouchInjector().tap(plat::Vec2(320, 500));
    m_paratroopUses = screen()->tally().paratroopUses.size();
    if (!runUntil([&] { return screen()->isEnded(); })) return nullptr;
    return screen();
  }
  // Battles start from the city, and end back in it.
  bool enterCity() {
    m_preload->setGroupState(PreloadManager::kMainCity, PreloadManager::kLoaded);
    ModuleManager::enterScene();
    return inCity();
  }
  bool inCity() const {
    BaseUIModule* city = m_modules->getSceneModule();
    return city && city->getModuleType() == module::kMainCity && city->getParent();
  }
  // The veil of a battle's result, when it stands.
  bool veilShown() const {
    BaseUIModule* veil = m_modules->getModule(module::kNetRequest);
    return veil && veil->getParent();
  }
  // From the attack to the open result window.
  FightResultUI* playToResult() {
    if (!playThroughHud()) return nullptr;
    m_veilAtEnd = veilShown();
    if (!runUntil([&] { return resultWindow() != nullptr; })) return nullptr;
    return resultWindow();
  }

  // What the tutorial's finder of that id points at now, when it is ready.
  static plat::Node* findTarget(int finderId) {
    const GuideFinder* finder = GuideManager::Instance() ? GuideManager::Instance()->getFinder(finderId) : nullptr;
    if (!finder) return nullptr;
    bool ready = false;
    plat::Node* target = GuideManager::runFinder(*finder, ready, 0, 0);
    return ready ? target : nullptr;
  }

  BattleManager m_battle;
  GuideManager m_guide;
  std::string m_startFound;  // the deployment's target, by name: the face goes
  bool m_startFoundHidden = false;  // found while the deployment was hidden
  int m_speed = 0;
  std::size_t m_paratroopUses = 0;
  bool m_veilAtEnd = false;
  test::LoopbackBattleLink m_link{m_testWorld.gameServer()};
  loopback::LoopbackGameServer& peer = m_link.peer;
  loopback::BattleServerState& state = m_link.state;
};

TEST_F(FightResultE2ETest, TheResultWindowShowsTheServersRewardsAndItsCloseEndsTheBattle) {
  test::EventRecorder events({kEventResultRead, kEventResultClosed, kEventBattleClosed});
  FightResultUI* window = playToResult();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(m_speed, FightModule::kQuadruple);
  EXPECT_EQ(m_paratroopUses, 1u);
  EXPECT_TRUE(m_veilAtEnd) << "the veil stands while the result is awaited";
  EXPECT_FALSE(veilShown()) << "100010 took it away";
  ASSERT_EQ(state.reports.size(), 1u);
  EXPECT_EQ(state.reportProblems[0], std::vector<std::string>{});
  EXPECT_NE(state.reports[0].find(R"("aircall":[{"type":4,"tid":50101,"call":1}])"), std::string::npos)
      << state.reports[0];
  EXPECT_EQ(window->getResGrid()->getItems().size(), 2u);
  EXPECT_EQ(window->getPetGrid()->getItems().size(), 1u);
  EXPECT_EQ(window->getItemRow()->getChildren().size(), 1u) << "the unknown item is left out";
  EXPECT_EQ(DisplayUtil::FindChildByName(window->getLayoutNode(), "star.node")->getChildren().size(), 1u);
  // The tutorial finds the deployment's start and the result's two buttons.
  EXPECT_EQ(m_startFound, "btn_start");
  EXPECT_EQ(findTarget(14), DisplayUtil::FindChildByName(window->getLayoutNode(), "button.btn_home"));
  EXPECT_EQ(findTarget(15), DisplayUtil::FindChildByName(window->getLayoutNode(), "button.btn_close"));
  EXPECT_NE(findTarget(14), nullptr);
  // A hidden panel points at nothing, though its buttons stay visible.
  EXPECT_FALSE(m_startFoundHidden);
  window->setVisible(false);
  for (const int finderId : {14, 15}) EXPECT_EQ(findTarget(finderId), nullptr) << finderId;
  window->setVisible(true);

  ASSERT_TRUE(plat::ui::tapWidget(window->getLayoutNode(), "button.btn_close"));
  test::TestWorld::endFrame();
  EXPECT_EQ(screen(), nullptr);
  EXPECT_TRUE(LayerManager::BattleLayer()->getChildren().empty());
  EXPECT_TRUE(LayerManager::BattleSceneLayer()->getChildren().empty());
  EXPECT_EQ(m_battle.getState(), BattleManager::State::Idle);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"120002", "120016", "120003"}));
  EXPECT_TRUE(inCity()) << "the city the attack left from";
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{1163, 4052}));
}

TEST_F(FightResultE2ETest, TheDamageReportOpensFromTheWindowAndHomeTakesEverythingAway) {
  test::EventRecorder events({kEventResultHome, kEventBattleClosed});
  FightResultUI* window = playToResult();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(window->getLayoutNode(), "btn_info"));
  FightHurtCountUI* report = nullptr;
  for (plat::Node* child : LayerManager::BattleLayer()->getChildren())
    if (auto* found = dynamic_cast<FightHurtCountUI*>(child)) report = found;
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->getAtkGrid()->getItems().size(), m_battle.getAtkHurtCounts().size());
  EXPECT_EQ(report->getDefGrid()->getItems().size(), m_battle.getDefHurtCounts().size());
  EXPECT_FALSE(m_battle.getAtkHurtCounts().empty());

  // The report covers the window; its own close uncovers it.
  EXPECT_FALSE(plat::ui::tapWidget(window->getLayoutNode(), "button.btn_home"));
  ASSERT_TRUE(plat::ui::tapWidget(report->getLayoutNode(), "btn_close"));
  ASSERT_TRUE(plat::ui::tapWidget(window->getLayoutNode(), "btn_info"));
  // A report still open when the screen goes is taken with it.
  window->onHome(nullptr);
  test::TestWorld::endFrame();
  EXPECT_EQ(screen(), nullptr);
  EXPECT_TRUE(LayerManager::BattleLayer()->getChildren().empty()) << "the report went with the screen";
  EXPECT_EQ(m_battle.getState(), BattleManager::State::Idle);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"120015", "120003"}));
  EXPECT_TRUE(inCity());
}

TEST_F(FightResultE2ETest, ASkippedBattleWithoutDeploymentSendsOnlyItsCancelAndShowsNoResult) {
  test::EventRecorder events({kEventResultRead, kEventBattleClosed});
  state.info = R"({"id":6161,"type":3,"fld_type":1,"play_time":150})";
  ASSERT_TRUE(enterCity());
  m_link.connectToGame();
  SceneCGMessage::CG_CITY_ATTACK_PLAYER(5, 91);
  ASSERT_TRUE(runUntil([&] { return screen() && screen()->getFightFace(); }));
  EXPECT_EQ(screen()->getPhase(), FightModule::kFighting);
  ASSERT_TRUE(plat::ui::tapWidget(screen()->getFightFace()->getLayout(), "btn_skip"));
  test::TestWorld::endFrame();
  EXPECT_EQ(screen(), nullptr);
  ASSERT_TRUE(runUntil([&] { return state.cancels == 1; }));
  // Long enough for a result that should not come.
  for (int i = 0; i < 30; ++i) {
    peer.pump(2);
    m_link.transport.processMsg();
    m_testWorld.frame();
  }
  EXPECT_EQ(resultWindow(), nullptr);
  EXPECT_FALSE(veilShown());
  EXPECT_TRUE(LayerManager::BattleLayer()->getChildren().empty());
  EXPECT_EQ(m_battle.getState(), BattleManager::State::Idle);
  EXPECT_EQ(events.seen, std::vector<std::string>{"120003"});
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{1163, 4053}));
  EXPECT_TRUE(state.reports.empty());
  EXPECT_TRUE(inCity());
}

}  // namespace
}  // namespace zarn
