// The popup frame over the registry: titles and the tab-1 text by level,
// tab selection and stacking, one popup per type, and the construct tab's
// upgrade checks, boost countdown and redraws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/shell/GuidePanels.h"
#include "BuildingFixture.h"
#include "net/protocol/BuildingCGMessage.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/DefenseBuildingModules.h"
#include "ui/city/building/ResourceBuildingModules.h"

namespace zarn {
namespace {

using test::BodyReader;

// Opens building popups over models filled beforehand, then taps, dispatches events or moves the
// clock, and reads the labels, dialogs, toasts and wire requests. The first group covers the frame
// shared by the popups: title, tabs, and one popup per building type. ConstructTabTest covers tab
// 1, where an upgrade tap passes a time limit, prerequisites, costs and the headquarters cap
// before request 804 goes out. A record changed in the model alone is seen by the next tap, but
// drawn text follows only after the matching event, which is why some tests use update() and
// others write to the model directly.
class BuildingPopupTest : public test::BuildingTest {};

TEST_F(BuildingPopupTest, TheTitleAndTabOneFollowTheLevelOfTheirBuildingOnly) {
  // Buildings 15 and 16 share one popup type, so the popup of 15 has to compare building ids, not
  // types, to ignore the update of 16.
  m_buildings.saveBuildingDatas({record(15, 0, "Gold mine"), record(16, 2, "Gold mine 2")});
  BuildingBaseModule* popup = open(15);
  ASSERT_NE(popup, nullptr);
  plat::Node* root = popup->getContentRoot();
  EXPECT_EQ(popup->getModuleType(), module::kZhubichang);
  // Level 0 means not built yet, hence Build; from level 1 the same tab reads Upgrade.
  EXPECT_EQ(titleAt(root, "tab.tab_1"), "Build");
  EXPECT_EQ(textAt(root, "txt_title"), "Gold mine (LV.0)");
  for (const char* hidden : {"tab.tab_2", "tab.tab_3", "tab.tab_4"}) EXPECT_FALSE(visibleAt(root, hidden)) << hidden;

  update(record(16, 3, "Gold mine 2"));
  EXPECT_EQ(textAt(root, "txt_title"), "Gold mine (LV.0)") << "another building's update";
  update(record(15, 1, "Gold mine"));
  EXPECT_EQ(titleAt(root, "tab.tab_1"), "Upgrade");
  EXPECT_EQ(textAt(root, "txt_title"), "Gold mine (LV.1)");
}

TEST_F(BuildingPopupTest, ShowingATabHidesTheOldViewAndStacksTheButtons) {
  m_buildings.saveBuildingDatas({record(29, 1, "MG nest")});
  BuildingBaseModule* popup = open(29);
  ASSERT_NE(popup, nullptr);
  plat::Node* root = popup->getContentRoot();
  plat::Node* tab1 = popup->getTabView(1);
  ASSERT_NE(tab1, nullptr);
  ASSERT_TRUE(tapAt(root, "tab.tab_2"));
  plat::Node* tab2 = popup->getTabView(2);
  ASSERT_NE(tab2, nullptr);
  EXPECT_FALSE(tab1->isVisible());
  EXPECT_TRUE(tab2->isVisible());
  auto* button1 = DisplayUtil::FindChildAs<plat::ui::Button>(root, "tab.tab_1");
  auto* button2 = DisplayUtil::FindChildAs<plat::ui::Button>(root, "tab.tab_2");
  // The selected tab's button is raised to 1 and disabled, so it cannot be tapped again, while the
  // one left behind drops to -1 and can be.
  EXPECT_EQ(button1->getLocalZOrder(), -1);
  EXPECT_TRUE(button1->isEnabled());
  EXPECT_EQ(button2->getLocalZOrder(), 1);
  EXPECT_FALSE(button2->isEnabled());
  EXPECT_EQ(titleAt(root, "tab.tab_2"), "Repair");
  // Neither a repeat of the current tab nor a number past the last tab may change the selection or
  // rebuild the view.
  popup->showTab(2);
  popup->showTab(5);
  EXPECT_EQ(popup->getCurTab(), 2);
  EXPECT_EQ(popup->getTabView(2), tab2) << "built once";

  // A resource popup has no view for tab 2: it is still selected.
  m_buildings.updateBuildingData(record(18, 1, "Iron mine"));
  BuildingBaseModule* mine = open(18);
  mine->showTab(2);
  // The old view is hidden although nothing takes its place, so selecting a tab does not depend on
  // its view existing.
  EXPECT_EQ(mine->getCurTab(), 2);
  EXPECT_EQ(mine->getTabView(2), nullptr);
  EXPECT_FALSE(mine->getTabView(1)->isVisible());
}

TEST_F(BuildingPopupTest, OneTypeHasOnePopupAndSomeIdsOpenNone) {
  m_buildings.saveBuildingDatas({record(15, 1, "Gold 1"), record(16, 1, "Gold 2"), record(27, 1, "Trench"),
                                 record(28, 1, "Trench 2")});
  ASSERT_NE(open(15), nullptr);
  BuildingBaseModule* second = open(16);
  ASSERT_NE(second, nullptr);
  // The lookup goes by the building's type: asking for 15 finds the popup that now shows 16.
  EXPECT_EQ(m_modules->getBuildingModuleByBID(15), second);
  EXPECT_EQ(second->getBuildingId(), 16);
  EXPECT_EQ(second->getCurTab(), 1);
  EXPECT_EQ(textAt(second->getContentRoot(), "txt_title"), "Gold 2 (LV.1)");

  BuildingBaseModule* trench = open(27);
  ASSERT_NE(dynamic_cast<ZhanhaoModule*>(trench), nullptr);
  BuildingBaseModule* other = open(28);
  ASSERT_NE(dynamic_cast<ZhanhaoModule*>(other), nullptr);
  EXPECT_EQ(m_modules->getModule(module::kZhanhao), other);
  EXPECT_EQ(other->getParent(), LayerManager::ModuleLayer());

  // None of these ids opens a popup, and the caller gets null rather than an empty window.
  for (short id : {short(32), short(38), short(99)}) EXPECT_EQ(m_modules->showBuildingModule(id, nullptr), nullptr);
  EXPECT_EQ(m_modules->getModule(module::kJuntuan), nullptr);
}

TEST_F(BuildingPopupTest, TheTutorialsPathsResolveInThePopupTabOneAndTheQueueList) {
  m_buildings.saveBuildingDatas({record(1, 3, "HQ"), record(30, 1, "Railgun")});
  for (short id : {short(1), short(30)}) {
    BuildingBaseModule* popup = open(id);
    ASSERT_NE(popup, nullptr);
    // These paths start at the popup itself and pass through Layer, unlike the lookups elsewhere
    // that start at the content root. Renaming a node on the way would break them.
    EXPECT_NE(DisplayUtil::FindChildByName(popup, "Layer.tab.tab_2"), nullptr) << id;
    EXPECT_NE(DisplayUtil::FindChildByName(popup, "Layer.tab.tab_3"), nullptr) << id;
    EXPECT_NE(DisplayUtil::FindChildByName(popup->getTabView(1), "Layer.btn_upgrade"), nullptr) << id;
    EXPECT_NE(popup->getContentNode("btn_close"), nullptr);
  }
  BaseUIModule* list = m_modules->showQueueListModule(1);
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->getContentNode("btn_buyqueue"), nullptr);
}

// --- the construct tab ---

class ConstructTabTest : public test::BuildingTest {
protected:
  // By default only the prerequisites fail: building 7 is at 1 of 3 and building 2 at 1 of 4. The
  // resources cover the costs exactly, 100 and 5, and the headquarters at 5 is above the barracks
  // at 2. Tests lift or break one condition at a time from here.
  void SetUp() override {
    BuildingTest::SetUp();
    BuildingInfoData barracks = record(10, 2, "Barracks");
    barracks.preBuildings = {needs(7, 3), needs(2, 4)};
    barracks.costs = {cost(3, 100), cost(10, 5)};
    m_buildings.saveBuildingDatas({record(1, 5, "HQ"), record(7, 1, "Academy"), record(2, 1, "Factory"), barracks});
    m_player.getMutableHuman().resources[3] = 100;
    m_player.getMutableHuman().resources[10] = 5;
  }
  BuildingTabJianZao* tab(short buildingId) {
    return tabOf<BuildingTabJianZao>(open(buildingId), 1);
  }
  // Sets a level in the model without an event, so open labels keep their old text. The building
  // must already have a record, as the pointer is used unchecked.
  void meet(short type, int level) {
    const BuildingInfoData* held = m_buildings.getBuildingData(type);
    BuildingInfoData copy = *held;
    copy.level = static_cast<int16_t>(level);
    m_buildings.updateBuildingData(copy);
  }
};

TEST_F(ConstructTabTest, AnUnmetPrerequisiteAsksAboutTheFirstOnlyAndYesOpensIt) {
  BuildingTabJianZao* jianzao = tab(10);
  ASSERT_NE(jianzao, nullptr);
  ASSERT_TRUE(tapAt(jianzao->getLayout(), "btn_upgrade"));
  ASSERT_EQ(asks.size(), 1u);
  // Building 2 is unmet as well, but the dialog names only the first in the list.
  EXPECT_EQ(asks.back(), "Notice|Academy must be upgraded first. Go there now?|Notice|OK|Cancel");
  EXPECT_TRUE(takeIds().empty());
  m_ui.onYes();
  EXPECT_NE(m_modules->getModule(module::kJunxiao), nullptr);
  // The two popups are of different types, so opening the Academy leaves the barracks open.
  EXPECT_NE(m_modules->getModule(module::kBingying), nullptr) << "replacing nothing else";
}

TEST_F(ConstructTabTest, TheChecksRunInTheirOrderThenOneRequestGoes) {
  test::SpGuidePanels spPanels;
  meet(7, 3);
  meet(2, 4);
  // One short of the 100 needed. The shortage answers with guide panel 7 and no toast.
  m_player.getMutableHuman().resources[3] = 99;
  BuildingTabJianZao* jianzao = tab(10);
  // Drops any toast from opening the popup, so the check below sees only the tap's.
  toasts.clear();
  ASSERT_TRUE(tapAt(jianzao->getLayout(), "btn_upgrade"));
  EXPECT_EQ(spPanels.ids(), std::vector<int>{7}) << "gold short, not the headquarters cap";
  EXPECT_TRUE(toasts.empty());

  m_player.getMutableHuman().resources[3] = 100;
  meet(1, 2);  // the barracks stands at the headquarters' level
  // Moves past the 300 ms limit, so the next tap reaches the checks instead of being dropped.
  clock.advanceMs(400);
  toasts.clear();
  ASSERT_TRUE(tapAt(jianzao->getLayout(), "btn_upgrade"));
  // Being level with the headquarters is enough to be stopped: 2 against 2 fails, while 2 against
  // 5 passes further down.
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{"Upgrade the headquarters first"});
  EXPECT_TRUE(takeIds().empty());

