// What the jumps and guide arrows ask of windows that other parts of the
// game build: each window class derives the matching interface, so a jump
// reaches it by type without knowing the rest of it. The army, guild and
// shop windows are tab windows (BaseTabsUIModule) and the building popups
// BuildingBaseModule; neither needs more.
#pragma once

#include <cstdint>

#include "ui/framework/BaseUIModule.h"

namespace plat {
class Node;
}

namespace zarn {

// WorldBottomUI: the world map's bottom bar. When its opening animation
// ends it points the arrow at "btn_%d" of m_arrowType and clears it.
class WorldBottomJumpTarget : public BaseUIModule {
public:
  using BaseUIModule::BaseUIModule;
  // 0 none; 1 to 3 the bar button that gets the arrow.
  int32_t m_arrowType = 0;
};

// WorldModule (scene type 3).
class WorldMapJumpTarget : public BaseUIModule {
public:
  using BaseUIModule::BaseUIModule;
  // Null while the bar is not built.
  virtual WorldBottomJumpTarget* getBottomUI() = 0;
};

}  // namespace zarn
