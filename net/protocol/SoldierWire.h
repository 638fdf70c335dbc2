// Wire order of the soldier family's records.
#pragma once

#include "data/SoldierRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

// The order of the names is the byte order for reading and writing alike, so swapping or dropping
// one shifts every field after it. A member that is itself a record or a list goes through its own
// Wire form. The names also appear in failure text, as in "SoldierPropertyInfoData.armor".
ZARN_WIRE_RECORD(SoldierPropertyInfoData, damage, hp, armor, attackSpeed, attackRange, moveSpeed, accuracy,
                 crit, turnBack, value10)
ZARN_WIRE_RECORD(SoldierAccessoriesInfoData, templateId, accessoryId, openLevel)
ZARN_WIRE_RECORD(SoldierSkillInfoData, skillId, openLevel, open)
ZARN_WIRE_RECORD(SoldierDetailInfoData, uuid, templateId, count, injured, level, property, accessoryProperty,
                 accessories, skills)
ZARN_WIRE_RECORD(SoldierTmplInfoData, templateId)
ZARN_WIRE_RECORD(ArrayCrewInfoData, petId)
ZARN_WIRE_RECORD(ArrayArmyInfoData, slot, soldierUuid, count)
ZARN_WIRE_RECORD(ArrayPropertyInfoData, value1, value2, value3, value4, value5, value6, value7, value8)
ZARN_WIRE_RECORD(ArrayInfoData, index, value2, capacity, crews, armies, property, autoSupply, value15)
ZARN_WIRE_RECORD(ArraySoldierEasyInfoData, soldierUuid, slot)
ZARN_WIRE_RECORD(AirForceInfoData, templateId, category, researched)

}  // namespace zarn
