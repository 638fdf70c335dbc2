/*
 * Steps the running, unpaused actions and keeps two views of them: m_entries groups them by
 * target, m_order lists them by start number for the frame's walk. addAction writes both, and a
 * removal has to empty both. While update walks m_order, removals only null the pointers and note
 * the target in m_emptied; prune tidies the lists once the walk has ended. Outside an update they
 * take effect at once. The manager holds one reference per running action and one per entry's
 * target, and gives each up only after its lists have let go of it, because a release can lead
 * back into these methods.
 */
#include "platform/ActionManager.h"

#include <algorithm>

#include "platform/Action.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace plat {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) {
    logTag("plat", "[ActionManager] addAction without an action or target");
    return;
  }
  // A set target marks an action as running, so one action can't sit in two lists.
  if (action->getTarget()) {
    logTag("plat", "[ActionManager] action already running");
    return;
  }
  // A target's first action creates the entry and takes the one retain that dropIfEmpty, prune or
  // a bulk removal gives back. Slots may point at the entry because an unordered_map doesn't move
  // its elements when it grows.
  auto [it, inserted] = m_entries.try_emplace(target);
  Entry& entry = it->second;
  if (inserted) {
    entry.target = target;
    entry.paused = paused;
    target->retain();
  }
  action->retain();
  const std::uint64_t start = m_nextStart++;
  entry.actions.emplace_back(start, action);
  m_order.push_back(Ordered{start, Slot{action, &entry, entry.paused}});
  ++m_live;
  // Called last, when both lists already hold the action, so a removal made from inside it can
  // find the action.
  action->startWithTarget(target);
}

ActionManager::Slot* ActionManager::slotOf(std::uint64_t start) {
  // The binary search works because numbers are appended in growing order and compact keeps that
  // order.
  auto it = std::lower_bound(m_order.begin(), m_order.end(), start,
                             [](const Ordered& o, std::uint64_t s) { return o.start < s; });
  return it != m_order.end() && it->start == start ? &it->slot : nullptr;
}

void ActionManager::clearSlot(std::uint64_t start) {
  Slot* slot = slotOf(start);
  if (!slot || !slot->action) return;
  slot->action = nullptr;
  slot->entry = nullptr;
  --m_live;
}

// Emptied slots stay in the list until they outnumber the running ones:
// a removal costs a search, the sweep is shared among many.
void ActionManager::compact() {
  // With 10 live actions the list may hold 36 slots; at 37 a call sweeps it. An update walks the
  // list by index, so nothing may move until it ends.
  if (m_updating || m_order.size() <= 2 * m_live + 16) return;
  m_order.erase(std::remove_if(m_order.begin(), m_order.end(), [](const Ordered& o) { return !o.slot.action; }),
                m_order.end());
}

void ActionManager::takeOut(Entry& entry, std::size_t index) {
  auto [start, action] = entry.actions[index];
  // Nulling instead of erasing keeps the indexes of loops further up the call stack valid.
  if (m_updating) {
    entry.actions[index].second = nullptr;
    clearSlot(start);
    m_emptied.emplace_back(start, entry.target);
  } else {
    entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    clearSlot(start);
    compact();
  }
  // Only the stop waits until the step returns. The reference goes right away, and update's
  // RefGuard keeps the action alive until then.
  if (action == m_current) {
    m_currentRemoved = true;
  } else {
    action->stop();
  }
  action->release();
}

void ActionManager::dropIfEmpty(const Node* target) {
  if (m_updating) return;
  // Looked up again by key, because the stop or release in takeOut may already have led to the
  // entry's removal.
  auto it = m_entries.find(target);
  if (it == m_entries.end() || !it->second.actions.empty()) return;
  Node* node = it->second.target;
  m_entries.erase(it);
  node->release();
}

