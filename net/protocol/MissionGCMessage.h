// Replies and pushes of the mission family; each reads what its handler of
// the same name in MissionHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_MISSION_GC_MESSAGES(X)       \
  X(3152, GC_MISSION_MAP_LIST)            \
  X(3154, GC_MISSION_MAP_INFO)            \
  X(3156, GC_MISSION_NPC_LIST)            \
  X(3163, GC_MISSION_NPC)                 \
  X(3158, GC_MISSION_ATTACKEND)           \
  X(3169, GC_MISSION_SWEEPING)            \
  X(3164, GC_MISSION_CITY_AWARD)          \
  X(3162, GC_MISSION_MAP_AWARD)           \
  X(3166, GC_MISSION_BUY_CHALLENGE_TIME)  \
  X(3170, GC_MISSION_CITY_PASS)           \
  X(3172, GC_MISSION_STATE)
// clang-format on

namespace zarn {

class MissionGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_MISSION_GC_MESSAGES)
};

}  // namespace zarn
