// Replies and pushes of the gacha family; each reads what its handler of the
// same name in BoxHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_BOX_GC_MESSAGES(X) \
  X(3952, GC_GACHA_INFO)      \
  X(3954, GC_GACHA_RESULT)
// clang-format on

namespace zarn {

class BoxGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_BOX_GC_MESSAGES)
};

}  // namespace zarn
