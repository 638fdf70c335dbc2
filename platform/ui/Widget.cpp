/*
 * Turns dispatcher touches into a pressed look and into touch and click callbacks, keeps the
 * widget's size and copies node trees. A touch is claimed in onTouchBegan after the visibility,
 * enabled and hit tests. Each later phase updates m_highlighted, shows the touch to the nearest
 * widget ancestor and then runs the callback. At the end of a touch m_highlighted decides between
 * a release with a click and a cancel. For copies, cloneNode and Widget::clone call each other
 * down the tree, so widgets and plain nodes can be nested in any order.
 */
#include "platform/ui/Widget.h"

#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/ui/Layout.h"

namespace plat {
namespace ui {
namespace {

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

}  // namespace

Widget* Widget::create() { return createAndInit<Widget>(); }

Widget::Widget() = default;

Widget::~Widget() {
  // The listener's lambdas hold a raw this, so it must leave the dispatcher before the widget is
  // gone. The release gives back the reference taken in setTouchEnabled.
  if (m_touchListener) {
    dispatcher()->removeEventListener(m_touchListener);
    m_touchListener->release();
  }
}

bool Widget::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

// --- touch ---

void Widget::setTouchEnabled(bool enabled) {
  // The listener's existence is the enabled state. This return keeps a second enable from adding
  // another listener and a second disable from using a null one.
  if (enabled == isTouchEnabled()) return;
  if (!enabled) {
    dispatcher()->removeEventListener(m_touchListener);
    m_touchListener->release();
    m_touchListener = nullptr;
    return;
  }
  m_touchListener = EventListenerTouchOneByOne::create();
  m_touchListener->retain();
  // m_swallowTouches may have been set while there was no listener, so a new one takes it over
  // here.
  m_touchListener->setSwallowTouches(m_swallowTouches);
  m_touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  m_touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  m_touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  m_touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  dispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

void Widget::setSwallowTouches(bool swallow) {
  m_swallowTouches = swallow;
  if (m_touchListener) m_touchListener->setSwallowTouches(swallow);
}

// The point is brought into the widget's own space first, so a moved, scaled or rotated widget is
// still tested as an upright rectangle starting at (0, 0).
bool Widget::hitTest(const Vec2& worldPoint) const {
  Vec2 local = convertToNodeSpace(worldPoint);
  const Size& size = getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(local);
}

// Walks every ancestor, plain nodes included, because one clipping layout anywhere above is enough
// to hide the point. With no such layout the answer is true.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
  for (Node* p = getParent(); p; p = p->getParent()) {
    auto* layout = dynamic_cast<Layout*>(p);
    if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
  }
  return true;
}

Widget* Widget::getWidgetParent() const {
  for (Node* p = getParent(); p; p = p->getParent())
    if (auto* widget = dynamic_cast<Widget*>(p)) return widget;
  return nullptr;
}

bool Widget::isAncestorsEnabled() const {
  for (Widget* p = getWidgetParent(); p; p = p->getWidgetParent())
    if (!p->isEnabled()) return false;
  return true;
}

bool Widget::isAncestorsVisible() const {
  for (Node* p = getParent(); p; p = p->getParent())
    if (!p->isVisible()) return false;
  return true;
}

bool Widget::onTouchBegan(Touch* touch, Event* event) {
  (void)event;
  // Cleared first, so a touch that fails the state checks can't keep the hit of an earlier one.
  m_hit = false;
  Vec2 point = touch->getLocation();
  if (isVisible() && isEnabled() && isAncestorsEnabled() && isAncestorsVisible())
    m_hit = hitTest(point) && isClippingParentContainsPoint(point);
  // An unclaimed touch sends this listener no move, end or cancel, so the later handlers can rely
  // on a began phase.
  if (!m_hit) return false;
  // Ancestors and callbacks may run game code that removes this widget; the guard holds it until
  // the method returns.
  RefGuard self(this);
  m_touchBeganPosition = point;
  m_touchMovePosition = point;
  setHighlighted(true);
  if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
  pushDownEvent();
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event* event) {
  (void)event;
  RefGuard self(this);
  m_touchMovePosition = touch->getLocation();
  // The highlight follows the finger: sliding off clears it and sliding back sets it again, so
  // only the last state counts when the touch ends.
  setHighlighted(hitTest(m_touchMovePosition));
  if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
  moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event* event) {
  (void)event;
  RefGuard self(this);
  m_touchEndPosition = touch->getLocation();
  if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, this, touch);
  // Read after the propagation, so an ancestor that clears the sender's highlight in
  // interceptTouchEvent turns the release into a cancel. It must also be read before the next line
  // clears it.
  bool highlighted = m_highlighted;
  setHighlighted(false);
  if (highlighted) {
    releaseUpEvent();
  } else {
    cancelUpEvent();
  }
}

void Widget::onTouchCancelled(Touch* touch, Event* event) {
  (void)event;
  RefGuard self(this);
  m_touchEndPosition = touch->getLocation();
  setHighlighted(false);
  if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
  cancelUpEvent();
}

// Each widget on the way up applies its own propagate flag, so one that has it off still sees the
// touch but ends the chain. The sender stays the widget that was touched.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  if (m_propagateTouchEvents) propagateTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::pushDownEvent() {
  if (m_touchCallback) {
    // A callback may set another one on this widget, which would destroy the function while it
    // runs; the local copy outlives that. The other events do the same.
    auto callback = m_touchCallback;
    callback(this, TouchEventType::BEGAN);
  }
}

