// The headquarters popup: tab 2 gated by function 184 and tab 3 moving when
// it opens, the code-break states with their requests and the local
// notification scheduled once, the overview rows and the breakdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildingFixture.h"
#include "core/TimeUtil.h"
#include "data/ActivityModel.h"
#include "data/template/GuideTemplates.h"
#include "support/RecordingSdkHost.h"
#include "ui/city/building/SilingbuModule.h"

namespace zarn {
namespace {

// Opens the headquarters popup of building 1 and plays the server's part: merit() stores an
// activity state in the model and raises the event that makes the tab redraw. SetUp puts a single
// row in the function table, which opens function 184 once building 7 has level 5, so tab 2 is
// available unless a test lowers that building. Requests are read back from the loopback
// connection and notifications from the recording host, while meritTab and shownGroups find the
// tab and report the state on show.
class SilingbuTest : public test::BuildingTest {
protected:
  void SetUp() override {
    BuildingTest::SetUp();
    // The table is dropped and made anew before the row goes in, so 184 is decided by this row
    // alone: param1 names building 7 and param2 the level 5 it needs.
    GameFuncTemplate::Destroy();
    GameFuncTemplate::Init();
    GameFuncTemplate merit;
    merit.id = 1;
    merit.funcId = 184;
    merit.condition = 2;
    merit.param1 = 7;
    merit.param2 = 5;
    GameFuncTemplate::Instance()->add(merit);
    m_buildings.saveBuildingDatas({record(1, 3, "HQ"), record(7, 5, "Academy")});
  }
  void TearDown() override {
    // The one-row table is dropped here so that it does not outlive the test.
    GameFuncTemplate::Destroy();
    BuildingTest::TearDown();
  }
  SilingbuModule* hq() { return dynamic_cast<SilingbuModule*>(open(1)); }
  // A merit state as 3875 brings it.
  void merit(std::array<int, 6> values, int secondsLeft, int rewards) {
    // The six values are two modes of three: minutes, reward and cost. {45, 10, 0, 120, 30, 0}
    // offers 45 minutes and 120 minutes, both free, and -1 minutes means that the mode is not
    // offered.
    m_activities.merit.values = values;
    // The cast comes before the multiplication, so the product is formed in 64 bits. The stored
    // time below is the moment from which this countdown runs.
    m_activities.merit.countdownMs = static_cast<int64_t>(secondsLeft) * 1000;
    m_activities.merit.storedTime = time.getMilliseconds();
    m_activities.merit.rewardsReady = rewards;
    ResponderManager::dispatch<kEventMeritActivityInfo>();
  }
  ActivityMeritTab* meritTab(SilingbuModule* popup) {
    // Showing the tab sends request 3874, so a test that checks later requests takes this one
    // first.
    popup->showTab(2);
    return tabOf<ActivityMeritTab>(popup, 2);
  }
  static std::vector<std::string> shownGroups(ActivityMeritTab* tab) {
    std::vector<std::string> shown;
    // The groups are tried in a fixed order and the visible ones collected, so a state that
    // wrongly showed two groups would fail the comparison with a single name.
    for (const char* group : {"node_1", "node_2", "node_get", "node_countdown", "node_no"})
      if (visibleAt(tab->getContentRoot(), group)) shown.push_back(group);
    return shown;
  }

