// The battle HUD through the open battle screen: the deployment and fight
// faces, the speed cycle and the stored mode, the overhead-bar switch,
// skip, the countdowns, the unit card, and the air-support slots with
// their hint, selection and use, taps and drags on the field, and the
// aircraft warning marks.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "battle/FightScreenFixture.h"
#include "battle/HeadlessBattle.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/FightActor.h"
#include "battle/actor/FightActorUI.h"
#include "battle/actor/ScreenShakeAction.h"
#include "battle/ui/FightArmyTipView.h"
#include "battle/ui/FightFace.h"
#include "core/Events.h"
#include "core/IResponder.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "data/SettingModel.h"
#include "data/SoldierModel.h"
#include "data/template/AirForceTemplates.h"
#include "platform/Sprite.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/Text.h"
#include "support/SentRequests.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/DragLayer.h"

namespace zarn {
namespace {

using test::army;
using test::troop;

// The leading comma lets this fragment be spliced in after an army's other fields. With zero
// damage the armies cannot wear each other down, so tests can run many frames and still find each
// unit at full hit points.
const std::string kHarmless = R"(,"dmg":0)";
// Paratroops, a targeted aircraft used twice and a bomber that strikes a point.
const std::string kAirForces =
    R"("AIRFORCES":[{"tid":50101,"type":4},{"tid":60101,"type":5},{"tid":60201,"type":5}],)";

std::string text(plat::Node* root, const std::string& path) {
  auto* label = DisplayUtil::GetChildAs<plat::ui::Text>(root, path);
  return label ? label->getString() : "<none>";
}

// A missing node counts as hidden. EXPECT_FALSE(shown(...)) therefore passes for a wrong path too,
// and only a true result proves that the node exists.
bool shown(plat::Node* root, const std::string& path) {
  plat::Node* node = DisplayUtil::GetChildByName(root, path);
  return node && node->isVisible();
}

std::string buttonPicture(plat::Node* root, const std::string& path) {
  auto* button = DisplayUtil::GetChildAs<plat::ui::Button>(root, path);
  return button ? button->getNormalTextureName() : "<none>";
}

// The slot events the screen raises, in order.
class SlotEvents : public IResponder {
public:
  // The object listens from construction to destruction, so where a test declares it decides which
  // events it records: a slot selected before that point leaves no entry.
  SlotEvents() { ResponderManager::add(this); }
  ~SlotEvents() override { ResponderManager::remove(this); }
  void listResponder() override { m_responderIds = {kEventAirSlotSelected, kEventAirSlotReleased}; }
  // The argument list must be read with the event type that matches the id. Every id but the
  // selected one is read as a release, which holds only while listResponder names exactly these
  // two ids; a third one needs its own branch.
  void handleResponder(int id, ...) override {
    va_list args;
    va_start(args, id);
    int slot = 0;
    if (id == kEventAirSlotSelected) {
      readEvent<kEventAirSlotSelected>(args, slot);
      seen.push_back("select " + std::to_string(slot));
    } else {
      readEvent<kEventAirSlotReleased>(args, slot);
      seen.push_back("release " + std::to_string(slot));
    }
    va_end(args);
  }
  // Tests clear this between steps when they want to check just the events of the next action.
  std::vector<std::string> seen;
};

// Fixture for the HUD tests. Each test opens a battle through fight() or start(), acts on it with
// widget taps, injected touches or dispatched events, and then reads the result back from the
// layout nodes, the screen's state, the notices and the sent requests.
class FightHudTest : public test::FightScreenTest {
protected:
  void SetUp() override {
    // The base is set up first and torn down last, so the recorder is installed and reset while
    // the base fixture is in place.
    FightScreenTest::SetUp();
    m_ui.install();
  }
  void TearDown() override {
    m_ui.reset();
    FightScreenTest::TearDown();
  }
  // The default battle has attackers 101 and 102 against defender 201, with three air-support
  // slots on the attacker's side. Tests rely on these ids and on the type 3 default, which is the
  // type that shows the skip button.
  FightModule* fight(const std::string& info = R"({"id":51,"type":3,"fld_type":1,"play_time":300})",
                     const std::string& attackerHead = kAirForces) {
    return start(info, troop({army(1, 101, 10101, kHarmless), army(2, 102, 10101, kHarmless)}, attackerHead),
                 troop({army(1, 201, 40101, kHarmless)}, R"("name":"Red Ridge",)"));
  }
  // Actors are placed in unit-layer coordinates while touches are given in world coordinates, so
  // the position must be converted through the layer, and again whenever the map has moved. An id
  // without an actor gives the zero vector.
  plat::Vec2 worldOf(FightModule* screen, int64_t id) {
    FightActor* actor = screen->actors()->getActor(id);
    return actor ? screen->getUnitLayer()->convertToWorldSpace(actor->getPosition()) : plat::Vec2();
  }
  // Slots are counted from zero here, and at() throws for a slot that does not exist.
  static plat::Node* slotRoot(FightModule* screen, std::size_t n) {
    return screen->getFightFace()->getSlotGrid()->getItems().at(n)->getLayout();
  }
  static bool tapSlot(FightModule* screen, std::size_t n) { return plat::ui::tapWidget(slotRoot(screen, n), "btn"); }

