// Wire order of the building family's records.
#pragma once

#include "data/BuildingRecords.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

// Each row names its fields in the order they travel, so swapping two names, such as level and
// groupCode, puts values in the wrong fields without necessarily failing to build.
ZARN_WIRE_RECORD(PreBuildingInfoData, buildingType, level)
ZARN_WIRE_RECORD(BuildingFuncInfoData, funcId, text1, text2)
ZARN_WIRE_RECORD(BuildingInfoData, buildingType, groupCode, value3, level, name, text6, nodeKey, preBuildings,
                 costs, funcs, timer, flag, value13, featureStr)
ZARN_WIRE_RECORD(BuildingCdInfoData, buildingType, timer)
ZARN_WIRE_RECORD(LevyResourceInfoData, resId, amount1, amount2, bonusPercent)

}  // namespace zarn
