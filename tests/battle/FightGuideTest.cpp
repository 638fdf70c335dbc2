// The tutorial battle on the real screen: its script's steps come after
// their time of unpaused battle time, dialogs ignore taps while they open,
// the opening's end starts the fight, the target arrow takes taps within
// its radius only, the end shows its words and explosions once each, and
// a tap after the end leaves for the city. A script without an opening
// starts the fight at once; the screen closed with the overlay up leaves
// nothing behind. The sample data's tutorial battle of each alliance plays
// through to the city without a word to the server.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/BattleManager.h"
#include "battle/FightConfig.h"
#include "battle/FightGuide.h"
#include "battle/FightModule.h"
#include "battle/actor/ActorManager.h"
#include "battle/ui/FightFace.h"
#include "core/IResponder.h"
#include "core/GameConfig.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "data/PlayerModel.h"
#include "net/protocol/ProtocolFixture.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Text.h"
#include "support/SentRequests.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {
namespace {

const char* kBattle = R"({"BATTLE_INFO":{"id":1,"type":99,"fld_type":1,"play_time":150,"speed_up":1},
  "ATTACK_TROOP":{"ali":1,"name":"x","ARMIES":[
    {"idx":1,"uuid":3001,"tid":10101,"num":5,"tot_hp":4500,"cur_hp":4500,"dmg":0,"amr":40,"hit":0.85,
     "crt":0.05,"rng":700,"m_spd":90,"a_spd":1.2,"t_spd":120}]},
  "DEFEND_TROOP":{"ali":2,"name":"Blue","ARMIES":[
    {"idx":1,"uuid":4001,"tid":40101,"num":5,"tot_hp":2500,"cur_hp":2500,"dmg":0,"amr":15,"hit":0.7,
     "crt":0.1,"rng":380,"m_spd":70,"a_spd":2.2,"t_spd":90}]}})";

const char* kScript = R"(<guide>
  <info name="guide_battle_name" image="guide_photo.png"/>
  <end endwords="guide_battle_end">
    <effect id="95001" time="0.5" scale="2" xpos="100" ypos="200"/>
    <effect id="95001" time="1.5" scale="1" xpos="300" ypos="400"/>
  </end>
  <step type="1" time="2" target="0">
    <item type="0" dialog="guide_battle_1" xpos="320" ypos="300"/>
    <item type="0" dialog="guide_battle_2" xpos="320" ypos="300"/>
  </step>
  <step type="2" time="1" target="1">
    <item type="22" dialog="guide_battle_3" xpos="320" ypos="300"/>
    <item type="22" dialog="guide_battle_4" xpos="320" ypos="300"/>
    <item type="0" dialog="guide_battle_5" xpos="320" ypos="300"/>
  </step>
</guide>)";

struct TargetTaps : IResponder {
  TargetTaps() { ResponderManager::add(this); }
  ~TargetTaps() override { ResponderManager::remove(this); }
  void listResponder() override { m_responderIds = {kEventTutorialTargetTap}; }
  void handleResponder(int id, ...) override {
    va_list args;
    va_start(args, id);
    const plat::Vec2* point = nullptr;
    readEvent<kEventTutorialTargetTap>(args, point);
    va_end(args);
    if (point) points.push_back(*point);
  }
  std::vector<plat::Vec2> points;
};