void Widget::moveEvent() {
  if (m_touchCallback) {
    auto callback = m_touchCallback;
    callback(this, TouchEventType::MOVED);
  }
}

void Widget::releaseUpEvent() {
  RefGuard self(this);
  if (m_touchCallback) {
    auto callback = m_touchCallback;
    callback(this, TouchEventType::ENDED);
  }
  // Looked up only after the touch callback has returned, so a click callback set or removed
  // during ENDED already counts for this touch.
  if (m_clickCallback) {
    auto callback = m_clickCallback;
    callback(this);
  }
}

void Widget::cancelUpEvent() {
  if (m_touchCallback) {
    auto callback = m_touchCallback;
    callback(this, TouchEventType::CANCELED);
  }
}

void Widget::onExit() {
  // A touch that was down on it is lost with it.
  setHighlighted(false);
  Node::onExit();
}

// --- state ---

void Widget::setBright(bool bright) {
  if (bright == m_bright) return;
  m_bright = bright;
  // While not bright, setHighlighted leaves the style alone, so it is worked out again here. A
  // widget pressed while dim and then made bright gets HIGHLIGHT, not its old style.
  if (bright) m_brightStyle = m_highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL;
  onStateChanged();
}

void Widget::setBrightStyle(BrightStyle style) {
  if (style == m_brightStyle) return;
  m_brightStyle = style;
  onStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
  if (highlighted == m_highlighted) return;
  m_highlighted = highlighted;
  if (m_bright) m_brightStyle = highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL;
  onStateChanged();
}

// --- size ---

void Widget::setContentSize(const Size& size) {
  m_customSize = size;
  m_ignoreSize = false;
  // The qualified call reaches the node's size; an unqualified one would call this method again
  // without end.
  Node::setContentSize(size);
  onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  m_ignoreSize = ignore;
  // Goes past the override so that m_customSize survives. With a set size of 100x40 and a picture
  // of 60x20, true gives 60x20 and a later false brings back 100x40.
  Node::setContentSize(ignore ? getVirtualRendererSize() : m_customSize);
  onSizeChanged();
}

void Widget::updateSizeFromRenderer(const Size& natural) {
  if (!m_ignoreSize) return;
  Node::setContentSize(natural);
  onSizeChanged();
}

Vec2 Widget::getWorldPosition() const { return convertToWorldSpace(getAnchorPointInPoints()); }

bool Widget::loadIntoSprite(Sprite* sprite, const std::string& name, TextureResType type) {
  if (name.empty()) {
    sprite->setTexture(static_cast<Texture2D*>(nullptr));
    return true;
  }
  bool ok = type == TextureResType::PLIST ? sprite->setSpriteFrame(name) : sprite->setTexture(name);
  // Never the old picture under a new name.
  if (!ok) sprite->setTexture(static_cast<Texture2D*>(nullptr));
  return ok;
}

// --- copies ---

Widget* Widget::createCloneInstance() const { return Widget::create(); }

Widget* Widget::clone() const {
  Widget* copy = createCloneInstance();
  if (!copy) return nullptr;
  // Properties come before children, and both steps are virtual or call virtual hooks, so a
  // subclass can add its own state or change how children are copied.
  copy->copyProperties(this);
  copy->copyClonedWidgetChildren(this);
  return copy;
}