  test::UiRecorder m_ui;
  // Built from m_ui, so it must stay declared after it: members are constructed in the order of
  // declaration.
  test::ShownLines toasts{m_ui, "notice|"};
  test::SentRequests m_sent;
  plat::TouchInjector m_finger;
};

TEST_F(FightHudTest, TheDeploymentFaceCountsDownStartsTheFightAndLeavesAfterItsTimeline) {
  FightModule* screen = start(R"({"id":52,"type":1,"fld_type":1,"pre_time":75,"play_time":90})",
                              troop({army(1, 101, 10101, kHarmless)}, R"("name":"Blue Fort",)"),
                              troop({army(1, 201, 40101, kHarmless)}, R"("name":"Red Ridge",)"));
  ASSERT_NE(screen, nullptr);
  FightArrayFace* face = screen->getArrayFace();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->getParent(), LayerManager::BattleLayer());
  EXPECT_EQ(screen->getFightFace(), nullptr);
  plat::Node* root = face->getLayout();
  EXPECT_NE(DisplayUtil::FindChildByName(face, "Layer.btn_start"), nullptr) << "the tutorial's path";
  EXPECT_EQ(text(root, "name_left.txt"), "Blue Fort");
  EXPECT_EQ(text(root, "name_right.txt"), "Red Ridge");
  m_testWorld.frame();
  EXPECT_EQ(text(root, "txt_countdown"), "75");
  // Written only when the whole seconds change.
  DisplayUtil::SetTextString(root, "txt_countdown", "mark");
  // At 60 frames a second this makes 31 frames, about half a second. The planted "mark" survives
  // because the whole second shown is still 75, although only about 74.5 seconds remain: the
  // display rounds up.
  m_testWorld.frames(30);
  EXPECT_EQ(text(root, "txt_countdown"), "mark");
  // Now 62 frames have passed, just over one second, so the text is written again and the planted
  // mark is replaced by 74.
  m_testWorld.frames(31);
  EXPECT_EQ(text(root, "txt_countdown"), "74");

  // Closing takes the face off its layer, which could free it. The extra reference keeps the
  // pointer valid for the getParent() check after the removal, and release() below gives it back.
  face->retain();
  ASSERT_TRUE(plat::ui::tapWidget(root, "btn_start"));
  EXPECT_EQ(screen->getPhase(), FightModule::kFighting);
  // The screen lets go of the deployment face at once, while the node stays on the battle layer
  // until its closing timeline has run. Code that needs the current face must ask the screen, not
  // the layer.
  EXPECT_EQ(screen->getArrayFace(), nullptr);
  ASSERT_NE(screen->getFightFace(), nullptr);
  EXPECT_EQ(face->getParent(), LayerManager::BattleLayer()) << "closing plays first";
  m_testWorld.frames(25);
  EXPECT_EQ(face->getParent(), nullptr);
  face->release();
  // The fight face reads minutes and seconds.
  m_testWorld.frame();
  EXPECT_EQ(text(screen->getFightFace()->getLayout(), "txt_countdown"), "01:30");
  EXPECT_TRUE(m_sent.takeIds(1).empty()) << "an unchanged deployment saves nothing";
}

TEST_F(FightHudTest, LeavingTheDeploymentCancelsTheBattle) {
  FightModule* screen = start(R"({"id":53,"type":1,"fld_type":1,"pre_time":20})",
                              troop({army(1, 101, 10101, kHarmless)}), troop({army(1, 201, 40101, kHarmless)}));
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(screen->getArrayFace()->getLayout(), "btn_close"));
  // The module is looked up only after the frame has ended, so the test does not depend on the
  // screen vanishing inside its own button callback.
  test::TestWorld::endFrame();
  EXPECT_EQ(ModuleManager::GetFightModule(), nullptr);
  // Leaving the deployment sends the same single request as the skip button does in a running
  // fight.
  EXPECT_EQ(m_sent.takeIds(1), (std::vector<short>{4053}));
  EXPECT_EQ(LayerManager::BattleLayer()->getChildrenCount(), 0u) << "the HUD goes with the screen";
}

