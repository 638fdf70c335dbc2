// One finger on the screen, and the events the dispatcher hands to listeners.
#pragma once

#include <vector>

#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace plat {

class Node;

// Locations are in design-area coordinates with y up (the space of the
// running scene); "in view" ones have y down from the top of the design area.
class Touch : public Ref {
public:
  Touch() = default;
  int getId() const { return m_id; }
  Vec2 getLocation() const { return m_point; }
  Vec2 getPreviousLocation() const { return m_previous; }
  Vec2 getStartLocation() const { return m_start; }
  Vec2 getDelta() const { return m_point - m_previous; }
  Vec2 getLocationInView() const;
  Vec2 getPreviousLocationInView() const;
  Vec2 getStartLocationInView() const;

  // First call: start, previous and current all at the point; later calls
  // move previous to the old current.
  void setTouchInfo(int id, const Vec2& point);

private:
  int m_id = 0;
  bool m_started = false;
  Vec2 m_start;
  Vec2 m_previous;
  Vec2 m_point;
};

class Event {
public:
  enum class Type { TOUCH, KEYBOARD };
  explicit Event(Type type) : m_type(type) {}
  virtual ~Event() = default;
  Type getType() const { return m_type; }
  // Listeners after the current one do not get this event.
  void stopPropagation() { m_stopped = true; }
  bool isStopped() const { return m_stopped; }
  // The node of the listener being called (null for fixed-priority ones).
  Node* getCurrentTarget() const { return m_currentTarget; }
  void setCurrentTarget(Node* node) { m_currentTarget = node; }

private:
  Type m_type;
  bool m_stopped = false;
  Node* m_currentTarget = nullptr;
};

class EventTouch : public Event {
public:
  enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
  EventTouch() : Event(Type::TOUCH) {}
  EventCode getEventCode() const { return m_code; }
  void setEventCode(EventCode code) { m_code = code; }
  const std::vector<Touch*>& getTouches() const { return m_touches; }
  void setTouches(const std::vector<Touch*>& touches) { m_touches = touches; }

private:
  EventCode m_code = EventCode::BEGAN;
  std::vector<Touch*> m_touches;
};

class EventKeyboard : public Event {
public:
  enum class KeyCode {
    KEY_NONE,
    KEY_BACK,
    KEY_ESCAPE,
    KEY_MENU,
    KEY_ENTER,
    KEY_SPACE,
    KEY_BACKSPACE,
    KEY_DELETE,
    KEY_TAB,
    KEY_SHIFT,
    KEY_CTRL,
    KEY_ALT,
    KEY_LEFT_ARROW,
    KEY_RIGHT_ARROW,
    KEY_UP_ARROW,
    KEY_DOWN_ARROW,
    KEY_PG_UP,
    KEY_PG_DOWN,
    KEY_HOME,
    KEY_END,
    KEY_PLUS,
    KEY_MINUS,
    KEY_F1,
    KEY_F2,
    KEY_F3,
    KEY_F4,
    KEY_F5,
    KEY_F6,
    KEY_F7,
    KEY_F8,
    KEY_F9,
    KEY_F10,
    KEY_F11,
    KEY_F12,
    KEY_0,
    KEY_1,
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_7,
    KEY_8,
    KEY_9,
    KEY_A,
    KEY_B,
    KEY_C,
    KEY_D,
    KEY_E,
    KEY_F,
    KEY_G,
    KEY_H,
    KEY_I,
    KEY_J,
    KEY_K,
    KEY_L,
    KEY_M,
    KEY_N,
    KEY_O,
    KEY_P,
    KEY_Q,
    KEY_R,
    KEY_S,
    KEY_T,
    KEY_U,
    KEY_V,
    KEY_W,
    KEY_X,
    KEY_Y,
    KEY_Z,
  };
  EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), m_code(code), m_pressed(pressed) {}
  KeyCode getKeyCode() const { return m_code; }
  bool isPressed() const { return m_pressed; }

private:
  KeyCode m_code;
  bool m_pressed;
};

}  // namespace plat
