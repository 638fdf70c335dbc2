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
  if (action->getTarget()) {
    logTag("plat", "[ActionManager] action already running");
    return;
  }
  auto it = m_entries.find(target);
  if (it == m_entries.end()) {
    it = m_entries.emplace(target, Entry()).first;
    it->second.target = target;
    it->second.paused = paused;
    target->retain();
  }
  action->retain();
  it->second.actions.push_back(action);
  action->startWithTarget(target);
}

void ActionManager::takeOut(Entry& entry, std::size_t index) {
  Action* action = entry.actions[index];
  if (m_updating) {
    entry.actions[index] = nullptr;
  } else {
    entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
  }
  if (action == m_current) {
    m_currentRemoved = true;
  } else {
    action->stop();
  }
  action->release();
}

void ActionManager::dropIfEmpty(const Node* target) {
  if (m_updating) return;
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
  auto found = std::find(actions.begin(), actions.end(), action);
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
    if (actions[i] && actions[i]->getTag() == tag) {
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
  for (std::size_t i = actions.size(); i-- > 0;) {
    if (i < actions.size() && actions[i] && actions[i]->getTag() == tag) takeOut(it->second, i);
  }
  dropIfEmpty(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  auto it = m_entries.find(target);
  if (it == m_entries.end()) return;
  if (m_updating) {
    auto& actions = it->second.actions;
    for (std::size_t i = 0; i < actions.size(); ++i)
      if (actions[i]) takeOut(it->second, i);
    return;
  }
  // Taken out of the map first: releasing an action or the target may come
  // back here for other nodes.
  Entry entry = std::move(it->second);
  m_entries.erase(it);
  for (Action* action : entry.actions) {
    action->stop();
    action->release();
  }
  entry.target->release();
}

void ActionManager::removeAllActions() {
  if (m_updating) {
    for (auto& [target, entry] : m_entries)
      for (std::size_t i = 0; i < entry.actions.size(); ++i)
        if (entry.actions[i]) takeOut(entry, i);
    return;
  }
  std::map<const Node*, Entry> entries;
  entries.swap(m_entries);
  for (auto& [target, entry] : entries) {
    for (Action* action : entry.actions) {
      action->stop();
      action->release();
    }
    entry.target->release();
  }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  auto it = m_entries.find(target);
  if (it == m_entries.end()) return nullptr;
  for (Action* action : it->second.actions)
    if (action && action->getTag() == tag) return action;
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  auto it = m_entries.find(target);
  if (it == m_entries.end()) return 0;
  const auto& actions = it->second.actions;
  return static_cast<std::size_t>(
      std::count_if(actions.begin(), actions.end(), [](const Action* a) { return a != nullptr; }));
}

std::size_t ActionManager::getNumberOfTargets() const {
  std::size_t n = 0;
  for (const auto& [target, entry] : m_entries)
    if (std::any_of(entry.actions.begin(), entry.actions.end(), [](const Action* a) { return a; })) ++n;
  return n;
}

void ActionManager::pauseTarget(Node* target) {
  auto it = m_entries.find(target);
  if (it != m_entries.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  auto it = m_entries.find(target);
  if (it != m_entries.end()) it->second.paused = false;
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
  // Entries are not erased while updating (map references stay valid);
  // targets added now start next frame, actions added now too.
  std::vector<const Node*> targets;
  targets.reserve(m_entries.size());
  for (const auto& [target, entry] : m_entries)
    if (!entry.paused) targets.push_back(target);
  for (const Node* key : targets) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) continue;
    Entry& entry = it->second;
    for (std::size_t i = 0, n = entry.actions.size(); i < n && !entry.paused; ++i) {
      Action* action = entry.actions[i];
      if (!action) continue;
      RefGuard guard(action);
      m_current = action;
      m_currentRemoved = false;
      action->step(dt);
      m_current = nullptr;
      if (m_currentRemoved) {
        action->stop();
      } else if (action->isDone() && entry.actions[i] == action) {
        entry.actions[i] = nullptr;
        action->stop();
        action->release();
      }
    }
  }
  m_updating = false;
  prune();
}

void ActionManager::prune() {
  std::vector<Node*> released;
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    auto& actions = it->second.actions;
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    if (actions.empty()) {
      released.push_back(it->second.target);
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
  for (Node* target : released) target->release();
}

}  // namespace plat
