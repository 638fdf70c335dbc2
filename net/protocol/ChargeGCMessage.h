// Replies of the charge family; each reads what its handler of the same
// name in ChargeHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_CHARGE_GC_MESSAGES(X)  \
  X(3452, GC_CHARGE_GRADE)          \
  X(3454, GC_GET_FC_BONUS)          \
  X(3456, GC_CHARGE_REQUEST)
// clang-format on

namespace zarn {

class ChargeGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_CHARGE_GC_MESSAGES)
};

}  // namespace zarn
