// Requests of the prize family, sent by the notice window.
#pragma once

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_PRIZE_CG_MESSAGES(X, CHECKED)      \
  /* The prize list, after the game notices. */ \
  X(2151, CG_USER_PRIZE_LIST)                   \
  /* Collects one prize. */                     \
  X(2153, CG_USER_PRIZE_GET, int /*prizeId*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(PrizeRequests, ZARN_PRIZE_CG_MESSAGES)

class PrizeCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_PRIZE_CG_MESSAGES)
};

}  // namespace zarn