TEST_F(FightHudTest, TheSpeedButtonCyclesWithFourTimesOnlyWhereAllowedAndTheLastModeIsKept) {
  // One battle per row: whether the battle allows 4x, the mode stored beforehand, the mode and
  // picture it opens with, the mode after each press, and how many notices the presses raise.
  struct Case {
    int speedUp;
    int stored;
    int first;
    const char* picture;
    std::vector<int> cycle;  // the modes after each press
    std::size_t toasts;
  };
  // With 4x allowed the cycle is 1x, 2x, 4x and back to 1x. Without it, a press at 2x raises the
  // notice and returns to 1x, so the second row goes from 1x to 2x to 1x with one notice. A stored
  // 4x that is not allowed, or a stored value such as 7 that is no mode, opens at 1x.
  const Case cases[] = {
      {1, FightModule::kQuadruple, FightModule::kQuadruple, "fight_speed4x.png",
       {FightModule::kNormal, FightModule::kDouble, FightModule::kQuadruple}, 0},
      {0, FightModule::kQuadruple, FightModule::kNormal, "fight_speed1x.png",
       {FightModule::kDouble, FightModule::kNormal}, 1},
      {0, FightModule::kDouble, FightModule::kDouble, "fight_speed2x.png", {FightModule::kNormal}, 1},
      {1, 7, FightModule::kNormal, "fight_speed1x.png", {FightModule::kDouble}, 0},
  };
  SettingModel settings;
  for (const Case& c : cases) {
    // Packs both inputs into one number for the failure message: speed_up 1 with stored mode 7
    // reads 17.
    SCOPED_TRACE(c.speedUp * 10 + c.stored);
    // The list would otherwise carry the notices of earlier rows into this row's count.
    toasts.clear();
    // The mode has to be stored before the battle opens, because the check on the opening mode
    // expects the screen to have picked it up by then.
    settings.setFightSpeedMode(c.stored);
    FightModule* screen =
        fight(R"({"id":54,"type":1,"fld_type":1,"pre_time":0,"speed_up":)" + std::to_string(c.speedUp) + "}");
    ASSERT_NE(screen, nullptr);
    // This type starts with a deployment, here of zero seconds, so a frame is run before the fight
    // face is expected.
    m_testWorld.frame();
    ASSERT_NE(screen->getFightFace(), nullptr);
    plat::Node* root = screen->getFightFace()->getLayout();
    EXPECT_EQ(screen->getFastMode(), c.first);
    EXPECT_EQ(buttonPicture(root, "btn_speedup"), c.picture);
    EXPECT_FALSE(shown(root, "btn_skip")) << "only a battle of type 3 may be skipped";
    for (int mode : c.cycle) {
      ASSERT_TRUE(plat::ui::tapWidget(root, "btn_speedup"));
      EXPECT_EQ(screen->getFastMode(), mode);
    }
    EXPECT_EQ(buttonPicture(root, "btn_speedup"),
              c.cycle.back() == FightModule::kNormal   ? "fight_speed1x.png"
              : c.cycle.back() == FightModule::kDouble ? "fight_speed2x.png"
                                                       : "fight_speed4x.png");
    EXPECT_EQ(toasts.size(), c.toasts);
    // back() on an empty list is undefined, so the wording is checked only in rows that expect a
    // notice.
    if (c.toasts) {
      EXPECT_EQ(toasts.back(), "4x speed is not available in this battle");
    }
    closeScreen();
    // The last mode in use replaces the stored one. In the second row the stored 4x has become 1x
    // after closing.
    EXPECT_EQ(settings.getFightSpeedMode(), c.cycle.back());
  }
}

