/*
 * Keeps registered listeners and the touches that are down, and turns injected touches and keys
 * into callbacks. Each dispatch sorts the listeners of one type into a snapshot and asks
 * isCallable again before every callback, because earlier callbacks may have changed the tree or
 * the listener list. A began stores its claimers in the touch's record; later moves and ends go to
 * those claimers, and touches nobody swallowed then go to the all-at-once listeners. References
 * taken on listeners, touches and node chains keep them alive while callbacks run.
 */
#include "platform/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace plat {
namespace {

// A node and every ancestor retained for the length of a callback.
class ChainGuard {
public:
  // Stores the chain as it stands before the callback. A null node, as a fixed-priority listener
  // has, gives an empty guard.
  explicit ChainGuard(Node* node) {
    for (Node* p = node; p; p = p->getParent()) {
      p->retain();
      m_nodes.push_back(p);
    }
  }
  // Works from the stored list, not from getParent, because the callback may have detached or
  // moved nodes. What was retained is exactly what is released.
  ~ChainGuard() {
    for (Node* node : m_nodes) node->release();
  }
  // A copy would release the same nodes a second time.
  ChainGuard(const ChainGuard&) = delete;
  ChainGuard& operator=(const ChainGuard&) = delete;

private:
  std::vector<Node*> m_nodes;
};

// Releases a retained snapshot of listeners when the dispatch is over.
class ListenerSnapshot {
public:
  // Takes the list by value, so listeners added or removed during a dispatch do not disturb the
  // loop over the snapshot.
  explicit ListenerSnapshot(std::vector<EventListener*> listeners) : m_listeners(std::move(listeners)) {
    for (EventListener* l : m_listeners) l->retain();
  }
  ~ListenerSnapshot() {
    for (EventListener* l : m_listeners) l->release();
  }
  ListenerSnapshot(const ListenerSnapshot&) = delete;
  ListenerSnapshot& operator=(const ListenerSnapshot&) = delete;
  const std::vector<EventListener*>& get() const { return m_listeners; }

private:
  std::vector<EventListener*> m_listeners;
};

// Shown in the running scene: every node up to the scene visible.
bool isShown(const Node* node) {
  // Called before every callback through isCallable, so it walks the parents afresh and caches
  // nothing.
  if (!node->isRunning()) return false;
  const Node* p = node;
  for (; p->getParent(); p = p->getParent())
    if (!p->isVisible()) return false;
  // The loop stops at the topmost ancestor without testing it, so its visibility is checked here.
  // It must also be the running scene itself; a tree hanging elsewhere does not count.
  return p->isVisible() && p == Director::getInstance()->getRunningScene();
}

// Appends listeners from the bottom of the drawing order to the top; ordered() reverses the
// result. A node's own listeners go in backwards, so that after the reversal the one added first
// hears first.
void visitShown(const Node* node, const std::unordered_map<const Node*, std::vector<EventListener*>>& byNode,
                std::vector<EventListener*>& out) {
  // Leaving here drops the whole subtree, which is how a hidden ancestor silences its descendants.
  if (!node->isVisible()) return;
  // The real children: a container widget's own getChildren may hide a level.
  const std::vector<Node*>& children = node->Node::getChildren();
  std::size_t i = 0;
  // Children with negative z lie beneath the node and go before it; this relies on the child list
  // being sorted by z. Example: a node with listeners A then B, a child at z -1 with D and a child
  // at z 1 with C gives D, B, A, C, which reversed is C, A, B, D.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visitShown(children[i], byNode, out);
  auto found = byNode.find(node);
  if (found != byNode.end()) out.insert(out.end(), found->second.rbegin(), found->second.rend());
  for (; i < children.size(); ++i) visitShown(children[i], byNode, out);
}

// Parent first, then children. The child list is copied, so a change to it during the walk does
// not invalidate the loop.
void forSubtree(Node* node, bool recursive, const std::function<void(Node*)>& fn) {
  fn(node);
  if (!recursive) return;
  std::vector<Node*> children = node->Node::getChildren();
  for (Node* child : children) forSubtree(child, true, fn);
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

// Touches are cancelled while the listeners are still registered, since isCallable refuses
// unregistered ones and they would miss onTouchCancelled.
EventDispatcher::~EventDispatcher() {
  cancelAllTouches();
  removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) {
    logTag("plat", "[EventDispatcher] scene-graph listener without a listener or node");
    return;
  }
  if (listener->m_registered || !listener->checkAvailable()) {
    logTag("plat", "[EventDispatcher] listener refused (already registered or missing its callback)");
    return;
  }
  // The node is held as a plain pointer, without a reference. onNodeDestroyed must run before the
  // node's memory goes, or this pointer would dangle.
  listener->m_node = node;
  listener->m_fixedPriority = 0;
  add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (!listener || priority == 0) {
    logTag("plat", "[EventDispatcher] fixed-priority listener refused (null or priority 0)");
    return;
  }
  if (listener->m_registered || !listener->checkAvailable()) {
    logTag("plat", "[EventDispatcher] listener refused (already registered or missing its callback)");
    return;
  }
  // The null node makes ordered() sort by priority and lets isCallable skip the pause and
  // visibility tests.
  listener->m_node = nullptr;
  listener->m_fixedPriority = priority;
  add(listener);
}

// Both add calls end here after their checks. The order number grows with each registration and
// settles ties between equal fixed priorities, earlier first.
void EventDispatcher::add(EventListener* listener) {
  listener->retain();
  listener->m_registered = true;
  listener->m_order = m_nextOrder++;
  m_listeners.push_back(listener);
}

// The release comes last: it may destroy the listener and run code that calls back into the
// dispatcher, which must then find the list and the flags already settled. A listener no longer in
// the list is ignored, so a second call does no harm to the count.
void EventDispatcher::unregister(EventListener* listener) {
  auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
  if (it == m_listeners.end()) return;
  m_listeners.erase(it);
  listener->m_registered = false;
  listener->m_node = nullptr;
  listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (listener && listener->m_registered) unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  if (!node) return;
  forSubtree(node, recursive, [this](Node* target) {
    // Matches are collected first because unregister erases from m_listeners, which would
    // invalidate a loop running over it.
    std::vector<EventListener*> doomed;
    for (EventListener* l : m_listeners)
      if (l->m_node == target) doomed.push_back(l);
    // Retained across the removal: a listener's release may run code that
    // comes back here.
    ListenerSnapshot hold(doomed);
    for (EventListener* l : doomed) unregister(l);
  });
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
  std::vector<EventListener*> doomed;
  for (EventListener* l : m_listeners)
    if (l->m_type == type) doomed.push_back(l);
  ListenerSnapshot hold(doomed);
  for (EventListener* l : doomed) unregister(l);
}

void EventDispatcher::removeAllEventListeners() {
  ListenerSnapshot hold(m_listeners);
  std::vector<EventListener*> doomed = m_listeners;
  for (EventListener* l : doomed) unregister(l);
  m_pausedTargets.clear();
}

// The pointer is compared but never dereferenced. Dropping the pause entry matters too: a later
// node allocated at the same address would otherwise start out paused.
void EventDispatcher::onNodeDestroyed(const Node* node) {
  m_pausedTargets.erase(node);
  std::vector<EventListener*> doomed;
  for (EventListener* l : m_listeners)
    if (l->m_node == node) doomed.push_back(l);
  ListenerSnapshot hold(doomed);
  for (EventListener* l : doomed) unregister(l);
}

// The pause is recorded for the nodes present now, and isCallable looks up the listener's own node
// without its ancestors. Without recursive the children keep hearing events, and a child added
// later is not paused.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
  if (!node) return;
  forSubtree(node, recursive, [this](Node* target) { m_pausedTargets.insert(target); });
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
  if (!node) return;
  forSubtree(node, recursive, [this](Node* target) { m_pausedTargets.erase(target); });
}

