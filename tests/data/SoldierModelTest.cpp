// The soldier model: owned soldiers and their events, the research list,
// formation look-ups and fullness, the formation save, the air force with
// its placeholders and selection, property values, and the pre-checks with
// their toasts.
#include "data/SoldierModel.h"
#include "data/RecordBuilders.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/ModelFixture.h"
#include "data/PlayerModel.h"
#include "data/UpCheckModel.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "data/upcheck/AirForceUpData.h"
#include "data/upcheck/SoldierAccessoryUpData.h"
#include "net/protocol/SoldierWire.h"

namespace zarn {
namespace {

using test::building;

using test::SEvent;

// Unit types: 100 (base, next 101), 101 (level 2 of 100), 200 (base, takes
// no room), 300 (base, research level 18), 400 (base, research level 19).
constexpr int kTank = 100, kTank2 = 101, kGhost = 200, kFar = 300, kTooFar = 400;
constexpr int kPart = 901;  // an item of the main bag

// Builds the script text of one unit row. The growth columns are the same for each unit (damage
// 100 plus 10 a level, hp 1000 plus 50, crit 5 without growth), and the property test relies on
// these numbers. With itemNum 0 the item id is written as 0 too, so the row asks for no material.
std::string soldierRow(int id, int base, int next, int population, int needLevel, int itemNum = 0,
                       int gold = 0) {
  return test::row<SoldierTemplate>({{"id", std::to_string(id)},
                                     {"baseTempId", std::to_string(base)},
                                     {"nextLevelId", std::to_string(next)},
                                     {"population", std::to_string(population)},
                                     {"researchNeedLevel", std::to_string(needLevel)},
                                     {"damage", "100"},
                                     {"damageGrow", "10"},
                                     {"hp", "1000"},
                                     {"hpGrow", "50"},
                                     {"armor", "20"},
                                     {"armorGrow", "2"},
                                     {"crit", "5"},
                                     {"itemId1", itemNum ? std::to_string(kPart) : "0"},
                                     {"itemNum1", std::to_string(itemNum)},
                                     {"needGold", std::to_string(gold)}});
}

// One builder serves both air tables because they share these column names. In this data the
// airborne rows use category 4 and the aeroplane rows category 5.
template <typename Table>
std::string airRow(int id, int base, int level, int camp, int category, int needLevel = 0, int gold = 0) {
  return test::row<Table>({{"id", std::to_string(id)},
                           {"baseTmplId", std::to_string(base)},
                           {"level", std::to_string(level)},
                           {"camp", std::to_string(camp)},
                           {"category", std::to_string(category)},
                           {"researchNeedLevel", std::to_string(needLevel)},
                           {"needGold", std::to_string(gold)}});
}

// Unlike the builder of the same name in RecordBuilders.h, the third argument here is the count
// and the level comes fourth.
SoldierDetailInfoData soldier(int64_t uuid, int templateId, int count = 10, int level = 1, int injured = 0) {
  SoldierDetailInfoData s;
  s.uuid = uuid;
  s.templateId = templateId;
  s.count = count;
  s.level = level;
  s.injured = injured;
  return s;
}

// The slot is a number stored in the record, not its place in the vector; several tests leave gaps
// or put slots out of order to keep the two apart.
ArrayArmyInfoData army(int slot, int64_t uuid, int count) {
  ArrayArmyInfoData a;
  a.slot = slot;
  a.soldierUuid = uuid;
  a.count = count;
  return a;
}

// The index is the formation's own number, counted from 1 in these tests, while the crew order in
// the vector gives the crew positions.
ArrayInfoData formation(int index, int capacity, std::vector<ArrayArmyInfoData> armies,
                        std::vector<int64_t> crews = {}) {
  ArrayInfoData a;
  a.index = index;
  a.capacity = capacity;
  a.armies = std::move(armies);
  for (int64_t id : crews) {
    a.crews.emplace_back();
    a.crews.back().petId = id;
  }
  return a;
}

// The player, building and item models are real ones. The soldier model is handed no reference to
// them, yet its checks follow what a test stores there, so a test sets gold, levels and parts
// through those models.
class SoldierModelTest : public test::ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Gives one tip a real text with a number in it, so the toasts can prove which level was
    // passed. The other tips are compared by their keys.
    ASSERT_TRUE(run(R"(Lang.accessory_txt_tips_1 = "needs level %d")"));
    m_lang.init();
    // The tables and their script texts are listed in the same order. Formations open at levels 1,
    // 10 and 20 and crews at 1, 5 and 15. Air units 11 and 12 are two levels of one unit, as are
    // 51 and 52, while 21 and 31 differ from them in camp.
    loadTables<SoldierTemplate, ItemTemplate, AirBorneTemplate, AirPlaneTemplate, HumanLevelArraysTemplate,
               HumanLevelCrewsTemplate, AccessoriesTemplate, SoldierSkillTemplate>({
        test::table<SoldierTemplate>({
            soldierRow(kTank, kTank, kTank2, 2, 1),
            soldierRow(kTank2, kTank, 0, 2, 5, 2, 500),
            soldierRow(kGhost, kGhost, 0, 0, 1),
            soldierRow(kFar, kFar, 0, 1, 18),
            soldierRow(kTooFar, kTooFar, 0, 1, 19),
        }),
        test::table<ItemTemplate>(
            {test::row<ItemTemplate>({{"id", std::to_string(kPart)}, {"identityTypeId", "1"}})}),
        test::table<AirBorneTemplate>(
            {airRow<AirBorneTemplate>(11, 11, 1, 1, 4), airRow<AirBorneTemplate>(12, 11, 2, 1, 4, 3),
             airRow<AirBorneTemplate>(21, 21, 1, 2, 4), airRow<AirBorneTemplate>(31, 31, 1, 3, 4, 5, 100)}),
        test::table<AirPlaneTemplate>(
            {airRow<AirPlaneTemplate>(51, 51, 1, 1, 5), airRow<AirPlaneTemplate>(52, 51, 2, 1, 5, 0, 100)}),
        "HumanLevelArraysTemplate = { size = 3, {id = 1, openLevel = 1}, {id = 2, openLevel = 10}, "
        "{id = 3, openLevel = 20} }",
        "HumanLevelCrewsTemplate = { size = 3, {id = 1, openLevel = 1}, {id = 2, openLevel = 5}, "
        "{id = 3, openLevel = 15} }",
        test::table<AccessoriesTemplate>({
            test::row<AccessoriesTemplate>({{"id", "1"}, {"type", "2"}, {"level", "5"}}),
            test::row<AccessoriesTemplate>({{"id", "2"}, {"type", "1"}, {"level", "4"}}),
            test::row<AccessoriesTemplate>({{"id", "3"}, {"type", "2"}, {"level", "1"}, {"needGold", "100"}}),
        }),
        test::table<SoldierSkillTemplate>({
            test::row<SoldierSkillTemplate>({{"id", "1"}, {"nextNeedLevel", "4"}, {"needFood", "50"}}),
        }),
    });
    ResponderManager::add(&m_soldierEvents);
    ResponderManager::add(&m_recounts);
  }
  // The manager was given the addresses of these logs, so they must be taken out before the
  // fixture and its members are destroyed.
  void TearDown() override {
    ResponderManager::remove(&m_recounts);
    ResponderManager::remove(&m_soldierEvents);
    ModelTest::TearDown();
  }