TEST_F(FightHudTest, TheTutorialBattleHidesTheSpeedButtonAndFightsAtTwiceTheSpeedWithoutStoringIt) {
  SettingModel settings;
  settings.setFightSpeedMode(FightModule::kNormal);
  FightModule* screen = fight(R"({"id":55,"type":99,"fld_type":1})");
  ASSERT_NE(screen, nullptr);
  plat::Node* root = screen->getFightFace()->getLayout();
  EXPECT_FALSE(shown(root, "btn_speedup"));
  EXPECT_EQ(screen->getFastMode(), FightModule::kDouble);
  // Slots are clicked only by the tutorial's arrow.
  SlotEvents events;
  // The tap may or may not reach the button; what counts is that no slot event follows. Thanks to
  // the &&, the events are looked at only when the tap was delivered.
  EXPECT_FALSE(tapSlot(screen, 0) && !events.seen.empty());
  EXPECT_TRUE(events.seen.empty());
  // The arrow event counts slots from one, while the screen and the slot events count from zero:
  // arrow 2 selects slot 1.
  ResponderManager::dispatch<kEventTutorialSlotArrow>(2);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"select 1"}));
  EXPECT_EQ(screen->getSelectedSlot(), 1);
  closeScreen();
  // The battle ran at 2x, yet the stored 1x is untouched, so the forced speed does not leak into
  // the player's next battle.
  EXPECT_EQ(settings.getFightSpeedMode(), FightModule::kNormal);
}

TEST_F(FightHudTest, SkipAndTheOverheadBarSwitchOnTheFightFace) {
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  plat::Node* root = screen->getFightFace()->getLayout();
  EXPECT_TRUE(screen->areActorsUIVisible());
  // Two buttons stand for one switch. Only the one for the current state is visible, and pressing
  // it hides it and shows the other.
  EXPECT_TRUE(shown(root, "btn_ui_on"));
  EXPECT_FALSE(shown(root, "btn_ui_off"));
  ASSERT_TRUE(plat::ui::tapWidget(root, "btn_ui_on"));
  EXPECT_FALSE(screen->areActorsUIVisible());
  // The switch reaches the bars of units already on the field, not just the flag on the screen.
  EXPECT_FALSE(screen->actors()->getActor(101)->getActorUI()->isVisible());
  EXPECT_FALSE(shown(root, "btn_ui_on"));
  ASSERT_TRUE(plat::ui::tapWidget(root, "btn_ui_off"));
  EXPECT_TRUE(screen->areActorsUIVisible());
  EXPECT_TRUE(shown(root, "btn_ui_on"));

  m_testWorld.frames(2);
  // Two frames into 300 seconds the remaining time is a little under five minutes, and rounding up
  // still gives 05:00.
  EXPECT_EQ(text(root, "txt_countdown"), "05:00");
  ASSERT_TRUE(shown(root, "btn_skip"));
  ASSERT_TRUE(plat::ui::tapWidget(root, "btn_skip"));
  test::TestWorld::endFrame();
  EXPECT_EQ(ModuleManager::GetFightModule(), nullptr);
  EXPECT_EQ(m_sent.takeIds(1), (std::vector<short>{4053}));
}

