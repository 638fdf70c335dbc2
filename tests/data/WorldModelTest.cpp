/*
 * Checks how WorldModel keeps the world's lists, pages through a city's players and mines, picks
 * war cities for a level, and resets. A case sends a request, which the fixture records in m_sent,
 * then hands in the reply itself with a save call and reads the result through the getters. The
 * request has to come first, because it sets the city that a saved page must match. Time moves
 * only when a case advances the fixture's clock, so the stored times are exact.
 */
#include "data/WorldModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/ModelFixture.h"
#include "data/template/WorldTemplates.h"
#include "platform/Log.h"

namespace zarn {
namespace {

// Numbers go in as text under their column name; these are the columns that the war city case
// varies.
std::string cityRow(int id, int cityType, int enterLevelLimit) {
  return test::row<CityTemplate>({{"id", std::to_string(id)},
                                  {"cityType", std::to_string(cityType)},
                                  {"enterLevelLimit", std::to_string(enterLevelLimit)}});
}

// Ids run upwards from firstId, so players(20, 21) yields 21 to 40. The other fields keep their
// defaults.
std::vector<CityHumanData> players(int count, int64_t firstId = 1) {
  std::vector<CityHumanData> out(count);
  for (int i = 0; i < count; ++i) out[i].playerId = firstId + i;
  return out;
}

CityMineInfoData mine(const std::string& id) {
  CityMineInfoData data;
  data.mineId = id;
  return data;
}

// Holds a WorldModel of its own, separate from the one a DataManager creates and
// WorldModel::Instance() returns. gtest builds a new fixture for each test, so no pages carry
// over.
class WorldModelTest : public test::ModelTest {
protected:
  // Files the city-list requests sent since the last call (1155 players,
  // 1157 mines), waiting for at least atLeast of them.
  void collect(std::size_t atLeast = 0) {
    // Pages are appended and the two vectors are not emptied in between, so later comparisons list
    // the earlier pages too.
    for (const loopback::Frame& frame : m_sent.take(atLeast)) {
      test::BodyReader body(frame);
      // Both fields are read before the id is looked at, so they must come in this order: the city
      // as an int, then the page as a short.
      const int city = body.readInt();
      const short page = body.readShort();
      EXPECT_FALSE(body.readPastEnd());
      if (frame.id == 1155) {
        playerPages.emplace_back(city, page);
      } else if (frame.id == 1157) {
        minePages.emplace_back(city, page);
      } else {
        ADD_FAILURE() << "request " << frame.id;
      }
    }
  }

