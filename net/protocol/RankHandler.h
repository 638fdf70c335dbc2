// What the rank family's replies do: each list reply moves its list's
// paging state in the rank model (a first page sets the shared page size),
// replaces the list, and raises its own id without arguments.
#pragma once

#include <vector>

#include "data/RankRecords.h"

namespace zarn {

class RankHandler {
public:
  static void GC_HUMAN_RANKING_LIST(short page, int total, const std::vector<HumanRankingData>& rows);
  // 2654: the player's own row.
  static void GC_SELF_RANKING(const std::vector<HumanRankingData>& rows);
  // 2656: the search found nobody; the own row is cleared.
  static void GC_HUMAN_RANKING_SEARCH_NO_EXIST();
  static void GC_GUILD_RANKING_LIST(short page, int total, const std::vector<GuildRankingData>& rows);
  // 2660: the search found no guild.
  static void GC_GUILD_RANKING_SEARCH_NO_EXIST();
  // 2662 to 2668 also carry a value and the own (guild's) rank, below 0
  // when not ranked.
  static void GC_HUMAN_TOTAL_STARS_RANKING_LIST(short page, short value, int total,
                                                const std::vector<HumanStarsRankingData>& rows, int ownRank);
  static void GC_HUMAN_DEV_DEGREE_RANKING_LIST(short page, short value, int total,
                                               const std::vector<HumanDevDegreeRankingData>& rows,
                                               int ownRank);
  static void GC_GUILD_DEV_DEGREE_RANKING_LIST(short page, short value, int total,
                                               const std::vector<GuildDevDegreeRankingData>& rows,
                                               int ownRank);
  static void GC_GUILD_3_DAYS_DEV_DEGREE_RANKING_LIST(short page, short value, int total,
                                                      const std::vector<GuildDevDegreeRankingData>& rows,
                                                      int ownRank);
};

}  // namespace zarn
