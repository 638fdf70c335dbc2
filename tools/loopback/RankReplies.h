// The ranking replies of the loopback game server: every list answered one
// page at a time from the state (a page past the end gives the last one),
// the own rows, and the two searches.
#pragma once

#include <string>
#include <vector>

#include "data/RankRecords.h"

namespace zarn::loopback {

class LoopbackGameServer;

struct RankServerState {
  int pageSize = 12;
  std::vector<HumanRankingData> human;
  std::vector<GuildRankingData> guild;
  std::vector<HumanStarsRankingData> humanStars;
  std::vector<HumanDevDegreeRankingData> humanDev;
  std::vector<GuildDevDegreeRankingData> guildDev;
  std::vector<GuildDevDegreeRankingData> guild3DayDev;
  // 2654's rows; the own ranks the four newer lists carry.
  std::vector<HumanRankingData> self;
  int ownStarRank = -1;
  int ownDevRank = -1;
  int ownGuildDevRank = -1;
  int ownGuild3DayDevRank = -1;
};

// 2651 -> 2652, 2653 -> 2654, 2655 -> 2654 (the rows of that name) or 2656,
// 2657 -> 2658, 2659 -> 2658 (page 0 of that name) or 2660, 2661 -> 2662,
// 2663 -> 2664, 2665 -> 2666, 2667 -> 2668.
void installRankReplies(LoopbackGameServer& server, RankServerState& state);

}  // namespace zarn::loopback
