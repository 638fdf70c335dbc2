// The barracks' recycling tab and the sell window: the listed types and
// their order, a sale taking the last unit, the gold return, the count's
// clamping and slider, and the request on the wire.
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "core/LayerManager.h"
#include "platform/ui/Slider.h"
#include "ui/city/army/SoldierRecycle.h"

namespace zarn {
namespace {

// Fills the barracks with soldier types, opens its second tab and sells from there. A test adds
// its soldiers before openTab(), since the list is built when the tab is shown; later changes go
// into the model first and are then announced by an event. sellFrom() taps a row's button and
// returns the sell window, whose chosen count drives the slider, the gold and the request.
class SoldierRecycleTest : public test::ArmyTest {
protected:
  void SetUp() override {
    ArmyTest::SetUp();
    update(record(10, 3, "Barracks"));
    // Half of the production gold comes back on a sale, a ratio that makes the expected sums easy
    // to follow.
    m_buildings.sellPriceRatio = 0.5f;
    // One idle slot, which the sell window shows as a queue of 0/1.
    m_player.saveCdDatas({slot(6, 0, 0, true)});
  }
  SoldierRecycleTab* openTab() {
    BuildingBaseModule* popup = open(10);
    if (!popup) return nullptr;
    popup->showTab(2);
    endFrame();
    return tabOf<SoldierRecycleTab>(popup, 2);
  }
  // Gives the uuids in row order, so a single comparison checks both which types are listed and
  // how they are sorted.
  static std::vector<int64_t> uuids(SoldierRecycleTab* tab) {
    std::vector<int64_t> out;
    for (RepairRecycleItem* row : tab->getGrid()->getItems()) out.push_back(row->getData().uuid);
    return out;
  }
  // The tab must not be null and the row must exist, as at() throws otherwise. Null comes back
  // when the button cannot be tapped or another window opened.
  ArmyRecycleModule* sellFrom(SoldierRecycleTab* tab, std::size_t row) {
    if (!tapAt(tab->getGrid()->getItems().at(row)->getLayout(), "btn_recycle")) return nullptr;
    endFrame();
    return dynamic_cast<ArmyRecycleModule*>(m_modules->getModule(module::kArmyRecycle));
  }
};

TEST_F(SoldierRecycleTest, TypesWithUnitsAreListedBestFirstAndALastSaleRemovesTheRow) {
  soldierRow(100, "Tank").quality = 3;
  soldierRow(101, "Gun").quality = 5;
  soldierRow(102, "Jeep").quality = 3;
  own(1, 100, 5, 2);
  own(2, 101, 5, 1);
  own(3, 102, 5, 7);
  own(4, 100, 0, 9);   // no units: not listed
  own(5, 555, 3, 1);   // no row: after those with one
  SoldierRecycleTab* tab = openTab();
  ASSERT_NE(tab, nullptr);
  // Gun (2) leads with quality 5. Jeep (3) and Tank (1) share quality 3, so level 7 goes before
  // level 2.
  EXPECT_EQ(uuids(tab), (std::vector<int64_t>{2, 3, 1, 5}));
  plat::Node* row = tab->getGrid()->getItems()[0]->getLayout();
  EXPECT_EQ(textAt(row, "txt_armyname"), "Gun");
  EXPECT_EQ(textAt(row, "txt_armycount_num"), "5");

  m_soldiers.updateSoldierNum(3, 2, 0);
  // The event carries 0 as template id, so the uuid alone has to identify the row. With 2 units
  // left the row is redrawn in its place; at 0 units it is taken out.
  ResponderManager::dispatch<kEventSoldierNumUpdate>(0, 3LL);
  EXPECT_EQ(uuids(tab), (std::vector<int64_t>{2, 3, 1, 5}));
  EXPECT_EQ(textAt(tab->getGrid()->getItems()[1]->getLayout(), "txt_armycount_num"), "2");
  m_soldiers.updateSoldierNum(3, 0, 0);
  ResponderManager::dispatch<kEventSoldierNumUpdate>(0, 3LL);
  EXPECT_EQ(uuids(tab), (std::vector<int64_t>{2, 1, 5}));
}

TEST_F(SoldierRecycleTest, TheSellWindowReturnsGoldForTheChosenCountAndSendsIt) {
  soldierRow(100, "Tank").makeneedGold = 200;
  own(1, 100, 4, 3);
  m_player.getMutableHuman().armyCapacity = 50;
  m_player.getMutableHuman().armyInUse = 20;
  ArmyRecycleModule* window = sellFrom(openTab(), 0);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getParent(), LayerManager::PanelLayer());
  plat::Node* content = window->getContentRoot();
  // A sale starts at nothing chosen, so an immediate confirm cannot sell units by accident.
  EXPECT_EQ(window->getChosenCount(), 0);
  EXPECT_EQ(DisplayUtil::FindChildAs<plat::ui::Slider>(content, "slider_count")->getPercent(), 0);
  EXPECT_EQ(textAt(content, "txt_name"), "Tank Lv.3");
  // Capacity 50 less the 20 in use.
  EXPECT_EQ(textAt(content, "txt_desc_Copy"), "Free population 30");
  EXPECT_EQ(textAt(content, "txt_get"), "0");
  EXPECT_EQ(textAt(content, "txt_queue"), "Repair queue 0/1");
  ASSERT_TRUE(tapAt(content, "btn_reduce"));
  EXPECT_EQ(window->getChosenCount(), 0);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tapAt(content, "btn_plus"));
  EXPECT_EQ(textAt(content, "txt_get"), "300") << "200 x 3 x 0.5";
  // 3 of 4 units. The slider follows the count when the buttons change it.
  EXPECT_EQ(DisplayUtil::FindChildAs<plat::ui::Slider>(content, "slider_count")->getPercent(), 75);
  // Three more taps would make 6, but the count stops at the 4 units owned.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tapAt(content, "btn_plus"));
  EXPECT_EQ(window->getChosenCount(), 4);

