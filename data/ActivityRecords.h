// Records of the timed activities as the server sends them. Fields keep the
// server's order; unnamed ones are numbered by their place in the record,
// and the activity windows give them their use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseData.h"

namespace zarn {

// One entry of the activity list.
struct ActivityInfoData : BaseData {
  int32_t activityId = 0;
  std::string text2;
  std::string text3;
  int32_t value4 = 0;
  int32_t value5 = 0;
  bool state = false;  // what an activity update overwrites
};

// One reward.
struct RewardBonusInfoData : BaseData {
  uint8_t kind = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
};

// One reward step of an activity.
struct RewardDestInfoData : BaseData {
  int32_t stepId = 0;  // sent back when the step is claimed
  int32_t value2 = 0;
  int32_t value3 = 0;
  int32_t value4 = 0;
  int32_t value5 = 0;
  std::string text6;
  std::vector<RewardBonusInfoData> rewards;
};

// One step of the limited top-up.
struct LimitedChargeDestInfoData : BaseData {
  int32_t value1 = 0;
  std::string text2;
  std::string text3;
  int32_t value4 = 0;
  int32_t value5 = 0;
  int32_t value6 = 0;
};

// One reward row of the mission-star ranking.
struct MissionStarRankBonusInfoData : BaseData {
  int16_t value1 = 0;
  int16_t value2 = 0;
  int16_t value3 = 0;
  int16_t value4 = 0;
};

// One row of the mission-star ranking.
struct HumanStarRankData : BaseData {
  int32_t value1 = 0;
  int64_t playerId = 0;
  std::string name;
  int32_t value4 = 0;
};

}  // namespace zarn
