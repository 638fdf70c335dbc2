// Replies of the shopmall family; each reads what its handler of the same
// name in ShopmallHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_SHOPMALL_GC_MESSAGES(X)    \
  X(1752, GC_SHOW_SHOPMALL_LIST)        \
  X(1754, GC_BUY_SHOPMALL_ITEM)         \
  X(1756, GC_MYSTICAL_SHOP_PANEL)       \
  X(1759, GC_BUY_MYSTICAL_SHOP_ITEM)
// clang-format on

namespace zarn {

class ShopmallGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_SHOPMALL_GC_MESSAGES)
};

}  // namespace zarn
