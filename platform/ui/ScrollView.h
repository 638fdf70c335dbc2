// A view (its content size) onto a larger inner container that the finger
// drags within bounds, or that code jumps or scrolls (over time, through the
// scheduler) to a percent. Children added to the scroll view go into the
// inner container, and its tree calls (children, look-up by name or tag,
// removal) work on the inner container's children.
//
// Positions: the inner container's lower-left corner in the view; from
// (view - inner) (right / top edge of the content showing) to (0, 0)
// (left / bottom edge showing). Vertical percent counts from the top
// (0 = top of the content showing), horizontal from the left.
#pragma once

#include <functional>

#include "platform/ui/Layout.h"

namespace plat {
namespace ui {

class ScrollView : public Layout {
public:
  enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
  enum class EventType {
    SCROLL_TO_TOP,
    SCROLL_TO_BOTTOM,
    SCROLL_TO_LEFT,
    SCROLL_TO_RIGHT,
    SCROLLING,
    BOUNCE_TOP,
    BOUNCE_BOTTOM,
    BOUNCE_LEFT,
    BOUNCE_RIGHT,
    SCROLLING_BEGAN,
    SCROLLING_ENDED,
    AUTOSCROLL_ENDED,
  };
  using Callback = std::function<void(Ref* sender, EventType type)>;

  // How far (design points) a touch that began on a child must move before
  // the scroll view takes it over (the child then gets no click).
  static constexpr float CHILD_FOCUS_CANCEL_OFFSET = 10;
  static constexpr float BOUNCE_BACK_TIME = 0.3f;

  static ScrollView* create();
  ScrollView();
  ~ScrollView() override;
  bool init() override;
  std::string getDescription() const override { return "ScrollView"; }

  void setDirection(Direction direction) { m_direction = direction; }
  Direction getDirection() const { return m_direction; }

  Layout* getInnerContainer() const { return m_inner; }
  // At least the view size; the top edge of the content stays where it was
  // on screen, then the position is brought within bounds.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  // Not limited to the bounds.
  void setInnerContainerPosition(const Vec2& position);
  const Vec2& getInnerContainerPosition() const;

  // Immediate, no events, not limited to the bounds (a percent beyond
  // 0..100 goes past the edge).
  void jumpToTop() { jumpToPercentVertical(0); }
  void jumpToBottom() { jumpToPercentVertical(100); }
  void jumpToLeft() { jumpToPercentHorizontal(0); }
  void jumpToRight() { jumpToPercentHorizontal(100); }
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  void jumpToPercentBothDirection(const Vec2& percent);

  // Over `time` seconds of frames (at once for time <= 0), slowing down
  // towards the end when attenuated; raises SCROLLING and the edge events
  // on the way and AUTOSCROLL_ENDED at the end. A touch stops it.
  void scrollToTop(float time, bool attenuated) { scrollToPercentVertical(0, time, attenuated); }
  void scrollToBottom(float time, bool attenuated) { scrollToPercentVertical(100, time, attenuated); }
  void scrollToLeft(float time, bool attenuated) { scrollToPercentHorizontal(0, time, attenuated); }
  void scrollToRight(float time, bool attenuated) { scrollToPercentHorizontal(100, time, attenuated); }
  void scrollToPercentVertical(float percent, float time, bool attenuated);
  void scrollToPercentHorizontal(float percent, float time, bool attenuated);
  void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);
  bool isAutoScrolling() const { return m_autoScrolling; }
  void stopAutoScroll();

  // Where the view is now, in the same percents (0 when that side cannot move).
  float getScrolledPercentVertical() const;
  float getScrolledPercentHorizontal() const;

  // With bounce a drag may pass the edges (at half speed) and springs back
  // when released; without it drags stop at the edges.
  void setBounceEnabled(bool enabled) { m_bounce = enabled; }
  bool isBounceEnabled() const { return m_bounce; }
  // Kept only; a release does not fling.
  void setInertiaScrollEnabled(bool enabled) { m_inertia = enabled; }
  bool isInertiaScrollEnabled() const { return m_inertia; }
  void setScrollBarEnabled(bool enabled) { m_scrollBar = enabled; }
  bool isScrollBarEnabled() const { return m_scrollBar; }
  bool isDragging() const { return m_dragging; }

  void addEventListener(Callback callback) { m_callback = std::move(callback); }

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

  // The tree seen through the inner container.
  using Node::addChild;
  void addChild(Node* child, int localZOrder) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  const std::vector<Node*>& getChildren() const override;
  std::size_t getChildrenCount() const override;
  Node* getChildByName(const std::string& name) const override;
  Node* getChildByTag(int tag) const override;

protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void onSizeChanged() override;

  // Lowest positions (view - inner) on each axis.
  Vec2 minPosition() const;
  Vec2 clampPosition(const Vec2& position) const;
  void startAutoScroll(const Vec2& target, float time, bool attenuated);
  // Moves the container, raising SCROLLING and any edge reached.
  void moveInner(const Vec2& position);
  void fire(EventType type);

  void handlePress(Touch* touch);
  void handleMove(Touch* touch);
  virtual void handleRelease(Touch* touch);
  virtual void onAutoScrollEnded();

private:
  void autoScrollStep(float dt);
  bool tracking(const Touch* touch) const { return m_tracking && m_trackedId == touch->getId(); }

  Layout* m_inner = nullptr;  // a real child, also retained here
  Direction m_direction = Direction::VERTICAL;
  bool m_bounce = false;
  bool m_inertia = true;
  bool m_scrollBar = true;
  Callback m_callback;

  bool m_tracking = false;
  int m_trackedId = 0;
  bool m_dragging = false;
  // The touch went further than the cancel offset: children it began on get
  // no click, even when it comes back. Kept apart from m_dragging, which a
  // touch that no child swallowed sets on its first move.
  bool m_childFocusCancelled = false;
  Vec2 m_pressPoint;
  Vec2 m_lastPoint;

  bool m_autoScrolling = false;
  Vec2 m_autoStart;
  Vec2 m_autoTarget;
  float m_autoTime = 0;
  float m_autoElapsed = 0;
  bool m_autoAttenuated = false;
};

}  // namespace ui
}  // namespace plat
