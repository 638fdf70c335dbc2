/*
 * Builds a bare layer that only logs: init() sizes the node, then registers one listener whose
 * four callbacks, one per touch phase, print how many touches the event carried. Nothing is stored
 * and no touch is acted on.
 */
#include "ui/framework/MultiTouchLayer.h"

#include <vector>

#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListener.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Touch.h"

namespace zarn {

MultiTouchLayer* MultiTouchLayer::create() { return plat::createAndInit<MultiTouchLayer>(); }

bool MultiTouchLayer::init() {
  if (!plat::Layer::init()) return false;
  setContentSize(plat::Size(kWidth, kHeight));
  setAnchorPoint(plat::Vec2(0, 0));
  plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher();
  // Checked before the listener is created, so a failed init() leaves nothing registered.
  if (!events) {
    plat::log("[MultiTouchLayer] no event dispatcher");
    return false;
  }
  auto* listener = plat::EventListenerTouchAllAtOnce::create();
  using Touches = const std::vector<plat::Touch*>&;
  // The callbacks capture nothing, so they hold no pointer to the layer. The number is the size of
  // the vector passed with this one event, cast to int because %d expects an int and size()
  // returns a wider unsigned type on 64-bit platforms.
  listener->onTouchesBegan = [](Touches touches, plat::Event*) {
    plat::log("onMultiTouchesBegan*******************************%d", static_cast<int>(touches.size()));
  };
  listener->onTouchesMoved = [](Touches touches, plat::Event*) {
    plat::log("onMultiTouchesMoved*******************************%d", static_cast<int>(touches.size()));
  };
  listener->onTouchesEnded = [](Touches touches, plat::Event*) {
    plat::log("onMultiTouchesEnded*******************************%d", static_cast<int>(touches.size()));
  };
  listener->onTouchesCancelled = [](Touches touches, plat::Event*) {
    plat::log("onMultiTouchesCancelled*******************************%d", static_cast<int>(touches.size()));
  };
  // Bound to this layer, so the node's destructor takes it away.
  events->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

}  // namespace zarn