  // A player holding `gold` gold, with resources 0..10.
  void setGold(int gold) {
    // Starts from a fresh record, so everything but gold is at its default and the other
    // resources, food among them, are 0. A faction set earlier is not carried over.
    HumanInfoData human;
    human.resources.assign(11, 0);
    human.resources[3] = gold;
    m_player.setHuman(human);
  }
  // Hands bag 1 a list with a single stack. The uuid is the same in each call, so a second call
  // names the same stack with another count.
  void giveParts(short count) {
    CommonItem item;
    item.bag = 1;
    item.uuid = "p";
    item.templateId = kPart;
    item.count = count;
    m_items.saveItems(1, {item});
  }

  // Members are destroyed in reverse order, so the upgrade checks declared further down go away
  // before the models whose changes they follow.
  PlayerModel m_player;
  BuildingModel m_buildings;
  ItemModel m_items;
  SoldierModel m_model;
  test::EventLog m_soldierEvents{{kEventSoldierAdded, kEventAirForceChanged}, {kEventSoldierAdded, kEventAirForceChanged}};
  // The upgrade checks the soldier and air-force changes reach; each
  // change they hear ends in a recount.
  UpCheckModel m_checks;
  test::EventLog m_recounts{{kEventRecounted}, {}};
};

TEST_F(SoldierModelTest, ANewSoldierIsAnnouncedOnceAndEveryUpdateReachesTheUpgradeChecks) {
  m_model.updateSoldierDetailInfo(soldier(7, kTank, 5));
  // Same uuid, next unit level: this must overwrite the stored record, not add a second one.
  SoldierDetailInfoData changed = soldier(7, kTank2, 9);
  m_model.updateSoldierDetailInfo(changed);

  // One event for two updates, carrying the template id of the first. The literal pins the event's
  // number, so renumbering the constant fails here.
  EXPECT_EQ(m_soldierEvents.events, (std::vector<SEvent>{{200024, kTank}}));
  EXPECT_EQ(m_recounts.events.size(), 2u);
  // The entry is keyed by the base unit, so it is still found under 100 although the soldier is
  // now 101.
  ASSERT_EQ(m_checks.getAccessoryUpDatas().count(kTank), 1u);
  EXPECT_EQ(m_checks.getAccessoryUpDatas().at(kTank)->getUuid(), 7);
  ASSERT_NE(m_model.getSoldierDetailInfoByUuid(7), nullptr);
  EXPECT_EQ(m_model.getSoldierDetailInfoByUuid(7)->templateId, kTank2);
  EXPECT_EQ(m_model.getSoldierDetailInfoByUuid(7)->count, 9);
  EXPECT_EQ(m_model.getSoldierDetailInfoByUuid(8), nullptr);
  EXPECT_EQ(m_model.getSoldierDetailInfos().size(), 1u);
}

