// The repair factory's repair tab, the repair window and the disband
// window: the injured list and its capacity line, repair-all, the repair
// maximum from the free population (none for a population of 0), costs and
// time by the factory's ratios, the checks in their order, disbanding.
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "core/LayerManager.h"
#include "platform/ui/Slider.h"
#include "ui/city/army/ArmyShared.h"
#include "ui/city/army/SoldierRepair.h"

namespace zarn {
namespace {

// Opens the repair factory's second tab over a set of injured soldiers and goes on from its first
// row to the repair or the disband window. The population, ratios and queue slot set at the start
// decide what those windows allow and charge. Soldiers are added before openTab(), and later
// changes need their event to reach the screen. Each request is read back from the connection, so
// a refusal is proved by a toast or question together with an empty send list.
class SoldierRepairTest : public test::ArmyTest {
protected:
  void SetUp() override {
    ArmyTest::SetUp();
    update(record(11, 2, "Repair factory"));
    // The barracks must exist too, because the question asked when there is no room leads to its
    // window.
    update(record(10, 2, "Barracks"));
    m_buildings.population = 40;
    m_buildings.repairCostRatio = 0.25f;
    m_buildings.repairCdRatio = 0.5f;
    m_player.saveCdDatas({slot(6, 0, 0, true)});
    m_player.getMutableHuman().armyCapacity = 100;
    m_player.getMutableHuman().armyInUse = 80;  // 20 free
  }
  // The soldier has one healthy unit besides the injured ones, so the two counts cannot be mixed
  // up unnoticed. The returned reference lets a test set further fields, such as the level.
  SoldierDetailInfoData& injured(int64_t uuid, int templateId, int count) {
    SoldierDetailInfoData& soldier = own(uuid, templateId, 1);
    soldier.injured = count;
    return soldier;
  }
  SoldierRepairTab* openTab() {
    BuildingBaseModule* popup = open(11);
    if (!popup) return nullptr;
    popup->showTab(2);
    endFrame();
    return tabOf<SoldierRepairTab>(popup, 2);
  }
  // Always taps the first row, so a test using it needs at least one injured type listed. Window
  // has to be the class registered for the module type, or the cast gives null.
  template <typename Window>
  Window* openFrom(SoldierRepairTab* tab, const char* button, ModuleType type) {
    if (!tapAt(tab->getGrid()->getItems().at(0)->getLayout(), button)) return nullptr;
    endFrame();
    return dynamic_cast<Window*>(m_modules->getModule(type));
  }
  // Joins name and amount of each cost row, so one comparison also shows that no other resource is
  // charged.
  static std::vector<std::string> costs(ArmyRepairModule* window) {
    std::vector<std::string> out;
    for (BuildingResItem* row : window->getCostGrid()->getItems())
      out.push_back(textAt(row, "ResItem.txt_name") + " " + textAt(row, "ResItem.txt_need"));
    return out;
  }
};

TEST_F(SoldierRepairTest, TheTabListsInjuredTypesAndRepairAllNeedsOne) {
  soldierRow(100, "Tank", 4);
  soldierRow(101, "Gun", 4);
  injured(1, 100, 12);
  own(2, 101, 5);  // none injured
  SoldierRepairTab* tab = openTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->getGrid()->getItems().size(), 1u);
  // The 12 counts injured units, not their population, which would be 48 at 4 a unit. The limit is
  // the building's population.
  EXPECT_EQ(textAt(tab->getLayout(), "txt_queue"), "12/40");
  EXPECT_EQ(textAt(tab->getGrid()->getItems()[0]->getLayout(), "txt_armycount_num"), "12");
  ASSERT_TRUE(tapAt(tab->getLayout(), "btn_fix"));
  EXPECT_EQ(takeIds(1), std::vector<short>{3307});

  m_buildings.population = 60;
  ResponderManager::dispatch<kEventBuildingChanged>(11);
  EXPECT_EQ(textAt(tab->getLayout(), "txt_queue"), "12/60");
  // Leaves one healthy unit and sets the injured to 0. The type is still owned but drops out of
  // this list.
  m_soldiers.updateSoldierNum(1, 1, 0);
  ResponderManager::dispatch<kEventSoldierNumUpdate>(0, 1LL);
  EXPECT_TRUE(tab->getGrid()->getItems().empty());
  ASSERT_TRUE(tapAt(tab->getLayout(), "btn_fix"));
  EXPECT_TRUE(takeIds().empty()) << "nothing injured";
}

TEST_F(SoldierRepairTest, TheRepairMaximumCostsAndTimeFollowPopulationAndRatios) {
  SoldierTemplate& tank = soldierRow(100, "Tank", 4);
  tank.makeneedGold = 8;
  tank.makeNeedTime = 30000;
  injured(1, 100, 12);
  m_player.getMutableHuman().resources[3] = 100;
  auto* window = openFrom<ArmyRepairModule>(openTab(), "btn_speedup", module::kArmyRepair);
  ASSERT_NE(window, nullptr);
  // The free population allows fewer units than the 12 injured, so it sets the maximum.
  EXPECT_EQ(window->getMaximum(), 5) << "20 free / 4";
  EXPECT_EQ(window->getChosenCount(), 0);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(tapAt(window->getContentRoot(), "btn_plus"));
  EXPECT_EQ(textAt(window->getContentRoot(), "txt_time"), "00:01:00") << "4 x 30 s x 0.5";
  // The repair ratio is applied to the production gold of all chosen units: 32 in full, a quarter
  // of it here.
  EXPECT_EQ(costs(window), std::vector<std::string>{"Gold 8"}) << "4 x 8 x 0.25";
  EXPECT_EQ(textAt(window->getContentRoot(), "txt_desc"), "Injured 12");
  ASSERT_TRUE(tapAt(window->getContentRoot(), "btn_fix"));
  std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3295);
  EXPECT_EQ(sent[0].body, test::wireBody(int64_t(1), int32_t(4)));
}