bool EventDispatcher::isTargetPaused(const Node* node) const { return m_pausedTargets.count(node) > 0; }

std::vector<EventListener*> EventDispatcher::getListenersForTarget(const Node* node) const {
  std::vector<EventListener*> out;
  for (EventListener* l : m_listeners)
    if (l->m_node == node) out.push_back(l);
  return out;
}

bool EventDispatcher::isTouchClaimedBy(int id, const Node* node) const {
  auto it = m_touches.find(id);
  // Null is turned away because fixed-priority claimers have a null node and would match it.
  if (it == m_touches.end() || !node) return false;
  const auto& claimers = it->second.claimers;
  return std::any_of(claimers.begin(), claimers.end(),
                     [node](const EventListener* l) { return l->getAssociatedNode() == node; });
}

std::vector<const Node*> EventDispatcher::getTouchClaimers(int id) const {
  std::vector<const Node*> out;
  auto it = m_touches.find(id);
  if (it == m_touches.end()) return out;
  for (const EventListener* l : it->second.claimers) out.push_back(l->getAssociatedNode());
  return out;
}

// Snapshots go stale as callbacks run, so the dispatch loops ask this right before each call and
// not once at the start.
bool EventDispatcher::isCallable(const EventListener* listener) const {
  if (!listener->m_registered || !listener->m_enabled) return false;
  const Node* node = listener->m_node;
  return !node || (!isTargetPaused(node) && isShown(node));
}

