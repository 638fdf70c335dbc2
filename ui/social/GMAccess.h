// Whether the GM console may open: only in a build with the testers' tools
// and only while the configuration's debug switch is on. The HUD's GM
// button shows on the same test.
#pragma once

#include "DebugTools.h"
#include "core/GameConfig.h"

namespace zarn {

inline bool gmConsoleAvailable() {
#if ZARN_DEBUG_TOOLS
  const GameConfig* config = GameConfig::Instance();
  return config && config->debug();
#else
  return false;
#endif
}

}  // namespace zarn
