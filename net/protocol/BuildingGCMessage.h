// Replies and pushes of the building family; each reads what its handler
// of the same name in BuildingHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_BUILDING_GC_MESSAGES(X)  \
  X(802, GC_SHOW_BUILDING_LIST)       \
  X(803, GC_BUILDING_UPDATE)          \
  X(809, GC_REPAIR_DEFENSE)           \
  X(811, GC_REPAIR_CITY_DURATION)     \
  X(812, GC_BUILDING_CD_UPDATE)       \
  X(814, GC_LEVY_RESOURCE_INFO)       \
  X(816, GC_LEVY_RESOURCE)
// clang-format on

namespace zarn {

class BuildingGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_BUILDING_GC_MESSAGES)
};

}  // namespace zarn