// Builds the order in three parts. Fixed priorities 5, -1 and -3 plus scene listeners come out as
// -3, -1, the scene listeners, then 5. The pointers returned carry no extra reference, so callers
// wrap them in a ListenerSnapshot at once. Disabled and paused listeners are still included;
// isCallable filters them.
std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type) const {
  std::vector<EventListener*> below, above;
  std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
  for (EventListener* l : m_listeners) {
    if (l->m_type != type) continue;
    if (l->m_node) {
      byNode[l->m_node].push_back(l);
    } else {
      (l->m_fixedPriority < 0 ? below : above).push_back(l);
    }
  }
  auto byPriority = [](const EventListener* a, const EventListener* b) {
    if (a->m_fixedPriority != b->m_fixedPriority) return a->m_fixedPriority < b->m_fixedPriority;
    return a->m_order < b->m_order;
  };
  std::sort(below.begin(), below.end(), byPriority);
  std::sort(above.begin(), above.end(), byPriority);
  std::vector<EventListener*> result = below;
  Scene* scene = Director::getInstance()->getRunningScene();
  // Only nodes reached from the running scene contribute, so listeners on detached or hidden nodes
  // drop out here. Without a running scene just the fixed priorities remain.
  if (!byNode.empty() && scene) {
    std::vector<EventListener*> graph;
    visitShown(scene, byNode, graph);
    result.insert(result.end(), graph.rbegin(), graph.rend());
  }
  result.insert(result.end(), above.begin(), above.end());
  return result;
}

// --- touches ---

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& point) {
  dispatchTouches(EventTouch::EventCode::BEGAN, {TouchPoint{id, point}});
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& point) {
  dispatchTouches(EventTouch::EventCode::MOVED, {TouchPoint{id, point}});
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& point) {
  dispatchTouches(EventTouch::EventCode::ENDED, {TouchPoint{id, point}});
}

void EventDispatcher::dispatchTouchCancelled(int id) {
  auto it = m_touches.find(id);
  if (it == m_touches.end()) return;
  // A cancel brings no point of its own, so the last known location is used.
  dispatchTouches(EventTouch::EventCode::CANCELLED, {TouchPoint{id, it->second.touch->getLocation()}});
}

void EventDispatcher::cancelAllTouches() {
  // The points are gathered before dispatching, because the dispatch erases records from
  // m_touches.
  std::vector<TouchPoint> points;
  for (auto& [id, record] : m_touches) points.push_back(TouchPoint{id, record.touch->getLocation()});
  if (!points.empty()) dispatchTouches(EventTouch::EventCode::CANCELLED, points);
}

// Gives back the references held by a record. Copies of a record share those references, so
// exactly one copy may come through here.
void EventDispatcher::releaseRecord(TouchRecord& record) {
  for (EventListener* l : record.claimers) l->release();
  record.claimers.clear();
  if (record.touch) record.touch->release();
  record.touch = nullptr;
}

