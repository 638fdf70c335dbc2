// The production window through the registry: the maximum from the free
// population (none for a population of 0), the amount's clamping, slider,
// costs and time, the checks in their order with the barracks question,
// and the request on the wire.
#include <gtest/gtest.h>

#include "ui/shell/GuidePanels.h"
#include "ArmyFixture.h"
#include "core/LayerManager.h"
#include "platform/ui/Slider.h"
#include "ui/city/army/BuildArmyModule.h"
#include "ui/city/army/SoldierInfoModule.h"

namespace zarn {
namespace {

// Drives the production window with taps and reads back its labels, cost rows, slider, toasts and
// sent frames. A test first sets the tank row and the free population, then calls open(), which
// gives the player units of template 100 under uuid 7 and hands that record to the window. The
// order matters, because the window works out its maximum in setData and keeps it. Later model
// changes are written directly, so a test dispatches the matching event itself before it expects a
// redraw.
class BuildArmyTest : public test::ArmyTest {
protected:
  void SetUp() override {
    ArmyTest::SetUp();
    // Queue type 5 gets two slots with only slot 0 open, so the queue line reads 0/1 and slot 1 is
    // left for the buy button.
    m_player.saveCdDatas({slot(5, 0, 0, true), slot(5, 1, 0, false)});
    setResource(1, 1000);
    setResource(3, 1000);
  }
  void setResource(int id, int amount) { m_player.getMutableHuman().resources[id] = amount; }
  // Free population is capacity less use: 10 free is stored as 100 and 90.
  void setFreePopulation(int free) {
    m_player.getMutableHuman().armyCapacity = 100;
    m_player.getMutableHuman().armyInUse = 100 - free;
  }
  // A tank of population 2 costing 10 diamonds, 20 gold and 30 s a unit.
  SoldierTemplate& tank(int population = 2) {
    // The reference leads into the template row, so a test can still change a cost before open().
    // The time is in milliseconds: 30000 shows as 00:00:30.
    SoldierTemplate& row = soldierRow(100, "Tank", population);
    row.makeneedDiamond = 10;
    row.makeneedGold = 20;
    row.makeNeedTime = 30000;
    return row;
  }
  BuildArmyModule* open(int count = 4) {
    own(7, 100, count);
    auto* window = dynamic_cast<BuildArmyModule*>(m_modules->showModuleInLayer(module::kBuildArmy, LayerManager::ModuleLayer()));
    // own() has to run first, since the lookup by uuid 7 is dereferenced here.
    if (window) window->setData(*m_soldiers.getSoldierDetailInfoByUuid(7));
    endFrame();
    return window;
  }
  // Amount, costs and buttons hang under the content root; the title and the close button are
  // looked up through getFrame() instead.
  static plat::Node* content(BuildArmyModule* window) { return window->getContentRoot(); }
  static int slider(BuildArmyModule* window) {
    return DisplayUtil::FindChildAs<plat::ui::Slider>(content(window), "slider_count")->getPercent();
  }
  // "name need" per cost row.
  static std::vector<std::string> costs(BuildArmyModule* window) {
    std::vector<std::string> out;
    // Rows come in grid order, diamonds before gold, and a resource that costs nothing has no row.
    for (BuildingResItem* row : window->getCostGrid()->getItems())
      out.push_back(textAt(row, "ResItem.txt_name") + " " + textAt(row, "ResItem.txt_need"));
    return out;
  }
  static void drag(BuildArmyModule* window, int percent) {
    auto* bar = DisplayUtil::FindChildAs<plat::ui::Slider>(content(window), "slider_count");
    const plat::Vec2 centre = plat::ui::worldCentre(bar);
    const float width = bar->getContentSize().width;
    // A single tap on the bar stands for the drag. The offset counts from the middle: 70 lands 0.2
    // of the width right of the centre, 0 on the left edge.
    plat::TouchInjector().tap(plat::Vec2(centre.x + (percent - 50) / 100.0f * width, centre.y));
  }
};

TEST_F(BuildArmyTest, TheMaximumComesFromTheFreePopulationAndTheWindowOpensAtAQuarter) {
  tank();
  setFreePopulation(10);
  BuildArmyModule* window = open(4);
  ASSERT_NE(window, nullptr);
  // 10 free at 2 a unit gives 5; a quarter of that is 1.25, cut to 1, and 1 of 5 puts the slider
  // at 20.
  EXPECT_EQ(window->getMaximum(), 5);
  EXPECT_EQ(window->getChosenCount(), 1);
  EXPECT_EQ(slider(window), 20);
  EXPECT_EQ(textAt(window->getFrame(), "txt_title"), "Production");
  EXPECT_EQ(textAt(content(window), "txt_name"), "Tank");
  EXPECT_EQ(textAt(content(window), "txt_count"), "1");
  EXPECT_EQ(textAt(content(window), "txt_desc"), "Owned 4");
  EXPECT_EQ(textAt(content(window), "txt_desc_Copy"), "Population 2/10");
  EXPECT_EQ(colourAt(content(window), "txt_desc_Copy"), plat::Color3B(255, 255, 255));
  EXPECT_EQ(textAt(content(window), "txt_time"), "00:00:30");
  EXPECT_EQ(costs(window), (std::vector<std::string>{"Diamonds 10", "Gold 20"}));
  EXPECT_EQ(textAt(content(window), "txt_queue"), "Production queue 0/1");
  EXPECT_FLOAT_EQ(window->getCostGrid()->getPositionY(),
                  window->getQueueGrid()->getPositionY() - window->getQueueGrid()->m_contentHeight);

  // Plus stops at the maximum, minus at 0; costs and time stay at one unit.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(tapAt(content(window), "btn_plus"));
  // Four taps lead from 1 to 5 and the other three change nothing. Five units take 5 x 30 s, shown
  // as 00:02:30.
  EXPECT_EQ(window->getChosenCount(), 5);
  EXPECT_EQ(slider(window), 100);
  EXPECT_EQ(textAt(content(window), "txt_time"), "00:02:30");
  EXPECT_EQ(costs(window), (std::vector<std::string>{"Diamonds 50", "Gold 100"}));
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(tapAt(content(window), "btn_reduce"));
  EXPECT_EQ(window->getChosenCount(), 0);
  EXPECT_EQ(textAt(content(window), "txt_count"), "0");
  EXPECT_EQ(costs(window), (std::vector<std::string>{"Diamonds 10", "Gold 20"}));
  EXPECT_EQ(textAt(content(window), "txt_time"), "00:00:30");

  drag(window, 70);
  EXPECT_EQ(window->getChosenCount(), 3) << "5 x 70 / 100, truncated";
  // The slider leaves the touched 70 for the place of the whole amount: 3 of 5 is 60.
  EXPECT_EQ(slider(window), 60);
}

TEST_F(BuildArmyTest, NoFreeRoomAndAPopulationOfZeroGiveMaximumZeroAndTheBarracksQuestion) {
  struct Case {
    int population;
    int free;
    plat::Color3B colour;
  };
  // Three ways to a maximum of 0: 3 free is less than one unit of 4, a population of 0 cannot be
  // divided by, and nothing is free. Only the last turns the label red, so the colour follows the
  // free population and not the maximum.
  for (const Case& c : {Case{4, 3, {255, 255, 255}}, Case{0, 50, {255, 255, 255}}, Case{2, 0, {255, 13, 0}}}) {
    SCOPED_TRACE(c.population);
    tank(c.population);
    setFreePopulation(c.free);
    BuildArmyModule* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getMaximum(), 0);
    EXPECT_EQ(window->getChosenCount(), 0);
    EXPECT_EQ(slider(window), 100);
    EXPECT_EQ(costs(window), (std::vector<std::string>{"Diamonds 10", "Gold 20"}));
    EXPECT_EQ(colourAt(content(window), "txt_desc_Copy"), c.colour);
    asks.clear();
    ASSERT_TRUE(tapAt(content(window), "btn_upgrade"));
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks.back(), "Notice|No free population. Build more barracks?|Notice|OK|Cancel");
    EXPECT_EQ(window->getParent(), LayerManager::ModuleLayer()) << "the window stays";
    m_ui.onYes();
    endFrame();
    auto* barracks = dynamic_cast<BuildingBaseModule*>(m_modules->getModule(module::kBingying));
    ASSERT_NE(barracks, nullptr);
    EXPECT_EQ(barracks->getBuildingId(), 10);
    // Both windows go before the next round, which opens the production window anew and expects
    // its own barracks window.
    m_modules->removeModule(module::kBingying);
    window->remove();
    endFrame();
  }
  EXPECT_TRUE(takeIds().empty());
}