TEST_F(SoldierModelTest, SoldierLookUpsByTemplateBaseAndCounts) {
  // Four records with three different uuids. Soldier 3 has a count of 0 and 4 injured, soldier 1
  // has 6 and 2 injured, and soldier 2 uses a template id without a row.
  m_model.saveSoldierDetailInfos(
      {soldier(3, kTank2, 0, 2, 4), soldier(1, kGhost, 6, 1, 2), soldier(3, kTank, 1), soldier(2, 999, 5)});
  ASSERT_EQ(m_model.getSoldierDetailInfos().size(), 3u);
  EXPECT_EQ(m_model.getSoldierDetailInfoByUuid(3)->templateId, kTank2) << "the first record of a uuid wins";

  // Without the flag the template id must match exactly, and nobody owns 100. With it the base ids
  // are compared, and 101 has base 100.
  EXPECT_EQ(m_model.getSoldierDetailInfoByTmpId(kTank, false), nullptr);
  ASSERT_NE(m_model.getSoldierDetailInfoByTmpId(kTank, true), nullptr);
  EXPECT_EQ(m_model.getSoldierDetailInfoByTmpId(kTank, true)->uuid, 3);
  EXPECT_EQ(m_model.getSoldierDetailInfoByTmpId(999, true), nullptr) << "a record without a row is skipped";
  EXPECT_EQ(m_model.getSoldierDetailInfoByTmpId(999, false)->uuid, 2);

  std::vector<SoldierDetailInfoData> out;
  const std::vector<int64_t> excluded{2};
  // Soldier 2 is excluded by uuid and the flag drops soldier 3, whose count is 0, which leaves
  // soldier 1.
  m_model.getSoldierDetailInfosVector(out, &excluded, true);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].uuid, 1);

  out.clear();
  // Returns the sum, 4 + 2 = 6, and lists only soldiers that have injured, so soldier 2 is not
  // among them.
  EXPECT_EQ(m_model.getInjurySoldierDetailInfos(out), 6);
  EXPECT_EQ(out.size(), 2u);

  // The count is set, not added: 6 becomes 30. An unknown uuid is reported as false.
  EXPECT_TRUE(m_model.updateSoldierNum(1, 30, 0));
  EXPECT_FALSE(m_model.updateSoldierNum(77, 30, 0));
  EXPECT_EQ(m_model.getSoldierDetailInfoByUuid(1)->count, 30);
}

TEST_F(SoldierModelTest, ResearchListReachesFifteenLevelsPastTheFactory) {
  // Fed out of order, with a second-level unit and an id that has no row, both of which must be
  // left out of the result.
  std::vector<SoldierTmplInfoData> list;
  for (int id : {kTooFar, kTank2, kFar, kTank, 12345}) {
    list.emplace_back();
    list.back().templateId = id;
  }
  m_model.saveSoldierReInfos(list);
  auto listed = [this] {
    std::vector<const SoldierTemplate*> rows;
    m_model.getSoldierTemplatesByReData(rows);
    std::vector<int> ids;
    for (const SoldierTemplate* row : rows) ids.push_back(row->id);
    return ids;
  };
  // The limit is 0 + 15 = 15, so the unit needing level 1 is listed and the one needing 18 is not.
  EXPECT_EQ(listed(), (std::vector<int>{kTank})) << "no factory counts as level 0";
  m_buildings.updateBuildingData(building(2, 3));
  // Building type 2 at level 3 raises the limit to 3 + 15 = 18, which is inclusive. Unit 100 comes
  // before 300 although they were fed the other way round.
  EXPECT_EQ(listed(), (std::vector<int>{kTank, kFar}))
      << "18 is listed at level 3, 19 is not; 101 is no base";
}

