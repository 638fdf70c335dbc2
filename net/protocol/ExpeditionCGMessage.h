// Requests of the expedition family: its state, a reset, attacking the
// next mission with a formation, a mission's bonus and the shop.
#pragma once

#include <vector>

#include "data/ExpeditionRecords.h"
#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_EXPEDITION_CG_MESSAGES(X, CHECKED)                                                        \
  /* The expedition window opens, and after an expedition battle. */                                   \
  X(4151, CG_EXPEDITION_INFO)                                                                          \
  /* The reset button. */                                                                              \
  X(4153, CG_EXPEDITION_RESET)                                                                         \
  /* ExpeditionModel::attack, with the mission number (current index + 1) and the formation. */        \
  X(4155, CG_EXPEDITION_ATTACK, int /*mission*/, const std::vector<ExpeditionCrewInfoData>& /*crews*/, \
    const std::vector<ExpeditionSoldierInfoData>& /*soldiers*/)                                        \
  /* A mission's bonus box. */                                                                         \
  X(4157, CG_EXPEDITION_TAKE_BONUS, int /*mission*/)                                                   \
  /* The shop opens. */                                                                                \
  X(4159, CG_EXPEDITION_SHOW_SHOP)                                                                     \
  /* A shop cell's buy button; the count is always 1. */                                               \
  CHECKED(4161, CG_EXPEDITION_SHOP_BUY, int /*shopItemId*/, int /*count*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(ExpeditionRequests, ZARN_EXPEDITION_CG_MESSAGES)

class ExpeditionCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_EXPEDITION_CG_MESSAGES)
};

}  // namespace zarn
