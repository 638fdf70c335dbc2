// The list pages of the activity window: rows, reward slots, claim buttons
// and their requests, another type's event ignored, the countdown on a
// settable clock, and the sign-in calendar and seven-day rows.
#include <gtest/gtest.h>

#include "ui/store/ActivityFirstChargeTab.h"
#include "ui/store/ActivityFixture.h"
#include "ui/store/ActivityMonthCardTab.h"
#include "ui/store/ActivityLevelupTab.h"
#include "ui/store/ActivityNormalTab.h"
#include "ui/store/ActivitySigninTab.h"

namespace zarn {
namespace {

// Brings up the activity window on one page, delivers server data to it and reads the outcome from
// its widgets and from the requests that went out. Data comes through infoArrives or a direct
// handler call such as GC_SIGN_DAILY, and the page has redrawn by the time that call returns. In
// the goal lists state 0 means claimed, 1 claimable and 2 still open. Reading the sent requests
// also takes them off the record, so a test that opens the window by hand takes the opening
// requests first and then sees just its own.
class ActivityTabsTest : public test::ActivityWindowTest {};

// Four goals cover the three states and zero, one and three rewards. Row indexes count from 0
// while goal ids start at 1, so row 2 holds goal 3.
TEST_F(ActivityTabsTest, TheNormalPageDrawsItsRowsAndClaimsUnderItsType) {
  auto* tab = openOn<ActivityNormalTab>(20);
  ASSERT_NE(tab, nullptr);
  RewardDestInfoData over = goal(1, 2, {reward(5, kCrate, 3)}, "Spend 10");
  // More gained than required: 10 - 12 would be -2, and the row has to stop at "0 more to go".
  over.destGotNum = 12;
  over.destReqNum = 10;
  RewardDestInfoData short3 = goal(2, 2, {reward(1, 3, 500), reward(5, kCrate), reward(2, kOfficer)});
  // The ordinary case for the lack text: 10 - 4 leaves "6 more to go".
  short3.destGotNum = 4;
  short3.destReqNum = 10;
  infoArrives(20, {over, short3, goal(3, 1), goal(4, 0, {reward(9, 1)})});
  auto* grid = tab->getGrid();
  ASSERT_EQ(grid->getItems().size(), 4u);
  EXPECT_EQ(text(row(grid, 0), "txt_title"), "Spend 10");
  EXPECT_EQ(text(row(grid, 0), "txt_lack"), "0 more to go");
  EXPECT_TRUE(visible(row(grid, 0), "txt_lack"));
  EXPECT_EQ(text(row(grid, 1), "txt_lack"), "6 more to go");
  // Slots: one reward shows slot 1 only; three show all; none hides all.
  struct Slots {
    std::size_t row;
    bool s1, s2, s3;
  };
  // Row 3 carries a reward of type 9, which has no item row here, and its slot is shown all the
  // same.
  for (const Slots& c : std::vector<Slots>{{0, true, false, false}, {1, true, true, true}, {2, false, false, false},
                                           {3, true, false, false}}) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(visible(row(grid, c.row), "item_1"), c.s1);
    EXPECT_EQ(visible(row(grid, c.row), "item_2"), c.s2);
    EXPECT_EQ(visible(row(grid, c.row), "item_3"), c.s3);
  }
  EXPECT_EQ(text(row(grid, 0), "item_1.icon_item.txt_count"), "x3");
  // Claim buttons by state; the lack text shows only while the goal is open.
  struct Button {
    std::size_t row;
    const char* title;
    bool on, glow, lack;
  };
  // Row 0 is the trap: its count is already past the requirement, yet the state from the server is
  // still 2, so the button stays off. State decides, not the numbers.
  for (const Button& c : std::vector<Button>{{0, "Collect", false, false, true}, {2, "Collect", true, true, false},
                                             {3, "Collected", false, false, false}}) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(text(row(grid, c.row), "btn_1"), c.title);
    EXPECT_EQ(enabled(row(grid, c.row), "btn_1"), c.on);
    EXPECT_EQ(visible(row(grid, c.row), "node_effect"), c.glow);
    EXPECT_EQ(visible(row(grid, c.row), "txt_lack"), c.lack);
  }
  EXPECT_TRUE(tapIn(row(grid, 2), "btn_1"));
  // The claim carries two little-endian 32-bit integers, the page's type and then the goal's id:
  // 14 hex is 20, followed by goal 3.
  EXPECT_EQ(sent(1), std::vector<std::string>{"3860:14 00 00 00 03 00 00 00"});
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

// Rows are reused when new data arrives, so whatever a fill does not set would survive from the
// goal drawn before. A reward without a template must therefore clear its icon and count itself.
TEST_F(ActivityTabsTest, AReusedRowWhoseRewardHasNoTemplateShowsNoIconOfTheGoalBefore) {
  auto* tab = openOn<ActivityNormalTab>(20);
  infoArrives(20, {goal(1, 1, {reward(5, kCrate, 3), reward(5, kCrate, 2)})});
  plat::Node* first = row(tab->getGrid(), 0);
  EXPECT_TRUE(visible(first, "item_1.icon_item.item_icon"));
  infoArrives(20, {goal(2, 1, {reward(5, 999, 1), reward(2, 998, 1)})});
  // The same node proves that the row was reused; with a fresh row the checks below would pass
  // without showing anything about leftovers.
  EXPECT_EQ(row(tab->getGrid(), 0), first);
  EXPECT_TRUE(visible(first, "item_1"));
  EXPECT_FALSE(visible(first, "item_1.icon_item.item_icon"));
  EXPECT_EQ(text(first, "item_1.icon_item.txt_count"), "");
  // The type 2 reward keeps its icon straight under the slot, without the icon_item level that the
  // type 5 reward has, so both layouts need clearing.
  EXPECT_FALSE(visible(first, "item_2.item_icon"));
  EXPECT_EQ(text(first, "item_2.txt_count"), "");
}

// Pages that have been made keep listening while another is shown, so a page has to filter by its
// own type. Type 12 differs from the others here: it has its own request and its own reply.
TEST_F(ActivityTabsTest, OnlyThePagesOwnEventRedrawsIt) {
  auto* tab = openOn<ActivityNormalTab>(20, {activity(20), activity(12)});
  infoArrives(20, {goal(1, 1)});
  infoArrives(21, {goal(1, 1), goal(2, 1)});
  EXPECT_EQ(tab->getGrid()->getItems().size(), 1u);
  ActivityHandler::GC_LIMITED_EXPEND_INFO("a", "b", "c", "d", 100, {goal(1, 1), goal(2, 1), goal(3, 1)});
  EXPECT_EQ(tab->getGrid()->getItems().size(), 1u);
  window()->showTab(12);
  auto* spending = page<ActivityNormalTab>(12);
  ASSERT_NE(spending, nullptr);
  // Type 12 asks with 3890 instead of the general 3858 request.
  EXPECT_EQ(sentIds(1), std::vector<short>{3890});
  infoArrives(12, {goal(1, 1)});
  // The general reply does not fill the type 12 page even when it carries the number 12; the list
  // comes from GC_LIMITED_EXPEND_INFO alone.
  EXPECT_TRUE(spending->getGrid()->getItems().empty());
  ActivityHandler::GC_LIMITED_EXPEND_INFO("a", "b", "c", "d", 100, {goal(1, 1), goal(2, 1)});
  EXPECT_EQ(spending->getGrid()->getItems().size(), 2u);
  // The empty list leaves the inner container as high as the view.
  infoArrives(20, {});
  EXPECT_TRUE(tab->getGrid()->getItems().empty());
}

// One reading of the countdown: how many seconds the server grants, how much of that passes before
// the page draws, and what the widget then says.
struct CountdownCase {
  int type;  // 20 normal, 3 level-up, 1 seven-day
  int secondsLeft;
  long long laterMs;  // between arrival and drawing
  bool shown;
  const char* text;
};

// Joins the window fixture with the parameter interface, so that each case starts from a freshly
// set up window.
class ActivityCountdownTest : public ActivityTabsTest, public testing::WithParamInterface<CountdownCase> {};

TEST_P(ActivityCountdownTest, TheCountdownDrawsTheRemainingTime) {
  const CountdownCase& c = GetParam();
  openOn<ActivityTabBase>(c.type);
  ActivityTabBase* tab = window()->getPage(c.type);
  ASSERT_NE(tab, nullptr);
  infoArrives(c.type, {goal(1, 1)}, c.secondsLeft);
  clock.advanceMs(c.laterMs);
  // The arrival has already drawn the page once with the full time; this second draw is the one
  // that sees the advanced clock.
  tab->updateView();
  // The seven-day page names its countdown widget differently from the other two pages.
  const char* widget = c.type == 1 ? "txt_time" : "txt_num";
  EXPECT_EQ(visible(tab->getContentRoot(), widget), c.shown);
  // A hidden widget's text has no meaning, so it is left unchecked.
  if (c.shown) {
    EXPECT_EQ(text(tab->getContentRoot(), widget), c.text);
  }
}

// Zero seconds hides the line on the normal page but reads "Ended" on types 3 and 1, while -1
// reads "Ended" on the normal page. That page counts whole days, so 90000 seconds (one day and an
// hour) give "1 days left"; type 3 lets the hours run on, so 86400 give 24:00:00. The 31-day case
// is 2,678,400,000 ms, above the signed 32-bit limit of 2,147,483,647. Time that runs out after
// arrival stops at 00:00:00 and does not turn into "Ended".
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ActivityCountdownTest,
    testing::Values(CountdownCase{20, 0, 0, false, ""}, CountdownCase{20, -1, 0, true, "Ended"},
                    CountdownCase{3, 0, 0, true, "Ended"}, CountdownCase{1, 0, 0, true, "Ended"},
                    CountdownCase{20, 90000, 0, true, "1 days left"},
                    CountdownCase{3, 86400, 0, true, "Time left 24:00:00"},
                    CountdownCase{3, 86401, 1000, true, "Time left 24:00:00"},
                    CountdownCase{1, 86399, 0, true, "Ends in 23:59:59"},
                    // A month in milliseconds passes 32 bits.
                    CountdownCase{20, 31 * 86400, 0, true, "31 days left"},
                    // Data that ran out before it was drawn.
                    CountdownCase{3, 10, 20000, true, "Time left 00:00:00"}));