TEST_F(SoldierModelTest, FormationLookUpsRefusePositionsOutsideTheirVectors) {
  // After the list come the number of opened formations, the next opening level, the same pair for
  // crews, and the open army slots. Two formations are stored but only one is counted as opened.
  m_model.saveArrayInfos(
      {formation(1, 10, {army(1, 7, 4), army(3, 8, 0)}, {70, 71}), formation(2, 10, {}, {72})}, 1, 10, 2, 5,
      3);
  EXPECT_EQ(m_model.getArrayByIdx(2)->index, 2);
  EXPECT_EQ(m_model.getOpenedArrayByIdx(2), nullptr) << "formation 2 exists but is not opened";
  // Only armies decide this: formation 2 has a crew member and is still empty.
  EXPECT_TRUE(m_model.isArrayEmpty(2));
  EXPECT_FALSE(m_model.isMainArrayEmpty());
  EXPECT_EQ(m_model.getMyArrayIndexByPetId(72), 2);
  // 0 means the officer is in no formation, which works because formation numbers start at 1.
  EXPECT_EQ(m_model.getMyArrayIndexByPetId(99), 0);
  // Soldier 8 stands in slot 3 with a count of 0 and still counts as placed.
  EXPECT_EQ(m_model.getMyArrayIndexBySoldierId(8), 1);

  // The array and crew fields are positions in vectors, from 0, while slot is the stored slot
  // number.
  struct Case {
    int array, crew, slot;
    bool hasArray;
    int64_t crewId;  // 0: none
    int armyCount;   // -1: none
  };
  // In the second case slot 3 is found as the second army and its count of 0 must not be taken for
  // a missing one. The third asks for a crew position past the two that exist and for slot 2,
  // which no army has. Formation 2 in the fifth case has a crew but no army.
  const Case cases[] = {
      {0, 1, 1, true, 71, 4},  {0, 0, 3, true, 70, 0},  {0, 2, 2, true, 0, -1},   {0, -1, 1, true, 0, 4},
      {1, 0, 1, true, 72, -1}, {2, 0, 1, false, 0, -1}, {-1, 0, 1, false, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.array << "/" << c.crew << "/" << c.slot);
    // The current selection lives in three public fields that are set without a check, so the
    // getters have to refuse bad values themselves.
    m_model.curArrayPosition = c.array;
    m_model.curCrewPosition = c.crew;
    m_model.curArmySlot = c.slot;
    EXPECT_EQ(m_model.getCurSettingArray() != nullptr, c.hasArray);
    const ArrayCrewInfoData* crew = m_model.getCurSettingCrew();
    EXPECT_EQ(crew ? crew->petId : 0, c.crewId);
    const ArrayArmyInfoData* slot = m_model.getCurSettingArmy();
    EXPECT_EQ(slot ? slot->count : -1, c.armyCount);
  }

  // The second argument is a position, not a formation number: position 1 is formation 2, which
  // holds officer 72.
  EXPECT_TRUE(m_model.isPetInArray(72, 1));
  EXPECT_FALSE(m_model.isPetInArray(72, 0));
  EXPECT_FALSE(m_model.isPetInArray(70, -1));
  EXPECT_FALSE(m_model.isPetInArray(70, 2));
  const ArrayInfoData& first = *m_model.getArrayByIdx(1);
  // Counts places in the vector, so position 1 gives the army in slot 3.
  EXPECT_EQ(SoldierModel::getArmyAt(first, 1)->slot, 3);
  EXPECT_EQ(SoldierModel::getArmyAt(first, 2), nullptr);
  EXPECT_EQ(SoldierModel::getArmyAt(first, -1), nullptr);

  // Matching goes by the formation's index. Number 1 is known and is replaced, number 5 is not and
  // becomes the third entry.
  m_model.updateArrayInfo(formation(1, 20, {}));
  m_model.updateArrayInfo(formation(5, 20, {}));
  ASSERT_EQ(m_model.getArrayInfos().size(), 3u);
  EXPECT_EQ(m_model.getArrayInfos()[0].capacity, 20) << "replaced in place";
  EXPECT_EQ(m_model.getArrayInfos()[2].index, 5) << "appended";
}

