/*
 * Carries out actions that need no time, each doing its whole work in update() whatever the
 * progress value. Run alone, an action gets there through step(), which fires once per start; a
 * sequence, spawn or repeat calls update(1) directly and never touches the done flag. Starting
 * again clears that flag, so the same object can fire again.
 */
#include "platform/ActionInstant.h"

#include "platform/Node.h"

namespace plat {

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_done = false;
}

void ActionInstant::step(float dt) {
  (void)dt;
  if (m_done) return;
  // Set before update(), so a callback already sees the action as done and no member is touched
  // after it.
  m_done = true;
  update(1);
}

CallFunc* CallFunc::create(std::function<void()> func) { return createAndInit<CallFunc>(std::move(func)); }

bool CallFunc::init(std::function<void()> func) {
  m_func = std::move(func);
  return true;
}

// The function object is copied, so values it captured are copied too, while captured pointers
// still lead to the same objects.
CallFunc* CallFunc::clone() const { return create(m_func); }

void CallFunc::update(float t) {
  (void)t;
  if (!m_func) return;
  RefGuard targetGuard(m_target);
  // The callback may stop this action and drop the last other reference, which would destroy
  // m_func while it runs.
  RefGuard selfGuard(this);
  m_func();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> func) {
  return createAndInit<CallFuncN>(std::move(func));
}

bool CallFuncN::init(std::function<void(Node*)> func) {
  m_func = std::move(func);
  return true;
}

CallFuncN* CallFuncN::clone() const { return create(m_func); }

void CallFuncN::update(float t) {
  (void)t;
  if (!m_func) return;
  Node* target = m_target;
  RefGuard targetGuard(target);
  RefGuard selfGuard(this);
  m_func(target);
}

Show* Show::create() { return createAndInit<Show>(); }
Show* Show::clone() const { return create(); }
void Show::update(float t) {
  (void)t;
  // The target is null before a start and after stop().
  if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return createAndInit<Hide>(); }
Hide* Hide::clone() const { return create(); }
void Hide::update(float t) {
  (void)t;
  if (m_target) m_target->setVisible(false);
}

Place* Place::create(const Vec2& position) { return createAndInit<Place>(position); }
bool Place::init(const Vec2& position) {
  m_position = position;
  return true;
}
Place* Place::clone() const { return create(m_position); }
void Place::update(float t) {
  (void)t;
  if (m_target) m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAndInit<RemoveSelf>(cleanup); }
bool RemoveSelf::init(bool cleanup) {
  m_cleanup = cleanup;
  return true;
}
RemoveSelf* RemoveSelf::clone() const { return create(m_cleanup); }
void RemoveSelf::update(float t) {
  (void)t;
  if (!m_target) return;
  // The parent may hold the last other reference, so the node is kept alive until the removal has
  // returned.
  RefGuard guard(m_target);
  m_target->removeFromParentAndCleanup(m_cleanup);
}

}  // namespace plat
