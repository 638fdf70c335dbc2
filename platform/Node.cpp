/*
 * Keeps the scene tree and ties a node's timers, actions and event listeners to its place in it. A
 * parent holds one reference to each child. Adding a child to a running parent enters it, entering
 * resumes its work, and work started on a node that is not running is registered paused. Callbacks
 * may change the tree, so the walks that call them go over a retained snapshot and check each
 * child's parent again. Children are ordered by z, then arrival, and sorted when the list is next
 * read. Transforms are computed on request rather than stored.
 */
#include "platform/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/Action.h"
#include "platform/ActionManager.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/GLProgram.h"
#include "platform/Log.h"
#include "platform/PortableMath.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace plat {
namespace {

// Shared by all nodes and counted up on each insert and z change, so siblings do not tie when
// sorted.
uint64_t g_nextArrival = 1;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }

// Children retained for a walk during which callbacks may change the tree.
class ChildSnapshot {
public:
  // The list is copied, so changes to the parent's own list do not disturb the walk, and the
  // retains keep removed nodes valid until the snapshot goes.
  explicit ChildSnapshot(const std::vector<Node*>& children) : m_nodes(children) {
    for (Node* node : m_nodes) node->retain();
  }
  ~ChildSnapshot() {
    for (Node* node : m_nodes) node->release();
  }
  ChildSnapshot(const ChildSnapshot&) = delete;
  ChildSnapshot& operator=(const ChildSnapshot&) = delete;
  const std::vector<Node*>& nodes() const { return m_nodes; }

private:
  std::vector<Node*> m_nodes;
};

// Exact for quarter turns, so rotated layouts land on whole numbers; other
// turns from the portable series, so fire points repeat on every machine.
void cosSin(float degrees, float* c, float* s) {
  float turns = degrees / 90.0f;
  // 180 degrees is 2 quarter turns and reads cosine -1 and sine 0 from the tables. Infinity equals
  // its own floor, hence the finite test before the cast.
  if (std::isfinite(turns) && turns == std::floor(turns)) {
    static const float kCos[4] = {1, 0, -1, 0};
    static const float kSin[4] = {0, 1, 0, -1};
    long quarter = static_cast<long>(std::fmod(turns, 4.0f));
    // fmod keeps the sign: -90 degrees gives -1, which becomes 3, so cosine 0 and sine -1.
    if (quarter < 0) quarter += 4;
    *c = kCos[quarter];
    *s = kSin[quarter];
    return;
  }
  cosSinPortable(degrees, c, s);
}

}  // namespace

Node* Node::create() { return createAndInit<Node>(); }

Node::Node() = default;

Node::~Node() {
  // These three know the node by its address, so they must drop it before its memory goes.
  Director::getInstance()->getEventDispatcher()->onNodeDestroyed(this);
  scheduler()->unscheduleAllForTarget(this);
  actionManager()->removeAllActionsFromTarget(this);
  std::vector<Node*> children;
  // The children leave the list and lose their parent pointer before the release, so one that
  // outlives this node keeps no dangling parent. No onExit runs for them here.
  children.swap(m_children);
  for (Node* child : children) {
    child->m_parent = nullptr;
    child->release();
  }
  if (m_userObject) m_userObject->release();
  if (m_glProgram) m_glProgram->release();
}

void Node::setGLProgram(GLProgram* program) {
  if (program == m_glProgram) return;
  if (program) program->retain();
  if (m_glProgram) m_glProgram->release();
  m_glProgram = program;
}

void Node::setUserObject(Ref* object) {
  if (object == m_userObject) return;
  if (object) object->retain();
  Ref* old = m_userObject;
  m_userObject = object;
  // Released last: the old object's destructor may run here, and by then the node already holds
  // the new one.
  if (old) old->release();
}

// --- tree ---

bool Node::isAncestorOf(const Node* node) const {
  // Starts at the parent, so a node is not its own ancestor; callers test that case apart. Null
  // gives false.
  for (const Node* p = node ? node->m_parent : nullptr; p; p = p->m_parent)
    if (p == this) return true;
  return false;
}

void Node::addChild(Node* child) {
  if (child)
    addChild(child, child->m_localZOrder);
  else
    addChild(child, 0);
}

