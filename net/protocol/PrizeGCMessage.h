// Replies and pushes of the prize family; each reads what its handler of the
// same name in PrizeHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_PRIZE_GC_MESSAGES(X) \
  X(2152, GC_USER_PRIZE_LIST)    \
  X(2154, GC_USER_PRIZE_GET)     \
  X(2155, GC_PRIZE_EXIST)
// clang-format on

namespace zarn {

class PrizeGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_PRIZE_GC_MESSAGES)
};

}  // namespace zarn
