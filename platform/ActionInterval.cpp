/*
 * Turns frame time into progress and progress into node state. ActionInterval::step() adds up
 * time, works out a progress value and passes it to the virtual update(), where each concrete
 * action computes the state from values it read in startWithTarget(), so start must come before
 * update. Sequence, Spawn and Repeat are driven the same way and split their progress among
 * children, while RepeatForever has no length and steps its child directly. Combinators retain
 * their children from init to destruction and give clones their own copies. After a child has run
 * they ask the action manager whether the step was cancelled, and leave at once if so.
 */
#include "platform/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ActionManager.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace plat {
namespace {

// Summed float frame times fall a few ulps short of round durations; within
// this much of the end counts as the end.
constexpr double kTimeEpsilon = 1e-6;
// A RepeatForever whose inner action is shorter than a frame restarts at
// most this many times in one frame.
constexpr int kMaxRestartsPerFrame = 1000;

float clamp01(double t) { return static_cast<float>(std::min(1.0, std::max(0.0, t))); }

uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
  long v = std::lround(from + (static_cast<float>(to) - from) * t);
  return static_cast<uint8_t>(std::min(255L, std::max(0L, v)));
}

bool retainAll(const std::vector<FiniteTimeAction*>& actions, const char* owner) {
  if (actions.empty()) {
    logTag("plat", "[%s] no actions", owner);
    return false;
  }
  // All entries are checked before the first retain, so a refused list leaves no reference behind
  // and the owner, whose own list is still empty, releases nothing.
  for (FiniteTimeAction* action : actions) {
    if (!action) {
      logTag("plat", "[%s] null action in the list", owner);
      return false;
    }
  }
  for (FiniteTimeAction* action : actions) action->retain();
  return true;
}

// A child's callback can stop the very action that is being stepped. Combinators check this after
// a child has run and before they start or update another.
bool stepCancelled() { return Director::getInstance()->getActionManager()->isStepCancelled(); }

// The copies are autoreleased; the new combinator's init retains them.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<FiniteTimeAction*> copies;
  copies.reserve(actions.size());
  for (const FiniteTimeAction* action : actions) copies.push_back(action->clone());
  return copies;
}

}  // namespace

// --- ActionInterval ---

bool ActionInterval::initWithDuration(float duration) {
  // setDuration() turns a negative length into 0, and such an action finishes on its first step.
  setDuration(duration);
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  // Clearing the clock here lets a repeat run the same object again and again.
  m_elapsed = 0;
  m_done = false;
}

void ActionInterval::step(float dt) {
  if (m_done) return;
  // A negative dt counts as 0, so time never runs backwards. The sum is not capped at the
  // duration, because RepeatForever reads the excess through getElapsed().
  m_elapsed += std::max(0.0f, dt);
  float t = 1;
  // With a duration of 2 and 0.5 elapsed, t is 0.25. A zero duration, or a sum within kTimeEpsilon
  // of the end, keeps the 1 set above.
  if (m_duration > 0 && m_elapsed + kTimeEpsilon < m_duration) t = clamp01(m_elapsed / m_duration);
  // Taken from t and not from the clock, since a ratio just under 1 can round to 1 as a float.
  // This way the action is done exactly when update() gets 1.
  m_done = t >= 1;
  update(t);
}

// --- Sequence ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAndInit<Sequence>(actions);
}

Sequence::~Sequence() {
  for (FiniteTimeAction* action : m_actions) action->release();
}

// Records when each child begins: durations 1, 0 and 2 give starts 0, 1 and 1 and a total of 3.
// The starts are fixed here and not recomputed later.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  if (!retainAll(actions, "Sequence")) return false;
  m_actions = actions;
  double start = 0;
  for (FiniteTimeAction* action : m_actions) {
    m_starts.push_back(start);
    start += action->getDuration();
  }
  return initWithDuration(static_cast<float>(start));
}

Sequence* Sequence::clone() const { return create(cloneAll(m_actions)); }

// No child is started yet. Each is started by update() when its turn comes, so that it reads the
// node state its predecessor left behind.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_current = 0;
  m_currentStarted = false;
}

void Sequence::stop() {
  // At most the current child is running: earlier ones were stopped as they finished and later
  // ones have not begun.
  if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
  m_currentStarted = false;
  ActionInterval::stop();
}

