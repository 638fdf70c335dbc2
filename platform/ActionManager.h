// Runs every node's actions once per frame. A target is retained while it
// has actions, each action while it runs; finished actions are stopped,
// removed and released. Changes made while actions run (a call-back that
// stops actions or removes its node) are safe. Actions step in the order
// they were started, whatever their targets, so call-backs on different
// nodes keep one order from run to run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat {

class Action;
class Node;

class ActionManager {
public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts the action on the target. `paused` applies when the target has no
  // actions yet. An action already running is refused.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  // The first action with the tag / every action with it.
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();

  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  std::size_t getNumberOfTargets() const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);
  // True while the action being stepped has been removed from inside its
  // own step (a call-back that stopped it or removed its target): actions
  // made of parts start no further part.
  bool isStepCancelled() const { return m_current && m_currentRemoved; }

private:
  using Started = std::pair<std::uint64_t, Action*>;  // start number, action
  struct Entry {
    Node* target = nullptr;         // retained
    std::vector<Started> actions;   // null actions: removed while updating
    bool paused = false;
  };
  struct Slot {
    Action* action = nullptr;  // null: removed while updating
    Entry* entry = nullptr;
    // The target's pause, kept beside the action: the frame's walk reads
    // it without a trip into the target's entry.
    bool paused = false;
  };
  void setPaused(Entry& entry, bool paused);

  // Takes the action out of its slot; stops and releases it unless it is
  // the one being stepped (then that happens when its step returns).
  void takeOut(Entry& entry, std::size_t index);
  // Drops the entry of a target left without actions (not while updating).
  void dropIfEmpty(const Node* target);
  void prune();

  std::unordered_map<const Node*, Entry> m_entries;
  struct Ordered {
    std::uint64_t start = 0;
    Slot slot;
  };
  Slot* slotOf(std::uint64_t start);
  // Empties the slot of that start number, if it still holds an action.
  void clearSlot(std::uint64_t start);
  void compact();

  // Every running action by start number, ascending (numbers only grow);
  // emptied slots wait for compact().
  std::vector<Ordered> m_order;
  std::size_t m_live = 0;
  // Start numbers and targets of the slots emptied while updating.
  std::vector<std::pair<std::uint64_t, const Node*>> m_emptied;
  std::uint64_t m_nextStart = 0;
  bool m_updating = false;
  Action* m_current = nullptr;
  bool m_currentRemoved = false;
};

}  // namespace plat