// The schedule is known by its key, which is what lets a refill replace it and the end of the
// countdown remove it.
TEST_F(ActivityTabsTest, TheCountdownLowersOncePerSecondUnderOneKeyedSchedule) {
  auto* tab = openOn<ActivityLevelupTab>(3);
  infoArrives(3, {goal(1, 1)}, 3);
  EXPECT_TRUE(tab->isScheduled("ActivityLevelupTabSC"));
  EXPECT_EQ(text(tab->getContentRoot(), "txt_num"), "Time left 00:00:03");
  // A second fill replaces the schedule rather than adding one.
  infoArrives(3, {goal(1, 1)}, 2);
  // Seventy frames cover one second and not two, so 2 falls to 1. Had the first schedule survived
  // the second fill, two steps would have been taken and the text would read 00:00:00.
  world.frames(70);
  EXPECT_EQ(text(tab->getContentRoot(), "txt_num"), "Time left 00:00:01");
  // Far longer than the second that is left: the text must stop at zero and not go below it, and
  // the schedule must end.
  world.frames(200);
  EXPECT_EQ(text(tab->getContentRoot(), "txt_num"), "Time left 00:00:00");
  EXPECT_FALSE(tab->isScheduled("ActivityLevelupTabSC"));
  infoArrives(3, {goal(1, 1)}, 10);
  clock.advanceMs(20000);
  // Drawing data that has already run out (10 seconds granted, 20 passed) must also drop the
  // schedule that the arrival started.
  tab->updateView();
  EXPECT_FALSE(tab->isScheduled("ActivityLevelupTabSC"));
}

