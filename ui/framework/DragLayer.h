// A layer whose position stays inside a rectangle: the movable map under the
// main city and the battle screen. Once dragging is started, one finger that
// lands inside the touchable area moves it, still held inside the range.
#pragma once

#include "platform/Geometry.h"
#include "platform/Scene.h"

namespace plat {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace plat

namespace zarn {

class DragLayer : public plat::Layer {
public:
  static DragLayer* create();

  DragLayer() = default;
  // Stops dragging, so the dispatcher keeps no listener of a freed layer.
  ~DragLayer() override;
  bool init() override;

  // The touchable area, then the range (which pulls the layer back inside).
  void setDragData(const plat::Rect& range, const plat::Size& area);
  void setDragRange(const plat::Rect& range);
  // Whole numbers (cut toward zero), then clamped to the range.
  void setDragPosition(const plat::Vec2& point);
  // Clamps the point in place, without cutting it; the layer stays.
  void validDragPosition(plat::Vec2& point) const;
  void startDrag(const plat::Rect& range, const plat::Size& area);
  void stopDrag();

  virtual bool onDragBegan(plat::Touch* touch, plat::Event* event);
  virtual void onDragMove(plat::Touch* touch, plat::Event* event);
  virtual void onDragEnd(plat::Touch* touch, plat::Event* event);
  virtual void onDragCancel(plat::Touch* touch, plat::Event* event);
  virtual void addDragEvents();
  virtual void removeDragEvents();

  const plat::Rect& getDragRange() const { return m_dragRange; }
  const plat::Size& getDragArea() const { return m_dragArea; }
  bool isDragging() const { return m_dragging; }
  bool isTouching() const { return m_touching; }
  bool hasDragListener() const { return m_pListener != nullptr; }

private:
  plat::Rect m_dragRange;
  plat::Size m_dragArea;
  bool m_dragging = false;
  // Retained while registered; the dispatcher holds its own reference too.
  plat::EventListenerTouchOneByOne* m_pListener = nullptr;
  bool m_touching = false;
  plat::Vec2 m_dragStartPos;
  plat::Vec2 m_touchStartPos;
};

}  // namespace zarn
