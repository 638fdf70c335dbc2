// Wire order of the mission family's records (the reward pair is the
// expedition family's too).
#pragma once

#include "data/MissionRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

ZARN_WIRE_RECORD(MapSimpleInfoData, mapId, open, flag2, passed, flag4, difficulty)
ZARN_WIRE_RECORD(CityInfoData, cityId, open, smoke, rewardReady, starsPossible, starsEarned)
ZARN_WIRE_RECORD(MapInfoData, mapId, flag1, flag2, flag3, value4, cities)
ZARN_WIRE_RECORD(NpcInfoData, npcId, value2, stars, attemptsLeft, value5, attackAllowed, passedBefore, attackLimit,
                 value9, tokenCost)
ZARN_WIRE_RECORD(ItemBonusTemplateData, itemId, count)
ZARN_WIRE_RECORD(MissionSweepResultData, texts, bonuses)

}  // namespace zarn
