// Wire order of the expedition family's records.
#pragma once

#include "data/ExpeditionRecords.h"
#include "net/protocol/MissionWire.h"
#include "net/protocol/Wire.h"

namespace zarn {

ZARN_WIRE_RECORD(ExpeditionNpcArmyInfoData, value1, value2, value3, value4)
ZARN_WIRE_RECORD(ExpeditionMissionInfoData, value1, value2, text, value4, armies)
ZARN_WIRE_RECORD(ExpeditionCrewInfoData, crewId)
ZARN_WIRE_RECORD(ExpeditionSoldierInfoData, soldierId, arrayIndex, strength, value4)
ZARN_WIRE_RECORD(ExpeditionArrayInfoData, value1, crews, soldiers)
ZARN_WIRE_RECORD(ExpeditionShopItemInfoData, id, itemId, price, state1, state2)

}  // namespace zarn