TEST_F(SoldierRepairTest, EachResourceIsComparedWithItsRowTotalThenTheQueueIsChecked) {
  // 3 gold a unit at 0.25: two units cost 1 gold (truncated from 1.5).
  SoldierTemplate& tank = soldierRow(100, "Tank", 4);
  tank.makeneedGold = 3;
  injured(1, 100, 12);
  auto* window = openFrom<ArmyRepairModule>(openTab(), "btn_speedup", module::kArmyRepair);
  ASSERT_NE(window, nullptr);
  for (int i = 0; i < 2; ++i) tapAt(window->getContentRoot(), "btn_plus");
  // The total of 1 gold is what is missing here. Truncating each unit's 0.75 on its own would give
  // a cost of 0 and let the repair through.
  m_player.getMutableHuman().resources[3] = 0;
  ASSERT_TRUE(tapAt(window->getContentRoot(), "btn_fix"));
  EXPECT_EQ(toasts, std::vector<std::string>{"Not enough resources to repair"});
  toasts.clear();
  // Exactly the total is enough, so the resource check now passes and the busy slot is the next
  // thing to refuse. The second toast thus shows the order of the two checks.
  m_player.getMutableHuman().resources[3] = 1;
  m_player.saveCdDatas({slot(6, 0, 30, true)});
  ASSERT_TRUE(tapAt(window->getContentRoot(), "btn_fix"));
  EXPECT_EQ(toasts, std::vector<std::string>{"Every repair queue is busy"});
  EXPECT_TRUE(takeIds().empty());
}

TEST_F(SoldierRepairTest, NoRoomOrAPopulationOfZeroAsksForTheBarracks) {
  // Two ways to a maximum of 0: with 4 a unit, the 3 free places hold no whole unit; with 0 a
  // unit, all 100 places are free but nothing can be divided by the population.
  for (int population : {4, 0}) {
    SCOPED_TRACE(population);
    soldierRow(100, "Tank", population);
    injured(1, 100, 12);
    m_player.getMutableHuman().armyInUse = population ? 97 : 0;  // 3 free, or all free
    auto* window = openFrom<ArmyRepairModule>(openTab(), "btn_speedup", module::kArmyRepair);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getMaximum(), 0);
    EXPECT_EQ(colourAt(window->getContentRoot(), "txt_desc_Copy"), army::kRed);
    // As in the sell window, a maximum of 0 puts the slider at its full end.
    EXPECT_EQ(DisplayUtil::FindChildAs<plat::ui::Slider>(window->getContentRoot(), "slider_count")->getPercent(), 100);
    // Questions from the first pass are dropped, so that the count of one below belongs to this
    // tap.
    asks.clear();
    ASSERT_TRUE(tapAt(window->getContentRoot(), "btn_fix"));
    ASSERT_EQ(asks.size(), 1u);
    // Answers the question with yes, which opens the barracks instead of sending a repair.
    m_ui.onYes();
    endFrame();
    EXPECT_NE(m_modules->getModule(module::kBingying), nullptr);
    // Every window is closed before the next pass. Otherwise the second population could be
    // checked against a window still open from the first.
    m_modules->removeModule(module::kBingying);
    m_modules->removeModule(module::kWeixiuchang);
    window->remove();
    endFrame();
  }
  EXPECT_TRUE(takeIds().empty());
}

TEST_F(SoldierRepairTest, DisbandOpensAtTheFullInjuredCountAndRefusesZero) {
  soldierRow(100, "Tank", 4);
  injured(1, 100, 6).level = 3;
  SoldierRepairTab* tab = openTab();
  auto* window = openFrom<ArmyDisbandModule>(tab, "btn_disband", module::kArmyDisband);
  ASSERT_NE(window, nullptr);
  plat::Node* content = window->getContentRoot();
  // Disbanding starts with all injured units chosen, while selling and repairing start at 0.
  EXPECT_EQ(window->getChosenCount(), 6);
  EXPECT_EQ(DisplayUtil::FindChildAs<plat::ui::Slider>(content, "slider_count")->getPercent(), 100);
  EXPECT_EQ(textAt(content, "txt_name"), "Tank Lv.3");
  // The count is already at the injured 6, so plus changes nothing and the one reduce after it
  // gives 5.
  ASSERT_TRUE(tapAt(content, "btn_plus"));
  EXPECT_EQ(window->getChosenCount(), 6);
  ASSERT_TRUE(tapAt(content, "btn_reduce"));
  EXPECT_EQ(textAt(content, "txt_count"), "5");
  ASSERT_TRUE(tapAt(content, "btn_disband"));
  std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3297);
  EXPECT_EQ(sent[0].body, test::wireBody(int64_t(1), int32_t(5)));
  endFrame();
  EXPECT_EQ(m_modules->getModule(module::kArmyDisband), nullptr);

  // No answer to the first request came in, so the soldier still has 6 injured and the same row
  // can be used again.
  window = openFrom<ArmyDisbandModule>(tab, "btn_disband", module::kArmyDisband);
  // Six taps bring the count from 6 to 0 and the seventh must leave it there. Confirming at 0 then
  // gives a toast and sends nothing.
  for (int i = 0; i < 7; ++i) tapAt(window->getContentRoot(), "btn_reduce");
  ASSERT_TRUE(tapAt(window->getContentRoot(), "btn_disband"));
  EXPECT_EQ(toasts, std::vector<std::string>{"Nothing to disband"});
  EXPECT_TRUE(takeIds().empty());
}

}  // namespace
}  // namespace zarn
