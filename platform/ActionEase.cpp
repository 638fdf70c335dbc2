/*
 * Plays a wrapped interval action along a curve instead of at an even pace. The wrapper keeps the
 * time itself: each step ends in update(), which sends linear progress through ease() and hands
 * the result to the inner action's update(), so the inner action's own step() is not used. Start
 * and stop are passed on to the inner action, and a clone wraps a clone of it, so two copies share
 * no running state.
 */
#include "platform/ActionEase.h"

#include <cmath>

#include "platform/Log.h"

namespace plat {
namespace {

constexpr float kHalfPi = 1.57079632679f;
constexpr float kPi = 3.14159265359f;
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

ActionEase::~ActionEase() {
  // m_inner is still null when init refused its action.
  if (m_inner) m_inner->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
  if (!action) {
    logTag("plat", "[ActionEase] no action to ease");
    return false;
  }
  action->retain();
  m_inner = action;
  return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void ActionEase::stop() {
  m_inner->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  // A curve may miss 0 or 1 by rounding, and an outer ease may send progress beyond them, so both
  // ends bypass ease().
  if (t <= 0) {
    m_inner->update(0);
  } else if (t >= 1) {
    m_inner->update(1);
  } else {
    m_inner->update(ease(t));
  }
}

bool EaseRateAction::init(ActionInterval* action, float rate) {
  m_rate = rate;
  return initWithAction(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createAndInit<EaseIn>(action, rate); }
EaseIn* EaseIn::clone() const { return create(m_inner->clone(), m_rate); }
float EaseIn::ease(float t) const { return std::pow(t, m_rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createAndInit<EaseOut>(action, rate); }
EaseOut* EaseOut::clone() const { return create(m_inner->clone(), m_rate); }
// The inverse function of EaseIn: with rate 2, t = 0.25 gives 0.5.
float EaseOut::ease(float t) const { return std::pow(t, 1 / m_rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
  return createAndInit<EaseInOut>(action, rate);
}
EaseInOut* EaseInOut::clone() const { return create(m_inner->clone(), m_rate); }
float EaseInOut::ease(float t) const {
  // Doubling gives each half its own unit range: with rate 2, t = 0.25 gives 0.125 and t = 0.75
  // gives 0.875.
  t *= 2;
  if (t < 1) return 0.5f * std::pow(t, m_rate);
  return 1.0f - 0.5f * std::pow(2 - t, m_rate);
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return createAndInit<EaseSineIn>(action); }
EaseSineIn* EaseSineIn::clone() const { return create(m_inner->clone()); }
float EaseSineIn::ease(float t) const { return 1 - std::cos(t * kHalfPi); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return createAndInit<EaseSineOut>(action); }
EaseSineOut* EaseSineOut::clone() const { return create(m_inner->clone()); }
float EaseSineOut::ease(float t) const { return std::sin(t * kHalfPi); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return createAndInit<EaseSineInOut>(action); }
EaseSineInOut* EaseSineInOut::clone() const { return create(m_inner->clone()); }
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return createAndInit<EaseBackOut>(action); }
EaseBackOut* EaseBackOut::clone() const { return create(m_inner->clone()); }
float EaseBackOut::ease(float t) const {
  // Shifted so that the end lies at 0; t = 0.5 gives about 1.088, already past the end.
  t -= 1;
  return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return createAndInit<EaseBackIn>(action); }
EaseBackIn* EaseBackIn::clone() const { return create(m_inner->clone()); }
// Negative early on: t = 0.5 gives about -0.088.
float EaseBackIn::ease(float t) const { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }

}  // namespace plat
