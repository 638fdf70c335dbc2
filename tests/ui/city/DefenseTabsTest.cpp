// The defence popups: fight values at level 0, between and at the top, the
// upgrade time on 812, the defence help pages, and the repair amounts with
// their slider steps, rounding and the check before 808.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/shell/GuidePanels.h"
#include "BuildingFixture.h"
#include "platform/ui/Slider.h"
#include "ui/city/building/DefenseTabs.h"

namespace zarn {
namespace {

// Makes a row whose fight values are multiples of the level, so expected texts can be worked out:
// damage at level 2 is 10.7 * 2 = 21.4, shown as 21. The total durability stays at 1000 for all
// levels, while hp is 100 per level.
DefenseTemplate defenseRow(int id, int level, int maxLevel, int nextLevelId) {
  DefenseTemplate row;
  row.id = id;
  row.buildingId = 30;
  row.level = level;
  row.maxLevel = maxLevel;
  row.nextLevelId = nextLevelId;
  row.damage = 10.7f * level;
  row.accuracy = 2.0f * level;
  row.armor = 3.0f * level;
  row.crit = 4.0f * level;
  row.hp = 100.0f * level;
  row.attackRange = 5.0f * level;
  row.totalHp = 1000;
  row.attackSpeed = 1.5f * level;
  return row;
}

class DefenseTabsTest : public test::BuildingTest {
protected:
  void SetUp() override {
    BuildingTest::SetUp();
    // Gives rows 301 to 303, each naming the following id as its next level. The top row names
    // 304, which is not added here, so a popup at level 3 has no further row to show.
    for (int level = 1; level <= 3; ++level) DefenseTemplate::Instance()->add(defenseRow(300 + level, level, 3, 301 + level));
  }
  // Stores the gun's record before opening the popup, which draws from the model. The timer of
  // 3723000 ms is 3600 + 120 + 3 seconds, or 01:02:03. Calling it again replaces the record of
  // building 30.
  BuildingBaseModule* railgun(int level, const std::string& feature = "") {
    BuildingInfoData gun = record(30, level, "Railgun");
    gun.featureStr = feature;
    gun.timer = 3723000;
    m_buildings.updateBuildingData(gun);
    return open(30);
  }
  // Null when the first tab is not the defence construct tab, so callers that might meet another
  // popup should check the result.
  plat::Node* fightInfo(BuildingBaseModule* popup) {
    auto* tab = tabOf<BuildingTabDefenseJianZao>(popup, 1);
    return tab ? DisplayUtil::FindChildByName(tab->getLayout(), "property_defense") : nullptr;
  }
  // Switches to the second tab before fetching it, so the returned tab is the one on display.
  BuildingTabDefenseRepair* repairTab(BuildingBaseModule* popup) {
    popup->showTab(2);
    return tabOf<BuildingTabDefenseRepair>(popup, 2);
  }
  static plat::ui::Slider* slider(BuildingTabDefenseRepair* tab) {
    return DisplayUtil::FindChildAs<plat::ui::Slider>(tab->getLayout(), "slider_count");
  }
};

struct FightCase {
  int level;
  std::vector<std::string> now;   // damage, hp, attack speed
  std::vector<std::string> next;  // the same of the next row
};

// Level 0 has no row of its own: the current values are zero and the next ones come from level 1.
// At level 3 there is no next row, so the current values are repeated. Damage is cut to a whole
// number, 32.1 to 32, while attack speed keeps one decimal.
TEST_F(DefenseTabsTest, FightValuesAtLevelZeroBetweenAndAtTheTop) {
  const std::vector<FightCase> cases = {
      {0, {"Damage 0", "HP 0", "Attack speed 0.0"}, {"10", "100", "1.5"}},
      {2, {"Damage 21", "HP 200", "Attack speed 3.0"}, {"32", "300", "4.5"}},
      {3, {"Damage 32", "HP 300", "Attack speed 4.5"}, {"32", "300", "4.5"}},
  };
  for (const FightCase& c : cases) {
    SCOPED_TRACE(c.level);
    plat::Node* info = fightInfo(railgun(c.level));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ((std::vector<std::string>{textAt(info, "property_1.txt"), textAt(info, "property_5.txt"),
                                        textAt(info, "property_8.txt")}),
              c.now);
    EXPECT_EQ((std::vector<std::string>{textAt(info, "property_1.txt_plus"), textAt(info, "property_5.txt_plus"),
                                        textAt(info, "property_8.txt_plus")}),
              c.next);
  }
}

TEST_F(DefenseTabsTest, TheTitleLevelsAndOnlyTheTimeRedrawOnTheirEvents) {
  BuildingBaseModule* popup = railgun(2);
  auto* tab = tabOf<BuildingTabDefenseJianZao>(popup, 1);
  plat::Node* layout = tab->getLayout();
  EXPECT_EQ(textAt(layout, "txt_title"), "Railgun(LV.2)");
  EXPECT_EQ(textAt(layout, "txt_title_Copy"), "Lv.2");
  EXPECT_EQ(textAt(layout, "txt_title_Copy_Copy"), "LV.3");
  // Works on a copy and stores it back, which puts the model at level 3 without redrawing the
  // popup. That gap lets the test tell which event redraws what.
  BuildingInfoData gun = *m_buildings.getBuildingData(30);
  gun.level = 3;
  m_buildings.updateBuildingData(gun);
  ResponderManager::dispatch<kEventBuildingCdUpdate>();
  EXPECT_EQ(textAt(layout, "txt_time"), "01:02:03");
  EXPECT_EQ(textAt(layout, "txt_title"), "Railgun(LV.2)") << "812 redraws only the time";
  // The update event carries the building's id and redraws the title, which now catches up with
  // the model.
  ResponderManager::dispatch<kEventBuildingUpdate>(30);
  EXPECT_EQ(textAt(layout, "txt_title"), "Railgun(LV.3)");
}

TEST_F(DefenseTabsTest, HonorShortOpensPageFourAndOtherResourcesPageSeven) {
  // Has to exist before the first tap, since it records the guide pages that the taps open, in
  // order.
  test::SpGuidePanels spPanels;
  m_buildings.updateBuildingData(record(1, 9, "HQ"));
  BuildingInfoData gun = record(30, 1, "Railgun");
  gun.costs = {cost(7, 10)};
  m_buildings.updateBuildingData(gun);
  auto* tab = tabOf<BuildingTabDefenseJianZao>(open(30), 1);
  ASSERT_TRUE(tapAt(tab->getLayout(), "btn_upgrade"));
  gun.costs = {cost(4, 10)};
  update(gun);
  clock.advanceMs(400);
  ASSERT_TRUE(tapAt(tab->getLayout(), "btn_upgrade"));
  EXPECT_EQ(spPanels.ids(), (std::vector<int>{4, 7}));
  // Exactly the cost of 10, which counts as enough, so this tap sends the upgrade instead of
  // opening a help page.
  m_player.getMutableHuman().resources[4] = 10;
  clock.advanceMs(400);
  ASSERT_TRUE(tapAt(tab->getLayout(), "btn_upgrade"));
  const std::vector<loopback::Frame> sent = takeSent(1);
  // Three taps but one frame: the two taps that lacked resources opened a page and sent nothing.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 804);
  EXPECT_EQ(sent[0].body, test::wireBody(short(30)));
}

TEST_F(DefenseTabsTest, RepairAmountsFollowTheSliderAndTheFirstShortResourceIsNamed) {
  // The row is edited in place in the table, before the popup opens and reads its costs from it.
  DefenseTemplate* row = DefenseTemplate::Instance()->get(302);
  row->repairCostGold = 0.5f;
  row->repairCostFood = 0.25f;
  // The fraction is cut, so 400.9 becomes 400. The HP text is capped by the row's hp, 100 * 2 =
  // 200, while the durability text shows the stored value against the total.
  BuildingTabDefenseRepair* tab = repairTab(railgun(2, R"({"hp": 400.9})"));
  ASSERT_NE(tab, nullptr);
  plat::Node* layout = tab->getLayout();
  EXPECT_EQ(textAt(layout, "txt_name"), "Railgun(LV.2)");
  EXPECT_EQ(textAt(layout, "hp.txt_hp"), "HP:200/200");
  EXPECT_EQ(textAt(layout, "txt_totalhp"), "Durability 400/1000");
  // The tab stands in its popup like the others: its controls on the screen.
  for (const char* path : {"btn_reduce", "slider_count", "btn_plus", "btn_upgrade"})
    EXPECT_EQ(offScreen(layout, path), "");
  ASSERT_EQ(tab->getCosts().size(), 2u);
  EXPECT_EQ(tab->getCosts()[0].resId, 3);
  EXPECT_EQ(tab->getCosts()[1].resId, 4);

  // The slider covers the missing durability: 1000 - 400 = 600, and half of it is 300. At 0.5 gold
  // and 0.25 food a point that costs 150 gold and 75 food.
  slider(tab)->setPercent(50);
  tab->updateSlider();
  EXPECT_EQ(tab->getRepairAmount(), 300);
  EXPECT_EQ(textAt(layout, "txt_repair_hp"), "Restore 300");
  plat::Node* list = DisplayUtil::FindChildByName(layout, "node_list");
  plat::Node* goldRow = list->getChildren()[0]->getChildren()[0]->getChildren()[0];
  EXPECT_EQ(textAt(goldRow, "txt_need"), "150");

  // One short of the 150 needed. Food is short at this moment too, as the next tap shows, but the
  // check stops at the first missing resource and names gold.
  m_player.getMutableHuman().resources[3] = 149;
  ASSERT_TRUE(tapAt(layout, "btn_upgrade"));
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{"Not enough Gold"});
  m_player.getMutableHuman().resources[3] = 150;
  toasts.clear();
  ASSERT_TRUE(tapAt(layout, "btn_upgrade"));
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{"Not enough Food"});
  // With both amounts met exactly the request goes out, carrying the building id as a short
  // followed by the 300 points.
  m_player.getMutableHuman().resources[4] = 75;
  ASSERT_TRUE(tapAt(layout, "btn_upgrade"));
  const std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 808);
  EXPECT_EQ(sent[0].body, test::wireBody(short(30), 300));

  // The reply's update puts the slider back to 0: Repair then sends nothing.
  BuildingInfoData gun = *m_buildings.getBuildingData(30);
  gun.featureStr = R"({"hp": 700})";
  update(gun);
  EXPECT_EQ(slider(tab)->getPercent(), 0);
  EXPECT_EQ(textAt(layout, "txt_totalhp"), "Durability 700/1000");
  ASSERT_TRUE(tapAt(layout, "btn_upgrade"));
  EXPECT_TRUE(takeIds().empty());
}