  meet(1, 5);
  clock.advanceMs(400);
  ASSERT_TRUE(tapAt(jianzao->getLayout(), "btn_upgrade"));
  clock.advanceMs(100);
  ASSERT_TRUE(tapAt(jianzao->getLayout(), "btn_upgrade"));  // within 300 ms
  // Two taps 100 ms apart give one frame; the second ends at the time limit and leaves only the
  // log entry.
  const std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 804);
  EXPECT_EQ(sent[0].body, test::wireBody(short(10)));
  EXPECT_TRUE(m_log.contains("[BuildingTabJianZao::onUpgrade] TimeLimit"));
}

TEST_F(ConstructTabTest, TheHeadquartersShortOfResourceTenGetsPageOneAndIsNeverCapped) {
  test::SpGuidePanels spPanels;
  BuildingInfoData hq = record(1, 5, "HQ");
  // One more than the 5 held, so the cost check fails and shows panel 1. Once 6 are held the
  // upgrade goes through, although the headquarters is always level with itself and the cap would
  // otherwise stop it forever.
  hq.costs = {cost(10, 6)};
  m_buildings.updateBuildingData(hq);
  BuildingTabJianZao* jianzao = tab(1);
  ASSERT_TRUE(tapAt(jianzao->getLayout(), "btn_upgrade"));
  EXPECT_EQ(spPanels.ids(), std::vector<int>{1});
  m_player.getMutableHuman().resources[10] = 6;
  clock.advanceMs(400);
  ASSERT_TRUE(tapAt(jianzao->getLayout(), "btn_upgrade"));
  EXPECT_EQ(takeIds(1), std::vector<short>{804});
}

