/*
 * Plays a finger by sending began, moved, ended and cancelled touches to the director's
 * dispatcher, remembering the last point and whether it is down. A tap on a widget finds the node
 * by path, presses and releases at its centre, and reports whether that node claimed the press.
 * When it did not, the node's state is searched for a likely cause to log.
 */
#include "platform/TouchInjector.h"

#include <algorithm>

#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/NodePath.h"
#include "platform/ui/Widget.h"

namespace plat {
namespace {

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

}  // namespace

void TouchInjector::press(const Vec2& point) {
  m_down = true;
  m_last = point;
  dispatcher()->dispatchTouchBegan(m_id, point);
}

void TouchInjector::moveTo(const Vec2& point) {
  m_last = point;
  dispatcher()->dispatchTouchMoved(m_id, point);
}

void TouchInjector::release() { release(m_last); }

void TouchInjector::release(const Vec2& point) {
  // Updated before the dispatch, so a listener that asks isDown during the call already sees the
  // finger up.
  m_down = false;
  m_last = point;
  dispatcher()->dispatchTouchEnded(m_id, point);
}

void TouchInjector::cancel() {
  m_down = false;
  dispatcher()->dispatchTouchCancelled(m_id);
}

void TouchInjector::tap(const Vec2& point) {
  press(point);
  release(point);
}

void TouchInjector::drag(const Vec2& from, const Vec2& to, int steps) {
  // With fewer than one step the loop would send no move at all.
  steps = std::max(1, steps);
  press(from);
  // From x 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100, so the last one is already at
  // the end point.
  for (int i = 1; i <= steps; ++i)
    moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  release(to);
}

Vec2 TouchInjector::fromWindow(const Vec2& windowPoint) {
  return Director::getInstance()->convertToGL(windowPoint);
}

namespace ui {

Vec2 worldCentre(const Node* node) {
  const Size& size = node->getContentSize();
  // The middle in the node's own space, such as (40, 20) for 80 by 40, carried to world space by
  // the node.
  return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

namespace {

// Why a finger at the node's centre did not reach it, for the log line.
const char* unreachableCause(const Node* node) {
  // Climbs from the node to the root, since one hidden ancestor hides it too. The checks run in
  // order and the first that fits is named.
  for (const Node* n = node; n; n = n->getParent())
    if (!n->isVisible()) return "hidden";
  if (const auto* widget = dynamic_cast<const Widget*>(node)) {
    if (!widget->isTouchEnabled()) return "touch off";
    if (!widget->isEnabled() || !widget->isAncestorsEnabled()) return "disabled";
  }
  if (!node->isRunning()) return "not in the running scene";
  if (dispatcher()->getListenersForTarget(node).empty()) return "no touch listener";
  // What remains when none of the node's own states explains the miss.
  return "covered or clipped";
}

}  // namespace

bool tapWidget(Node* root, const std::string& path, int touchId) {
  Node* node = findByPath(root, path);
  if (!node) {
    logTag("plat", "[tapWidget] no node at \"%s\"", path.c_str());
    return false;
  }
  RefGuard keep(node);  // the click may close the window it sits in
  const Vec2 point = worldCentre(node);
  TouchInjector finger(touchId);
  finger.press(point);
  // Asked between press and release, while the touch is still in progress. The release follows
  // whatever the answer, so the finger is not left down.
  const bool reached = dispatcher()->isTouchClaimedBy(touchId, node);
  finger.release(point);
  if (!reached) logTag("plat", "[tapWidget] \"%s\" cannot be reached: %s", path.c_str(), unreachableCause(node));
  return reached;
}

}  // namespace ui
}  // namespace plat