class FightGuideTest : public test::BattleWorldTest {
protected:
  FightGuideTest()
      : BattleWorldTest(test::TestWorld::kWindows | test::TestWorld::kLayers | test::TestWorld::kPreload |
                        test::TestWorld::kAudio | test::TestWorld::kConfig) {}
  void SetUp() override {
    BattleWorldTest::SetUp();
    m_preload->setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
    HumanInfoData human;
    human.allianceId = 1;
    human.name = "Cadet";
    m_player.setHuman(human);
  }
  void TearDown() override {
    if (m_modules && m_modules->getModule(module::kFight)) m_modules->removeModule(module::kFight);
    test::TestWorld::endFrame();
    BattleWorldTest::TearDown();
  }
  FightModule* startWith(const std::string& script) {
    plat::FileUtils* files = plat::FileUtils::getInstance();
    if (!files->writeStringToWritable("guide/BATTLE_1.txt", kBattle)) return nullptr;
    if (!files->writeStringToWritable("guide/battle_guide_1.xml", script)) return nullptr;
    if (!m_battle.beginGuidBattle()) return nullptr;
    m_modules->showFightModule();
    return m_modules->getModule<FightModule>(module::kFight);
  }
  void frames(int count) { m_testWorld.frames(count); }
  static void tapAt(const plat::Vec2& point) { plat::TouchInjector().tap(point); }
  static std::string dialogText(FightGuide* guide) {
    auto* text = DisplayUtil::FindChildAs<plat::ui::Text>(guide->getDialog(), "txt_content");
    return text ? text->getString() : "<none>";
  }
  // Frames until the overlay takes a tap and the node at the path is on
  // screen, then a finger on it; false when that never came.
  bool tapWhenReady(FightGuide* guide, const std::string& path, int guard = 600) {
    for (int i = 0; i < guard; ++i) {
      plat::Node* node = DisplayUtil::FindChildByName(guide, path);
      if (guide->isVisible() && guide->isTouchEnabled() && !guide->isAnimating() && node && node->isVisible()) {
        tapAt(plat::ui::worldCentre(node));
        return true;
      }
      frames(1);
    }
    return false;
  }
  // Frames until the dialog's opening is over.
  void waitOpening(FightGuide* guide) {
    for (int i = 0; i < 120 && guide->isAnimating(); ++i) frames(1);
  }

  BattleManager m_battle;
  PlayerModel m_player;
};

TEST_F(FightGuideTest, StepsComeOnBattleTimeAndTheOpeningsEndStartsTheFight) {
  FightModule* screen = startWith(kScript);
  ASSERT_NE(screen, nullptr);
  FightGuide* guide = screen->getFightGuide();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->getParent(), LayerManager::BattleGuideLayer());
  EXPECT_EQ(screen->getPhase(), FightModule::kGuide);
  EXPECT_TRUE(guide->isStarted());
  EXPECT_EQ(screen->getFastMode(), FightModule::kDouble);

  // Time 2 at double speed: one real second.
  frames(59);
  EXPECT_FALSE(guide->isStepActive());
  frames(3);
  ASSERT_TRUE(guide->isStepActive());
  EXPECT_TRUE(screen->isPaused());
  EXPECT_EQ(dialogText(guide), m_lang->getStr("guide_battle_1"));

  // A tap while the dialog opens does not advance.
  ASSERT_TRUE(guide->isAnimating());
  tapAt(plat::Vec2(320, 300));
  EXPECT_EQ(dialogText(guide), m_lang->getStr("guide_battle_1"));
  waitOpening(guide);
  tapAt(plat::Vec2(10, 10));
  EXPECT_EQ(dialogText(guide), m_lang->getStr("guide_battle_2"));
  waitOpening(guide);
  tapAt(plat::Vec2(10, 10));
  EXPECT_FALSE(guide->isStepActive());
  EXPECT_FALSE(screen->isPaused());
  EXPECT_EQ(screen->getPhase(), FightModule::kFighting) << "the opening's end starts the fight";
  EXPECT_FALSE(guide->isVisible());
}

TEST_F(FightGuideTest, TheTargetArrowTakesTapsWithinItsRadiusOnly) {
  FightModule* screen = startWith(kScript);
  ASSERT_NE(screen, nullptr);
  FightGuide* guide = screen->getFightGuide();
  frames(62);
  for (int i = 0; i < 2; ++i) {
    waitOpening(guide);
    tapAt(plat::Vec2(10, 10));
  }
  ASSERT_EQ(screen->getPhase(), FightModule::kFighting);
  // The second step, one second of battle time later.
  for (int i = 0; i < 120 && !guide->isStepActive(); ++i) frames(1);
  ASSERT_TRUE(guide->isStepActive());
  TargetTaps taps;
  const plat::Vec2 arrow = guide->getArrowPos();
  EXPECT_NE(arrow, plat::Vec2()) << "the defender is the target";
  waitOpening(guide);
  tapAt(arrow + plat::Vec2(150, 0));
  EXPECT_TRUE(taps.points.empty()) << "150 away misses";
  EXPECT_EQ(dialogText(guide), m_lang->getStr("guide_battle_3"));
  tapAt(arrow + plat::Vec2(149, 0));
  ASSERT_EQ(taps.points.size(), 1u);
  EXPECT_EQ(taps.points[0], arrow);
  EXPECT_EQ(dialogText(guide), m_lang->getStr("guide_battle_4"));
  waitOpening(guide);
  const plat::Vec2 again = guide->getArrowPos();
  tapAt(again + plat::Vec2(0, 149));
  ASSERT_EQ(taps.points.size(), 2u);
  EXPECT_EQ(dialogText(guide), m_lang->getStr("guide_battle_5"));
  waitOpening(guide);
  // A plain item after the arrow: the arrow's radius still holds.
  tapAt(again + plat::Vec2(300, 300));
  EXPECT_TRUE(guide->isStepActive());
}