// Finishes every child whose end has been reached, then shows the current one part way. With
// durations 1, 0 and 2, a first update at t = 0.5 means now = 1.5: the first two are each started,
// shown at 1 and stopped, and the third is started and shown at 0.5 / 2 = 0.25. A long frame
// therefore skips no child, not even an instant one.
void Sequence::update(float t) {
  if (!m_target) return;
  // Infinity at the end makes each remaining child finish, however the sums of start and duration
  // were rounded.
  double now = t >= 1 ? std::numeric_limits<double>::infinity() : static_cast<double>(t) * m_duration;
  while (m_current < m_actions.size()) {
    FiniteTimeAction* action = m_actions[m_current];
    if (!m_currentStarted) {
      action->startWithTarget(m_target);
      m_currentStarted = true;
    }
    double start = m_starts[m_current];
    double duration = action->getDuration();
    if (now + kTimeEpsilon >= start + duration) {
      // Each child is shown at exactly 1 before it is stopped, because stop() forgets the target.
      action->update(1);
      action->stop();
      m_currentStarted = false;
      ++m_current;
      // The index has already moved on, so leaving here never runs the finished child twice.
      if (stepCancelled()) return;
      continue;
    }
    // An outer ease may move now back before this child's start; the clamp then holds the child at
    // 0. Finished children are not replayed.
    action->update(duration > 0 ? clamp01((now - start) / duration) : 1);
    break;
  }
}

// --- Spawn ---

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createAndInit<Spawn>(actions); }

Spawn::~Spawn() {
  for (FiniteTimeAction* action : m_actions) action->release();
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  if (!retainAll(actions, "Spawn")) return false;
  m_actions = actions;
  // Marked finished until started, so stop() on a spawn that never ran leaves the children alone.
  m_finished.assign(actions.size(), true);
  float longest = 0;
  for (FiniteTimeAction* action : m_actions) longest = std::max(longest, action->getDuration());
  return initWithDuration(longest);
}

Spawn* Spawn::clone() const { return create(cloneAll(m_actions)); }

// All children start together, before any of them has moved the node, unlike in a sequence.
void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    m_finished[i] = false;
    m_actions[i]->startWithTarget(target);
  }
}

void Spawn::stop() {
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    // Children that ended early were already stopped in update().
    if (!m_finished[i]) m_actions[i]->stop();
    m_finished[i] = true;
  }
  ActionInterval::stop();
}

// Gives each child progress by its own length: for durations 1 and 2 at t = 0.75, now is 1.5, so
// the first is shown at 1 and stopped while the second is shown at 0.75.
void Spawn::update(float t) {
  if (!m_target) return;
  double now = t >= 1 ? std::numeric_limits<double>::infinity() : static_cast<double>(t) * m_duration;
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    if (m_finished[i]) continue;
    FiniteTimeAction* action = m_actions[i];
    double duration = action->getDuration();
    // A child of zero length finishes on the first update; testing it first also avoids a division
    // by zero.
    float local = (duration <= 0 || now + kTimeEpsilon >= duration) ? 1 : clamp01(now / duration);
    action->update(local);
    if (local >= 1) {
      action->stop();
      m_finished[i] = true;
    }
    if (stepCancelled()) return;
  }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return createAndInit<Repeat>(action, times);
}

Repeat::~Repeat() {
  if (m_inner) m_inner->release();
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  // A count of 0 must be refused, because update() computes m_times - 1 in unsigned arithmetic,
  // where it would wrap to a huge number.
  if (!action || times == 0) {
    logTag("plat", "[Repeat] needs an action and at least one time");
    return false;
  }
  action->retain();
  m_inner = action;
  m_times = times;
  return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::clone() const { return create(m_inner->clone(), m_times); }

// The first cycle starts at once; later ones are started by update().
void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_cycle = 0;
  m_inner->startWithTarget(target);
  m_innerRunning = true;
}

void Repeat::stop() {
  if (m_innerRunning) m_inner->stop();
  m_innerRunning = false;
  ActionInterval::stop();
}

// Measures progress in cycles. With 3 times and t = 0.5, total is 1.5 and reached is 1, so the
// first cycle is finished at 1, the inner action is started again and then shown at 0.5.
void Repeat::update(float t) {
  if (!m_target) return;
  double total = t >= 1 ? m_times : static_cast<double>(t) * m_times;
  // Before t reaches 1 at most m_times - 1 cycles count as finished, which leaves the end of the
  // last one to the final update. The epsilon lets a total just short of a whole number count as
  // that number.
  unsigned reached =
      t >= 1 ? m_times : std::min(m_times - 1, static_cast<unsigned>(std::floor(total + kTimeEpsilon)));
  // Bounded by m_times: each pass finishes one cycle.
  while (m_cycle < reached) {
    // A new start per cycle makes the inner action read the node afresh: a MoveBy of 10 repeated 3
    // times moves 30.
    if (!m_innerRunning) m_inner->startWithTarget(m_target);
    m_inner->update(1);
    m_inner->stop();
    m_innerRunning = false;
    ++m_cycle;
    if (stepCancelled()) return;
  }
  if (m_cycle < m_times) {
    if (!m_innerRunning) {
      m_inner->startWithTarget(m_target);
      m_innerRunning = true;
    }
    // The epsilon above can leave total slightly below m_cycle, and the clamp turns that small
    // negative value into 0.
    m_inner->update(clamp01(total - m_cycle));
  }
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAndInit<RepeatForever>(action); }

