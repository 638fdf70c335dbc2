// The element of the scene tree: a named, z-ordered, transformable node that
// owns its children, and through which its callbacks and actions are run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace plat {

class Action;
class GLProgram;
class Scene;

class Node : public Ref {
public:
  static constexpr int INVALID_TAG = -1;

  static Node* create();
  Node();
  ~Node() override;
  virtual bool init() { return true; }

  // --- identity ---
  void setName(const std::string& name) { m_name = name; }
  const std::string& getName() const { return m_name; }
  void setTag(int tag) { m_tag = tag; }
  int getTag() const { return m_tag; }
  // Three independent slots for the owner's own data; the object one is retained.
  void setUserData(void* data) { m_userData = data; }
  void* getUserData() const { return m_userData; }
  void setUserValue(int64_t value) { m_userValue = value; }
  int64_t getUserValue() const { return m_userValue; }
  void setUserObject(Ref* object);
  Ref* getUserObject() const { return m_userObject; }

  // --- tree ---
  // Refused (logged) for null, a child that already has a parent, or an
  // ancestor of this node. The parent retains the child.
  // Container widgets (scroll views) override the virtual members of the
  // tree to work on their inner container; engine walks use the real
  // children through Node::getChildren().
  void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  // Cleanup unschedules the child's callbacks and stops its actions (the
  // whole subtree); without it they are only paused while detached.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  // Moves this node under another parent, keeping its callbacks, actions and
  // local z-order; false (logged) when the move is refused.
  bool reparent(Node* newParent);
  bool reparent(Node* newParent, int localZOrder);

  Node* getParent() const { return m_parent; }
  // Children in drawing order: local z-order, then order of arrival. Loop
  // over a copy when the loop body may add or remove children.
  virtual const std::vector<Node*>& getChildren() const;
  virtual std::size_t getChildrenCount() const { return m_children.size(); }
  // Direct children only; the first in drawing order when several match.
  virtual Node* getChildByName(const std::string& name) const;
  virtual Node* getChildByTag(int tag) const;
  Node* getFirstVisibleChild() const;
  // The scene at the root of this node's tree, or null.
  Scene* getScene() const;

  void setLocalZOrder(int z);
  int getLocalZOrder() const { return m_localZOrder; }

  // --- geometry ---
  void setPosition(const Vec2& position) { m_position = position; }
  void setPosition(float x, float y) { m_position = Vec2(x, y); }
  const Vec2& getPosition() const { return m_position; }
  void setPositionX(float x) { m_position.x = x; }
  void setPositionY(float y) { m_position.y = y; }
  float getPositionX() const { return m_position.x; }
  float getPositionY() const { return m_position.y; }
  void setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }
  const Vec2& getAnchorPoint() const { return m_anchorPoint; }
  Vec2 getAnchorPointInPoints() const;
  // When set, the position places the lower-left corner rather than the
  // anchor point (scenes and layers); rotation and scale still pivot on it.
  void setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
  virtual void setContentSize(const Size& size) { m_contentSize = size; }
  const Size& getContentSize() const { return m_contentSize; }
  void setScale(float scale) { m_scaleX = m_scaleY = scale; }
  void setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
  }
  void setScaleX(float scale) { m_scaleX = scale; }
  void setScaleY(float scale) { m_scaleY = scale; }
  float getScale() const { return m_scaleX; }
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }
  // Degrees, clockwise.
  void setRotation(float degrees) { m_rotation = degrees; }
  float getRotation() const { return m_rotation; }

  virtual void setVisible(bool visible) { m_visible = visible; }
  bool isVisible() const { return m_visible; }

  virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
  uint8_t getOpacity() const { return m_opacity; }
  // Own opacity times the parent's displayed one when the parent cascades.
  uint8_t getDisplayedOpacity() const;
  virtual void setColor(const Color3B& color) { m_color = color; }
  const Color3B& getColor() const { return m_color; }
  Color3B getDisplayedColor() const;
  void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
  bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
  void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
  bool isCascadeColorEnabled() const { return m_cascadeColor; }

  // The content rectangle in the parent's space.
  Rect getBoundingBox() const;
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const;
  // "World" is the space of the root of the tree (the scene).
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // Relative to the anchor point instead of the lower-left corner.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

  // --- drawing ---
  // The shader program it is drawn with (retained); null for the default.
  void setGLProgram(GLProgram* program);
  GLProgram* getGLProgram() const { return m_glProgram; }

  // --- life in the running scene ---
  // Enter and exit both go parent first, then the children in drawing order.
  // Overrides must call the base.
  virtual void onEnter();
  virtual void onExit();
  // Unschedules everything and stops every action, in the whole subtree.
  virtual void cleanup();
  bool isRunning() const { return m_running; }
  // Run first thing in onEnter / onExit; replaceable.
  void setOnEnterCallback(std::function<void()> callback) { m_onEnterCallback = std::move(callback); }
  void setOnExitCallback(std::function<void()> callback) { m_onExitCallback = std::move(callback); }
  const std::function<void()>& getOnExitCallback() const { return m_onExitCallback; }

  // --- time ---
  // Calls update(dt) every frame; lower priorities run first.
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float dt);
  // Keyed callbacks; the same key replaces the running one. repeat counts the
  // firings after the first (Scheduler::REPEAT_FOREVER for no end); interval
  // 0 means every frame.
  void schedule(std::function<void(float)> callback, const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  // Starts the action on this node; it runs while the node is in the running
  // scene. Returns the action.
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  void stopAllActions();
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // Holds / restarts this node's callbacks and actions (done on exit / enter).
  void pause();
  void resume();

private:
  void insertChild(Node* child, int localZOrder);
  void detachChild(Node* child, bool cleanup);
  bool isAncestorOf(const Node* node) const;
  void sortChildren() const;

  std::string m_name;
  int m_tag = INVALID_TAG;
  void* m_userData = nullptr;
  int64_t m_userValue = 0;
  Ref* m_userObject = nullptr;

  Node* m_parent = nullptr;
  mutable std::vector<Node*> m_children;
  mutable bool m_childrenDirty = false;
  int m_localZOrder = 0;
  uint64_t m_orderOfArrival = 0;

  Vec2 m_position;
  Vec2 m_anchorPoint;
  bool m_ignoreAnchorPointForPosition = false;
  Size m_contentSize;
  float m_scaleX = 1;
  float m_scaleY = 1;
  float m_rotation = 0;
  bool m_visible = true;
  uint8_t m_opacity = 255;
  Color3B m_color;
  bool m_cascadeOpacity = false;
  bool m_cascadeColor = false;

  GLProgram* m_glProgram = nullptr;

  bool m_running = false;
  std::function<void()> m_onEnterCallback;
  std::function<void()> m_onExitCallback;
};

}  // namespace plat