TEST_F(ConstructTabTest, DuringAForcedTutorialStepEveryTapPassesAndAnUnknownPrerequisiteIsSkipped) {
  BuildingInfoData farm = record(24, 2, "Farm");
  farm.preBuildings = {needs(12, 9)};  // no record of building 12
  m_buildings.updateBuildingData(farm);
  int overlay = 0;
  // The guide only needs a non-null pointer to count as being in a forced step. There is no real
  // object behind it, so nothing may call through it.
  m_guide.setNGuideModule(reinterpret_cast<NGuideModule*>(&overlay));
  BuildingTabJianZao* jianzao = tab(24);
  ASSERT_TRUE(tapAt(jianzao->getLayout(), "btn_upgrade"));
  // The clock does not move between the taps, so both would not get through if the time limit
  // still applied.
  ASSERT_TRUE(tapAt(jianzao->getLayout(), "btn_upgrade"));
  EXPECT_EQ(takeIds(2), (std::vector<short>{804, 804}));
  EXPECT_TRUE(asks.empty());
  EXPECT_TRUE(m_log.contains("[BuildingTabJianZao] no record of prerequisite building 12"));
  // The guide outlives this function but overlay does not, so the pointer is cleared before it
  // dangles.
  m_guide.setNGuideModule(nullptr);
}

