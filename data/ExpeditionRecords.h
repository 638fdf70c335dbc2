// Records of the expedition as the server sends them: its missions with
// their enemy armies, the crews and soldiers the player may take, the saved
// formation and the shop. Unnamed fields carry their place in the record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseData.h"

namespace zarn {

// One enemy army of a mission.
struct ExpeditionNpcArmyInfoData : BaseData {
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
  int32_t value4 = 0;
};

// One mission of the expedition.
struct ExpeditionMissionInfoData : BaseData {
  int32_t value1 = 0;
  int32_t value2 = 0;
  std::string text;
  int32_t value4 = 0;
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
  int32_t strength = 0;    // alive while above 0
  int32_t value4 = 0;
};

// The formation for the next fight.
struct ExpeditionArrayInfoData : BaseData {
  int32_t value1 = 0;
  std::vector<ExpeditionCrewInfoData> crews;  // the position is the crew slot
  std::vector<ExpeditionSoldierInfoData> soldiers;
};

// One item of the expedition shop, paid with expedition score.
struct ExpeditionShopItemInfoData : BaseData {
  int32_t id = 0;
  int32_t itemId = 0;
  int32_t price = 0;
  int32_t state1 = 0;  // the two values a purchase updates
  int32_t state2 = 0;
};

}  // namespace zarn
