// Actions change a node over time; the action manager steps them once per
// frame and releases them when done.
#pragma once

#include "platform/Ref.h"

namespace plat {

class Node;

class Action : public Ref {
public:
  static constexpr int INVALID_TAG = -1;

  // A fresh, unstarted copy (autoreleased), for running on another node.
  virtual Action* clone() const = 0;
  virtual void startWithTarget(Node* target) { m_target = target; }
  // Called once when the action ends or is stopped; the target is forgotten.
  virtual void stop() { m_target = nullptr; }
  // Advances by a frame's dt.
  virtual void step(float dt) = 0;
  // Shows the state at progress t, 0 (start) to 1 (end).
  virtual void update(float t) { (void)t; }
  virtual bool isDone() const { return true; }

  Node* getTarget() const { return m_target; }
  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }

protected:
  Action() = default;

  Node* m_target = nullptr;
  int m_tag = INVALID_TAG;
};

// An action of known length; the only kind a sequence, spawn or repeat takes.
class FiniteTimeAction : public Action {
public:
  float getDuration() const { return m_duration; }
  void setDuration(float duration) { m_duration = duration > 0 ? duration : 0; }
  FiniteTimeAction* clone() const override = 0;

protected:
  float m_duration = 0;
};

class ActionInterval;

// Runs an interval action faster (above 1) or slower; changeable while it runs.
class Speed : public Action {
public:
  static Speed* create(ActionInterval* action, float speed);
  Speed() = default;
  ~Speed() override;
  bool init(ActionInterval* action, float speed);

  Speed* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override;

  float getSpeed() const { return m_speed; }
  void setSpeed(float speed) { m_speed = speed; }
  ActionInterval* getInnerAction() const { return m_inner; }

private:
  ActionInterval* m_inner = nullptr;
  float m_speed = 1;
};

}  // namespace plat
