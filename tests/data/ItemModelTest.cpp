// The item model's bags: placement by bag and sub-bag, the new-item
// counters, counts by template, the filters, fragments and drop sources,
// capacities, reset, and the data manager's handling of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ResManager.h"
#include "data/DataManager.h"
#include "data/ItemModel.h"
#include "data/ModelFixture.h"
#include "data/RecordBuilders.h"
#include "data/UpCheckModel.h"
#include "data/UpCheckProbe.h"
#include "data/template/EconomyTemplates.h"
#include "data/template/WorldTemplates.h"
#include "support/ScratchFolders.h"

namespace zarn {
namespace {

using test::item;

// Ids of the fixture rows: 1xx main bag, 2xx sub-bags, 3xx fragments.
constexpr int kGold = 101, kToken = 102, kAToken = 103, kSpeedUp = 221, kShield = 222, kCard = 223;
// In the 2xx and 3xx ids the last two digits repeat the sub-bag or fragment type: 223 has type 23
// and 322 fragment type 22. The table puts kOddBag in bag 7, which the model does not have.
constexpr int kOfficerPart = 322, kTankPart = 323, kBlueprint = 321, kOddBag = 401;

// The icon is wrapped in quotes because the row becomes Lua text and that column is a string; the
// other columns are written as bare numbers.
std::string itemRow(int id, int bag, int type, int fragmentType, const char* icon, int functionId) {
  return test::row<ItemTemplate>({{"id", std::to_string(id)},
                                  {"identityTypeId", std::to_string(bag)},
                                  {"typeId", std::to_string(type)},
                                  {"fragmentTypeId", std::to_string(fragmentType)},
                                  {"iconId", std::string("\"") + icon + "\""},
                                  {"functionId", std::to_string(functionId)}});
}

std::vector<std::string> uuidsOf(const std::vector<SItemData>& list) {
  std::vector<std::string> out;
  for (const SItemData& data : list) out.push_back(data.item.uuid);
  // Sorted so that the comparisons do not depend on the order in which a bag hands out its items.
  std::sort(out.begin(), out.end());
  return out;
}

// Watches the model from three sides: its queries, the item-changed events it raises, and the
// upgrade checks it triggers. One probe per fixture item writes the item's id to m_upChecks, so a
// test can see which items were checked again and in what order.
class ItemModelTest : public test::ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    loadTables<ItemTemplate, FragmentMappingTemplate, MissionDropTemplate>({
        test::table<ItemTemplate>({
            itemRow(kGold, 1, 11, 0, "1001", 3),
            itemRow(kToken, 1, 0, 0, "101", 31),
            itemRow(kAToken, 1, 0, 0, "102", 32),
            itemRow(kSpeedUp, 2, 21, 0, "2001", 21),
            itemRow(kShield, 2, 22, 0, "2002", 22),
            itemRow(kCard, 2, 23, 0, "2003", 23),
            itemRow(kOfficerPart, 3, 30, 22, "3001", 30),
            itemRow(kTankPart, 3, 30, 23, "3002", 30),
            itemRow(kBlueprint, 3, 23, 21, "3003", 30),
            itemRow(kOddBag, 7, 0, 0, "4001", 0),
        }),
        test::table<FragmentMappingTemplate>({
            test::row<FragmentMappingTemplate>({{"id", "1"}, {"itemId", "321"}, {"fragmentId", "323"}}),
            test::row<FragmentMappingTemplate>({{"id", "2"}, {"itemId", "223"}, {"fragmentId", "322"}}),
            test::row<FragmentMappingTemplate>({{"id", "3"}, {"itemId", "321"}, {"fragmentId", "999"}}),
        }),
        test::table<MissionDropTemplate>({
            dropRow(1, kTankPart, 12, 4),
            dropRow(2, kTankPart, 5, 9),
            dropRow(3, kGold, 1, 1),
            dropRow(4, kTankPart, 10, 2),
            dropRow(5, kTankPart, 5, 3),
        }),
    });
    // The log is emptied before it starts to listen, so a test only sees events raised by its own
    // calls.
    m_itemEvents.events.clear();
    ResponderManager::add(&m_itemEvents);
    for (int id :
         {kGold, kToken, kAToken, kSpeedUp, kShield, kCard, kOfficerPart, kTankPart, kBlueprint, kOddBag}) {
      // The checks are given raw pointers to the probes. Holding each probe through a unique_ptr
      // keeps its address fixed while the vector grows.
      m_listeners.push_back(std::make_unique<test::UpCheckProbe>());
      m_listeners.back()->onItem = [this, id] { m_upChecks.push_back(id); };
      m_checks.addItemEvent(id, m_listeners.back().get());
    }
  }
  void TearDown() override {
    // The checks must let go of the probes here. Members are destroyed in reverse order, so
    // m_listeners dies before m_checks, which would otherwise be left with dangling pointers.
    m_checks.reset();
    ResponderManager::remove(&m_itemEvents);
    ModelTest::TearDown();
  }
  static std::string dropRow(int id, int itemId, int npcLevel, int missionId) {
    return test::row<MissionDropTemplate>({{"id", std::to_string(id)},
                                           {"itemId", std::to_string(itemId)},
                                           {"npcLevel", std::to_string(npcLevel)},
                                           {"missionId", std::to_string(missionId)}});
  }

