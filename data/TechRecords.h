// Records of the player's technologies as the server sends them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/BuildingRecords.h"

namespace zarn {

// One technology type.
struct TechInfoData : BaseData {
  int16_t techType = 0;
  std::string name;
  std::string text;
  std::string image;  // the icon's image id
  int16_t level = 0;
  int16_t needLevel = 0;  // research institute level required
  int32_t value7 = 0;
  std::vector<ResourceInfoData> costs;  // of the next level
  int64_t time = 0;
  int32_t value10 = 0;
};

}  // namespace zarn
