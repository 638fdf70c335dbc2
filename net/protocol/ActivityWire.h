// Wire order of the activity family's records.
#pragma once

#include "data/ActivityRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

ZARN_WIRE_RECORD(ActivityInfoData, activityId, name, iconKey, value4, value5, badge)
ZARN_WIRE_RECORD(RewardBonusInfoData, kind, id, count)
ZARN_WIRE_RECORD(RewardDestInfoData, destId, destState, doubleVipLevel, destGotNum, destReqNum, destTitle, bonusList)
ZARN_WIRE_RECORD(LimitedChargeDestInfoData, value1, text2, text3, value4, value5, value6)
ZARN_WIRE_RECORD(MissionStarRankBonusInfoData, value1, value2, value3, value4)
ZARN_WIRE_RECORD(HumanStarRankData, value1, playerId, name, value4)

}  // namespace zarn
