// The battle window through the registry: a battle start (4051) at its
// handler opens window 5 in the battle map layer, and frames of the world
// drive its phases: the siege intro, the deployment with its drags and the
// formation save, the fight, its countdown and its one end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/FightScreenFixture.h"
#include "battle/BattleManager.h"
#include "battle/FightModule.h"
#include "battle/HeadlessBattle.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/FightActor.h"
#include "core/CalculateUtil.h"
#include "core/LayerManager.h"
#include "data/SettingModel.h"
#include "data/SoldierRecords.h"
#include "net/ByteArray.h"
#include "net/protocol/BattleGCMessage.h"
#include "net/protocol/SoldierWire.h"
#include "net/protocol/Wire.h"
#include "support/SentRequests.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/DragLayer.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"

namespace zarn {
namespace {

using test::army;
using test::troop;

// Armies that never wound: the fight can only end by its countdown.
const std::string kHarmless = R"(,"dmg":0)";
// Armies that always hit hard, from their start points.
const std::string kSure = R"(,"dmg":400,"hit":1.0,"rng":700)";

using FightModuleTest = test::FightScreenTest;

// The attackers hit every time from where they stand, so the win is certain. The defenders start
// idle, and the check after the fight shows that being hit has woken them.
TEST_F(FightModuleTest, AStartOpensTheScreenInTheBattleMapLayerAndAQuickBattleFightsAtOnceToOneEnd) {
  // Type 3 skips deployment and the siege intro, even on a siege field.
  FightModule* screen = start(R"({"id":31,"type":3,"fld_type":2,"play_time":60})",
                              troop({army(1, 101, 10101, kSure), army(2, 102, 10101, kSure)}),
                              troop({army(1, 201, 40101)}));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getParent(), LayerManager::BattleSceneLayer());
  EXPECT_EQ(screen->getPhase(), FightModule::kFighting);
  EXPECT_TRUE(screen->areActorsUIVisible());
  EXPECT_FALSE(screen->areDefendersStarted()) << "a siege's defenders wait for the first hit";
  ASSERT_EQ(screen->actors()->attackers().size(), 2u);
  FightActor* first = screen->actors()->getActor(101);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getParent(), screen->getUnitLayer());
  // An army's idx in the troop data is the number of its array point: army 101 has idx 1 and
  // stands on point 1, even though no deployment took place.
  EXPECT_EQ(first->getPosition(), screen->getPosOfArrayPoint(1));
  EXPECT_EQ(screen->getAirLayer()->getChildrenCount(), 1u) << "the clouds";

  screen->setFastMode(FightModule::kQuadruple);
  runToEnd(screen);
  ASSERT_TRUE(screen->isEnded());
  EXPECT_EQ(screen->getPhase(), FightModule::kEnded);
  EXPECT_GT(screen->getShots(), 0);
  EXPECT_TRUE(screen->areDefendersStarted());
  const std::string report = m_battle.getReport();
  EXPECT_NE(report.find("\"win\":1"), std::string::npos) << report;
  // A later result is ignored: no second report.
  m_battle.setTestMode(true);
  screen->doFightEnd(2);
  EXPECT_EQ(m_battle.getReport(), report);
}

// The countdown runs on fight time, not on real time. 30 seconds at 60 frames a second are 1800
// frames at normal speed, and 450 at four times the speed, where each frame counts for four.
TEST_F(FightModuleTest, TheCountdownEndsTheFightAsADefenderWinAtAnySpeed) {
  struct Case {
    int mode;
    int framesBefore;  // 30 s of fight time, in frames at this speed
  };
  for (const Case& c : {Case{FightModule::kNormal, 1800}, Case{FightModule::kQuadruple, 450}}) {
    SCOPED_TRACE(c.mode);
    FightModule* screen = start(R"({"id":32,"type":3,"fld_type":1,"play_time":30})",
                                troop({army(1, 101, 10101, kHarmless)}), troop({army(1, 201, 40101, kHarmless)}));
    ASSERT_NE(screen, nullptr);
    screen->setFastMode(c.mode);
    // Three frames short of the end, 0.05 s are left at normal speed and 0.2 s at four times. The
    // shown number is rounded up, so both read 1 and not 0.
    m_testWorld.frames(c.framesBefore - 3);
    EXPECT_FALSE(screen->isEnded());
    EXPECT_EQ(screen->getShownCountdown(), 1);
    // Six frames reach three past the computed end, which leaves room for rounding in the summed
    // frame times.
    m_testWorld.frames(6);
    EXPECT_TRUE(screen->isEnded());
    EXPECT_EQ(screen->getShownCountdown(), 0);
    EXPECT_NE(m_battle.getReport().find("\"win\":0"), std::string::npos) << m_battle.getReport();
    // The loop opens a new battle on each pass, so the old window has to be removed, and the frame
    // ended, before the next start.
    m_modules->removeModule(module::kFight);
    test::TestWorld::endFrame();
    EXPECT_FALSE(m_battle.isRunning()) << "the closed screen closes the battle";
  }
}

