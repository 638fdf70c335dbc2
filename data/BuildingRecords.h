// Records of the player's buildings as the server sends them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseData.h"

namespace zarn {

// A building that must stand at a level first.
struct PreBuildingInfoData : BaseData {
  int16_t buildingType = 0;
  int32_t level = 0;
};

struct ResourceInfoData : BaseData {
  uint8_t resId = 0;
  int32_t amount = 0;
};

struct BuildingFuncInfoData : BaseData {
  int32_t funcId = 0;
  std::string text1;
  std::string text2;
};

// One building of the player, one per building type.
struct BuildingInfoData : BaseData {
  int16_t buildingType = 0;  // 1 headquarters, 10 barracks, 11 repair factory, 14 air-force base, ...
  int16_t groupCode = 0;     // 0: no group
  int16_t value3 = 0;
  int16_t level = 0;  // 0: not built
  std::string name;
  std::string text6;
  std::string nodeKey;  // the building's sprite name in the city layout
  std::vector<PreBuildingInfoData> preBuildings;
  std::vector<ResourceInfoData> costs;
  std::vector<BuildingFuncInfoData> funcs;
  int64_t timer = 0;
  bool flag = false;
  int16_t value13 = 0;
  std::string featureStr;  // JSON of the barracks and the repair factory; may be empty
};

// A building's new timer.
struct BuildingCdInfoData : BaseData {
  int16_t buildingType = 0;
  int64_t timer = 0;
};

// What levying one resource gives; shown by the levy window, not kept.
struct LevyResourceInfoData : BaseData {
  int32_t resId = 0;  // 3 gold, 4 food, 5 oil, 6 ore
  int32_t amount1 = 0;
  int32_t amount2 = 0;
  int32_t bonusPercent = 0;
};

}  // namespace zarn
