// The daily charge and cost pages (rows by state, their taps, the per-frame
// countdown and its catch-up) and the two fund pages (the offer, buying
// through the one purchase entry, rows and their layouts).
#include <gtest/gtest.h>


#include "data/ChargeModel.h"
#include "data/PlayerModel.h"
#include "ui/store/ActivityDailyTab.h"
#include "ui/store/ActivityFixture.h"
#include "ui/store/ActivityFundTab.h"

namespace zarn {
namespace {

class ActivityDailyFundTest : public test::ActivityWindowTest {
protected:
  // The window on the page of the type; what it sent first read.
  ActivityTabBase* openReading(int type, const std::vector<short>& requests) {
    openWindow();
    activities.m_showTab = type;
    listArrives({activity(type, true)});
    EXPECT_EQ(sentIds(requests.size()), requests);
    return window()->getPage(type);
  }
  static RewardDestInfoData amounts(RewardDestInfoData g, int got, int req) {
    g.destGotNum = got;
    g.destReqNum = req;
    return g;
  }
  static void fundArrives(int type, float price, bool bought, const std::vector<RewardDestInfoData>& goals) {
    if (type == ActivityGrowFundTab::kType)
      ActivityHandler::GC_INVEST_LEVELUP_INFO("a", "b", "fund.grow", price, 1000, 5000, bought, goals);
    else
      ActivityHandler::GC_INVEST_POWERUP_INFO("a", "b", "fund.power", price, 2000, 8000, bought, goals);
  }

  PlayerModel player;
};

TEST_F(ActivityDailyFundTest, DailyRowsDrawTheirButtonByStateAndPage) {
  struct Case {
    int type;
    int state;
    const char* title;
    bool on, glow, lack;
    int mode;
  };
  for (const Case& c : std::vector<Case>{{9, 0, "Collected", false, false, false, 1},
                                         {9, 1, "Collect", true, true, false, 2},
                                         {9, 2, "Top up", true, true, true, 3},
                                         {9, 5, "Top up", true, true, true, 3},
                                         {10, 0, "Collected", false, false, false, 1},
                                         {10, 1, "Collect", true, true, false, 2},
                                         {10, 2, "Collect", false, false, true, 0}}) {
    SCOPED_TRACE(c.type * 100 + c.state);
    ActivityTabBase* tab = openReading(c.type, {3851, 3858});
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(veilOpen());
    infoArrives(c.type, {amounts(goal(4, c.state, {reward(5, kCrate, 2)}), 150, 100),
                         amounts(goal(5, c.state), 40, 100)});
    EXPECT_FALSE(veilOpen());
    plat::Node* first = tab->getItem(0) ? tab->getItem(0)->getParent() : nullptr;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text(first, "txt_title"), c.type == 9 ? "Top up 100 diamonds today" : "Spend 100 diamonds today");
    EXPECT_EQ(text(first, "txt_lack"), "0 more to go");
    EXPECT_EQ(text(tab->getItem(1)->getParent(), "txt_lack"), "60 more to go");
    EXPECT_EQ(text(first, "btn_1"), c.title);
    EXPECT_EQ(enabled(first, "btn_1"), c.on);
    EXPECT_EQ(visible(first, "node_effect"), c.glow);
    EXPECT_EQ(visible(first, "txt_lack"), c.lack);
    EXPECT_EQ(text(first, "item_1.icon_item.txt_count"), "x2");
    EXPECT_FALSE(visible(first, "item_2"));
    EXPECT_EQ(tab->getItem(2), nullptr);
    // The tap: the top-up window on the third panel layer, a claim under
    // the page's type, or nothing.
    EXPECT_EQ(tapIn(first, "btn_1"), c.on);
    BaseUIModule* topUp = world.modules->getModule(module::kCharge);
    EXPECT_EQ(topUp != nullptr, c.mode == 3);
    if (topUp) {
      EXPECT_EQ(topUp->getParent(), LayerManager::PanelLv3Layer());
      topUp->remove();
    }
    if (c.mode == 2) {
      EXPECT_EQ(sent(1), std::vector<std::string>{c.type == 9 ? "3860:09 00 00 00 04 00 00 00"
                                                                : "3860:0A 00 00 00 04 00 00 00"});
    }
    EXPECT_TRUE(sentIds().empty());
    EXPECT_EQ(missedPaths(), std::vector<std::string>{});
    window()->remove();
    world.frames(1);
  }
}

TEST_F(ActivityDailyFundTest, TheDailyCountdownTakesAtMostOneSecondAFrame) {
  auto* tab = openOn<ActivityDailyChargeTab>(9, {activity(9), activity(10)});
  ASSERT_NE(tab, nullptr);
  infoArrives(9, {goal(1, 2)}, 3);
  // Another page's data leaves this one alone.
  infoArrives(10, {goal(1, 2), goal(2, 2)}, 50);
  EXPECT_EQ(tab->getGrid()->getItems().size(), 1u);
  plat::Node* root = tab->getContentRoot();
  EXPECT_EQ(text(root, "txt_time"), "Resets in 00:00:03");
  EXPECT_EQ(text(root, "txt_num"), "From from to to");
  // Frames of 0.4 s: the third takes a second (1.2, 0.2 kept), the fifth
  // the next (1.0).
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    tab->process(0.4f);
    shown.push_back(text(root, "txt_time"));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Resets in 00:00:03", "Resets in 00:00:03", "Resets in 00:00:02",
                                             "Resets in 00:00:02", "Resets in 00:00:01"}));
  // A stall of ten seconds still takes one; then it stops at zero.
  tab->process(10);
  EXPECT_EQ(text(root, "txt_time"), "Resets in 00:00:00");
  EXPECT_EQ(tab->remaining(), 0);
  tab->process(10);
  EXPECT_EQ(text(root, "txt_time"), "Resets in 00:00:00");
  // It keeps counting from the frame loop while another page is shown; a
  // new message resets it to the server's figure, not its arrival time.
  infoArrives(9, {goal(1, 2)}, 90061);
  clock.advanceMs(5000);
  window()->showTab(10);
  world.frames(60, 1.0f / 30);
  EXPECT_EQ(text(root, "txt_time"), "Resets in 25:00:59");
  infoArrives(9, {goal(1, 2)}, 0);
  world.frames(60, 1.0f / 30);
  EXPECT_EQ(text(root, "txt_time"), "Resets in 00:00:00");
}

