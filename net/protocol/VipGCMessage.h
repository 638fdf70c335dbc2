// Replies of the vip family; each reads what its handler of the same name
// in VipHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_VIP_GC_MESSAGES(X)     \
  X(3752, GC_VIP_INFO)              \
  X(3755, GC_VIP_PRIVILEGE)         \
  X(3757, GC_VIP_SHOP)              \
  X(3759, GC_BUY_VIP_SHOP_ITEM)
// clang-format on

namespace zarn {

class VipGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_VIP_GC_MESSAGES)
};

}  // namespace zarn
