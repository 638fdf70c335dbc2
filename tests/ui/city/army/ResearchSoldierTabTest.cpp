// The troop-types list in the military factory popup: which rows are
// listed, their order (owned first, then researchable, then by research
// level and id; rows without their current template after those with one),
// each row's state, the count update of one row only, and the buttons.
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "core/LayerManager.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/army/BuildArmyModule.h"
#include "ui/city/army/ResearchSoldierTab.h"
#include "ui/city/army/SoldierInfoModule.h"

namespace zarn {
namespace {

class ResearchSoldierTabTest : public test::ArmyTest {
protected:
  void SetUp() override {
    ArmyTest::SetUp();
    update(record(2, 10, "Factory"));
  }
  SoldierTemplate& listed(int id, const std::string& name, int researchLevel, int quality = 2) {
    SoldierTemplate& row = soldierRow(id, name);
    row.researchNeedLevel = researchLevel;
    row.quality = quality;
    return row;
  }
  ResearchSoldierTab* openList() {
    BuildingBaseModule* popup = open(2);
    if (!popup) return nullptr;
    popup->showTab(2);
    endFrame();
    return tabOf<ResearchSoldierTab>(popup, 2);
  }
  static std::vector<std::string> names(ResearchSoldierTab* list) {
    std::vector<std::string> out;
    for (RSoldierItem* row : list->getGrid()->getItems()) out.push_back(row->getData().name);
    return out;
  }
};

TEST_F(ResearchSoldierTabTest, RowsUpToFifteenLevelsAheadAreListedAndTooHighOnesLocked) {
  listed(100, "Jeep", 5);
  listed(101, "Tank", 12);
  listed(102, "Heavy", 25);
  listed(103, "Super", 26);
  SoldierTemplate& rank2 = listed(104, "Jeep II", 1);
  rank2.baseTempId = 100;  // not a base row
  research({100, 101, 102, 103, 104, 999});
  ResearchSoldierTab* list = openList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(names(list), (std::vector<std::string>{"Jeep", "Tank", "Heavy"}));

  RSoldierItem* tank = list->getRsoldierItem(101);
  ASSERT_NE(tank, nullptr);
  plat::Node* row = tank->getLayout();
  EXPECT_EQ(textAt(row, "can_do"), "Factory level 12 needed");
  EXPECT_EQ(colourAt(row, "can_do"), army::kRed);
  EXPECT_FALSE(DisplayUtil::FindChildAs<plat::ui::Button>(row, "btn_get")->isEnabled());
  EXPECT_TRUE(visibleAt(row, "army_head.node_lock"));
  EXPECT_FALSE(visibleAt(row, "btn_upgrade"));
  EXPECT_FALSE(visibleAt(row, "num_count"));

  plat::Node* jeep = list->getRsoldierItem(100)->getLayout();
  EXPECT_EQ(textAt(jeep, "can_do"), "Can be researched");
  EXPECT_EQ(colourAt(jeep, "can_do"), army::kGreen);
  EXPECT_TRUE(visibleAt(jeep, "btn_get.node_notice"));
  EXPECT_TRUE(DisplayUtil::FindChildAs<plat::ui::Button>(jeep, "btn_get")->isEnabled());
}

TEST_F(ResearchSoldierTabTest, OwnedRowsComeFirstThenResearchableByLevelAndId) {
  listed(100, "Low", 3, 1);       // owned, quality 1
  listed(101, "Rich", 3, 6);      // not owned, researchable
  listed(102, "Same", 3, 6);      // not owned, researchable, same level: by id
  listed(103, "Early", 1, 2);     // not owned, researchable, lower level
  SoldierTemplate& dear = listed(104, "Dear", 0, 7);  // not researchable: costs
  dear.needDiamond = 100;
  listed(105, "Top", 3, 5);       // owned, quality 5
  listed(106, "TopHigh", 3, 5);   // owned, quality 5, higher level
  listed(107, "Lost", 3, 7);      // its soldier's row is missing: not found as owned
  own(1, 100, 1);
  own(2, 105, 1, 3);
  own(3, 106, 1, 9);
  own(4, 107, 1);
  // The soldier of 107 ranks up into a row that is gone.
  const_cast<SoldierDetailInfoData*>(m_soldiers.getSoldierDetailInfoByUuid(4))->templateId = 9999;
  research({100, 101, 102, 103, 104, 105, 106, 107});
  ResearchSoldierTab* list = openList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(names(list), (std::vector<std::string>{"TopHigh", "Top", "Low", "Early", "Rich", "Same", "Lost", "Dear"}));
  // The comparison is a strict weak ordering over every pair.
  const std::vector<RSoldierItem*>& rows = list->getGrid()->getItems();
  for (RSoldierItem* a : rows) {
    EXPECT_FALSE(ResearchSoldierTab::compairArmy(a->getData(), a->getData()));
    for (RSoldierItem* b : rows)
      EXPECT_FALSE(ResearchSoldierTab::compairArmy(a->getData(), b->getData()) &&
                   ResearchSoldierTab::compairArmy(b->getData(), a->getData()));
  }
}

TEST_F(ResearchSoldierTabTest, AnOwnedRowShowsItsCountRankAndState) {
  SoldierTemplate& base = listed(100, "Tank", 1, 2);
  base.nextLevelId = 0;
  own(7, 100, 42, 6);
  listed(101, "Gun", 1, 2);
  research({100, 101});
  ResearchSoldierTab* list = openList();
  plat::Node* row = list->getRsoldierItem(100)->getLayout();
  EXPECT_EQ(textAt(row, "txt_name"), "Tank Lv.6");
  EXPECT_EQ(textAt(row, "num_count"), "42");
  EXPECT_TRUE(visibleAt(row, "btn_upgrade"));
  EXPECT_TRUE(visibleAt(row, "btn_creat"));
  EXPECT_FALSE(visibleAt(row, "btn_get"));
  EXPECT_FALSE(visibleAt(row, "army_head.node_lock"));
  EXPECT_FALSE(visibleAt(row, "txt_state")) << "in no formation";
  EXPECT_EQ(textAt(row, "can_do"), "Highest rank");
  EXPECT_EQ(colourAt(row, "can_do"), army::kRed);
  EXPECT_FALSE(visibleAt(row, "btn_upgrade.node_notice"));

  // 3274 of another type leaves the row; of its own soldier redraws it.
  const_cast<SoldierDetailInfoData*>(m_soldiers.getSoldierDetailInfoByUuid(7))->count = 50;
  ResponderManager::dispatch<kEventSoldierNumUpdate>(101, 99LL);
  EXPECT_EQ(textAt(row, "num_count"), "42");
  ResponderManager::dispatch<kEventSoldierNumUpdate>(0, 7LL);
  EXPECT_EQ(textAt(row, "num_count"), "50");

  // Production opens with the owned record; the tip with the row. The row
  // stands in the tab's list, on the screen.
  EXPECT_EQ(offScreen(row, "btn_creat"), "");
  ASSERT_TRUE(tapAt(row, "btn_creat"));
  endFrame();
  auto* production = dynamic_cast<BuildArmyModule*>(m_modules->getModule(module::kBuildArmy));
  ASSERT_NE(production, nullptr);
  EXPECT_EQ(textAt(production->getContentRoot(), "txt_desc"), "Owned 50");
  production->remove();
  ASSERT_TRUE(tapAt(row, "btn_info"));
  endFrame();
  auto* tip = dynamic_cast<SoldierInfoModule*>(m_modules->getModule(module::kSoldierInfo));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getData().id, 100);
}

TEST_F(ResearchSoldierTabTest, ShowingTheTabAgainAndANewSoldierRebuildTheOrder) {
  listed(100, "First", 1);
  listed(101, "Second", 2);
  research({100, 101});
  BuildingBaseModule* popup = open(2);
  ASSERT_NE(popup, nullptr);
  popup->showTab(2);
  auto* list = tabOf<ResearchSoldierTab>(popup, 2);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(names(list), (std::vector<std::string>{"First", "Second"}));
  own(7, 101, 1);
  popup->showTab(1);
  popup->showTab(2);
  EXPECT_EQ(names(list), (std::vector<std::string>{"Second", "First"}));
  EXPECT_NE(dynamic_cast<JungongchangModule*>(popup)->getRSoldierItem(101), nullptr);
  own(8, 100, 1, 5);
  ResponderManager::dispatch<kEventSoldierUpdate>(100, 8LL);
  EXPECT_EQ(names(list), (std::vector<std::string>{"First", "Second"})) << "level 5 before level 1";
  EXPECT_EQ(titleAt(popup->getContentRoot(), "tab.tab_2"), "Troops");
  EXPECT_FALSE(visibleAt(popup->getContentRoot(), "tab.tab_3"));
  EXPECT_FALSE(visibleAt(popup->getContentRoot(), "tab.tab_4"));
}

}  // namespace
}  // namespace zarn
