// Requests of the item family: the bag, using, selling and wearing items.
#pragma once

#include <string>

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_ITEM_CG_MESSAGES(X, CHECKED)                                                                    \
  /* No caller. */                                                                                           \
  X(1252, CG_REQ_BAGINFO, short /*bag*/, long long /*value*/)                                                \
  /* The use button of a bag cell and of a token cell of the buy-token dialog. */                            \
  X(1258, CG_USE_ITEM, short /*bag*/, const std::string& /*uuid*/)                                           \
  /* No caller. */                                                                                           \
  X(1263, CG_SELL_ITEM, short /*bag*/, const std::string& /*uuid*/)                                          \
  /* No caller. */                                                                                           \
  X(1264, CG_WEAR_EQUIP, short /*bag*/, long long /*objectId*/, const std::string& /*uuid*/, short /*slot*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(ItemRequests, ZARN_ITEM_CG_MESSAGES)

class ItemCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_ITEM_CG_MESSAGES)
};

}  // namespace zarn