// The level-up page asks for its data behind the veil, which lifts when the reply comes. The third
// slot is placed by code from the second slot's position, so it moves just when a third reward
// exists.
TEST_F(ActivityTabsTest, TheLevelUpRowPutsEachRewardInItsSlotAndTheThirdBesideTheSecond) {
  auto* tab = openOn<ActivityLevelupTab>(3);
  EXPECT_TRUE(veilOpen());
  // The rewards mix types on purpose: each must land in the slot of its own position in the list,
  // whatever its type.
  infoArrives(3, {goal(7, 1, {reward(2, kOfficer), reward(5, kCrate, 2), reward(1, 3, 100)}, "Level 10"),
                  goal(8, 2, {reward(1, 3, 5), reward(1, 4, 6)})});
  EXPECT_FALSE(veilOpen());
  plat::Node* three = row(tab->getGrid(), 0);
  plat::Node* two = row(tab->getGrid(), 1);
  EXPECT_EQ(text(three, "txt_title"), "Level 10");
  EXPECT_EQ(text(three, "item_2.txt_count"), "x2");
  EXPECT_EQ(text(three, "item_3.icon_item.txt_count"), "x100");
  plat::Node* slot2 = DisplayUtil::FindChildByName(three, "item_2");
  plat::Node* slot3 = DisplayUtil::FindChildByName(three, "item_3");
  // Half of the two 110 widths is 110, less an overlap of 20, so the third slot sits 90 to the
  // right of the second.
  EXPECT_FLOAT_EQ(slot3->getPositionX(), slot2->getPositionX() + (110 + 110) * 0.5f - 20);
  // Two rewards hide the third slot and leave it where the layout has it.
  EXPECT_FALSE(visible(two, "item_3"));
  EXPECT_FLOAT_EQ(DisplayUtil::FindChildByName(two, "item_3")->getPositionX(), 320);
  EXPECT_TRUE(tapIn(three, "btn_1"));
  EXPECT_EQ(sent(1), std::vector<std::string>{"3860:03 00 00 00 07 00 00 00"});
  // getItem counts rows from 0, so 1 is the second row's button and 2 is past the end of the two
  // rows.
  EXPECT_EQ(tab->getItem(1), DisplayUtil::FindChildByName(two, "btn_1"));
  EXPECT_EQ(tab->getItem(2), nullptr);
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

// Three days are signed, so days 1 to 3 are marked received, day 4 is today's and glows, and later
// days are plain. The double-reward mark on day 5 depends on its VIP level and not on the signing
// state.
TEST_F(ActivityTabsTest, TodaysCellSignsInOnceAndASecondTapOpensTheTip) {
  activities.signDays = 3;
  auto* tab = openOn<ActivitySigninTab>(5);
  std::vector<RewardDestInfoData> days;
  for (int d = 1; d <= 6; ++d) days.push_back(goal(d, 2, {reward(5, kCrate, d)}));
  days[4].doubleVipLevel = 5;
  infoArrives(5, days);
  auto* grid = tab->getGrid();
  ASSERT_EQ(grid->getItems().size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(visible(row(grid, i), "icon_received"), i < 3);
    EXPECT_EQ(visible(row(grid, i), "node_effect"), i == 3);
    EXPECT_EQ(visible(row(grid, i), "node_vip"), i == 4);
  }
  EXPECT_EQ(text(row(grid, 4), "node_vip.txt"), "VIP5 x2");
  EXPECT_EQ(text(row(grid, 0), "txt_title"), "Day 1");
  // Four cells a row.
  EXPECT_FLOAT_EQ(grid->getItems()[4]->getPositionY(), -158);
  ui.collect();
  // The reward's icon under the finger shows its tip on every tap; the
  // cell adds one only when it does not sign in.
  const std::string crate = std::to_string(kCrate);
  EXPECT_TRUE(tapIn(row(grid, 3), "bg"));
  EXPECT_EQ(sentIds(1), std::vector<short>{3861});
  // The badge goes out on the tap itself, before the server has answered.
  EXPECT_FALSE(activities.getActivityInfoData(5)->badge);
  EXPECT_EQ(test::ShownLines(ui, "itemTip|").texts(), std::vector<std::string>{crate});
  // The tip lies over the cell; the player closes it first.
  ModuleManager::Instance()->removeModule(module::kItemTips);
  // The removed tip needs a frame to leave the scene; until then it would take the next tap.
  world.frames(1);
  EXPECT_TRUE(tapIn(row(grid, 3), "bg"));
  // The server has not confirmed yet and the day still counts as unsigned, but the cell must not
  // ask twice.
  EXPECT_TRUE(sentIds().empty());
  // One tip from the first tap plus two from the second, the icon's own and the cell's, make
  // three.
  EXPECT_EQ(test::ShownLines(ui, "itemTip|").texts(), (std::vector<std::string>{crate, crate, crate}));
  // The reply carries the new total of signed days, not the day just signed; the cells redraw from
  // it without a new list.
  ActivityHandler::GC_SIGN_DAILY(4);
  EXPECT_EQ(text(tab->getContentRoot(), "fnt_day"), "4");
  EXPECT_TRUE(visible(row(grid, 3), "icon_received"));
  EXPECT_FALSE(visible(row(grid, 3), "node_effect"));
  EXPECT_FALSE(visible(row(grid, 4), "icon_received"));
}

// With -1 signed days, a plain "signed days plus one" would give 0 and make the goal with id 0
// today's cell. That goal is in the list to catch this.
TEST_F(ActivityTabsTest, BeforeTheFirstSignInMessageNoCellSignsIn) {
  activities.signDays = -1;
  auto* tab = openOn<ActivitySigninTab>(5);
  infoArrives(5, {goal(1, 2, {reward(1, 3, 10)}), goal(0, 2)});
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(visible(row(tab->getGrid(), i), "icon_received"));
    EXPECT_FALSE(visible(row(tab->getGrid(), i), "node_effect"));
  }
  ui.collect();
  EXPECT_TRUE(tapIn(row(tab->getGrid(), 0), "bg"));
  EXPECT_TRUE(sentIds().empty());
  // The reward is of type 1 rather than an item, so neither the icon nor the cell opens an item
  // tip.
  EXPECT_TRUE(test::ShownLines(ui, "itemTip|").texts().empty());
}

