// Wire order of the expedition family's records.
#pragma once

#include "data/ExpeditionRecords.h"
#include "net/protocol/MissionWire.h"
#include "net/protocol/Wire.h"

namespace zarn {

// Reordering the fields of a line still compiles but changes the bytes read and written. The crew
// and soldier lines also serve the attack request, so a change there affects both directions.
ZARN_WIRE_RECORD(ExpeditionNpcArmyInfoData, templateId, position, strength, maxStrength)
ZARN_WIRE_RECORD(ExpeditionMissionInfoData, missionId, state, name, power, armies)
ZARN_WIRE_RECORD(ExpeditionCrewInfoData, crewId)
ZARN_WIRE_RECORD(ExpeditionSoldierInfoData, soldierId, arrayIndex, strength, totalStrength)
ZARN_WIRE_RECORD(ExpeditionArrayInfoData, openCrewSlots, crews, soldiers)
ZARN_WIRE_RECORD(ExpeditionShopItemInfoData, id, itemId, price, remaining, limit)

}  // namespace zarn