TEST_F(ConstructTabTest, TheRowsShowTheQueueThePrerequisitesAndTheCosts) {
  // Of the three slots two are opened and one of those is busy, which gives 1/2. The closed slot
  // is not counted.
  m_player.saveCdDatas({slot(1, 0, 0, true), slot(1, 1, 30, true), slot(1, 2, 0, false)});
  BuildingInfoData barracks = *m_buildings.getBuildingData(10);
  // 25 days are 2160000000 ms, just over the 32-bit maximum of 2147483647, so the product needs
  // the LL. The row shows the time in hours, 25 x 24 = 600, with no days split off.
  barracks.timer = 25LL * 24 * 3600 * 1000;  // past 24 days
  m_buildings.updateBuildingData(barracks);
  BuildingTabJianZao* jianzao = tab(10);
  plat::Node* layout = jianzao->getLayout();
  EXPECT_EQ(textAt(layout, "txt_queue"), "Build queue 1/2");
  EXPECT_EQ(textAt(layout, "node_list"), "<none>");
  plat::Node* list = DisplayUtil::FindChildByName(layout, "node_list");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getChildrenCount(), 3u);
  plat::Node* queue = list->getChildren()[0];
  plat::Node* pre = list->getChildren()[1];
  plat::Node* costs = list->getChildren()[2];
  ASSERT_EQ(queue->getChildrenCount(), 1u);
  // A row item wraps its layout, so the labels sit one level below the item.
  plat::Node* queueRow = queue->getChildren()[0]->getChildren()[0];
  EXPECT_EQ(textAt(queueRow, "txt_time"), "600:00:00");
  EXPECT_EQ(textAt(queueRow, "txt_queue"), "1/2");
  // Groups stack downwards by their row count at 45 a row: one queue row puts the prerequisites at
  // -45, and their two rows put the costs at -135.
  EXPECT_FLOAT_EQ(pre->getPositionY(), -45);
  EXPECT_FLOAT_EQ(costs->getPositionY(), -45 - 90);
  ASSERT_EQ(pre->getChildrenCount(), 2u);
  plat::Node* firstPre = pre->getChildren()[0]->getChildren()[0];
  EXPECT_EQ(textAt(firstPre, "txt_name"), "Academy");
  EXPECT_EQ(textAt(firstPre, "txt_need"), "LV.3");
  EXPECT_EQ(textAt(firstPre, "txt_have"), "LV.1");
  plat::Node* gold = costs->getChildren()[0]->getChildren()[0];
  EXPECT_EQ(textAt(gold, "txt_name"), "Gold");
  EXPECT_EQ(textAt(gold, "txt_need"), "100");
  EXPECT_EQ(textAt(gold, "txt_have"), "100");

  // Food (resource 4) redraws the costs; a mask without cost bits does not.
  m_player.getMutableHuman().resources[3] = 40;
  // Gold is already 40 in the model, so a label still at 100 proves that no redraw ran. The food
  // bit then refreshes the gold row too, as the costs are redrawn together.
  ResponderManager::dispatch<kEventPropertyChanged>(0x1);
  EXPECT_EQ(textAt(gold, "txt_have"), "100");
  ResponderManager::dispatch<kEventPropertyChanged>(0x800);
  EXPECT_EQ(textAt(gold, "txt_have"), "40");

  // 852 redraws the queue line and the row.
  m_player.updateCdData(1, 1, 0);
  ResponderManager::dispatch<kEventCdQueueUpdate>();
  EXPECT_EQ(textAt(layout, "txt_queue"), "Build queue 0/2");
  // queueRow was fetched before the event, so this also shows that the row is updated in place and
  // not rebuilt.
  EXPECT_EQ(textAt(queueRow, "txt_queue"), "0/2");

  ASSERT_TRUE(tapAt(layout, "btn_buy"));
  const std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 854);
  // The body names queue type 1 and index 2, the slot that is still closed.
  EXPECT_EQ(sent[0].body, test::wireBody(short(1), short(2)));
}