// An attacker win needs a living attacker. When the last armies of both sides fall together there
// is none left, so the report says win 0.
TEST_F(FightModuleTest, BothSidesDeadInOneFrameIsADefenderWin) {
  FightModule* screen = start(R"({"id":33,"type":3,"fld_type":1,"play_time":60})",
                              troop({army(1, 101, 10101)}), troop({army(1, 201, 40101)}));
  ASSERT_NE(screen, nullptr);
  // Both blows land between two frames, so the next update finds both sides dead at once and
  // neither death can be judged before the other.
  for (FightActor* actor : {screen->actors()->getActor(101), screen->actors()->getActor(201)}) {
    ASSERT_NE(actor, nullptr);
    SHurtData blow;
    blow.targetId = actor->getArmyId();
    blow.hurt = 100000;
    actor->hurt(blow);
  }
  runToEnd(screen, 600);
  ASSERT_TRUE(screen->isEnded());
  EXPECT_NE(m_battle.getReport().find("\"win\":0"), std::string::npos) << m_battle.getReport();
}

TEST_F(FightModuleTest, TheSiegeIntroMarksEachDefenderThenPansWhateverTheSpeed) {
  FightModule* screen = start(R"({"id":34,"type":1,"fld_type":2,"pre_time":20})", troop({army(1, 101, 10101)}),
                              troop({army(1, 201, 40101), army(2, 202, 40101)}));
  ASSERT_NE(screen, nullptr);
  // Four times the speed is set on purpose: the times checked below are real seconds, which shows
  // that the intro does not follow the fight's speed.
  screen->setFastMode(FightModule::kQuadruple);
  EXPECT_EQ(screen->getPhase(), FightModule::kSiege);
  // The map starts moved down by a full window height of 1136, so the intro opens on the upper
  // half of the field, where the defenders stand.
  EXPECT_FLOAT_EQ(screen->getMapLayer()->getPositionY(), -1136);
  // The seconds are counted from the previous call, not from the start. The three calls below run
  // 75, 6 and 18 frames and so look at 1.25 s, 1.35 s and 1.65 s.
  const auto marksAt = [&](float seconds) {
    m_testWorld.frames(static_cast<int>(seconds * 60));
    return screen->getEffectLayer()->getChildrenCount();
  };
  EXPECT_EQ(marksAt(1.25f), 0u);
  EXPECT_EQ(marksAt(0.1f), 1u) << "the first mark at 1.3 s";
  EXPECT_EQ(marksAt(0.3f), 2u) << "the second at 1.6 s";
  // The pan starts at 1.9 s; one second into it the map stands at y0 * 3/4.
  m_testWorld.frames(18 + 60);
  EXPECT_EQ(screen->getSiegeStep(), FightModule::kSiegePan);
  // The pan speeds up as it goes. It is over about two seconds after it began, so an even one
  // would be near -568 by now, while -852 shows the slow start. The tolerance covers a frame or so
  // of difference.
  EXPECT_NEAR(screen->getMapLayer()->getPositionY(), -852, 20);
  // The info has no play_time, so the 100 does not come from the start message.
  EXPECT_FLOAT_EQ(screen->getCountdown(), 100) << "nothing of the battle runs meanwhile";
  // That makes 243 frames, or 4.05 s in all. The end of the pan leads straight into the
  // deployment, with the map back at its lower edge.
  m_testWorld.frames(66);
  EXPECT_EQ(screen->getPhase(), FightModule::kArray);
  EXPECT_FLOAT_EQ(screen->getMapLayer()->getPositionY(), 0);
}

