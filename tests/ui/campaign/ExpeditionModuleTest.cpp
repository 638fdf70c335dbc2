// The expedition scene, its rule and reward windows through the registry:
// the marker, the arrows and the box each state draws, what the map
// centres, the completion dialog, the box's request and the reward grids.
#include "ui/campaign/ExpeditionModule.h"
#include "ui/campaign/ExpeditionNpcModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../framework/UiFixture.h"
#include "CampaignFixture.h"
#include "battle/actor/SimpleFightActor.h"
#include "data/ExpeditionModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/ExpeditionHandler.h"
#include "platform/SpriteFrameCache.h"
#include "support/SentRequests.h"

namespace zarn {
namespace {

using test::missedPaths;
using test::shown;

// Feeds expedition messages to the handler and checks how the open windows redraw: the scene with
// its map, the reward window and the enemy preview. A mission's state number decides what its slot
// shows: 4 draws the arrow, 2 carries the marker and 3 puts up the bonus box. Dialogs are read
// back as strings from the recorder m_ui, and requests from m_sent. The enemy preview has its own
// fixture on top of the scene's, adding soldier templates and a recorded formation window. The
// last test needs no window, as it calls a static function.
ExpeditionMissionInfoData mission(int id, int state) {
  ExpeditionMissionInfoData m;
  m.missionId = id;
  m.state = state;
  m.name = "M" + std::to_string(id);
  return m;
}

class ExpeditionModuleTest : public test::UiTest {
protected:
  // The recorder goes in after the base is set up and comes out before the base is torn down. The
  // item table is needed by the reward grids, which drop items without a row.
  void SetUp() override {
    UiTest::SetUp();
    m_ui.install();
    ItemTemplate::Init();
  }
  void TearDown() override {
    m_ui.reset();
    UiTest::TearDown();
    ItemTemplate::Destroy();
  }
  ExpeditionModule* openExpedition() {
    auto* window = dynamic_cast<ExpeditionModule*>(m_modules->showModule(module::kExpedition));
    EXPECT_NE(window, nullptr);
    return window;
  }
  // Stands in for the server's answer, with no crews, no soldiers and an empty formation. The
  // scene prints the 2 as "Resets left: 2".
  void state(int layout, const std::vector<ExpeditionMissionInfoData>& missions) {
    ExpeditionHandler::GC_EXPEDITION_INFO(layout, 0, 2, 10, missions, {}, {}, ExpeditionArrayInfoData());
  }
  // Needs a map already drawn that has a crops_ node for this id, as the lookup result is used
  // directly.
  plat::Vec2 slot(ExpeditionModule* window, int id) {
    return DisplayUtil::FindChildByName(window->getMissionMap(), "crops_" + std::to_string(id))
        ->getPosition();
  }
  // Where the container ends its move.
  plat::Vec2 centred(ExpeditionModule* window) {
    // Forty frames let the move finish. The container's offset is then turned back into the map
    // point at (320, 568): a container at (20, 68) means that point (300, 500) is centred.
    m_testWorld.frames(40);
    const plat::Vec2 at = window->getMapContainer()->getPosition();
    return plat::Vec2(320 - at.x, 568 - at.y);
  }