TEST_F(FightHudTest, ATapOpensTheUnitsCardWhichTheNextTouchClosesWhileStillReachingTheField) {
  // Army 101 has 150 of 300 hit points and three soldiers, so the card has to work out a partly
  // beaten army. The armour of 12.7 shows that the fraction is cut off, not rounded: the card
  // reads 12.
  FightModule* screen = start(R"({"id":56,"type":3,"fld_type":1,"play_time":300})",
                              troop({army(1, 101, 10101, R"(,"cur_hp":150,"amr":12.7,"hit":0)")}),
                              troop({army(1, 201, 40101, kHarmless), army(2, 202, 40101, kHarmless)}));
  ASSERT_NE(screen, nullptr);
  m_finger.tap(worldOf(screen, 101));
  FightArmyTipView* card = screen->getArmyTipView();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getParent(), LayerManager::BattleLayer());
  EXPECT_EQ(card->getPosition(), plat::Vec2(320, 568));
  plat::Node* root = card->getLayout();
  FightActor* tank = screen->actors()->getActor(101);
  EXPECT_EQ(text(root, "txt_name"), tank->getName());
  // Half the hit points of three soldiers make 1.5, rounded up to 2 alive, and 2 times 100 damage
  // gives 200.
  EXPECT_EQ(text(root, "txt_dmg"), "200") << "2 of 3 soldiers alive, 100 each";
  EXPECT_EQ(text(root, "txt_def"), "12");
  EXPECT_EQ(text(root, "txt_hp"), "150/300");
  EXPECT_FLOAT_EQ(DisplayUtil::GetChildAs<plat::ui::LoadingBar>(root, "prog_hp")->getPercent(), 50);
  EXPECT_TRUE(shown(root, "icon_corner"));
  const plat::Color3B quality = SoldierModel::getColorByQuality(tank->getQuality());
  const plat::Color4B nameColor = DisplayUtil::GetChildAs<plat::ui::Text>(root, "txt_name")->getTextColor();
  // The label's colour carries an alpha value that the quality colour lacks, so only red, green
  // and blue are compared.
  EXPECT_EQ(plat::Color3B(nameColor.r, nameColor.g, nameColor.b), quality);

  // The next tap closes the card and opens the one of the unit under it.
  m_finger.tap(worldOf(screen, 201));
  ASSERT_NE(screen->getArmyTipView(), nullptr);
  EXPECT_NE(screen->getArmyTipView(), card);
  EXPECT_EQ(text(screen->getArmyTipView()->getLayout(), "txt_hp"), "300/300");
  // The count proves that the new card took the old one's place and was not stacked on top of it.
  EXPECT_EQ(LayerManager::BattleLayer()->getChildrenCount(), 3u) << "the fight face, the hint and one card";
  // A tap on empty ground only closes it.
  m_finger.tap(plat::Vec2(320, 900));
  EXPECT_EQ(screen->getArmyTipView(), nullptr);

  // A card whose unit dies stays as it was until the fight ends.
  m_finger.tap(worldOf(screen, 202));
  ASSERT_NE(screen->getArmyTipView(), nullptr);
  SHurtData blow;
  blow.targetId = 202;
  // Far above the unit's 300 hit points, so a single blow kills it.
  blow.hurt = 100000;
  screen->actors()->getActor(202)->hurt(blow);
  // Long enough for the death to play out and the actor to be removed, which the next check needs.
  m_testWorld.frames(120);
  EXPECT_EQ(screen->actors()->getActor(202), nullptr);
  ASSERT_NE(screen->getArmyTipView(), nullptr);
  // The card keeps the numbers from when it was opened: still 300/300, although the unit took the
  // blow and is gone.
  EXPECT_EQ(text(screen->getArmyTipView()->getLayout(), "txt_hp"), "300/300");
  screen->doFightEnd(2);
  EXPECT_EQ(screen->getArmyTipView(), nullptr) << "120014 closes it";
}

