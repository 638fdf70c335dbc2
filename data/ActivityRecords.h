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
  int32_t activityId = 0;  // also the type of its page
  std::string name;
  std::string iconKey;
  int32_t value4 = 0;
  int32_t value5 = 0;
  bool badge = false;  // something is waiting; an activity update overwrites it
};

// One reward.
// One reward: kind 1 a resource, 2 an officer, 5 an item.
struct RewardBonusInfoData : BaseData {
  uint8_t kind = 0;
  int32_t id = 0;
  int32_t count = 0;
};

// One reward step of an activity.
// One reward goal of an activity.
struct RewardDestInfoData : BaseData {
  int32_t destId = 0;          // sent back when the goal is claimed; a day in the login lists
  int32_t destState = 0;       // 0 claimed, 1 claimable, 2 not met yet
  int32_t doubleVipLevel = 0;  // the VIP level that doubles the reward; 0 or less for none
  int32_t destGotNum = 0;
  int32_t destReqNum = 0;
  std::string destTitle;
  std::vector<RewardBonusInfoData> bonusList;
};

// One grade of the limited (returning-player) top-up.
struct LimitedChargeDestInfoData : BaseData {
  int32_t gradeId = 0;
  std::string name;
  std::string description;
  int32_t threshold = 0;  // total top-up that reaches the grade
  int32_t value5 = 0;
  int32_t returnAmount = 0;
};

// One band of ranks of the mission-star contest and its reward.
struct MissionStarRankBonusInfoData : BaseData {
  int16_t band = 0;
  int16_t firstRank = 0;
  int16_t lastRank = 0;
  int16_t amount = 0;
};

// One row of the mission-star ranking.
struct HumanStarRankData : BaseData {
  int32_t rank = 0;
  int64_t playerId = 0;
  std::string name;
  int32_t stars = 0;
};

}  // namespace zarn
