// Requests of the soldier family: production, research, rank-up, skills and
// accessories of owned soldiers, recycling and repair, formation editing,
// and the air force.
#pragma once

#include <vector>

#include "data/SoldierRecords.h"

namespace zarn {

class SoldierCGMessage {
public:
  // 3254: accessory upgrade of an owned soldier, after the window's checks.
  static void CG_SOLDIER_UP_ACCESS(long long soldierUuid, int accessoryId);
  // 3256: rank-up of a soldier kind, after the pre-check.
  static void CG_SOLDIER_UP_RANK(long long soldierUuid);
  // 3258: production; a count below 1 sends nothing.
  static void CG_MAKE_SOLDER(int templateId, int count);
  // 3260: research, after the pre-check.
  static void CG_RESEARCH_SOLDER(int templateId);
  // 3262: a formation's army slots in order (SoldierModel's save, the
  // battle's deployment).
  static void CG_SOLDIER_SAVE_ARRAYS(int index, const std::vector<ArraySoldierEasyInfoData>& slots);
  // 3264
  static void CG_SOLDIER_UPGRADE_SKILL(long long soldierUuid, int skillId);
  // 3277: soldiers into a slot of the formation being edited.
  static void CG_SOLDIER_UP_ARRAY(long long soldierUuid, int index, int slot, int count);
  // 3279: a slot's soldiers out.
  static void CG_SOLDIER_DOWN_ARRAY(long long soldierUuid, int index, int slot);
  // 3281: another count or kind in a slot.
  static void CG_SOLDIER_CHANGE_ARRAY(long long soldierUuid, int index, int slot, int count);
  // 3283: a slot dragged onto another position.
  static void CG_SOLDIER_MOVE_ARRAY(long long soldierUuid, int index, int from, int to);
  // 3285: replaced is the officer in the chosen crew place, 0 when empty.
  static void CG_CREW_UP_ARRAY(long long petId, int index, long long replaced);
  // 3287
  static void CG_CREW_DOWN_ARRAY(long long petId, int index);
  // 3289: the auto-supply check box.
  static void CG_ARRAY_SET_AUTO_SUPPLY(int index, bool on);
  // 3290
  static void CG_ARRAY_SET_MAIN(int index);
  // 3292: a formation tab opens.
  static void CG_ARRAY_CHECK(int index);
  // 3293: recycling; a count below 1 sends nothing.
  static void CG_SELL_SOLDIER(long long soldierUuid, int count);
  // 3295: repair of injured soldiers; a count below 1 sends nothing.
  static void CG_REPAIR_INJURY_SOLDIER(long long soldierUuid, int count);
  // 3297: disbanding injured soldiers.
  static void CG_DESTROY_INJURY_SOLDIER(long long soldierUuid, int count);
  // 3302: research or upgrade of an air unit, after the pre-check.
  static void CG_AIR_FORCE_UPGRADE(int templateId);
  // 3304: slot is the air-force view's selected slot - 1.
  static void CG_AIR_FORCE_SELECT(int templateId, int slot);
  // 3307: the repair tab's repair-all button.
  static void CG_REPAIR_ALL_SOLDIER();
  // 3308: the formation's refill button.
  static void CG_ARRAY_SUPPLY(int index);
};

}  // namespace zarn