// The card's numbers at the edges of an army's counts: no total hit points
// at all, hit points whose hundredfold passes 2^31, products past the int
// range and hit points above the total.
TEST_F(FightHudTest, TheCardsLiveTroopsAndBarHoldAtTheEdgesOfTheCounts) {
  // With no total hit points, nothing may be divided: damage and bar are 0. 30,000,000 times 100
  // is 3,000,000,000, past 2,147,483,647, yet the bar must read 50. 1,000 times 3,000,000 damage
  // stops at the int maximum, as does armour at either end. With 600 of 300 hit points the army
  // still counts 3 soldiers, not 6, and the bar stops at 100.
  const struct {
    const char* what;
    std::string counts;
    const char* damage;
    float percent;
    const char* armor;
  } cases[] = {
      {"no total hit points", R"(,"tot_hp":0,"cur_hp":100)", "0", 0, "0"},
      {"past 2^31 before the division", R"(,"tot_hp":60000000,"cur_hp":30000000)", "200", 50, "0"},
      {"1,000 troops of 3,000,000 damage", R"(,"num":1000,"dmg":3000000)", "2147483647", 100, "0"},
      {"armour past the int range", R"(,"amr":3e9)", "300", 100, "2147483647"},
      {"armour below it", R"(,"amr":-3e9)", "300", 100, "-2147483648"},
      {"hit points above the total", R"(,"tot_hp":300,"cur_hp":600)", "300", 100, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FightModule* screen = start(R"({"id":57,"type":3,"fld_type":1,"play_time":300})",
                                troop({army(1, 101, 10101, c.counts)}), troop({army(1, 201, 40101, kHarmless)}));
    ASSERT_NE(screen, nullptr);
    m_finger.tap(worldOf(screen, 101));
    ASSERT_NE(screen->getArmyTipView(), nullptr);
    plat::Node* root = screen->getArmyTipView()->getLayout();
    EXPECT_EQ(text(root, "txt_dmg"), c.damage);
    EXPECT_EQ(text(root, "txt_def"), c.armor);
    EXPECT_FLOAT_EQ(DisplayUtil::GetChildAs<plat::ui::LoadingBar>(root, "prog_hp")->getPercent(), c.percent);
    // The next row opens a new battle with the same army ids, so this one has to go first.
    closeScreen();
  }
}

TEST_F(FightHudTest, ATouchThatMovesElevenIsATapAndTwelveADragOfTheMap) {
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  m_testWorld.frames(10);
  struct Case {
    float move;
    bool tap;
  };
  // The limit lies between the two rows: 11 units of movement still open a card, 12 do not.
  for (const Case& c : {Case{11, true}, Case{12, false}}) {
    SCOPED_TRACE(c.move);
    m_testWorld.frame();
    // Taken anew for each row, because the previous drag has moved the map and the unit with it.
    const plat::Vec2 at = worldOf(screen, 201);
    const plat::Vec2 mapBefore = screen->getMapLayer()->getPosition();
    m_finger.press(at);
    EXPECT_EQ(screen->getCameraMode(), FightModule::kCameraNone) << "a touch stops the camera";
    m_finger.moveTo(at - plat::Vec2(0, c.move));
    m_finger.release(at - plat::Vec2(0, c.move));
    EXPECT_EQ(screen->getArmyTipView() != nullptr, c.tap);
    // The map follows the finger by the full distance in both rows. A touch of 11 units thus
    // shifts the map and still counts as a tap.
    EXPECT_EQ(screen->getMapLayer()->getPosition(), mapBefore - plat::Vec2(0, c.move));
    // The base position must move along with the map, so that whatever works from it starts where
    // the drag ended.
    EXPECT_EQ(screen->getMapBasePos(), screen->getMapLayer()->getPosition());
    m_finger.tap(plat::Vec2(20, 20));  // closes any card
  }
}

TEST_F(FightHudTest, TheSlotsShowTheirUsesAndPicturesAndFollowTheScreensSelection) {
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  FightFace* face = screen->getFightFace();
  const auto& items = face->getSlotGrid()->getItems();
  ASSERT_EQ(items.size(), 3u);
  // The air-force records carry only an id and a type, so the two uses of the second slot are not
  // given by the battle data in this test.
  const char* counts[] = {"1", "2", "1"};
  const char* pictures[] = {"support_501.png", "support_601.png", "support_602.png"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(text(items[i]->getLayout(), "txt_count"), counts[i]);
    EXPECT_EQ(buttonPicture(items[i]->getLayout(), "btn"), pictures[i]);
  }
  // Three slots of 157 each make a row of 471, so it starts at -235.5.
  EXPECT_FLOAT_EQ(face->getSlotGrid()->getPositionX(), -157 * 3 / 2.0f) << "the row is centred";
  // This lookup counts from one: 2 means items[1]. Both 0 and 4 lie outside the three slots and
  // give the zero vector.
  EXPECT_EQ(face->getAirforceGlobalPosByIndex(2), items[1]->convertToWorldSpace(plat::Vec2()));
  EXPECT_EQ(face->getAirforceGlobalPosByIndex(0), plat::Vec2());
  EXPECT_EQ(face->getAirforceGlobalPosByIndex(4), plat::Vec2());

  SlotEvents events;
  AirForceTip* tip = screen->getAirForceTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(tip->isVisible());
  EXPECT_EQ(tip->getPosition(), plat::Vec2(320, 1000));
  struct Step {
    std::size_t slot;
    std::vector<std::string> events;
    const char* hint;  // null: hidden
  };
  // Choosing another slot first releases the old one and then selects the new one, so at no time
  // are two selected. Each kind of support has its own hint, and the hint hides once nothing is
  // selected.
  const Step steps[] = {
      {0, {"select 0"}, "Tap where the paratroops should land"},
      {1, {"release 0", "select 1"}, "Tap an enemy unit to send the aircraft"},
      {2, {"release 1", "select 2"}, "Tap the area the aircraft should strike"},
      {2, {"release 2"}, nullptr},  // a click on the selected slot releases it
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.slot);
    events.seen.clear();
    ASSERT_TRUE(tapSlot(screen, step.slot));
    EXPECT_EQ(events.seen, step.events);
    EXPECT_EQ(tip->isVisible(), step.hint != nullptr);
    if (step.hint) {
      EXPECT_EQ(text(tip->getLayout(), "txt"), step.hint);
    }
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(items[i]->isSelected(), step.hint && i == step.slot) << i;
  }
  EXPECT_EQ(screen->getSelectedSlot(), -1);
}