TEST_F(BuildArmyTest, ConfirmingChecksCurrencyThenTheQueueThenSends) {
  test::SpGuidePanels spPanels;
  SoldierTemplate& row = tank();
  setFreePopulation(20);  // maximum 10
  BuildArmyModule* window = open();
  // A quarter of 10 is 2.5, cut to 2, so one tap makes 3.
  for (int i = 0; i < 1; ++i) tapAt(content(window), "btn_plus");  // 3
  ASSERT_EQ(window->getChosenCount(), 3);

  // Diamonds for 4, gold for 2: currency first, with help page 7.
  setResource(1, 40);
  setResource(3, 40);
  // The only queue is made busy while gold is short as well (60 needed, 40 held), so the single
  // resource toast proves that currency is checked before the queue.
  m_player.saveCdDatas({slot(5, 0, 60, true)});
  ASSERT_TRUE(tapAt(content(window), "btn_upgrade"));
  EXPECT_EQ(toasts, std::vector<std::string>{"Not enough resources"});
  EXPECT_EQ(spPanels.ids(), std::vector<int>{7});
  toasts.clear();

  // Enough currency, every queue busy.
  setResource(3, 60);
  // Gold is now exactly 3 x 20, so holding just the price counts as enough.
  ASSERT_TRUE(tapAt(content(window), "btn_upgrade"));
  EXPECT_EQ(toasts, std::vector<std::string>{"Every production queue is busy"});
  toasts.clear();
  EXPECT_TRUE(takeIds().empty());

  // A queue frees up: 852 redraws the queue line, then the request goes.
  m_player.saveCdDatas({slot(5, 0, 0, true), slot(5, 1, 0, true)});
  ResponderManager::dispatch<kEventCdQueueUpdate>();
  EXPECT_EQ(textAt(content(window), "txt_queue"), "Production queue 0/2");
  ASSERT_TRUE(tapAt(content(window), "btn_upgrade"));
  std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3258);
  // The body carries the template id and the amount, not the uuid 7 of the owned units.
  EXPECT_EQ(sent[0].body, test::wireBody(int32_t(100), int32_t(3)));
  endFrame();
  EXPECT_EQ(m_modules->getModule(module::kBuildArmy), nullptr);
  (void)row;
}

