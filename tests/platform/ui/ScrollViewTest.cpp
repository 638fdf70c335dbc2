// Scroll views, list views and page views: dragging within bounds, jumps and
// timed scrolls, their events, cells that pass touches on, page turns.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/NodePath.h"
#include "platform/TouchInjector.h"
#include "platform/WidgetFixture.h"
#include "platform/ui/UI.h"

namespace {

using widgettest::WidgetTest;
using namespace plat;
using Ev = ui::ScrollView::EventType;

// The expected positions follow from the two heights: the container's y runs from 400 - 1000 =
// -600, which shows the top of the content, up to 0, which shows its bottom. The view covers y 100
// to 500 in the scene, so a drag has to start within that band to reach it.
class ScrollViewTest : public WidgetTest {
protected:
  // A 600x400 view at (20, 100) over a 600x1000 container.
  void SetUp() override {
    WidgetTest::SetUp();
    view = ui::ScrollView::create();
    view->setName("scroll");
    view->setContentSize(Size(600, 400));
    view->setPosition(20, 100);
    view->setInnerContainerSize(Size(600, 1000));
    // Events are kept in the order they arrive, so a test can count one type with count() or check
    // that none came at all.
    view->addEventListener([this](Ref*, Ev type) { events.push_back(type); });
    scene->addChild(view);
  }

  size_t count(Ev type) const { return static_cast<size_t>(std::count(events.begin(), events.end(), type)); }

  ui::ScrollView* view = nullptr;
  std::vector<Ev> events;
};

TEST_F(ScrollViewTest, ItStartsAtTheTopAndDragsStopAtTheEdges) {
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -600));
  TouchInjector().drag(Vec2(300, 150), Vec2(300, 450));
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));
  // From -300 a drag of 340 would reach 40, so the position is cut to 0 and the edge event is
  // raised once.
  TouchInjector().drag(Vec2(300, 150), Vec2(300, 490), 2);
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0)) << "clamped at the bottom of the content";
  EXPECT_EQ(count(Ev::SCROLL_TO_BOTTOM), 1u);
  // Two drags of 380 are needed to cover the 600 units back to the top; the second would end at
  // -760 and stops at -600. With the two earlier drags that makes four began and ended pairs.
  TouchInjector().drag(Vec2(300, 490), Vec2(300, 110));
  TouchInjector().drag(Vec2(300, 490), Vec2(300, 110));
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -600));
  EXPECT_EQ(count(Ev::SCROLL_TO_TOP), 1u);
  EXPECT_EQ(count(Ev::SCROLLING_BEGAN), 4u);
  EXPECT_EQ(count(Ev::SCROLLING_ENDED), 4u);
  EXPECT_GT(count(Ev::SCROLLING), 4u);

  TouchInjector().drag(Vec2(300, 150), Vec2(100, 450));
  EXPECT_EQ(view->getInnerContainerPosition().x, 0) << "a vertical view ignores sideways moves";
}

// A percent p maps to y = -600 + 600 * p / 100 and x = -400 * p / 100, because the container
// exceeds the view by 600 in height and by 400 in width. So 50 gives (-200, -300), and 150
// vertically gives 300, past the edge that stops a drag.
TEST_F(ScrollViewTest, JumpsGoToPercentsCountedFromTheTopAndLeft) {
  view->setDirection(ui::ScrollView::Direction::BOTH);
  view->setInnerContainerSize(Size(1000, 1000));
  struct Case {
    Vec2 percent;
    Vec2 position;
  };
  const Case cases[] = {
      {Vec2(0, 0), Vec2(0, -600)},
      {Vec2(100, 100), Vec2(-400, 0)},
      {Vec2(50, 50), Vec2(-200, -300)},
      {Vec2(0, 150), Vec2(0, 300)},  // not limited
  };
  for (const Case& c : cases) {
    view->jumpToPercentBothDirection(c.percent);
    EXPECT_EQ(view->getInnerContainerPosition(), c.position) << c.percent.x << "," << c.percent.y;
  }
  view->jumpToPercentVertical(25);
  // Reading the percent back has to undo the same mapping: 25 puts y at -450, which is 150 of the
  // 600 units from the top.
  EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 25);
  view->jumpToBottom();
  EXPECT_EQ(view->getInnerContainerPosition().y, 0);
  EXPECT_TRUE(events.empty()) << "jumps raise no events";
}

TEST_F(ScrollViewTest, TimedScrollsMoveThroughTheSchedulerAndEndOnce) {
  view->scrollToPercentVertical(100, 0.5f, false);
  EXPECT_TRUE(view->isAutoScrolling());
  // Fifteen frames are half of the 0.5 seconds, so a linear scroll stands halfway between -600 and
  // 0. The tolerance allows for rounding in the summed frame times.
  frames(15);
  EXPECT_NEAR(view->getInnerContainerPosition().y, -300, 0.01);
  frames(15);
  EXPECT_EQ(view->getInnerContainerPosition().y, 0);
  EXPECT_FALSE(view->isAutoScrolling());
  EXPECT_EQ(count(Ev::AUTOSCROLL_ENDED), 1u);
  EXPECT_EQ(count(Ev::SCROLL_TO_BOTTOM), 1u);
  // The extra frames run after the scroll has finished and show that its end is not reported a
  // second time.
  frames(10);
  EXPECT_EQ(count(Ev::AUTOSCROLL_ENDED), 1u);

  view->scrollToTop(0.5f, true);
  frames(15);
  EXPECT_LT(view->getInnerContainerPosition().y, -300)
      << "attenuated: more than half the way at half the time";
  frames(15);
  EXPECT_EQ(view->getInnerContainerPosition().y, -600);

  view->scrollToBottom(0, false);
  EXPECT_EQ(view->getInnerContainerPosition().y, 0) << "no time: at once";
}