TEST_F(SoldierModelTest, ArmyRoomOfAFormation) {
  // Three owned soldiers with populations 2, 0 and 1; the number owned caps how many slots can be
  // filled.
  m_model.saveSoldierDetailInfos({soldier(1, kTank), soldier(2, kGhost), soldier(3, kFar)});
  struct Case {
    const char* name;
    int openSlots;
    std::vector<ArrayArmyInfoData> armies;
    int expected;
  };
  // The second case opens 9 slots but only 3 soldiers are owned, so 3 armies fill it: 5 tanks use
  // 10 / 2, 10 of unit 300 use 10 / 1, and population 0 leaves no room to ask for. In the third
  // case 4 of 5 tanks are placed, so the slot has room.
  const Case cases[] = {
      {"a slot still free", 2, {army(1, 1, 5)}, SoldierModel::kArmyEmptySlot},
      {"slots limited by owned soldiers",
       9,
       {army(1, 1, 5), army(2, 3, 10), army(3, 2, 0)},
       SoldierModel::kArmyFull},
      {"capacity 10 / population 2 = 5 units", 1, {army(1, 1, 4)}, SoldierModel::kArmySlotRoom},
      {"a full slot", 1, {army(1, 1, 5)}, SoldierModel::kArmyFull},
      {"population 0 counts as no room", 1, {army(1, 2, 0)}, SoldierModel::kArmyFull},
      {"an unknown soldier is skipped", 1, {army(1, 55, 0)}, SoldierModel::kArmyFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_model.saveArrayInfos({formation(1, 10, c.armies)}, 1, -1, 0, -1, c.openSlots);
    EXPECT_EQ(m_model.isMainArrayArmyNotFull(), c.expected);
  }
  // An unknown formation gives the same answer as a full one, so this value alone does not prove
  // that the formation exists.
  EXPECT_EQ(m_model.isArrayArmyNotFull(2), SoldierModel::kArmyFull) << "no such formation";
}

TEST_F(SoldierModelTest, FormationSaveSendsItsSlotsInOrderOrNothing) {
  // Slot 4 is stored before slot 2 on purpose: the message must keep the stored order and not sort
  // by slot.
  m_model.saveArrayInfos({formation(1, 10, {army(4, 70, 1), army(2, 80, 2)}), formation(2, 10, {})}, 2, -1, 0,
                         -1, 2);
  m_model.saveSoldierArraysToServer(1);
  m_model.saveSoldierArraysToServer(2);
  // Formation 3 does not exist, so this call must send nothing.
  m_model.saveSoldierArraysToServer(3);
  std::vector<ArraySoldierEasyInfoData> first(2);
  first[0].soldierUuid = 70;
  first[0].slot = 4;
  first[1].soldierUuid = 80;
  first[1].slot = 2;
  const std::vector<loopback::Frame> sent = m_sent.take(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].id, 3262);
  // The body is the formation number followed by the list, where each entry holds the soldier's
  // uuid and slot but no count.
  EXPECT_EQ(sent[0].body, test::wireBody(1, first));
  EXPECT_EQ(sent[1].id, 3262);
  // An existing formation without armies is still sent, with an empty list, unlike one that does
  // not exist.
  EXPECT_EQ(sent[1].body, test::wireBody(2, std::vector<ArraySoldierEasyInfoData>{}));
}

TEST_F(SoldierModelTest, FormationAndCrewOpeningsFollowTheHeadquarters) {
  m_model.saveArrayInfos({}, 1, -1, 1, -1, 0);
  m_model.updateArrayStatus();
  EXPECT_EQ(m_model.getOpenedArrayCount(), 1) << "nothing without a headquarters";

  // Building type 1 is the headquarters. Level 12 has passed 1 and 10 but not 20, so two
  // formations are open and the next opens at 20. For crews it has passed 1 and 5, and the next
  // opens at 15.
  m_buildings.updateBuildingData(building(1, 12));
  m_model.updateArrayStatus();
  EXPECT_EQ(m_model.getOpenedArrayCount(), 2);
  EXPECT_EQ(m_model.getNextArrayOpenLevel(), 20);
  EXPECT_EQ(m_model.getOpenedCrewCount(), 2);
  EXPECT_EQ(m_model.getNextCrewOpenLevel(), 15);

  // The tables end at row 3, so for a count of 9 there is no next row. The stored 7 is replaced by
  // -1, which stands for no further opening.
  m_model.saveArrayInfos({}, 9, 7, 9, 7, 0);
  m_model.updateArrayStatus();
  EXPECT_EQ(m_model.getOpenedArrayCount(), 9) << "a count without a row stays";
  EXPECT_EQ(m_model.getNextArrayOpenLevel(), -1);
  EXPECT_EQ(m_model.getNextCrewOpenLevel(), -1);
}

