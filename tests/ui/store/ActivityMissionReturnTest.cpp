// The mission-star page (bands, own place, countdown on a settable clock,
// both roads of its rank button), the contest's paged rank window, and the
// returning-player offer (its bars, buttons and countdown) with its rules.
#include <gtest/gtest.h>

#include "core/LayerManager.h"
#include "platform/ui/LoadingBar.h"
#include "ui/framework/BaseTabsUIModule.h"
#include "ui/social/PlayerInfoModule.h"
#include "ui/store/ActivityFixture.h"
#include "ui/store/ActivityMissionTab.h"
#include "ui/store/ActivityReturnModule.h"

namespace zarn {
namespace {

// Checks the star contest page with its paged ranking, and the offer for returning players, by
// feeding replies and reading the widgets. The contest tests open the page, send its info and move
// the settable clock; whether the contest still runs decides which ranking the button opens. The
// offer tests send one whole state per table row into the same open window, so each row also
// proves that nothing of the previous one is left. Both countdowns must stop their timers at the
// end.
class ActivityMissionTest : public test::ActivityWindowTest {
protected:
  ActivityMissionTab* openPage() {
    openWindow();
    activities.m_showTab = ActivityMissionTab::kType;
    listArrives({activity(ActivityMissionTab::kType)});
    // By the time the page exists two requests are out, in this order. Reading them here leaves
    // the wire empty for the test.
    EXPECT_EQ(sentIds(2), (std::vector<short>{3851, 3886}));
    return page<ActivityMissionTab>(ActivityMissionTab::kType);
  }
  // Both ends belong to the band: 4 to 10 covers seven places.
  static MissionStarRankBonusInfoData band(short from, short to, short amount) {
    MissionStarRankBonusInfoData b;
    b.firstRank = from;
    b.lastRank = to;
    b.amount = amount;
    return b;
  }
  // Hides the base fixture's function of the same name, which takes goals; a test of this class
  // needs the qualified name to reach that one.
  static void infoArrives(int ownRank, int secondsLeft, std::vector<MissionStarRankBonusInfoData> bands = {}) {
    ActivityHandler::GC_MISSION_STAR_RANK_INFO("a", "b", ownRank, "June 30", secondsLeft, bands);
  }
  // A full page: the first page 0 with rows sets the page size.
  static std::vector<HumanStarRankData> tenRows() {
    std::vector<HumanStarRankData> rows;
    // Places 1 to 10 with 99 down to 90 stars.
    for (int i = 1; i <= 10; ++i) rows.push_back(ranked(i, "P" + std::to_string(i), 100 - i));
    return rows;
  }
  static HumanStarRankData ranked(int rank, const std::string& name, int stars) {
    HumanStarRankData r;
    r.rank = rank;
    r.playerId = 1000 + rank;
    r.name = name;
    r.stars = stars;
    return r;
  }
};

TEST_F(ActivityMissionTest, ThePageShowsTheBandsTheOwnPlaceAndTheEnd) {
  ActivityMissionTab* tab = openPage();
  ASSERT_NE(tab, nullptr);
  // Place 3 lies in neither band, so the line with the own place cannot have come from the rows.
  infoArrives(3, 600, {band(1, 1, 500), band(4, 10, 100)});
  plat::Node* root = tab->getContentRoot();
  EXPECT_EQ(text(root, "txt_end_time"), "Ends on June 30");
  EXPECT_EQ(text(root, "txt_rank"), "Your place: 3");
  auto& rows = tab->getGrid()->getItems();
  ASSERT_EQ(rows.size(), 2u);
  // A band of a single place shows one number, a wider one shows both ends.
  EXPECT_EQ(text(rows[0]->getNode(), "txt_id"), "1");
  EXPECT_EQ(text(rows[1]->getNode(), "txt_id"), "4 - 10");
  EXPECT_EQ(text(rows[1]->getNode(), "txt_num"), "100");
  // Place 0 stands for not ranked. The reply has no bands, so the two rows of the previous one
  // must go.
  infoArrives(0, 600);
  EXPECT_EQ(text(root, "txt_rank"), "You are not ranked");
  EXPECT_TRUE(tab->getGrid()->getItems().empty());
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(ActivityMissionTest, TheCountdownCrossesTheDayAndStopsWhenTheDataRanOut) {
  ActivityMissionTab* tab = openPage();
  plat::Node* root = tab->getContentRoot();
  struct Case {
    int secondsLeft;
    long long laterMs;
    const char* shown;
    bool counting;
  };
  // 90000 s is 25 hours, shown as whole days; 3601 s later 86399 s are left, just under a day, so
  // the text changes to hours. Ten seconds that ran out 20 seconds later are held at 00:00:00,
  // while a reply that already says 0 shows "Ended". Neither of those two keeps the timer.
  for (const Case& c : std::vector<Case>{{90000, 0, "1 days left", true},
                                         {90000, 3601000, "Time left 23:59:59", true},
                                         {10, 20000, "Time left 00:00:00", false},
                                         {0, 0, "Ended", false},
                                         {31 * 86400, 0, "31 days left", true}}) {
    SCOPED_TRACE(c.secondsLeft);
    // Each reply sets a new end counted from the clock's present time, so the advances of earlier
    // cases do not add up.
    infoArrives(1, c.secondsLeft);
    clock.advanceMs(c.laterMs);
    // Called by hand, because moving the clock runs no frame and so no timer.
    tab->updateView();
    EXPECT_EQ(text(root, "txt_time"), c.shown);
    EXPECT_EQ(tab->isScheduled("ActivitySigninTabSC"), c.counting);
  }
}

TEST_F(ActivityMissionTest, AfterTheContestTheRankButtonOpensItsOwnPagedList) {
  ActivityMissionTab* tab = openPage();
  infoArrives(0, 10);
  // The clock passes the ten seconds of the reply, so the contest is over for the button without a
  // second reply.
  clock.advanceMs(20000);
  tab->updateView();
  EXPECT_TRUE(tapIn(tab->getContentRoot(), "btn_rank"));
  auto* ranks = world.modules->getModule<ActivityMissionRankModule>(module::kActivityMissionRank);
  ASSERT_NE(ranks, nullptr);
  EXPECT_EQ(ranks->getParent(), LayerManager::PanelLayer());
  // The list opens on top and the activity window stays, unlike the button's way while the contest
  // runs.
  EXPECT_NE(window(), nullptr);
  // The body is the page number as two bytes, low byte first, counted from 0.
  EXPECT_EQ(sent(1), std::vector<std::string>{"3888:00 00"});
  EXPECT_EQ(text(ranks->getFrame(), "txt_title"), "Star contest ranking");
  plat::Node* root = ranks->getContentRoot();
  struct Page {
    short page, total;
    const char* shown;
    bool prev, next;
  };
  // Pages count from 0 on the wire and from 1 on screen: 30 rows at ten a page make 3 pages, so
  // page 1 shows "2/3". Page 0 has to come first, as it sets the page size. No rows at all still
  // show "1/1", with both arrows off.
  for (const Page& p : std::vector<Page>{{0, 30, "1/3", false, true}, {1, 30, "2/3", true, true},
                                         {2, 30, "3/3", true, false}, {0, 0, "1/1", false, false}}) {
    SCOPED_TRACE(p.page * 100 + p.total);
    ActivityHandler::GC_MISSION_STAR_RANK_LIST(p.page, p.total,
                                               p.total ? tenRows() : std::vector<HumanStarRankData>());
    EXPECT_EQ(text(root, "txt_page"), p.shown);
    // The node named btn_reward is the previous arrow here.
    EXPECT_EQ(enabled(root, "btn_reward"), p.prev);
    EXPECT_EQ(enabled(root, "btn_next"), p.next);
  }
  // The place is the 0 from the page's info; the list reply has no argument for it.
  EXPECT_EQ(text(root, "txt_myrank"), "You are not ranked");
  // The arrows stay within the pages: previous on page 0 asks for page 0.
  ActivityHandler::GC_MISSION_STAR_RANK_LIST(0, 30, tenRows());
  // The handlers are called directly, since the previous arrow is disabled on page 0 and a tap
  // would not test the limit. The page moves with the click and does not wait for the reply: 0,
  // then 1, 2 and again 2.
  ranks->onPrevClick(nullptr);
  ranks->onNextClick(nullptr);
  ranks->onNextClick(nullptr);
  ranks->onNextClick(nullptr);
  EXPECT_EQ(sent(4), (std::vector<std::string>{"3888:00 00", "3888:01 00", "3888:02 00", "3888:02 00"}));
  // A row's tap opens the player card with the row.
  std::vector<HumanStarRankData> rows = tenRows();
  // The second row differs from the "P2" with 98 stars of the earlier replies, so the checks below
  // prove that the grid was filled anew.
  rows[1] = ranked(2, "Bob", 80);
  ActivityHandler::GC_MISSION_STAR_RANK_LIST(0, 30, rows);
  plat::Node* second = ranks->getGrid()->getItems()[1]->getNode();
  EXPECT_EQ(text(second, "txt_id"), "2");
  EXPECT_EQ(text(second, "txt_name"), "Bob");
  EXPECT_EQ(text(second, "txt_num"), "80");
  EXPECT_FALSE(visible(second, "rank_his"));
  EXPECT_TRUE(tapIn(second, "btn_1"));
  auto* card = world.modules->getModule<PlayerInfoModule>(module::kPlayerInfo);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getParent(), LayerManager::PanelLayer());
  // Only looks for the name within the text, so the card may add something around it.
  EXPECT_NE(text(card->getContentRoot(), "txt_name").find("Bob"), std::string::npos);
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(ActivityMissionTest, WhileTheContestRunsTheRankButtonClosesTheWindowForTheLiveList) {
  ActivityMissionTab* tab = openPage();
  // An hour is left, so the contest is running and the button takes the other way.
  infoArrives(5, 3600);
  EXPECT_TRUE(tapIn(tab->getContentRoot(), "btn_rank"));
  // The window goes with the page whose button was pressed, once the
  // frame that pressed it has ended.
  world.frames(3);
  EXPECT_EQ(window(), nullptr);
  auto* ranks = world.modules->getModule<BaseTabsUIModule>(module::kRank);
  ASSERT_NE(ranks, nullptr);
  // The live list goes on the module layer and opens on tab 4; the contest's own paged list must
  // not open as well.
  EXPECT_EQ(ranks->getParent(), LayerManager::ModuleLayer());
  EXPECT_EQ(ranks->getCurTab(), 4);
  EXPECT_EQ(world.modules->getModule(module::kActivityMissionRank), nullptr);
}

// Fixture of the offer: one reply carries the whole state of the window, so a test changes the
// state by sending another.
class ActivityReturnTest : public test::ActivityWindowTest {
protected:
  ActivityReturnModule* openOffer() {
    world.modules->showModuleInLayer(module::kActivityReturn, LayerManager::PanelLayer());
    EXPECT_EQ(sentIds(1), std::vector<short>{3892});
    return world.modules->getModule<ActivityReturnModule>(module::kActivityReturn);
  }
  // Name and text are built from the numbers: grade(2, 300, 20) reads "Grade 2" and "Top up 300".
  static LimitedChargeDestInfoData grade(int id, int threshold, int back) {
    LimitedChargeDestInfoData g;
    g.gradeId = id;
    g.name = "Grade " + std::to_string(id);
    g.description = "Top up " + std::to_string(threshold);
    g.threshold = threshold;
    g.returnAmount = back;
    return g;
  }
  static void offerArrives(int total, int current, int state, int secondsLeft,
                           std::vector<LimitedChargeDestInfoData> goals) {
    // The dates and the 7 days are fixed; the tests vary the time left, the total, the reached
    // grade, the goals and the reward state.
    ActivityHandler::GC_LIMITED_CHARGE_INFO("t", "May 1", "May 7", secondsLeft, total, current, "May 8", "May 14", 7,
                                            goals, state);
  }
  static float bar(plat::Node* root, int g) {
    auto* b = DisplayUtil::FindChildAs<plat::ui::LoadingBar>(root, "node_bar.bar_" + std::to_string(g));
    // -1 lies outside 0 to 100, so a missing bar cannot match an expected value.
    return b ? b->getPercent() : -1;
  }
};

TEST_F(ActivityReturnTest, TheBarsFillBySegmentWithinTheirBounds) {
  ActivityReturnModule* offer = openOffer();
  ASSERT_NE(offer, nullptr);
  plat::Node* root = offer->getContentRoot();
  struct Case {
    int total, current;
    std::vector<int> thresholds;
    std::vector<float> bars;
    std::vector<bool> points;
    const char* name;
    const char* back;
  };
  // Bars up to the reached grade are full, the next one fills from the previous threshold to its
  // own, and later ones are empty. With 450 and grade 2 the third bar is (450 - 300) / (600 -
  // 300), so 50. With 100 and grade 2 it would be negative and is held at 0. In the last case the
  // third bar stays empty although 200 is past 100, because grade 2 is not reached. The points
  // follow the grade too: a total of 900 does not light the third.
  for (const Case& c : std::vector<Case>{
           {450, 2, {100, 300, 600}, {100, 100, 50}, {true, true, false}, "Grade 2", "20"},
           {50, 0, {100, 300, 600}, {50, 0, 0}, {false, false, false}, "No grade reached yet", "0"},
           // Past the threshold or short of the segment's start: held in 0..100.
           {900, 2, {100, 300, 600}, {100, 100, 100}, {true, true, false}, "Grade 2", "20"},
           {100, 2, {100, 300, 600}, {100, 100, 0}, {true, true, false}, "Grade 2", "20"},
           // Segments of no width: full once reached, else empty.
           {0, 0, {0, 300, 600}, {100, 0, 0}, {false, false, false}, "No grade reached yet", "0"},
           {300, 1, {300, 300, 600}, {100, 100, 0}, {true, false, false}, "Grade 1", "10"},
           {200, 1, {100, 100, 600}, {100, 100, 0}, {true, false, false}, "Grade 1", "10"}}) {
    SCOPED_TRACE(c.total * 10 + c.current);
    std::vector<LimitedChargeDestInfoData> goals;
    // Ids count from 1 and the returns are 10, 20 and 30, so the "20" of a case can only belong to
    // grade 2.
    for (std::size_t g = 0; g < c.thresholds.size(); ++g)
      goals.push_back(grade(static_cast<int>(g) + 1, c.thresholds[g], 10 * static_cast<int>(g + 1)));
    offerArrives(c.total, c.current, 2, 3600, goals);
    for (int g = 1; g <= 3; ++g) {
      SCOPED_TRACE(g);
      EXPECT_FLOAT_EQ(bar(root, g), c.bars[g - 1]);
      EXPECT_EQ(visible(root, "node_bar.return_point_" + std::to_string(g)), c.points[g - 1]);
    }
    EXPECT_EQ(text(root, "node_close.txt_name"), c.name);
    EXPECT_EQ(text(root, "node_close.txt_num_return"), c.back);
    EXPECT_EQ(text(root, "node_close.txt_num_charge"), std::to_string(c.total));
  }
  EXPECT_EQ(text(root, "node_2.txt_name"), "Grade 2");
  // These texts come from the last case, whose second threshold is 100.
  EXPECT_EQ(text(root, "node_2.txt_desc"), "Top up 100");
  EXPECT_EQ(text(root, "txt_time_charge"), "May 1 to May 7");
  EXPECT_EQ(text(root, "txt_time_get"), "May 8 to May 14");
  EXPECT_EQ(text(root, "active_return_days"), "Return paid over 7 days");
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(ActivityReturnTest, TheGradeColoursTheCloseUp) {
  ActivityReturnModule* offer = openOffer();
  struct Case {
    int grade;
    plat::Color3B color;
  };
  // Grades 1 to 3 have a colour each. Zero and below stay white, and a grade above 4 takes the
  // colour of 4, as 9 shows.
  for (const Case& c : std::vector<Case>{{0, {255, 255, 255}}, {-1, {255, 255, 255}}, {1, {76, 190, 255}},
                                         {2, {241, 86, 245}}, {3, {248, 255, 88}}, {4, {255, 90, 90}},
                                         {9, {255, 90, 90}}}) {
    SCOPED_TRACE(c.grade);
    // No goals are sent, so the colour must follow from the grade number alone.
    offerArrives(0, c.grade, 2, 3600, {});
    const plat::Color4B shown =
        DisplayUtil::FindChildAs<plat::ui::Text>(offer->getContentRoot(), "node_close.txt_name")->getTextColor();
    EXPECT_EQ(shown.r, c.color.r);
    EXPECT_EQ(shown.g, c.color.g);
    EXPECT_EQ(shown.b, c.color.b);
  }
}

TEST_F(ActivityReturnTest, TheButtonsFollowTheRewardStateAndTheTime) {
  ActivityReturnModule* offer = openOffer();
  plat::Node* root = offer->getContentRoot();
  struct Case {
    int state, secondsLeft;
    bool get, getOn, charge, glow;
    const char* getTitle;
    const char* time;
    const char* txt2;
  };
  // State 1 offers the return, 0 shows it as collected with the button disabled, and 2 has nothing
  // to collect, which leaves the top-up button while time remains. 100000 s is a day and 13600 s,
  // shown as "1 days". With state 2 and no time left both buttons are hidden.
  for (const Case& c : std::vector<Case>{
           {1, 3600, true, true, false, true, "Collect return", "01:00:00", "Top up to raise your grade"},
           {0, 3600, true, false, false, false, "Collected", "01:00:00", "Top up to raise your grade"},
           {2, 3600, false, false, true, false, nullptr, "01:00:00", "Top up to raise your grade"},
           {2, 100000, false, false, true, false, nullptr, "1 days", "Top up to raise your grade"},
           {2, 0, false, false, false, false, nullptr, "Over", "The top-up period is over"}}) {
    SCOPED_TRACE(c.state * 1000000 + c.secondsLeft);
    offerArrives(100, 1, c.state, c.secondsLeft, {grade(1, 100, 10)});
    EXPECT_EQ(visible(root, "btn_get"), c.get);
    // The title is null in the cases that hide the button and must not be compared there.
    if (c.get) {
      EXPECT_EQ(enabled(root, "btn_get"), c.getOn);
      EXPECT_EQ(text(root, "btn_get"), c.getTitle);
    }
    EXPECT_EQ(visible(root, "btn_charge"), c.charge);
    EXPECT_EQ(visible(root, "node_effect"), c.glow);
    EXPECT_EQ(text(root, "node_close.txt_time"), c.time);
    EXPECT_EQ(text(root, "node_close.txt_2"), c.txt2);
    // The timer exists only while there is time to count down.
    EXPECT_EQ(offer->isScheduled("ActivityReturnModuleSC"), c.secondsLeft > 0);
  }
  // The table ended in the over state, so a new reply has to bring the collect button back before
  // it can be tapped.
  offerArrives(100, 1, 1, 3600, {grade(1, 100, 10)});
  EXPECT_TRUE(tapIn(root, "btn_get"));
  EXPECT_EQ(sentIds(1), std::vector<short>{3894});
  offerArrives(100, 1, 2, 3600, {grade(1, 100, 10)});
  EXPECT_TRUE(tapIn(root, "btn_charge"));
  BaseUIModule* topUp = world.modules->getModule(module::kCharge);
  ASSERT_NE(topUp, nullptr);
  // The top-up window opens one of the higher panel layers, PanelLv3Layer, and is removed here so
  // that the next tap is made without it.
  EXPECT_EQ(topUp->getParent(), LayerManager::PanelLv3Layer());
  topUp->remove();
  world.frames(1);
  EXPECT_TRUE(tapIn(root, "btn_info"));
  BaseUIModule* rules = world.modules->getModule(module::kActivityReturnInfo);
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->getParent(), LayerManager::PanelLayer());
  EXPECT_TRUE(visible(rules->getContentRoot(), "txt_rules"));
  // The path starts at the module itself, not at its content root: the closing panel belongs to
  // the window's own layer.
  EXPECT_TRUE(tapIn(rules, "Layer.panel_close_self"));
  world.frames(1);
  EXPECT_EQ(world.modules->getModule(module::kActivityReturnInfo), nullptr);
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(ActivityReturnTest, TheCountdownEndsInTheOverState) {
  ActivityReturnModule* offer = openOffer();
  plat::Node* root = offer->getContentRoot();
  offerArrives(100, 1, 2, 2, {grade(1, 100, 10)});
  EXPECT_EQ(text(root, "node_close.txt_time"), "00:00:02");
  EXPECT_TRUE(visible(root, "btn_charge"));
  // Forty frames of 0.1 s are 4 seconds, twice the time left, so the window has to reach the over
  // state by itself, without another reply.
  world.frames(40, 0.1f);
  EXPECT_EQ(text(root, "node_close.txt_time"), "Over");
  EXPECT_FALSE(visible(root, "btn_charge"));
  EXPECT_EQ(text(root, "node_close.txt_4"), "The offer has ended");
  // The count stops at 0 and does not run on below it.
  EXPECT_EQ(offer->remaining(), 0);
  // Closing it while it counts down leaves no timer behind.
  offerArrives(100, 1, 2, 50, {grade(1, 100, 10)});
  EXPECT_TRUE(tapIn(root, "btn_close"));
  // Three seconds of frames after the tap, with most of the 50 seconds still to go, so the
  // countdown was surely running when the window closed.
  world.frames(30, 0.1f);
  EXPECT_EQ(world.modules->getModule(module::kActivityReturn), nullptr);
}

}  // namespace
}  // namespace zarn
