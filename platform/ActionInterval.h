// Actions that take time: movement, scale, rotation, fades, tints, Bezier
// paths, delays, and the combinators (sequence, spawn, repeat).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Action.h"
#include "platform/Geometry.h"

namespace plat {

// Accumulates frame time; progress reaches exactly 1 on the frame on which
// the elapsed time reaches the duration (so 0.5 s at 1/60 s takes 30 frames).
// The "to" actions land exactly on their end at progress 1; easing may pass
// them progress beyond 0..1 on the way (overshoot), which they follow.
class ActionInterval : public FiniteTimeAction {
public:
  ActionInterval* clone() const override = 0;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return m_done; }
  double getElapsed() const { return m_elapsed; }

protected:
  bool initWithDuration(float duration);

private:
  double m_elapsed = 0;
  bool m_done = false;
};

namespace detail {
// Collects the arguments of the variadic factories: a trailing nullptr (the
// old terminator habit) is skipped, any other null action fails the create.
struct ActionList {
  std::vector<FiniteTimeAction*> actions;
  bool ok = true;
  void add(FiniteTimeAction* action) {
    if (action) {
      actions.push_back(action);
    } else {
      ok = false;
    }
  }
  void add(std::nullptr_t) {}
};
}  // namespace detail

// Runs its actions one after the other. A sequence only plays forward.
class Sequence : public ActionInterval {
public:
  // Null when the list is empty or holds a null action.
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... Actions>
  static Sequence* create(Actions... actions) {
    detail::ActionList list;
    (list.add(actions), ...);
    return list.ok ? create(list.actions) : nullptr;
  }
  Sequence() = default;
  ~Sequence() override;
  bool init(const std::vector<FiniteTimeAction*>& actions);

  Sequence* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

private:
  std::vector<FiniteTimeAction*> m_actions;
  std::vector<double> m_starts;
  std::size_t m_current = 0;
  bool m_currentStarted = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... Actions>
  static Spawn* create(Actions... actions) {
    detail::ActionList list;
    (list.add(actions), ...);
    return list.ok ? create(list.actions) : nullptr;
  }
  Spawn() = default;
  ~Spawn() override;
  bool init(const std::vector<FiniteTimeAction*>& actions);

  Spawn* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

private:
  std::vector<FiniteTimeAction*> m_actions;
  std::vector<bool> m_finished;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  Repeat() = default;
  ~Repeat() override;
  bool init(FiniteTimeAction* action, unsigned times);

  Repeat* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

private:
  FiniteTimeAction* m_inner = nullptr;
  unsigned m_times = 1;
  unsigned m_cycle = 0;
  bool m_innerRunning = false;
};

// Restarts an interval action whenever it ends, carrying the time left over;
// never done. Not usable inside a sequence.
class RepeatForever : public Action {
public:
  static RepeatForever* create(ActionInterval* action);
  RepeatForever() = default;
  ~RepeatForever() override;
  bool init(ActionInterval* action);

  RepeatForever* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  ActionInterval* getInnerAction() const { return m_inner; }

private:
  ActionInterval* m_inner = nullptr;
};

class DelayTime : public ActionInterval {
public:
  static DelayTime* create(float duration);
  bool init(float duration) { return initWithDuration(duration); }
  DelayTime* clone() const override;
};

// Moves by an offset. Several at once add up.
class MoveBy : public ActionInterval {
public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool init(float duration, const Vec2& delta);
  MoveBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

protected:
  Vec2 m_delta;
  Vec2 m_start;
  Vec2 m_previous;
};

// Moves to a position, where it ends exactly.
class MoveTo : public ActionInterval {
public:
  static MoveTo* create(float duration, const Vec2& position);
  bool init(float duration, const Vec2& position);
  MoveTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

private:
  Vec2 m_end;
  Vec2 m_start;
};

class ScaleTo : public ActionInterval {
public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);
  ScaleTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

protected:
  float m_endX = 1, m_endY = 1;
  float m_startX = 1, m_startY = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);
  ScaleBy* clone() const override;
  void startWithTarget(Node* target) override;

private:
  float m_factorX = 1, m_factorY = 1;
};

// Turns the short way round and ends exactly on the angle (degrees, clockwise).
class RotateTo : public ActionInterval {
public:
  static RotateTo* create(float duration, float degrees);
  bool init(float duration, float degrees);
  RotateTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

private:
  float m_end = 0;
  float m_start = 0;
  float m_diff = 0;
};

class RotateBy : public ActionInterval {
public:
  static RotateBy* create(float duration, float degrees);
  bool init(float duration, float degrees);
  RotateBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

private:
  float m_delta = 0;
  float m_start = 0;
};

class FadeTo : public ActionInterval {
public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool init(float duration, uint8_t opacity);
  FadeTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

protected:
  uint8_t m_end = 255;
  uint8_t m_start = 255;
};

class FadeIn : public FadeTo {
public:
  static FadeIn* create(float duration);
  bool init(float duration) { return FadeTo::init(duration, 255); }
  FadeIn* clone() const override;
};

class FadeOut : public FadeTo {
public:
  static FadeOut* create(float duration);
  bool init(float duration) { return FadeTo::init(duration, 0); }
  FadeOut* clone() const override;
};

class TintTo : public ActionInterval {
public:
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
  static TintTo* create(float duration, const Color3B& color);
  bool init(float duration, const Color3B& color);
  TintTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

protected:
  Color3B m_end;
  Color3B m_start;
};

// Adds to each channel of the colour the node has at the start (clamped).
class TintBy : public ActionInterval {
public:
  static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
  bool init(float duration, int16_t dr, int16_t dg, int16_t db);
  TintBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

private:
  int16_t m_dr = 0, m_dg = 0, m_db = 0;
  Color3B m_start;
};

// A cubic Bezier path: two control points and the end.
struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

// Control points and end relative to the start position.
class BezierBy : public ActionInterval {
public:
  static BezierBy* create(float duration, const BezierConfig& config);
  bool init(float duration, const BezierConfig& config);
  BezierBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

protected:
  BezierConfig m_config;  // relative
  Vec2 m_start;
};

// Control points and end in the parent's space; ends exactly on the end.
class BezierTo : public BezierBy {
public:
  static BezierTo* create(float duration, const BezierConfig& config);
  bool init(float duration, const BezierConfig& config);
  BezierTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

private:
  BezierConfig m_absolute;
};

}  // namespace plat
