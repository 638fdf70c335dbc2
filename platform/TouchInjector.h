// Touches for tests and the desktop host, through the director's event
// dispatcher (the road a device's touches take), and a tap on a widget
// found by its dotted path.
#pragma once

#include <string>

#include "platform/Geometry.h"

namespace plat {

class Node;

// One finger. Points are in design-area coordinates (y up).
class TouchInjector {
public:
  explicit TouchInjector(int touchId = 0) : m_id(touchId) {}

  void press(const Vec2& point);
  void moveTo(const Vec2& point);
  // At the last point.
  void release();
  void release(const Vec2& point);
  void cancel();
  void tap(const Vec2& point);
  // Press at `from`, `steps` moves evenly to `to` (at least 1), release at `to`.
  void drag(const Vec2& from, const Vec2& to, int steps = 4);
  bool isDown() const { return m_down; }

  // A window point (pixels, y down from the top) in design-area coordinates.
  static Vec2 fromWindow(const Vec2& windowPoint);

private:
  int m_id;
  bool m_down = false;
  Vec2 m_last;
};

namespace ui {

// The centre of the node's content rectangle in the scene's space.
Vec2 worldCentre(const Node* node);
// Finds the node at the dotted path below root and taps its centre through
// the dispatcher (so only what a finger there would reach reacts). True when
// one of the node's own touch listeners claimed the press; false (logged,
// with the likely cause) when there is no such node or the finger cannot
// reach it: hidden, disabled, touch off, out of the running scene, or
// covered by something above that takes the touch.
bool tapWidget(Node* root, const std::string& path, int touchId = 0);

}  // namespace ui
}  // namespace plat
