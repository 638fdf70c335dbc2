// Replies of the expedition family; each reads what its handler of the
// same name in ExpeditionHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_EXPEDITION_GC_MESSAGES(X)    \
  X(4152, GC_EXPEDITION_INFO)             \
  X(4154, GC_EXPEDITION_RESET)            \
  X(4158, GC_EXPEDITION_TAKE_BONUS)       \
  X(4160, GC_EXPEDITION_SHOW_SHOP)        \
  X(4162, GC_EXPEDITION_SHOP_BUY)
// clang-format on

namespace zarn {

class ExpeditionGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_EXPEDITION_GC_MESSAGES)
};

}  // namespace zarn
