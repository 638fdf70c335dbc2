// Records of the expedition as the server sends them: its missions with
// their enemy armies, the crews and soldiers the player may take, the saved
// formation and the shop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseData.h"

namespace zarn {

// One enemy army of a mission.
struct ExpeditionNpcArmyInfoData : BaseData {
  int32_t templateId = 0;  // SoldierTemplate row
  int32_t position = 0;    // 0 to 15, seen from the enemy's side
  int32_t strength = 0;
  int32_t maxStrength = 0;
};

// One mission of the expedition.
struct ExpeditionMissionInfoData : BaseData {
  int32_t missionId = 0;  // names its "crops_%d" and "arrow_%d" on the map
  int32_t state = 0;      // 2 to fight now, 3 a bonus box waits, 4 passed
  std::string name;
  int32_t power = 0;
  std::vector<ExpeditionNpcArmyInfoData> armies;
};

// One crew (an officer) usable in the expedition.
struct ExpeditionCrewInfoData : BaseData {
  int64_t crewId = 0;
};

// One soldier unit usable in the expedition.
struct ExpeditionSoldierInfoData : BaseData {
  int64_t soldierId = 0;
  int32_t arrayIndex = 0;  // its place in the formation
  int32_t strength = 0;    // what is left; alive while above 0
  int32_t totalStrength = 0;
};

// The formation for the next fight.
struct ExpeditionArrayInfoData : BaseData {
  int32_t openCrewSlots = 0;
  std::vector<ExpeditionCrewInfoData> crews;  // the position is the crew slot
  std::vector<ExpeditionSoldierInfoData> soldiers;
};

// One item of the expedition shop, paid with expedition score.
struct ExpeditionShopItemInfoData : BaseData {
  int32_t id = 0;
  int32_t itemId = 0;
  int32_t price = 0;
  int32_t remaining = 0;  // the stock left; a purchase updates both
  int32_t limit = 0;      // -1: no limit
};

}  // namespace zarn
