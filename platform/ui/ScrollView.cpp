/*
 * Scrolls an inner container behind a clipped view, by touch, by direct jumps or in timed steps.
 * Children added to the view go into the container and move with it. Its position runs from
 * minPosition(), where the top and right ends of the content show, up to 0, where the bottom and
 * left ends show. Touches on the view and those passed up from child widgets share the same press,
 * move and release steps; a press stops a timed scroll, and a release past an edge can start one
 * back. Drags and timed scrolls move through moveInner(), which raises the scroll events, while
 * jumps raise none.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace plat {
namespace ui {
namespace {

const char* const kAutoScrollKey = "plat.scrollview.auto";

// Both tests need the previous position to be short of the edge, so an arrival is reported once.
// With the edge at -200, going from -190 to -205 counts, and going on to -210 doesn't.
bool arrivedLow(float now, float before, float edge) { return now <= edge && before > edge; }
bool arrivedHigh(float now, float before, float edge) { return now >= edge && before < edge; }

}  // namespace

ScrollView* ScrollView::create() { return createAndInit<ScrollView>(); }

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() {
  if (m_inner) m_inner->release();
}

bool ScrollView::init() {
  if (!Layout::init()) return false;
  // The overrides below use m_inner without a check, so it has to exist before any of them runs.
  m_inner = Layout::create();
  m_inner->retain();
  // Calls the Node version by name, because this class's addChild() would add the container to
  // itself.
  Node::addChild(m_inner, 0);
  setClippingEnabled(true);
  setTouchEnabled(true);
  return true;
}

// --- tree through the inner container ---

void ScrollView::addChild(Node* child, int localZOrder) { m_inner->addChild(child, localZOrder); }

void ScrollView::removeChild(Node* child, bool cleanup) { m_inner->removeChild(child, cleanup); }

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
  m_inner->removeAllChildrenWithCleanup(cleanup);
}

const std::vector<Node*>& ScrollView::getChildren() const { return m_inner->getChildren(); }

std::size_t ScrollView::getChildrenCount() const { return m_inner->getChildrenCount(); }

Node* ScrollView::getChildByName(const std::string& name) const { return m_inner->getChildByName(name); }

Node* ScrollView::getChildByTag(int tag) const { return m_inner->getChildByTag(tag); }

// --- geometry ---

void ScrollView::onSizeChanged() {
  Layout::onSizeChanged();
  // Fits the container to the new view again, so it is never smaller than the view and its
  // position is back in range.
  setInnerContainerSize(m_inner->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size& view = getContentSize();
  Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
  Vec2 position = m_inner->getPosition();
  // Keeps the top edge in place while the height changes. With a view 100 high, a container 300
  // high at y -200 has its top at 100; grown to 400 it moves to -300 and still shows the same top.
  float top = position.y + m_inner->getContentSize().height;
  m_inner->setContentSize(fitted);
  position.y = top - fitted.height;
  m_inner->setPosition(clampPosition(position));
}

const Size& ScrollView::getInnerContainerSize() const { return m_inner->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) { m_inner->setPosition(position); }

const Vec2& ScrollView::getInnerContainerPosition() const { return m_inner->getPosition(); }

Vec2 ScrollView::minPosition() const {
  const Size& view = getContentSize();
  const Size& inner = m_inner->getContentSize();
  // A view 100 high over a container 300 high gives -200. Content no larger than the view gives 0,
  // which leaves a single position in range.
  return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clampPosition(const Vec2& position) const {
  Vec2 low = minPosition();
  return Vec2(std::min(0.0f, std::max(low.x, position.x)), std::min(0.0f, std::max(low.y, position.y)));
}

float ScrollView::getScrolledPercentVertical() const {
  float low = minPosition().y;
  // 0 is the top and 100 the bottom: with low at -200, y -200 gives 0 and y -50 gives 75. Without
  // room to scroll the result is 0, which also avoids dividing by 0.
  return low == 0 ? 0 : 100 * (1 - m_inner->getPositionY() / low);
}

float ScrollView::getScrolledPercentHorizontal() const {
  float low = minPosition().x;
  // Runs the other way from the vertical one, as x 0 is the left end: with low at -300, x -75
  // gives 25.
  return low == 0 ? 0 : 100 * m_inner->getPositionX() / low;
}

// --- jumps and scrolls ---

void ScrollView::jumpToPercentVertical(float percent) {
  // Stopped first, or the next timed step would overwrite the jump.
  stopAutoScroll();
  // The reverse of getScrolledPercentVertical(): 25 percent with low at -200 gives y -150. The
  // percentage isn't limited, so values outside 0 to 100 put the container past an edge.
  m_inner->setPositionY(minPosition().y * (1 - percent / 100));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  stopAutoScroll();
  m_inner->setPositionX(minPosition().x * percent / 100);
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
  jumpToPercentHorizontal(percent.x);
  jumpToPercentVertical(percent.y);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
  // The current x is part of the target, so only the height changes.
  Vec2 target(m_inner->getPositionX(), minPosition().y * (1 - percent / 100));
  startAutoScroll(target, time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
  Vec2 target(minPosition().x * percent / 100, m_inner->getPositionY());
  startAutoScroll(target, time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated) {
  Vec2 low = minPosition();
  startAutoScroll(Vec2(low.x * percent.x / 100, low.y * (1 - percent.y / 100)), time, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated) {
  stopAutoScroll();
  // Without a duration the move and its end happen within this call, and nothing is scheduled. The
  // guard is needed because listeners run before onAutoScrollEnded() is called.
  if (time <= 0) {
    RefGuard self(this);
    moveInner(target);
    fire(EventType::AUTOSCROLL_ENDED);
    onAutoScrollEnded();
    return;
  }
  m_autoScrolling = true;
  m_autoStart = m_inner->getPosition();
  m_autoTarget = target;
  m_autoTime = time;
  m_autoElapsed = 0;
  m_autoAttenuated = attenuated;
  schedule([this](float dt) { autoScrollStep(dt); }, kAutoScrollKey);
}

// Ends the scroll where it stands. Neither AUTOSCROLL_ENDED nor onAutoScrollEnded() follows, as
// those belong to scrolls that arrive.
void ScrollView::stopAutoScroll() {
  if (!m_autoScrolling) return;
  m_autoScrolling = false;
  unschedule(kAutoScrollKey);
}

void ScrollView::autoScrollStep(float dt) {
  if (!m_autoScrolling) return;
  m_autoElapsed += dt;
  float t = std::min(1.0f, m_autoElapsed / m_autoTime);
  // Attenuated scrolls start fast and slow down: halfway through the time, 1 - 0.5 * 0.5 * 0.5
  // puts them at 0.875 of the way.
  float eased = m_autoAttenuated ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
  // The last step uses the target itself, so no rounding error is left in the final position.
  Vec2 position = t >= 1 ? m_autoTarget : m_autoStart + (m_autoTarget - m_autoStart) * eased;
  RefGuard self(this);
  moveInner(position);
  // A listener called by moveInner() may have stopped the scroll, and then no arrival is reported.
  if (t < 1 || !m_autoScrolling) return;
  // Stopped before the event, so a scroll that a listener starts from it isn't cancelled here.
  stopAutoScroll();
  fire(EventType::AUTOSCROLL_ENDED);
  onAutoScrollEnded();
}

// A hook for subclasses, called after the AUTOSCROLL_ENDED listener has returned.
void ScrollView::onAutoScrollEnded() {}

void ScrollView::moveInner(const Vec2& position) {
  Vec2 before = m_inner->getPosition();
  // No change of position means no events, so a drag held against an edge without bounce stays
  // silent.
  if (position == before) return;
  m_inner->setPosition(position);
  fire(EventType::SCROLLING);
  Vec2 low = minPosition();
  bool vertical = m_direction == Direction::VERTICAL || m_direction == Direction::BOTH;
  bool horizontal = m_direction == Direction::HORIZONTAL || m_direction == Direction::BOTH;
  if (vertical && arrivedLow(position.y, before.y, low.y)) fire(EventType::SCROLL_TO_TOP);
  if (vertical && arrivedHigh(position.y, before.y, 0)) fire(EventType::SCROLL_TO_BOTTOM);
  if (horizontal && arrivedHigh(position.x, before.x, 0)) fire(EventType::SCROLL_TO_LEFT);
  if (horizontal && arrivedLow(position.x, before.x, low.x)) fire(EventType::SCROLL_TO_RIGHT);
}

void ScrollView::fire(EventType type) {
  if (!m_callback) return;
  RefGuard self(this);
  // A copy is called, so a listener that replaces m_callback doesn't destroy the function being
  // run. The guard lasts only for this call, so callers that go on using the view hold their own.
  auto callback = m_callback;
  callback(this, type);
}

// --- touches ---

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
  if (!Layout::onTouchBegan(touch, event)) return false;
  handlePress(touch);
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
  RefGuard self(this);
  Layout::onTouchMoved(touch, event);
  if (touch->getLocation().distance(m_pressPoint) > CHILD_FOCUS_CANCEL_OFFSET) setHighlighted(false);
  handleMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
  RefGuard self(this);
  handleRelease(touch);
  Layout::onTouchEnded(touch, event);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
  RefGuard self(this);
  handleRelease(touch);
  Layout::onTouchCancelled(touch, event);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  // A view that takes no touches itself hands the child's touch on to the base class.
  if (!isTouchEnabled() || !isEnabled()) {
    Layout::interceptTouchEvent(type, sender, touch);
    return;
  }
  RefGuard self(this);
  Vec2 point = touch->getLocation();
  switch (type) {
    case TouchEventType::BEGAN:
      if (hitTest(point) && isClippingParentContainsPoint(point)) handlePress(touch);
      break;
    case TouchEventType::MOVED:
      if (!tracking(touch)) break;
      // Until the finger is far enough from its start the child keeps the touch and the content
      // rests. The flag then stays set, so moving back towards the start still scrolls.
      // m_lastPoint is still the press point at that time, so the first move covers the whole
      // distance.
      if (m_childFocusCancelled || point.distance(touch->getStartLocation()) > CHILD_FOCUS_CANCEL_OFFSET) {
        m_childFocusCancelled = true;
        // The drag is the scroll view's now: the child gets no click.
        sender->setHighlighted(false);
        handleMove(touch);
      }
      break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
      handleRelease(touch);
      break;
  }
}

void ScrollView::handlePress(Touch* touch) {
  // A press reported again for the touch being followed must not reset its drag.
  if (tracking(touch)) return;
  stopAutoScroll();
  m_tracking = true;
  m_trackedId = touch->getId();
  m_dragging = false;
  m_childFocusCancelled = false;
  m_pressPoint = touch->getLocation();
  m_lastPoint = m_pressPoint;
}

void ScrollView::handleMove(Touch* touch) {
  if (!tracking(touch)) return;
  Vec2 point = touch->getLocation();
  Vec2 delta = point - m_lastPoint;
  m_lastPoint = point;
  // A move without distance doesn't begin a drag, so a still finger raises neither SCROLLING_BEGAN
  // nor SCROLLING_ENDED.
  if (delta == Vec2()) return;
  if (!m_dragging) {
    m_dragging = true;
    fire(EventType::SCROLLING_BEGAN);
  }
  // Comes after SCROLLING_BEGAN, so a drag across the scroll direction still raises the event
  // although the content doesn't move.
  if (m_direction == Direction::VERTICAL) delta.x = 0;
  if (m_direction == Direction::HORIZONTAL) delta.y = 0;
  if (m_direction == Direction::NONE) return;
  Vec2 position = m_inner->getPosition();
  if (m_bounce) {
    // Past an edge the content follows the finger at half speed.
    Vec2 clamped = clampPosition(position);
    // Judged per axis from the position before this move: from y 10 a move of 8 leads to 14, but
    // from y -4 a move of 10 crosses the edge at full speed to 6.
    if (clamped.x != position.x) delta.x *= 0.5f;
    if (clamped.y != position.y) delta.y *= 0.5f;
    moveInner(position + delta);
  } else {
    moveInner(clampPosition(position + delta));
  }
}

void ScrollView::handleRelease(Touch* touch) {
  if (!tracking(touch)) return;
  m_tracking = false;
  // Kept in a local so that the drag state is already reset when the listener runs.
  bool dragged = m_dragging;
  m_dragging = false;
  m_childFocusCancelled = false;
  if (dragged) fire(EventType::SCROLLING_ENDED);
  Vec2 position = m_inner->getPosition();
  Vec2 clamped = clampPosition(position);
  // Only a bouncing view goes back by itself; without bounce, handleMove() has already limited
  // each drag step.
  if (!m_bounce || clamped == position) return;
  Vec2 low = minPosition();
  if (position.y < low.y) fire(EventType::BOUNCE_TOP);
  if (position.y > 0) fire(EventType::BOUNCE_BOTTOM);
  if (position.x > 0) fire(EventType::BOUNCE_LEFT);
  if (position.x < low.x) fire(EventType::BOUNCE_RIGHT);
  startAutoScroll(clamped, BOUNCE_BACK_TIME, true);
}

// --- copies ---

Widget* ScrollView::createCloneInstance() const { return ScrollView::create(); }

void ScrollView::copySpecialProperties(const Widget* model) {
  Layout::copySpecialProperties(model);
  auto* view = dynamic_cast<const ScrollView*>(model);
  if (!view) return;
  m_direction = view->m_direction;
  m_bounce = view->m_bounce;
  m_inertia = view->m_inertia;
  m_scrollBar = view->m_scrollBar;
  // The listener is shared with the model, but fire() passes the copy as the sender.
  m_callback = view->m_callback;
  Node::setContentSize(view->getContentSize());
  // Set on the container directly, without the fitting and limiting of setInnerContainerSize(), so
  // the copy shows the same part of the content. A running scroll or touch isn't carried over.
  m_inner->setContentSize(view->m_inner->getContentSize());
  m_inner->setPosition(view->m_inner->getPosition());
}

}  // namespace ui
}  // namespace plat
