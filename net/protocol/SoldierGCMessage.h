// Replies and pushes of the soldier family; each reads what its handler of
// the same name in SoldierHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_SOLDIER_GC_MESSAGES(X)     \
  X(3255, GC_SOLDIER_UP_ACCESS)         \
  X(3257, GC_SOLDIER_UP_RANK)           \
  X(3259, GC_MAKE_SOLDER)               \
  X(3261, GC_RESEARCH_SOLDER)           \
  X(3263, GC_SOLDIER_SAVE_ARRAYS)       \
  X(3265, GC_SOLDIER_UPGRADE_SKILL)     \
  X(3272, GC_SOLDIER_LIST)              \
  X(3273, GC_SOLDIER_UPDATE)            \
  X(3274, GC_SOLDIER_NUM_UPDATE)        \
  X(3275, GC_ARRAY_LIST)                \
  X(3276, GC_ARRAY_UPDATE)              \
  X(3278, GC_SOLDIER_UP_ARRAY)          \
  X(3280, GC_SOLDIER_DOWN_ARRAY)        \
  X(3282, GC_SOLDIER_CHANGE_ARRAY)      \
  X(3284, GC_SOLDIER_MOVE_ARRAY)        \
  X(3286, GC_CREW_UP_ARRAY)             \
  X(3288, GC_CREW_DOWN_ARRAY)           \
  X(3291, GC_ARRAY_SET_MAIN)            \
  X(3294, GC_SELL_SOLDIER)              \
  X(3296, GC_REPAIR_INJURY_SOLDIER)     \
  X(3298, GC_DESTROY_INJURY_SOLDIER)    \
  X(3299, GC_AIR_FORCE_LIST)            \
  X(3300, GC_AIR_FORCE_UPDATE)          \
  X(3301, GC_AIR_FORCE_SELECT_UPDATE)   \
  X(3303, GC_AIR_FORCE_UPGRADE)         \
  X(3305, GC_AIR_FORCE_SELECT)          \
  X(3306, GC_SOLDIER_TMPL_LIST)
// clang-format on

namespace zarn {

// Requests and replies share one number range: 3258 asks for production and 3259 answers it. Ids
// such as 3273 and 3300 follow no request of their own and bring changed records for the model.
class SoldierGCMessage {
public:
  // The same list is expanded here and in the source file, so a new id is entered once, in
  // ZARN_SOLDIER_GC_MESSAGES. SoldierHandler then needs a handler of exactly that name.
  ZARN_GC_MESSAGE_CLASS(ZARN_SOLDIER_GC_MESSAGES)
};

}  // namespace zarn
