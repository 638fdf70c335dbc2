// Records of the world map as the server sends them: the player's own world
// values, the world cities with their resource points, the players and
// mines listed in a city, scouting results and the world war. Fields keep
// the server's order; unnamed ones carry their place in the record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/BuildingRecords.h"

namespace zarn {

// The player's own world state; outputs are per hour, bonuses in percent.
struct WorldSelfInfoData : BaseData {
  int32_t outputValue = 0;
  int32_t honourBonus = 0;  // hidden below 1
  int32_t cityId = 0;       // the world city that holds the main city
  int32_t value4 = 0;
  int32_t goldOutput = 0;
  int32_t goldBonus = 0;
  int32_t foodOutput = 0;
  int32_t foodBonus = 0;
  int32_t oilOutput = 0;
  int32_t oilBonus = 0;
  int32_t ironOutput = 0;
  int32_t ironBonus = 0;
  int32_t revengeCount = 0;  // entries waiting in the revenge list
};

// A mine group of a resource point; its id keys the group's mine list.
struct CityMineGroupData : BaseData {
  int32_t groupId = 0;
  std::string name;
  int32_t value3 = 0;
};

// A resource point of a world city: a tab of the mines window.
struct CityResourcePointData : BaseData {
  int32_t pointId = 0;
  std::string name;
  int32_t value3 = 0;
  std::vector<CityMineGroupData> mineGroups;
};

// One world city.
struct WorldCityInfoData : BaseData {
  int32_t cityId = 0;  // CityTemplate row
  int32_t cityType = 0;
  int32_t allianceId = 0;  // owner: 1, 2 or 4
  float occupancy1 = 0;    // shares of alliances 1, 2 and 4
  float occupancy2 = 0;
  float occupancy4 = 0;
  int32_t resetTimeMs = 0;  // until the owner is reset
  float goldBonus = 0;
  float foodBonus = 0;
  float oilBonus = 0;
  float ironBonus = 0;
  int32_t moveInBlock = 0;  // not 0: the main city cannot move in
  int32_t moveInFood = 0;
  int32_t moveInOil = 0;
  std::vector<int32_t> states;  // first code 1: attacked, 2: defended
  std::vector<CityResourcePointData> resourcePoints;
};

struct WorldWeakAllianceInfoData : BaseData {
  int32_t allianceId = 0;
  int32_t bonus1 = 0;  // percent
  int32_t bonus2 = 0;
};

// A city whose output of one resource is raised.
struct WorldOutputUpCityInfoData : BaseData {
  int32_t cityId = 0;
  int32_t resId = 0;  // 3 gold, 4 food, 5 oil, 6 iron ore
  float factor = 0;
  int32_t value4 = 0;
};

// A mine the player holds.
struct SelfMineInfoData : BaseData {
  int32_t cityId = 0;
  int32_t pointId = 0;
  int32_t groupId = 0;
};

// A player listed in a world city or in the revenge list.
struct CityHumanData : BaseData {
  int64_t playerId = 0;
  std::string name;
  int32_t level = 0;
  int32_t allianceId = 0;
  std::string guildName;
  int32_t flagId = 0;
  int32_t power = 0;
  int32_t protectTime = 0;  // left when storedTime was taken
  int32_t fleeTime = 0;     // ms until a revenge entry is gone
  int32_t tokens = 0;
  std::vector<ResourceInfoData> resources;  // what can be robbed
};

// A mine of a world city; the mine id names it in every later message.
struct CityMineInfoData : BaseData {
  int64_t occupierId = 0;  // 0: free
  std::string mineId;
  std::string occupierName;
  int32_t level = 0;
  int32_t allianceId = 0;
  int32_t value6 = 0;
  int32_t power = 0;
  int32_t value8 = 0;
  int32_t value9 = 0;
  int32_t outputPerHour = 0;
  int32_t exploited = 0;
  int32_t value12 = 0;
  int32_t protectTime = 0;  // left when storedTime was taken
  int32_t tokens = 0;
  std::vector<ResourceInfoData> resources;
};

// One officer of a scouted troop.
struct TroopCrewSimpleInfoData : BaseData {
  int32_t value1 = 0;
  int32_t value2 = 0;
};

// One army of a scouted troop.
struct TroopArmySimpleInfoData : BaseData {
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
  int32_t value4 = 0;
};

struct TroopSimpleInfoData : BaseData {
  std::vector<TroopCrewSimpleInfoData> crews;
  std::vector<TroopArmySimpleInfoData> armies;
};

// One defence of a scouted player.
struct DefenseSimpleInfoData : BaseData {
  int32_t value1 = 0;
  int32_t value2 = 0;
};

struct WorldMapBonusData : BaseData {
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
  bool flag = false;
};

// A reward row of the world-war player ranking; the first of a list of 11
// is the player's own (rank below 0: unranked).
struct WorldWarHumanBonusData : BaseData {
  int32_t rank = 0;
  int32_t secondNumber = 0;
  int32_t firstNumber = 0;
};

struct WorldWarGuildBonusData : BaseData {
  int32_t rank = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
  int32_t value4 = 0;
};

struct WorldWarHumanRankData : BaseData {
  int32_t rank = 0;
  int32_t allianceId = 0;
  int32_t flagId = 0;
  std::string name;
  int32_t level = 0;
  int32_t score = 0;
  int32_t value7 = 0;
  std::string text8;
};

struct WorldWarGuildRankData : BaseData {
  int32_t rank = 0;
  int32_t allianceId = 0;
  int32_t guildIcon = 0;
  std::string guildName;
  int32_t level = 0;
  int32_t score = 0;
};

}  // namespace zarn
