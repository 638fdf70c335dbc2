// A building upgraded from its popup over the real socket: opened through
// the registry as a tap in the city opens it, Upgrade sends 804, the queue
// turns busy and the queue list counts the job down; the speed-up or the
// server's clock ends it and the 803 raises the popup's level. Then each
// other request of these windows makes one round trip and is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LangManager.h"
#include "core/ResManager.h"
#include "core/ScriptManager.h"
#include "data/ActivityModel.h"
#include "data/BuildingModel.h"
#include "data/GameFuncModel.h"
#include "data/PlayerModel.h"
#include "data/RecordBuilders.h"
#include "data/template/DefenseTemplates.h"
#include "net/protocol/GameServerFixture.h"
#include "platform/LuaEngine.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tools/loopback/BuildingReplies.h"
#include "ui/city/building/BuildingTabJianZao.h"
#include "ui/city/building/DefenseTabs.h"
#include "ui/city/building/QueueListModule.h"
#include "ui/city/building/ResourceLevyModule.h"
#include "ui/city/building/SilingbuModule.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {
namespace {

std::string textAt(plat::Node* root, const std::string& path) {
  auto* text = DisplayUtil::FindChildAs<plat::ui::Text>(root, path);
  return text ? text->getString() : std::string("<none>");
}

// The sample script's texts for the length of a test.
struct SampleTexts {
  // The script manager gets the Lua engine before the texts are initialised, and the members are
  // declared in that same order.
  SampleTexts() {
    scripts.init(plat::LuaEngine::getInstance());
    texts.init();
  }
  // The body runs before the members are destroyed, so the engine goes first and then texts,
  // scripts and paths, in reverse order of declaration.
  ~SampleTexts() { plat::LuaEngine::destroyInstance(); }
  ResManager paths;  // where the script lies
  ScriptManager scripts;
  LangManager texts;
};

// Holds both ends of the connection: the client's models and the state the loopback server answers
// from. The server's replies work on this same city object, so a test changes a later answer by
// assigning to city before the request, and can read back what the server recorded.
class CityPopupsE2ETest : public test::GameServerTest {
protected:
  // Builds a city whose numbers the tests rely on: a level 1 farm with a 10 second upgrade, a gun
  // with 100 of 500 durability, and one open queue slot beside a shut one. The base fixture comes
  // first because it provides the peer that is configured here.
  void SetUp() override {
    GameServerTest::SetUp();
    peer.config().roles.resize(1);
    peer.config().roles[0].roleId = 0x31;
    BuildingInfoData hq = test::building(1, 5);
    hq.name = "HQ";
    BuildingInfoData farm = test::building(24, 1);
    farm.name = "Farm";
    farm.timer = 10000;
    BuildingInfoData gun = test::building(30, 1);
    gun.name = "Railgun";
    gun.featureStr = R"({"hp": 100})";
    city.buildings = {hq, farm, gun};
    CdQueueInfoData open;
    open.queueType = 1;
    open.slotIndex = 0;
    open.opened = true;
    open.idle = true;
    // Copied from the open slot, so the two differ just in index and in being opened. The queue
    // label therefore starts at 0/1 and can grow to 0/2 once this slot is bought.
    CdQueueInfoData shut = open;
    shut.slotIndex = 1;
    shut.opened = false;
    city.queues = {open, shut};
    // Ten seconds in milliseconds, which the queue list shows as 00:00:10. The farm's own timer
    // above has the same length.
    city.upgradeMs = 10000;
    loopback::installBuildingReplies(peer, city);
    // The table is a process-wide singleton. Destroying it before Init drops rows that an earlier
    // test may have left, so the row added below stands alone.
    DefenseTemplate::Destroy();
    DefenseTemplate::Init();
    DefenseTemplate row;
    row.id = 1;
    row.buildingId = 30;
    row.level = 1;
    row.maxLevel = 1;
    row.hp = 500;
    row.totalHp = 500;
    row.repairCostGold = 1;
    DefenseTemplate::Instance()->add(row);
  }
  void TearDown() override {
    DefenseTemplate::Destroy();
    GameServerTest::TearDown();
  }

