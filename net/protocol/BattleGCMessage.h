// Replies and pushes of the battle family; each reads what its handler of
// the same name in BattleHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_BATTLE_GC_MESSAGES(X) \
  X(4051, GC_BATTLE_START)         \
  X(4054, GC_BATTLE_RESULT)
// clang-format on

namespace zarn {

class BattleGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_BATTLE_GC_MESSAGES)
};

}  // namespace zarn
