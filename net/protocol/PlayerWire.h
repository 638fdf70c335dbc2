// Wire order of the player family's records.
#pragma once

#include "data/PlayerRecords.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

ZARN_WIRE_RECORD(RoleInfoData, roleId, roleName, flag, value)
ZARN_WIRE_RECORD(CityFuncInfoData, id, text1, text2)
ZARN_WIRE_RECORD(CityResourceData, id, text1, text2, value1, value2, text3)
ZARN_WIRE_RECORD(SceneInfoData, sceneId, valueA, valueB, flagA, flagB, valueC, functions, resources)

}  // namespace zarn