  // Logs in, has the server push the city, then waits for both the buildings and the type 1
  // queues, because the tests read the two straight away. The wrapper around the login is needed
  // since a fatal assertion inside a helper leaves that helper alone and would let this one run
  // on.
  void enterCity() {
    ASSERT_NO_FATAL_FAILURE(logInToGame());
    loopback::pushCityState(peer, city);
    ASSERT_TRUE(runUntil([&] { return buildings.isDataReady() && player.getCdDatasByType(1); }));
    // Indices 0 to 10 get 1000 each, enough for the gold repair below: 200 points at 1 gold
    // apiece.
    player.getMutableHuman().resources.assign(11, 1000);
    clock.advanceMs(1000);
  }
  // One second on the client clock and on the frame clock.
  void tick(int seconds = 1) {
    // Whole seconds are stepped one by one, so a countdown sees a frame for each of them instead
    // of one large jump. The server's job clock is not moved here; advanceBuildingClock does that.
    for (int i = 0; i < seconds; ++i) {
      clock.advanceMs(1000);
      testWorld.frame(1.0f);
    }
  }
  // Searches the whole list of ids the peer has received, so it proves that a request arrived at
  // least once, not when or how often.
  bool sent(short id) const {
    for (short received : peer.receivedIds())
      if (received == id) return true;
    return false;
  }
  ModuleManager& modules() { return *testWorld.modules; }