  ItemModel m_items;
  test::EventLog m_itemEvents{{kEventItemChanged}, {}};
  // The item re-tests of the upgrade checks, in order.
  std::vector<int> m_upChecks;
  UpCheckModel m_checks;
  std::vector<std::unique_ptr<test::UpCheckProbe>> m_listeners;
};

TEST_F(ItemModelTest, SavedItemsGoToTheirBagAndSubBag) {
  m_items.saveItems(1, {item(1, "a", kGold, 5)});
  // The last argument of each item is its sub-bag. Sub-bag 24 does not exist, so "lost" is dropped
  // even though its template is known.
  m_items.saveItems(2, {item(2, "b", kSpeedUp, 1, 21), item(2, "c", kShield, 1, 22),
                        item(2, "d", kCard, 1, 23), item(2, "lost", kShield, 1, 24)});
  m_items.saveItems(3, {item(3, "e", kTankPart, 7)});
  m_items.saveItems(4, {item(4, "f", kGold, 1)});

  EXPECT_EQ(m_items.getMainBag().count("a"), 1u);
  EXPECT_EQ(m_items.getSubBag(21)->count("b"), 1u);
  EXPECT_EQ(m_items.getSubBag(22)->count("c"), 1u);
  EXPECT_EQ(m_items.getSubBag(23)->count("d"), 1u);
  EXPECT_EQ(m_items.getSubBag(24), nullptr);
  EXPECT_EQ(m_items.getThirdBag().count("e"), 1u);
  EXPECT_EQ(m_items.getItemByUuid("lost"), nullptr);
  EXPECT_EQ(m_items.getItemByUuid("f"), nullptr);
  // A full list adds to what is there and raises nothing.
  m_items.saveItems(1, {item(1, "g", kToken, 1)});
  // The second list for bag 1 is merged with the first, so "a" and "g" are both there.
  EXPECT_EQ(m_items.getMainBag().size(), 2u);
  EXPECT_TRUE(m_itemEvents.events.empty());
  for (int c = 0; c < ItemModel::kCounterCount; ++c)
    EXPECT_EQ(m_items.getNewCount(static_cast<ItemModel::Counter>(c)), 0);
  EXPECT_TRUE(m_upChecks.empty());
}

// The result is true for a new uuid or a larger count. Going from 5 to 6 is a gain, while 6 to 6
// and 6 to 2 are not, although the record is still replaced.
TEST_F(ItemModelTest, AStoreSaysWhetherThePlayerGotMore) {
  ItemModel::BagMap bag;
  EXPECT_TRUE(ItemModel::saveItemIntoBag(bag, item(1, "a", kGold, 5)));
  EXPECT_TRUE(ItemModel::saveItemIntoBag(bag, item(1, "a", kGold, 6)));
  EXPECT_FALSE(ItemModel::saveItemIntoBag(bag, item(1, "a", kGold, 6)));
  EXPECT_FALSE(ItemModel::saveItemIntoBag(bag, item(1, "a", kToken, 2)));
  // Every field is overwritten, the template too.
  EXPECT_EQ(bag.at("a").item.templateId, kToken);
  EXPECT_EQ(bag.at("a").item.count, 2);
}

