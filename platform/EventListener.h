// Listeners the event dispatcher calls: one-by-one and all-at-once touches,
// and keys. A listener is bound to a node (scene-graph priority: what is
// drawn on top hears first) or has a fixed priority.
#pragma once

#include <functional>
#include <vector>

#include "platform/Ref.h"
#include "platform/Touch.h"

namespace plat {

class EventListener : public Ref {
public:
  enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD };

  Type getType() const { return m_type; }
  // A disabled listener is skipped but stays registered.
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  bool isRegistered() const { return m_registered; }
  // The node it is bound to (null for fixed priority or unregistered).
  Node* getAssociatedNode() const { return m_node; }
  int getFixedPriority() const { return m_fixedPriority; }
  // Unregistered, with the same callbacks (autoreleased).
  virtual EventListener* clone() const = 0;
  // False when a callback the dispatcher needs is missing.
  virtual bool checkAvailable() const = 0;

protected:
  explicit EventListener(Type type) : m_type(type) {}

private:
  friend class EventDispatcher;
  Type m_type;
  bool m_enabled = true;
  bool m_registered = false;
  Node* m_node = nullptr;
  int m_fixedPriority = 0;
  unsigned long long m_order = 0;
};

// Each touch on its own. onTouchBegan returns true to claim the touch: only
// claimers get its moved / ended / cancelled. A swallowing claimer keeps the
// touch from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
  static EventListenerTouchOneByOne* create();
  EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
  bool init() { return true; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { m_swallow = swallow; }
  bool isSwallowTouches() const { return m_swallow; }

  EventListenerTouchOneByOne* clone() const override;
  bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

private:
  bool m_swallow = false;
};

// Every touch of one event together (those no one-by-one listener swallowed).
class EventListenerTouchAllAtOnce : public EventListener {
public:
  static EventListenerTouchAllAtOnce* create();
  EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
  bool init() { return true; }

  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

  EventListenerTouchAllAtOnce* clone() const override;
  bool checkAvailable() const override;
};

class EventListenerKeyboard : public EventListener {
public:
  static EventListenerKeyboard* create();
  EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
  bool init() { return true; }

  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

  EventListenerKeyboard* clone() const override;
  bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
};

}  // namespace plat
