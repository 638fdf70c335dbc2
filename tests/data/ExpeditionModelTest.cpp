// The expedition model: its state, the formation edited locally and sent
// by attack(), the score event and the shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ResponderManager.h"
#include "data/ExpeditionModel.h"
#include "data/ModelFixture.h"
#include "data/SoldierModel.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/ExpeditionWire.h"
#include "support/SentRequests.h"

namespace zarn {
namespace {

// Exercises the expedition model as a local editor of the formation. saveExpeditionInfo replaces
// the whole state, the array calls then change crews and soldiers in memory, and attack() sends
// the result as one request. The fixture's event log and request recorder catch what leaves the
// model. A second fixture loads item and air force tables to check how the shop list is ordered by
// the selected units.
ExpeditionCrewInfoData crew(int64_t id) {
  ExpeditionCrewInfoData c;
  c.crewId = id;
  return c;
}

// A strength of 0 makes a dead soldier, and an index of -1 one that stands outside the formation.
ExpeditionSoldierInfoData soldier(int64_t id, int index, int strength = 10) {
  ExpeditionSoldierInfoData s;
  s.soldierId = id;
  s.arrayIndex = index;
  s.strength = strength;
  return s;
}

std::vector<int64_t> crewIds(const std::vector<ExpeditionCrewInfoData>& crews) {
  std::vector<int64_t> ids;
  for (const ExpeditionCrewInfoData& c : crews) ids.push_back(c.crewId);
  return ids;
}

// "id@index" per formation soldier, in order.
std::vector<std::string> placed(const ExpeditionArrayInfoData& array) {
  std::vector<std::string> out;
  for (const ExpeditionSoldierInfoData& s : array.soldiers)
    out.push_back(std::to_string(s.soldierId) + "@" + std::to_string(s.arrayIndex));
  return out;
}

class ExpeditionModelTest : public ::testing::Test {
protected:
  // The log is a plain member, so TearDown takes it off the bus before it is destroyed.
  void SetUp() override { ResponderManager::add(&m_events); }
  void TearDown() override { ResponderManager::remove(&m_events); }

  // Crews 1..3 and soldiers 10 (dead), 11, 12 available; a formation of
  // crew 1 and soldier 11 at index 0.
  void saveState(int mission = 2, int score = 50) {
    // Soldier 11 is given twice, here and among the available soldiers, both times at index 0, so
    // the two lists start out in agreement.
    ExpeditionArrayInfoData array;
    array.openCrewSlots = 8;
    array.crews = {crew(1)};
    array.soldiers = {soldier(11, 0)};
    m_model.saveExpeditionInfo(1, mission, 3, score, {ExpeditionMissionInfoData()},
                               {crew(1), crew(2), crew(3)},
                               {soldier(10, -1, 0), soldier(11, 0), soldier(12, -1)}, array);
  }