  test::SentRequests m_sent;
  ExpeditionModel m_expedition;
  // Collects calls as text, such as "info|title|message|button", so a test can compare a whole
  // dialog in one string.
  test::UiRecorder m_ui;
  plat::LogCapture m_log;
};

TEST_F(ExpeditionModuleTest, TheCurrentMissionHasTheMarkerAndAWaitingBoxTakesTheFocus) {
  ExpeditionModule* window = openExpedition();
  ASSERT_NE(window, nullptr);
  // Opening only asks for the state; the map is checked after the answer below.
  EXPECT_EQ(test::takeSentIds(m_sent), std::vector<short>{4151});
  state(1, {mission(1, 4), mission(2, 2), mission(3, 0)});
  ASSERT_NE(window->getMissionMap(), nullptr);
  // Mission 1 is passed and has its arrow; mission 2 is the current one and has none yet.
  EXPECT_TRUE(shown(window->getMissionMap(), "arrow_1"));
  EXPECT_FALSE(shown(window->getMissionMap(), "arrow_2"));
  EXPECT_TRUE(window->getMarker()->isVisible());
  EXPECT_EQ(window->getMarker()->getPosition(), slot(window, 2));
  EXPECT_EQ(centred(window), slot(window, 2));
  EXPECT_EQ(test::textOf(window->getContentRoot(), "txt_count"), "Resets left: 2");

  // The same layout stays; a waiting box hides the marker and is centred.
  plat::Node* map = window->getMissionMap();
  state(1, {mission(1, 4), mission(2, 2), mission(3, 3)});
  // The same pointer means the map was kept and only its contents were redrawn.
  EXPECT_EQ(window->getMissionMap(), map);
  ASSERT_NE(window->getBonusBox(), nullptr);
  EXPECT_EQ(window->getBoxMissionId(), 3);
  EXPECT_FALSE(window->getMarker()->isVisible());
  // Mission 2 is still in state 2, yet the view goes to mission 3 because its box is waiting.
  EXPECT_EQ(centred(window), slot(window, 3));
  // No completion dialog may have appeared so far, as mission 2 is still to be fought.
  EXPECT_TRUE(m_ui.calls.empty());

  // The box asks for its mission's bonus; the reply opens the rewards.
  test::takeSent(m_sent);
  ASSERT_TRUE(plat::ui::tapWidget(window->getBonusBox(), "btn"));
  std::vector<loopback::Frame> frames = test::takeSent(m_sent);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 4157);
  // The body is the box's mission number alone.
  EXPECT_EQ(frames[0].body, test::wireBody(3));
  std::vector<ItemBonusTemplateData> rewards(2);
  rewards[0].itemId = 10001;
  rewards[0].count = 2;
  // This id has no row in the item table, so of the two rewards only the first reaches the grid.
  rewards[1].itemId = 424242;
  ExpeditionHandler::GC_EXPEDITION_TAKE_BONUS(15, 300, rewards);
  // The box goes on the reply, not on the tap.
  EXPECT_EQ(window->getBonusBox(), nullptr);
  auto* bonus = m_modules->getModule<ExpeditionBonusModule>(module::kExpeditionBonus);
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->getGrid()->getItems().size(), 1u) << "an unknown item is dropped";
  EXPECT_EQ(test::textOf(bonus->getContentRoot(), "node_bg.txt_score"), "Score +15");
  // Checked before any frame runs, while the opening animation can't have ended; twenty frames
  // later it has.
  EXPECT_FALSE(bonus->isAniOver());
  m_testWorld.frames(20);
  EXPECT_TRUE(bonus->isAniOver());
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});
}

TEST_F(ExpeditionModuleTest, EveryMissionPassedCentresTheLastAndSaysTheExpeditionIsDone) {
  ExpeditionModule* window = openExpedition();
  ASSERT_NE(window, nullptr);
  state(1, {mission(1, 4), mission(2, 4), mission(3, 4)});
  for (int id : {1, 2, 3}) EXPECT_TRUE(shown(window->getMissionMap(), "arrow_" + std::to_string(id)));
  // No mission is in state 2, so the marker has nowhere to stand.
  EXPECT_FALSE(window->getMarker()->isVisible());
  EXPECT_EQ(centred(window), slot(window, 3));
  // Exactly one call, so the dialog isn't repeated for each passed mission.
  ASSERT_EQ(m_ui.calls.size(), 1u);
  EXPECT_EQ(m_ui.calls[0], "info|Notice|Every mission of the expedition is done.|OK");
}

TEST_F(ExpeditionModuleTest, ABoxWithoutASlotStandsAtTheCentreAndAMissingMapShowsNothing) {
  ExpeditionModule* window = openExpedition();
  ASSERT_NE(window, nullptr);
  state(1, {mission(2, 2), mission(9, 3)});
  // Mission 9 has no slot: skipped by the walk, so no box is found.
  EXPECT_EQ(window->getBonusBox(), nullptr);
  // Called directly, because the walk over the missions never gets to a box for an id without a
  // slot.
  window->addBonusBox(9);
  ASSERT_NE(window->getBonusBox(), nullptr);
  // With no slot to copy, the box gets a fixed place, 10 above the 568 that centred() counts from.
  EXPECT_EQ(window->getBonusBox()->getPosition(), plat::Vec2(320, 578));
  // A layout number without a layout: no map, no mission, the dialog.
  state(7, {mission(1, 2)});
  // The map of layout 1 is dropped as well, not left standing under the new state.
  EXPECT_EQ(window->getMissionMap(), nullptr);
  // The count covers both states: the first, with mission 2 still open, added nothing to it.
  EXPECT_EQ(m_ui.calls.size(), 1u);
}