  PlayerModel player;
  BuildingModel buildings;
  ActivityModel activities;
  GameFuncModel funcs;
  loopback::BuildingServerState city;
  SampleTexts lang;
};

TEST_F(CityPopupsE2ETest, AnUpgradeRunsInTheQueueAndTheSpeedUpEndsIt) {
  enterCity();
  BuildingBaseModule* popup = modules().showBuildingModule(24, nullptr);
  ASSERT_NE(popup, nullptr);
  auto* tab = dynamic_cast<BuildingTabJianZao*>(popup->getTabView(1));
  ASSERT_NE(tab, nullptr);
  plat::Node* layout = tab->getLayout();
  EXPECT_EQ(textAt(popup->getContentRoot(), "txt_title"), "Farm (LV.1)");
  EXPECT_EQ(textAt(layout, "txt_queue"), "Build queue 0/1");

  ASSERT_TRUE(plat::ui::tapWidget(layout, "btn_upgrade"));
  // The tap returns before the answer has crossed the socket, so the test pumps until the model
  // reports a busy slot. The expectations after it depend on this wait.
  ASSERT_TRUE(runUntil([&] { return player.getCdCountsByType(1)->busy == 1; }));
  EXPECT_TRUE(sent(804));
  EXPECT_EQ(textAt(layout, "txt_queue"), "Build queue 1/1");

  ASSERT_TRUE(plat::ui::tapWidget(layout, "txt_queue"));
  auto* list = dynamic_cast<QueueListModule*>(modules().getModule(module::kQueueList));
  ASSERT_NE(list, nullptr);
  // Asserted rather than expected, because the next line indexes the first item.
  ASSERT_EQ(list->getGrid()->getItems().size(), 1u);
  QueueListItem* row = list->getGrid()->getItems()[0];
  EXPECT_EQ(textAt(row, "QueueItem.txt_countdown"), "00:00:10");
  // Two of the ten seconds pass, leaving 00:00:08. The list counts down on the client without a
  // further message from the server.
  tick(2);
  EXPECT_EQ(textAt(row, "QueueItem.txt_countdown"), "00:00:08");

  ASSERT_TRUE(plat::ui::tapWidget(row, "QueueItem.btn_speedup"));
  // The new level is the last sign of the finished job that the test waits for; title, list and
  // queue label are then checked without more pumping. The row pointer is not used past this
  // point, since the grid gives up its items.
  ASSERT_TRUE(runUntil([&] { return buildings.getBuildingLevel(24) == 2; }));
  EXPECT_TRUE(sent(853));
  EXPECT_EQ(textAt(popup->getContentRoot(), "txt_title"), "Farm (LV.2)");
  EXPECT_TRUE(list->getGrid()->getItems().empty());
  EXPECT_EQ(textAt(layout, "txt_queue"), "Build queue 0/1");
  EXPECT_TRUE(peer.sendsOk());
}

// Shows that the two clocks are separate. The client's countdown removes the row and frees the
// queue, but the level changes only when the server finishes the job by its own clock and says so.
TEST_F(CityPopupsE2ETest, TheClockRunsTheJobOutOnBothSides) {
  enterCity();
  BuildingBaseModule* popup = modules().showBuildingModule(24, nullptr);
  auto* tab = dynamic_cast<BuildingTabJianZao*>(popup->getTabView(1));
  ASSERT_TRUE(plat::ui::tapWidget(tab->getLayout(), "btn_upgrade"));
  ASSERT_TRUE(runUntil([&] { return player.getCdCountsByType(1)->busy == 1; }));
  auto* list = dynamic_cast<QueueListModule*>(modules().showQueueListModule(1));
  ASSERT_EQ(list->getGrid()->getItems().size(), 1u);
  // Ten steps of one second use up the 10000 ms of the upgrade exactly.
  tick(10);
  EXPECT_TRUE(list->getGrid()->getItems().empty()) << "the row ran out";
  EXPECT_EQ(player.getCdCountsByType(1)->busy, 0);
  // Still level 1 although the client's queue is already idle: running out locally must not grant
  // the level.
  EXPECT_EQ(buildings.getBuildingLevel(24), 1);
  // Moves the server's clock by the full job length, after which its message takes the farm to
  // level 2 and the open popup redraws its title.
  loopback::advanceBuildingClock(peer, city, 10000);
  ASSERT_TRUE(runUntil([&] { return buildings.getBuildingLevel(24) == 2; }));
  EXPECT_EQ(textAt(popup->getContentRoot(), "txt_title"), "Farm (LV.2)");
}

// Walks through the windows in one session, so later steps build on the state left by earlier
// ones. Server data is placed in city before the window or tab that asks for it is opened.
TEST_F(CityPopupsE2ETest, EachOtherRequestMakesOneRoundTripAndIsDrawn) {
  enterCity();
  // 807: the boost comes back in the building's feature string.
  BuildingBaseModule* farm = modules().showBuildingModule(24, nullptr);
  auto* tab = dynamic_cast<BuildingTabJianZao*>(farm->getTabView(1));
  ASSERT_TRUE(plat::ui::tapWidget(tab->getLayout(), "node_func.btn_speedup"));
  ASSERT_TRUE(runUntil([&] { return tab->isBoostRunning(); }));
  EXPECT_EQ(textAt(tab->getLayout(), "txt_time"), "Boost ends in 01:00:00");

  // 808: 809's toast, then the new durability.
  BuildingBaseModule* gun = modules().showBuildingModule(30, nullptr);
  gun->showTab(2);
  auto* repair = dynamic_cast<BuildingTabDefenseRepair*>(gun->getTabView(2));
  ASSERT_NE(repair, nullptr);
  // Half of the missing 400 points is 200, which takes the durability from 100 to 300 of 500.
  DisplayUtil::FindChildAs<plat::ui::Slider>(repair->getLayout(), "slider_count")->setPercent(50);
  ASSERT_TRUE(plat::ui::tapWidget(repair->getLayout(), "btn_upgrade"));
  ASSERT_TRUE(runUntil([&] { return textAt(repair->getLayout(), "txt_totalhp") == "Durability 300/500"; }));
  // Guards the call to back(), which is undefined on an empty list.
  ASSERT_FALSE(ui.calls.empty());
  EXPECT_EQ(ui.calls.back(), "notice|Defences repaired");

  // 813, 815: the levy window.
  LevyResourceInfoData gold;
  gold.resId = 3;
  gold.amount1 = 4;
  // Has to be in place before the window opens, because opening it sends the request that reads
  // it.
  city.levies = {gold};
  auto* levy = dynamic_cast<ResourceLevyModule*>(modules().showModule(module::kResourceLevy));
  // Slot 1 is gold. The window selects it when the first state arrives, so this wait also shows
  // that the reply has been handled.
  ASSERT_TRUE(runUntil([&] { return levy->getSelected() == 1; }));
  EXPECT_EQ(textAt(levy->getContentRoot(), "node_res.txt_1"), "4");
  ASSERT_TRUE(plat::ui::tapWidget(levy->getContentRoot(), "btn_levy"));
  // One levy uses up one from the first amount, 4 to 3, and the label follows from the server's
  // result.
  ASSERT_TRUE(runUntil([&] { return textAt(levy->getContentRoot(), "node_res.txt_1") == "3"; }));

  // 730, 3874, 3876, 3877: the headquarters' tabs.
  ResourceOverallInfoData food;
  food.resId = 4;
  food.amount = 77;
  city.overview = {food};
  auto* hq = dynamic_cast<SilingbuModule*>(modules().showBuildingModule(1, nullptr));
  ASSERT_NE(hq, nullptr);
  hq->showTab(3);
  auto* overview = dynamic_cast<ResManagerTab*>(hq->getTabView(3));
  // One entry in the server's overview gives one row in the grid.
  ASSERT_TRUE(runUntil([&] { return overview->getGrid()->getItems().size() == 1; }));
  hq->showTab(2);
  auto* merit = dynamic_cast<ActivityMeritTab*>(hq->getTabView(2));
  ASSERT_NE(merit, nullptr);
  ASSERT_TRUE(runUntil([&] { return merit->getNoticeState() == 1; }));
  EXPECT_TRUE(DisplayUtil::FindChildByName(merit->getContentRoot(), "node_1")->isVisible());
  ASSERT_TRUE(plat::ui::tapWidget(merit->getContentRoot(), "node_1.btn_1"));
  // The tap on the first button moves the notice from state 1 to state 2, and the countdown node
  // is shown for it.
  ASSERT_TRUE(runUntil([&] { return merit->getNoticeState() == 2; }));
  EXPECT_TRUE(DisplayUtil::FindChildByName(merit->getContentRoot(), "node_countdown")->isVisible());
  city.merit = {{45, 10, 0, 120, 30, 0, 0, 9}};
  // Closing the windows makes the reopened tab ask again and receive the merit entry just set. The
  // old hq and merit pointers belong to removed windows, so both are fetched anew.
  modules().removeAllModules();
  hq = dynamic_cast<SilingbuModule*>(modules().showBuildingModule(1, nullptr));
  hq->showTab(2);
  merit = dynamic_cast<ActivityMeritTab*>(hq->getTabView(2));
  ASSERT_TRUE(runUntil([&] { return DisplayUtil::FindChildByName(merit->getContentRoot(), "node_get")->isVisible(); }));
  ASSERT_TRUE(plat::ui::tapWidget(merit->getContentRoot(), "node_get.btn_get"));
  // This condition looks at the server's side, where the 9 from the entry is recorded. The client
  // hears of it later, hence the second wait for the node to disappear.
  ASSERT_TRUE(runUntil([&] { return city.meritCollected == 9; }));
  ASSERT_TRUE(runUntil([&] { return !DisplayUtil::FindChildByName(merit->getContentRoot(), "node_get")->isVisible(); }));

  // 854: a queue slot bought from the construct tab.
  hq->showTab(1);
  auto* hqTab = dynamic_cast<BuildingTabJianZao*>(hq->getTabView(1));
  ASSERT_TRUE(plat::ui::tapWidget(hqTab->getLayout(), "btn_buy"));
  // The shut slot from SetUp is now open, so the count goes from 1 to 2 while nothing is being
  // built: 0/2.
  ASSERT_TRUE(runUntil([&] { return player.getCdCountsByType(1)->opened == 2; }));
  EXPECT_EQ(textAt(hqTab->getLayout(), "txt_queue"), "Build queue 0/2");
  // Checked once at the end, since the peer keeps the ids of all the steps above. The id is
  // streamed to name the request that failed to arrive.
  for (short id : {807, 808, 813, 815, 730, 3874, 3876, 3877, 854}) EXPECT_TRUE(sent(id)) << id;
  EXPECT_TRUE(peer.sendsOk());
}

}  // namespace
}  // namespace zarn
