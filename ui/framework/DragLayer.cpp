/*
 * Moves a layer under one finger and keeps its position inside a rectangle. startDrag stores the
 * range and the touchable area and registers a touch listener, whose callbacks lead to the onDrag
 * methods. An accepted touch records where layer and finger stood, and later moves derive the
 * position from that pair. Range changes and finger moves both end in setDragPosition, which cuts
 * and clamps.
 */
#include "ui/framework/DragLayer.h"

#include <cmath>

#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListener.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Touch.h"

namespace zarn {

namespace {

plat::Vec2 clampToRange(plat::Vec2 point, const plat::Rect& range) {
  if (point.x < range.getMinX()) point.x = range.getMinX();
  if (point.x > range.getMaxX()) point.x = range.getMaxX();
  if (point.y < range.getMinY()) point.y = range.getMinY();
  if (point.y > range.getMaxY()) point.y = range.getMaxY();
  return point;
}

plat::EventDispatcher* dispatcher() { return plat::Director::getInstance()->getEventDispatcher(); }

}  // namespace

DragLayer* DragLayer::create() { return plat::createAndInit<DragLayer>(); }

// Virtual dispatch in a destructor stops at this class, so stopDrag runs DragLayer's own
// removeDragEvents here, not a subclass's.
DragLayer::~DragLayer() { stopDrag(); }

bool DragLayer::init() { return plat::Layer::init(); }

void DragLayer::setDragData(const plat::Rect& range, const plat::Size& area) {
  m_dragArea = area;
  setDragRange(range);
}

void DragLayer::setDragRange(const plat::Rect& range) {
  m_dragRange = range;
  setDragPosition(getPosition());
}

// Cutting comes before clamping, so a fractional range edge survives: x 12.7 with a maximum of
// 10.5 becomes 12, then 10.5.
void DragLayer::setDragPosition(const plat::Vec2& point) {
  // std::trunc rather than a cast to int: a far-off point stays defined.
  setPosition(clampToRange(plat::Vec2(std::trunc(point.x), std::trunc(point.y)), m_dragRange));
}

void DragLayer::validDragPosition(plat::Vec2& point) const { point = clampToRange(point, m_dragRange); }

void DragLayer::startDrag(const plat::Rect& range, const plat::Size& area) {
  // A repeated start applies the new range and area but adds no second listener, because
  // addDragEvents returns early while one is held.
  setDragData(range, area);
  m_dragging = true;
  addDragEvents();
}

void DragLayer::stopDrag() {
  m_dragging = false;
  m_touching = false;
  removeDragEvents();
}

void DragLayer::addDragEvents() {
  if (m_pListener) return;
  plat::EventDispatcher* events = dispatcher();
  if (!events) {
    plat::log("[DragLayer] no event dispatcher for the drag listener");
    return;
  }
  plat::EventListenerTouchOneByOne* listener = plat::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // The callbacks hold a bare this, so the listener must be gone before the layer is. They call
  // virtual methods, so subclass overrides are reached.
  listener->onTouchBegan = [this](plat::Touch* touch, plat::Event* event) {
    return onDragBegan(touch, event);
  };
  listener->onTouchMoved = [this](plat::Touch* touch, plat::Event* event) { onDragMove(touch, event); };
  listener->onTouchEnded = [this](plat::Touch* touch, plat::Event* event) { onDragEnd(touch, event); };
  listener->onTouchCancelled = [this](plat::Touch* touch, plat::Event* event) { onDragCancel(touch, event); };
  events->addEventListenerWithSceneGraphPriority(listener, this);
  if (!listener->isRegistered()) {
    plat::log("[DragLayer] drag listener refused");
    return;
  }
  // Retained and stored only after registration succeeded; a refused listener leaves m_pListener
  // null, and a later startDrag tries again.
  listener->retain();
  m_pListener = listener;
}

void DragLayer::removeDragEvents() {
  plat::EventListenerTouchOneByOne* listener = m_pListener;
  if (!listener) return;
  m_pListener = nullptr;
  // A reset director may already have dropped it; removing twice is harmless.
  if (plat::EventDispatcher* events = dispatcher()) events->removeEventListener(listener);
  listener->release();
}

bool DragLayer::onDragBegan(plat::Touch* touch, plat::Event*) {
  if (!touch) return false;
  // Tested in the layer's own space, so the touchable area travels with the layer as it is
  // dragged.
  const plat::Vec2 local = convertToNodeSpace(touch->getLocation());
  if (!plat::Rect(0, 0, m_dragArea.width, m_dragArea.height).containsPoint(local)) return false;
  m_dragStartPos = getPosition();
  m_touchStartPos = touch->getLocation();
  m_touching = true;
  return true;
}

void DragLayer::onDragMove(plat::Touch* touch, plat::Event*) {
  if (!m_touching || !touch) return;
  // Worked from the start of the touch, not from the last move, so clamping adds up no error.
  // Layer at (-100, -50), finger from (300, 200) to (340, 190): the target is (-60, -60) before
  // clamping.
  setDragPosition(m_dragStartPos + (touch->getLocation() - m_touchStartPos));
}

void DragLayer::onDragEnd(plat::Touch*, plat::Event*) { m_touching = false; }

void DragLayer::onDragCancel(plat::Touch*, plat::Event*) { m_touching = false; }

}  // namespace zarn
