/*
 * Keeps a list of raw pointers to work items and calls the active ones in the order they were
 * first added. Removal only clears a flag, and the entry is erased when the outermost walk ends.
 */
#include "core/ProcessManager.h"

#include <algorithm>

namespace zarn {

void ProcessManager::add(IProcess* item) {
  if (ProcessManager* registry = Instance()) registry->addItem(item);
}

void ProcessManager::remove(IProcess* item) {
  if (ProcessManager* registry = Instance()) registry->removeItem(item);
}

ProcessManager::Entry* ProcessManager::findEntry(IProcess* item) {
  for (Entry& entry : m_items)
    if (entry.item == item) return &entry;
  return nullptr;
}

void ProcessManager::addItem(IProcess* item) {
  if (!item) return;
  if (Entry* entry = findEntry(item)) {
    entry->active = true;
  } else {
    m_items.push_back(Entry{item, true});
  }
}

void ProcessManager::removeItem(IProcess* item) {
  if (Entry* entry = findEntry(item)) entry->active = false;
}

void ProcessManager::process(float dt) {
  // Fixed before the loop so that items appended by a handler stay outside this walk.
  const std::size_t count = m_items.size();
  ++m_walkDepth;
  for (std::size_t i = 0; i < count; ++i) {
    // Copied: process() may add items and so move the entries.
    const Entry entry = m_items[i];
    if (entry.active) entry.item->process(dt);
  }
  --m_walkDepth;
  // A nested walk must not erase: that would shift entries under the outer loop's index and count.
  if (m_walkDepth == 0) {
    auto end = std::remove_if(m_items.begin(), m_items.end(), [](const Entry& e) { return !e.active; });
    m_items.erase(end, m_items.end());
  }
}

}  // namespace zarn
