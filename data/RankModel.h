// The ranking lists the rank window shows, each replaced whole by its reply,
// and where each paged list stands. The page size is shared by every paged
// list, the world-war rankings included: the first page of a list sets it.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "core/Singleton.h"
#include "data/RankRecords.h"

namespace zarn {

enum ERankList : int {
  kRankListHuman,
  kRankListGuild,
  kRankListHumanStar,
  kRankListHumanDev,
  kRankListGuildDev,
  kRankListGuild3DayDev,
  kRankListCount,
};

class RankModel : public Singleton<RankModel> {
public:
  static constexpr int kDefaultPageSize = 12;

  RankModel() = default;
  ~RankModel() override = default;

  void saveSelfRank(const std::vector<HumanRankingData>& rows) { m_self = rows; }
  void saveHumanRank(const std::vector<HumanRankingData>& rows) { m_human = rows; }
  void saveGuildRank(const std::vector<GuildRankingData>& rows) { m_guild = rows; }
  void saveHumanStarRank(const std::vector<HumanStarsRankingData>& rows) { m_humanStar = rows; }
  void saveHumanDevRank(const std::vector<HumanDevDegreeRankingData>& rows) { m_humanDev = rows; }
  void saveGuildDevRank(const std::vector<GuildDevDegreeRankingData>& rows) { m_guildDev = rows; }
  void saveGuild3DayDevRank(const std::vector<GuildDevDegreeRankingData>& rows) { m_guild3DayDev = rows; }

  const std::vector<HumanRankingData>& getSelfRank() const { return m_self; }
  const std::vector<HumanRankingData>& getHumanRank() const { return m_human; }
  const std::vector<GuildRankingData>& getGuildRank() const { return m_guild; }
  const std::vector<HumanStarsRankingData>& getHumanStarRank() const { return m_humanStar; }
  const std::vector<HumanDevDegreeRankingData>& getHumanDevRank() const { return m_humanDev; }
  const std::vector<GuildDevDegreeRankingData>& getGuildDevRank() const { return m_guildDev; }
  const std::vector<GuildDevDegreeRankingData>& getGuild3DayDevRank() const { return m_guild3DayDev; }

  int getPageSize() const { return m_pageSize; }
  // Pages needed for total rows at the shared page size; at least 1.
  int pageCountOf(int total) const;
  // A list reply's page: a non-empty page 0 sets the shared page size to
  // its row count, then the list's page, total and page count follow.
  void savePage(ERankList list, short page, int total, std::size_t rows);
  // The value and own rank the four newer list replies carry.
  void saveOwnRank(ERankList list, short value, int ownRank);
  // The page a window moved to before the reply comes; nothing else.
  void setPage(ERankList list, short page) {
    if (list >= 0 && list < kRankListCount) m_pages[list].page = page;
  }
  // A default state for a list out of range.
  const SRankPageState& getPageState(ERankList list) const;

private:
  std::vector<HumanRankingData> m_self;
  std::vector<HumanRankingData> m_human;
  std::vector<GuildRankingData> m_guild;
  std::vector<HumanStarsRankingData> m_humanStar;
  std::vector<HumanDevDegreeRankingData> m_humanDev;
  std::vector<GuildDevDegreeRankingData> m_guildDev;
  std::vector<GuildDevDegreeRankingData> m_guild3DayDev;
  int m_pageSize = kDefaultPageSize;
  std::array<SRankPageState, kRankListCount> m_pages{};
};

}  // namespace zarn