TEST_F(ExpeditionModuleTest, OnlyLongIconRewardsStartTheLongGridBelowTheTop) {
  auto* bonus = dynamic_cast<ExpeditionBonusModule*>(m_modules->showModule(module::kExpeditionBonus));
  ASSERT_NE(bonus, nullptr);
  std::vector<ItemBonusTemplateData> rewards(1);
  rewards[0].itemId = 20003;  // a soldier card: the long icon
  rewards[0].count = 1;
  bonus->updateView(1, 2, rewards);
  // The only reward goes to the long grid, so the normal grid stays empty and takes no height.
  EXPECT_EQ(bonus->getGrid()->getItems().size(), 0u);
  ASSERT_EQ(bonus->getLongGrid()->getItems().size(), 1u);
  auto* scroll = DisplayUtil::FindChildByName(bonus->getContentRoot(), "node_bg.scroll");
  const float top = scroll->getContentSize().height;
  EXPECT_EQ(bonus->getGrid()->getPosition().y, top);
  // Both grids hang from the scroll's top edge. At a content height of 400 the normal grid would
  // sit at 400 and the long one at 380.
  EXPECT_EQ(bonus->getLongGrid()->getPosition().y, top - 20);

  auto* rule = m_modules->showModule(module::kExpeditionRule);
  ASSERT_NE(rule, nullptr);
  // This path starts at the window itself and so names Layer, unlike the paths above that start at
  // the content root.
  EXPECT_EQ(test::textOf(rule, "Layer.Node_2.txt_title"), "Expedition rules");
  ASSERT_TRUE(plat::ui::tapWidget(rule, "Layer.panel_close_self"));
  test::TestWorld::endFrame();
  EXPECT_EQ(m_modules->getModule(module::kExpeditionRule), nullptr);
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});
}

}  // namespace
}  // namespace zarn

namespace zarn {
namespace {

class ExpeditionNpcModuleTest : public ExpeditionModuleTest {
protected:
  void SetUp() override {
    ExpeditionModuleTest::SetUp();
    // Installs the recorder again, now with the formation window on its list, so opening that
    // window shows up in m_ui.calls.
    m_ui.install({module::kExpeditionArray});
    SoldierTemplate::Init();
    ASSERT_TRUE(plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fight/fight_units.plist"));
  }
  void TearDown() override {
    ExpeditionModuleTest::TearDown();
    SoldierTemplate::Destroy();
  }
  // Reads the soldier templates, so it can be called only after SetUp has filled them.
  static ExpeditionNpcArmyInfoData unit(int position, int strength, int maxStrength) {
    ExpeditionNpcArmyInfoData u;
    u.templateId = SoldierTemplate::Instance()->getAll().begin()->first;
    u.position = position;
    u.strength = strength;
    u.maxStrength = maxStrength;
    return u;
  }
};

TEST_F(ExpeditionNpcModuleTest, EnemyUnitsStandMirroredWithTheirStrength) {
  ExpeditionMissionInfoData next = mission(1, 2);
  next.power = 900;
  // Positions 0 and 15 are the two ends of the array, which pins down the mirroring: node = 16 -
  // position.
  next.armies = {unit(0, 50, 200), unit(15, 7, 7)};
  ExpeditionSoldierInfoData alive;
  alive.soldierId = 1;
  // Any strength above 0 will do; it lets the challenge button open the formation instead of the
  // notice.
  alive.strength = 3;
  ExpeditionHandler::GC_EXPEDITION_INFO(1, 0, 0, 0, {next, mission(2, 0)}, {}, {alive},
                                        ExpeditionArrayInfoData());
  auto* preview = m_modules->showModule(module::kExpeditionNpc);
  ASSERT_NE(preview, nullptr);
  plat::Node* root = preview->getContentRoot();
  // Two missions were sent and the first is the current one, hence 1/2.
  EXPECT_EQ(test::textOf(root, "txt_pass"), "Mission 1/2");
  EXPECT_EQ(test::textOf(root, "txt_power"), "Power 900");
  plat::Node* array = DisplayUtil::FindChildByName(root, "node_array");
  // Finds a unit by place: among the children it takes the figure whose position equals that of
  // node array<place>. Null means nobody stands there.
  const auto figureAt = [&](int place) -> ExpeditionArraySoldier* {
    plat::Node* node = array->getChildByName("array" + std::to_string(place));
    for (plat::Node* child : array->getChildren())
      if (auto* figure = dynamic_cast<ExpeditionArraySoldier*>(child))
        if (figure->getPosition() == node->getPosition()) return figure;
    return nullptr;
  };
  ASSERT_NE(figureAt(16), nullptr) << "position 0 stands on node 16";
  ASSERT_NE(figureAt(1), nullptr) << "position 15 stands on node 1";
  EXPECT_EQ(test::textOf(figureAt(16)->getLayout(), "txt_num"), "50/200");
  // The icon is visible only under a unit: node 16 has one, node 2 has none.
  EXPECT_TRUE(shown(root, "node_array.icon_yuan_16"));
  EXPECT_FALSE(shown(root, "node_array.icon_yuan_2"));
  SimpleFightActor* figure = figureAt(16)->getFigure();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->getTemplateId(), next.armies[0].templateId);
  EXPECT_EQ(figure->getParent(), figureAt(16));
  EXPECT_EQ(figure->getLocalZOrder(), 0);
  // Half a turn makes the enemy face the player; the player's own figures stay at 0.
  EXPECT_EQ(figure->getRotation(), 180);