void Node::addChild(Node* child, int localZOrder) {
  if (!child) {
    logTag("plat", "[Node] addChild with a null child");
    return;
  }
  if (child->m_parent) {
    logTag("plat", "[Node] addChild of \"%s\" that already has a parent", child->m_name.c_str());
    return;
  }
  // A node placed below itself would make walks up to the root endless.
  if (child == this || child->isAncestorOf(this)) {
    logTag("plat", "[Node] addChild of \"%s\" would make a cycle", child->m_name.c_str());
    return;
  }
  insertChild(child, localZOrder);
  // Under a parent that is not running the child waits, and the parent's onEnter enters it later.
  if (m_running) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // Set before the add, so the child's onEnter already sees the tag.
  if (child) child->setTag(tag);
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (child) child->setName(name);
  addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
  // This reference belongs to the parent; detachChild or the destructor gives it back.
  child->retain();
  child->m_parent = this;
  child->m_localZOrder = localZOrder;
  child->m_orderOfArrival = g_nextArrival++;
  m_children.push_back(child);
  m_childrenDirty = true;
}

void Node::detachChild(Node* child, bool cleanup) {
  // The parent may hold the last reference, so the guard keeps the child alive through its
  // callbacks and the release below.
  RefGuard guard(child);
  // The child exits while still attached, so its exit callback can reach the parent.
  if (child->m_running) child->onExit();
  if (cleanup) child->cleanup();
  // An exit callback may have moved it already.
  if (child->m_parent != this) return;
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  m_children.erase(it);
  child->m_parent = nullptr;
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->m_parent != this) return;
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  RefGuard self(this);
  // Children added by exit callbacks are not in the snapshot and stay; those a callback has moved
  // elsewhere are skipped.
  ChildSnapshot snapshot(m_children);
  for (Node* child : snapshot.nodes())
    if (child->m_parent == this) detachChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (m_parent) m_parent->removeChild(this, cleanup);
}

bool Node::reparent(Node* newParent) { return reparent(newParent, m_localZOrder); }

bool Node::reparent(Node* newParent, int localZOrder) {
  if (!newParent || newParent == this || isAncestorOf(newParent)) {
    logTag("plat", "[Node] reparent of \"%s\" refused", m_name.c_str());
    return false;
  }
  // Under the same parent only the order changes, with no exit or enter.
  if (newParent == m_parent) {
    setLocalZOrder(localZOrder);
    return true;
  }
  RefGuard guard(this);
  // Without cleanup the timers and actions move along, paused by the exit and resumed on entering
  // a running parent. The guard holds the node while it has no parent.
  if (m_parent) m_parent->removeChild(this, false);
  newParent->addChild(this, localZOrder);
  // An exit or enter callback may have placed the node elsewhere, so the result is read from the
  // tree.
  return m_parent == newParent;
}

// Children mostly arrive in order (a battle adds bullets and effects each
// frame): only the tail after the sorted run is sorted, then merged in.
// Z order and arrival tell any two children apart, so the order is the
// one a whole sort gives.
void Node::sortChildren() const {
  if (!m_childrenDirty) return;
  const auto before = [](const Node* a, const Node* b) {
    if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
    return a->m_orderOfArrival < b->m_orderOfArrival;
  };
  // With z values 0, 1, 2 and a new 1 at the end, the tail is that last child, and the merge gives
  // 0, 1, 1, 2 with the newer 1 second. A list already in order costs one pass.
  const auto tail = std::is_sorted_until(m_children.begin(), m_children.end(), before);
  if (tail != m_children.end()) {
    std::sort(tail, m_children.end(), before);
    std::inplace_merge(m_children.begin(), tail, m_children.end(), before);
  }
  m_childrenDirty = false;
}

const std::vector<Node*>& Node::getChildren() const {
  sortChildren();
  return m_children;
}

Node* Node::getChildByName(const std::string& name) const {
  // An empty name would otherwise match the first unnamed child.
  if (name.empty()) return nullptr;
  for (Node* child : Node::getChildren())
    if (child->m_name == name) return child;
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  if (tag == INVALID_TAG) return nullptr;
  for (Node* child : Node::getChildren())
    if (child->m_tag == tag) return child;
  return nullptr;
}

Node* Node::getFirstVisibleChild() const {
  for (Node* child : getChildren())
    if (child->m_visible) return child;
  return nullptr;
}

Scene* Node::getScene() const {
  const Node* root = this;
  while (root->m_parent) root = root->m_parent;
  // Null when the root is not a Scene, as in a subtree that is not attached to one.
  return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int z) {
  if (z == m_localZOrder) return;
  m_localZOrder = z;
  // A fresh number puts the node after siblings already at its new z, as if it had just been
  // added.
  m_orderOfArrival = g_nextArrival++;
  // Marks the parent's list for sorting on its next read; a node without a parent has no list to
  // mark.
  if (m_parent) m_parent->m_childrenDirty = true;
}

// --- geometry ---

