// Requests of the gacha (Box) family.
#pragma once

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_BOX_CG_MESSAGES(X, CHECKED)           \
  /* The offers, when a gacha window opens. */     \
  X(3951, CG_GACHA_INFO)                           \
  /* A draw from the offer with these two keys. */ \
  X(3953, CG_GACHA, int /*key1*/, int /*key2*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(BoxRequests, ZARN_BOX_CG_MESSAGES)

class BoxCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_BOX_CG_MESSAGES)
};

}  // namespace zarn
