// The rank family: request bytes, what each reply reads, and the paging
// state the list replies leave in the rank model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/RankModel.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/ProtocolFixture.h"
#include "net/protocol/RankCGMessage.h"
#include "net/protocol/RankGCMessage.h"
#include "net/protocol/RankWire.h"

namespace zarn {
namespace {

using test::EventRecorder;

// List replies leave their rows in the rank model along with a paging state per list: page, total
// and page count, and for the newer lists also a value and the player's own rank. The page size is
// shared by the lists and set by the row count of a first page that has rows, so the order in
// which replies arrive affects later page counts. Other tests check the request frames and what
// the parsers read without going through the model.
class RankFamilyTest : public test::ProtocolTest {
protected:
  // Row appears in no parameter, so the caller has to name it. The rows are default records, since
  // only their number matters here.
  template <typename Row>
  void deliverList(short id, short page, int total, std::size_t rows) {
    ByteArray body;
    writeWire(body, page);
    writeWire(body, total);
    writeWire(body, std::vector<Row>(rows));
    deliver(id, body);
  }
  // Callers name Row here as well, because it cannot be deduced from a braced list such as {} or
  // {dev, dev}.
  template <typename Row>
  void deliverNewerList(short id, short page, short value, int total, const std::vector<Row>& rows,
                        int ownRank) {
    ByteArray body;
    writeWire(body, page);
    // The newer lists differ from the older ones in two places: this second short after the page,
    // and an int32 own rank after the rows.
    writeWire(body, value);
    writeWire(body, total);
    writeWire(body, rows);
    writeWire(body, ownRank);
    deliver(id, body);
  }

  RankModel ranks;
};

// Page numbers are two bytes, so a list request is 4 + 2 + 2 = 8 bytes, and the newer lists, with
// two shorts, take 10. An empty search text still writes its two-byte length, which makes 8.
TEST_F(RankFamilyTest, RequestBytes) {
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  const Case cases[] = {
      {[] { RankCGMessage::CG_HUMAN_RANKING_LIST(3); }, "08 00 00 00 5B 0A 03 00"},
      {[] { RankCGMessage::CG_SELF_RANKING(); }, "06 00 00 00 5D 0A"},
      {[] { RankCGMessage::CG_HUMAN_RANKING_SEARCH("ab"); }, "0A 00 00 00 5F 0A 02 00 61 62"},
      {[] { RankCGMessage::CG_GUILD_RANKING_LIST(0); }, "08 00 00 00 61 0A 00 00"},
      {[] { RankCGMessage::CG_GUILD_RANKING_SEARCH(""); }, "08 00 00 00 63 0A 00 00"},
      {[] { RankCGMessage::CG_HUMAN_TOTAL_STARS_RANKING_LIST(1, 0); }, "0A 00 00 00 65 0A 01 00 00 00"},
      {[] { RankCGMessage::CG_HUMAN_DEV_DEGREE_RANKING_LIST(2, 0); }, "0A 00 00 00 67 0A 02 00 00 00"},
      {[] { RankCGMessage::CG_GUILD_DEV_DEGREE_RANKING_LIST(0, 5); }, "0A 00 00 00 69 0A 00 00 05 00"},
      {[] { RankCGMessage::CG_GUILD_3_DAYS_DEV_DEGREE_RANKING_LIST(1, 0); }, "0A 00 00 00 6B 0A 01 00 00 00"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(RankFamilyTest, WhatTheRepliesRead) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  // The older lists read page, total and rows, so 19 00 00 00 is a total of 25. The newer rows
  // start with the value they are ranked by, before the rank itself: 1E is 30 stars, then rank 2.
  // Their last four bytes are the own rank, where FF FF FF FF reads as -1.
  const Case cases[] = {
      {2652,
       "00 00 19 00 00 00 01 00 00 00 01 00 00 00 05 00 00 00 00 00 00 00 01 00 61 02 00 00 00 03 00 00 00 "
       "04 00 05 00 06 00 00 00 00 00 00 00 00 00 07 00 00 00",
       "(0, 25, [{rank=1, playerId=5, playerName=\"a\", allianceId=2, flagId=3, level=4, value7=5, value8=6, "
       "text9=\"\", rankValue=7}])"},
      {2656, "", "()"},
      {2658,
       "01 00 02 00 00 00 01 00 00 00 03 00 00 00 04 00 00 00 00 00 00 00 01 00 67 01 00 00 00 02 00 00 00 "
       "00 00 05 00 06 00 00 00 07 00",
       "(1, 2, [{rank=3, guildId=4, guildName=\"g\", allianceId=1, guildIcon=2, text6=\"\", guildLevel=5, "
       "rankValue=6, value9=7}])"},
      {2662,
       "00 00 00 00 01 00 00 00 01 00 00 00 1E 00 00 00 02 00 00 00 09 00 00 00 00 00 00 00 00 00 01 00 00 "
       "00 02 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF FF FF FF",
       "(0, 0, 1, [{totalStars=30, rank=2, playerId=9, playerName=\"\", allianceId=1, flagId=2, level=3, "
       "value8=0, value9=0, text10=\"\", value11=0}], -1)"},
      {2666,
       "00 00 00 00 01 00 00 00 01 00 00 00 09 00 00 00 01 00 00 00 02 00 00 00 00 00 00 00 00 00 04 00 00 "
       "00 05 00 00 00 00 00 03 00 00 00 00 00 00 00 11 00 00 00",
       "(0, 0, 1, [{devDegree=9, rank=1, guildId=2, guildName=\"\", allianceId=4, guildIcon=5, text7=\"\", "
       "guildLevel=3, value9=0, value10=0}], 17)"},
  };
  // The number is written out because the table has just five of the nine messages. 2654, 2660,
  // 2664 and 2668 are delivered in the tests below.
  EXPECT_EQ(RankGCMessage::messages().size(), 9u);
  for (const Case& c : cases) EXPECT_EQ(test::readReply(c.id, c.body), c.read) << c.id;
}

TEST_F(RankFamilyTest, AFirstPageSetsTheSharedPageSizeThatLaterCountsUse) {
  EventRecorder events({kEventHumanRankingList, kEventGuildRankingList});
  // Page 0 with 10 rows sets the size to 10. A total of 25 then needs 3 pages, the last one half
  // full.
  deliverList<HumanRankingData>(2652, 0, 25, 10);
  EXPECT_EQ(ranks.getPageSize(), 10);
  EXPECT_EQ(ranks.getPageState(kRankListHuman).page, 0);
  EXPECT_EQ(ranks.getPageState(kRankListHuman).total, 25);
  EXPECT_EQ(ranks.getPageState(kRankListHuman).pageCount, 3);
  EXPECT_EQ(ranks.getHumanRank().size(), 10u);
  // What a world-war ranking of 25 rows then shows.
  EXPECT_EQ(ranks.pageCountOf(25), 3);

  // An empty first page keeps the size and still counts one page.
  deliverList<GuildRankingData>(2658, 0, 0, 0);
  EXPECT_EQ(ranks.getPageSize(), 10);
  EXPECT_EQ(ranks.getPageState(kRankListGuild).pageCount, 1);
  EXPECT_TRUE(ranks.getGuildRank().empty());
  EXPECT_EQ(events.seen, (std::vector<std::string>{"2652", "2658"}));
}

TEST_F(RankFamilyTest, TheNewerListsKeepTheirValueAndOwnRankApart) {
  EventRecorder events({kEventHumanTotalStarsRankingList, kEventHumanDevDegreeRankingList,
                        kEventGuildDevDegreeRankingList, kEventGuild3DaysDevDegreeRankingList});
  HumanDevDegreeRankingData dev;
  // The fraction would be lost if the value were read as a whole number, and .75 is exact in
  // binary.
  dev.devDegree = 1234.75;
  // This is page 1, so its single row does not change the page size.
  deliverNewerList<HumanStarsRankingData>(2662, 1, 2, 40, {HumanStarsRankingData{}}, -1);
  // A first page with two rows sets the size to 2, so a total of 5 makes 3 pages.
  deliverNewerList<HumanDevDegreeRankingData>(2664, 0, 0, 5, {dev, dev}, 4);
  // Page 2 comes without rows and still uses the size of 2: 50 / 2 = 25 pages.
  deliverNewerList<GuildDevDegreeRankingData>(2666, 2, 0, 50, {}, 9);
  // A first page again, now with one row: the size becomes 1 and a total of 7 makes 7 pages.
  deliverNewerList<GuildDevDegreeRankingData>(2668, 0, 3, 7, {GuildDevDegreeRankingData{}}, -5);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"2662", "2664", "2666", "2668"}));