// The main bag has a single counter. The second bag picks its counter by the item's sub-bag, the
// third by the fragment type of the template, so kTankPart raises the one for 23.
TEST_F(ItemModelTest, UpdatesRaiseTheMatchingCounter) {
  struct Case {
    CommonItem item;
    ItemModel::Counter counter;  // kCounterCount: none
  };
  const Case cases[] = {
      {item(1, "m", kGold, 1), ItemModel::kNewMain},
      {item(2, "s22", kShield, 1, 22), ItemModel::kNewSub22},
      {item(2, "s23", kCard, 1, 23), ItemModel::kNewSub23},
      {item(2, "s21", kSpeedUp, 1, 21), ItemModel::kNewSub21},
      {item(3, "t22", kOfficerPart, 1), ItemModel::kNewThird22},
      {item(3, "t23", kTankPart, 1), ItemModel::kNewThird23},
      {item(3, "t21", kBlueprint, 1), ItemModel::kNewThird21},
      // Stored, but no counter without a template row.
      {item(3, "t?", 9999, 1), ItemModel::kCounterCount},
      // Not stored at all.
      {item(2, "s99", kShield, 1, 99), ItemModel::kCounterCount},
      {item(5, "b5", kGold, 1), ItemModel::kCounterCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item.uuid);
    // A new model for every case, so the counters start at zero and at most one of them may read
    // 1.
    ItemModel model;
    m_itemEvents.events.clear();
    model.itemUpdate(c.item);
    for (int k = 0; k < ItemModel::kCounterCount; ++k)
      EXPECT_EQ(model.getNewCount(static_cast<ItemModel::Counter>(k)), k == c.counter ? 1 : 0) << k;
    // The event is raised once for every update, including the items that are not stored at all.
    EXPECT_EQ(m_itemEvents.count(kEventItemChanged), 1u);
  }
  ItemModel model;
  model.itemUpdate(item(3, "t?", 9999, 1));
  // An item without a template is still kept and found by uuid, so callers of getTemplate have to
  // allow for null.
  EXPECT_NE(model.getItemByUuid("t?"), nullptr);
  EXPECT_EQ(model.getItemByUuid("t?")->getTemplate(), nullptr);
}

TEST_F(ItemModelTest, ASmallerStackOfAKnownUuidRaisesNoCounterButStillTellsTheHud) {
  m_items.itemUpdate(item(1, "a", kGold, 5));
  m_items.itemUpdate(item(1, "a", kGold, 3));
  EXPECT_EQ(m_items.getNewCount(ItemModel::kNewMain), 1);
  EXPECT_EQ(m_itemEvents.count(kEventItemChanged), 2u);
  EXPECT_EQ(m_items.getItemCount(kGold), 3);
  // The comparison is with the last stored count, not the highest one seen: after 5 and then 3, an
  // update to 4 is a gain and raises the counter to 2.
  m_items.itemUpdate(item(1, "a", kGold, 4));
  EXPECT_EQ(m_items.getNewCount(ItemModel::kNewMain), 2);
  m_items.clearNewCount(ItemModel::kNewMain);
  EXPECT_EQ(m_items.getNewCount(ItemModel::kNewMain), 0);
}

TEST_F(ItemModelTest, ACounterStopsAtItsLargestValue) {
  // Each uuid is new, so every update raises the counter by one until it reaches 32767, the
  // largest value of a signed 16-bit number. One more must neither wrap round nor change it.
  for (int i = 0; i < 32767; ++i) m_items.itemUpdate(item(1, std::to_string(i), kGold, 1));
  m_items.itemUpdate(item(1, "one more", kGold, 1));
  EXPECT_EQ(m_items.getNewCount(ItemModel::kNewMain), 32767);
}

// Only updates in bag 2 trigger a check, and a count falling to 0 does so as well. Removal
// triggers one only if the uuid was really there.
TEST_F(ItemModelTest, UpgradeMarksFollowTheSecondBag) {
  m_items.itemUpdate(item(1, "a", kGold, 1));
  m_items.itemUpdate(item(2, "b", kShield, 1, 22));
  m_items.itemUpdate(item(2, "b", kShield, 0, 22));
  m_items.itemUpdate(item(3, "c", kTankPart, 1));
  EXPECT_EQ(m_upChecks, (std::vector<int>{kShield, kShield}));

  m_upChecks.clear();
  m_items.itemRemove(2, 0, "b");
  m_items.itemRemove(2, 0, "b");  // already gone
  m_items.itemRemove(1, 0, "a");
  EXPECT_EQ(m_upChecks, (std::vector<int>{kShield}));
  // A removal raises no event.
  EXPECT_EQ(m_itemEvents.count(kEventItemChanged), 4u);
}

TEST_F(ItemModelTest, RemovalFindsTheUuidInItsBag) {
  m_items.saveItems(1, {item(1, "x", kGold, 1)});
  m_items.saveItems(2, {item(2, "y", kCard, 1, 23)});
  m_items.saveItems(3, {item(3, "z", kTankPart, 1)});
  // The wrong bag leaves it alone.
  m_items.itemRemove(3, 0, "x");
  m_items.itemRemove(1, 0, "y");
  EXPECT_NE(m_items.getItemByUuid("x"), nullptr);
  EXPECT_NE(m_items.getItemByUuid("y"), nullptr);
  m_items.itemRemove(1, 0, "x");
  // The sub-bag is given as 0 although the card lies in 23, so removal from bag 2 finds the uuid
  // without being told the right sub-bag.
  m_items.itemRemove(2, 0, "y");
  m_items.itemRemove(3, 0, "z");
  EXPECT_EQ(m_items.getItemByUuid("x"), nullptr);
  EXPECT_EQ(m_items.getItemByUuid("y"), nullptr);
  EXPECT_EQ(m_items.getItemByUuid("z"), nullptr);
}