// A row the grid hands over again for a prerequisite the player has no
// record of keeps nothing of the building it showed.
TEST_F(ConstructTabTest, AReusedPrerequisiteRowOfAnUnknownBuildingIsCleared) {
  plat::Node* list = DisplayUtil::FindChildByName(tab(10)->getLayout(), "node_list");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getChildrenCount(), 3u);
  plat::Node* pre = list->getChildren()[1];
  ASSERT_EQ(pre->getChildrenCount(), 2u);
  auto* row = dynamic_cast<PreBuildingItem*>(pre->getChildren()[0]);
  ASSERT_NE(row, nullptr);
  plat::Node* node = row->getChildren()[0];
  ASSERT_EQ(textAt(node, "txt_name"), "Academy");
  // The icon shows although level 1 is below the 3 needed, so here its visibility only tells that
  // the building has a record.
  ASSERT_TRUE(visibleAt(node, "icon_yes"));
  row->setData(needs(12, 3));
  for (const char* text : {"txt_name", "txt_need", "txt_have"}) EXPECT_EQ(textAt(node, text), "") << text;
  EXPECT_FALSE(visibleAt(node, "icon_yes"));
  // A known building must bring back the texts and the icon, so clearing the row may not disable
  // it for later use.
  row->setData(needs(2, 4));
  EXPECT_EQ(textAt(node, "txt_name"), "Factory");
  EXPECT_EQ(textAt(node, "txt_have"), "LV.1");
  EXPECT_TRUE(visibleAt(node, "icon_yes"));
}