  struct Expect {
    ERankList list;
    short page, value;
    int total, pageCount, ownRank;
  };
  // The size is 2 after 2664's first page, then 1 after 2668's.
  const Expect expects[] = {
      {kRankListHumanStar, 1, 2, 40, 4, -1},
      {kRankListHumanDev, 0, 0, 5, 3, 4},
      {kRankListGuildDev, 2, 0, 50, 25, 9},
      {kRankListGuild3DayDev, 0, 3, 7, 7, -5},
  };
  // The states are read after the four replies have come, so the page counts must be those worked
  // out on arrival. Recounted with the final size of 1, the star list would show 40 pages instead
  // of 4.
  for (const Expect& e : expects) {
    SCOPED_TRACE(static_cast<int>(e.list));
    const SRankPageState& state = ranks.getPageState(e.list);
    EXPECT_EQ(state.page, e.page);
    EXPECT_EQ(state.value, e.value);
    EXPECT_EQ(state.total, e.total);
    EXPECT_EQ(state.pageCount, e.pageCount);
    EXPECT_EQ(state.ownRank, e.ownRank);
  }
  EXPECT_EQ(ranks.getPageSize(), 1);
  // Guards the index on the next line against an empty list.
  ASSERT_EQ(ranks.getHumanDevRank().size(), 2u);
  EXPECT_DOUBLE_EQ(ranks.getHumanDevRank()[0].devDegree, 1234.75);
  EXPECT_EQ(ranks.getHumanStarRank().size(), 1u);
  EXPECT_TRUE(ranks.getGuildDevRank().empty());
  EXPECT_EQ(ranks.getGuild3DayDevRank().size(), 1u);
}

TEST_F(RankFamilyTest, TheOwnRowComesAndASearchThatFoundNobodyClearsIt) {
  EventRecorder events({kEventSelfRanking, kEventHumanRankingSearchNoExist, kEventGuildRankingSearchNoExist});
  ByteArray body;
  HumanRankingData me;
  me.rank = 42;
  // The own row comes as a list of one, with no page or total before it.
  writeWire(body, std::vector<HumanRankingData>{me});
  deliver(2654, body);
  ASSERT_EQ(ranks.getSelfRank().size(), 1u);
  EXPECT_EQ(ranks.getSelfRank()[0].rank, 42);

  // The guild search result goes first on purpose: it must leave the own row alone, which could
  // not be seen once 2656 has cleared it.
  deliver(2660);
  EXPECT_EQ(ranks.getSelfRank().size(), 1u);
  deliver(2656);
  EXPECT_TRUE(ranks.getSelfRank().empty());
  EXPECT_EQ(events.seen, (std::vector<std::string>{"2654", "2660", "2656"}));
}

}  // namespace
}  // namespace zarn
