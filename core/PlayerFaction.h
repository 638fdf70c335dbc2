// The player's faction (the alliance id of the player record: 1, 2 or 4),
// which picks the main city's images and music. The player model publishes
// it whenever its record changes; 1 while there is no record. Read from any
// thread: the loader reads it while the worker may still be building the
// models.
#pragma once

#include <atomic>

namespace zarn {

class PlayerFaction {
public:
  static constexpr int kDefault = 1;

  static int get() { return s_faction.load(std::memory_order_acquire); }
  // The player model's, when its record is stored or dropped.
  static void set(int faction) { s_faction.store(faction, std::memory_order_release); }

private:
  static inline std::atomic<int> s_faction{kDefault};
};

}  // namespace zarn