TEST_F(BuildArmyTest, AmountZeroBelowAPositiveMaximumSendsNothingAndCloses) {
  SoldierTemplate& row = tank();
  row.makeneedGold = 0;
  setResource(3, 0);
  setFreePopulation(14);  // maximum 7
  BuildArmyModule* window = open();
  drag(window, 0);
  // This differs from a maximum of 0, where the window stays open behind the barracks question:
  // here 7 units would fit, and confirming none just closes it.
  ASSERT_EQ(window->getChosenCount(), 0);
  EXPECT_EQ(costs(window), (std::vector<std::string>{"Diamonds 10"})) << "no gold row, gold not tested";
  ASSERT_TRUE(tapAt(content(window), "btn_upgrade"));
  endFrame();
  EXPECT_TRUE(toasts.empty());
  EXPECT_TRUE(takeIds().empty());
  EXPECT_EQ(m_modules->getModule(module::kBuildArmy), nullptr);
}

// The content stands in the pop-up frame's centred slot: every control
// lies on the screen.
TEST_F(BuildArmyTest, EveryControlLiesOnTheScreen) {
  tank();
  setFreePopulation(10);
  BuildArmyModule* window = open();
  for (const char* path : {"btn_info", "btn_reduce", "slider_count", "btn_plus", "btn_buy", "btn_upgrade"})
    EXPECT_EQ(offScreen(content(window), path), "");
}

TEST_F(BuildArmyTest, PropertyChangesRedrawAndTheButtonsOpenTheirWindows) {
  tank();
  setFreePopulation(10);
  BuildArmyModule* window = open();
  // All 100 places are now in use, but the label keeps its old 10 until an event with a bit the
  // window listens to.
  m_player.getMutableHuman().armyInUse = 100;
  ResponderManager::dispatch<kEventPropertyChanged>(0x20000);
  EXPECT_EQ(textAt(content(window), "txt_desc_Copy"), "Population 2/10") << "not a bit it listens to";
  ResponderManager::dispatch<kEventPropertyChanged>(0x4000);
  EXPECT_EQ(textAt(content(window), "txt_desc_Copy"), "Population 2/0");
  EXPECT_EQ(window->getMaximum(), 5) << "the maximum is kept from setData";

  ASSERT_TRUE(tapAt(content(window), "btn_info"));
  endFrame();
  auto* tip = dynamic_cast<SoldierInfoModule*>(m_modules->getModule(module::kSoldierInfo));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getParent(), LayerManager::PanelLayer());
  EXPECT_EQ(tip->getData().id, 100);
  tip->remove();
  endFrame();

  ASSERT_TRUE(tapAt(content(window), "btn_buy"));
  std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 854);
  // 5 and 1 are the type and index of the slot that SetUp left closed.
  EXPECT_EQ(sent[0].body, test::wireBody(short(5), short(1)));

  ASSERT_TRUE(tapAt(content(window), "txt_queue"));
  EXPECT_EQ(m_ui.calls.back(), "queue|2");
  m_modules->removeModule(module::kQueueList);
  endFrame();

  // Sounds of the earlier taps are taken away first, so that the count below covers the close
  // button alone.
  takeSounds();
  ASSERT_TRUE(tapAt(window->getFrame(), "btn_close"));
  endFrame();
  EXPECT_EQ(takeSounds().size(), 1u);
  EXPECT_EQ(m_modules->getModule(module::kBuildArmy), nullptr);
}

}  // namespace
}  // namespace zarn
