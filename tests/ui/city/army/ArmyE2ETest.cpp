// Soldiers produced over the real socket: the military factory's troop
// list opens production, the amount goes out as 3258, the job waits in
// production queue 5 and the units reach the list when the server's clock
// ends it; a sale from the barracks makes its round trip too.
#include <gtest/gtest.h>

#include <string>

#include "ArmyServerFixture.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Text.h"
#include "ui/city/army/BuildArmyModule.h"
#include "ui/city/army/ResearchSoldierTab.h"
#include "ui/city/army/SoldierRecycle.h"
#include "ui/city/army/SoldierRepair.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {
namespace {

std::string textAt(plat::Node* root, const std::string& path) {
  auto* text = DisplayUtil::FindChildAs<plat::ui::Text>(root, path);
  return text ? text->getString() : std::string("<none>");
}

// GoogleTest builds a new fixture object for each test, so each one starts from 2 whole and 6
// injured units whatever the others did.
class ArmyE2ETest : public test::ArmyServerTest {};

TEST_F(ArmyE2ETest, ProductionFromTheFactoryWaitsInQueueFiveAndTheUnitsReachTheList) {
  enterCity();
  BuildingBaseModule* factory = modules().showBuildingModule(2, nullptr);
  ASSERT_NE(factory, nullptr);
  factory->showTab(2);
  auto* list = dynamic_cast<ResearchSoldierTab*>(factory->getTabView(2));
  ASSERT_NE(list, nullptr);
  RSoldierItem* row = list->getRsoldierItem(100);
  ASSERT_NE(row, nullptr);
  // The 2 is the tank's whole units; its 6 injured ones are not counted in this label.
  EXPECT_EQ(textAt(row->getLayout(), "num_count"), "2");

  ASSERT_TRUE(plat::ui::tapWidget(row->getLayout(), "btn_creat"));
  auto* production = dynamic_cast<BuildArmyModule*>(modules().getModule(module::kBuildArmy));
  ASSERT_NE(production, nullptr);
  EXPECT_EQ(production->getMaximum(), 8) << "80 free, 10 a unit";
  ASSERT_TRUE(plat::ui::tapWidget(production->getContentRoot(), "btn_plus"));
  // The final count rests on this amount: 2 owned plus 3 made gives the 5 awaited below.
  ASSERT_EQ(production->getChosenCount(), 3);
  ASSERT_TRUE(plat::ui::tapWidget(production->getContentRoot(), "btn_upgrade"));
  // The slot turns busy only when the reply has come back, so by then the request is surely among
  // the ids the peer received.
  ASSERT_TRUE(runUntil([&] { return player.getCdCountsByType(5)->busy == 1; }));
  EXPECT_EQ(peer.receivedIds().back(), 3258);
  EXPECT_EQ(units(), 2) << "the units wait for the job";

  // Three units at the fixture's 30000 ms each make 90000 ms, just enough to end the job.
  loopback::advanceSoldierClock(peer, army, 90000);
  ASSERT_TRUE(runUntil([&] { return units() == 5; }));
  EXPECT_EQ(player.getCdCountsByType(5)->busy, 0);
  // The row was fetched before production began, so this also proves that the open list updates it
  // in place.
  EXPECT_EQ(textAt(row->getLayout(), "num_count"), "5");
  EXPECT_TRUE(peer.sendsOk());
}

TEST_F(ArmyE2ETest, ASaleFromTheBarracksLowersTheCount) {
  enterCity();
  BuildingBaseModule* barracks = modules().showBuildingModule(10, nullptr);
  ASSERT_NE(barracks, nullptr);
  barracks->showTab(2);
  auto* tab = dynamic_cast<SoldierRecycleTab*>(barracks->getTabView(2));
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->getGrid()->getItems().size(), 1u);
  plat::Node* row = tab->getGrid()->getItems()[0]->getLayout();
  ASSERT_TRUE(plat::ui::tapWidget(row, "btn_recycle"));
  auto* sell = dynamic_cast<ArmyRecycleModule*>(modules().getModule(module::kArmyRecycle));
  ASSERT_NE(sell, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(sell->getContentRoot(), "btn_plus"));
  ASSERT_TRUE(plat::ui::tapWidget(sell->getContentRoot(), "btn_recycle"));
  // One tap on plus sells one unit: 2 - 1 = 1.
  ASSERT_TRUE(runUntil([&] { return units() == 1; }));
  EXPECT_EQ(textAt(row, "txt_armycount_num"), "1");
  // The notice gets a wait of its own, as it need not come together with the count. The empty
  // check must stand first, since back() on an empty list is undefined; find returning 0 means the
  // call starts with the prefix.
  ASSERT_TRUE(runUntil([&] { return !ui.calls.empty() && ui.calls.back().find("notice|") == 0; }));
}

TEST_F(ArmyE2ETest, RepairDisbandAndRepairAllEachMakeOneRoundTrip) {
  enterCity();
  BuildingBaseModule* factory = modules().showBuildingModule(11, nullptr);
  ASSERT_NE(factory, nullptr);
  factory->showTab(2);
  auto* tab = dynamic_cast<SoldierRepairTab*>(factory->getTabView(2));
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->getGrid()->getItems().size(), 1u);
  plat::Node* row = tab->getGrid()->getItems()[0]->getLayout();
  // This tab counts the injured units, not the 2 whole ones.
  EXPECT_EQ(textAt(row, "txt_armycount_num"), "6");

  // 3295: two units repaired.
  ASSERT_TRUE(plat::ui::tapWidget(row, "btn_speedup"));
  auto* repair = dynamic_cast<ArmyRepairModule*>(modules().getModule(module::kArmyRepair));
  ASSERT_NE(repair, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(repair->getContentRoot(), "btn_plus"));
  ASSERT_TRUE(plat::ui::tapWidget(repair->getContentRoot(), "btn_plus"));
  ASSERT_TRUE(plat::ui::tapWidget(repair->getContentRoot(), "btn_fix"));
  ASSERT_TRUE(runUntil([&] { return injuredUnits() == 4; }));
  // Repaired units move from one count to the other: injured 6 - 2 = 4, whole 2 + 2 = 4.
  EXPECT_EQ(units(), 4);
  EXPECT_EQ(textAt(row, "txt_armycount_num"), "4");

  // 3297: one unit dismissed.
  ASSERT_TRUE(plat::ui::tapWidget(row, "btn_disband"));
  auto* disband = dynamic_cast<ArmyDisbandModule*>(modules().getModule(module::kArmyDisband));
  ASSERT_NE(disband, nullptr);
  // Here the amount is tapped down, not up: from the four injured, three taps leave one to
  // dismiss.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(plat::ui::tapWidget(disband->getContentRoot(), "btn_reduce"));
  ASSERT_TRUE(plat::ui::tapWidget(disband->getContentRoot(), "btn_disband"));
  ASSERT_TRUE(runUntil([&] { return injuredUnits() == 3; }));
  // The dismissed unit comes out of the injured ones, so the whole count stays at 4.
  EXPECT_EQ(units(), 4);

  // 3307: the rest back; the row leaves the list.
  ASSERT_TRUE(plat::ui::tapWidget(tab->getLayout(), "btn_fix"));
  ASSERT_TRUE(runUntil([&] { return injuredUnits() == 0; }));
  // The last three injured units join the four whole ones, 4 + 3 = 7.
  EXPECT_EQ(units(), 7);
  EXPECT_TRUE(tab->getGrid()->getItems().empty());
  EXPECT_TRUE(peer.sendsOk());
}

}  // namespace
}  // namespace zarn