TEST_F(FightGuideTest, TheEndShowsItsWordsAndEachExplosionOnceThenATapLeaves) {
  FightModule* screen = startWith(kScript);
  ASSERT_NE(screen, nullptr);
  FightGuide* guide = screen->getFightGuide();
  frames(62);
  for (int i = 0; i < 2; ++i) {
    waitOpening(guide);
    tapAt(plat::Vec2(10, 10));
  }
  ResponderManager::dispatch<kEventTutorialFightEnded>();
  ASSERT_TRUE(guide->isEnded());
  ASSERT_NE(guide->getEndLayout(), nullptr);
  EXPECT_TRUE(guide->isVisible());
  auto* words = DisplayUtil::FindChildAs<plat::ui::Text>(guide->getEndLayout(), "txt_1");
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->getString(), m_lang->getStr("guide_battle_end"));
  EXPECT_EQ(guide->pendingEffects(), 2u);
  // A tap during the words' opening is ignored.
  ASSERT_TRUE(guide->isAnimating());
  tapAt(plat::Vec2(10, 10));
  EXPECT_NE(m_modules->getModule(module::kFight), nullptr);
  // 0.5 s of battle time at double speed.
  frames(16);
  EXPECT_EQ(guide->pendingEffects(), 1u);
  frames(40);
  EXPECT_EQ(guide->pendingEffects(), 0u);
  waitOpening(guide);
  // The next tap leaves, the overlay with the screen.
  tapAt(plat::Vec2(10, 10));
  test::TestWorld::endFrame();
  EXPECT_EQ(m_modules->getModule(module::kFight), nullptr);
  EXPECT_TRUE(LayerManager::BattleGuideLayer()->getChildren().empty());
}

TEST_F(FightGuideTest, AScriptWithoutAnOpeningStartsTheFightAtOnce) {
  for (const std::string& script : {std::string(), std::string("<guide/>"),
                                   std::string(R"(<guide><step type="2" time="1"><item type="0"/></step></guide>)")}) {
    SCOPED_TRACE(script);
    FightModule* screen = startWith(script);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPhase(), FightModule::kFighting);
    m_modules->removeModule(module::kFight);
    test::TestWorld::endFrame();
  }
}

TEST_F(FightGuideTest, TheScreenClosedWithTheOverlayUpLeavesNothingBehind) {
  FightModule* screen = startWith(kScript);
  ASSERT_NE(screen, nullptr);
  frames(62);
  ASSERT_TRUE(screen->getFightGuide()->isStepActive());
  m_modules->removeModule(module::kFight);
  test::TestWorld::endFrame();
  EXPECT_TRUE(LayerManager::BattleGuideLayer()->getChildren().empty());
  // Touches and frames after it reach nothing freed.
  tapAt(plat::Vec2(320, 300));
  frames(5);
  ResponderManager::dispatch<kEventTutorialFightEnded>();
}

