// What the soldier family's replies do: the lists and single updates go to
// the soldier model and are announced; most results are a flag answered
// with a toast.
#pragma once

#include <vector>

#include "data/SoldierRecords.h"

namespace zarn {

class SoldierHandler {
public:
  // 3255: true raises 3255; false shows nothing.
  static void GC_SOLDIER_UP_ACCESS(bool ok);
  // 3257: true raises 3257; false toasts.
  static void GC_SOLDIER_UP_RANK(bool ok);
  // 3259, 3265, 3294, 3296, 3298, 3305: a toast either way.
  static void GC_MAKE_SOLDER(bool ok);
  // 3261, read and dropped
  static void GC_RESEARCH_SOLDER(bool);
  // 3263, 3278, 3280, 3282, 3284, 3286, 3288: a toast on failure.
  static void GC_SOLDIER_SAVE_ARRAYS(bool ok);
  static void GC_SOLDIER_UPGRADE_SKILL(bool ok);
  // 3272: no event.
  static void GC_SOLDIER_LIST(const std::vector<SoldierDetailInfoData>& soldiers);
  // 3273: raises 3273 with (template id, uuid as int64).
  static void GC_SOLDIER_UPDATE(const SoldierDetailInfoData& soldier);
  // 3274: a known uuid gets its counts; raises 3274 with (a, uuid) anyway.
  static void GC_SOLDIER_NUM_UPDATE(long long uuid, int a, int count, int injured, int);
  // 3275: the sixth int is the main formation, stored before the list; the
  // first five are the formation counters. Raises 3275.
  static void GC_ARRAY_LIST(const std::vector<ArrayInfoData>& arrays, int opened, int nextLevel,
                            int openedCrews, int nextCrewLevel, int openArmySlots, int mainIndex);
  // 3276: raises 3276 with the formation index.
  static void GC_ARRAY_UPDATE(const ArrayInfoData& array);
  static void GC_SOLDIER_UP_ARRAY(bool ok);
  static void GC_SOLDIER_DOWN_ARRAY(bool ok);
  static void GC_SOLDIER_CHANGE_ARRAY(bool ok);
  static void GC_SOLDIER_MOVE_ARRAY(bool ok);
  static void GC_CREW_UP_ARRAY(bool ok);
  static void GC_CREW_DOWN_ARRAY(bool ok);
  // 3291: true raises 3291; false toasts.
  static void GC_ARRAY_SET_MAIN(bool ok);
  static void GC_SELL_SOLDIER(bool ok);
  static void GC_REPAIR_INJURY_SOLDIER(bool ok);
  static void GC_DESTROY_INJURY_SOLDIER(bool ok);
  // 3299: raises 3299.
  static void GC_AIR_FORCE_LIST(const std::vector<AirForceInfoData>& list, const std::vector<int>& selected,
                                int airborneSlots, int planeSlots);
  // 3300: the model raises 160000.
  static void GC_AIR_FORCE_UPDATE(int oldId, const AirForceInfoData& entry);
  // 3301: raises 3301.
  static void GC_AIR_FORCE_SELECT_UPDATE(const std::vector<int>& selected, int airborneSlots, int planeSlots);
  // 3303: true raises 3303; false toasts.
  static void GC_AIR_FORCE_UPGRADE(bool ok);
  static void GC_AIR_FORCE_SELECT(bool ok);
  // 3306: no event.
  static void GC_SOLDIER_TMPL_LIST(const std::vector<SoldierTmplInfoData>& list);
};

}  // namespace zarn
