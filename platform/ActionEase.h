// Easing: reshapes the progress of an interval action; 0 and 1 are kept
// exactly, so the inner action still ends on its end state.
#pragma once

#include "platform/ActionInterval.h"

namespace plat {

// Holds one reference to the inner action and drives it through update(). A subclass supplies
// ease() and an init() that ends in initWithAction().
class ActionEase : public ActionInterval {
public:
  ~ActionEase() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return m_inner; }

protected:
  // Must succeed before the action is started, since start, stop and update use m_inner without a
  // null check. Returns false on a null action.
  bool initWithAction(ActionInterval* action);
  // Gets t strictly between 0 and 1; the result may leave that range, as in the two back eases.
  virtual float ease(float t) const = 0;

  // Retained by initWithAction() and released by the destructor.
  ActionInterval* m_inner = nullptr;
};

// Rate-shaped easing: t^rate, its mirror, and both halves.
class EaseRateAction : public ActionEase {
public:
  bool init(ActionInterval* action, float rate);
  float getRate() const { return m_rate; }

protected:
  // The exponent; 1 leaves progress linear.
  float m_rate = 2;
};

// Slow at the start for rates above 1: at rate 2, half the time shows a quarter of the way.
class EaseIn : public EaseRateAction {
public:
  static EaseIn* create(ActionInterval* action, float rate);
  EaseIn* clone() const override;

protected:
  float ease(float t) const override;
};

// Slow at the end for rates above 1: at rate 2, half the time shows about 0.71.
class EaseOut : public EaseRateAction {
public:
  static EaseOut* create(ActionInterval* action, float rate);
  EaseOut* clone() const override;

protected:
  float ease(float t) const override;
};

// Slow at both ends for rates above 1; half the time shows 0.5 whatever the rate.
class EaseInOut : public EaseRateAction {
public:
  static EaseInOut* create(ActionInterval* action, float rate);
  EaseInOut* clone() const override;

protected:
  float ease(float t) const override;
};

// A quarter cosine wave, slow at the start: half the time shows about 0.29.
class EaseSineIn : public ActionEase {
public:
  static EaseSineIn* create(ActionInterval* action);
  bool init(ActionInterval* action) { return initWithAction(action); }
  EaseSineIn* clone() const override;

protected:
  float ease(float t) const override;
};

// A quarter sine wave, slow at the end: half the time shows about 0.71.
class EaseSineOut : public ActionEase {
public:
  static EaseSineOut* create(ActionInterval* action);
  bool init(ActionInterval* action) { return initWithAction(action); }
  EaseSineOut* clone() const override;

protected:
  float ease(float t) const override;
};

// Half a cosine wave, slow at both ends: a quarter of the time shows about 0.15.
class EaseSineInOut : public ActionEase {
public:
  static EaseSineInOut* create(ActionInterval* action);
  bool init(ActionInterval* action) { return initWithAction(action); }
  EaseSineInOut* clone() const override;

protected:
  float ease(float t) const override;
};

// Overshoots the end a little and comes back.
class EaseBackOut : public ActionEase {
public:
  static EaseBackOut* create(ActionInterval* action);
  bool init(ActionInterval* action) { return initWithAction(action); }
  EaseBackOut* clone() const override;

protected:
  float ease(float t) const override;
};

// Draws back a little before going.
class EaseBackIn : public ActionEase {
public:
  static EaseBackIn* create(ActionInterval* action);
  bool init(ActionInterval* action) { return initWithAction(action); }
  EaseBackIn* clone() const override;

protected:
  float ease(float t) const override;
};

}  // namespace plat