TEST_F(FightModuleTest, TheCameraGlidesToTheFieldsMiddleFasterEachFrameUpToItsCap) {
  FightModule* screen = start(R"({"id":36,"type":3,"fld_type":1,"play_time":60})",
                              troop({army(1, 101, 10101, kHarmless)}), troop({army(1, 201, 40101, kHarmless)}));
  ASSERT_NE(screen, nullptr);
  // The 640 by 1136 window shows the field between x -110 and 0, y -1136 and 0.
  const plat::Rect& range = screen->getMapLayer()->getDragRange();
  // A field of 750 by 2272 lies behind these numbers: the window's 640 plus 110 of travel across,
  // and 1136 plus 1136 of travel upwards.
  EXPECT_EQ(range.origin, plat::Vec2(-110, -1136));
  EXPECT_EQ(range.size, plat::Size(110, 1136));
  EXPECT_EQ(screen->getCameraMode(), FightModule::kCameraFollow);
  // The target is half of the drag range on both axes, -110 / 2 and -1136 / 2, which puts the
  // middle of the field in the middle of the window.
  EXPECT_EQ(screen->getCameraTarget(), plat::Vec2(-55, -568));
  EXPECT_FLOAT_EQ(screen->getCameraSpeed(), 50);
  m_testWorld.frames(150);
  // The speed has climbed from 50 to 200 within 2.5 seconds. The later check at 210 frames finds
  // the same value, so 200 is a ceiling and not a point passed on the way.
  EXPECT_FLOAT_EQ(screen->getCameraSpeed(), 200);
  // The base position has to move along with the glide, or anything that places the map relative
  // to it would throw the camera back.
  EXPECT_EQ(screen->getMapBasePos(), screen->getMapLayer()->getPosition());
  m_testWorld.frames(60);
  EXPECT_FLOAT_EQ(screen->getCameraSpeed(), 200);
  m_testWorld.frames(120);
  EXPECT_EQ(screen->getCameraMode(), FightModule::kCameraNone);
  // The positions are compared exactly, so the last step must land on the target and not merely
  // come close to it.
  EXPECT_EQ(screen->getMapLayer()->getPosition(), plat::Vec2(-55, -568));
}

TEST_F(FightModuleTest, AMoveToAPointNearTheEdgeStopsAtTheBoundAndSaysWhereThePointShows) {
  FightModule* screen = start(R"({"id":37,"type":3,"fld_type":1,"play_time":60})",
                              troop({army(1, 101, 10101, kHarmless)}), troop({army(1, 201, 40101, kHarmless)}));
  ASSERT_NE(screen, nullptr);
  // The call asks for field point (700, 2200) to appear at (320, 568). Upwards that would need the
  // map at 568 - 2200 = -1632, beyond the limit of -1136, so the move stops there.
  const plat::Vec2 shown = screen->moveToGuidePos(plat::Vec2(700, 2200), 320, 568);
  EXPECT_EQ(screen->getCameraTarget(), plat::Vec2(-5, -1136));
  // The returned place is the point plus the map's final position: 700 - 5 = 695 and 2200 - 1136 =
  // 1064. A caller has to use this and not the place it asked for.
  EXPECT_EQ(shown, plat::Vec2(695, 1064));
  // The move goes on while the fight is paused.
  screen->pauseFight();
  m_testWorld.frames(90);
  EXPECT_EQ(screen->getCameraMode(), FightModule::kCameraNone);
  EXPECT_EQ(screen->getMapLayer()->getPosition(), plat::Vec2(-5, -1136));
  EXPECT_FLOAT_EQ(screen->getCountdown(), 60) << "nothing else runs";
}

