// The player's faction (the alliance id of the player record: 1, 2 or 4),
// which picks the main city's images and music. Until the player model
// exists it comes from a source function set by whoever knows it; 1 while
// none is set. Main thread.
#pragma once

#include <functional>

namespace zarn {

class PlayerFaction {
public:
  static constexpr int kDefault = 1;
  using Source = std::function<int()>;

  // An empty source goes back to the default.
  static void setSource(Source source) { s_source = std::move(source); }
  static int get() { return s_source ? s_source() : kDefault; }

private:
  static inline Source s_source;
};

}  // namespace zarn
