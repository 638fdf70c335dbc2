// The activity window: the side list from the server's list plus the
// gift-code entry, the pending tab of a jump, pages made once per type,
// badges, taps against drags, and the tutorial's finders.
#include <gtest/gtest.h>

#include "core/Events.h"
#include "core/ResponderManager.h"
#include "data/CLoginModel.h"
#include "net/protocol/CloginHandler.h"
#include "platform/SpriteFrameCache.h"
#include "platform/ui/ImageView.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/store/ActivityFixture.h"
#include "ui/store/ActivityLevelupTab.h"
#include "ui/store/ActivityNormalTab.h"
#include "ui/store/ActivitySigninTab.h"

namespace zarn {
namespace {

// Drives the activity window through its list: opening it asks the server, the reply builds the
// side cells and picks the page to show, and a tap or showTab changes the page afterwards. The
// cells are found by activity id through the window's own finder, and the pages by type. The
// pending tab lives in the model and must be set before the list arrives. Requests are checked as
// well as widgets, because showing a page also asks for its data.
class ActivityModuleTest : public test::ActivityWindowTest {
protected:
  // Ids in the order the cells stand, which is how the tests see the server's order and the
  // gift-code cell at the end.
  std::vector<int> cellIds() {
    std::vector<int> ids;
    for (ActivityTabItem* cell : window()->getGrid()->getItems()) ids.push_back(cell->getData().activityId);
    return ids;
  }
  // Goes through the tutorial's finder and gives null when no cell has that id, so the tests
  // dereference it just for ids they have listed.
  ActivityTabItem* cell(int type) { return dynamic_cast<ActivityTabItem*>(window()->getActivityBtn(type)); }
};

TEST_F(ActivityModuleTest, AnEmptyListLeavesOnlyTheGiftCodeCellAndOpensItsPage) {
  ActivityModule* w = openWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->getParent(), LayerManager::PanelLayer());
  EXPECT_EQ(sentIds(1), std::vector<short>{3851});
  // Nothing can be shown before the list.
  w->showTab(5);
  // Tab 0 means that no page is shown; a request for a tab before the list is dropped, not kept
  // for later.
  EXPECT_EQ(w->getCurTab(), 0);
  listArrives({});
  EXPECT_EQ(cellIds(), std::vector<int>{99});
  EXPECT_EQ(text(cell(99)->getNode(), "txt_limit"), "Gift code");
  EXPECT_EQ(w->getCurTab(), 99);
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

// The pending tab wins over the first entry of the list and is used up, going back to 0, so that a
// later opening does not jump again.
TEST_F(ActivityModuleTest, AJumpsPendingTabOpensThatPageOnceTheListArrivesBehindTheVeil) {
  activities.m_showTab = 5;
  openWindow();
  sentIds(1);
  listArrives({activity(1), activity(5, true)});
  EXPECT_EQ(window()->getCurTab(), 5);
  EXPECT_EQ(activities.m_showTab, 0);
  // The request body is the page's type as a little-endian 32-bit integer.
  EXPECT_EQ(sent(1), std::vector<std::string>{"3858:05 00 00 00"});
  EXPECT_TRUE(veilOpen());
  EXPECT_TRUE(visible(cell(5)->getNode(), "frame_light"));
  EXPECT_FALSE(visible(cell(1)->getNode(), "frame_light"));
  infoArrives(5, {goal(1, 1)});
  EXPECT_FALSE(veilOpen());
}

// Activity 150 still gets a side cell, but a tap on it makes no page and leaves the shown one in
// place.
TEST_F(ActivityModuleTest, EveryOtherIdGetsANormalPageOfItsOwnAndIdsPast99None) {
  openWindow();
  listArrives({activity(6), activity(15), activity(17), activity(98), activity(150)});
  EXPECT_EQ(cellIds(), (std::vector<int>{6, 15, 17, 98, 150, 99}));
  EXPECT_EQ(window()->getCurTab(), 6);
  sentIds(1);
  struct Case {
    int id;
    int shown;
  };
  // The order matters: 150 follows 98, so the current tab must stay 98, and 6 comes last to show
  // again a page that was already made.
  for (const Case& c : std::vector<Case>{{15, 15}, {17, 17}, {98, 98}, {150, 98}, {6, 6}}) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(tapIn(cell(c.id)->getNode(), "bg"));
    EXPECT_EQ(window()->getCurTab(), c.shown);
  }
  auto* p6 = page<ActivityNormalTab>(6);
  auto* p15 = page<ActivityNormalTab>(15);
  ASSERT_NE(p6, nullptr);
  ASSERT_NE(p15, nullptr);
  EXPECT_NE(static_cast<void*>(p6), static_cast<void*>(p15));
  EXPECT_EQ(p15->getActivityId(), 15);
  EXPECT_EQ(text(p15->getContentRoot(), "title"), "Activity 15");
  EXPECT_EQ(window()->getPage(150), nullptr);
  // Each shown page asked for its own data, without the veil.
  EXPECT_EQ(sent(4), (std::vector<std::string>{"3858:0F 00 00 00", "3858:11 00 00 00", "3858:62 00 00 00",
                                               "3858:06 00 00 00"}));
  EXPECT_FALSE(veilOpen());
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

// A second list changes the order of the cells but not the shown page: 3 stays open although 12
// now comes first, and its data is asked for once more.
TEST_F(ActivityModuleTest, EachListReplyRebuildsTheSideListWithOneGiftCodeCellAndReasksThePage) {
  openWindow();
  listArrives({activity(3), activity(12)});
  sentIds(2);
  listArrives({activity(12), activity(3)});
  EXPECT_EQ(cellIds(), (std::vector<int>{12, 3, 99}));
  // The gift-code entry is part of the model's list, so two activities make three entries; a
  // second reply must not add another and make four.
  EXPECT_EQ(activities.getActivityList().size(), 3u);
  EXPECT_EQ(window()->getCurTab(), 3);
  EXPECT_EQ(sent(1), std::vector<std::string>{"3858:03 00 00 00"});
  // Type 3 waits behind the veil, so its reply has to come before the side cell can be tapped.
  infoArrives(3, {});
  EXPECT_TRUE(tapIn(cell(12)->getNode(), "bg"));
  EXPECT_EQ(sentIds(1), std::vector<short>{3890});
}

// Activity 42 has no cell, so its push must change nothing. The cell's hasBadge and its notice
// node are both followed, as either could lag behind the other.
TEST_F(ActivityModuleTest, ABadgePushReachesOnlyTheCellOfItsId) {
  openWindow();
  listArrives({activity(3, true), activity(7)});
  EXPECT_TRUE(visible(cell(3)->getNode(), "node_notice"));
  ActivityHandler::GC_ACTIVITY_UPDATE(42, true);
  EXPECT_FALSE(visible(cell(7)->getNode(), "node_notice"));
  EXPECT_TRUE(cell(3)->hasBadge());
  ActivityHandler::GC_ACTIVITY_UPDATE(3, false);
  EXPECT_FALSE(visible(cell(3)->getNode(), "node_notice"));
  ActivityHandler::GC_ACTIVITY_UPDATE(7, true);
  EXPECT_TRUE(visible(cell(7)->getNode(), "node_notice"));
  EXPECT_FALSE(cell(3)->hasBadge());
}

TEST_F(ActivityModuleTest, EachCellShowsThePictureOfItsIconKey) {
  ASSERT_TRUE(plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/placeholders.plist"));
  openWindow();
  listArrives({activity(5), activity(9)});
  // The fallback text makes a cell without a picture widget fail the comparison instead of
  // crashing.
  auto picture = [this](int id) {
    auto* bg = DisplayUtil::GetChildAs<plat::ui::ImageView>(cell(id)->getNode(), "bg");
    return bg ? bg->getTextureFile() : std::string("<none>");
  };
  EXPECT_EQ(picture(5), "activity_5.jpg");
  EXPECT_EQ(picture(9), "activity_9.jpg");
  EXPECT_EQ(picture(99), "activity_.jpg") << "the gift-code cell, with an empty key";
}

// Movement decides between tap and drag: 9 units of slip still open the page, 30 leave it alone. A
// forced tutorial step lifts that limit, so that the player cannot get stuck on it.
TEST_F(ActivityModuleTest, ADragOnACellShowsNothingUnlessAForcedTutorialStepRuns) {
  openWindow();
  listArrives({activity(20), activity(7)});
  ASSERT_EQ(window()->getCurTab(), 20);
  plat::Node* bg = DisplayUtil::GetChildByName(cell(7)->getNode(), "bg");
  const plat::Vec2 centre = plat::ui::worldCentre(bg);
  plat::TouchInjector finger;
  // A small slip is still a tap.
  finger.drag(centre, plat::Vec2(centre.x + 9, centre.y));
  EXPECT_EQ(window()->getCurTab(), 7);
  window()->showTab(20);
  // A drag goes to the list; its click, should one come, is no tap.
  finger.drag(centre, plat::Vec2(centre.x, centre.y + 30));
  EXPECT_EQ(window()->getCurTab(), 20);
  // The click is called directly because the list has swallowed the gesture; the cell must refuse
  // it on its own, remembering the drag.
  cell(7)->onClick(bg);
  EXPECT_EQ(window()->getCurTab(), 20);
  // A pointer that is not null is enough for the click to count as a tutorial step. It addresses
  // the guide itself and not a real module, so nothing may be called through it, and it is cleared
  // right after the click.
  guide.setNGuideModule(reinterpret_cast<NGuideModule*>(&guide));
  cell(7)->onClick(bg);
  guide.setNGuideModule(nullptr);
  EXPECT_EQ(window()->getCurTab(), 7);
}

// A finder gives null rather than making a page: before the list, for an id without a cell, for a
// page not yet shown and for a row past the end.
TEST_F(ActivityModuleTest, TheTutorialFindersReachCellsAndTheRewardButtonsOfMadePages) {
  ActivityModule* w = openWindow();
  EXPECT_EQ(w->getActivityBtn(3), nullptr);
  listArrives({activity(3), activity(12), activity(20)});
  EXPECT_EQ(w->getActivityBtn(3), cell(3));
  EXPECT_EQ(w->getActivityBtn(4), nullptr);
  EXPECT_EQ(w->getActivityItemGetBtn(20, 1), nullptr) << "never made";
  infoArrives(3, {goal(7, 1), goal(8, 2)});
  // The window's finder counts rewards from 1, unlike the page's own getItem, so 2 is the second
  // goal and 3 is past the end.
  plat::Node* second = w->getActivityItemGetBtn(3, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getName(), "btn_1");
  EXPECT_EQ(w->getActivityItemGetBtn(3, 3), nullptr);
  w->showTab(12);
  ActivityHandler::GC_LIMITED_EXPEND_INFO("a", "b", "c", "d", 100, {goal(1, 1)});
  EXPECT_EQ(w->getActivityItemGetBtn(12, 1), nullptr) << "type 12 never gives one";
  w->showTab(20);
  infoArrives(20, {goal(5, 1)});
  EXPECT_NE(w->getActivityItemGetBtn(20, 1), nullptr);
}

TEST_F(ActivityModuleTest, TheCloseButtonRemovesTheWindowAndAReopenStartsFromNoTab) {
  openWindow();
  listArrives({activity(20)});
  EXPECT_TRUE(world.tap(module::kActivity, "btn_close"));
  world.frames(1);
  EXPECT_EQ(window(), nullptr);
  ActivityModule* again = openWindow();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getCurTab(), 0);
}

}  // namespace
}  // namespace zarn