void Widget::copyProperties(const Widget* model) {
  copyNodeProperties(this, model);
  m_ignoreSize = model->m_ignoreSize;
  m_customSize = model->m_customSize;
  setEnabled(model->m_enabled);
  // Written straight to the fields, since the setters would run onStateChanged before the special
  // properties are there. Both hooks run once at the end instead.
  m_bright = model->m_bright;
  m_brightStyle = model->m_brightStyle;
  m_swallowTouches = model->m_swallowTouches;
  m_propagateTouchEvents = model->m_propagateTouchEvents;
  setTouchEnabled(model->isTouchEnabled());
  // Needed when the copy already had a listener: setTouchEnabled then returns early and would
  // leave the old swallow setting in it.
  if (m_touchListener) m_touchListener->setSwallowTouches(m_swallowTouches);
  m_touchCallback = model->m_touchCallback;
  m_clickCallback = model->m_clickCallback;
  copySpecialProperties(model);
  // The special properties may load pictures; the model's size stands.
  Node::setContentSize(model->getContentSize());
  onSizeChanged();
  onStateChanged();
}

void Widget::copyClonedWidgetChildren(const Widget* model) {
  for (Node* child : model->getChildren())
    if (Node* copy = cloneNode(child)) addChild(copy, child->getLocalZOrder());
}

void copyNodeProperties(Node* to, const Node* from) {
  to->setName(from->getName());
  to->setTag(from->getTag());
  to->setPosition(from->getPosition());
  to->setAnchorPoint(from->getAnchorPoint());
  to->setIgnoreAnchorPointForPosition(from->isIgnoreAnchorPointForPosition());
  // The node's own record of the size, whatever a widget makes of it.
  to->Node::setContentSize(from->getContentSize());
  to->setScale(from->getScaleX(), from->getScaleY());
  to->setRotation(from->getRotation());
  to->setVisible(from->isVisible());
  to->setOpacity(from->getOpacity());
  to->setColor(from->getColor());
  to->setLocalZOrder(from->getLocalZOrder());
  to->setCascadeOpacityEnabled(from->isCascadeOpacityEnabled());
  to->setCascadeColorEnabled(from->isCascadeColorEnabled());
}

namespace {

Sprite* cloneSprite(const Sprite* model) {
  Sprite* copy = Sprite::create();
  // Names are preferred over the objects they stand for, and a frame over a bare texture. A model
  // with none of the four gives an empty sprite.
  if (!model->getSpriteFrameName().empty()) {
    copy->setSpriteFrame(model->getSpriteFrameName());
  } else if (!model->getFileName().empty()) {
    copy->setTexture(model->getFileName());
    // The model may show only part of its file, so the rectangle, its rotation and the size are
    // set again after the picture.
    copy->setTextureRect(model->getTextureRect(), model->isTextureRectRotated(), model->getContentSize());
  } else if (model->getSpriteFrame()) {
    copy->setSpriteFrame(model->getSpriteFrame());
  } else if (model->getTexture()) {
    copy->setTexture(model->getTexture());
    copy->setTextureRect(model->getTextureRect(), model->isTextureRectRotated(), model->getContentSize());
  }
  copy->setFlippedX(model->isFlippedX());
  copy->setFlippedY(model->isFlippedY());
  return copy;
}

Label* cloneLabel(const Label* model) {
  Label* copy = Label::createWithSystemFont(model->getString(), model->getSystemFontName(),
                                            model->getSystemFontSize(), model->getDimensions(),
                                            model->getHorizontalAlignment(), model->getVerticalAlignment());
  copy->setTextColor(model->getTextColor());
  if (model->isOutlineEnabled()) copy->enableOutline(model->getOutlineColor(), model->getOutlineWidth());
  if (model->isShadowEnabled())
    copy->enableShadow(model->getShadowColor(), model->getShadowOffset(), model->getShadowBlurRadius());
  return copy;
}

}  // namespace

Node* cloneNode(const Node* node) {
  if (!node) return nullptr;
  // Must come first and return: clone() copies a widget's children itself, and the loop below
  // would add them a second time.
  if (auto* widget = dynamic_cast<const Widget*>(node)) return widget->clone();
  Node* copy = nullptr;
  if (auto* sprite = dynamic_cast<const Sprite*>(node)) {
    copy = cloneSprite(sprite);
  } else if (auto* label = dynamic_cast<const Label*>(node)) {
    copy = cloneLabel(label);
  } else {
    copy = Node::create();
  }
  // Runs after the picture or text is set, so the model's size and colour replace whatever loading
  // gave the copy.
  copyNodeProperties(copy, node);
  for (Node* child : node->getChildren())
    if (Node* childCopy = cloneNode(child)) copy->addChild(childCopy, child->getLocalZOrder());
  return copy;
}

}  // namespace ui
}  // namespace plat
