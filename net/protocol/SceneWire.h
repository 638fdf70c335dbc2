// Wire order of the scene family's records.
#pragma once

#include "data/WorldRecords.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

// The names in each record stand in wire order, so they must follow the sender's order, whatever
// reads better. Swapping two fields of the same type would still compile but put each value into
// the wrong field, and adding or removing one shifts what is read after it.
// WorldWarHumanBonusData, for example, has secondNumber ahead of firstNumber, and that order has
// to stay. Records used inside others come first: CityMineGroupData, then CityResourcePointData
// with its mineGroups, then WorldCityInfoData with its resourcePoints.
ZARN_WIRE_RECORD(WorldSelfInfoData, outputValue, honourBonus, cityId, value4, goldOutput, goldBonus,
                 foodOutput, foodBonus, oilOutput, oilBonus, ironOutput, ironBonus, revengeCount)
ZARN_WIRE_RECORD(CityMineGroupData, groupId, name, value3)
ZARN_WIRE_RECORD(CityResourcePointData, pointId, name, value3, mineGroups)
ZARN_WIRE_RECORD(WorldCityInfoData, cityId, cityType, allianceId, occupancy1, occupancy2, occupancy4,
                 resetTimeMs, goldBonus, foodBonus, oilBonus, ironBonus, moveInBlock, moveInFood, moveInOil,
                 states, resourcePoints)
ZARN_WIRE_RECORD(WorldWeakAllianceInfoData, allianceId, bonus1, bonus2)
ZARN_WIRE_RECORD(WorldOutputUpCityInfoData, cityId, resId, factor, value4)
ZARN_WIRE_RECORD(SelfMineInfoData, cityId, pointId, groupId)
ZARN_WIRE_RECORD(CityHumanData, playerId, name, level, allianceId, guildName, flagId, power, protectTime,
                 fleeTime, tokens, resources)
ZARN_WIRE_RECORD(CityMineInfoData, occupierId, mineId, occupierName, level, allianceId, value6, power,
                 value8, value9, outputPerHour, exploited, value12, protectTime, tokens, resources)
ZARN_WIRE_RECORD(TroopCrewSimpleInfoData, value1, value2)
ZARN_WIRE_RECORD(TroopArmySimpleInfoData, value1, value2, value3, value4)
ZARN_WIRE_RECORD(TroopSimpleInfoData, crews, armies)
ZARN_WIRE_RECORD(DefenseSimpleInfoData, value1, value2)
ZARN_WIRE_RECORD(WorldMapBonusData, value1, value2, value3, flag)
ZARN_WIRE_RECORD(WorldWarHumanBonusData, rank, secondNumber, firstNumber)
ZARN_WIRE_RECORD(WorldWarGuildBonusData, rank, value2, value3, value4)
ZARN_WIRE_RECORD(WorldWarHumanRankData, rank, allianceId, flagId, name, level, score, value7, text8)
ZARN_WIRE_RECORD(WorldWarGuildRankData, rank, allianceId, guildIcon, guildName, level, score)

}  // namespace zarn
