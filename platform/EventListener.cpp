/*
 * Creates the three listener kinds and clones them. A clone starts from create(), then takes over
 * the callbacks and the enabled flag; node, priority and registration stay at their defaults, so
 * it must be added to the dispatcher itself.
 */
#include "platform/EventListener.h"

namespace plat {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return createAndInit<EventListenerTouchOneByOne>();
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
  auto* copy = create();
  copy->onTouchBegan = onTouchBegan;
  copy->onTouchMoved = onTouchMoved;
  copy->onTouchEnded = onTouchEnded;
  copy->onTouchCancelled = onTouchCancelled;
  // Besides the callbacks, swallowing must be carried over, or the clone would let touches through
  // that the original keeps.
  copy->m_swallow = m_swallow;
  copy->setEnabled(isEnabled());
  return copy;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  return createAndInit<EventListenerTouchAllAtOnce>();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const {
  auto* copy = create();
  copy->onTouchesBegan = onTouchesBegan;
  copy->onTouchesMoved = onTouchesMoved;
  copy->onTouchesEnded = onTouchesEnded;
  copy->onTouchesCancelled = onTouchesCancelled;
  copy->setEnabled(isEnabled());
  return copy;
}

// Any one callback is enough; the dispatcher skips the empty ones.
bool EventListenerTouchAllAtOnce::checkAvailable() const {
  return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

EventListenerKeyboard* EventListenerKeyboard::create() { return createAndInit<EventListenerKeyboard>(); }

EventListenerKeyboard* EventListenerKeyboard::clone() const {
  auto* copy = create();
  copy->onKeyPressed = onKeyPressed;
  copy->onKeyReleased = onKeyReleased;
  copy->setEnabled(isEnabled());
  return copy;
}

}  // namespace plat
