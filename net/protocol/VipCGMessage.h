// Requests of the vip family: the player's VIP state, the privileges of a
// level and the VIP shop.
#pragma once

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_VIP_CG_MESSAGES(X, CHECKED)            \
  /* The VIP window opens; VIP property changes. */ \
  X(3751, CG_VIP_INFO)                              \
  /* No caller. */                                  \
  X(3753, CG_GET_VIP_BONUS, int /*value*/)          \
  /* The VIP windows, with the browsed level. */    \
  X(3754, CG_VIP_PRIVILEGE, short /*level*/)        \
  /* The VIP window opens (before 3751). */         \
  X(3756, CG_VIP_SHOP)                              \
  /* The VIP shop's buy confirmation. */            \
  X(3758, CG_BUY_VIP_SHOP_ITEM, int /*itemId*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(VipRequests, ZARN_VIP_CG_MESSAGES)

class VipCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_VIP_CG_MESSAGES)
};

}  // namespace zarn