RepeatForever::~RepeatForever() {
  if (m_inner) m_inner->release();
}

bool RepeatForever::init(ActionInterval* action) {
  if (!action) {
    logTag("plat", "[RepeatForever] no action to repeat");
    return false;
  }
  action->retain();
  m_inner = action;
  return true;
}

RepeatForever* RepeatForever::clone() const { return create(m_inner->clone()); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
  m_inner->stop();
  Action::stop();
}

// Steps the inner action and, when it ends, feeds the unused time to a new run so the rhythm does
// not drift with the frame rate. With a duration of 0.01 and dt = 0.035, the excess is 0.025, then
// 0.015, then 0.005, so it restarts three times and ends half way through a run.
void RepeatForever::step(float dt) {
  if (!m_target) return;
  m_inner->step(dt);
  for (int restart = 0; m_inner->isDone() && restart < kMaxRestartsPerFrame; ++restart) {
    // Must be read before the restart, which sets the elapsed time back to 0.
    double over = m_inner->getElapsed() - m_inner->getDuration();
    m_inner->stop();
    // Checked before the restart, so a cancelled action is not set running again.
    if (stepCancelled()) return;
    m_inner->startWithTarget(m_target);
    // With no real excess the new run waits for the next frame. A zero-length inner action would
    // never use up the excess, so it runs once per frame.
    if (over <= kTimeEpsilon || m_inner->getDuration() <= 0) break;
    m_inner->step(static_cast<float>(over));
  }
}

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) { return createAndInit<DelayTime>(duration); }
// There is no update() of its own: the inherited one does nothing and just the clock runs.
DelayTime* DelayTime::clone() const { return create(m_duration); }

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAndInit<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
  m_delta = delta;
  return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(m_duration, m_delta); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // m_previous is the position this action last wrote, or the starting one; update() compares the
  // node with it.
  m_start = m_previous = target->getPosition();
}

void MoveBy::update(float t) {
  if (!m_target) return;
  // Whatever else moved the node since the last frame is kept.
  m_start = m_start + (m_target->getPosition() - m_previous);
  // For a delta of 10, t = 0.5 puts the node at 5. If something else then adds 3, the start shifts
  // to 3 and t = 0.6 gives 9.
  Vec2 position = m_start + m_delta * t;
  m_target->setPosition(position);
  m_previous = position;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createAndInit<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
  m_end = position;
  return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return create(m_duration, m_end); }

// The start is read once, so movement from elsewhere is overwritten by the next update, unlike
// with MoveBy.
void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getPosition();
}

void MoveTo::update(float t) {
  if (!m_target) return;
  // Using m_end itself avoids rounding in the sum. The test is for exactly 1, so that progress
  // past 1 from an ease still follows the line beyond the end.
  m_target->setPosition(t == 1 ? m_end : m_start + (m_end - m_start) * t);
}

// --- ScaleTo / ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createAndInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  m_endX = scaleX;
  m_endY = scaleY;
  return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return create(m_duration, m_endX, m_endY); }

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startX = target->getScaleX();
  m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!m_target) return;
  if (t == 1) {
    m_target->setScale(m_endX, m_endY);
  } else {
    m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
  }
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  return createAndInit<ScaleBy>(duration, scaleX, scaleY);
}

bool ScaleBy::init(float duration, float scaleX, float scaleY) {
  m_factorX = scaleX;
  m_factorY = scaleY;
  // The factors stand in as end values until startWithTarget() works out the real ones.
  return ScaleTo::init(duration, scaleX, scaleY);
}

// Copies the factors and not m_endX and m_endY, which hold absolute scales once the action has
// started.
ScaleBy* ScaleBy::clone() const { return create(m_duration, m_factorX, m_factorY); }

void ScaleBy::startWithTarget(Node* target) {
  // The base call must come first, because it reads the start scales used below. From scale 2, a
  // factor of 1.5 ends at 3, and a second run ends at 4.5.
  ScaleTo::startWithTarget(target);
  m_endX = m_startX * m_factorX;
  m_endY = m_startY * m_factorY;
}

// --- RotateTo / RotateBy ---

RotateTo* RotateTo::create(float duration, float degrees) {
  return createAndInit<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
  m_end = degrees;
  return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(m_duration, m_end); }

