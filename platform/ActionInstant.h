// Actions that happen at once: callbacks, show/hide, place, remove.
#pragma once

#include <functional>

#include "platform/Action.h"
#include "platform/Geometry.h"

namespace plat {

// Done after its first step (or when a sequence passes it).
class ActionInstant : public FiniteTimeAction {
public:
  ActionInstant* clone() const override = 0;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return m_done; }

private:
  bool m_done = false;
};

// Calls a function. The target is kept alive until the function returns, so
// the function may remove or release it.
class CallFunc : public ActionInstant {
public:
  static CallFunc* create(std::function<void()> func);
  bool init(std::function<void()> func);
  CallFunc* clone() const override;
  void update(float t) override;

private:
  std::function<void()> m_func;
};

// Calls a function with the target.
class CallFuncN : public ActionInstant {
public:
  static CallFuncN* create(std::function<void(Node*)> func);
  bool init(std::function<void(Node*)> func);
  CallFuncN* clone() const override;
  void update(float t) override;

private:
  std::function<void(Node*)> m_func;
};

class Show : public ActionInstant {
public:
  static Show* create();
  bool init() { return true; }
  Show* clone() const override;
  void update(float t) override;
};

class Hide : public ActionInstant {
public:
  static Hide* create();
  bool init() { return true; }
  Hide* clone() const override;
  void update(float t) override;
};

class Place : public ActionInstant {
public:
  static Place* create(const Vec2& position);
  bool init(const Vec2& position);
  Place* clone() const override;
  void update(float t) override;

private:
  Vec2 m_position;
};

// Removes the target from its parent (with cleanup unless told otherwise).
class RemoveSelf : public ActionInstant {
public:
  static RemoveSelf* create(bool cleanup = true);
  bool init(bool cleanup);
  RemoveSelf* clone() const override;
  void update(float t) override;

private:
  bool m_cleanup = true;
};

}  // namespace plat