  // A soldier still standing opens the formation.
  ASSERT_TRUE(m_testWorld.tap(module::kExpeditionNpc, "btn_challenge"));
  // The recorder notes the opening by module number, and it must be the only call.
  EXPECT_EQ(m_ui.calls, std::vector<std::string>{"module|95"});
  test::TestWorld::endFrame();
  EXPECT_EQ(m_modules->getModule(module::kExpeditionNpc), nullptr);
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});
}

// A cell's figure is its unit's template, facing the player for an enemy;
// a new record replaces it, and a template without a row leaves none.
TEST_F(ExpeditionNpcModuleTest, AUnitCellShowsItsTemplatesFigureAndReplacesIt) {
  auto* rows = SoldierTemplate::Instance();
  // Two different templates are needed, or a replaced figure couldn't be told from the old one.
  ASSERT_GE(rows->getAll().size(), 2u);
  const int first = rows->getAll().begin()->first;
  const int second = std::next(rows->getAll().begin())->first;
  // Holds the owned soldier that the cell looks up by id, so it has to live as long as the cell is
  // given records.
  SoldierModel soldiers;
  SoldierDetailInfoData owned;
  owned.uuid = 7;
  owned.templateId = second;
  owned.level = 4;
  soldiers.saveSoldierDetailInfos({owned});

  ExpeditionArraySoldier* cell = ExpeditionArraySoldier::create();
  ASSERT_NE(cell, nullptr);
  // The cell is never added to a parent, so the guard holds it for the length of the test.
  plat::RefGuard keep(cell);
  cell->setData(unit(0, 5, 10));
  SimpleFightActor* enemy = cell->getFigure();
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->getTemplateId(), first);
  EXPECT_EQ(enemy->getRotation(), 180);

  ExpeditionSoldierInfoData mine;
  mine.soldierId = 7;
  mine.strength = 3;
  mine.totalStrength = 4;
  cell->setData(mine);
  SimpleFightActor* own = cell->getFigure();
  ASSERT_NE(own, nullptr);
  // An enemy record names its template itself; an own soldier has only an id, and 7 leads to the
  // owned record with the second template.
  EXPECT_EQ(own->getTemplateId(), second);
  EXPECT_EQ(own->getRotation(), 0);
  EXPECT_EQ(enemy->getParent(), nullptr) << "the old figure goes";
  // The level also comes from the owned record, as the expedition record set above has none.
  EXPECT_EQ(test::textOf(cell->getLayout(), "txt_level"), m_lang->getFormatStr("common_lv_format", 4));

  ExpeditionNpcArmyInfoData unknown = unit(0, 1, 1);
  unknown.templateId = 99999;
  cell->setData(unknown);
  // Without a template row the old figure is still taken away, so the cell doesn't keep showing
  // the previous unit.
  EXPECT_EQ(cell->getFigure(), nullptr);
  EXPECT_EQ(own->getParent(), nullptr);
  mine.soldierId = 8;  // not owned
  cell->setData(mine);
  // Soldier 8 has no owned record, so no template can be found for it.
  EXPECT_EQ(cell->getFigure(), nullptr);
}

TEST_F(ExpeditionNpcModuleTest, WithNoSoldierStandingTheChallengeOnlySaysSo) {
  // The strength is left unset, and the preview counts this soldier as fallen.
  ExpeditionSoldierInfoData fallen;
  fallen.soldierId = 1;
  ExpeditionHandler::GC_EXPEDITION_INFO(1, 0, 0, 0, {mission(1, 2)}, {}, {fallen}, ExpeditionArrayInfoData());
  ASSERT_NE(m_modules->showModule(module::kExpeditionNpc), nullptr);
  ASSERT_TRUE(m_testWorld.tap(module::kExpeditionNpc, "btn_challenge"));
  ASSERT_EQ(m_ui.calls.size(), 1u);
  EXPECT_EQ(m_ui.calls[0], "info|Notice|None of your expedition soldiers can fight any more.|OK");
  // Unlike a challenge that goes through, the refused one leaves the preview open.
  EXPECT_NE(m_modules->getModule(module::kExpeditionNpc), nullptr);
}

TEST(ExpeditionArraySoldierTest, TheStrengthBarCountsIn64Bits) {
  struct Case {
    int remaining, total, percent;
  };
  // 50 of 200 gives 25, and a total of 0 gives 0 instead of dividing by it. In the last case
  // 2000000000 * 100 is far beyond 32 bits, so the product must be 64-bit; divided by 2100000000
  // it is 95.2, cut to 95.
  for (const Case& c : std::vector<Case>{{50, 200, 25}, {7, 7, 100}, {1, 0, 0}, {2000000000, 2100000000, 95}})
    EXPECT_EQ(ExpeditionArraySoldier::strengthPercent(c.remaining, c.total), c.percent) << c.remaining;
}

}  // namespace
}  // namespace zarn