TEST_F(FightHudTest, UsingSlotsCountsTheirUsesAndASpentSlotIsGreyedAndCannotBeSelected) {
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  m_testWorld.frames(5);
  const auto& items = screen->getFightFace()->getSlotGrid()->getItems();

  // Paratroops land where the field is tapped.
  ASSERT_TRUE(tapSlot(screen, 0));
  // With a slot selected, a tap on the field uses it at that point and clears the selection.
  m_finger.tap(plat::Vec2(320, 500));
  EXPECT_EQ(screen->getSelectedSlot(), -1);
  EXPECT_EQ(screen->tally().paratroopUses.size(), 1u);
  EXPECT_EQ(screen->getGroundLayer()->getChildrenCount(), 1u) << "the landing ring";
  EXPECT_EQ(screen->getEffectLayer()->getChildrenCount(), 1u) << "the parachutes";
  plat::Node* spent = items[0]->getLayout();
  EXPECT_EQ(text(spent, "txt_count"), "0");
  EXPECT_FALSE(DisplayUtil::GetChildAs<plat::ui::Button>(spent, "btn")->isEnabled());
  EXPECT_FALSE(shown(spent, "node_effect"));
  // The greying is done with a shader program on the background sprite, so the test looks for the
  // program and not for another picture.
  EXPECT_NE(DisplayUtil::GetChildAs<plat::Sprite>(spent, "fight_airforce_bg_1")->getGLProgram(), nullptr);
  SlotEvents events;
  ASSERT_TRUE(tapSlot(screen, 1));
  events.seen.clear();
  // The spent slot's button is disabled and a tap could not show this, so the event is dispatched
  // directly. Slots count from zero here: 0 is the paratroops.
  ResponderManager::dispatch<kEventAirSlotSelect>(0);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"release 1"})) << "a spent slot only releases the selection";
  EXPECT_EQ(screen->getSelectedSlot(), -1);
  // The slots are 0 to 2, so 3 is just past the end. It must be ignored without adding an event.
  ResponderManager::dispatch<kEventAirSlotSelect>(3);
  EXPECT_EQ(events.seen.size(), 1u) << "no such slot";

  // The targeted aircraft needs a living enemy under the tap.
  ASSERT_TRUE(tapSlot(screen, 1));
  // Neither empty ground nor the attacker's own unit 101 is a valid target. The slot stays
  // selected and no use is spent, so the player can simply tap again.
  m_finger.tap(plat::Vec2(320, 500));
  m_finger.tap(worldOf(screen, 101));
  EXPECT_EQ(screen->getSelectedSlot(), 1) << "ground and friends send nothing";
  EXPECT_TRUE(screen->tally().aircraftUses.empty());
  m_finger.tap(worldOf(screen, 201));
  EXPECT_EQ(screen->getSelectedSlot(), -1);
  EXPECT_EQ(screen->tally().aircraftUses.size(), 1u);
  EXPECT_EQ(text(items[1]->getLayout(), "txt_count"), "1");
  EXPECT_EQ(screen->getTopLayer()->getChildrenCount(), 1u) << "the strike mark";
  EXPECT_EQ(screen->getArmyTipView(), nullptr) << "a tap that uses a slot opens no card";

  // The bomber strikes the tapped point, enemy under it or not; two uses of
  // one slot are two uses.
  ASSERT_TRUE(tapSlot(screen, 2));
  m_finger.tap(worldOf(screen, 201));
  ASSERT_TRUE(tapSlot(screen, 1));
  m_finger.tap(worldOf(screen, 201));
  // One use from the earlier strike, one from the bomber and the second of slot 1. Uses are
  // recorded one by one and not merged by slot.
  EXPECT_EQ(screen->tally().aircraftUses.size(), 3u);
  EXPECT_EQ(text(items[1]->getLayout(), "txt_count"), "0");
  EXPECT_EQ(text(items[2]->getLayout(), "txt_count"), "0");
}