// Day 3 is claimable, so day 4 carries the next-day mark. The glow and the next-day mark are
// separate nodes and sit on different rows.
TEST_F(ActivityTabsTest, TheSevenDayPageMarksTheNextDayAndClaimsUnderType1) {
  auto* tab = openOn<ActivitySevenLoginTab>(1);
  infoArrives(1, {goal(1, 0), goal(2, 0), goal(3, 1), goal(4, 2), goal(5, 2), goal(6, 2), goal(7, 2)});
  auto* grid = tab->getGrid();
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(visible(row(grid, i), "node_effect_day2"), i == 3);
    EXPECT_EQ(visible(row(grid, i), "node_effect"), i == 2);
  }
  EXPECT_EQ(text(row(grid, 2), "txt_title"), "Login day 3");
  EXPECT_TRUE(tapIn(row(grid, 2), "btn_1"));
  EXPECT_EQ(sent(1), std::vector<std::string>{"3860:01 00 00 00 03 00 00 00"});
}

}  // namespace
}  // namespace zarn

namespace zarn {
namespace {

class ActivityTeardownTest : public test::ActivityWindowTest {};

// For the sanitizer run: the countdown's schedule goes with the page.
TEST_F(ActivityTeardownTest, TheWindowClosedWhileAPageCountsDownLeavesNoTimerBehind) {
  // The window is opened by hand because three pages have to be made in turn, each left with a
  // countdown of 30 seconds.
  openWindow();
  activities.m_showTab = 3;
  listArrives({activity(3), activity(1), activity(20)});
  infoArrives(3, {goal(1, 1)}, 30);
  window()->showTab(1);
  infoArrives(1, {goal(1, 1)}, 30);
  window()->showTab(20);
  infoArrives(20, {goal(1, 1)}, 30);
  world.frames(70);
  window()->remove();
  // Long enough for a schedule that outlived its page to fire and touch freed memory.
  world.frames(200);
  EXPECT_EQ(window(), nullptr);
  // Replies that come after the window went reach nothing.
  infoArrives(3, {goal(1, 1)}, 30);
  ActivityHandler::GC_SIGN_DAILY(2);
  world.frames(70);
}

}  // namespace
}  // namespace zarn

