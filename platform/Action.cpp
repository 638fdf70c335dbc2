/*
 * Wraps another action and runs it at a scaled pace, forwarding start, stop and completion to it.
 * Speed holds one reference to the inner action from init until its destructor.
 */
#include "platform/Action.h"

#include "platform/ActionInterval.h"
#include "platform/Log.h"

namespace plat {

Speed* Speed::create(ActionInterval* action, float speed) { return createAndInit<Speed>(action, speed); }

Speed::~Speed() {
  if (m_inner) m_inner->release();
}

bool Speed::init(ActionInterval* action, float speed) {
  if (!action) {
    logTag("plat", "[Speed] no action to run");
    return false;
  }
  // Balanced by the release in the destructor.
  action->retain();
  m_inner = action;
  m_speed = speed;
  return true;
}

Speed* Speed::clone() const { return create(m_inner->clone(), m_speed); }

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void Speed::stop() {
  m_inner->stop();
  Action::stop();
}

// At speed 2, a dt of 0.5 advances the inner action by 1.0.
void Speed::step(float dt) { m_inner->step(dt * m_speed); }

bool Speed::isDone() const { return m_inner->isDone(); }

}  // namespace plat
