// Replies and pushes of the technology family; each reads what its handler
// of the same name in TechHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_TECH_GC_MESSAGES(X)  \
  X(2452, GC_TECH_LIST)           \
  X(2453, GC_TECH_UPDATE)
// clang-format on

namespace zarn {

class TechGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_TECH_GC_MESSAGES)
};

}  // namespace zarn