void ActionManager::removeAction(Action* action) {
  if (!action || !action->getTarget()) return;
  auto it = m_entries.find(action->getTarget());
  if (it == m_entries.end()) return;
  auto& actions = it->second.actions;
  auto found = std::find_if(actions.begin(), actions.end(), [action](const Started& s) { return s.second == action; });
  if (found == actions.end()) return;
  const Node* target = it->first;
  takeOut(it->second, static_cast<std::size_t>(found - actions.begin()));
  dropIfEmpty(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  auto it = m_entries.find(target);
  if (it == m_entries.end()) return;
  auto& actions = it->second.actions;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (actions[i].second && actions[i].second->getTag() == tag) {
      takeOut(it->second, i);
      break;
    }
  }
  dropIfEmpty(target);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  auto it = m_entries.find(target);
  if (it == m_entries.end()) return;
  auto& actions = it->second.actions;
  // Backwards, so an erase moves only elements already checked: tags 7, 7, 3 with tag 7 lose index
  // 1, then index 0. The bound is tested again because stopping one action may remove others.
  for (std::size_t i = actions.size(); i-- > 0;) {
    if (i < actions.size() && actions[i].second && actions[i].second->getTag() == tag) takeOut(it->second, i);
  }
  dropIfEmpty(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  auto it = m_entries.find(target);
  if (it == m_entries.end()) return;
  if (m_updating) {
    auto& actions = it->second.actions;
    for (std::size_t i = 0; i < actions.size(); ++i)
      if (actions[i].second) takeOut(it->second, i);
    return;
  }
  // Taken out of the maps first: releasing an action or the target may come
  // back here for other nodes.
  Entry entry = std::move(it->second);
  m_entries.erase(it);
  // These slots still point at the erased entry, so they are emptied before stop or release can
  // run other code.
  for (const Started& started : entry.actions) clearSlot(started.first);
  compact();
  for (const Started& started : entry.actions) {
    started.second->stop();
    started.second->release();
  }
  entry.target->release();
}

void ActionManager::removeAllActions() {
  if (m_updating) {
    for (auto& [target, entry] : m_entries)
      for (std::size_t i = 0; i < entry.actions.size(); ++i)
        if (entry.actions[i].second) takeOut(entry, i);
    return;
  }
  std::unordered_map<const Node*, Entry> entries;
  // Both lists are swapped out, so calls coming back from stop or release meet an empty manager.
  // Actions stop in start order, and the targets are released last so that they outlive their
  // actions' stop.
  entries.swap(m_entries);
  std::vector<Ordered> order;
  order.swap(m_order);
  m_live = 0;
  for (auto& [start, slot] : order) {
    if (!slot.action) continue;
    slot.action->stop();
    slot.action->release();
  }
  for (auto& [target, entry] : entries) entry.target->release();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  auto it = m_entries.find(target);
  if (it == m_entries.end()) return nullptr;
  for (const Started& started : it->second.actions)
    if (started.second && started.second->getTag() == tag) return started.second;
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  auto it = m_entries.find(target);
  if (it == m_entries.end()) return 0;
  const auto& actions = it->second.actions;
  return static_cast<std::size_t>(
      std::count_if(actions.begin(), actions.end(), [](const Started& s) { return s.second != nullptr; }));
}

std::size_t ActionManager::getNumberOfTargets() const {
  // During an update an entry can hold nothing but nulls, so the map's size would count too many.
  std::size_t n = 0;
  for (const auto& [target, entry] : m_entries)
    if (std::any_of(entry.actions.begin(), entry.actions.end(), [](const Started& s) { return s.second; })) ++n;
  return n;
}

// The flag lives twice: in the entry, for actions added later, and in each slot, for update's
// walk. Both must change together.
void ActionManager::setPaused(Entry& entry, bool paused) {
  entry.paused = paused;
  for (const Started& started : entry.actions)
    if (started.second)
      if (Slot* slot = slotOf(started.first)) slot->paused = paused;
}

void ActionManager::pauseTarget(Node* target) {
  // Without an entry nothing is remembered; addAction's own argument decides for a node's first
  // action.
  auto it = m_entries.find(target);
  if (it != m_entries.end()) setPaused(it->second, true);
}

void ActionManager::resumeTarget(Node* target) {
  auto it = m_entries.find(target);
  if (it != m_entries.end()) setPaused(it->second, false);
}

bool ActionManager::isTargetPaused(const Node* target) const {
  auto it = m_entries.find(target);
  return it != m_entries.end() && it->second.paused;
}

void ActionManager::update(float dt) {
  if (m_updating) {
    logTag("plat", "[ActionManager] update re-entered from an action");
    return;
  }
  m_updating = true;
  // Nothing is erased while updating (slots and entries stay valid);
  // actions started now have later numbers and start next frame.
  const std::uint64_t end = m_nextStart;
  // By index: actions started by a step are appended and may move the list.
  for (std::size_t i = 0; i < m_order.size() && m_order[i].start < end; ++i) {
    const std::uint64_t start = m_order[i].start;
    Action* action = m_order[i].slot.action;
    if (!action || m_order[i].slot.paused) continue;
    RefGuard guard(action);
    m_current = action;
    m_currentRemoved = false;
    action->step(dt);
    m_current = nullptr;
    // Fetched anew, since an action added during the step may have reallocated m_order.
    Slot& slot = m_order[i].slot;
    if (m_currentRemoved) {
      action->stop();
    } else if (action->isDone() && slot.action == action) {
      Entry* entry = slot.entry;
      clearSlot(start);
      m_emptied.emplace_back(start, entry->target);
      for (Started& started : entry->actions)
        if (started.first == start) started.second = nullptr;
      action->stop();
      action->release();
    }
  }
  // Reset before prune, because compact does nothing while the flag is set.
  m_updating = false;
  prune();
}

// Only the slots emptied while updating and their targets' lists: a frame
// costs what finished in it, not every running action.
void ActionManager::prune() {
  // A target can be listed several times: if three of its actions ended, the first pass removes
  // all three and the others find nothing to do. An entry that gained a new action meanwhile
  // survives. Releases wait until both lists are in order.
  std::vector<Node*> released;
  for (const auto& [start, target] : m_emptied) {
    auto it = m_entries.find(target);
    if (it == m_entries.end()) continue;
    auto& actions = it->second.actions;
    actions.erase(std::remove_if(actions.begin(), actions.end(), [](const Started& s) { return !s.second; }),
                  actions.end());
    if (actions.empty()) {
      released.push_back(it->second.target);
      m_entries.erase(it);
    }
  }
  m_emptied.clear();
  compact();
  for (Node* target : released) target->release();
}

}  // namespace plat