  WorldModel world;
  // Pairs of city and page, in the order the frames were taken.
  std::vector<std::pair<int, int>> playerPages;
  std::vector<std::pair<int, int>> minePages;
};

TEST_F(WorldModelTest, PlayerPagesAreAskedOneAtATimeUntilTheTotalIsReached) {
  world.clearPlayerList();
  // True means there may be more to ask for, not that players are held: the list is empty here.
  EXPECT_TRUE(world.hasPlayerInfo());
  world.requestPlayerList(12);
  collect(1);
  EXPECT_EQ(playerPages, (std::vector<std::pair<int, int>>{{12, 0}}));
  EXPECT_TRUE(world.getCityPlayers().loading);
  // Still loading: nothing more is asked.
  world.requestPlayerList(12);
  collect();
  EXPECT_EQ(playerPages.size(), 1u);

  // A saved page ends the loading state, which lets the next request through. That request asks
  // for the last saved page plus one, here page 1.
  world.savePlayerList(12, 0, 45, players(20));
  EXPECT_FALSE(world.getCityPlayers().loading);
  world.requestPlayerList(12);
  world.savePlayerList(12, 1, 45, players(20, 21));
  world.requestPlayerList(12);
  world.savePlayerList(12, 2, 45, players(5, 41));
  collect(2);
  EXPECT_EQ(playerPages, (std::vector<std::pair<int, int>>{{12, 0}, {12, 1}, {12, 2}}));
  // (2 + 1) * 20 = 60 is past 45.
  EXPECT_FALSE(world.hasPlayerInfo());
  // With the total reached, a request sends nothing, so the count stays at 3.
  world.requestPlayerList(12);
  collect();
  EXPECT_EQ(playerPages.size(), 3u);
  EXPECT_EQ(world.getCityPlayers().entries.size(), 45u);
  EXPECT_EQ(world.getCityPlayers().total, 45);
}

TEST_F(WorldModelTest, PagesHoldNoMoreThanTheStatedTotal) {
  plat::LogCapture log;
  world.requestPlayerList(12);
  // The reply brings 20000 rows but states a total of 20. The total wins: 19980 rows go from the
  // front, leaving ids 19981 to 20000.
  world.savePlayerList(12, 0, 20, players(20000));
  ASSERT_EQ(world.getCityPlayers().entries.size(), 20u);
  // The newest stay.
  EXPECT_EQ(world.getCityPlayers().entries.front().playerId, 19981);
  EXPECT_EQ(world.getCityPlayers().entries.back().playerId, 20000);
  // The whole cut is logged as one line, not one per dropped entry.
  EXPECT_EQ(log.count("[WorldModel city players] more than 20 entries, the 19980 oldest dropped"), 1u);
  // A total that shrinks trims what earlier pages brought; none keeps none.
  world.requestMineList(7);
  world.saveMineList(7, 0, 3, {mine("a"), mine("b"), mine("c")});
  // The list would be a, b, c, d against a new total of 2, so the two oldest go and c, d stay. No
  // new request was needed, as the page is for the city already asked for.
  world.saveMineList(7, 1, 2, {mine("d")});
  ASSERT_EQ(world.getCityMines().entries.size(), 2u);
  EXPECT_EQ(world.getCityMines().entries[0].mineId, "c");
  // A negative total counts as zero and empties the list.
  world.saveMineList(7, 2, -5, {mine("e")});
  EXPECT_TRUE(world.getCityMines().entries.empty());
  // One line each for the player page, the cut to 2 and the cut to nothing. The first mine page
  // fitted its total and logged nothing.
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(WorldModelTest, APageOfAnotherCityIsDropped) {
  world.requestPlayerList(12);
  // City 12 was asked for, so this page changes nothing: the total stays 0 instead of 30, and
  // loading stays set because the awaited page is still to come.
  world.savePlayerList(7, 0, 30, players(20));
  EXPECT_TRUE(world.getCityPlayers().entries.empty());
  EXPECT_TRUE(world.getCityPlayers().loading);
  EXPECT_EQ(world.getCityPlayers().total, 0);
}

TEST_F(WorldModelTest, ANewCityForgetsThePreviousCitysMinesBeforeAsking) {
  world.requestMineList(3);
  world.saveMineList(3, 0, 50, {mine("m-1"), mine("m-2")});
  ASSERT_NE(world.getCityMineById("m-1"), nullptr);
  // Changing the city drops the old entries and starts again at page 0. Otherwise page 1 would be
  // asked for, and m-1 would be found under city 4.
  world.requestMineList(4);
  collect(2);
  EXPECT_EQ(minePages, (std::vector<std::pair<int, int>>{{3, 0}, {4, 0}}));
  EXPECT_EQ(world.getCityMineById("m-1"), nullptr);
  EXPECT_TRUE(world.getCityMines().entries.empty());
  // The key is the new city as soon as the request is made, before a reply arrives.
  EXPECT_EQ(world.getCityMines().key, 4);
  EXPECT_TRUE(playerPages.empty());
}

TEST_F(WorldModelTest, UpdatesSetTheProtectionTimeOfListedEntriesOnly) {
  m_clock.advanceMs(500);
  world.requestPlayerList(1);
  world.savePlayerList(1, 0, 2, players(2, 70));
  world.requestMineList(1);
  world.saveMineList(1, 0, 1, {mine("A7")});
  // Saving stamps entries with the current clock, here 500.
  EXPECT_EQ(world.getCityPlayerById(71)->storedTime, 500);

  m_clock.advanceMs(250);
  // An update stamps the entry again, 500 + 250 = 750, so protectTime belongs with the moment it
  // arrived.
  world.updateCityPlayer(71, 3600);
  // An id that is not listed is ignored; no entry is added for it.
  world.updateCityPlayer(99, 10);
  world.updateCityMine("A7", 900);
  world.updateCityMine("a7", 5);  // ids match exactly
  EXPECT_EQ(world.getCityPlayerById(71)->protectTime, 3600);
  EXPECT_EQ(world.getCityPlayerById(71)->storedTime, 750);
  EXPECT_EQ(world.getCityPlayerById(70)->protectTime, 0);
  EXPECT_EQ(world.getCityPlayerById(99), nullptr);
  EXPECT_EQ(world.getCityMineById("A7")->protectTime, 900);
  EXPECT_EQ(world.getCityMineById("a7"), nullptr);
}

TEST_F(WorldModelTest, CitiesAreFoundByIdAndOutputBoost) {
  std::vector<WorldCityInfoData> cities(3);
  cities[0].cityId = 4;
  cities[1].cityId = 9;
  cities[1].cityType = 1;
  cities[2].cityId = 9;
  cities[2].cityType = 2;
  world.saveCityList(cities);
  std::vector<WorldOutputUpCityInfoData> boosted(1);
  boosted[0].cityId = 9;
  // The boosted cities are a list of their own: city 4 is known but not in it, so it does not
  // count as boosted.
  world.saveOutputUpCity(boosted);

  ASSERT_NE(world.getCityInfoById(9), nullptr);
  EXPECT_EQ(world.getCityInfoById(9)->cityType, 1);  // the first of an id
  EXPECT_EQ(world.getCityInfoById(5), nullptr);
  EXPECT_TRUE(world.isCityOutputUpCity(9));
  EXPECT_FALSE(world.isCityOutputUpCity(4));
}

TEST_F(WorldModelTest, WarCitiesAreTheHighestLimitNotAboveTheLevel) {
  // At level 25 the highest limit within reach among type 3 rows is 20, shared by cities 2 and 4,
  // which come out in table order. City 3 would win with its 25 if the type were not checked.
  loadTables<CityTemplate>({test::table<CityTemplate>({
      cityRow(1, 3, 10),
      cityRow(2, 3, 20),
      cityRow(3, 1, 25),  // not a war city
      cityRow(4, 3, 20),
      cityRow(5, 3, 30),
  })});
  struct Case {
    int level;
    int maxLevel;
    std::vector<int> ids;
  };
  // A limit equal to the level counts, as with 10. Level 5 reaches no war city, which gives a
  // maxLevel of 0 and adds no rows.
  const Case cases[] = {{25, 20, {2, 4}}, {5, 0, {}}, {10, 10, {1}}, {99, 30, {5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    CityTemplate placeholder;
    placeholder.id = -1;
    std::vector<CityTemplate*> out{&placeholder};  // kept: out is not cleared
    // Starts at a value no case expects, so the 0 for level 5 must have been written by the call.
    int maxLevel = -5;
    world.getWarCities(c.level, maxLevel, out);
    EXPECT_EQ(maxLevel, c.maxLevel);
    std::vector<int> ids;
    for (const CityTemplate* row : out) ids.push_back(row->id);
    std::vector<int> expected{-1};
    expected.insert(expected.end(), c.ids.begin(), c.ids.end());
    EXPECT_EQ(ids, expected);
  }
}

TEST_F(WorldModelTest, TheWorldWarCountdownRunsFromItsArrival) {
  m_clock.advanceMs(1000);
  world.worldWar.phaseLeftMs = 3000000000LL;  // beyond 32 bits
  // The arrival is taken at 1000, not 0, so a countdown that ignored it would be off by 1000 ms.
  world.worldWar.phaseArrival = m_time.getMilliseconds();
  m_clock.advanceMs(2500);
  EXPECT_EQ(world.getWorldWarLeftMs(), 3000000000LL - 2500);
}

TEST_F(WorldModelTest, ResetClearsTheListsAndTheWarScoresButKeepsTheOwnValues) {
  WorldSelfInfoData self;
  self.cityId = 5;
  world.saveSelfData(self);
  world.saveCityList(std::vector<WorldCityInfoData>(2));
  world.saveWeakAlliances(std::vector<WorldWeakAllianceInfoData>(1));
  world.saveOutputUpCity(std::vector<WorldOutputUpCityInfoData>(1));
  world.saveSelfMineDatas(std::vector<SelfMineInfoData>(3));
  world.saveRevengeList(0, players(2));
  world.requestPlayerList(8);
  world.savePlayerList(8, 0, 40, players(20));
  // Left unanswered, so the mine list is still loading when the reset comes.
  world.requestMineList(8);
  world.worldWar.score = 10;
  world.worldWar.rank = 2;
  world.worldWar.guildScore = 30;
  world.worldWar.guildRank = 4;
  world.worldWar.humanBonus.resize(11);
  world.worldWar.text = "season";

  // Through the data manager, as a dropped connection does.
  auto data = std::make_unique<DataManager>();
  data->createModels();
  // From here Instance() is the manager's model, so filling and resetting it leaves world as set
  // up above.
  ASSERT_NE(WorldModel::Instance(), &world);
  WorldModel::Instance()->saveCityList(std::vector<WorldCityInfoData>(1));
  // This resets the models and keeps them alive; data.reset() below is the unique_ptr's and
  // destroys the manager, after which Instance() is null.
  data->reset();
  EXPECT_TRUE(WorldModel::Instance()->getCityList().empty());
  data.reset();
  EXPECT_EQ(WorldModel::Instance(), nullptr);

  world.reset();
  EXPECT_TRUE(world.getCityList().empty());
  EXPECT_TRUE(world.getWeakAlliances().empty());
  EXPECT_TRUE(world.getOutputUpCities().empty());
  EXPECT_TRUE(world.getSelfMines().empty());
  EXPECT_TRUE(world.getRevengeList().empty());
  EXPECT_TRUE(world.getCityPlayers().entries.empty());
  // Page -1 stands for no page yet, so that the next page asked for is 0.
  EXPECT_EQ(world.getCityPlayers().page, -1);
  EXPECT_EQ(world.getCityPlayers().key, 0);
  EXPECT_FALSE(world.getCityMines().loading);
  EXPECT_EQ(world.worldWar.score, 0);
  EXPECT_EQ(world.worldWar.rank, 0);
  EXPECT_EQ(world.worldWar.guildScore, 0);
  EXPECT_EQ(world.worldWar.guildRank, 0);
  EXPECT_EQ(world.getSelfData().cityId, 5);
  // Within worldWar only the scores and ranks go back to zero; the bonus list and the text stay.
  EXPECT_EQ(world.worldWar.humanBonus.size(), 11u);
  EXPECT_EQ(world.worldWar.text, "season");
}

}  // namespace
}  // namespace zarn