TEST_F(ActivityDailyFundTest, TheFundOfferShowsItsPriceAndBuysOnceThroughThePurchaseEntry) {
  for (int type : {ActivityGrowFundTab::kType, ActivityPowerFundTab::kType}) {
    SCOPED_TRACE(type);
    player.getMutableHuman().power = 12345;
    ChargeModel charge;
    ActivityTabBase* tab = openReading(type, {3851, static_cast<short>(type == 13 ? 3882 : 3884)});
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(veilOpen());
    fundArrives(type, 29.99f, false, {goal(type == 13 ? -99 : 1, 1, {reward(1, 3, 800)}), goal(2, 2)});
    EXPECT_FALSE(veilOpen());
    plat::Node* root = tab->getContentRoot();
    struct Price {
      float price;
      const char* shown;
    };
    for (const Price& p : std::vector<Price>{{29.99f, "29.99"}, {30.0f, "30"}, {6.5f, "6.5"}, {0.0f, "0"}}) {
      fundArrives(type, p.price, false, {goal(1, 2)});
      EXPECT_EQ(text(root, "txt_num_1"), p.shown);
    }
    EXPECT_EQ(text(root, "txt_num_2"), type == 13 ? "1000" : "2000");
    EXPECT_EQ(text(root, "txt_num_3"), type == 13 ? "5000" : "8000");
    if (type == 14) {
      EXPECT_EQ(text(root, "txt_power"), "12345");
    }
    EXPECT_EQ(text(root, "btn_1"), "Buy");
    EXPECT_TRUE(visible(root, "node_effect"));
    EXPECT_TRUE(tapIn(root, "btn_1"));
    const std::string product = type == 13 ? "fund.grow" : "fund.power";
    EXPECT_EQ(sent(1), std::vector<std::string>{"3455:" + test::hexOf(std::string(1, static_cast<char>(product.size())) +
                                                                       std::string(1, '\0') + product)});
    // The order is awaited: a second tap buys nothing.
    EXPECT_TRUE(tapIn(root, "btn_1"));
    EXPECT_TRUE(sentIds().empty());
    fundArrives(type, 29.99f, true, {goal(1, 0)});
    EXPECT_EQ(text(root, "btn_1"), "Bought");
    EXPECT_FALSE(enabled(root, "btn_1"));
    EXPECT_FALSE(visible(root, "node_effect"));
    EXPECT_FALSE(tapIn(root, "btn_1"));
    EXPECT_TRUE(sentIds().empty());
    EXPECT_EQ(missedPaths(), std::vector<std::string>{});
    window()->remove();
    world.frames(1);
  }
}

