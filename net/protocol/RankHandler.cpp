/*
 * Files the ranking replies in the rank model, then raises one event for each. The events carry no
 * arguments, so the model has to be filled before they go out. A paged reply stores its paging
 * state, then the own rank if it carries one, then its rows. Without a model the storing is
 * skipped, but the event is still raised.
 */
#include "net/protocol/RankHandler.h"

#include "core/ResponderManager.h"
#include "data/RankModel.h"

namespace zarn {

void RankHandler::GC_HUMAN_RANKING_LIST(short page, int total, const std::vector<HumanRankingData>& rows) {
  if (RankModel* ranks = RankModel::Instance()) {
    // The number of rows received goes along because a first page's count becomes the page size:
    // 20 rows on page 0 would make it 20.
    ranks->savePage(kRankListHuman, page, total, rows.size());
    ranks->saveHumanRank(rows);
  }
  ResponderManager::dispatch<kEventHumanRankingList>();
}

void RankHandler::GC_SELF_RANKING(const std::vector<HumanRankingData>& rows) {
  if (RankModel* ranks = RankModel::Instance()) ranks->saveSelfRank(rows);
  ResponderManager::dispatch<kEventSelfRanking>();
}

void RankHandler::GC_HUMAN_RANKING_SEARCH_NO_EXIST() {
  // The empty list replaces the row of an earlier reply, so it isn't left standing next to the
  // not-found event.
  if (RankModel* ranks = RankModel::Instance()) ranks->saveSelfRank({});
  ResponderManager::dispatch<kEventHumanRankingSearchNoExist>();
}

void RankHandler::GC_GUILD_RANKING_LIST(short page, int total, const std::vector<GuildRankingData>& rows) {
  if (RankModel* ranks = RankModel::Instance()) {
    ranks->savePage(kRankListGuild, page, total, rows.size());
    ranks->saveGuildRank(rows);
  }
  ResponderManager::dispatch<kEventGuildRankingList>();
}

void RankHandler::GC_GUILD_RANKING_SEARCH_NO_EXIST() {
  // Unlike the player search, this changes nothing in the model; the guild rows stay as last
  // saved.
  ResponderManager::dispatch<kEventGuildRankingSearchNoExist>();
}

void RankHandler::GC_HUMAN_TOTAL_STARS_RANKING_LIST(short page, short value, int total,
                                                    const std::vector<HumanStarsRankingData>& rows,
                                                    int ownRank) {
  if (RankModel* ranks = RankModel::Instance()) {
    ranks->savePage(kRankListHumanStar, page, total, rows.size());
    // The rank is saved together with the value the reply came with. It is passed on unchecked, so
    // a negative rank, meaning not ranked, reaches the model as it is.
    ranks->saveOwnRank(kRankListHumanStar, value, ownRank);
    ranks->saveHumanStarRank(rows);
  }
  ResponderManager::dispatch<kEventHumanTotalStarsRankingList>();
}

void RankHandler::GC_HUMAN_DEV_DEGREE_RANKING_LIST(short page, short value, int total,
                                                   const std::vector<HumanDevDegreeRankingData>& rows,
                                                   int ownRank) {
  if (RankModel* ranks = RankModel::Instance()) {
    ranks->savePage(kRankListHumanDev, page, total, rows.size());
    ranks->saveOwnRank(kRankListHumanDev, value, ownRank);
    ranks->saveHumanDevRank(rows);
  }
  ResponderManager::dispatch<kEventHumanDevDegreeRankingList>();
}

void RankHandler::GC_GUILD_DEV_DEGREE_RANKING_LIST(short page, short value, int total,
                                                   const std::vector<GuildDevDegreeRankingData>& rows,
                                                   int ownRank) {
  if (RankModel* ranks = RankModel::Instance()) {
    ranks->savePage(kRankListGuildDev, page, total, rows.size());
    ranks->saveOwnRank(kRankListGuildDev, value, ownRank);
    ranks->saveGuildDevRank(rows);
  }
  ResponderManager::dispatch<kEventGuildDevDegreeRankingList>();
}

void RankHandler::GC_GUILD_3_DAYS_DEV_DEGREE_RANKING_LIST(short page, short value, int total,
                                                          const std::vector<GuildDevDegreeRankingData>& rows,
                                                          int ownRank) {
  if (RankModel* ranks = RankModel::Instance()) {
    // These rows have the same type as those of the other guild development list, so the compiler
    // won't notice a mix-up: the key in both calls and the save method must all name the 3-day
    // list.
    ranks->savePage(kRankListGuild3DayDev, page, total, rows.size());
    ranks->saveOwnRank(kRankListGuild3DayDev, value, ownRank);
    ranks->saveGuild3DayDevRank(rows);
  }
  ResponderManager::dispatch<kEventGuild3DaysDevDegreeRankingList>();
}

}  // namespace zarn
