// The drag layer: where its position may lie (whole numbers, clamped to the
// range), and a finger that drags it only from inside its touchable area.
#include "ui/framework/DragLayer.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/EventDispatcher.h"
#include "platform/EventListener.h"
#include "platform/TouchInjector.h"
#include "ui/framework/DisplayFixture.h"

namespace plat {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the namespace of
// Vec2. With it, a failed position check prints the coordinates.
static void PrintTo(const Vec2& point, std::ostream* out) {
  *out << "(" << point.x << ", " << point.y << ")";
}
}  // namespace plat

namespace zarn {
namespace {

// Both axes run from 0 to 100, and the tests below expect both ends to be reachable positions.
const plat::Rect kRange(0, 0, 100, 100);

class DragLayerTest : public test::DisplayFixture {
protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    // Below the drag layer: hears what the drag layer does not claim.
    catcher = plat::Layer::create();
    scene->addChild(catcher);
    auto* listener = plat::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, so caught goes up once per press that gets past the drag
    // layer.
    listener->onTouchBegan = [this](plat::Touch*, plat::Event*) {
      ++caught;
      return true;
    };
    events()->addEventListenerWithSceneGraphPriority(listener, catcher);
    // Added after the catcher, the drag layer lies above it and is offered each touch first. In
    // the other order the catcher would claim every press.
    layer = DragLayer::create();
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
  }

  static plat::EventDispatcher* events() { return director()->getEventDispatcher(); }