TEST_F(ActivityDailyFundTest, FundRowsClaimUnderTheirTypeAndGrowRowsKeepTheirFirstLayout) {
  auto* grow = openOn<ActivityGrowFundTab>(13, {activity(13), activity(14)});
  ASSERT_NE(grow, nullptr);
  fundArrives(13, 10, false, {goal(-99, 2, {reward(1, 1, 300)}, "10"), goal(7, 1, {reward(1, 1, 500)}, "20"),
                              goal(8, 3)});
  auto* grid = grow->getGrid();
  ASSERT_EQ(grid->getItems().size(), 3u);
  EXPECT_STREQ(grid->getItems()[0]->getLayoutPath(), ActivityGrowFundItem::CSDActivityGrowFundItemFirst);
  EXPECT_STREQ(grid->getItems()[1]->getLayoutPath(), ActivityGrowFundItem::CSDActivityGrowFundItem);
  EXPECT_EQ(text(row(grid, 0), "txt_title"), "Level 10");
  EXPECT_EQ(text(row(grid, 0), "txt_num"), "300");
  EXPECT_EQ(text(row(grid, 2), "txt_num"), "0");
  struct Button {
    std::size_t row;
    const char* title;
    bool on, glow;
  };
  // An unknown state leaves the button as the layout had it.
  for (const Button& b : std::vector<Button>{{0, "Collect", false, false}, {1, "Collect", true, true},
                                             {2, "get", true, false}}) {
    SCOPED_TRACE(b.row);
    EXPECT_EQ(text(row(grid, b.row), "btn_1"), b.title);
    EXPECT_EQ(enabled(row(grid, b.row), "btn_1"), b.on);
    EXPECT_EQ(visible(row(grid, b.row), "node_effect"), b.glow);
  }
  EXPECT_TRUE(tapIn(row(grid, 1), "btn_1"));
  EXPECT_EQ(sent(1), std::vector<std::string>{"3860:0D 00 00 00 07 00 00 00"});
  EXPECT_EQ(grow->getItem(1), DisplayUtil::FindChildByName(row(grid, 1), "btn_1"));
  // The first goal moved: each row keeps the layout it was built with.
  fundArrives(13, 10, false, {goal(7, 0), goal(-99, 0)});
  EXPECT_STREQ(grid->getItems()[0]->getLayoutPath(), ActivityGrowFundItem::CSDActivityGrowFundItemFirst);
  EXPECT_STREQ(grid->getItems()[1]->getLayoutPath(), ActivityGrowFundItem::CSDActivityGrowFundItem);
  EXPECT_EQ(text(row(grid, 0), "btn_1"), "Collected");

  window()->showTab(14);
  auto* power = page<ActivityPowerFundTab>(14);
  ASSERT_NE(power, nullptr);
  fundArrives(14, 10, true, {goal(3, 1, {reward(5, kCrate, 4)}, "Power 50000")});
  plat::Node* first = row(power->getGrid(), 0);
  EXPECT_EQ(text(first, "txt_title"), "Power 50000");
  EXPECT_EQ(text(first, "txt_num"), "4");
  sentIds();
  EXPECT_TRUE(tapIn(first, "btn_1"));
  EXPECT_EQ(sent(1), std::vector<std::string>{"3860:0E 00 00 00 03 00 00 00"});
  // Only its own fill redraws it: neither the grow fund's message nor
  // another activity's data.
  fundArrives(13, 10, false, {goal(1, 2), goal(2, 2)});
  infoArrives(14, {goal(1, 2), goal(2, 2)});
  EXPECT_EQ(power->getGrid()->getItems().size(), 1u);
  EXPECT_EQ(text(first, "btn_1"), "Collect");
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

}  // namespace
}  // namespace zarn

namespace zarn {
namespace {

class ActivityCountingCloseTest : public test::ActivityWindowTest {};

// Its pages count down by schedule (level-up, contest) and by the frame
// loop (daily): closing the window mid-count leaves nothing that ticks.
TEST_F(ActivityCountingCloseTest, TheWindowClosedWhileItsPagesCountDown) {
  openOn<ActivityTabBase>(9, {activity(9), activity(3), activity(16)});
  infoArrives(9, {goal(1, 2)}, 100);
  window()->showTab(3);
  infoArrives(3, {goal(1, 2)}, 100);
  window()->showTab(16);
  ActivityHandler::GC_MISSION_STAR_RANK_INFO("a", "b", 1, "end", 100, {});
  world.frames(5, 0.5f);
  EXPECT_TRUE(world.tap(module::kActivity, "btn_close"));
  world.frames(1);
  EXPECT_EQ(window(), nullptr);
  world.frames(60, 0.5f);
  infoArrives(9, {goal(1, 2)}, 100);
  world.frames(5, 0.5f);
}

}  // namespace
}  // namespace zarn