// Runs in three stages: update the touch table, call the one-by-one listeners, then offer the
// unswallowed touches to the all-at-once listeners. Points beyond MAX_TOUCHES in one call are
// dropped, and if no point yields a touch no callback runs.
void EventDispatcher::dispatchTouches(EventTouch::EventCode code, const std::vector<TouchPoint>& points) {
  if (!m_enabled || points.empty()) return;
  std::size_t count = std::min(points.size(), MAX_TOUCHES);
  std::vector<Touch*> touches;  // each retained for this dispatch
  std::vector<bool> swallowed;
  std::vector<TouchRecord> finished;

  if (code == EventTouch::EventCode::BEGAN) {
    for (std::size_t i = 0; i < count; ++i) {
      const TouchPoint& p = points[i];
      // This is a complete nested dispatch with its own callbacks, so the table size is checked
      // after it.
      if (m_touches.count(p.id)) dispatchTouchCancelled(p.id);
      if (m_touches.size() >= MAX_TOUCHES) {
        logTag("plat", "[EventDispatcher] more than %zu touches; touch %d ignored", MAX_TOUCHES, p.id);
        continue;
      }
      // The record takes over the reference that comes with new; the retain below adds one for
      // this dispatch, so the touch survives a callback that ends it.
      auto* touch = new Touch();
      touch->setTouchInfo(p.id, p.location);
      TouchRecord record;
      record.touch = touch;
      m_touches[p.id] = record;
      touch->retain();
      touches.push_back(touch);
    }
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      const TouchPoint& p = points[i];
      auto it = m_touches.find(p.id);
      if (it == m_touches.end()) continue;
      Touch* touch = it->second.touch;
      if (code != EventTouch::EventCode::CANCELLED) touch->setTouchInfo(p.id, p.location);
      touch->retain();
      touches.push_back(touch);
      // Swallowing is decided at began and kept in the record, so all-at-once listeners do not see
      // later phases of a swallowed touch either.
      swallowed.push_back(it->second.swallowed);
      if (code != EventTouch::EventCode::MOVED) {
        // Over: out of the table first, so a callback may start a new touch
        // with the same id.
        finished.push_back(it->second);
        m_touches.erase(it);
      }
    }
  }
  if (touches.empty()) return;

  EventTouch event;
  event.setEventCode(code);
  event.setTouches(touches);
  if (code == EventTouch::EventCode::BEGAN) {
    dispatchBegan(touches, event, swallowed);
  } else if (code == EventTouch::EventCode::MOVED) {
    for (Touch* touch : touches) {
      if (event.isStopped()) break;
      dispatchMoved(touch, event);
    }
  } else {
    for (std::size_t i = 0; i < finished.size() && !event.isStopped(); ++i) {
      // The claimers were fixed at began, so the tree is not sorted again. One that has since been
      // removed, disabled, hidden or paused gets no ended or cancelled callback.
      ListenerSnapshot claimers(finished[i].claimers);
      for (EventListener* l : claimers.get()) {
        if (!isCallable(l)) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
        // Copies the callback out, so a handler that reassigns its own member does not destroy the
        // function while it runs.
        auto fn = code == EventTouch::EventCode::ENDED ? listener->onTouchEnded : listener->onTouchCancelled;
        if (fn) {
          ChainGuard guard(l->m_node);
          event.setCurrentTarget(l->m_node);
          fn(finished[i].touch, &event);
        }
        if (event.isStopped()) break;
      }
    }
  }
  if (!event.isStopped()) {
    // swallowed runs parallel to touches: with touches 1 and 2 and flags true and false, only
    // touch 2 goes on.
    std::vector<Touch*> open;
    for (std::size_t i = 0; i < touches.size(); ++i)
      if (i < swallowed.size() && !swallowed[i]) open.push_back(touches[i]);
    if (!open.empty()) {
      event.setTouches(open);
      dispatchAllAtOnce(code, open, event);
    }
  }
  // Released last, since the touches and claimers are used up to this point.
  for (TouchRecord& record : finished) releaseRecord(record);
  for (Touch* touch : touches) touch->release();
}

void EventDispatcher::dispatchBegan(const std::vector<Touch*>& touches, EventTouch& event,
                                    std::vector<bool>& swallowed) {
  // One snapshot serves all touches of the event. A listener added by a callback is therefore not
  // asked until a later dispatch.
  ListenerSnapshot listeners(ordered(EventListener::Type::TOUCH_ONE_BY_ONE));
  for (Touch* touch : touches) {
    bool swallow = false;
    for (EventListener* l : listeners.get()) {
      if (event.isStopped()) break;
      if (!isCallable(l)) continue;
      auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
      auto began = listener->onTouchBegan;
      bool claimed = false;
      {
        ChainGuard guard(l->m_node);
        event.setCurrentTarget(l->m_node);
        claimed = began(touch, &event);
      }
      // A listener that removed itself inside onTouchBegan does not become a claimer, even if it
      // returned true.
      if (!claimed || !l->m_registered) continue;
      auto it = m_touches.find(touch->getId());
      // The pointer is compared as well as the id, because the callback may have ended this touch
      // and begun another with the same id.
      if (it == m_touches.end() || it->second.touch != touch) break;  // ended from inside
      l->retain();
      it->second.claimers.push_back(l);
      if (listener->isSwallowTouches()) {
        it->second.swallowed = true;
        swallow = true;
        break;
      }
    }
    // Exactly one entry per touch, even after a stop or an early break, keeps the flags aligned
    // with touches.
    swallowed.push_back(swallow);
  }
}