  // The scene holds both layers through addChild; these are plain pointers that keep nothing
  // alive.
  plat::Layer* catcher = nullptr;
  DragLayer* layer = nullptr;
  int caught = 0;
};

TEST_F(DragLayerTest, APositionIsCutToWholeNumbersThenClampedToTheRange) {
  struct Case {
    plat::Vec2 asked;
    plat::Vec2 placed;
  };
  // In the first case 10.7 is cut to 10, while -3.9 lies below the range and ends at 0. The last
  // case is far beyond a 32-bit integer and must still land on the edges, 100 and 0.
  const Case cases[] = {
      {{10.7f, -3.9f}, {10, 0}},   {{-0.9f, 50.99f}, {0, 50}}, {{-5.5f, 200}, {0, 100}},
      {{150, 100.9f}, {100, 100}}, {{99.99f, 0.5f}, {99, 0}},  {{1e12f, -1e12f}, {100, 0}},
  };
  layer->setDragRange(kRange);
  for (const Case& c : cases) {
    layer->setDragPosition(c.asked);
    EXPECT_EQ(layer->getPosition(), c.placed) << c.asked.x << ", " << c.asked.y;
  }
}

TEST_F(DragLayerTest, ANewRangePullsTheLayerToItsNearestEdgeAtOnce) {
  layer->setPosition(250, 40);
  layer->setDragRange(kRange);
  EXPECT_EQ(layer->getPosition(), plat::Vec2(100, 40));
  // A Rect is origin and size, so x may run from -300 to -100 and y from -300 to -200. The layer
  // at (100, 40) is above both, which puts it at the upper ends.
  layer->setDragData(plat::Rect(-300, -300, 200, 100), plat::Size(640, 1136));
  EXPECT_EQ(layer->getPosition(), plat::Vec2(-100, -200));
  EXPECT_EQ(layer->getDragArea(), plat::Size(640, 1136));
}

TEST_F(DragLayerTest, AValidatedPointIsClampedInPlaceButNotCutAndTheLayerStays) {
  layer->setDragRange(kRange);
  layer->setDragPosition(plat::Vec2(20, 20));
  plat::Vec2 inside(10.7f, 5.2f);
  // The point is passed by reference and changed in place. Its fractions survive here, unlike in
  // setDragPosition.
  layer->validDragPosition(inside);
  EXPECT_EQ(inside, plat::Vec2(10.7f, 5.2f));
  plat::Vec2 outside(-3.5f, 250.5f);
  layer->validDragPosition(outside);
  EXPECT_EQ(outside, plat::Vec2(0, 100));
  EXPECT_EQ(layer->getPosition(), plat::Vec2(20, 20));
}

TEST_F(DragLayerTest, AFingerInsideTheAreaDragsTheLayerByItsMovement) {
  layer->startDrag(plat::Rect(-200, -200, 400, 400), plat::Size(300, 300));
  plat::TouchInjector finger;
  finger.press(plat::Vec2(100, 100));
  EXPECT_TRUE(layer->isTouching());
  finger.moveTo(plat::Vec2(130, 90));
  EXPECT_EQ(layer->getPosition(), plat::Vec2(30, -10));
  // Whole numbers while dragging too.
  finger.moveTo(plat::Vec2(130.6f, 89.6f));
  // The finger is now 30.6 and -10.4 from where it pressed. Cutting goes toward zero, which gives
  // 30 and -10; rounding down would give -11.
  EXPECT_EQ(layer->getPosition(), plat::Vec2(30, -10));
  finger.release();
  EXPECT_FALSE(layer->isTouching());
  EXPECT_EQ(caught, 0);
}

TEST_F(DragLayerTest, ADragPastTheRangeStopsAtItsEdge) {
  layer->startDrag(plat::Rect(-50, -50, 100, 100), plat::Size(640, 1136));
  plat::TouchInjector finger;
  // The finger travels 300 right and 300 down, but the range ends 50 away from the start on each
  // axis.
  finger.drag(plat::Vec2(300, 300), plat::Vec2(600, 0));
  EXPECT_EQ(layer->getPosition(), plat::Vec2(50, -50));
}

TEST_F(DragLayerTest, ATouchOutsideTheAreaIsNotClaimedAndGoesOnBelow) {
  layer->setPosition(100, 100);
  // At (100, 100) with a size of 200 the area covers 100 to 300 on both axes, so x = 50 misses on
  // the left and y = 301 by one above.
  layer->startDrag(plat::Rect(0, 0, 400, 400), plat::Size(200, 200));
  plat::TouchInjector finger;
  // Left of and above the area, which moves with the layer.
  for (const plat::Vec2& point : {plat::Vec2(50, 150), plat::Vec2(150, 301)}) {
    finger.press(point);
    EXPECT_FALSE(layer->isTouching());
    // A touch refused at its start must not drag later, so the move is made before the position is
    // checked.
    finger.moveTo(point + plat::Vec2(40, 40));
    finger.release();
  }
  EXPECT_EQ(layer->getPosition(), plat::Vec2(100, 100));
  EXPECT_EQ(caught, 2);
}

TEST_F(DragLayerTest, ACancelledTouchEndsTheDrag) {
  layer->startDrag(plat::Rect(-200, -200, 400, 400), plat::Size(640, 1136));
  plat::TouchInjector finger;
  finger.press(plat::Vec2(100, 100));
  finger.cancel();
  EXPECT_FALSE(layer->isTouching());
}

TEST_F(DragLayerTest, OnlyADragThatWasStartedListensAndStoppingItLetsGo) {
  const std::size_t before = events()->getListenerCount();
  // Setting the data stores range and area but adds no listener, so the drag that follows leaves
  // the layer at its origin.
  layer->setDragData(plat::Rect(-200, -200, 400, 400), plat::Size(640, 1136));
  plat::TouchInjector finger;
  finger.drag(plat::Vec2(100, 100), plat::Vec2(150, 150));
  EXPECT_EQ(layer->getPosition(), plat::Vec2(0, 0));

  layer->startDrag(plat::Rect(-200, -200, 400, 400), plat::Size(640, 1136));
  // Adding the events a second time must not register a second listener: the count stays one above
  // the start, and a single stopDrag brings it back.
  layer->addDragEvents();
  EXPECT_EQ(events()->getListenerCount(), before + 1);
  layer->stopDrag();
  EXPECT_FALSE(layer->isDragging());
  EXPECT_EQ(events()->getListenerCount(), before);
  finger.drag(plat::Vec2(100, 100), plat::Vec2(150, 150));
  EXPECT_EQ(layer->getPosition(), plat::Vec2(0, 0));
}

TEST_F(DragLayerTest, ADestroyedLayerLeavesNoListenerBehind) {
  const std::size_t before = events()->getListenerCount();
  layer->startDrag(kRange, plat::Size(640, 1136));
  layer->removeFromParent();
  // Removing the layer drops the scene's reference and draining the pool drops the one left by
  // create, which destroys it. The layer pointer must not be used from here on.
  plat::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(events()->getListenerCount(), before);
  plat::TouchInjector finger;
  finger.drag(plat::Vec2(10, 10), plat::Vec2(60, 60));
  // The press at (10, 10) was inside the old drag area, so a leftover listener would have claimed
  // it before the catcher.
  EXPECT_EQ(caught, 1);
}

}  // namespace
}  // namespace zarn
