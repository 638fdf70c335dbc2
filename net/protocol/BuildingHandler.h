// What the building family's replies do: the building list and its updates,
// building timers, defence repair and the resource levy.
#pragma once

#include <vector>

#include "data/BuildingRecords.h"

namespace zarn {

class BuildingHandler {
public:
  // 802: replaces the buildings; raises 802.
  static void GC_SHOW_BUILDING_LIST(const std::vector<BuildingInfoData>& buildings);
  // 803: stores the building (the model raises its events), raises 803
  // (type) and 200021 (type, level), then the upgrade marks follow.
  static void GC_BUILDING_UPDATE(const BuildingInfoData& building);
  // 809: the success toast when the flag says so, the failure toast else.
  static void GC_REPAIR_DEFENSE(bool ok);
  // 811, read and dropped
  static void GC_REPAIR_CITY_DURATION(bool);
  // 812: new timers of the buildings the model holds; raises 812.
  static void GC_BUILDING_CD_UPDATE(const std::vector<BuildingCdInfoData>& timers);
  // 814: raises 814 with (flag as int, the list), valid during the dispatch.
  static void GC_LEVY_RESOURCE_INFO(bool flag, std::vector<LevyResourceInfoData>& levies);
  // 816: raises 816 with (first, second, flag as int, the record), valid
  // during the dispatch.
  static void GC_LEVY_RESOURCE(int first, int second, bool flag, LevyResourceInfoData& levy);
};

}  // namespace zarn