  ActivityModel m_activities;
  test::RecordingSdkHost m_sdk;
};

TEST_F(SilingbuTest, TabTwoWaitsForFunction184AndTabThreeMovesWhenItOpens) {
  // Level 1 is below the 5 that the row asks for, so the popup opens with function 184 closed.
  m_buildings.updateBuildingData(record(7, 1, "Academy"));
  SilingbuModule* popup = hq();
  ASSERT_NE(popup, nullptr);
  plat::Node* root = popup->getContentRoot();
  EXPECT_FALSE(visibleAt(root, "tab.tab_2"));
  plat::Node* tab3 = DisplayUtil::FindChildByName(root, "tab.tab_3");
  // While tab 2 is hidden, tab 3 stands one spacing from tab 1 and leaves no gap. Once the
  // function opens it moves to two spacings.
  EXPECT_FLOAT_EQ(tab3->getPositionX(), popup->getTab1X() + popup->getTabSpacing());
  // Called directly, since the hidden tab cannot be tapped: showTab itself has to refuse, keep tab
  // 1, show one tip and send nothing.
  popup->showTab(2);
  EXPECT_EQ(popup->getCurTab(), 1);
  EXPECT_EQ(toasts.size(), 1u) << "the locked-function tip";
  EXPECT_TRUE(takeIds().empty());

  m_buildings.updateBuildingData(record(7, 5, "Academy"));
  // The event reaches the popup while it is open, so the tabs must be laid out again without
  // reopening it.
  ResponderManager::dispatch<kEventFuncOpenClosed>();
  EXPECT_TRUE(visibleAt(root, "tab.tab_2"));
  EXPECT_FLOAT_EQ(tab3->getPositionX(), popup->getTab1X() + 2 * popup->getTabSpacing());
  ASSERT_TRUE(tapAt(root, "tab.tab_2"));
  EXPECT_EQ(popup->getCurTab(), 2);
  EXPECT_EQ(takeIds(1), std::vector<short>{3874});
  ASSERT_TRUE(tapAt(root, "tab.tab_3"));
  ASSERT_TRUE(tapAt(root, "tab.tab_2"));
  EXPECT_EQ(takeIds(3), (std::vector<short>{730, 3874})) << "each display asks again";
}

TEST_F(SilingbuTest, TheMeritStatesShowTheirGroupAndStartWithTheirMode) {
  ActivityMeritTab* tab = meritTab(hq());
  ASSERT_NE(tab, nullptr);
  plat::Node* root = tab->getContentRoot();
  takeIds(1);
  // 45 minutes stay in minutes and 120 become "2 h". The cost of 0 hides the cost node.
  merit({45, 10, 0, 120, 30, 0}, 0, 0);
  EXPECT_EQ(shownGroups(tab), std::vector<std::string>{"node_1"});
  EXPECT_EQ(titleAt(root, "node_1.btn_1"), "45 min");
  EXPECT_EQ(titleAt(root, "node_1.btn_2"), "2 h");
  EXPECT_EQ(textAt(root, "node_1.txt_num_2"), "30");
  EXPECT_FALSE(visibleAt(root, "node_1.node_cost"));
  ASSERT_TRUE(tapAt(root, "node_1.btn_2"));
  std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3876);
  // The request carries the number of the mode, 2, and not its length of 120 minutes.
  EXPECT_EQ(sent[0].body, test::wireBody(short(2)));

  // The modes are the same as before. The 500 waiting with no time left is what turns the offer
  // into the collect state.
  merit({45, 10, 0, 120, 30, 0}, 0, 500);
  EXPECT_EQ(shownGroups(tab), std::vector<std::string>{"node_get"});
  EXPECT_EQ(textAt(root, "node_get.txt_num"), "500");
  ASSERT_TRUE(tapAt(root, "node_get.btn_get"));
  EXPECT_EQ(takeIds(1), std::vector<short>{3877});

  // With the first mode at -1 the popup shows the single-offer group for the second. Its 90
  // minutes are cut to whole hours, 90 / 60 = 1, so the title reads "1 h".
  merit({-1, 0, 0, 90, 40, 25}, 0, 0);
  EXPECT_EQ(shownGroups(tab), std::vector<std::string>{"node_2"});
  EXPECT_EQ(titleAt(root, "node_2.btn_1"), "1 h");
  EXPECT_EQ(textAt(root, "node_2.node_cost.txt_zuanshi_num"), "25");
  ASSERT_TRUE(tapAt(root, "node_2.btn_1"));
  sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  // The button is the first of its group but stands for the second mode, so the body is 2 again.
  EXPECT_EQ(sent[0].body, test::wireBody(short(2)));