TEST_F(ItemModelTest, CountsComeFromOneStackOfTheBagTheTableNames) {
  m_items.saveItems(1, {item(1, "a", kGold, 5), item(1, "b", kGold, 7)});
  // The two stacks of 5 and 7 are not added up. Which one is found is left open, so either count
  // is accepted, but 12 must not count as enough.
  const int count = m_items.getItemCount(kGold);
  EXPECT_TRUE(count == 5 || count == 7) << count;
  EXPECT_TRUE(m_items.isEnoughItem(kGold, count));
  EXPECT_FALSE(m_items.isEnoughItem(kGold, 12));

  // The table says the shield lives in sub-bag 22; a stray copy in 23 is not found.
  m_items.saveItems(2, {item(2, "s", kShield, 3, 23)});
  EXPECT_EQ(m_items.getItemByTmpId(kShield), nullptr);
  // The count is 2 and not 5, because the stray stack of 3 in the other sub-bag is still ignored.
  m_items.saveItems(2, {item(2, "t", kShield, 2, 22)});
  EXPECT_EQ(m_items.getItemCount(kShield), 2);

  EXPECT_EQ(m_items.getItemByTmpId(9999), nullptr);
  EXPECT_EQ(m_items.getItemCount(9999), 0);
  // An item that is not held is never enough, even when the amount asked for is 0.
  EXPECT_FALSE(m_items.isEnoughItem(9999, 0));
  m_items.saveItems(1, {item(1, "odd", kOddBag, 1)});
  // The item does sit in the main bag, but the search follows the table to bag 7 and finds
  // nothing.
  EXPECT_EQ(m_items.getItemByTmpId(kOddBag), nullptr);
}

TEST_F(ItemModelTest, ListsByBagKindFunctionAndToken) {
  m_items.saveItems(1, {item(1, "gold", kGold, 1), item(1, "tok", kToken, 1), item(1, "atok", kAToken, 1),
                        item(1, "unknown", 9999, 1)});
  m_items.saveItems(
      2, {item(2, "s21", kSpeedUp, 1, 21), item(2, "s22", kShield, 1, 22), item(2, "s23", kCard, 1, 23)});
  m_items.saveItems(3, {item(3, "p22", kOfficerPart, 1), item(3, "p23", kTankPart, 1),
                        item(3, "p21", kBlueprint, 1), item(3, "p?", 9999, 1)});
  using List = std::vector<std::string>;
  struct Case {
    int bag, kind;
    List uuids;
  };
  // Kinds 1, 2 and 3 stand for types 22, 23 and 21, in that order. The main bag returns
  // everything, even an item without a template, while in bag 3 the item "p?" fits no kind and is
  // left out.
  const Case cases[] = {
      {1, 0, {"atok", "gold", "tok", "unknown"}},
      {2, 1, {"s22"}},
      {2, 2, {"s23"}},
      {2, 3, {"s21"}},
      {2, 4, {}},
      {3, 1, {"p22"}},
      {3, 2, {"p23"}},
      {3, 3, {"p21"}},
      {3, 0, {}},
      {4, 1, {}},
  };
  std::vector<SItemData> out;
  for (const Case& c : cases) {
    out.assign(3, SItemData());  // stale content is cleared
    m_items.getItemsByBagId(c.bag, out, c.kind);
    EXPECT_EQ(uuidsOf(out), c.uuids) << c.bag << "/" << c.kind;
  }
  m_items.getItemsByFunctionId(1, out, 31);
  EXPECT_EQ(uuidsOf(out), List{"tok"});
  m_items.getItemsByFunctionId(3, out, 30);
  EXPECT_EQ(uuidsOf(out), (List{"p21", "p22", "p23"}));
  // The shield has function 22 and is held, yet the list is empty: the filter by function does not
  // look into the sub-bags of bag 2.
  m_items.getItemsByFunctionId(2, out, 22);
  EXPECT_TRUE(out.empty());
  m_items.getTokenItem(out);
  EXPECT_EQ(uuidsOf(out), List{"tok"});
  m_items.getATokenItem(out);
  EXPECT_EQ(uuidsOf(out), List{"atok"});
}