  // With 50 of 50 in use no population is free, and the line turns red once the property event
  // makes the window read the values again.
  m_player.getMutableHuman().armyInUse = 50;
  ResponderManager::dispatch<kEventPropertyChanged>(0x4000);
  EXPECT_EQ(colourAt(content, "txt_desc_Copy"), plat::Color3B(255, 0, 0));

  ASSERT_TRUE(tapAt(content, "btn_recycle"));
  std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3293);
  // The uuid goes first as 64 bits, then the count as 32 bits; order and widths are part of the
  // message.
  EXPECT_EQ(sent[0].body, test::wireBody(int64_t(1), int32_t(4)));
  endFrame();
  EXPECT_EQ(m_modules->getModule(module::kArmyRecycle), nullptr);
}

TEST_F(SoldierRecycleTest, ATypeWithoutUnitsOpensFullAndSellsNothing) {
  soldierRow(100, "Tank");
  // The window is opened directly, because the tab does not list a type without units and so has
  // no row to tap.
  ArmyRecycleModule* window =
      dynamic_cast<ArmyRecycleModule*>(m_modules->showModuleInLayer(module::kArmyRecycle, LayerManager::PanelLayer()));
  ASSERT_NE(window, nullptr);
  SoldierDetailInfoData empty;
  empty.uuid = 9;
  empty.templateId = 100;
  window->setData(empty);
  // With no units there is no share to compute, and the slider stands at its full end instead of
  // dividing by zero.
  EXPECT_EQ(DisplayUtil::FindChildAs<plat::ui::Slider>(window->getContentRoot(), "slider_count")->getPercent(), 100);
  ASSERT_TRUE(tapAt(window->getContentRoot(), "btn_recycle"));
  endFrame();
  // The tap closes the window as a real sale does, but sends no request for a count of 0.
  EXPECT_TRUE(takeIds().empty());
  EXPECT_EQ(m_modules->getModule(module::kArmyRecycle), nullptr);
}

TEST_F(SoldierRecycleTest, TheBarracksShowsTwoTabsOnly) {
  BuildingBaseModule* popup = open(10);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(titleAt(popup->getContentRoot(), "tab.tab_2"), "Recycle");
  EXPECT_FALSE(visibleAt(popup->getContentRoot(), "tab.tab_3"));
  EXPECT_FALSE(visibleAt(popup->getContentRoot(), "tab.tab_4"));
}

}  // namespace
}  // namespace zarn
