// The rank model: each list replaced whole, and the paging state with its
// shared page size.
#include "data/RankModel.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Log.h"

namespace zarn {
namespace {

TEST(RankModelTest, SavingOneListLeavesTheOthersAlone) {
  RankModel ranks;
  HumanRankingData me;
  me.rank = 4;
  ranks.saveSelfRank({me});
  ranks.saveHumanRank({me, me});
  ranks.saveGuildRank({GuildRankingData{}});
  ranks.saveHumanStarRank({HumanStarsRankingData{}});
  ranks.saveHumanDevRank({HumanDevDegreeRankingData{}});
  ranks.saveGuildDevRank({GuildDevDegreeRankingData{}});
  ranks.saveGuild3DayDevRank({GuildDevDegreeRankingData{}, GuildDevDegreeRankingData{}});

  ranks.saveHumanRank({});
  EXPECT_TRUE(ranks.getHumanRank().empty());
  ASSERT_EQ(ranks.getSelfRank().size(), 1u);
  EXPECT_EQ(ranks.getSelfRank()[0].rank, 4);
  EXPECT_EQ(ranks.getGuildRank().size(), 1u);
  EXPECT_EQ(ranks.getHumanStarRank().size(), 1u);
  EXPECT_EQ(ranks.getHumanDevRank().size(), 1u);
  EXPECT_EQ(ranks.getGuildDevRank().size(), 1u);
  EXPECT_EQ(ranks.getGuild3DayDevRank().size(), 2u);
}

TEST(RankModelTest, PagingFollowsTheFirstPageAndCountsAtLeastOnePage) {
  struct Step {
    ERankList list;
    short page;
    int total;
    std::size_t rows;
    int pageSize;
    int pageCount;
  };
  const Step steps[] = {
      {kRankListGuild, 2, 30, 12, 12, 3},   // not page 0: the size stays 12
      {kRankListHuman, 0, 25, 10, 10, 3},   // page 0 sets it
      {kRankListHuman, 1, 25, 15, 10, 3},   // a later page does not
      {kRankListHumanDev, 0, 0, 0, 10, 1},  // an empty first page keeps it; no rows is one page
      {kRankListGuildDev, 0, 1, 1, 1, 1},
      {kRankListGuild3DayDev, 0, -7, 3, 3, 1},  // a nonsense total still gives one page
  };
  RankModel ranks;
  EXPECT_EQ(ranks.getPageSize(), RankModel::kDefaultPageSize);
  for (const Step& s : steps) {
    SCOPED_TRACE(static_cast<int>(s.list));
    ranks.savePage(s.list, s.page, s.total, s.rows);
    EXPECT_EQ(ranks.getPageSize(), s.pageSize);
    EXPECT_EQ(ranks.getPageState(s.list).page, s.page);
    EXPECT_EQ(ranks.getPageState(s.list).total, s.total);
    EXPECT_EQ(ranks.getPageState(s.list).pageCount, s.pageCount);
  }
  // Each list keeps its own state.
  EXPECT_EQ(ranks.getPageState(kRankListGuild).page, 2);
  EXPECT_EQ(ranks.getPageState(kRankListGuild).pageCount, 3);
  // The world-war lists share the size without setting it.
  EXPECT_EQ(ranks.pageCountOf(7), 3);
}

TEST(RankModelTest, OwnRankAndValueStayWithTheirList) {
  RankModel ranks;
  ranks.saveOwnRank(kRankListHumanStar, 2, -1);
  ranks.saveOwnRank(kRankListGuildDev, 0, 17);
  EXPECT_EQ(ranks.getPageState(kRankListHumanStar).value, 2);
  EXPECT_EQ(ranks.getPageState(kRankListHumanStar).ownRank, -1);
  EXPECT_EQ(ranks.getPageState(kRankListGuildDev).ownRank, 17);
  EXPECT_EQ(ranks.getPageState(kRankListHuman).ownRank, 0);
  // Out of range: refused, nothing written.
  plat::LogCapture log;
  ranks.saveOwnRank(kRankListCount, 1, 1);
  ranks.savePage(static_cast<ERankList>(-1), 0, 5, 5);
  EXPECT_EQ(ranks.getPageSize(), RankModel::kDefaultPageSize);
  EXPECT_EQ(ranks.getPageState(kRankListCount).ownRank, 0);
  EXPECT_EQ(log.count("[RankModel] no ranking list"), 2u);
}

}  // namespace
}  // namespace zarn
