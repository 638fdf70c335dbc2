// Delivers touches and keys to listeners; owned by the director, main thread
// only. Tests and the desktop host inject input through the dispatch* calls,
// the same road a device's touches take.
//
// Order: fixed priorities below 0 (lowest first), then scene-graph
// listeners from the top of the running scene's visible tree down (children
// above their parent, higher z-order and later arrival first), then fixed
// priorities above 0. Nodes that are hidden (or have a hidden ancestor), not
// in the running scene, or paused hear nothing; a claimer that becomes so
// mid-touch loses the touch silently. Each callback runs with its node and
// all the node's ancestors retained, so a window that closes itself from its
// own button is freed only after the callback has returned. Listeners may be
// added and removed from inside callbacks.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/EventListener.h"
#include "platform/Geometry.h"
#include "platform/Touch.h"

namespace plat {

class Node;

class EventDispatcher {
public:
  static constexpr std::size_t MAX_TOUCHES = 10;

  struct TouchPoint {
    int id = 0;
    Vec2 location;  // design-area coordinates, y up
  };

  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // The dispatcher retains the listener. Refused (logged) for null, an
  // already registered listener, one missing its needed callback, a null
  // node, or fixed priority 0 (reserved for the scene graph).
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeEventListenersForType(EventListener::Type type);
  void removeAllEventListeners();

  void pauseEventListenersForTarget(Node* node, bool recursive = false);
  void resumeEventListenersForTarget(Node* node, bool recursive = false);
  bool isTargetPaused(const Node* node) const;

  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }

  std::size_t getListenerCount() const { return m_listeners.size(); }
  std::vector<EventListener*> getListenersForTarget(const Node* node) const;

  // Injection. A began for an id still down cancels the old touch first; a
  // moved / ended for an id not down is ignored; more than MAX_TOUCHES at
  // once are refused (logged).
  void dispatchTouchBegan(int id, const Vec2& point);
  void dispatchTouchMoved(int id, const Vec2& point);
  void dispatchTouchEnded(int id, const Vec2& point);
  void dispatchTouchCancelled(int id);
  void dispatchTouches(EventTouch::EventCode code, const std::vector<TouchPoint>& points);
  // Cancels every touch that is down (a scene switch, the app going away).
  void cancelAllTouches();
  std::size_t getActiveTouchCount() const { return m_touches.size(); }
  // Whether a listener of the node claimed the touch down with this id.
  bool isTouchClaimedBy(int id, const Node* node) const;
  // The nodes whose listeners claimed that touch, in the order they claimed
  // (null for a listener of fixed priority); empty when nobody did.
  std::vector<const Node*> getTouchClaimers(int id) const;

  void dispatchKeyPressed(EventKeyboard::KeyCode code);
  void dispatchKeyReleased(EventKeyboard::KeyCode code);

  // For Node's destructor: forgets every listener and the pause of the node.
  void onNodeDestroyed(const Node* node);

private:
  struct TouchRecord {
    Touch* touch = nullptr;                // retained
    std::vector<EventListener*> claimers;  // retained, in the order they claimed
    bool swallowed = false;
  };

  void add(EventListener* listener);
  void unregister(EventListener* listener);
  // Callable now: registered, enabled, node shown in the running scene and
  // not paused.
  bool isCallable(const EventListener* listener) const;
  // Retained snapshot in dispatch order.
  std::vector<EventListener*> ordered(EventListener::Type type) const;
  void dispatchBegan(const std::vector<Touch*>& touches, EventTouch& event, std::vector<bool>& swallowed);
  void dispatchMoved(Touch* touch, EventTouch& event);
  void dispatchAllAtOnce(EventTouch::EventCode code, const std::vector<Touch*>& touches, EventTouch& event);
  void dispatchKey(EventKeyboard::KeyCode code, bool pressed);
  void releaseRecord(TouchRecord& record);

  std::vector<EventListener*> m_listeners;  // retained, in order of addition
  std::set<const Node*> m_pausedTargets;
  std::map<int, TouchRecord> m_touches;
  unsigned long long m_nextOrder = 1;
  bool m_enabled = true;
};

}  // namespace plat
