// Wire order of the activity family's records.
#pragma once

#include "data/ActivityRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

// Fields are listed in the order they travel: activityId is read first, then name. Swapping two
// fields of the same type still compiles but puts each value in the wrong member.
ZARN_WIRE_RECORD(ActivityInfoData, activityId, name, iconKey, value4, value5, badge)
ZARN_WIRE_RECORD(RewardBonusInfoData, kind, id, count)
ZARN_WIRE_RECORD(RewardDestInfoData, destId, destState, doubleVipLevel, destGotNum, destReqNum, destTitle, bonusList)
ZARN_WIRE_RECORD(LimitedChargeDestInfoData, gradeId, name, description, threshold, value5, returnAmount)
ZARN_WIRE_RECORD(MissionStarRankBonusInfoData, band, firstRank, lastRank, amount)
ZARN_WIRE_RECORD(HumanStarRankData, rank, playerId, name, stars)

}  // namespace zarn