namespace zarn {
namespace {

class ActivityFirstChargeTest : public test::ActivityWindowTest {
protected:
  // The pending tab must be set before the list arrives, since the window reads it at that moment.
  // The result is null when the page was not made.
  ActivityFirstChargeTab* openFirstCharge() {
    openWindow();
    activities.m_showTab = 4;
    listArrives({activity(4)});
    return page<ActivityFirstChargeTab>(4);
  }
};

TEST_F(ActivityFirstChargeTest, FiveSlotsAtMostAndAMissingRowKeepsItsNumber) {
  ActivityFirstChargeTab* tab = openFirstCharge();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(sentIds(2), (std::vector<short>{3851, 3863}));
  // Until the server has told the state the button takes no tap.
  EXPECT_FALSE(enabled(tab->getContentRoot(), "btn_1"));
  struct Case {
    std::vector<RewardBonusInfoData> rewards;
    std::vector<bool> shown;
  };
  std::vector<RewardBonusInfoData> seven(7, reward(1, 3, 10));
  // Each reply is drawn over the one before. Seven rewards fill the five slots and the rest are
  // dropped. A reward without a template leaves its own slot empty instead of moving the next one
  // up, so item 999 hides slot 1 and the second reward stays in slot 2.
  for (const Case& c : std::vector<Case>{{seven, {true, true, true, true, true}},
                                         {{reward(5, 999), reward(1, 3, 5)}, {false, true, false, false, false}},
                                         {{reward(2, kOfficer), reward(5, kCrate)}, {true, true, false, false, false}}}) {
    ActivityHandler::GC_FIRST_CHARGE_INFO("a", "b", c.rewards, 1);
    for (int i = 1; i <= 5; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(visible(tab->getContentRoot(), "item_" + std::to_string(i)), c.shown[i - 1]);
    }
  }
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

// State 2 leads to the top-up window and sends nothing, state 1 sends the collect request, and
// state 0 switches the button off.
TEST_F(ActivityFirstChargeTest, TheButtonTopsUpCollectsOrRests) {
  ActivityFirstChargeTab* tab = openFirstCharge();
  sentIds(2);
  ActivityHandler::GC_FIRST_CHARGE_INFO("a", "b", {}, 2);
  EXPECT_EQ(text(tab->getContentRoot(), "btn_1"), "Top up");
  EXPECT_FALSE(visible(tab->getContentRoot(), "node_effect"));
  EXPECT_TRUE(tapIn(tab->getContentRoot(), "btn_1"));
  EXPECT_TRUE(sentIds().empty());
  EXPECT_EQ(test::ShownLines(ui, "charge").texts().size(), 1u);
  ActivityHandler::GC_FIRST_CHARGE_INFO("a", "b", {}, 1);
  EXPECT_TRUE(visible(tab->getContentRoot(), "node_effect"));
  EXPECT_TRUE(tapIn(tab->getContentRoot(), "btn_1"));
  EXPECT_EQ(sentIds(1), std::vector<short>{3865});
  ActivityHandler::GC_FIRST_CHARGE_INFO("a", "b", {}, 0);
  EXPECT_EQ(text(tab->getContentRoot(), "btn_1"), "Collected");
  EXPECT_FALSE(enabled(tab->getContentRoot(), "btn_1"));
}

}  // namespace
}  // namespace zarn

namespace zarn {
namespace {

class ActivityCardTest : public test::ActivityWindowTest {
protected:
  // Returns the base type because the card pages are read through their widgets alone; the pending
  // tab is set before the list for the window to pick it up.
  ActivityTabBase* openCard(int type) {
    openWindow();
    activities.m_showTab = type;
    listArrives({activity(type)});
    return window()->getPage(type);
  }
};

TEST_F(ActivityCardTest, TheMonthCardButtonCollectsBuysOrRests) {
  ActivityTabBase* tab = openCard(7);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(sentIds(2), (std::vector<short>{3851, 3868}));
  // Before any message: state 0.
  EXPECT_EQ(text(tab->getContentRoot(), "btn_1"), "Collected");
  // What the server reports, and what the button must then say and do: send a request, open the
  // top-up window or neither.
  struct Case {
    int state;
    int daysLeft;
    const char* title;
    bool on;
    std::vector<short> sent;
    std::size_t topUps;
  };
  // State 3 is the one that also depends on the days left: with 0 the card can be bought again,
  // with 5 it rests as collected. State 2 offers the purchase even with 10 days left.
  for (const Case& c : std::vector<Case>{{1, 0, "Collect", true, {3870}, 0},
                                         {0, 0, "Collected", false, {}, 0},
                                         {2, 10, "Buy", true, {}, 1},
                                         {3, 0, "Buy", true, {}, 1},
                                         {3, 5, "Collected", false, {}, 0}}) {
    // Joins both inputs into one number, so state 3 with 5 days left is reported as 305.
    SCOPED_TRACE(c.state * 100 + c.daysLeft);
    ActivityHandler::GC_MONTH_CARD_INFO("a", "b", "c", 30, 300, 100, 0, c.state, true, c.daysLeft);
    EXPECT_EQ(text(tab->getContentRoot(), "btn_1"), c.title);
    EXPECT_EQ(enabled(tab->getContentRoot(), "btn_1"), c.on);
    // A disabled button takes no tap.
    EXPECT_EQ(tapIn(tab->getContentRoot(), "btn_1"), c.on);
    EXPECT_EQ(sentIds(c.sent.size()), c.sent);
    BaseUIModule* topUp = world.modules->getModule(module::kCharge);
    EXPECT_EQ(topUp != nullptr, c.topUps > 0);
    // The top-up window must be gone before the next case, or its presence would be counted there
    // and it would lie over the button.
    if (topUp) topUp->remove();
    world.frames(1);
  }
  EXPECT_EQ(text(tab->getContentRoot(), "txt_info_Copy_Copy"), "100 diamonds a day");
  EXPECT_TRUE(visible(tab->getContentRoot(), "Text_10"));
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

// The same state number reads differently per card: 2 is a disabled "Not yet" on the guild card
// and an enabled "Buy" on the lifelong one.
TEST_F(ActivityCardTest, TheGuildAndLifelongCardsDrawTheirStates) {
  ActivityTabBase* guildCard = openCard(8);
  ASSERT_NE(guildCard, nullptr);
  EXPECT_EQ(sentIds(3), (std::vector<short>{3851, 3871, 1913}));
  ActivityHandler::GC_GUILD_MONTH_CARD_INFO("a", "b", "c", 30, 300, 100, 0, 2, 4);
  EXPECT_EQ(text(guildCard->getContentRoot(), "btn_1"), "Not yet");
  EXPECT_FALSE(enabled(guildCard->getContentRoot(), "btn_1"));
  EXPECT_EQ(text(guildCard->getContentRoot(), "txt_date_Copy"), "Cards in the guild: 0");
  // openCard opens the window afresh, so the first one has to leave, with a frame for the removal
  // to take effect.
  window()->remove();
  world.frames(1);
  ActivityTabBase* life = openCard(11);
  ASSERT_NE(life, nullptr);
  sentIds(2);
  ActivityHandler::GC_LIFE_LONG_CARD_INFO("a", "b", "c", 5, 6, 7, 2);
  EXPECT_EQ(text(life->getContentRoot(), "btn_1"), "Buy");
  EXPECT_EQ(text(life->getContentRoot(), "txt_num"), "7");
  EXPECT_TRUE(tapIn(life->getContentRoot(), "btn_1"));
  EXPECT_EQ(test::ShownLines(ui, "charge").texts().size(), 1u);
  ActivityHandler::GC_LIFE_LONG_CARD_INFO("a", "b", "c", 5, 6, 7, 1);
  EXPECT_TRUE(tapIn(life->getContentRoot(), "btn_1"));
  EXPECT_EQ(sentIds(1), std::vector<short>{3881});
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

}  // namespace
}  // namespace zarn
