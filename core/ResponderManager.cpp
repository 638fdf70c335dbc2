#include "core/ResponderManager.h"

#include <algorithm>
#include <cassert>

#include "platform/Log.h"

namespace zarn {

void ResponderManager::add(IResponder* responder) {
  if (ResponderManager* bus = Instance()) bus->addResponder(responder);
}

void ResponderManager::remove(IResponder* responder) {
  if (ResponderManager* bus = Instance()) bus->removeResponder(responder);
}

void ResponderManager::ensureIds(IResponder* responder) {
  if (responder->responderIds().empty()) responder->listResponder();
}

ResponderManager::Entry* ResponderManager::findEntry(Channel& channel, IResponder* responder) {
  for (Entry& entry : channel.entries)
    if (entry.responder == responder) return &entry;
  return nullptr;
}

void ResponderManager::addResponder(IResponder* responder) {
  if (!responder) return;
  ensureIds(responder);
  for (int id : responder->responderIds()) {
    Channel& channel = m_channels[id];
    if (Entry* entry = findEntry(channel, responder)) {
      // The address may be another object's by now.
      entry->node = dynamic_cast<plat::Ref*>(responder);
      entry->active = true;
    } else {
      channel.entries.push_back(Entry{responder, dynamic_cast<plat::Ref*>(responder), true});
    }
  }
}

void ResponderManager::removeResponder(IResponder* responder) {
  if (!responder) return;
  ensureIds(responder);
  for (int id : responder->responderIds()) {
    auto found = m_channels.find(id);
    if (found == m_channels.end()) continue;
    if (Entry* entry = findEntry(found->second, responder)) entry->active = false;
  }
}

void ResponderManager::forget(IResponder* responder) {
  ResponderManager* bus = Instance();
  if (!bus || !responder) return;
  // The id list may have changed since the receiver was added, so look
  // everywhere rather than trust it.
  for (auto& [id, channel] : bus->m_channels) {
    Entry* entry = findEntry(channel, responder);
    if (!entry) continue;
    // A node is held through its own call; anything else freed while a
    // walk of its id runs may be the receiver being called.
    if (channel.walkDepth > 0 && !entry->node) {
      plat::log("[ResponderManager] a receiver of %d that is not a node was destroyed during a dispatch", id);
      assert(!"a receiver that is not a node was destroyed during a dispatch");
    }
    entry->active = false;
  }
}

void ResponderManager::eraseInactive(Channel& channel) {
  auto end = std::remove_if(channel.entries.begin(), channel.entries.end(),
                            [](const Entry& entry) { return !entry.active; });
  channel.entries.erase(end, channel.entries.end());
}

std::size_t ResponderManager::receiverCount(int id) const {
  auto found = m_channels.find(id);
  return found == m_channels.end() ? 0 : found->second.entries.size();
}

}  // namespace zarn
