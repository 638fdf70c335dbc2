/*
 * Loads a few function and announcement rows into template tables, gives the player a level 5
 * headquarters and a level 3 building 12, and checks what GameFuncModel answers. One side is
 * whether a function is open now; the other is which rows wait for a building level still ahead.
 * The second needs an order: faction and buildings first, then initFuncOpenData to build the
 * pending lists, then updateCurFuncOpenData to move a reached level's rows into the queue that
 * popCurOpenData empties. Server switches are kept apart from both.
 */
#include "data/GameFuncModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/BuildingModel.h"
#include "data/ModelFixture.h"
#include "data/PlayerModel.h"
#include "data/template/GuideTemplates.h"

namespace zarn {
namespace {

BuildingInfoData building(int type, int level, const std::string& name) {
  BuildingInfoData data;
  data.buildingType = static_cast<int16_t>(type);
  data.level = static_cast<int16_t>(level);
  data.name = name;
  return data;
}

std::string funcRow(int id, int funcId, int condition, int param1, int param2) {
  return test::row<GameFuncTemplate>({{"id", std::to_string(id)},
                                      {"funcId", std::to_string(funcId)},
                                      {"condition", std::to_string(condition)},
                                      {"param1", std::to_string(param1)},
                                      {"param2", std::to_string(param2)}});
}

// The three params are text columns, so each is wrapped in quotes here while the ids go in bare.
// Nothing is escaped, so a param must not itself contain a quote.
std::string openRow(int id, int conditionId, const char* p1, const char* p2, const char* p3) {
  auto quoted = [](const char* text) { return std::string("\"") + text + "\""; };
  return test::row<GameFuncOpenTemplate>({{"id", std::to_string(id)},
                                          {"conditionId", std::to_string(conditionId)},
                                          {"param1", quoted(p1)},
                                          {"param2", quoted(p2)},
                                          {"param3", quoted(p3)}});
}

class GameFuncModelTest : public test::ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    // For functions, condition 2 reads param1 as a building and param2 as the level it needs. For
    // announcements the condition decides the layout: 1 and 6 take faction, building, level; 2 and
    // 3 take building, level, text.
    loadTables<GameFuncTemplate, GameFuncOpenTemplate>({
        test::table<GameFuncTemplate>({
            funcRow(1, 180, 2, 12, 5), funcRow(2, 163, 1, 12, 99), funcRow(3, 104, 2, 30, 2),
            funcRow(4, 191, 2, 12, 3),
            funcRow(5, 180, 0, 0, 0),  // a later row of the same funcId is never read
        }),
        test::table<GameFuncOpenTemplate>({
            openRow(10, 1, "7", "1", "8"),     // every faction: headquarters level 8
            openRow(11, 1, "2", "1", "8"),     // faction 2 only
            openRow(12, 6, "4", "1", "8"),     // faction 4 only
            openRow(13, 3, "1", "8", "163"),   // headquarters level 8, param3 the HUD asks about
            openRow(14, 3, "12", "6", "191"),  // building 12 level 6
            openRow(15, 3, "-1", "6", ""),     // no building: never announced
            openRow(16, 3, "12", "-1", ""),    // no level
            openRow(17, 3, "33", "2", ""),     // a building the player has not
            openRow(18, 3, "12", "3", ""),     // already reached
            openRow(19, 2, "1", "9", "x"),     // headquarters level 9
        }),
    });
    // These levels sit between the rows on purpose: building 12 at 3 meets function 191 but not
    // 180, and leaves row 14 (level 6) ahead while row 18 (level 3) is behind.
    m_buildings.saveBuildingDatas({building(1, 5, "HQ"), building(12, 3, "Institute")});
  }
  void setFaction(int faction) {
    HumanInfoData human;
    human.allianceId = static_cast<int16_t>(faction);
    m_player.setHuman(human);
  }
  // A null list and an empty one both come out as empty, so the tests do not depend on which of
  // the two the model returns. The result is a copy and stays as it was after later updates.
  std::vector<int> pending(int type, int level) const {
    const std::vector<int>* ids = m_funcs.getPendingIds(type, level);
    return ids ? *ids : std::vector<int>{};
  }
  // Popping ends at the first null. The guard of 100 turns a queue that never runs dry into a
  // failed comparison instead of a hang.
  std::vector<int> popAll() {
    std::vector<int> ids;
    for (int guard = 0; guard < 100; ++guard) {
      const GameFuncOpenTemplate* row = m_funcs.popCurOpenData();
      if (!row) break;
      ids.push_back(row->id);
    }
    return ids;
  }