TEST_F(ConstructTabTest, TheBarracksShowsItsPopulationAndTheRepairFactoryItsRatios) {
  BuildingInfoData barracks = *m_buildings.getBuildingData(10);
  barracks.featureStr = R"({"population": 50, "nextPopulation": 80})";
  m_buildings.updateBuildingData(barracks);
  BuildingInfoData factory = record(11, 1, "Repair");
  // A ratio is shown as what it saves: 0.9 gives -10.0% and 0.8 gives -20.0%. repairCdRatio has no
  // next value beside it, so the time line stays hidden.
  factory.featureStr = R"({"population": 10, "nextPopulation": 20, "repairCostRatio": 0.9,
                           "nextRepairCostRatio": 0.8, "repairCdRatio": 0.5})";
  m_buildings.updateBuildingData(factory);
  plat::Node* layout = tab(10)->getLayout();
  EXPECT_EQ(textAt(layout, "txt_limit"), "Troop limit 50");
  EXPECT_EQ(textAt(layout, "txt_limit_up"), "Troop limit 50 -> 80");
  EXPECT_FALSE(visibleAt(layout, "txt_cost_up"));
  // Another building means another popup, so the layout has to be fetched again.
  layout = tab(11)->getLayout();
  EXPECT_EQ(textAt(layout, "txt_limit_up"), "Repair limit 10 -> 20");
  EXPECT_TRUE(visibleAt(layout, "txt_cost_up"));
  EXPECT_EQ(textAt(layout, "txt_cost_up"), "Repair cost -10.0% -> -20.0%");
  EXPECT_FALSE(visibleAt(layout, "txt_time_up"));
}

TEST_F(ConstructTabTest, ABoostStoredThirtySecondsAgoCountsDownFromOneMinute) {
  BuildingInfoData mine = record(15, 3, "Gold mine");
  // buffTime counts seconds from when the record was stored, not from when the tab opens: 90 less
  // the 30 that pass below leaves one minute. While the boost runs, currOp 120 already includes
  // it, so the base shows as 100; afterwards 120 is shown alone.
  mine.featureStr = R"({"buffTime": 90, "boostValue": 20, "boostCost": 50, "currOp": 120, "currSt": 9000})";
  m_buildings.updateBuildingData(mine);
  clock.advanceMs(30000);
  BuildingTabJianZao* jianzao = tab(15);
  plat::Node* layout = jianzao->getLayout();
  EXPECT_EQ(textAt(layout, "txt_time"), "Boost ends in 00:01:00");
  EXPECT_EQ(textAt(layout, "node_func.txt_output"), "Output 100/h -> 120/h");
  EXPECT_FALSE(visibleAt(layout, "node_func.btn_speedup"));
  EXPECT_EQ(textAt(layout, "node_func.txt_cost"), "50");
  EXPECT_EQ(textAt(layout, "node_func.txt_limit"), "Storage 9000");
  tick();
  EXPECT_EQ(textAt(layout, "txt_time"), "Boost ends in 00:00:59");
  // With the tick before, this makes exactly 60 seconds. The boost ends on reaching zero, and the
  // button returns in the same tick.
  tick(59);
  EXPECT_FALSE(jianzao->isBoostRunning());
  EXPECT_TRUE(visibleAt(layout, "node_func.btn_speedup"));
  EXPECT_TRUE(visibleAt(layout, "node_func.txt_cost"));
  EXPECT_FALSE(visibleAt(layout, "txt_time"));
  EXPECT_EQ(textAt(layout, "node_func.txt_output"), "Output 120/h");

  ASSERT_TRUE(tapAt(layout, "node_func.btn_speedup"));
  const std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 807);
  EXPECT_EQ(sent[0].body, test::wireBody(short(15)));
}

TEST_F(ConstructTabTest, APopupReplacedOrClosedWhileItsBoostCountsDownStopsCleanly) {
  BuildingInfoData mine = record(15, 3, "Gold mine");
  // 90 seconds outlast all the ticks in this test, so the countdown is still running whenever a
  // popup goes away.
  mine.featureStr = R"({"buffTime": 90})";
  m_buildings.updateBuildingData(mine);
  m_buildings.updateBuildingData(record(16, 1, "Gold mine 2"));
  ASSERT_NE(tab(15), nullptr);
  tick();
  open(16);  // replaces the popup of 15 while its countdown is scheduled
  // Ticking on after the replacement gives a countdown left behind the chance to fire on the
  // removed popup.
  tick(2);
  ASSERT_NE(tab(15), nullptr);
  m_modules->removeAllModules();
  tick(2);
  // The event arrives with no popup open; it must neither reach the old one nor open a new one.
  update(mine);
  EXPECT_EQ(m_modules->getModule(module::kZhubichang), nullptr);
}

}  // namespace
}  // namespace zarn