// The stored durability comes from the server's feature string: held to
// 0 .. the int range, so neither the texts nor the full repair wrap.
TEST_F(DefenseTabsTest, StoredDurabilityOutOfRangeNeitherWrapsTheTextsNorTheRepair) {
  struct Case {
    const char* feature;
    const char* hp;
    const char* total;
    int amount;  // at a full slider
  };
  // Stored values are cut to whole numbers and held between 0 and the largest int. Above the total
  // nothing is missing, so the full slider repairs 0; below zero counts as 0, so it repairs the
  // whole 1000. In the last case 250.7 becomes 250 and leaves 750.
  const Case cases[] = {
      {R"({"hp": 1e12})", "HP:200/200", "Durability 2147483647/1000", 0},
      {R"({"hp": -3e9})", "HP:0/200", "Durability 0/1000", 1000},
      {R"({"hp": -1})", "HP:0/200", "Durability 0/1000", 1000},
      {R"({"hp": 99999999999999999999})", "HP:200/200", "Durability 2147483647/1000", 0},
      {R"({"hp": 250.7})", "HP:200/200", "Durability 250/1000", 750},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feature);
    BuildingTabDefenseRepair* tab = repairTab(railgun(2, c.feature));
    ASSERT_NE(tab, nullptr);
    plat::Node* layout = tab->getLayout();
    EXPECT_EQ(textAt(layout, "hp.txt_hp"), c.hp);
    EXPECT_EQ(textAt(layout, "txt_totalhp"), c.total);
    slider(tab)->setPercent(100);
    tab->updateSlider();
    EXPECT_EQ(tab->getRepairAmount(), c.amount);
    ASSERT_TRUE(tapAt(layout, "btn_upgrade"));
    // A repair amount of 0 must send no frame at all, even though the button is tapped.
    const std::vector<loopback::Frame> sent = takeSent(c.amount > 0 ? 1 : 0);
    if (c.amount > 0) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].body, test::wireBody(short(30), c.amount));
    } else {
      EXPECT_TRUE(sent.empty());
    }
    // Closes the popup and ends the frame, so the next case opens a fresh one with its own record.
    m_modules->removeAllModules();
    endFrame();
  }
}