TEST_F(SoldierModelTest, AirForceListAddsPlaceholdersOfTheFactionAndKeepsTheSelection) {
  HumanInfoData human;
  // The faction has to be set before the list is saved, since the placeholders depend on it.
  human.allianceId = 1;
  m_player.setHuman(human);
  AirForceInfoData owned;
  owned.templateId = 12;  // level 2 of unit 11
  owned.researched = 1;
  // The second list holds the selected units. It mixes an upgraded unit, one that is not owned and
  // an id without a row, to show what each getter does with them.
  m_model.saveAirForceList({owned}, {12, 51, 999}, 2, 1);
  m_checks.initAirForceDatas();
  ASSERT_EQ(m_checks.getAirForceUpDatas().count(51), 1u);

  std::vector<int> ids;
  for (const AirForceInfoData& entry : m_model.getAirForceListDatas()) ids.push_back(entry.templateId);
  EXPECT_EQ(ids, (std::vector<int>{12, 31, 51}))
      << "11 is owned, 21 is another faction, 52 is no first level";
  // The placeholder takes its category from the template row and is marked as not researched.
  EXPECT_EQ(m_model.getAirForceInfoData(31)->category, 4);
  EXPECT_EQ(m_model.getAirForceInfoData(31)->researched, 0);
  // Selections are turned into base ids, so 12 becomes 11, and 999 is dropped because it has no
  // row to give a base.
  EXPECT_EQ(m_model.getAirForceSelectedBaseIds(), (std::vector<int>{11, 51}));
  EXPECT_TRUE(m_model.isAirForceSet(11));
  // Both sides are compared by base: 52 counts as set because 51, its first level, is selected.
  EXPECT_TRUE(m_model.isAirForceSet(52));
  EXPECT_FALSE(m_model.isAirForceSet(21));
  // Places are counted from 1 and return the raw selected id, even 999. Outside 1 to 3 the answer
  // is 0.
  EXPECT_EQ(m_model.getIdOfAirForceIndex(0), 0);
  EXPECT_EQ(m_model.getIdOfAirForceIndex(1), 12);
  EXPECT_EQ(m_model.getIdOfAirForceIndex(3), 999);
  EXPECT_EQ(m_model.getIdOfAirForceIndex(4), 0);
  EXPECT_EQ(m_model.getAirBorneCount(), 2);

  AirForceInfoData upgraded;
  upgraded.templateId = 52;
  upgraded.researched = 1;
  // The first argument is the id the unit had so far, the record holds the new one. The entry
  // listed as 51 becomes 52.
  m_model.updateAirForce(51, upgraded);
  m_model.updateAirForce(777, upgraded);
  // The event goes out even for 777, which is not in the list, so a listener cannot take it as
  // proof that the unit exists.
  EXPECT_EQ(m_soldierEvents.events, (std::vector<SEvent>{{160000, 51}, {160000, 777}}));
  // Only the change of a listed unit reaches the checks, which re-aim it.
  EXPECT_EQ(m_recounts.events.size(), 1u);
  // The check stays under base 51 while the template it points at moves on to 52.
  EXPECT_EQ(m_checks.getAirForceUpDatas().at(51)->getTemplateId(), 52);
  EXPECT_NE(m_model.getAirForceInfoData(52), nullptr);

  m_model.saveSoldierDetailInfos({soldier(1, kTank)});
  // Clears the air force lists, selection and counts, but not the soldiers.
  m_model.reset();
  EXPECT_TRUE(m_model.getAirForceListDatas().empty());
  EXPECT_TRUE(m_model.getAirForceSelected().empty());
  EXPECT_EQ(m_model.getAirPlaneCount(), 0);
  EXPECT_EQ(m_model.getSoldierDetailInfos().size(), 1u) << "soldiers stay until the next list";
}

TEST_F(SoldierModelTest, AirForceSummaries) {
  // The kind follows from the table that holds the id: 12 is an airborne row and 52 an aeroplane
  // row.
  const SAirForceDetailTmplData borne = SoldierModel::getAirForceDetailTmplData(12);
  EXPECT_EQ(borne.kind, SAirForceTemplateData::kAirborne);
  EXPECT_EQ(borne.baseTmplId, 11);
  EXPECT_EQ(borne.researchNeedLevel, 3);
  const SAirForceTemplateData plane = SoldierModel::getAirForceTemplateData(52);
  EXPECT_EQ(plane.kind, SAirForceTemplateData::kAeroplane);
  EXPECT_EQ(plane.level, 2);
  // An unknown id gives a default record and not null, so callers have to test the id or the kind.
  EXPECT_EQ(SoldierModel::getAirForceDetailTmplData(404).id, 0);
  EXPECT_EQ(SoldierModel::getAirForceTemplateData(404).kind, 0);
}

