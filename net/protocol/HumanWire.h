// Wire order of the human family's records.
#pragma once

#include "data/PlayerRecords.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

// Names stand in reading order, so a field moved here shifts all those behind it. This order is
// unrelated to the property codes: tokens and tokenMax are neighbours here but are changed by
// codes 122 and 401.
ZARN_WIRE_RECORD(HumanInfoData, playerId, name, level, vipLevel, vipFlag, value106, value107, power, value103,
                 value109, value11, value12, tokens, tokenMax, attackTokens, attackTokenMax, resources,
                 value151, guildId, guildName, value136, value22, armyCapacity, armyInUse, allianceId, flagId,
                 expPool, firstChargeDone, value29, discountPercent)
ZARN_WIRE_RECORD(QueryHumanInfoData, playerId, name, level, value4, power, value6, guildId, guildName, text9)
ZARN_WIRE_RECORD(ResourceOverallInfoData, resId, amount, capacity, outputPerHour, value5, value6, value7,
                 value8, value9, value10, value11, value12)

}  // namespace zarn