// The water belongs to the field type and not to the map: map 2 is built with its water node both
// times, but shows it only for fld_type 2.
TEST_F(FightModuleTest, TheFieldsMapIsShownAndAMissingOneFallsBackToMapOne) {
  struct Case {
    const char* info;
    const char* map;
    bool water;
    bool fellBack;
  };
  const Case cases[] = {
      {R"({"id":38,"type":3,"fld_type":2,"fld_map":2})", "defense_map_2", true, false},
      {R"({"id":39,"type":3,"fld_type":1,"fld_map":2})", "defense_map_2", false, false},
      {R"({"id":40,"type":3,"fld_type":1,"fld_map":7})", "defense_map_1", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    // The log is emptied for each case, so a fallback line can only come from the window opened in
    // this pass.
    m_log.clear();
    FightModule* screen = start(c.info, troop({army(1, 101, 10101, kHarmless)}), troop({army(1, 201, 40101, kHarmless)}));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getMapNode(), nullptr);
    EXPECT_EQ(screen->getMapNode()->getParent(), screen->getBgLayer());
    EXPECT_EQ(screen->getMapNode()->getName(), c.map);
    plat::Node* water = DisplayUtil::FindChildByName(screen->getMapNode(), "army_defense_water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->isVisible(), c.water);
    EXPECT_EQ(m_log.contains("[FightModule::buildBackground] map 7 not loaded, map 1 instead"), c.fellBack);
    m_modules->removeModule(module::kFight);
    test::TestWorld::endFrame();
  }
}

// The third case is the one to watch: a stored four times that this battle does not allow drops to
// normal speed, not to the next lower one.
TEST_F(FightModuleTest, TheFightStartsAtTheLastBattlesSpeedWithFourTimesOnlyWhereAllowedAndKeepsTheNewOne) {
  SettingModel settings;
  EXPECT_EQ(settings.getFightSpeedMode(), FightModule::kDouble) << "a first battle at 2x";
  struct Case {
    int stored;
    int speedUp;
    int first;
    float factor;
  };
  const Case cases[] = {
      {FightModule::kDouble, 0, FightModule::kDouble, 2},
      {FightModule::kQuadruple, 1, FightModule::kQuadruple, 4},
      {FightModule::kQuadruple, 0, FightModule::kNormal, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored * 10 + c.speedUp);
    settings.setFightSpeedMode(c.stored);
    FightModule* screen =
        start(R"({"id":41,"type":3,"fld_type":1,"speed_up":)" + std::to_string(c.speedUp) + "}",
              troop({army(1, 101, 10101, kHarmless)}), troop({army(1, 201, 40101, kHarmless)}));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getFastMode(), c.first);
    EXPECT_FLOAT_EQ(screen->getSpeedFactor(), c.factor);
    screen->setFastMode(7);
    EXPECT_EQ(screen->getFastMode(), c.first) << "an unknown mode changes nothing";
    // None of the cases stores normal speed beforehand, so finding it in the settings after the
    // window has closed proves that the window wrote it.
    screen->setFastMode(FightModule::kNormal);
    m_modules->removeModule(module::kFight);
    test::TestWorld::endFrame();
    EXPECT_EQ(settings.getFightSpeedMode(), FightModule::kNormal);
  }
}

class FightDeploymentTest : public FightModuleTest {
protected:
  // Type 1 on field type 1 has no siege intro and opens in the deployment at once. The troop's idx
  // of 4 is the number under which the formation is saved.
  FightModule* deploy() {
    return start(R"({"id":35,"type":1,"fld_type":1,"pre_time":10,"play_time":60})",
                 troop({army(1, 101, 10101, kHarmless), army(2, 102, 10101, kHarmless)}, R"("idx":4,)"),
                 troop({army(1, 201, 40101, kHarmless)}));
  }
  // The first point is the press, the last the release, and those between are moves. False means
  // that the press took hold of no army, in which case no move or release is sent. The path must
  // not be empty.
  static bool drag(FightModule* screen, const std::vector<plat::Vec2>& path) {
    if (!screen->onArrayTouchBegan(path.front())) return false;
    for (std::size_t i = 1; i + 1 < path.size(); ++i) screen->onArrayTouchMoved(path[i]);
    screen->onArrayTouchEnded(path.back());
    return true;
  }

  test::SentRequests m_sent;
};