// Six frames into a one-second scroll the content is still on its way, so 30 further frames would
// move it visibly if the press had not stopped it. The position is read after the press, and the
// finger stays down while the frames run.
TEST_F(ScrollViewTest, ATouchStopsATimedScroll) {
  view->scrollToBottom(1, false);
  frames(6);
  TouchInjector finger;
  finger.press(Vec2(300, 300));
  float y = view->getInnerContainerPosition().y;
  frames(30);
  EXPECT_EQ(view->getInnerContainerPosition().y, y);
  finger.release();
}

TEST_F(ScrollViewTest, BounceLetsADragPassTheEdgeAndSpringsBack) {
  view->setBounceEnabled(true);
  // The view already stands at the top, so the whole downward drag goes past the edge. With bounce
  // off, the same movement would leave y at -600.
  TouchInjector().drag(Vec2(300, 490), Vec2(300, 110), 1);
  EXPECT_LT(view->getInnerContainerPosition().y, -600) << "past the top";
  EXPECT_EQ(count(Ev::BOUNCE_TOP), 1u);
  // The way back is animated, so frames have to run before the position is at the edge again.
  frames(30);
  EXPECT_EQ(view->getInnerContainerPosition().y, -600);
}

// Adding, finding, counting and removing children on the view work on its inner container. The
// container itself is not counted and stays in place after the removal, and a dotted path leaves
// it out: "scroll.cell" finds a node whose parent is the container.
TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainer) {
  Node* cell = Node::create();
  cell->setName("cell");
  view->addChild(cell, 3);
  EXPECT_EQ(cell->getParent(), view->getInnerContainer());
  EXPECT_EQ(view->getChildByName("cell"), cell);
  EXPECT_EQ(view->getChildrenCount(), 1u);
  EXPECT_EQ(findByPath(scene, "scroll.cell"), cell);
  view->removeChildByName("cell");
  EXPECT_EQ(view->getChildrenCount(), 0u);
  EXPECT_EQ(view->getInnerContainer()->getParent(), view);
}

TEST_F(ScrollViewTest, DraggingFromACellScrollsAndTheCellGetsNoClickWhileATapStillClicks) {
  auto* cell = ui::Button::create();
  cell->setContentSize(Size(600, 100));
  // The scene height is the view's 100, plus the container's -600, plus 950, which is 450; the
  // cell therefore covers 400 to 500 and the finger starts on it.
  cell->setPosition(300, 950);  // shown at y 450 in the scene
  int clicks = 0;
  cell->addClickEventListener([&](Ref*) { ++clicks; });
  view->addChild(cell);

  TouchInjector().drag(Vec2(300, 450), Vec2(300, 300));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -600)) << "at the top already: dragging down stays";
  // This drag moves the content up by 60, and the cell with it, to a centre of 510. The next press
  // at 470 still lands on the cell, whose lower edge is now at 460.
  TouchInjector().drag(Vec2(300, 420), Vec2(300, 480));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -540));

  TouchInjector().drag(Vec2(300, 470), Vec2(300, 475));  // within the cancel offset
  EXPECT_EQ(clicks, 1);
}

// A cell that lets its touches through (so the list scrolls from it) still
// gets its click for a drag within the cancel offset, and none once the
// finger went further, even when it comes back.
TEST_F(ScrollViewTest, ACellThatSwallowsNothingClicksOnlyForDragsWithinTheCancelOffset) {
  auto* cell = ui::Button::create();
  cell->setContentSize(Size(600, 100));
  cell->setPosition(300, 950);  // shown at y 450 in the scene
  cell->setSwallowTouches(false);
  int clicks = 0;
  cell->addClickEventListener([&](Ref*) { ++clicks; });
  view->addChild(cell);

  // A sideways move of 8 still counts as a click, while 20 downwards does not, so the cancel
  // offset lies between the two.
  TouchInjector().drag(Vec2(300, 450), Vec2(308, 450));
  EXPECT_EQ(clicks, 1);
  TouchInjector().drag(Vec2(300, 450), Vec2(300, 430));
  EXPECT_EQ(clicks, 1);
  TouchInjector finger;
  finger.press(Vec2(300, 450));
  // The finger goes 25 away and returns to where it started. Comparing just the press and release
  // points would wrongly give a click, so the furthest move has to be remembered.
  finger.moveTo(Vec2(300, 425));
  finger.moveTo(Vec2(300, 450));
  finger.release();
  EXPECT_EQ(clicks, 1);
  TouchInjector().tap(Vec2(300, 450));
  EXPECT_EQ(clicks, 2);
}

class PageViewTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    pages = ui::PageView::create();
    pages->setContentSize(Size(400, 300));
    for (int i = 0; i < 3; ++i) {
      auto* page = ui::Layout::create();
      page->setName("page" + std::to_string(i));
      pages->addPage(page);
    }
    // The listener stores the current index at the moment of the event, so turns shows both how
    // often a turn was reported and which page was current by then.
    pages->addEventListener(
        [this](Ref*, ui::PageView::EventType) { turns.push_back(pages->getCurrentPageIndex()); });
    scene->addChild(pages);
  }

  ui::PageView* pages = nullptr;
  std::vector<std::size_t> turns;
};

// Page i starts at x = 400 * i, which puts page 2 at 800 and makes the container 3 * 400 = 1200
// wide. An index equal to the page count gives null.
TEST_F(PageViewTest, PagesSitSideBySideAtTheViewSize) {
  EXPECT_EQ(pages->getPageCount(), 3u);
  EXPECT_EQ(pages->getPage(1)->getContentSize(), Size(400, 300));
  EXPECT_EQ(pages->getPage(2)->getPosition(), Vec2(800, 0));
  EXPECT_EQ(pages->getInnerContainerSize(), Size(1200, 300));
  EXPECT_EQ(pages->getPage(3), nullptr);
}

TEST_F(PageViewTest, ADragPastTheThresholdTurnsThePageAndRaisesTurningOnArrival) {
  // The finger moves 250 to the left and the page then slides on by itself, which is why turns is
  // still empty right after the release and is filled while the frames run.
  TouchInjector().drag(Vec2(350, 150), Vec2(100, 150));
  EXPECT_TRUE(turns.empty()) << "raised when the page has arrived";
  frames(20);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
  EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-400, 0));
  EXPECT_EQ(turns, (std::vector<std::size_t>{1}));

  // From here a drag has to cover 100 units: 80 falls back to page 1, 120 turns to page 2, and 290
  // on the last page has nowhere to go.
  pages->setCustomScrollThreshold(100);
  TouchInjector().drag(Vec2(300, 150), Vec2(220, 150));
  frames(20);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1u) << "80 is under the custom threshold";
  TouchInjector().drag(Vec2(300, 150), Vec2(180, 150));
  frames(20);
  EXPECT_EQ(pages->getCurrentPageIndex(), 2u);
  TouchInjector().drag(Vec2(300, 150), Vec2(10, 150));
  frames(20);
  EXPECT_EQ(pages->getCurrentPageIndex(), 2u) << "no page after the last";
}

TEST_F(PageViewTest, ScrollToPageAndRemovingPagesKeepTheIndexInRange) {
  pages->scrollToPage(2);
  frames(20);
  EXPECT_EQ(turns, (std::vector<std::size_t>{2}));
  // The removed page is the current one, so the index drops from 2 to 1 and the container moves to
  // -400 to match.
  pages->removePageAtIndex(2);
  EXPECT_EQ(pages->getPageCount(), 2u);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
  EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-400, 0));
  pages->getPage(0)->removeFromParent();  // behind the page view's back
  EXPECT_EQ(pages->getPageCount(), 1u);
  EXPECT_EQ(pages->getPage(0)->getName(), "page1");
  // The copy goes in front, which makes the original page index 1. Forcing the layout places it at
  // x 400 without waiting for a frame.
  pages->insertPage(pages->getPage(0)->clone(), 0);
  pages->forceDoLayout();
  EXPECT_EQ(pages->getPageCount(), 2u);
  EXPECT_EQ(pages->getPage(1)->getPosition(), Vec2(400, 0));
  // An index past the end is limited to the last page, here 1; with no pages left the index is 0.
  pages->setCurrentPageIndex(9);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
  pages->removeAllPages();
  EXPECT_EQ(pages->getPageCount(), 0u);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
}

class ListViewTest : public WidgetTest {};

// The inner height is 3 * 150 plus two margins of 10, so 470, and 310 once an item is gone. The
// first item's lower edge is at 470 - 150 = 320, and the 100-wide items are centred in 200, hence
// x 50. No frame runs here, so the getters have to reflect the current items by themselves.
TEST_F(ListViewTest, ItemsStackTopDownWithTheMargin) {
  auto* list = ui::ListView::create();
  list->setContentSize(Size(200, 300));
  list->setItemsMargin(10);
  for (int i = 0; i < 3; ++i) {
    auto* item = ui::Layout::create();
    item->setContentSize(Size(100, 150));
    list->pushBackCustomItem(item);
  }
  EXPECT_EQ(list->getInnerContainerSize(), Size(200, 470));
  EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(50, 320));
  EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(50, 0));
  list->removeItem(0);
  EXPECT_EQ(list->getItems().size(), 2u);
  EXPECT_EQ(list->getInnerContainerSize(), Size(200, 310));
  EXPECT_EQ(list->getIndex(list->getItem(1)), 1);
}

}  // namespace