  // m_funcs is never handed the other two, yet its answers follow the faction and buildings saved
  // in them, so both must be filled before it is asked.
  PlayerModel m_player;
  BuildingModel m_buildings;
  GameFuncModel m_funcs;
};

TEST_F(GameFuncModelTest, AFunctionIsClosedOnlyByAnUnmetBuildingLevel) {
  struct Case {
    int funcId;
    bool opened;
    std::vector<std::string> toasts;  // with showTip
  };
  const Case cases[] = {
      {180, false, {"opens when Institute reaches level 5"}},
      {191, true, {}},  // level 3 reached
      {163, true, {}},  // another condition
      {104, true, {}},  // the player has no building 30
      {999, true, {}},  // no row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.funcId);
    m_toasts.clear();
    // The silent call comes first, so the toast list can be checked as empty before the second
    // call is allowed to add to it.
    EXPECT_EQ(m_funcs.isFuncOpened(c.funcId, false), c.opened);
    EXPECT_TRUE(m_toasts.empty());
    EXPECT_EQ(m_funcs.isFuncOpened(c.funcId, true), c.opened);
    EXPECT_EQ(m_toasts, c.toasts);
  }
  ASSERT_NE(GameFuncModel::getFuncById(180), nullptr);
  // Rows 1 and 5 share funcId 180. Row 5 has condition 0 and would leave the function open, so the
  // closed answer above also rests on row 1 being the one found.
  EXPECT_EQ(GameFuncModel::getFuncById(180)->id, 1);
  EXPECT_EQ(GameFuncModel::getFuncById(999), nullptr);
}

TEST_F(GameFuncModelTest, UpdatingAFunctionWritesItsFlagsIntoTheRow) {
  // Both calls are static: the flags are stored in the loaded table row, not in a GameFuncModel
  // object.
  GameFuncModel::updateGameFunc(163, true, true);
  EXPECT_TRUE(GameFuncModel::getFuncById(163)->opened);
  EXPECT_TRUE(GameFuncModel::getFuncById(163)->reset);
  GameFuncModel::updateGameFunc(163, false, true);
  EXPECT_FALSE(GameFuncModel::getFuncById(163)->opened);
  GameFuncModel::updateGameFunc(999, true, true);  // no row: nothing
  EXPECT_EQ(m_funcs.isFuncOpened(180, false), false) << "the flags do not gate";
}

TEST_F(GameFuncModelTest, ServerSwitchesFirstOfAnIdWinsAndAResaveReplacesThem) {
  auto entry = [](int key, bool on) {
    KeyValuePairIntBoolData data;
    data.key = key;
    data.value = on;
    return data;
  };
  m_funcs.saveServerFuncIds({entry(1006, true), entry(1008, false), entry(1006, false)});
  EXPECT_TRUE(m_funcs.isServerFuncOpened(kServerFuncAccessoryDiscount));
  EXPECT_FALSE(m_funcs.isServerFuncOpened(1008));
  // An id missing from the server list counts as off, the reverse of isFuncOpened, where a missing
  // row means open.
  EXPECT_FALSE(m_funcs.isServerFuncOpened(1010));
  m_funcs.saveServerFuncIds({entry(1010, true)});
  EXPECT_FALSE(m_funcs.isServerFuncOpened(1006));
  EXPECT_TRUE(m_funcs.isServerFuncOpened(1010));
}

