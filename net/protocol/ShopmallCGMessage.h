// Requests of the shopmall family: the shop mall and the mystical shop.
#pragma once

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_SHOPMALL_CG_MESSAGES(X, CHECKED)                     \
  /* The shop window's mall tab is shown. */                      \
  X(1751, CG_SHOW_SHOPMALL_LIST)                                  \
  /* The buy dialog, after its cost check. */                     \
  CHECKED(1753, CG_BUY_SHOPMALL_ITEM, int /*offerId*/, short /*count*/)\
  /* The shop window's mystical tab is shown. */                  \
  X(1755, CG_MYSTICAL_SHOP_PANEL)                                 \
  /* The refresh button, always true. */                          \
  X(1757, CG_REFRESH_MYSTICAL_SHOP, bool /*refresh*/)             \
  /* The buy dialog, after its cost check. */                     \
  X(1758, CG_BUY_MYSTICAL_SHOP_ITEM, int /*offerId*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(ShopmallRequests, ZARN_SHOPMALL_CG_MESSAGES)

class ShopmallCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_SHOPMALL_CG_MESSAGES)
};

}  // namespace zarn
