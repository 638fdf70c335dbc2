// The rows of the ranking lists, as the server sends them. Unnamed fields
// carry their place in the row; the ranking tabs read them.
#pragma once

#include <cstdint>
#include <string>

#include "data/BaseData.h"

namespace zarn {

// A player row; also the player's own row.
struct HumanRankingData : BaseData {
  int32_t rank = 0;
  int64_t playerId = 0;
  std::string playerName;
  int32_t allianceId = 0;
  int32_t flagId = 0;
  int16_t level = 0;
  int16_t value7 = 0;
  int64_t value8 = 0;
  std::string text9;
  int32_t rankValue = 0;  // the row's number
};

struct HumanStarsRankingData : BaseData {
  int32_t totalStars = 0;  // the row's number
  int32_t rank = 0;
  int64_t playerId = 0;
  std::string playerName;
  int32_t allianceId = 0;
  int32_t flagId = 0;
  int16_t level = 0;
  int16_t value8 = 0;
  int64_t value9 = 0;
  std::string text10;
  int32_t value11 = 0;
};

struct HumanDevDegreeRankingData : BaseData {
  double devDegree = 0;  // shown truncated
  int32_t rank = 0;
  int64_t playerId = 0;
  std::string playerName;
  int32_t allianceId = 0;
  int32_t flagId = 0;
  int16_t level = 0;
  int16_t value8 = 0;
  int64_t value9 = 0;
  std::string text10;
  int32_t value11 = 0;
};

struct GuildRankingData : BaseData {
  int32_t rank = 0;
  int64_t guildId = 0;
  std::string guildName;
  int32_t allianceId = 0;
  int32_t guildIcon = 0;
  std::string text6;
  int16_t guildLevel = 0;
  int32_t rankValue = 0;  // the row's number
  int16_t value9 = 0;
};

// Both guild development lists.
struct GuildDevDegreeRankingData : BaseData {
  int32_t devDegree = 0;  // the row's number
  int32_t rank = 0;
  int64_t guildId = 0;
  std::string guildName;
  int32_t allianceId = 0;
  int32_t guildIcon = 0;
  std::string text7;
  int16_t guildLevel = 0;
  int32_t value9 = 0;
  int16_t value10 = 0;
};

// Where one paged list stands. value and ownRank come only with the four
// newer lists; ownRank below 0 means not ranked.
struct SRankPageState {
  int16_t page = 0;
  int32_t total = 0;
  int32_t pageCount = 0;
  int16_t value = 0;
  int32_t ownRank = 0;
};

}  // namespace zarn
