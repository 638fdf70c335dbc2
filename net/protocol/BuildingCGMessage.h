// Requests of the building family: upgrades, speed-ups, defence repair and
// the resource levy.
#pragma once

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_BUILDING_CG_MESSAGES(X, CHECKED)                             \
  /* No caller. */                                                        \
  X(801, CG_SHOW_BUILDING_LIST)                                           \
  /* Build or upgrade; the building popups send it after their checks. */ \
  X(804, CG_LEVELUP_BUILDING, short /*buildingType*/)                     \
  /* No caller. */                                                        \
  X(805, CG_BUY_BUILDING, short /*value*/)                                \
  /* No caller. */                                                        \
  X(806, CG_CLICK_BUILDING_FUNC, short /*value1*/, short /*value2*/)      \
  /* The popups' speed-up button. */                                      \
  X(807, CG_RESOURCE_BUILDING_BOOST, short /*buildingType*/)              \
  /* The durability to restore; the repair window sends nothing for 0. */ \
  CHECKED(808, CG_REPAIR_DEFENSE, short /*buildingType*/, int /*amount*/) \
  /* No caller. */                                                        \
  X(810, CG_REPAIR_CITY_DURATION, int /*value*/)                          \
  /* When the levy window opens. */                                       \
  X(813, CG_LEVY_RESOURCE_INFO)                                           \
  /* The levy button with the selected resource. */                       \
  X(815, CG_LEVY_RESOURCE, int /*resId*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(BuildingRequests, ZARN_BUILDING_CG_MESSAGES)

class BuildingCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_BUILDING_CG_MESSAGES)
};

}  // namespace zarn
