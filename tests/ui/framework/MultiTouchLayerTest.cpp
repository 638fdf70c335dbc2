// The multi-touch logger: a full-screen layer that writes each all-at-once
// touch event with the number of touches.
#include "ui/framework/MultiTouchLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/Log.h"
#include "ui/framework/DisplayFixture.h"

namespace zarn {
namespace {

// Attaches the layer to the fixture's scene, sends touch events through the director's dispatcher
// while a log capture is alive, and counts the captured lines by their text. Each dispatch must
// give one line that names the phase and ends with the number of touches in that dispatch, not
// with the number of fingers still down.
class MultiTouchLayerTest : public test::DisplayFixture {};

TEST_F(MultiTouchLayerTest, WritesEachPhaseWithTheNumberOfTouches) {
  MultiTouchLayer* layer = MultiTouchLayer::create();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getContentSize(), plat::Size(640, 1136));
  EXPECT_EQ(layer->getAnchorPoint(), plat::Vec2(0, 0));
  scene->addChild(layer);

  plat::LogCapture log;
  plat::EventDispatcher* events = director()->getEventDispatcher();
  const std::vector<plat::EventDispatcher::TouchPoint> two = {{0, {100, 100}}, {1, {300, 500}}};
  events->dispatchTouches(plat::EventTouch::EventCode::BEGAN, two);
  events->dispatchTouches(plat::EventTouch::EventCode::MOVED, two);
  events->dispatchTouches(plat::EventTouch::EventCode::ENDED, {two[0]});
  // Only touch 0 was lifted above, so touch 1 is still down and can be cancelled, which makes a
  // count of one.
  events->dispatchTouchCancelled(1);
  const std::string stars = "*******************************";
  EXPECT_EQ(log.count("onMultiTouchesBegan" + stars + "2"), 1u);
  EXPECT_EQ(log.count("onMultiTouchesMoved" + stars + "2"), 1u);
  EXPECT_EQ(log.count("onMultiTouchesEnded" + stars + "1"), 1u);
  EXPECT_EQ(log.count("onMultiTouchesCancelled" + stars + "1"), 1u);
}

}  // namespace
}  // namespace zarn