TEST_F(FightHudTest, ParatroopsLandHiddenThenFightForTheRecordOfTheirUse) {
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(tapSlot(screen, 0));
  m_finger.tap(plat::Vec2(320, 500));
  // The two armies of the battle and the new paratroops, which join the attackers as soon as the
  // field is tapped.
  ASSERT_EQ(screen->actors()->attackers().size(), 3u);
  // The new actor is the last entry of the attackers.
  FightActor* troops = (screen->actors()->attackers().end() - 1)->second;
  EXPECT_EQ(troops->getMainType(), kMainAirBorne);
  // Paratroops get ids from a range far above those of the armies, such as 101, so the two cannot
  // clash.
  EXPECT_GE(troops->getArmyId(), 111111111111LL);
  EXPECT_EQ(troops->getParent(), screen->getUnitLayer());
  EXPECT_EQ(troops->getTemplateId(), 50101);
  EXPECT_FLOAT_EQ(troops->getActorRotation(), 270);
  const SBattleAirForceData& use = screen->tally().paratroopUses.at(0);
  EXPECT_EQ(use.uuid, troops->getArmyId()) << "the report finds the use by the actor's id";
  // Actor and record start with the same hit points, and the final check of this test depends on
  // it.
  EXPECT_EQ(troops->getHp(), use.totalHp);
  EXPECT_EQ(screen->getScreenShake()->getType(), kShakeLight);
  // Hidden while they come down, then at full size and on the march.
  m_testWorld.frames(10);
  EXPECT_EQ(troops->getFSMState(), kStateWait);
  // The descent takes 1.3 seconds of battle time, which passes faster at higher speeds: 78 frames
  // at factor 1, 39 at factor 2. The two extra frames cover the fraction that the cast cuts off.
  m_testWorld.frames(static_cast<int>(1.3f * 60 / screen->getSpeedFactor()) + 2);
  EXPECT_FLOAT_EQ(troops->getScale(), 1.0f);
  EXPECT_NE(troops->getFSMState(), kStateWait);
  SHurtData blow;
  blow.targetId = troops->getArmyId();
  blow.hurt = 25;
  troops->hurt(blow);
  // Damage to the actor is written through to the record of its use: a blow of 25 lowers curHp by
  // 25.
  EXPECT_EQ(screen->tally().paratroopUses.at(0).curHp, use.totalHp - 25);
}

TEST_F(FightHudTest, ParatroopsWithoutLookDataAreNotMadeButTheirUseStaysCounted) {
  // A picture the look data know nothing of.
  AirBorneTemplate::Instance()->get(50101)->combatImageId = 777;
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  // Cleared after the battle has opened, so the message found below can only come from the
  // landing.
  m_log.clear();
  ASSERT_TRUE(tapSlot(screen, 0));
  m_finger.tap(plat::Vec2(320, 500));
  // Only the two armies are there: a failed actor must not be left half made among the attackers.
  // The use is spent all the same.
  EXPECT_EQ(screen->actors()->attackers().size(), 2u);
  EXPECT_EQ(screen->tally().paratroopUses.size(), 1u);
  EXPECT_TRUE(m_log.contains("[AirBorneActor::init] paratroops 50101 have no look data for picture 777"));
}

TEST_F(FightHudTest, WarningMarksAreShownScaledToTheirRadiusAndRemovedByKey) {
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  const plat::Vec2 point(300, 1500);
  // The arguments are the key of the mark, its radius and a pointer to its position.
  ResponderManager::dispatch<kEventWarningMarkShown>(19840905, 100, &point);
  ASSERT_EQ(screen->getGroundLayer()->getChildrenCount(), 1u);
  plat::Node* mark = screen->getGroundLayer()->getChildren().front();
  EXPECT_EQ(mark->getPosition(), point);
  // The picture is at full size for a radius of 200, so 100 gives a scale of 0.5.
  EXPECT_FLOAT_EQ(mark->getScale(), 0.5f);
  m_testWorld.frames(120);
  EXPECT_EQ(screen->getGroundLayer()->getChildrenCount(), 1u) << "it stays after its timeline";
  // The same point under another key gives a second mark, so marks are told apart by key and not
  // by place.
  ResponderManager::dispatch<kEventWarningMarkShown>(19840906, 200, &point);
  EXPECT_EQ(screen->getWarningMarkCount(), 2u);
  ResponderManager::dispatch<kEventWarningMarkRemoved>(19840905);
  // No mark has the key 7, and removing it must leave the others alone.
  ResponderManager::dispatch<kEventWarningMarkRemoved>(7);
  EXPECT_EQ(screen->getWarningMarkCount(), 1u);
  ASSERT_EQ(screen->getGroundLayer()->getChildrenCount(), 1u);
  // The scale of 1.0 belongs to the radius of 200, which proves that the mark with the other key
  // was the one removed.
  EXPECT_FLOAT_EQ(screen->getGroundLayer()->getChildren().front()->getScale(), 1.0f);
}

}  // namespace
}  // namespace zarn