// Each damaged file says so in one line naming it and the game goes on: on
// defaults, or without the tutorial battle (the login screen then enters
// the city, as for a missing one).
TEST_F(FightGuideTest, ADamagedFileLogsOneLineNamingItAndTheGameGoesOn) {
  plat::FileUtils* files = plat::FileUtils::getInstance();
  struct Case {
    const char* file;
    const char* text;
  };
  const Case cases[] = {
      {"fight/fightConfig.xml", "<c><DataConfig><BULLET_SPEED value=\"5\"/>"},
      {"GameConfig.xml", "<GameConfig><sdkControl value=\"false\"/><debug"},
      {"guide/BATTLE_1.txt", "{\"BATTLE_INFO\":{\"id\":1"},
      {"guide/battle_guide_1.xml", "<guide><step type=\"1\">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(files->writeStringToWritable("guide/BATTLE_1.txt", kBattle));
    ASSERT_TRUE(files->writeStringToWritable("guide/battle_guide_1.xml", "<guide/>"));
    ASSERT_TRUE(files->writeStringToWritable(c.file, c.text));
    plat::LogCapture log;
    const FightConfig defaults;
    FightConfig fight;
    fight.init();
    EXPECT_FLOAT_EQ(fight.BULLET_SPEED, defaults.BULLET_SPEED);
    m_config->init();
    if (std::string(c.file) == "GameConfig.xml") {
      EXPECT_TRUE(m_config->sdkControl()) << "the default";
    }
    const bool tutorial = m_battle.beginGuidBattle();
    EXPECT_EQ(tutorial, std::string(c.file).rfind("guide/", 0) != 0) << "a damaged tutorial file starts nothing";
    EXPECT_EQ(log.count(c.file), 1u) << testing::PrintToString(log.lines());
    if (tutorial) m_battle.cancelBattle();
    files->removeWritableFile(c.file);
  }
}

TEST_F(FightGuideTest, EachAlliancesSampleTutorialBattlePlaysThroughToTheCity) {
  for (int alliance : {1, 2, 4}) {
    SCOPED_TRACE(alliance);
    test::SentRequests sent;
    HumanInfoData human;
    human.allianceId = alliance;
    human.name = "Cadet";
    m_player.setHuman(human);
    test::EventRecorder events({kEventTutorialOpeningEnded, kEventTutorialSlotArrow, kEventTutorialTargetTap,
                                kEventTutorialFightEnded, kEventBattleClosed});
    ASSERT_TRUE(m_battle.beginGuidBattle());
    EXPECT_EQ(m_battle.getBattleType(), 99);
    EXPECT_EQ(m_battle.getAttacker().ali, alliance);
    EXPECT_EQ(m_battle.getAttacker().name, "Cadet");
    m_modules->showFightModule();
    FightModule* screen = m_modules->getModule<FightModule>(module::kFight);
    ASSERT_NE(screen, nullptr);
    FightGuide* guide = screen->getFightGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(screen->getPhase(), FightModule::kGuide);

    // The greeting, whose end starts the fight.
    ASSERT_TRUE(tapWhenReady(guide, "guide_dialog_battle.txt_content"));
    EXPECT_EQ(dialogText(guide), m_lang->getStr("guide_battle_2"));
    ASSERT_TRUE(tapWhenReady(guide, "guide_dialog_battle.txt_content"));
    EXPECT_EQ(screen->getPhase(), FightModule::kFighting);
    // The slot arrow stands on the first slot; its tap selects it.
    ASSERT_TRUE(tapWhenReady(guide, "point_arrow"));
    EXPECT_EQ(DisplayUtil::FindChildByName(guide, "point_arrow")->getPosition(),
              screen->getFightFace()->getAirforceGlobalPosByIndex(1));
    EXPECT_EQ(screen->getSelectedSlot(), 0);
    // The target arrow: the paratroops land there.
    ASSERT_TRUE(tapWhenReady(guide, "point_arrow_2"));
    EXPECT_EQ(screen->tally().paratroopUses.size(), 1u);
    EXPECT_FALSE(guide->isStepActive());
    EXPECT_EQ(guide->pendingSteps(), 0u);

    // The fight to its end, then the closing words and their explosions.
    for (int i = 0; i < 60 * 60 && !guide->isEnded(); ++i) frames(1);
    ASSERT_TRUE(guide->isEnded());
    EXPECT_EQ(screen->actors()->getResult(), 1) << "the player wins";
    for (int i = 0; i < 120 && guide->pendingEffects() > 0; ++i) frames(1);
    EXPECT_EQ(guide->pendingEffects(), 0u);
    ASSERT_TRUE(tapWhenReady(guide, "guide_dialog_battle_end.txt_1"));
    test::TestWorld::endFrame();
    EXPECT_EQ(m_modules->getModule(module::kFight), nullptr);
    EXPECT_EQ(m_battle.getState(), BattleManager::State::Idle);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"163001", "163002", "163003", "163004", "120003"}));
    EXPECT_TRUE(sent.takeIds().empty()) << "no report, cancel or deployment is sent";
  }
}

}  // namespace
}  // namespace zarn
