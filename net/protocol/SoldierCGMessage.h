// Requests of the soldier family: production, research, rank-up, skills and
// accessories of owned soldiers, recycling and repair, formation editing,
// and the air force.
#pragma once

#include <vector>

#include "data/SoldierRecords.h"
#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_SOLDIER_CG_MESSAGES(X, CHECKED)                                                              \
  /* Accessory upgrade of an owned soldier, after the window's checks. */                                 \
  X(3254, CG_SOLDIER_UP_ACCESS, long long /*soldierUuid*/, int /*accessoryId*/)                           \
  /* Rank-up of a soldier kind, after the pre-check. */                                                   \
  X(3256, CG_SOLDIER_UP_RANK, long long /*soldierUuid*/)                                                  \
  /* Production; a count below 1 sends nothing. */                                                        \
  CHECKED(3258, CG_MAKE_SOLDER, int /*templateId*/, int /*count*/)                                        \
  /* Research, after the pre-check. */                                                                    \
  X(3260, CG_RESEARCH_SOLDER, int /*templateId*/)                                                         \
  /* A formation's army slots in order (SoldierModel's save, the battle's deployment). */                 \
  X(3262, CG_SOLDIER_SAVE_ARRAYS, int /*index*/, const std::vector<ArraySoldierEasyInfoData>& /*slots*/)  \
  X(3264, CG_SOLDIER_UPGRADE_SKILL, long long /*soldierUuid*/, int /*skillId*/)                           \
  /* Soldiers into a slot of the formation being edited. */                                               \
  CHECKED(3277, CG_SOLDIER_UP_ARRAY, long long /*soldierUuid*/, int /*index*/, int /*slot*/, int /*count*/)     \
  /* A slot's soldiers out. */                                                                            \
  X(3279, CG_SOLDIER_DOWN_ARRAY, long long /*soldierUuid*/, int /*index*/, int /*slot*/)                  \
  /* Another count or kind in a slot. */                                                                  \
  CHECKED(3281, CG_SOLDIER_CHANGE_ARRAY, long long /*soldierUuid*/, int /*index*/, int /*slot*/, int /*count*/) \
  /* A slot dragged onto another position. */                                                             \
  X(3283, CG_SOLDIER_MOVE_ARRAY, long long /*soldierUuid*/, int /*index*/, int /*from*/, int /*to*/)      \
  /* Replaced is the officer in the chosen crew place, 0 when empty. */                                   \
  X(3285, CG_CREW_UP_ARRAY, long long /*petId*/, int /*index*/, long long /*replaced*/)                   \
  X(3287, CG_CREW_DOWN_ARRAY, long long /*petId*/, int /*index*/)                                         \
  /* The auto-supply check box. */                                                                        \
  X(3289, CG_ARRAY_SET_AUTO_SUPPLY, int /*index*/, bool /*on*/)                                           \
  X(3290, CG_ARRAY_SET_MAIN, int /*index*/)                                                               \
  /* A formation tab opens. */                                                                            \
  X(3292, CG_ARRAY_CHECK, int /*index*/)                                                                  \
  /* Recycling; a count below 1 sends nothing. */                                                         \
  CHECKED(3293, CG_SELL_SOLDIER, long long /*soldierUuid*/, int /*count*/)                                \
  /* Repair of injured soldiers; a count below 1 sends nothing. */                                        \
  CHECKED(3295, CG_REPAIR_INJURY_SOLDIER, long long /*soldierUuid*/, int /*count*/)                       \
  /* Disbanding injured soldiers. */                                                                      \
  CHECKED(3297, CG_DESTROY_INJURY_SOLDIER, long long /*soldierUuid*/, int /*count*/)                            \
  /* Research or upgrade of an air unit, after the pre-check. */                                          \
  X(3302, CG_AIR_FORCE_UPGRADE, int /*templateId*/)                                                       \
  /* Slot is the air-force view's selected slot - 1. */                                                   \
  X(3304, CG_AIR_FORCE_SELECT, int /*templateId*/, int /*slot*/)                                          \
  /* The repair tab's repair-all button. */                                                               \
  X(3307, CG_REPAIR_ALL_SOLDIER)                                                                          \
  /* The formation's refill button. */                                                                    \
  X(3308, CG_ARRAY_SUPPLY, int /*index*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(SoldierRequests, ZARN_SOLDIER_CG_MESSAGES)

class SoldierCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_SOLDIER_CG_MESSAGES)
};

}  // namespace zarn
