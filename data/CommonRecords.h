// Records of the common family and the prize list the common model keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseData.h"

namespace zarn {

// One game notice of the notice window.
class GameNoticeData : public BaseData {
public:
  std::string key;  // kept by the notice cell, not shown
  std::string title;
  std::string content;
  int64_t time = 0;  // milliseconds, shown in local time
};

// One prize waiting to be collected.
class HumanPrizeHolderData : public BaseData {
public:
  int prizeId = 0;
  std::string name;
  std::string description;
  std::vector<KeyValuePairIntData> items;
  std::vector<KeyValuePairIntData> extraItems;
};

}  // namespace zarn
