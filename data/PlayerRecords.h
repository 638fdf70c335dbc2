// Records of the player's own state as the server sends them: the player
// record, scenes, time-queue slots and the resource overview. Fields keep
// the server's order; unnamed ones carry the property code that overwrites
// them or their place in the record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseData.h"

namespace zarn {

// The logged-in player.
struct HumanInfoData : BaseData {
  int64_t playerId = 0;
  std::string name;
  int16_t level = 0;  // property 101
  int16_t vipLevel = 0;
  bool vipFlag = false;
  int32_t value106 = 0;
  int32_t value107 = 0;
  int32_t power = 0;
  int16_t value103 = 0;
  int32_t value109 = 0;
  int32_t value11 = 0;
  int16_t value12 = 0;
  int32_t tokens = 0;  // mission tokens
  int32_t tokenMax = 0;
  int32_t attackTokens = 0;  // world-map attack tokens
  int32_t attackTokenMax = 0;
  std::vector<int32_t> resources;  // element i: the amount of resource i
  int32_t value151 = 0;
  int64_t guildId = 0;  // 0: no guild
  std::string guildName;
  int32_t value136 = 0;
  int32_t value22 = 0;
  int32_t armyCapacity = 0;
  int32_t armyInUse = 0;
  int16_t allianceId = 0;  // the faction: 1, 2 or 4
  int16_t flagId = 0;
  int32_t expPool = 0;  // experience that can go to officers
  bool firstChargeDone = false;
  int32_t value29 = 0;
  int32_t discountPercent = 0;  // accessory upgrade discount
};

// One role of the account; the client uses only its id.
struct RoleInfoData : BaseData {
  int64_t roleId = 0;
  std::string roleName;
  bool flag = false;
  int32_t value = 0;
};

// Another player's card.
struct QueryHumanInfoData : BaseData {
  int64_t playerId = 0;
  std::string name;
  int32_t level = 0;
  int32_t value4 = 0;
  int32_t power = 0;
  int32_t value6 = 0;
  int64_t guildId = 0;
  std::string guildName;
  std::string text9;
};

struct CityFuncInfoData : BaseData {
  int32_t id = 0;
  std::string text1;
  std::string text2;
};

struct CityResourceData : BaseData {
  int32_t id = 0;
  std::string text1;
  std::string text2;
  int32_t value1 = 0;
  int32_t value2 = 0;
  std::string text3;
};

// One scene of the player; the client reads only its id.
struct SceneInfoData : BaseData {
  int16_t sceneId = 0;
  int16_t valueA = 0;
  int16_t valueB = 0;
  bool flagA = false;
  bool flagB = false;
  int16_t valueC = 0;
  std::vector<CityFuncInfoData> functions;
  std::vector<CityResourceData> resources;
};

// One slot of a time queue (build, research, production, ...).
struct CdQueueInfoData : BaseData {
  int32_t queueType = 0;
  int32_t slotIndex = 0;  // negative: a slot that cannot be bought
  std::string text1;
  std::string text2;
  int32_t remaining = 0;  // as the server sends it
  bool opened = false;
  bool idle = false;
};

// One line of the resource overview.
struct ResourceOverallInfoData : BaseData {
  uint8_t resId = 0;
  int32_t amount = 0;
  int32_t capacity = 0;
  int32_t outputPerHour = 0;
  int32_t value5 = 0;
  int32_t value6 = 0;
  int32_t value7 = 0;
  uint8_t value8 = 0;
  int32_t value9 = 0;
  uint8_t value10 = 0;
  int32_t value11 = 0;
  uint8_t value12 = 0;
};

}  // namespace zarn
