// Requests of the mission family: the campaign maps, a city's enemies,
// attacks, sweeps, rewards, more attacks, and whether an item's drop
// mission is open.
#pragma once

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_MISSION_CG_MESSAGES(X, CHECKED)                                \
  /* No caller. */                                                          \
  X(3151, CG_MISSION_MAP_LIST)                                              \
  /* The mission window shows a map. */                                     \
  X(3153, CG_MISSION_MAP_INFO, int /*mapId*/)                               \
  /* A city's enemies. */                                                   \
  X(3155, CG_MISSION_NPC_LIST, int /*cityId*/)                              \
  /* An enemy's attack button. */                                           \
  X(3157, CG_MISSION_ATTACK, int /*npcId*/)                                 \
  /* A city's reward button. */                                             \
  X(3159, CG_MISSION_CITY_AWARD, int /*cityId*/)                            \
  /* No caller. */                                                          \
  X(3160, CG_MISSION_MAP_AWARD, int /*mapId*/)                              \
  /* More attacks on an enemy. */                                           \
  X(3167, CG_MISSION_BUY_CHALLENGE_TIME, int /*npcId*/)                     \
  /* The sweep window's sweep button. */                                    \
  CHECKED(3168, CG_MISSION_SWEEPING, int /*npcId*/, int /*times*/)                \
  /* The three values of the item's mission-drop row; answered by 3172. */  \
  X(3171, CG_MISSION_STATE, int /*value1*/, int /*value2*/, int /*value3*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(MissionRequests, ZARN_MISSION_CG_MESSAGES)

class MissionCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_MISSION_CG_MESSAGES)
};

}  // namespace zarn