namespace zarn {
namespace {

class ActivityEveryPageTest : public test::ActivityWindowTest {};

// Looks for widget paths that the code asks for and the layouts lack. A path is tried just when
// its widget is filled, hence data for each page, with item, officer and currency rewards and the
// three goal states.
TEST_F(ActivityEveryPageTest, EveryPageOpensWithDataAndFindsEveryPathItAsksFor) {
  const std::vector<int> types = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 16, 20, 99};
  std::vector<ActivityInfoData> list;
  for (int type : types) list.push_back(activity(type, true));
  openWindow();
  listArrives(list);
  for (int type : types) {
    SCOPED_TRACE(type);
    window()->showTab(type);
    ASSERT_NE(window()->getPage(type), nullptr);
    // Types with a reply of their own do not draw from this one; the handler calls after the loop
    // fill them, which works because the pages stay alive once made.
    infoArrives(type, {goal(1, 1, {reward(5, kCrate), reward(2, kOfficer), reward(1, 3)}), goal(2, 0), goal(3, 2)});
  }
  ActivityHandler::GC_SIGN_DAILY(1);
  ActivityHandler::GC_LIMITED_EXPEND_INFO("a", "b", "c", "d", 100, {goal(1, 1, {reward(1, 3)})});
  ActivityHandler::GC_FIRST_CHARGE_INFO("a", "b", {reward(5, kCrate), reward(1, 3)}, 1);
  const std::vector<RewardDestInfoData> fundGoals = {goal(-99, 1, {reward(1, 1, 5)}), goal(2, 0), goal(3, 2)};
  ActivityHandler::GC_INVEST_LEVELUP_INFO("a", "b", "p", 9.99f, 1, 2, false, fundGoals);
  ActivityHandler::GC_INVEST_POWERUP_INFO("a", "b", "p", 9.99f, 1, 2, true, fundGoals);
  MissionStarRankBonusInfoData band;
  band.firstRank = 1;
  band.lastRank = 3;
  ActivityHandler::GC_MISSION_STAR_RANK_INFO("a", "b", 4, "end", 100, {band, band});
  // The tutorial reaches the daily rows; the funds and the contest give
  // nothing.
  for (int type : {9, 10}) EXPECT_NE(window()->getActivityItemGetBtn(type, 1), nullptr) << type;
  for (int type : {13, 14, 16}) EXPECT_EQ(window()->getActivityItemGetBtn(type, 1), nullptr) << type;
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

// Covers the windows outside the tab list. The data is delivered once before they open and again
// while each is open, so that both the first draw and the redraw look up their paths.
TEST_F(ActivityEveryPageTest, EveryOtherWindowOfTheActivitiesOpensWithDataAndFindsEveryPathItAsksFor) {
  CLoginModel clogin;
  LimitedChargeDestInfoData grade;
  grade.gradeId = 1;
  grade.threshold = 100;
  ActivityHandler::GC_LIMITED_CHARGE_INFO("t", "a", "b", 100, 50, 0, "c", "d", 3, {grade, grade, grade, grade}, 1);
  HumanStarRankData row;
  row.rank = 1;
  ActivityHandler::GC_MISSION_STAR_RANK_LIST(0, 3, {row, row, row});
  CLoginBoxData box;
  box.itemId = kCrate;
  std::vector<CLoginBoxData> boxes;
  // The box panel has eight places, numbered from 1.
  for (int slot = 1; slot <= 8; ++slot) {
    box.slot = slot;
    boxes.push_back(box);
  }
  CloginHandler::GC_SHOW_CLOGIN_PANEL(boxes, {0, 1, 0, 0, 0, 5, 5}, {});
  activities.onlineGift.boxId = kCrate;
  for (ModuleType type : {module::kGamble, module::kOnlineReward, module::kActivityMissionRank,
                          module::kActivityReturnInfo, module::kActivityReturn}) {
    SCOPED_TRACE(type);
    BaseUIModule* opened = world.modules->showModuleInLayer(type, LayerManager::PanelLayer());
    ASSERT_NE(opened, nullptr);
    ActivityHandler::GC_MISSION_STAR_RANK_LIST(0, 3, {row, row, row});
    ActivityHandler::GC_LIMITED_CHARGE_INFO("t", "a", "b", 100, 50, 0, "c", "d", 3, {grade, grade, grade, grade}, 1);
    CloginHandler::GC_OPEN_CLOGIN_BOX(3, boxes, {0, 0, 0, 0});
    // Ten seconds of play, 200 frames of 0.05, let running effects reach the steps at their end,
    // which look up paths too.
    world.frames(200, 0.05f);
  }
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

}  // namespace
}  // namespace zarn