TEST_F(ItemModelTest, FragmentsAndTheirItems) {
  // Mapping rows 1 and 3 both name item 321, with fragments 323 and 999. The row with the lower id
  // wins, and an item without a mapping gives 0.
  EXPECT_EQ(ItemModel::getFragmentItemId(kBlueprint), kTankPart);  // the first row by id
  EXPECT_EQ(ItemModel::getFragmentItemId(kGold), 0);
  const FragmentMappingTemplate* row = ItemModel::getItemIdByFragmentId(kOfficerPart);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->itemId, kCard);
  EXPECT_EQ(ItemModel::getItemIdByFragmentId(kOfficerPart), row);
  // The result is the table's own row and not a copy, so callers must not delete it or keep it
  // after the table is destroyed.
  EXPECT_EQ(row, FragmentMappingTemplate::Instance()->get(2));
  EXPECT_EQ(ItemModel::getItemIdByFragmentId(12345), nullptr);
}

TEST_F(ItemModelTest, DropSourcesSplitByTheLevelAndSortByLevelThenMission) {
  // Both lists start with a null entry. The helper below would crash on it, so the call has to
  // clear them first.
  std::vector<MissionDropTemplate*> reached(1, nullptr), notReached(1, nullptr);
  ItemModel::getMissionDropData(kTankPart, 10, reached, notReached);
  auto ids = [](const std::vector<MissionDropTemplate*>& rows) {
    std::vector<int> out;
    for (const MissionDropTemplate* r : rows) out.push_back(r->id);
    return out;
  };
  // npcLevel 5 (missions 3 and 9) and 10 reach; 12 does not.
  EXPECT_EQ(ids(reached), (std::vector<int>{5, 2, 4}));
  EXPECT_EQ(ids(notReached), (std::vector<int>{1}));
  EXPECT_EQ(reached.front(), MissionDropTemplate::Instance()->get(5));
  ItemModel::getMissionDropData(777, 10, reached, notReached);
  EXPECT_TRUE(reached.empty());
  EXPECT_TRUE(notReached.empty());
}

// Bags are numbered from 1 to 3. For another number setCapacity refuses and returns false, and
// getCapacity gives 0.
TEST_F(ItemModelTest, CapacitiesOfTheThreeBags) {
  for (int bag = 1; bag <= 3; ++bag) EXPECT_EQ(m_items.getCapacity(bag), ItemModel::kDefaultCapacity);
  EXPECT_TRUE(m_items.setCapacity(2, 450));
  EXPECT_FALSE(m_items.setCapacity(4, 1));
  EXPECT_FALSE(m_items.setCapacity(0, 1));
  EXPECT_EQ(m_items.getCapacity(2), 450);
  EXPECT_EQ(m_items.getCapacity(4), 0);
}

// Reset clears only the items. The new-item counters and the capacities survive, so code that
// needs them at their starting values has to set them itself.
TEST_F(ItemModelTest, ResetEmptiesTheBagsAndKeepsTheCounters) {
  m_items.itemUpdate(item(1, "a", kGold, 1));
  m_items.itemUpdate(item(2, "b", kShield, 1, 22));
  m_items.itemUpdate(item(3, "c", kTankPart, 1));
  m_items.setCapacity(1, 10);
  m_items.reset();
  for (const char* uuid : {"a", "b", "c"}) EXPECT_EQ(m_items.getItemByUuid(uuid), nullptr);
  EXPECT_EQ(m_items.getNewCount(ItemModel::kNewMain), 1);
  EXPECT_EQ(m_items.getNewCount(ItemModel::kNewSub22), 1);
  EXPECT_EQ(m_items.getCapacity(1), 10);
}

// Declares no item model of its own, so the instance seen in the test is the one the data manager
// creates.
class ItemModelManagerTest : public test::ScratchFolderTest {
protected:
  plat::LogCapture m_log;
  ResManager m_res;
};

TEST_F(ItemModelManagerTest, TheDataManagerMakesResetsAndDropsIt) {
  auto data = std::make_unique<DataManager>();
  data->init();
  ItemModel* items = ItemModel::Instance();
  ASSERT_NE(items, nullptr);
  items->saveItems(1, {item(1, "a", kGold, 1)});
  // This resets the manager's models and keeps them alive, so the pointer taken above stays
  // usable. The later data.reset() is the smart pointer's and destroys the manager, after which
  // that pointer must not be used.
  data->reset();
  EXPECT_EQ(items->getItemByUuid("a"), nullptr);
  data.reset();
  EXPECT_EQ(ItemModel::Instance(), nullptr);
}

}  // namespace
}  // namespace zarn