TEST_F(DefenseTabsTest, TheRowRoundsUpWhileTheCheckTruncatesAndTheButtonsStepByFive) {
  DefenseTemplate* row = DefenseTemplate::Instance()->get(302);
  // With a total of 100 and nothing stored, one percent of the slider is one point of durability,
  // so the button's step of 5 can be read off directly.
  row->totalHp = 100;
  row->repairCostResourceType = 6;
  row->repairCostResourceNum = 0.3f;
  BuildingTabDefenseRepair* tab = repairTab(railgun(2, R"({"hp": 0})"));
  plat::Node* layout = tab->getLayout();
  ASSERT_TRUE(tapAt(layout, "btn_plus"));
  EXPECT_EQ(tab->getRepairAmount(), 5);
  plat::Node* ironRow = DisplayUtil::FindChildByName(layout, "node_list")->getChildren()[0]->getChildren()[0]->getChildren()[0];
  // Five points at 0.3 cost 1.5. The row rounds that up to 2, while the check before sending cuts
  // it to 1, so a player holding 1 passes without a toast.
  EXPECT_EQ(textAt(ironRow, "txt_need"), "2");
  m_player.getMutableHuman().resources[6] = 1;
  ASSERT_TRUE(tapAt(layout, "btn_upgrade"));
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(takeIds(1), std::vector<short>{808});

  // 97 + 5 would be 102 and is held at 100; below, 3 - 5 is held at 0.
  slider(tab)->setPercent(97);
  ASSERT_TRUE(tapAt(layout, "btn_plus"));
  EXPECT_EQ(slider(tab)->getPercent(), 100);
  slider(tab)->setPercent(3);
  ASSERT_TRUE(tapAt(layout, "btn_reduce"));
  EXPECT_EQ(slider(tab)->getPercent(), 0);
  ASSERT_TRUE(tapAt(layout, "btn_upgrade"));
  EXPECT_TRUE(takeIds().empty()) << "amount 0 sends nothing";
}

// The fixture adds rows for building 30 alone, so building 37 has no configuration. The tab must
// still open, and even a full slider then gives an amount of 0 and no request.
TEST_F(DefenseTabsTest, WithoutATableRowTheRepairTabRepairsNothing) {
  BuildingInfoData wall = record(37, 4, "Wall");
  wall.featureStr = R"({"hp": 10})";
  m_buildings.updateBuildingData(wall);
  BuildingBaseModule* popup = open(37);
  BuildingTabDefenseRepair* tab = repairTab(popup);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->getCfg(), nullptr);
  slider(tab)->setPercent(100);
  EXPECT_EQ(tab->getRepairAmount(), 0);
  ASSERT_TRUE(tapAt(tab->getLayout(), "btn_upgrade"));
  EXPECT_TRUE(takeIds().empty());
  plat::Node* info = fightInfo(popup);
  EXPECT_EQ(textAt(info, "property_1.txt"), "Damage 0");
}

}  // namespace
}  // namespace zarn
