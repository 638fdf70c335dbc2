// The base of every UI widget: touch handling through the event dispatcher
// (hit test within the content size, swallow, click and touch callbacks,
// passing touches on to an enclosing scroll view), the enabled / bright /
// highlighted state, size that follows the renderer or is set, and copies.
//
// A widget's renderers (a button's sprites, a text's label) are members, not
// children: the tree holds only what the layout or the game put there.
#pragma once

#include <functional>
#include <string>

#include "platform/EventListener.h"
#include "platform/Node.h"

namespace plat {

class Sprite;

namespace ui {

enum class TextureResType {
  LOCAL,  // an image file
  PLIST,  // a sprite-frame name
};

class Widget : public Node {
public:
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
  enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };
  using TextureResType = ui::TextureResType;
  using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
  using ClickCallback = std::function<void(Ref* sender)>;

  static Widget* create();
  Widget();
  ~Widget() override;
  bool init() override;

  // The kind name ("Button", "Text", ...), for logs and run-time checks.
  virtual std::string getDescription() const { return "Widget"; }

  // --- touch ---
  // An enabled widget has a one-by-one listener with scene-graph priority.
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return m_touchListener != nullptr; }
  // On by default: a touch this widget claims reaches nothing below it.
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return m_swallowTouches; }
  // On by default: this widget's touches are shown to the widgets above it
  // in the tree (a scroll view drags when a touch on its cell moves).
  void setPropagateTouchEvents(bool propagate) { m_propagateTouchEvents = propagate; }
  bool isPropagateTouchEvents() const { return m_propagateTouchEvents; }

  void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
  // Called after the touch callback's ENDED when a touch ends on the widget.
  void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }

  // Design-area coordinates of the last touch's phases.
  const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
  const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
  const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }

  // Whether a world point lies in (0, 0, width, height) of this widget.
  virtual bool hitTest(const Vec2& worldPoint) const;
  // False when a clipping panel above this widget leaves the point out.
  bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // A descendant's touch passed up; the base passes it on further.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
  void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
  // The nearest ancestor that is a widget.
  Widget* getWidgetParent() const;

  // --- state ---
  // A disabled widget (or one under a disabled widget) ignores touches; its
  // look is the bright flag's business.
  virtual void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  // Not bright: the disabled look.
  void setBright(bool bright);
  bool isBright() const { return m_bright; }
  void setBrightStyle(BrightStyle style);
  BrightStyle getBrightStyle() const { return m_brightStyle; }
  // Pressed (the touch is down on it).
  void setHighlighted(bool highlighted);
  bool isHighlighted() const { return m_highlighted; }
  bool isAncestorsEnabled() const;
  bool isAncestorsVisible() const;

  // --- size ---
  // Sets the size and stops following the renderer's natural size.
  void setContentSize(const Size& size) override;
  // True: the content size follows the renderer (picture, text); false: the
  // size last set.
  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }
  const Size& getCustomSize() const { return m_customSize; }
  // What shows the widget (a button's current sprite, a text's label), or null.
  virtual Node* getVirtualRenderer() { return nullptr; }
  virtual Size getVirtualRendererSize() const { return getContentSize(); }
  // Places the renderers; run by the widget when they change (the stand-in
  // draws nothing, so there is no draw pass to do it).
  virtual void adaptRenderers() {}
  Vec2 getWorldPosition() const;

  // A copy with the same properties, callbacks and (cloned) children;
  // autoreleased. Not copied: user data, actions, schedules, timelines,
  // shader programs. A subclass is copied as its own kind only when it
  // overrides createCloneInstance (and copySpecialProperties for its state).
  // The copy's callbacks are the model's: they receive the copy as sender.
  Widget* clone() const;

  void onExit() override;

  EventListenerTouchOneByOne* getTouchListener() const { return m_touchListener; }

protected:
  virtual Widget* createCloneInstance() const;
  virtual void copySpecialProperties(const Widget* model) { (void)model; }
  virtual void copyClonedWidgetChildren(const Widget* model);
  void copyProperties(const Widget* model);

  // The look after bright / highlighted changed.
  virtual void onStateChanged() {}
  virtual void onSizeChanged() {}
  // The renderer's natural size changed; followed when ignoring the size.
  void updateSizeFromRenderer(const Size& natural);

  virtual void pushDownEvent();
  virtual void moveEvent();
  virtual void releaseUpEvent();
  virtual void cancelUpEvent();

  // Shows a picture in a renderer sprite; an empty name clears it. False
  // (logged by the caches, the sprite cleared) when it cannot be found.
  static bool loadIntoSprite(Sprite* sprite, const std::string& name, TextureResType type);

  bool m_ignoreSize = false;
  Size m_customSize;

private:
  EventListenerTouchOneByOne* m_touchListener = nullptr;
  bool m_swallowTouches = true;
  bool m_propagateTouchEvents = true;
  bool m_enabled = true;
  bool m_bright = true;
  bool m_highlighted = false;
  bool m_hit = false;
  BrightStyle m_brightStyle = BrightStyle::NORMAL;
  TouchCallback m_touchCallback;
  ClickCallback m_clickCallback;
  Vec2 m_touchBeganPosition;
  Vec2 m_touchMovePosition;
  Vec2 m_touchEndPosition;
};

// A copy of any node with its subtree: widgets through clone(), sprites with
// their picture, labels with their text and effects, and any other node as
// a plain node with the same node properties. Autoreleased; null for null.
Node* cloneNode(const Node* node);
// Name, tag, position, anchor, size, scale, rotation, visibility, opacity,
// colour, z-order and cascade flags.
void copyNodeProperties(Node* to, const Node* from);

}  // namespace ui
}  // namespace plat