  merit({-1, 0, 0, -1, 0, 0}, 0, 0);
  EXPECT_EQ(shownGroups(tab), std::vector<std::string>{"node_no"});
}

TEST_F(SilingbuTest, ARunningJobCountsDownAsksAgainAtZeroAndNotifiesOnce) {
  ActivityMeritTab* tab = meritTab(hq());
  plat::Node* root = tab->getContentRoot();
  merit({45, 10, 0, 120, 30, 0}, 0, 0);  // idle
  EXPECT_TRUE(m_sdk.calls.empty());
  // Taken before the job starts, since the notification is due at this time plus the 3 seconds
  // left. The comparison holds because the clock does not move in between.
  const long long wallNow = TimeUtil::getCurTime();
  merit({45, 10, 0, 120, 30, 0}, 3, 7);  // the job just started
  ASSERT_EQ(m_sdk.calls.size(), 1u);
  EXPECT_EQ(m_sdk.calls[0], "setLocalNotice(" + std::to_string(wallNow + 3000) +
                                "|Code break|The code is broken: collect the reward)");
  // The 7 is already set, yet the countdown group is shown: a reward can be collected only when no
  // time is left.
  EXPECT_EQ(shownGroups(tab), std::vector<std::string>{"node_countdown"});
  EXPECT_EQ(textAt(root, "node_countdown.txt_time"), "00:00:03");
  EXPECT_EQ(textAt(root, "node_countdown.txt_num"), "7");
  takeIds(1);
  // Two ticks take 3 to 1 without a request. The third reaches 0 and asks the server for the new
  // state.
  tick(2);
  EXPECT_EQ(textAt(root, "node_countdown.txt_time"), "00:00:01");
  EXPECT_TRUE(takeIds().empty());
  tick();
  EXPECT_EQ(takeIds(1), std::vector<short>{3874});
  // Reopened while the job runs: no second notification.
  merit({45, 10, 0, 120, 30, 0}, 100, 7);
  m_modules->removeAllModules();
  endFrame();
  // The new tab meets a running job with no earlier state of its own. It must not take that for a
  // job just started, so the count of calls stays at 1.
  tab = meritTab(hq());
  merit({45, 10, 0, 120, 30, 0}, 90, 7);
  EXPECT_EQ(m_sdk.calls.size(), 1u);
}

TEST_F(SilingbuTest, APopupReplacedOrClosedWhileTheJobCountsDownStopsCleanly) {
  meritTab(hq());
  merit({45, 10, 0, 120, 30, 0}, 30, 1);
  tick();
  meritTab(hq());  // a new headquarters popup replaces the counting one
  merit({45, 10, 0, 120, 30, 0}, 30, 1);
  // If the replaced popup were still counting, these ticks would reach its freed tab.
  tick(2);
  m_modules->removeAllModules();
  tick(2);
  // The event is raised with no popup open, so a tab that had stayed registered would be called
  // here.
  merit({45, 10, 0, 120, 30, 0}, 30, 1);
  EXPECT_EQ(m_modules->getModule(module::kSilingbu), nullptr);
}

TEST_F(SilingbuTest, TheOverviewRowsAndTheBreakdown) {
  SilingbuModule* popup = hq();
  popup->showTab(3);
  auto* tab = tabOf<ResManagerTab>(popup, 3);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(takeIds(1), std::vector<short>{730});
  ResourceOverallInfoData gold;
  // The numbers differ so that each text below can be traced to its field: 12 in value5 becomes
  // "12%", 100 in value7 becomes "100/h" and 2 in value8 follows "Gold mine".
  gold.resId = 3;
  gold.amount = 5000;
  gold.capacity = 4000;
  gold.outputPerHour = 300;
  gold.value5 = 12;
  gold.value6 = 3;
  gold.value7 = 100;
  gold.value8 = 2;
  gold.value9 = 80;
  gold.value10 = 1;
  gold.value12 = 0;
  // Food copies gold and changes just the id and the amount, so its 10 of 4000 is the counterpart
  // to gold's 5000 of 4000.
  ResourceOverallInfoData food = gold;
  food.resId = 4;
  food.amount = 10;
  m_player.saveResInfoDatas({gold, food});
  ResponderManager::dispatch<kEventResourceOverallInfo>();
  ASSERT_EQ(tab->getGrid()->getItems().size(), 2u);
  plat::Node* goldRow = tab->getGrid()->getItems()[0];
  EXPECT_EQ(textAt(goldRow, "res_summary_item.txt_name"), "Gold");
  EXPECT_EQ(textAt(goldRow, "res_summary_item.txt_total_num"), "5000/4000");
  EXPECT_EQ(textAt(goldRow, "res_summary_item.txt_output_num"), "300/h");
  auto colour = [](plat::Node* row) {
    auto* text = DisplayUtil::FindChildAs<plat::ui::Text>(row, "res_summary_item.txt_total_num");
    return text->getTextColor();
  };
  // The limit shows in the green channel: 0 makes gold's total red, while food, below its limit,
  // keeps 255.
  EXPECT_EQ(colour(goldRow).r, 255);
  EXPECT_EQ(colour(goldRow).g, 0) << "over the storage limit: red";
  EXPECT_EQ(colour(tab->getGrid()->getItems()[1]).g, 255);

  ASSERT_TRUE(tapAt(goldRow, "res_summary_item.btn_info"));
  auto* detail = dynamic_cast<ResDetailModule*>(m_modules->getModule(module::kResDetail));
  ASSERT_NE(detail, nullptr);
  plat::Node* info = detail->getInfo();
  EXPECT_EQ(textAt(detail->getContentRoot(), "Node_2.txt_title"), "Gold output");
  EXPECT_EQ(textAt(info, "txt_num"), "12%");
  EXPECT_EQ(textAt(info, "txt_2"), "Gold mine 2");
  EXPECT_EQ(textAt(info, "txt_1_num"), "100/h");
  // Here too the green channel tells the colours apart: 215 on the first line and 255 on the
  // second.
  EXPECT_EQ(DisplayUtil::FindChildAs<plat::ui::Text>(info, "txt_1_num")->getTextColor().g, 215);
  EXPECT_EQ(DisplayUtil::FindChildAs<plat::ui::Text>(info, "txt_2_num")->getTextColor().g, 255);
  EXPECT_EQ(textAt(info, "txt_3_num"), "Locked");
}

}  // namespace
}  // namespace zarn