TEST_F(GameFuncModelTest, PendingAnnouncementsByFactionBuildingAndLevel) {
  struct Case {
    int faction;
    std::vector<int> hq8;
    std::vector<int> hq9;
    std::vector<int> institute6;
  };
  // Faction 3 shows that param1 is no bit mask: 3 shares a bit with 2, yet row 11 stays out. Only
  // "7" matches every faction.
  const Case cases[] = {
      {1, {10, 13}, {19}, {14}},
      {2, {10, 11, 13}, {19}, {14}},
      {4, {10, 12, 13}, {19}, {14}},
      {3, {10, 13}, {19}, {14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faction);
    setFaction(c.faction);
    // The same model is set up again for each faction, so the lists must be replaced; if they were
    // appended to, row 10 would show twice from the second case on.
    m_funcs.initFuncOpenData();
    EXPECT_EQ(pending(1, 8), c.hq8);
    EXPECT_EQ(pending(1, 9), c.hq9);
    EXPECT_EQ(pending(12, 6), c.institute6);
    EXPECT_TRUE(pending(12, 3).empty()) << "already reached";
    EXPECT_TRUE(pending(33, 2).empty()) << "a building the player has not";
    EXPECT_TRUE(pending(-1, 6).empty());
    EXPECT_TRUE(pending(12, -1).empty());
  }
}

TEST_F(GameFuncModelTest, AReachedLevelQueuesItsRowsOnceAndEveryLevelEventEmptiesTheQueue) {
  setFaction(2);
  m_funcs.initFuncOpenData();

  m_funcs.updateCurFuncOpenData(1, 8, true);
  EXPECT_EQ(m_funcs.queuedCount(), 3u);
  // The text is looked up in param3 of the queued rows. Row 13 carries "163" and is queued; row 14
  // carries "191" but still waits under building 12.
  EXPECT_TRUE(m_funcs.isCurDataContainsId("163"));
  EXPECT_FALSE(m_funcs.isCurDataContainsId("191"));
  EXPECT_TRUE(pending(1, 8).empty());

  // The same level again queues nothing, and empties what was queued.
  m_funcs.updateCurFuncOpenData(1, 8, true);
  EXPECT_EQ(m_funcs.queuedCount(), 0u);
  EXPECT_EQ(m_funcs.popCurOpenData(), nullptr);

  m_funcs.updateCurFuncOpenData(12, 6, true);
  EXPECT_TRUE(m_funcs.isCurDataContainsId("191"));
  EXPECT_EQ(popAll(), (std::vector<int>{14}));
  EXPECT_FALSE(m_funcs.isCurDataContainsId("191"));

  // Without queueing the rows are dropped all the same.
  m_funcs.updateCurFuncOpenData(1, 9, false);
  EXPECT_EQ(m_funcs.queuedCount(), 0u);
  EXPECT_TRUE(pending(1, 9).empty());

  // Entering the scene again rebuilds what is still ahead.
  m_funcs.initFuncOpenData();
  // updateCurFuncOpenData leaves the saved buildings alone, so the headquarters still stands at 5
  // and the rebuild finds level 8 ahead once more.
  m_funcs.updateCurFuncOpenData(1, 8, true);
  EXPECT_EQ(popAll(), (std::vector<int>{10, 11, 13}));
}

TEST_F(GameFuncModelTest, NothingIsPendingForAPlayerWithoutBuildings) {
  setFaction(1);
  // SetUp has already saved two buildings, so they are removed before the lists are built. Even
  // row 10, open to every faction, needs a headquarters to wait on.
  m_buildings.reset();
  m_funcs.initFuncOpenData();
  EXPECT_TRUE(pending(1, 8).empty());
  m_funcs.updateCurFuncOpenData(1, 8, true);
  EXPECT_EQ(m_funcs.popCurOpenData(), nullptr);
}

}  // namespace
}  // namespace zarn
