// Slow work off the main thread, one step at a time.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class PreloadManager : public Singleton<PreloadManager> {
public:
  PreloadManager() = default;
  ~PreloadManager() override = default;
  // Stand-in until the loader lands: the game-data step ends in the first
  // process() after it was queued.
  void gameDataInit() { m_gameDataQueued = true; }
  void process(float dt);

private:
  bool m_gameDataQueued = false;
};

}  // namespace zarn