TEST_F(SoldierModelTest, PropertyValuesNowAndAfterTheNextLevel) {
  // Unit 100 has a next level, which the values after an upgrade need. The soldier's own level, 3,
  // is the factor for growth.
  SoldierDetailInfoData s = soldier(1, kTank, 10, 3);
  s.property.damage = 110;
  s.property.hp = 1100;
  s.property.crit = 6;
  s.accessoryProperty.damage = 5;
  s.accessoryProperty.hp = 40;
  // The soldier's own value plus that of its accessories: 110 + 5 = 115 here and 1100 + 40 = 1140
  // below. An unknown property number or a null soldier gives 0.
  EXPECT_FLOAT_EQ(SoldierModel::getTotalPropertyNumBySoldierData(&s, SoldierModel::kDamage), 115);
  EXPECT_FLOAT_EQ(SoldierModel::getTotalPropertyNumBySoldierData(&s, SoldierModel::kHp), 1140);
  EXPECT_FLOAT_EQ(SoldierModel::getTotalPropertyNumBySoldierData(&s, 10), 0);
  EXPECT_FLOAT_EQ(SoldierModel::getTotalPropertyNumBySoldierData(nullptr, 1), 0);
  // (110 - 100) + 5
  EXPECT_FLOAT_EQ(SoldierModel::getSoldierAccessoryPropertyAdd(SoldierModel::kDamage, &s), 15);
  // next row 100 + 15 + level 3 * grow 10
  EXPECT_FLOAT_EQ(SoldierModel::getUpTotalPropertyNumBySoldierData(&s, SoldierModel::kDamage), 145);
  // 5 + (6 - 5) + 0, no growth for crit
  EXPECT_FLOAT_EQ(SoldierModel::getUpTotalPropertyNumBySoldierData(&s, SoldierModel::kCrit), 6);
  s.templateId = kTank2;  // no next level
  EXPECT_FLOAT_EQ(SoldierModel::getUpTotalPropertyNumBySoldierData(&s, SoldierModel::kDamage), 0);

  SAirForceDetailTmplData unit;
  unit.attackTurns = 3;
  unit.num = 4;
  EXPECT_FLOAT_EQ(SoldierModel::getPropertyNumByAirForceData(unit, 11), 3);
  // Number 10 gives 0 for a soldier but the unit count for an air unit, so the two numberings must
  // not be mixed.
  EXPECT_FLOAT_EQ(SoldierModel::getPropertyNumByAirForceData(unit, 10), 4);
  EXPECT_FLOAT_EQ(SoldierModel::getPropertyNumByAirForceData(unit, 14), 0);
}

