// Replies and pushes of the time-queue family; each reads what its handler
// of the same name in CdHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_CD_GC_MESSAGES(X)  \
  X(851, GC_CD_QUEUE_INFO)      \
  X(852, GC_CD_QUEUE_UPDATE)
// clang-format on

namespace zarn {

class CdGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_CD_GC_MESSAGES)
};

}  // namespace zarn
