// Wire order of the rank family's rows.
#pragma once

#include "data/RankRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

// The order of the names is the wire order. A number in a name is the field's place in its record,
// counted from 1: the leading totalStars or devDegree moves the rest by one, so value7 here
// corresponds in position to value8 there.
ZARN_WIRE_RECORD(HumanRankingData, rank, playerId, playerName, allianceId, flagId, level, value7, value8,
                 text9, rankValue)
ZARN_WIRE_RECORD(HumanStarsRankingData, totalStars, rank, playerId, playerName, allianceId, flagId, level,
                 value8, value9, text10, value11)
ZARN_WIRE_RECORD(HumanDevDegreeRankingData, devDegree, rank, playerId, playerName, allianceId, flagId, level,
                 value8, value9, text10, value11)
ZARN_WIRE_RECORD(GuildRankingData, rank, guildId, guildName, allianceId, guildIcon, text6, guildLevel,
                 rankValue, value9)
ZARN_WIRE_RECORD(GuildDevDegreeRankingData, devDegree, rank, guildId, guildName, allianceId, guildIcon, text7,
                 guildLevel, value9, value10)

}  // namespace zarn