Vec2 Node::getAnchorPointInPoints() const {
  return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

uint8_t Node::getDisplayedOpacity() const {
  // The chain stops at the first parent that does not cascade, whatever lies above it.
  if (!m_parent || !m_parent->m_cascadeOpacity) return m_opacity;
  // Adding 127 rounds to nearest: 100 under a parent showing 150 gives 15127 / 255 = 59, where
  // plain division would give 58.
  return static_cast<uint8_t>((m_opacity * m_parent->getDisplayedOpacity() + 127) / 255);
}

Color3B Node::getDisplayedColor() const {
  if (!m_parent || !m_parent->m_cascadeColor) return m_color;
  Color3B p = m_parent->getDisplayedColor();
  return Color3B(static_cast<uint8_t>((m_color.r * p.r + 127) / 255),
                 static_cast<uint8_t>((m_color.g * p.g + 127) / 255),
                 static_cast<uint8_t>((m_color.b * p.b + 127) / 255));
}

AffineTransform Node::getNodeToParentTransform() const {
  Vec2 anchor = getAnchorPointInPoints();
  float x = m_position.x, y = m_position.y;
  // This cancels the anchor's subtraction below when the node is neither turned nor scaled, so the
  // position then names its lower left corner.
  if (m_ignoreAnchorPointForPosition) {
    x += anchor.x;
    y += anchor.y;
  }
  // Clockwise degrees turn the other way round from the maths convention.
  float c, s;
  cosSin(-m_rotation, &c, &s);
  AffineTransform t;
  t.a = c * m_scaleX;
  t.b = s * m_scaleX;
  t.c = -s * m_scaleY;
  t.d = c * m_scaleY;
  // The anchor point lands on (x, y).
  t.tx = x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Walks up from the parent, so the node's own transform applies first and the root's last.
  for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform().concat(t);
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  // Measured from the anchor: a world point lying on the node's anchor gives (0, 0).
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
  // For a turned node this is the upright box around it, so 40 by 20 turned by 90 degrees becomes
  // 20 by 40.
  return getNodeToParentTransform().applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// --- enter / exit ---

void Node::onEnter() {
  if (m_running) return;
  RefGuard self(this);
  // Set before the callback, so a child added there enters at once through addChild; the loop
  // below then skips it as already running.
  m_running = true;
  if (m_onEnterCallback) {
    // Called through a copy, because the callback may replace itself on this node.
    auto callback = m_onEnterCallback;
    callback();
  }
  resume();
  // An earlier child's onEnter may stop this node or move a sibling away, so the conditions are
  // tested again for each child.
  ChildSnapshot snapshot(Node::getChildren());
  for (Node* child : snapshot.nodes())
    if (m_running && child->m_parent == this && !child->m_running) child->onEnter();
}

void Node::onExit() {
  if (!m_running) return;
  RefGuard self(this);
  // The callback comes first, while the node still counts as running and its work is not yet
  // paused. The children exit last, after their parent has stopped.
  if (m_onExitCallback) {
    auto callback = m_onExitCallback;
    callback();
  }
  pause();
  m_running = false;
  ChildSnapshot snapshot(Node::getChildren());
  for (Node* child : snapshot.nodes())
    if (child->m_parent == this && child->m_running) child->onExit();
}

void Node::cleanup() {
  // Drops timers and actions for the whole subtree for good, whereas pause only suspends them.
  // Event listeners are left alone here.
  unscheduleAllCallbacks();
  stopAllActions();
  ChildSnapshot snapshot(Node::getChildren());
  for (Node* child : snapshot.nodes())
    if (child->m_parent == this) child->cleanup();
}

// --- time ---

void Node::scheduleUpdateWithPriority(int priority) {
  // The callback holds a plain pointer to this node, which the destructor's unscheduling keeps
  // from being used later. Scheduled before entering, it starts paused until onEnter resumes it.
  scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !m_running);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float dt) { (void)dt; }

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
  // Interval 0 means no wait between calls, so the callback runs on each scheduler update.
  schedule(std::move(callback), 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  // A repeat count of 0 means one call, and the delay alone decides when it comes.
  schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

Action* Node::runAction(Action* action) {
  if (!action) {
    logTag("plat", "[Node] runAction without an action on \"%s\"", m_name.c_str());
    return nullptr;
  }
  actionManager()->addAction(action, this, !m_running);
  return action;
}

void Node::stopAction(Action* action) {
  // An action running on another node is left alone.
  if (action && action->getTarget() == this) actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actionManager()->removeAllActionsByTag(tag, this); }

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
  return actionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::pause() {
  // Acts on this node alone. Children have their own entries in the three systems, and onEnter and
  // onExit reach them by walking the tree.
  scheduler()->pauseTarget(this);
  actionManager()->pauseTarget(this);
  Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
  scheduler()->resumeTarget(this);
  actionManager()->resumeTarget(this);
  Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

}  // namespace plat
