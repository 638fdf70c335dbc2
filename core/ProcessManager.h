// The registry of per-frame work items, walked once a frame by the main loop.
// Main thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "core/IProcess.h"
#include "core/Singleton.h"

namespace zarn {

class ProcessManager : public Singleton<ProcessManager> {
public:
  ProcessManager() = default;
  ~ProcessManager() override = default;

  // Null-safe forms: nothing happens while the registry does not exist.
  static void add(IProcess* item);
  static void remove(IProcess* item);

  // One entry per object; adding again makes it active again.
  void addItem(IProcess* item);
  // Only marks the object inactive; the next walk drops its entry, so an
  // object may remove itself from inside process().
  void removeItem(IProcess* item);

  // Calls process(dt) on every active object. Objects added during the walk
  // are first called in the next one. Allocates nothing.
  void process(float dt);

  // Entries held, active or waiting to be dropped; for tests.
  std::size_t itemCount() const { return m_items.size(); }

private:
  struct Entry {
    IProcess* item;
    bool active;
  };

  Entry* findEntry(IProcess* item);

  std::vector<Entry> m_items;
  int m_walkDepth = 0;
};

}  // namespace zarn
