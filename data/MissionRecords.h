// Records of the campaign as the server sends them: the mission maps, their
// cities, the enemies of a city, rewards and sweep results. Fields keep the
// server's order; unnamed ones carry their place in the record and go to
// the mission windows unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseData.h"

namespace zarn {

// One mission map of the list.
struct MapSimpleInfoData : BaseData {
  int32_t mapId = 0;
  bool open = false;  // the card shows a lock while false
  bool flag2 = false;
  bool passed = false;  // the card's pass mark
  bool flag4 = false;
  int32_t difficulty = 0;  // 1 normal, 2 hard: the two tabs of the mission map
};

// One city of a map.
struct CityInfoData : BaseData {
  int32_t cityId = 0;
  bool open = false;  // only open cities are shown and selectable
  bool smoke = false;
  bool rewardReady = false;  // the city shows its reward button
  int32_t starsPossible = 0;
  int32_t starsEarned = 0;
};

// One map in detail, with its cities in the server's order.
struct MapInfoData : BaseData {
  int32_t mapId = 0;
  bool flag1 = false;
  bool flag2 = false;
  bool flag3 = false;
  int32_t value4 = 0;
  std::vector<CityInfoData> cities;
};

// One enemy of a city.
struct NpcInfoData : BaseData {
  int32_t npcId = 0;
  int32_t value2 = 0;
  int32_t stars = 0;  // 0 to 3; sweeping needs 3
  int32_t attemptsLeft = 0;  // today's attacks and sweeps still allowed
  int32_t value5 = 0;
  bool attackAllowed = false;
  bool passedBefore = false;  // the battle result's first-clear check
  int32_t attackLimit = 0;
  int32_t value9 = 0;
  int32_t tokenCost = 0;  // mission tokens one attack takes
};

// One reward: an item and how many.
struct ItemBonusTemplateData : BaseData {
  int32_t itemId = 0;
  int32_t count = 0;
};

// What one sweep brought: a text line per clear and the rewards.
struct MissionSweepResultData : BaseData {
  std::vector<std::string> texts;
  std::vector<ItemBonusTemplateData> bonuses;
};

}  // namespace zarn