// The swap happens while the finger passes over point 2, not on release: 102 moves to point 1 at
// that moment and stays there when 101 is carried on to 6. Point 2 is left empty, which reads as
// 0.
TEST_F(FightDeploymentTest, ASwapThenAFreePointIsSavedWhenTheCountdownEndsTheDeployment) {
  FightModule* screen = deploy();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->getPhase(), FightModule::kArray);
  // A over B's point, on to the free point 6.
  ASSERT_TRUE(drag(screen, {worldPointOf(screen, 1), worldPointOf(screen, 2), worldPointOf(screen, 6)}));
  EXPECT_EQ(screen->getActorInArray(1), 102);
  EXPECT_EQ(screen->getActorInArray(6), 101);
  EXPECT_EQ(screen->getActorInArray(2), 0);
  EXPECT_EQ(screen->actors()->getActor(101)->getPosition(), screen->getPosOfArrayPoint(6));
  EXPECT_EQ(screen->actors()->getActor(102)->getPosition(), screen->getPosOfArrayPoint(1));
  EXPECT_FALSE(screen->onArrayTouchBegan(worldPointOf(screen, 9))) << "a free point drags nothing";

  // Ten seconds of pre_time are 600 frames, and three more make up for rounding. Nobody presses
  // start, so the countdown alone must save the formation and begin the fight.
  m_testWorld.frames(10 * 60 + 3);
  EXPECT_EQ(screen->getPhase(), FightModule::kFighting);
  // What the deployment drew on the ground has to be gone when the fight begins.
  EXPECT_EQ(screen->getGroundLayer()->getChildrenCount(), 0u);
  std::vector<ArraySoldierEasyInfoData> saved(2);
  saved[0].soldierUuid = 101;
  saved[0].slot = 6;
  saved[1].soldierUuid = 102;
  saved[1].slot = 1;
  const std::vector<loopback::Frame> sent = m_sent.take(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3262);
  // The body is the troop number 4 followed by the slots in army order, compared whole, so a
  // changed field order or size would show too.
  EXPECT_EQ(sent[0].body, test::wireBody(4, saved));
}

TEST_F(FightDeploymentTest, ADropBackOnItsOwnPointSavesNothingAndSkippingSendsTheCancelOnly) {
  FightModule* screen = deploy();
  ASSERT_NE(screen, nullptr);
  const plat::Vec2 home = worldPointOf(screen, 2);
  // The finger goes far away and is released 5 units off the point, so this is a real drag that
  // has to snap back to the exact point, not a press that never moved.
  ASSERT_TRUE(drag(screen, {home, home + plat::Vec2(300, 40), home + plat::Vec2(5, 5)}));
  EXPECT_EQ(screen->getActorInArray(2), 102);
  EXPECT_EQ(screen->actors()->getActor(102)->getPosition(), screen->getPosOfArrayPoint(2));
  screen->arrayToFight();
  EXPECT_EQ(screen->getPhase(), FightModule::kFighting);
  {
    // While a tutorial step runs, skip does nothing.
    GuideManager guide;
    char overlay = 0;
    // The guide is given the address of a single char, which serves only as a pointer that is not
    // null. Calling anything through it would be undefined, so the skip may do no more than test
    // whether it is set.
    guide.setNGuideModule(reinterpret_cast<NGuideModule*>(&overlay));
    screen->cancelFight();
    // A window that is being closed may still be found until the frame ends, so the check that it
    // stayed open comes after this.
    test::TestWorld::endFrame();
    EXPECT_EQ(ModuleManager::GetFightModule(), screen);
    EXPECT_TRUE(m_battle.isRunning());
  }
  // The guide has gone out of scope with its block, and the same call now closes the window.
  screen->cancelFight();
  test::TestWorld::endFrame();
  EXPECT_EQ(ModuleManager::GetFightModule(), nullptr);
  // These are all the requests since deploy(), so the list also proves that the unchanged
  // formation was not saved when the fight began.
  EXPECT_EQ(m_sent.takeIds(1), (std::vector<short>{4053}));
  EXPECT_TRUE(m_battle.getReport().empty());
}

}  // namespace
}  // namespace zarn
