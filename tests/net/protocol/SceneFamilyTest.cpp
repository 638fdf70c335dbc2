// The scene family: request bytes, what the replies read, and what they
// leave in the world model: the world info, the paged city lists, updates,
// the world war with its countdown and the ranking page counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/RankModel.h"
#include "data/WorldModel.h"
#include "net/protocol/CGMessage.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/ProtocolFixture.h"
#include "net/protocol/SceneCGMessage.h"
#include "net/protocol/SceneGCMessage.h"
#include "net/protocol/SceneWire.h"

namespace zarn {
namespace {

using test::EventRecorder;

// Covers the scene messages in both directions and the state they leave in WorldModel. Requests
// are compared as whole frames, and a selection of replies as the text of the values read from a
// body. The remaining tests deliver typed values and check the model, the recorded events and, for
// paged lists, the request that follows. City pages depend on order: a city must be requested
// before its page arrives, or the page is dropped. RankModel takes part because the ranking page
// counts use its page size.
CityHumanData player(long long id) {
  CityHumanData data;
  data.playerId = id;
  return data;
}

// Both models are new for each test, so counters such as worldInfoCount start afresh and page
// requests begin at page 0.
class SceneFamilyTest : public test::ProtocolTest {
protected:
  WorldModel world;
  RankModel ranks;
};

TEST_F(SceneFamilyTest, RequestBytes) {
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  // Numbers go out low byte first. CG_ATTACK_MINE_SPOT shows the mix: 4 + 2 header bytes, 1 for
  // the flag, 4 for an int, 2 + 2 for the string "m1" and 4 for the last int make 19, hence 13 in
  // hex. Page numbers take two bytes, so page -1 becomes FF FF, while player ids take eight.
  const Case cases[] = {
      {[] { SceneCGMessage::CG_ENTER_WORLD(); }, "06 00 00 00 7F 04"},
      {[] { SceneCGMessage::CG_CITY_MOVE_IN(5); }, "0A 00 00 00 81 04 05 00 00 00"},
      {[] { SceneCGMessage::CG_CITY_PLAYER_LIST(12, 1); }, "0C 00 00 00 83 04 0C 00 00 00 01 00"},
      {[] { SceneCGMessage::CG_CITY_MINE_LIST(12, -1); }, "0C 00 00 00 85 04 0C 00 00 00 FF FF"},
      {[] { SceneCGMessage::CG_ATTACK_MINE_SPOT(true, 3, "m1", 2); },
       "13 00 00 00 87 04 01 03 00 00 00 02 00 6D 31 02 00 00 00"},
      {[] {
         // Three different numbers and a set flag make a swapped or skipped field visible in the
         // frame. The list is sent with a four-byte count before its single entry.
         WorldMapBonusData bonus;
         bonus.value1 = 1;
         bonus.value2 = 2;
         bonus.value3 = 3;
         bonus.flag = true;
         SceneCGMessage::CG_SET_WM_BONUS_POSITION({bonus});
       },
       "17 00 00 00 89 04 01 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 01"},
      {[] { SceneCGMessage::CG_DRAW_WM_BONUS(7); }, "0A 00 00 00 8A 04 07 00 00 00"},
      {[] { SceneCGMessage::CG_CITY_ATTACK_PLAYER(4, 0x0102030405060708LL); },
       "12 00 00 00 8B 04 04 00 00 00 08 07 06 05 04 03 02 01"},
      {[] { SceneCGMessage::CG_DROP_MINE_SPOT("ab"); }, "0A 00 00 00 8C 04 02 00 61 62"},
      {[] { SceneCGMessage::CG_REVENGE_LIST(); }, "06 00 00 00 8D 04"},
      {[] { SceneCGMessage::CG_REVENGE_ATTACK(9); }, "0E 00 00 00 8F 04 09 00 00 00 00 00 00 00"},
      {[] { SceneCGMessage::CG_SCOUT_PLAYER(-1); }, "0E 00 00 00 90 04 FF FF FF FF FF FF FF FF"},
      {[] { SceneCGMessage::CG_SCOUT_MINE("x"); }, "09 00 00 00 92 04 01 00 78"},
      {[] { SceneCGMessage::CG_WORLD_WAR_INFO(); }, "06 00 00 00 97 04"},
      {[] { SceneCGMessage::CG_WORLD_WAR_HUMAN_RANK(3); }, "08 00 00 00 99 04 03 00"},
      {[] { SceneCGMessage::CG_WORLD_WAR_GUILD_RANK(0); }, "08 00 00 00 9B 04 00 00"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(SceneFamilyTest, WhatTheRepliesRead) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  // Floats are sent as their four IEEE bytes: 00 00 00 3F reads as 0.5 and 00 00 C0 3F as 1.5. The
  // values were picked to be exact in binary, so their text has no rounding digits. Nested lists
  // each have their own count, as in city, resource point and mine group.
  const Case cases[] = {
      {1152,
       "01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 07 00 00 00 08 00 00 00 "
       "09 00 00 00 0A 00 00 00 0B 00 00 00 0C 00 00 00 0D 00 00 00 "
       "01 00 00 00 04 00 00 00 02 00 00 00 01 00 00 00 00 00 00 3F 00 00 80 3E 00 00 80 3E E8 03 00 00 "
       "00 00 C0 3F 00 00 00 00 00 00 00 00 00 00 00 40 00 00 00 00 64 00 00 00 C8 00 00 00 "
       "01 00 00 00 01 00 00 00 "
       "01 00 00 00 07 00 00 00 01 00 72 08 00 00 00 01 00 00 00 09 00 00 00 01 00 67 0A 00 00 00 "
       "00 00 00 00 00 00 00 00 00 00 00 00",
       "({outputValue=1, honourBonus=2, cityId=3, value4=4, goldOutput=5, goldBonus=6, foodOutput=7, "
       "foodBonus=8, oilOutput=9, oilBonus=10, ironOutput=11, ironBonus=12, revengeCount=13}, "
       "[{cityId=4, cityType=2, allianceId=1, occupancy1=0.5, occupancy2=0.25, occupancy4=0.25, "
       "resetTimeMs=1000, goldBonus=1.5, foodBonus=0, oilBonus=0, ironBonus=2, moveInBlock=0, "
       "moveInFood=100, moveInOil=200, states=[1], resourcePoints=[{pointId=7, name=\"r\", value3=8, "
       "mineGroups=[{groupId=9, name=\"g\", value3=10}]}]}], [], [], [])"},
      {1154, "", "()"},
      {1156,
       "0C 00 00 00 00 00 2D 00 01 00 00 00 09 00 00 00 00 00 00 00 01 00 70 01 00 00 00 02 00 00 00 "
       "01 00 67 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 07 00 00 00 01 00 00 00 03 64 00 00 00",
       "(12, 0, 45, [{playerId=9, name=\"p\", level=1, allianceId=2, guildName=\"g\", flagId=3, power=4, "
       "protectTime=5, fleeTime=6, tokens=7, resources=[{resId=3, amount=100}]}])"},
      {1160, "01 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 01",
       "([{value1=1, value2=2, value3=3, flag=true}])"},
      {1171,
       "01 00 6D 01 00 6F 02 00 00 00 03 00 00 00 04 00 00 00 05 06 00 00 00 07 00 00 00 "
       "01 00 00 00 0B 00 00 00 0C 00 00 00 00 00 00 00",
       "(\"m\", \"o\", 2, 3, 4, {resId=5, amount=6}, 7, {crews=[{value1=11, value2=12}], armies=[]})"},
      {1172, "05 00 00 00 00 00 00 00 10 0E 00 00", "(5, 3600)"},
      {1173, "02 00 41 37 2C 01 00 00", "(\"A7\", 300)"},
      {1174, "01 00 00 00 00 00", "(1, \"\")"},
      {1178,
       "00 00 0D 00 00 00 01 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 01 00 6E 04 00 00 00 05 00 00 00 "
       "06 00 00 00 00 00",
       "(0, 13, [{rank=1, allianceId=2, flagId=3, name=\"n\", level=4, score=5, value7=6, text8=\"\"}])"},
  };
  // Pins the size of the family, not the number of rows above; the table covers only some of the
  // 14 replies. A new parser changes this number even if it gets no row.
  ASSERT_EQ(SceneGCMessage::messages().size(), 14u);
  for (const Case& c : cases) EXPECT_EQ(test::readReply(c.id, c.body), c.read) << c.id;
}

TEST_F(SceneFamilyTest, WorldInfoReplacesEveryListCountsAndRaises) {
  EventRecorder events({kEventWorldInfo});
  WorldSelfInfoData self;
  self.cityId = 4;
  std::vector<WorldCityInfoData> cities(2);
  cities[1].cityId = 8;
  std::vector<WorldOutputUpCityInfoData> boosted(1);
  boosted[0].cityId = 8;
  // Puts something in each of the four lists first, so that the empty delivery below has something
  // to clear.
  deliverValues(1152, self, cities, std::vector<WorldWeakAllianceInfoData>(1), boosted,
                std::vector<SelfMineInfoData>(2));
  EXPECT_EQ(world.getSelfData().cityId, 4);
  EXPECT_NE(world.getCityInfoById(8), nullptr);
  EXPECT_TRUE(world.isCityOutputUpCity(8));
  EXPECT_EQ(world.getSelfMines().size(), 2u);

  // Empty lists empty the model.
  deliverValues(1152, self, std::vector<WorldCityInfoData>(), std::vector<WorldWeakAllianceInfoData>(),
                std::vector<WorldOutputUpCityInfoData>(), std::vector<SelfMineInfoData>());
  EXPECT_TRUE(world.getCityList().empty());
  EXPECT_TRUE(world.getWeakAlliances().empty());
  EXPECT_TRUE(world.getOutputUpCities().empty());
  EXPECT_TRUE(world.getSelfMines().empty());
  // Counts deliveries, not contents: the one with empty lists counts as well.
  EXPECT_EQ(world.worldInfoCount, 2);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1152", "1152"}));
}

TEST_F(SceneFamilyTest, CityPagesLandInTheModelAndTheNextPageGoesOut) {
  connect();
  EventRecorder events({kEventCityPlayerList, kEventCityMineList});
  // Nothing is loaded yet, so both requests ask for page 0 of city 12, seen as 0C 00 00 00 00 00
  // after the id.
  world.requestPlayerList(12);
  world.requestMineList(12);
  EXPECT_EQ(sentFrames(2), (std::vector<std::string>{"0C 00 00 00 83 04 0C 00 00 00 00 00",
                                                     "0C 00 00 00 85 04 0C 00 00 00 00 00"}));
  // The arguments are city, page, total and entries. The casts matter because a bare literal is an
  // int, while these two fields are shorts.
  deliverValues(1156, 12, static_cast<short>(0), static_cast<short>(45), std::vector<CityHumanData>(20));
  CityMineInfoData mine;
  mine.mineId = "m-3";
  deliverValues(1158, 12, static_cast<short>(0), static_cast<short>(1), std::vector<CityMineInfoData>{mine});
  // A page for another city is dropped, the event still goes.
  deliverValues(1156, 7, static_cast<short>(0), static_cast<short>(99), std::vector<CityHumanData>(3));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1156", "1158", "1156"}));

  // Still 20 entries and a total of 45: the page for city 7, with its 3 entries and total of 99,
  // left no trace.
  EXPECT_EQ(world.getCityPlayers().entries.size(), 20u);
  EXPECT_EQ(world.getCityPlayers().total, 45);
  EXPECT_FALSE(world.getCityPlayers().loading);
  EXPECT_NE(world.getCityMineById("m-3"), nullptr);
  // A listed mine that has nothing but its id set does not make hasMineInfo() true.
  EXPECT_FALSE(world.hasMineInfo());
  world.requestPlayerList(12);
  world.requestMineList(12);
  // With 20 of 45 players loaded, the same call now asks for page 1. The mine list already holds 1
  // of 1, so its call sends nothing and only one frame is expected.
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"0C 00 00 00 83 04 0C 00 00 00 01 00"});
}

TEST_F(SceneFamilyTest, UpdatesChangeListedEntriesAndAlwaysRaise) {
  std::string seenMine;
  long long seenPlayer = 0;
  // Each event passes a different type, so the id decides how its argument is read. The mine's
  // text is copied into a std::string, so the check below doesn't depend on how long the raised
  // pointer stays valid.
  EventRecorder events({kEventCityPlayerUpdate, kEventCityMineUpdate}, [&](int id, va_list args) {
    if (id == kEventCityPlayerUpdate) seenPlayer = va_arg(args, long long);
    if (id == kEventCityMineUpdate) seenMine = va_arg(args, const char*);
    return std::string();
  });
  // Makes city 2 the current one. Without it, the page saved on the next line would belong to a
  // city that was not asked for.
  world.requestPlayerList(2);
  world.savePlayerList(2, 0, 1, {player(0x100000001LL)});
  // This id needs more than 32 bits. Cut to an int it would be 1, and both the lookup and the
  // raised argument would be wrong.
  deliverValues(1172, 0x100000001LL, 3600);
  EXPECT_EQ(world.getCityPlayerById(0x100000001LL)->protectTime, 3600);
  EXPECT_EQ(seenPlayer, 0x100000001LL);
  // Neither player 5 nor the mine below is listed, so there is no entry to change, but both events
  // are still raised. The LL suffix gives the argument its 64-bit type.
  deliverValues(1172, 5LL, 10);
  deliverValues(1173, std::string("nope"), 10);
  EXPECT_EQ(seenMine, "nope");
  EXPECT_EQ(events.seen.size(), 3u);
}

TEST_F(SceneFamilyTest, TheWorldWarIsStoredWithA64BitCountdownFromItsArrival) {
  EventRecorder events({kEventWorldWarInfo});
  clock.advanceMs(1234);
  // Read before the delivery while the clock stands still, so it equals the time at which the
  // handler runs.
  const uint32_t arrival = time.getMilliseconds();
  std::vector<WorldWarHumanBonusData> rows(3);  // not 11: stored as sent
  rows[0].rank = -1;
  deliverValues(1176, std::string("s4"), static_cast<short>(2), static_cast<short>(9), 3000000, 55, -1, rows,
                77, 3, std::vector<WorldWarGuildBonusData>(11));
  const WorldWarState& war = world.worldWar;
  EXPECT_EQ(war.text, "s4");
  EXPECT_EQ(war.openTipValue1, 2);
  EXPECT_EQ(war.openTipValue2, 9);
  // The reply gives seconds and the model keeps milliseconds. 3,000,000 * 1000 is above the 32-bit
  // limit of 2,147,483,647, so the multiplication has to be done in 64 bits.
  EXPECT_EQ(war.phaseLeftMs, 3000000000LL);
  EXPECT_EQ(war.phaseArrival, arrival);
  EXPECT_EQ(war.score, 55);
  // A rank of -1 is kept as sent, here and in the bonus row, and is not raised to 0.
  EXPECT_EQ(war.rank, -1);
  EXPECT_EQ(war.humanBonus.size(), 3u);
  EXPECT_EQ(war.humanBonus[0].rank, -1);
  EXPECT_EQ(war.guildScore, 77);
  EXPECT_EQ(war.guildRank, 3);
  EXPECT_EQ(war.guildBonus.size(), 11u);
  clock.advanceMs(1000);
  // The remaining time is worked out from the arrival stamp on each call. One second later it is
  // 2,999,999,000, with no new reply.
  EXPECT_EQ(world.getWorldWarLeftMs(), 3000000000LL - 1000);
  EXPECT_EQ(events.seen, std::vector<std::string>{"1176"});
}

TEST_F(SceneFamilyTest, RankingPagesCountAtTheSharedPageSize) {
  EventRecorder events({kEventWorldWarHumanRank, kEventWorldWarGuildRank});
  struct Case {
    int total;
    int pages;
  };
  // At 12 rows a page, the count is rounded up and is at least 1: 13 gives 2, 12 gives exactly 1,
  // and both 0 and -5 give 1. The negative case comes last because the checks after the loop look
  // at what it left behind.
  for (const Case& c : {Case{0, 1}, Case{13, 2}, Case{12, 1}, Case{-5, 1}}) {
    SCOPED_TRACE(c.total);
    deliverValues(1178, static_cast<short>(1), c.total, std::vector<WorldWarHumanRankData>(2));
    deliverValues(1180, static_cast<short>(2), c.total, std::vector<WorldWarGuildRankData>(1));
    EXPECT_EQ(world.worldWar.humanRanking.pageCount, c.pages);
    EXPECT_EQ(world.worldWar.guildRanking.pageCount, c.pages);
  }
  EXPECT_EQ(world.worldWar.humanRanking.page, 1);
  // Only the page count is held at 1 or more; the total itself is stored as sent.
  EXPECT_EQ(world.worldWar.humanRanking.total, -5);
  EXPECT_EQ(world.worldWar.humanRanking.rows.size(), 2u);
  EXPECT_EQ(world.worldWar.guildRanking.page, 2);
  EXPECT_EQ(world.worldWar.guildRanking.rows.size(), 1u);
  // These replies never change the shared size.
  EXPECT_EQ(ranks.getPageSize(), 12);
  // Four cases with two replies each, and each delivery raises its event.
  EXPECT_EQ(events.seen.size(), 8u);
}

TEST_F(SceneFamilyTest, EventsOfTheOtherReplies) {
  // 1160 is listed by number so that the recorder would catch it. It is delivered below but absent
  // from the expected events, which shows that this reply raises none.
  EventRecorder events({kEventCityMoveIn, 1160, kEventRevengeList, kEventScoutPlayer, kEventScoutMine,
                        kEventAttackMineSuccess},
                       [](int id, va_list args) {
                         // Leaves the arguments of other events unread, since reading one that was
                         // not passed is undefined. The empty text makes the recorder store the
                         // bare id.
                         if (id != kEventScoutPlayer && id != kEventScoutMine) return std::string();
                         // Arguments can only be taken in the order they were raised: the name,
                         // three ints and, for a scouted player alone, a pointer to the resource
                         // list.
                         std::string line = va_arg(args, const char*);
                         for (int i = 0; i < 3; ++i) line += "," + std::to_string(va_arg(args, int));
                         if (id == kEventScoutPlayer)
                           line += "," + std::to_string(va_arg(args, std::vector<ResourceInfoData>*)->size());
                         return line;
                       });
  deliverValues(1154);
  EXPECT_EQ(ui.calls, std::vector<std::string>{"notice|world_move_success_tip"});
  deliverValues(1160, std::vector<WorldMapBonusData>(2));
  // The stored list has two entries because two were sent; the leading 4 does not affect its size.
  deliverValues(1166, static_cast<short>(4), std::vector<CityHumanData>{player(1), player(2)});
  EXPECT_EQ(world.getRevengeList().size(), 2u);
  // The player id 8 is not part of the event. The recorded line starts with the name and ends with
  // 2, the number of resources.
  deliverValues(1169, 8LL, std::string("Rex"), 30, 2, 900, std::vector<ResourceInfoData>(2),
                TroopSimpleInfoData(), std::vector<DefenseSimpleInfoData>());
  deliverValues(1171, std::string("m"), std::string("Ann"), 12, 1, 400, ResourceInfoData(), 0,
                TroopSimpleInfoData());
  deliverValues(1174, 1, std::string("x"));
  EXPECT_EQ(events.seen,
            (std::vector<std::string>{"1154", "1166", "1169|Rex,30,2,900,2", "1171|Ann,12,1,400", "1174"}));
}

}  // namespace
}  // namespace zarn