  ResponderManager m_bus;
  test::EventLog m_events{{kEventScoreChanged}, {}};
  ExpeditionModel m_model;
  test::SentRequests m_sent;
};

TEST_F(ExpeditionModelTest, StateIsReplacedWhole) {
  saveState();
  // The numbers passed are 1 for the map layout, 2 for the mission, 3 for the reset count and 50
  // for the score.
  EXPECT_EQ(m_model.getCurrentMission(), 2);
  EXPECT_EQ(m_model.getScore(), 50);
  EXPECT_EQ(m_model.getMapLayout(), 1);
  EXPECT_EQ(m_model.getResetCount(), 3);
  EXPECT_EQ(m_model.getMissionDatas().size(), 1u);
  EXPECT_EQ(m_model.getArrayData().openCrewSlots, 8);
  // Soldier 10 has strength 0, which leaves 11 and 12.
  EXPECT_EQ(m_model.getAliveSoldiersCount(), 2);
  ASSERT_NE(m_model.getCrewData(3), nullptr);
  EXPECT_EQ(m_model.getCrewData(4), nullptr);
  // The state's score is no change of score.
  EXPECT_TRUE(m_events.events.empty());

  // Nothing of the earlier state may remain, so look-ups that worked before now miss.
  m_model.saveExpeditionInfo(0, 0, 0, 0, {}, {}, {}, ExpeditionArrayInfoData());
  EXPECT_EQ(m_model.getAliveSoldiersCount(), 0);
  EXPECT_EQ(m_model.getCrewData(1), nullptr);
  EXPECT_TRUE(m_model.getArrayData().crews.empty());
}

TEST_F(ExpeditionModelTest, ScoreEventOnlyOnAChange) {
  saveState();
  // 50 equals the saved score and stays silent; 70 differs and raises one event.
  m_model.updateScore(50);
  EXPECT_TRUE(m_events.events.empty());
  m_model.updateScore(70);
  EXPECT_EQ(m_model.getScore(), 70);
  EXPECT_EQ(m_events.count(kEventScoreChanged), 1u);
}

TEST_F(ExpeditionModelTest, AttackSendsTheNextMissionNumberAndTheFormation) {
  // The current mission is 2, so the request must carry 3, followed by the edited formation of
  // crews 1 and 3 and soldier 11.
  saveState(2);
  m_model.addCrewToArray(3);
  m_model.attack();
  const ExpeditionArrayInfoData& array = m_model.getArrayData();
  ASSERT_EQ(crewIds(array.crews), (std::vector<int64_t>{1, 3}));
  ASSERT_EQ(array.soldiers.size(), 1u);
  const std::vector<loopback::Frame> sent = m_sent.take(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 4155);
  EXPECT_EQ(sent[0].body, test::wireBody(3, array.crews, array.soldiers));
}

TEST_F(ExpeditionModelTest, CrewsJoinOnceAndOnlyWhenAvailable) {
  saveState();
  m_model.addCrewToArray(1);  // already there
  m_model.addCrewToArray(9);  // not available
  m_model.addCrewToArray(2);
  m_model.addCrewToArray(3);
  EXPECT_EQ(crewIds(m_model.getArrayData().crews), (std::vector<int64_t>{1, 2, 3}));
  // The crews behind a removed one move up, and removing a crew that is not there changes nothing.
  m_model.removeCrewFromArray(2);
  m_model.removeCrewFromArray(9);
  EXPECT_EQ(crewIds(m_model.getArrayData().crews), (std::vector<int64_t>{1, 3}));
}

TEST_F(ExpeditionModelTest, CrewIntoASlotOnlyInsideTheSlots) {
  struct Case {
    const char* name;
    int64_t crewId;
    int index;
    std::vector<int64_t> after;
  };
  // Each case starts from crews 1 and 3. Index 0 replaces crew 1 and index 1 replaces crew 3.
  // Index 2 is refused although 8 slots are open, so the limit is the number of crews now in the
  // formation. The far negative case is the lowest int, written as a subtraction because
  // 2147483648 does not fit an int.
  const Case cases[] = {
      {"first slot", 2, 0, {2, 3}},
      {"last slot", 2, 1, {1, 2}},
      {"past the slots", 2, 2, {1, 3}},
      {"negative", 2, -1, {1, 3}},
      {"far negative", 2, -2147483647 - 1, {1, 3}},
      {"already in the formation", 3, 0, {1, 3}},
      {"not available", 9, 0, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Saved anew for each case, since the one before may have changed the formation.
    saveState();
    m_model.addCrewToArray(3);
    m_model.addCrewToArrayIndex(c.crewId, c.index);
    EXPECT_EQ(crewIds(m_model.getArrayData().crews), c.after);
  }
}

TEST_F(ExpeditionModelTest, SoldiersJoinMoveAndLeave) {
  saveState();
  m_model.addSoldierToArray(12, 3);
  EXPECT_EQ(m_model.getSoldierData(12)->arrayIndex, 3);  // the available one takes the index
  m_model.addSoldierToArray(11, 4);                      // already there: it moves
  m_model.addSoldierToArray(99, 5);                      // not available
  // Soldier 11 went from index 0 to 4 but kept its place in the list; 12 was appended behind it.
  EXPECT_EQ(placed(m_model.getArrayData()), (std::vector<std::string>{"11@4", "12@3"}));

  m_model.changeSoldierArrayIndex(12, 1);
  m_model.changeSoldierArrayIndex(10, 2);  // not in the formation
  EXPECT_EQ(placed(m_model.getArrayData()), (std::vector<std::string>{"11@4", "12@1"}));

  // The result is the index the soldier held, here 4, or -1 when it was not in the formation.
  EXPECT_EQ(m_model.removeSoldierFromArray(11), 4);
  EXPECT_EQ(m_model.removeSoldierFromArray(11), -1);
  EXPECT_EQ(m_model.removeSoldierFromArray(10), -1);
  EXPECT_EQ(placed(m_model.getArrayData()), (std::vector<std::string>{"12@1"}));
}

TEST_F(ExpeditionModelTest, ExchangeSwapsOrMovesALoneSoldier) {
  struct Case {
    const char* name;
    int i;
    int j;
    std::vector<std::string> after;
  };
  // Each case starts with 11 at index 0 and 12 at index 1. Only the indexes change, never the
  // order of the list: exchanging 0 and 2 finds nobody at 2, so 11 simply moves there.
  const Case cases[] = {
      {"both held", 0, 1, {"11@1", "12@0"}},
      {"only the first held", 0, 2, {"11@2", "12@1"}},
      {"only the second held", 2, 1, {"11@0", "12@2"}},
      {"both empty", 2, 3, {"11@0", "12@1"}},
      {"same index", 1, 1, {"11@0", "12@1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saveState();
    m_model.addSoldierToArray(12, 1);
    m_model.exchangeSoldiersArrayIndex(c.i, c.j);
    EXPECT_EQ(placed(m_model.getArrayData()), c.after);
  }
}

TEST_F(ExpeditionModelTest, ShopItemsUpdateByIdOnly) {
  ExpeditionShopItemInfoData a;
  a.id = 1;
  a.itemId = 500;
  // The copy shares item 500 with the first entry, so an update that matched by item instead of id
  // would change both.
  ExpeditionShopItemInfoData b = a;
  b.id = 2;
  m_model.saveShopInfo({a, b});
  m_model.updateShopItem(2, 7, 8);
  // No entry has id 3, so nothing is changed or added.
  m_model.updateShopItem(3, 9, 9);
  ASSERT_EQ(m_model.getShopDatas().size(), 2u);
  EXPECT_EQ(m_model.getShopDatas()[0].remaining, 0);
  EXPECT_EQ(m_model.getShopDatas()[1].remaining, 7);
  EXPECT_EQ(m_model.getShopDatas()[1].limit, 8);
  m_model.saveShopInfo({});
  EXPECT_TRUE(m_model.getShopDatas().empty());
}

// Loads the tables that link a shop item to a unit: the item's relatedId is compared with the
// unit's baseTmplId. Item 604 has relatedId 0 and so belongs to none of the three units.
class ExpeditionShopOrderTest : public test::ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Units 1 and 2 are of base 40, unit 3 of base 41.
    loadTables<ItemTemplate, AirBorneTemplate>({
        test::table<ItemTemplate>({
            test::row<ItemTemplate>({{"id", "601"}, {"relatedId", "40"}}),
            test::row<ItemTemplate>({{"id", "602"}, {"relatedId", "41"}}),
            test::row<ItemTemplate>({{"id", "603"}, {"relatedId", "40"}}),
            test::row<ItemTemplate>({{"id", "604"}, {"relatedId", "0"}}),
        }),
        test::table<AirBorneTemplate>({
            test::row<AirBorneTemplate>({{"id", "1"}, {"baseTmplId", "40"}}),
            test::row<AirBorneTemplate>({{"id", "2"}, {"baseTmplId", "40"}}),
            test::row<AirBorneTemplate>({{"id", "3"}, {"baseTmplId", "41"}}),
        }),
    });
  }
  // Shop item n sells item 600 + n; item 605 has no row.
  std::vector<int> sortedIds() {
    std::vector<ExpeditionShopItemInfoData> items;
    for (int n = 1; n <= 5; ++n) {
      items.emplace_back();
      items.back().id = n;
      items.back().itemId = 600 + n;
    }
    m_model.saveShopInfo(items);
    std::vector<int> ids;
    // The ids are collected in the order returned; the check below then compares the stored list's
    // front with them.
    for (const ExpeditionShopItemInfoData& item : m_model.getSortShopDatas()) ids.push_back(item.id);
    // In place: the stored list has the same order.
    EXPECT_EQ(m_model.getShopDatas().front().id, ids.front());
    return ids;
  }

  ExpeditionModel m_model;
};

TEST_F(ExpeditionShopOrderTest, ItemsOfTheSelectedAirForceComeFirstEachGroupInItsOrder) {
  struct Case {
    const char* name;
    std::vector<int> selected;
    std::vector<int> order;
  };
  // Unit 2 has base 40, which items 601 and 603 relate to, so entries 1 and 3 come first and 2, 4,
  // 5 follow in their saved order. Units 3 and 1 cover both bases and bring 1, 2, 3 to the front,
  // in list order and not in the order of selection.
  const Case cases[] = {
      {"one unit", {2}, {1, 3, 2, 4, 5}},
      {"both bases", {3, 1}, {1, 2, 3, 4, 5}},
      {"the other base", {3}, {2, 1, 3, 4, 5}},
      {"none selected", {}, {1, 2, 3, 4, 5}},
  };
  // One soldier model serves all the cases, and each update replaces the selection before it.
  SoldierModel soldiers;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    soldiers.updateAirForceSelect(c.selected, 2, 2);
    EXPECT_EQ(sortedIds(), c.order);
  }
}

TEST_F(ExpeditionShopOrderTest, WithoutTheSoldierModelTheOrderStays) {
  // With no soldier model alive there is no selection to ask for, and the list keeps its saved
  // order.
  EXPECT_EQ(sortedIds(), (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace zarn