// Brings the turn into -180 to 180: from 350 to 10 the difference is -340, which becomes +20; from
// 10 to 350 it is 340, which becomes -20. A turn of exactly 180 keeps its sign.
void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getRotation();
  m_diff = std::fmod(m_end - m_start, 360.0f);
  if (m_diff > 180) m_diff -= 360;
  if (m_diff < -180) m_diff += 360;
}

void RotateTo::update(float t) {
  if (!m_target) return;
  // The sum can end whole turns away from the target, such as 370 for 10, so the last update
  // stores the requested angle itself.
  m_target->setRotation(t == 1 ? m_end : m_start + m_diff * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
  return createAndInit<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
  m_delta = degrees;
  return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(m_duration, m_delta); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getRotation();
}

// The full delta is used without shortening, so 720 gives two turns.
void RotateBy::update(float t) {
  if (m_target) m_target->setRotation(m_start + m_delta * t);
}

// --- fades ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAndInit<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
  m_end = opacity;
  return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(m_duration, m_end); }

// The fade begins at the node's current opacity, so a FadeIn on a node already at 255 shows no
// change.
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getOpacity();
}

void FadeTo::update(float t) {
  if (m_target) m_target->setOpacity(t == 1 ? m_end : lerpByte(m_start, m_end, t));
}

// The duration is enough for a copy, since init() fixes the end opacity; FadeOut works the same
// way.
FadeIn* FadeIn::create(float duration) { return createAndInit<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(m_duration); }

FadeOut* FadeOut::create(float duration) { return createAndInit<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(m_duration); }

// --- tints ---

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  return create(duration, Color3B(r, g, b));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
  return createAndInit<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
  m_end = color;
  return initWithDuration(duration);
}

TintTo* TintTo::clone() const { return create(m_duration, m_end); }

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getColor();
}

void TintTo::update(float t) {
  if (!m_target) return;
  // At exactly 1 the end colour is set directly; any other progress, overshoot included, is mixed
  // and clamped per channel.
  if (t == 1) {
    m_target->setColor(m_end);
  } else {
    m_target->setColor(Color3B(lerpByte(m_start.r, m_end.r, t), lerpByte(m_start.g, m_end.g, t),
                               lerpByte(m_start.b, m_end.b, t)));
  }
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
  return createAndInit<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
  m_dr = dr;
  m_dg = dg;
  m_db = db;
  return initWithDuration(duration);
}

TintBy* TintBy::clone() const { return create(m_duration, m_dr, m_dg, m_db); }

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getColor();
}

// Signed deltas can darken as well as lighten. From 200 with a delta of 100, t = 0.5 gives 250 and
// t = 1 gives 300, stored as 255.
void TintBy::update(float t) {
  if (!m_target) return;
  auto channel = [t](uint8_t from, int16_t delta) {
    long v = std::lround(from + delta * t);
    return static_cast<uint8_t>(std::min(255L, std::max(0L, v)));
  };
  m_target->setColor(Color3B(channel(m_start.r, m_dr), channel(m_start.g, m_dg), channel(m_start.b, m_db)));
}

// --- Bezier ---

namespace {

// Cubic Bezier in one coordinate: t = 0 gives a and t = 1 gives d, and at t = 0.5 the weights are
// 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
  float u = 1 - t;
  return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  return createAndInit<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
  m_config = config;
  return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return create(m_duration, m_config); }

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getPosition();
}

void BezierBy::update(float t) {
  if (!m_target) return;
  const BezierConfig& c = m_config;
  // The path is relative to the start, so its first point is 0 and m_start is added afterwards.
  float x = bezierAt(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t);
  float y = bezierAt(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t);
  m_target->setPosition(m_start + Vec2(x, y));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  return createAndInit<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
  m_absolute = config;
  return BezierBy::init(duration, config);
}

// Must copy m_absolute: m_config is rewritten relative to the node at each start.
BezierTo* BezierTo::clone() const { return create(m_duration, m_absolute); }

void BezierTo::startWithTarget(Node* target) {
  // Sets m_start, which the subtractions need. For a node at (100, 50), an end of (300, 50)
  // becomes (200, 0). Working from m_absolute keeps a second start correct.
  BezierBy::startWithTarget(target);
  m_config.controlPoint1 = m_absolute.controlPoint1 - m_start;
  m_config.controlPoint2 = m_absolute.controlPoint2 - m_start;
  m_config.endPosition = m_absolute.endPosition - m_start;
}

void BezierTo::update(float t) {
  if (!m_target) return;
  if (t == 1) {
    // Subtracting the start and adding it back can round, so the last update sets the given end
    // itself.
    m_target->setPosition(m_absolute.endPosition);
  } else {
    BezierBy::update(t);
  }
}

}  // namespace plat