// Looks the touch up again, because a callback for an earlier touch of the same event may have
// ended it.
void EventDispatcher::dispatchMoved(Touch* touch, EventTouch& event) {
  auto it = m_touches.find(touch->getId());
  if (it == m_touches.end() || it->second.touch != touch) return;
  ListenerSnapshot claimers(it->second.claimers);
  for (EventListener* l : claimers.get()) {
    if (!l->m_registered) continue;
    if (!isCallable(l)) {
      // Hidden, detached or paused since it claimed: the touch is lost to it.
      auto rec = m_touches.find(touch->getId());
      // The record is searched afresh because earlier callbacks may have changed the table.
      // Erasing the claim also gives back its reference; the snapshot still holds the listener.
      // Disabling a listener loses its claim here too.
      if (rec != m_touches.end() && rec->second.touch == touch) {
        auto& list = rec->second.claimers;
        auto found = std::find(list.begin(), list.end(), l);
        if (found != list.end()) {
          list.erase(found);
          l->release();
        }
      }
      continue;
    }
    auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
    auto fn = listener->onTouchMoved;
    if (fn) {
      ChainGuard guard(l->m_node);
      event.setCurrentTarget(l->m_node);
      fn(touch, &event);
    }
    if (event.isStopped()) break;
  }
}

void EventDispatcher::dispatchAllAtOnce(EventTouch::EventCode code, const std::vector<Touch*>& touches,
                                        EventTouch& event) {
  // Sorted anew, so changes made by the one-by-one callbacks already count.
  ListenerSnapshot listeners(ordered(EventListener::Type::TOUCH_ALL_AT_ONCE));
  for (EventListener* l : listeners.get()) {
    if (event.isStopped()) break;
    if (!isCallable(l)) continue;
    auto* listener = static_cast<EventListenerTouchAllAtOnce*>(l);
    std::function<void(const std::vector<Touch*>&, Event*)> fn;
    switch (code) {
      case EventTouch::EventCode::BEGAN:
        fn = listener->onTouchesBegan;
        break;
      case EventTouch::EventCode::MOVED:
        fn = listener->onTouchesMoved;
        break;
      case EventTouch::EventCode::ENDED:
        fn = listener->onTouchesEnded;
        break;
      case EventTouch::EventCode::CANCELLED:
        fn = listener->onTouchesCancelled;
        break;
    }
    // Normal case: checkAvailable asks for just one of the four callbacks.
    if (!fn) continue;
    ChainGuard guard(l->m_node);
    event.setCurrentTarget(l->m_node);
    fn(touches, &event);
  }
}

// --- keys ---

void EventDispatcher::dispatchKeyPressed(EventKeyboard::KeyCode code) { dispatchKey(code, true); }

void EventDispatcher::dispatchKeyReleased(EventKeyboard::KeyCode code) { dispatchKey(code, false); }

// Nothing is remembered between press and release, so a release goes to whoever is callable at
// that moment, whether or not it heard the press.
void EventDispatcher::dispatchKey(EventKeyboard::KeyCode code, bool pressed) {
  if (!m_enabled) return;
  EventKeyboard event(code, pressed);
  ListenerSnapshot listeners(ordered(EventListener::Type::KEYBOARD));
  for (EventListener* l : listeners.get()) {
    if (event.isStopped()) break;
    if (!isCallable(l)) continue;
    auto* listener = static_cast<EventListenerKeyboard*>(l);
    auto fn = pressed ? listener->onKeyPressed : listener->onKeyReleased;
    if (!fn) continue;
    ChainGuard guard(l->m_node);
    event.setCurrentTarget(l->m_node);
    fn(code, &event);
  }
}

}  // namespace plat