TEST_F(SoldierModelTest, QualityColoursAndCornerIcons) {
  // Qualities outside the known range, 0 and 8 here, fall back to white and do not read past the
  // colours.
  EXPECT_EQ(SoldierModel::getColorByQuality(0), plat::Color3B(255, 255, 255));
  EXPECT_EQ(SoldierModel::getColorByQuality(8), plat::Color3B(255, 255, 255));
  EXPECT_EQ(SoldierModel::getColorByQuality(7), plat::Color3B(248, 141, 15));
  // Each triple is the two arguments and the icon expected for them; the order of the arguments
  // matters, as 1,3 and 2,3 give different icons.
  const int cases[][3] = {{1, 3, 3}, {1, 4, 1}, {3, 2, 5}, {2, 2, 7}, {2, 3, 1}, {4, 9, 8}, {5, 1, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(SoldierModel::getSoliderCornIconId(c[0], c[1]), c[2]) << c[0] << "," << c[1];
  std::string name;
  SoldierModel::getSoldierSkilIconName(12, name);
  EXPECT_EQ(name, "army_skill_12.jpg");
}

TEST_F(SoldierModelTest, SoldierPreCheckShowsTheFirstReasonOnlyWhenAsked) {
  const SoldierTemplate* base = SoldierTemplate::Instance()->get(kTank);
  const SoldierTemplate* next = SoldierTemplate::Instance()->get(kTank2);
  setGold(1000);

  EXPECT_FALSE(m_model.preCheckSoldier(nullptr, true));
  // A missing factory skips the level check, while the factory of level 0 built next fails it,
  // because the row needs level 1.
  EXPECT_TRUE(m_model.preCheckSoldier(base, true)) << "not owned, no factory";
  m_buildings.updateBuildingData(building(2, 0));
  EXPECT_FALSE(m_model.preCheckSoldier(base, false));
  EXPECT_TRUE(m_toasts.empty());
  EXPECT_FALSE(m_model.preCheckSoldier(base, true));
  EXPECT_EQ(m_toasts, std::vector<std::string>{"research_army_level_notenough_tip"});

  m_toasts.clear();
  // For the next level of an owned unit the soldier's own level counts: 4 is below the 5 that row
  // 101 needs. The factory is still at level 0 and does not matter.
  m_model.saveSoldierDetailInfos({soldier(1, kTank, 10, 4)});
  int have = -1, need = -1;
  EXPECT_FALSE(m_model.preCheckSoldier(next, true, &have, &need));
  EXPECT_EQ(m_toasts, std::vector<std::string>{"research_army_level_notenough_tip_1"});
  // The check stops at the first failure, so the counts for materials keep their starting value
  // when the level already fails.
  EXPECT_EQ(have, -1);

  m_toasts.clear();
  // Level 5 meets the limit exactly, so the check moves on to the parts and reports 1 held of 2
  // needed.
  m_model.saveSoldierDetailInfos({soldier(1, kTank, 10, 5)});
  giveParts(1);
  EXPECT_FALSE(m_model.preCheckSoldier(next, true, &have, &need));
  EXPECT_EQ(have, 1);
  EXPECT_EQ(need, 2);
  EXPECT_EQ(m_toasts, std::vector<std::string>{"res_not_enough_tip_army_upgrade"});

  m_toasts.clear();
  giveParts(2);
  // The parts now suffice and gold is one short of 500. Holding exactly 500 passes.
  setGold(499);
  EXPECT_FALSE(m_model.preCheckSoldier(next, false));
  EXPECT_TRUE(m_toasts.empty());
  setGold(500);
  EXPECT_TRUE(m_model.preCheckSoldier(next, true));
  EXPECT_TRUE(m_toasts.empty());
}

TEST_F(SoldierModelTest, AirForcePreCheck) {
  setGold(50);
  EXPECT_FALSE(m_model.preCheckAirForce(404, true));
  EXPECT_TRUE(m_toasts.empty()) << "no row, no tip";
  // Unit 31 needs level 5 and 100 gold. It is a first level, so the missing gold is reported with
  // the research tip.
  EXPECT_FALSE(m_model.preCheckAirForce(31, true)) << "no base built: the level passes, gold does not";
  m_buildings.updateBuildingData(building(14, 4));
  // The base, building type 14, now exists at level 4, which is below 5, so the level tip comes
  // before the gold is looked at.
  EXPECT_FALSE(m_model.preCheckAirForce(31, true));
  // Unit 52 needs no level but costs 100 gold. As a second level it gets the upgrade tip, not the
  // research one.
  EXPECT_FALSE(m_model.preCheckAirForce(52, true));
  EXPECT_TRUE(m_model.preCheckAirForce(12, true));
  EXPECT_EQ(m_toasts,
            (std::vector<std::string>{"res_not_enough_tip_army_research", "airforce_army_level_notenough_tip",
                                      "res_not_enough_tip_army_upgrade"}));
}

TEST_F(SoldierModelTest, AccessoryAndSkillPreChecks) {
  const AccessoriesTemplate::Store& accessories = *AccessoriesTemplate::Instance();
  setGold(90);
  // Null passes here, and for skills below, while a null soldier row fails its check.
  EXPECT_TRUE(m_model.preCheckAccessories(nullptr, 1, true));
  // The level must be above the one in the row: 5 is not enough for a row with 5, and the tip
  // names 5 + 1 = 6.
  EXPECT_FALSE(m_model.preCheckAccessories(accessories.get(1), 5, true));
  EXPECT_EQ(m_toasts, std::vector<std::string>{"needs level 6"});
  EXPECT_TRUE(m_model.preCheckAccessories(accessories.get(2), 1, true)) << "kind 1 without a factory";
  m_buildings.updateBuildingData(building(2, 4));
  // Type 1 is measured against the factory, so the soldier's level 9 does not help: factory level
  // 4 is not above the row's 4.
  EXPECT_FALSE(m_model.preCheckAccessories(accessories.get(2), 9, true));
  EXPECT_FALSE(m_model.preCheckAccessories(accessories.get(3), 9, true)) << "100 gold needed, 90 held";
  // The same failure without the flag adds no toast, which is why the list below has three entries
  // and not four.
  EXPECT_FALSE(m_model.preCheckAccessories(accessories.get(3), 9, false));
  EXPECT_EQ(m_toasts,
            (std::vector<std::string>{"needs level 6", "accessory_txt_tips_2", "res_not_enough_tip"}));

  m_toasts.clear();
  const SoldierSkillTemplate* skill = SoldierSkillTemplate::Instance()->get(1);
  EXPECT_TRUE(m_model.preCheckSoldierSkill(nullptr, 1, true));
  // For a skill the level in the row is enough, unlike for accessories: 3 fails and 4 passes, and
  // then the food is short because setGold() leaves it at 0.
  EXPECT_FALSE(m_model.preCheckSoldierSkill(skill, 3, true));
  EXPECT_FALSE(m_model.preCheckSoldierSkill(skill, 4, true)) << "50 food needed";
  EXPECT_EQ(m_toasts, (std::vector<std::string>{"needs level 4", "res_not_enough_tip"}));
}

}  // namespace
}  // namespace zarn
