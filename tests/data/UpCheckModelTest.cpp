// The upgrade checks: building the candidates on entering the scene, the
// count and its events following items, buildings and resources, the marks
// the windows ask for, rebuilding and reset, and lists replaced under the
// candidates' feet.
#include "data/UpCheckModel.h"
#include "data/RecordBuilders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/ModelFixture.h"
#include "data/PetModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/TechModel.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "data/upcheck/AirForceUpData.h"
#include "data/upcheck/PetUpData.h"
#include "data/upcheck/SoldierAccessoryUpData.h"
#include "data/upcheck/SoldierSkillUpData.h"
#include "data/upcheck/SoldierUpData.h"
#include "data/upcheck/TechUpData.h"

namespace zarn {
namespace {

using test::building;
using test::officer;
using test::soldier;

using test::SEvent;
using Cols = std::map<std::string, std::string>;

constexpr int kHire = 301;   // root officer: academy 3 and two of kGear
constexpr int kFree = 302;   // root officer: academy 1, nothing else
constexpr int kLine = 310;   // root officer (academy 10) whose next rank is kLine2
constexpr int kLine2 = 311;  // officer level 5 and one kMedal
constexpr int kTank = 100;   // base soldier: factory 2 and one kPlate
constexpr int kTank2 = 101;  // its next level: soldier level 3
constexpr int kTruck = 200;  // base soldier with a next level
constexpr int kJeep = 300;   // base soldier without one
// The rows in SetUp repeat these ids as text, such as "9001" for kGear, so a changed number has to
// be changed there too.
constexpr int kGear = 9001, kMedal = 9002, kPlate = 9003, kBolt = 9004;
// Costs in the table: 100 gold, one kBolt, nothing, and 500 gold. The bolt accessory is the one of
// type 1; the others are of type 2.
constexpr int kGoldAccessory = 1, kBoltAccessory = 2, kFreeAccessory = 3, kDearAccessory = 4;
constexpr int kGold = 3, kFood = 4;

// Builds one officer row as Lua text. The four arguments overwrite entries of the same name in
// more, which is there for the extra columns such as item costs or the next rank.
std::string petRow(int id, int root, int faction, int needLevel, Cols more = {}) {
  more["id"] = std::to_string(id);
  more["rootTmplId"] = std::to_string(root);
  more["allianceId"] = std::to_string(faction);
  more["rebornNeedLevel"] = std::to_string(needLevel);
  return test::row<PetTemplate>(more);
}

// A next of 0 means the soldier has no further level, as for kJeep and kTank2.
std::string soldierRow(int id, int base, int next, int needLevel, Cols more = {}) {
  more["id"] = std::to_string(id);
  more["baseTempId"] = std::to_string(base);
  more["nextLevelId"] = std::to_string(next);
  more["researchNeedLevel"] = std::to_string(needLevel);
  return test::row<SoldierTemplate>(more);
}

std::string accessoryRow(int id, int type, Cols more = {}) {
  more["id"] = std::to_string(id);
  more["type"] = std::to_string(type);
  more["level"] = "1";
  return test::row<AccessoriesTemplate>(more);
}

// The type numbers 2 and 22 are the same ones giveItem() uses for the bag and the sub-bag.
std::string itemRow(int id) {
  return test::row<ItemTemplate>({{"id", std::to_string(id)}, {"identityTypeId", "2"}, {"typeId", "22"}});
}

// The camp is added with emplace, which keeps a value the caller passed: row 21 stays in camp 2
// while the others get camp 1.
std::string airRow(int id, int base, int level, int next, Cols more = {}) {
  more["id"] = std::to_string(id);
  more["baseTmplId"] = std::to_string(base);
  more["level"] = std::to_string(level);
  more["nextLevelId"] = std::to_string(next);
  more.emplace("camp", "1");
  return test::row<AirBorneTemplate>(more);
}

// Entries with nothing but the template id filled in, which is what the research list needs here.
std::vector<SoldierTmplInfoData> research(std::vector<int> ids) {
  std::vector<SoldierTmplInfoData> out(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) out[i].templateId = ids[i];
  return out;
}

AirForceInfoData airEntry(int templateId, bool researched) {
  AirForceInfoData e;
  e.templateId = templateId;
  e.researched = researched ? 1 : 0;
  return e;
}

// Adds up the list lengths, not the keys, so a candidate waiting for two items counts twice. That
// lets the rebuild test notice a listener entered a second time under an existing key.
std::size_t listenerCount(const UpCheckModel::ListenerMap& listeners) {
  std::size_t n = 0;
  for (const auto& entry : listeners) n += entry.second.size();
  return n;
}

// Holds real models around the upgrade checks. The helpers change a model the way a server reply
// does, the checks re-test the candidates listening to that change, and m_marks records the events
// sent out. Tests then compare flags, count and events in their exact order.
class UpCheckModelTest : public test::ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    loadTables<PetTemplate, ItemTemplate, SoldierTemplate, AccessoriesTemplate, SoldierSkillTemplate,
               AirBorneTemplate, AirPlaneTemplate>({
        test::table<PetTemplate>({
            petRow(kHire, kHire, 1, 3, {{"rebornNeedItem1Id", "9001"}, {"rebornNeedItem1Count", "2"}}),
            petRow(kFree, kFree, 1, 1), petRow(kLine, kLine, 1, 10, {{"rebornPetTmplId", "311"}}),
            petRow(kLine2, kLine, 1, 5, {{"rebornNeedItem1Id", "9002"}, {"rebornNeedItem1Count", "1"}}),
            petRow(320, 320, 1, 40),  // beyond the academy's reach
            petRow(330, 330, 2, 1),   // another faction
        }),
        test::table<ItemTemplate>({itemRow(kGear), itemRow(kMedal), itemRow(kPlate), itemRow(kBolt)}),
        test::table<SoldierTemplate>({
            soldierRow(kTank, kTank, kTank2, 2, {{"itemId1", "9003"}, {"itemNum1", "1"}}),
            soldierRow(kTank2, kTank, 0, 3),
            soldierRow(kTruck, kTruck, 201, 1),
            soldierRow(201, kTruck, 0, 5),
            soldierRow(kJeep, kJeep, 0, 1),
        }),
        test::table<AccessoriesTemplate>({
            accessoryRow(kGoldAccessory, 2, {{"needGold", "100"}}),
            accessoryRow(kBoltAccessory, 1, {{"itemId1", "9004"}, {"itemNum1", "1"}}),
            accessoryRow(kFreeAccessory, 2),
            accessoryRow(kDearAccessory, 2, {{"needGold", "500"}}),
        }),
        test::table<SoldierSkillTemplate>(
            {test::row<SoldierSkillTemplate>({{"id", "1"}, {"nextNeedLevel", "3"}, {"needFood", "50"}})}),
        test::table<AirBorneTemplate>({
            airRow(11, 11, 1, 12),
            airRow(12, 11, 2, 0, {{"researchNeedLevel", "3"}, {"itemId1", "9001"}, {"itemNum1", "1"}}),
            airRow(21, 21, 1, 0, {{"camp", "2"}}),  // no placeholder for faction 1
        }),
        test::table<AirPlaneTemplate>({}),
    });
    // The player belongs to faction 1, which decides the officers and air-force units that become
    // candidates. Eleven zeroed resources give indexes 0 to 10, enough for kGold and kFood.
    HumanInfoData human;
    human.allianceId = 1;
    human.resources.assign(11, 0);
    m_player.setHuman(human);
    ResponderManager::add(&m_marks);
  }
  void TearDown() override {
    // The log is a member of the fixture, so it has to leave the responder list before the fixture
    // is destroyed.
    ResponderManager::remove(&m_marks);
    ModelTest::TearDown();
  }

  // Fills the building model without a call to the checks, so tests use it before the build;
  // setBuilding() is the one that passes a change on.
  void setBuildings(std::vector<BuildingInfoData> list) { m_buildings.saveBuildingDatas(list); }
  // As the building update reply does it.
  void setBuilding(int type, int level) {
    // The model is changed first because the next line hands its stored record to the checks, by
    // reference and without a null test.
    m_buildings.updateBuildingData(building(type, level));
    m_checks.updateBuildingLevelData(*m_buildings.getBuildingData(static_cast<short>(type)));
  }
  // One stack per item of bag 2, through the item model's own update.
  void giveItem(int id, int count) {
    CommonItem item;
    item.bag = 2;
    item.subBag = 22;
    // The id makes the stack name, so a second call replaces the same stack instead of adding to
    // it: 2 gears, then 1, leaves 1. The count is narrowed to 16 bits and has to stay at or below
    // 32767.
    item.uuid = "stack-" + std::to_string(id);
    item.templateId = id;
    item.count = static_cast<int16_t>(count);
    m_items.itemUpdate(item);
  }
  void takeItem(int id) { m_items.itemRemove(2, 0, "stack-" + std::to_string(id)); }
  // As the property change reply does it.
  void setRes(int id, int amount) {
    // The player's amount is set before the checks are told, so a candidate that reads the player
    // during its re-test finds the new value.
    m_player.setResource(id, amount);
    m_checks.updateResData(id, amount);
  }
  // Drops the events of the build itself, so that a later takeMarks() shows what a single change
  // caused.
  void build() {
    m_checks.initAllDatas();
    m_marks.events.clear();
  }
  // Swapping with an empty list also clears the log, so each call returns the events since the
  // last one.
  std::vector<SEvent> takeMarks() {
    std::vector<SEvent> out;
    out.swap(m_marks.events);
    return out;
  }

  PlayerModel m_player;
  BuildingModel m_buildings;
  SoldierModel m_soldiers;
  PetModel m_pets;
  ItemModel m_items;
  TechModel m_techs;
  UpCheckModel m_checks;  // last: it goes before the models its candidates read
  // The first list names the four events recorded. The second names the two whose marks carry an
  // id, such as {200034, kHire}; the count events are compared with 0.
  test::EventLog m_marks{{kEventCountChanged, kEventRecounted, kEventPetHireable, kEventSoldierResearchable}, {kEventPetHireable, kEventSoldierResearchable}};
};

// --- building ---

TEST_F(UpCheckModelTest, EnteringTheSceneWithOneHireableOfficerAnnouncesItOnceThenTheCount) {
  // Academy level 1 is enough for kFree, but kHire needs 3 and kLine 10, so one officer is
  // hireable.
  setBuildings({building(7, 1)});
  // Called directly and not through build(), which would throw away the events checked next. The
  // build sends the count event without the 200033 that follows later changes.
  m_checks.initAllDatas();
  EXPECT_EQ(takeMarks(), (std::vector<SEvent>{{200034, kFree}, {200032, 0}}));
  EXPECT_EQ(m_checks.getCount(), 1);
  // Root officers of the faction within 15 levels of the academy.
  std::vector<int> keys;
  for (const auto& entry : m_checks.getPetUpDatas()) keys.push_back(entry.first);
  // With the academy at 1 the reach is level 16: kLine at 10 is in and 320 at 40 is out. Officer
  // 330 is of faction 2, and kLine2 is no root, so neither gets an entry.
  EXPECT_EQ(keys, (std::vector<int>{kHire, kFree, kLine}));
  EXPECT_EQ(m_checks.getPetUpDatas().at(kFree)->kind, BaseUpData::kKindPetHire);
}

TEST_F(UpCheckModelTest, TheBuildTakesSoldierTypesAccessoriesAndAirForceFromTheSoldierModel) {
  setBuildings({building(1, 5), building(2, 1)});
  // Both types are in the research list, but kTruck is also owned through the next line. Owning it
  // turns its candidate into an upgrade towards 201, while kTank stays a research.
  m_soldiers.saveSoldierReInfos(research({kTank, kTruck}));
  m_soldiers.saveSoldierDetailInfos({soldier(7001, kTruck, 3, {kFreeAccessory})});
  m_soldiers.saveAirForceList({airEntry(11, true), airEntry(21, true)}, {}, 0, 0);
  build();

  ASSERT_EQ(m_checks.getSoldierUpDatas().size(), 2u);
  EXPECT_EQ(m_checks.getSoldierUpDatas().at(kTank)->kind, BaseUpData::kKindSoldierResearch);
  const SoldierUpData& truck = *m_checks.getSoldierUpDatas().at(kTruck);
  EXPECT_EQ(truck.kind, BaseUpData::kKindSoldierUpgrade);
  ASSERT_NE(truck.getTarget(), nullptr);
  EXPECT_EQ(truck.getTarget()->id, 201);
  ASSERT_EQ(m_checks.getAccessoryUpDatas().size(), 1u);
  EXPECT_TRUE(m_checks.getAccessoryUpDatas().at(kTruck)->isOk());
  // Unit 21 has no next level: maxed, not entered.
  ASSERT_EQ(m_checks.getAirForceUpDatas().size(), 1u);
  EXPECT_EQ(m_checks.getAirForceUpDatas().at(11)->kind, BaseUpData::kKindAirForceUpgrade);
  EXPECT_TRUE(m_checks.getTechUpDatas().empty());
  // Nothing else is ok: kTank lacks a factory level and a plate, the truck is level 3 where 201
  // asks for 5, and unit 11 lacks the gear for 12.
  EXPECT_EQ(m_checks.getCount(), 1);  // the accessory
}

// --- the count follows items, buildings and resources ---

TEST_F(UpCheckModelTest, ItemsCompletingAnOfficerHireMoveTheCountBothWays) {
  setBuildings({building(7, 3)});
  build();
  ASSERT_EQ(m_checks.getCount(), 1);  // the free officer

  // The academy is already at 3, so the second gear is the last thing missing. The order is fixed:
  // the officer is announced, then the count changes, then the recount is reported.
  giveItem(kGear, 2);
  EXPECT_EQ(takeMarks(), (std::vector<SEvent>{{200034, kHire}, {200032, 0}, {200033, 0}}));
  EXPECT_EQ(m_checks.getCount(), 2);

  // Going back to not ok sends no announcement, just the two count events.
  giveItem(kGear, 1);  // the same stack, now short
  EXPECT_EQ(takeMarks(), (std::vector<SEvent>{{200032, 0}, {200033, 0}}));
  EXPECT_EQ(m_checks.getCount(), 1);

  giveItem(kGear, 2);
  // Removing the stack goes through itemRemove, a different path from the lowered count above, and
  // has to reach the same listeners.
  takeItem(kGear);
  EXPECT_EQ(m_checks.getCount(), 1);
}

TEST_F(UpCheckModelTest, ABuildingLevelMovesTheCount) {
  setBuildings({building(7, 2)});
  giveItem(kGear, 2);
  build();
  ASSERT_EQ(m_checks.getCount(), 1);

  // The gears were there before the build, so here the level is what completes the hire; the
  // events are the same as when the items come last.
  setBuilding(7, 3);
  EXPECT_EQ(takeMarks(), (std::vector<SEvent>{{200034, kHire}, {200032, 0}, {200033, 0}}));
  EXPECT_EQ(m_checks.getCount(), 2);
}

TEST_F(UpCheckModelTest, AResourceMovesAnAccessoryAfterTheDiscountlessCost) {
  setBuildings({building(1, 5), building(2, 1)});
  m_soldiers.saveSoldierDetailInfos({soldier(7001, kTruck, 3, {kGoldAccessory})});
  setRes(kGold, 50);
  build();
  ASSERT_EQ(m_checks.getCount(), 0);

  // The cost is 100 and exactly 100 is enough; the 99 below shows the other side of the limit.
  setRes(kGold, 100);
  EXPECT_EQ(takeMarks(), (std::vector<SEvent>{{200032, 0}, {200033, 0}}));
  EXPECT_EQ(m_checks.getCount(), 1);
  setRes(kGold, 99);
  EXPECT_EQ(m_checks.getCount(), 0);
  takeMarks();
  setRes(kFood, 1000);  // no accessory costs food: nobody listens
  EXPECT_TRUE(takeMarks().empty());
}

TEST_F(UpCheckModelTest, AChangeNobodyListensToIsSilentAndOneThatMovesNoFlagOnlyRecounts) {
  setBuildings({building(7, 3)});
  build();
  // Plates are used by kTank's research, but no research list was saved, so no candidate listens
  // to them.
  giveItem(kPlate, 5);
  EXPECT_TRUE(takeMarks().empty());
  // One gear of the two needed: kHire is re-tested and stays not ok. The count keeps its value, so
  // the recount event comes alone.
  giveItem(kGear, 1);
  EXPECT_EQ(takeMarks(), (std::vector<SEvent>{{200033, 0}}));
}

TEST_F(UpCheckModelTest, ASoldierTypeTurningResearchableIsAnnouncedButAnUpgradeIsNot) {
  setBuildings({building(2, 1)});
  m_soldiers.saveSoldierReInfos(research({kTank}));
  // The plate is given first, so that the factory level alone decides when kTank becomes
  // researchable.
  giveItem(kPlate, 1);
  build();
  ASSERT_EQ(m_checks.getCount(), 0);

  setBuilding(2, 2);
  EXPECT_EQ(takeMarks(), (std::vector<SEvent>{{200035, kTank}, {200032, 0}, {200033, 0}}));
  EXPECT_EQ(m_checks.getCount(), 1);

  // Researched: the same key now aims at the next level (soldier level 3).
  m_soldiers.updateSoldierDetailInfo(soldier(7001, kTank, 2));
  // The reference is used across the next update: the candidate is re-aimed and re-tested in
  // place, not replaced by a new object.
  const SoldierUpData& tank = *m_checks.getSoldierUpDatas().at(kTank);
  EXPECT_EQ(tank.kind, BaseUpData::kKindSoldierUpgrade);
  EXPECT_FALSE(tank.isOk());
  takeMarks();
  m_soldiers.updateSoldierDetailInfo(soldier(7001, kTank, 3));
  EXPECT_TRUE(tank.isOk());
  EXPECT_EQ(m_checks.getCount(), 1);
  // The count rose from 0 to 1 again, yet an upgrade that becomes possible must not be announced
  // as a research.
  for (const SEvent& e : takeMarks()) EXPECT_NE(e.id, 200035);
}

TEST_F(UpCheckModelTest, AnOwnedOfficerAdvancesQuietlyAndAHireTurnsIntoItsLinesNextRank) {
  setBuildings({building(7, 3)});
  // Level 4 is one short of the 5 that kLine2 asks for, so the medal given below is not enough on
  // its own.
  m_pets.savePetDataInfos({officer(0x501, kLine, 4)});
  build();
  const PetUpData& line = *m_checks.getPetUpDatas().at(kLine);
  EXPECT_EQ(line.kind, BaseUpData::kKindPetAdvance);
  ASSERT_NE(line.getTarget(), nullptr);
  EXPECT_EQ(line.getTarget()->id, kLine2);
  giveItem(kMedal, 1);
  EXPECT_FALSE(line.isOk());

  m_pets.updatePetData(officer(0x501, kLine, 5));
  // The officer model is updated first, then its stored record is handed to the checks. Without
  // this second step the test has no call that tells them of the new level.
  m_checks.updatePetData(*m_pets.getPetDataByUuid(0x501));
  EXPECT_TRUE(line.isOk());
  for (const SEvent& e : takeMarks()) EXPECT_NE(e.id, 200034);

  // Hiring the free officer: it is owned now and its line has no next rank.
  m_pets.updatePetData(officer(0x502, kFree, 1));
  m_checks.updatePetData(*m_pets.getPetDataByUuid(0x502));
  const PetUpData& free = *m_checks.getPetUpDatas().at(kFree);
  EXPECT_EQ(free.kind, BaseUpData::kKindPetAdvance);
  EXPECT_FALSE(free.isOk());
  // The one left is kLine; the free officer, which counted before, no longer does.
  EXPECT_EQ(m_checks.getCount(), 1);
}

TEST_F(UpCheckModelTest, AirForceWithoutABaseIsNotHeldBackByItsLevel) {
  // Unit 11 aims at 12, which asks for level 3 of building 14 and one gear. No such building
  // exists yet, and then the level test passes.
  m_soldiers.saveAirForceList({airEntry(11, true)}, {}, 0, 0);
  build();
  const AirForceUpData& unit = *m_checks.getAirForceUpDatas().at(11);
  EXPECT_TRUE(unit.levelOk);
  EXPECT_FALSE(unit.itemOk);
  giveItem(kGear, 1);
  EXPECT_EQ(m_checks.getCount(), 1);

  // Once the building exists its level counts: 2 is below 3 and takes the unit out, 3 brings it
  // back.
  setBuilding(14, 2);
  EXPECT_EQ(m_checks.getCount(), 0);
  setBuilding(14, 3);
  EXPECT_EQ(m_checks.getCount(), 1);

  // The upgrade to the last level: the candidate is maxed in place.
  m_soldiers.updateAirForce(11, airEntry(12, true));
  EXPECT_TRUE(unit.isMaxed());
  EXPECT_FALSE(unit.hasEvents());
  EXPECT_EQ(m_checks.getCount(), 0);
}

// --- accessories ---

TEST_F(UpCheckModelTest, ThreeOkAccessoriesCountOnceAndListOnlyTheFirst) {
  setBuildings({building(1, 5), building(2, 1)});
  // Saved in the order 300, 100, 200 on purpose: the one listed below is kTank, the lowest key,
  // and not the first one saved.
  m_soldiers.saveSoldierDetailInfos({soldier(7003, kJeep, 2, {kFreeAccessory}),
                                     soldier(7001, kTank, 2, {kFreeAccessory}),
                                     soldier(7002, kTruck, 2, {kFreeAccessory})});
  build();
  EXPECT_EQ(m_checks.getAccessoryUpDatas().size(), 3u);
  // The accessory family adds at most one to the count, however many soldiers have something
  // ready.
  EXPECT_EQ(m_checks.getCount(), 1);
  std::vector<UpData> ok;
  m_checks.getAllOkData(ok);
  ASSERT_EQ(ok.size(), 1u);
  EXPECT_EQ(ok[0].data, m_checks.getAccessoryUpDatas().at(kTank).get());
}

TEST_F(UpCheckModelTest, EachAccessoryKeepsItsOwnBits) {
  setBuildings({building(1, 5), building(2, 1)});
  // The bits follow this order: gold, dear, bolt. With 200 gold the first can be paid and the 500
  // of the second cannot, while the bolt accessory has no resource cost and so reads true.
  m_soldiers.saveSoldierDetailInfos(
      {soldier(7001, kTruck, 3, {kGoldAccessory, kDearAccessory, kBoltAccessory})});
  setRes(kGold, 200);
  build();
  const SoldierAccessoryUpData& parts = *m_checks.getAccessoryUpDatas().at(kTruck);
  EXPECT_EQ(parts.resBits(), (std::vector<bool>{true, false, true}));
  // The factory-held one needs the factory above its level 1.
  EXPECT_EQ(parts.levelBits(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(parts.itemBits(), (std::vector<bool>{true, true, false}));
  // One accessory with its three bits set is enough, and here that is the first. Bits of different
  // accessories do not add up: the second fails on gold, the third on level and item.
  EXPECT_TRUE(parts.isOk());
  // Now the first cannot be paid either, so no accessory has its three bits together.
  setRes(kGold, 10);
  EXPECT_FALSE(parts.isOk());
  // The bolt part alone: factory 2 and a bolt.
  giveItem(kBolt, 1);
  setBuilding(2, 2);
  EXPECT_TRUE(parts.isOk());
}

TEST_F(UpCheckModelTest, ASingleSoldierUpdateEntersANewSoldiersAccessories) {
  setBuildings({building(1, 5), building(2, 1)});
  build();
  // No soldier was owned at the build, so this update has to create the candidate and test it at
  // once. The accessory costs nothing, which makes the count go from 0 to 1.
  m_soldiers.updateSoldierDetailInfo(soldier(7001, kJeep, 2, {kFreeAccessory}));
  ASSERT_EQ(m_checks.getAccessoryUpDatas().size(), 1u);
  EXPECT_EQ(takeMarks(), (std::vector<SEvent>{{200032, 0}, {200033, 0}}));
  EXPECT_TRUE(m_checks.isSoldierHasNotice(kJeep));
}

TEST_F(UpCheckModelTest, AnOwnedSoldierWithoutATableRowIsSkipped) {
  setBuildings({building(1, 5), building(2, 1)});
  // Template 999 has no row in the soldier table. The jeep has no accessories, yet it still gets
  // an entry, so an entry alone does not mean that something can be upgraded.
  m_soldiers.saveSoldierDetailInfos({soldier(7001, 999, 2, {kFreeAccessory}), soldier(7002, kJeep, 2)});
  build();
  ASSERT_EQ(m_checks.getAccessoryUpDatas().size(), 1u);
  EXPECT_EQ(m_checks.getAccessoryUpDatas().count(kJeep), 1u);
  // The single update skips an unknown template as the build does, without creating a candidate or
  // sending an event.
  m_soldiers.updateSoldierDetailInfo(soldier(7001, 999, 3, {kFreeAccessory}));
  EXPECT_TRUE(takeMarks().empty());
}

// --- the windows' marks ---

TEST_F(UpCheckModelTest, TheOfficerMarkGivesTheFirstItemOnlyWhenNotOk) {
  setBuildings({building(7, 3)});
  giveItem(kGear, 1);
  build();
  // The -1 marks an output that was not written, since 0 is a possible amount.
  int have = -1, need = -1;
  // An officer without a candidate gives false and leaves both outputs alone.
  EXPECT_FALSE(m_checks.isPetHasNotice(999, &have, &need));
  EXPECT_EQ(have, -1);
  EXPECT_EQ(need, -1);
  // The academy level is met, so the missing gear is what makes it false; the outputs tell the
  // window 1 of 2.
  EXPECT_FALSE(m_checks.isPetHasNotice(kHire, &have, &need));
  EXPECT_EQ(have, 1);
  EXPECT_EQ(need, 2);
  have = need = -1;
  EXPECT_TRUE(m_checks.isPetHasNotice(kFree, &have, &need));
  EXPECT_EQ(have, -1);
  // With one pointer null neither output is written, even though have was passed.
  EXPECT_FALSE(m_checks.isPetHasNotice(kHire, &have, nullptr));
  EXPECT_EQ(have, -1);
}

TEST_F(UpCheckModelTest, TheSoldierMarkTakesTheResearchTheAccessoriesAndTheSkills) {
  setBuildings({building(1, 5), building(2, 2)});
  m_soldiers.saveSoldierReInfos(research({kTank}));
  build();
  int have = -1, need = -1;
  // Factory 2 is enough for kTank, so the plate is what is missing: 0 of 1.
  EXPECT_FALSE(m_checks.isSoldierHasNotice(kTank, &have, &need));
  EXPECT_EQ(have, 0);
  EXPECT_EQ(need, 1);
  giveItem(kPlate, 1);
  EXPECT_TRUE(m_checks.isSoldierHasNotice(kTank));

  // A skill candidate (never built on entering the scene) marks its soldier.
  SoldierDetailInfoData jeep = soldier(7002, kJeep, 3);
  jeep.skills.emplace_back();
  // Skill 1 asks for soldier level 3, which the jeep has, and for 50 food, which the player does
  // not have yet.
  jeep.skills.back().skillId = 1;
  jeep.skills.back().openLevel = 1;
  jeep.skills.back().open = true;
  m_soldiers.saveSoldierDetailInfos({jeep});
  EXPECT_FALSE(m_checks.isSoldierHasNotice(kJeep));
  auto skill = std::make_unique<SoldierSkillUpData>(m_soldiers.getSoldierDetailInfoByUuid(7002));
  EXPECT_FALSE(skill->resOk);
  // The model takes ownership of the candidate, so skill must not be used after this line.
  ASSERT_TRUE(m_checks.addUpData(std::move(skill)));
  setRes(kFood, 50);
  EXPECT_TRUE(m_checks.isSoldierHasNotice(kJeep));
  // The two are the tank's research and the jeep's skill.
  EXPECT_EQ(m_checks.getCount(), 2);
}

TEST_F(UpCheckModelTest, TheOkListGoesByFamilyThenKey) {
  setBuildings({building(1, 5), building(2, 2), building(7, 3)});
  m_soldiers.saveSoldierReInfos(research({kTank}));
  m_soldiers.saveSoldierDetailInfos({soldier(7001, kJeep, 2, {kFreeAccessory})});
  m_soldiers.saveAirForceList({airEntry(11, true)}, {}, 0, 0);
  // Two gears serve both kHire, which needs two, and unit 11, which needs one. Candidates test the
  // same stock and reserve nothing, so both are ok.
  giveItem(kGear, 2);
  giveItem(kPlate, 1);
  build();
  // Starts with three entries to show that the call replaces what the list held: five come back,
  // not eight.
  std::vector<UpData> ok(3);
  m_checks.getAllOkData(ok);
  std::vector<std::pair<int, int>> familyAndKind;
  for (const UpData& d : ok) familyAndKind.emplace_back(d.data->family, d.data->kind);
  // In order: the officers kHire and kFree, the research of kTank, the jeep's accessory and the
  // upgrade of unit 11.
  EXPECT_EQ(familyAndKind, (std::vector<std::pair<int, int>>{{1, 2}, {1, 2}, {2, 1}, {3, 8}, {4, 5}}));
  EXPECT_EQ(m_checks.getCount(), 5);
}

// --- technology ---

TEST_F(UpCheckModelTest, ATechnologyCandidateTestsTheInstituteAndItsCosts) {
  TechInfoData tech;
  tech.techType = 5;
  tech.needLevel = 2;
  tech.costs.emplace_back();
  tech.costs.back().resId = kGold;
  tech.costs.back().amount = 100;
  m_techs.updateTechData(tech);
  // Building 12 at level 2 just meets needLevel 2, so the gold is the one thing missing at first.
  setBuildings({building(12, 2)});
  build();
  EXPECT_TRUE(m_checks.getTechUpDatas().empty());  // the build enters none

  ASSERT_TRUE(m_checks.addUpData(std::make_unique<TechUpData>(m_techs.getPetDataById(5))));
  const TechUpData& candidate = *m_checks.getTechUpDatas().at(5);
  EXPECT_FALSE(candidate.isOk());
  setRes(kGold, 100);
  EXPECT_TRUE(candidate.isOk());
  EXPECT_EQ(m_checks.getCount(), 1);

  // The record is changed under the existing candidate: level 3 is now above the building's 2, so
  // it fails although the 100 gold is still there.
  tech.needLevel = 3;
  m_techs.updateTechData(tech);
  m_checks.updateTechData(*m_techs.getPetDataById(5));
  EXPECT_FALSE(candidate.isOk());
  EXPECT_EQ(m_checks.getCount(), 0);
}

// --- lifecycle ---

TEST_F(UpCheckModelTest, ASecondBuildWithoutResetLeavesNoOrphanedListeners) {
  setBuildings({building(1, 5), building(2, 1), building(7, 3)});
  m_soldiers.saveSoldierReInfos(research({kTank}));
  // Two soldiers of one type compete for the key kJeep; the first saved, 7001, has to win in both
  // builds.
  m_soldiers.saveSoldierDetailInfos({soldier(7001, kJeep, 2, {kGoldAccessory}), soldier(7002, kJeep, 5)});
  m_soldiers.saveAirForceList({airEntry(11, true)}, {}, 0, 0);
  m_checks.initAllDatas();
  const std::size_t items = listenerCount(m_checks.getItemListeners());
  const std::size_t buildings = listenerCount(m_checks.getBuildingListeners());
  const std::size_t resources = listenerCount(m_checks.getResListeners());
  const short count = m_checks.getCount();
  // Guards the comparison below: if no listeners existed at all, equal totals would prove nothing.
  ASSERT_GT(items, 0u);
  ASSERT_GT(resources, 0u);

  m_checks.initAllDatas();
  EXPECT_EQ(listenerCount(m_checks.getItemListeners()), items);
  EXPECT_EQ(listenerCount(m_checks.getBuildingListeners()), buildings);
  EXPECT_EQ(listenerCount(m_checks.getResListeners()), resources);
  EXPECT_EQ(m_checks.getCount(), count);
  EXPECT_EQ(m_checks.getPetUpDatas().size(), 3u);
  // The first soldier of the type keeps the accessory key on a rebuild too.
  EXPECT_EQ(m_checks.getAccessoryUpDatas().at(kJeep)->getUuid(), 7001);

  takeMarks();
  // Each event comes once after the second build, so the rebuilt officer is re-tested and
  // announced a single time.
  giveItem(kGear, 2);
  EXPECT_EQ(takeMarks(), (std::vector<SEvent>{{200034, kHire}, {200032, 0}, {200033, 0}}));
}

TEST_F(UpCheckModelTest, ResetEmptiesEverythingQuietly) {
  setBuildings({building(1, 5), building(2, 1), building(7, 3)});
  m_soldiers.saveSoldierDetailInfos({soldier(7001, kJeep, 2, {kFreeAccessory})});
  build();
  ASSERT_GT(m_checks.getCount(), 0);
  m_checks.reset();
  EXPECT_EQ(m_checks.getCount(), 0);
  EXPECT_TRUE(m_checks.getPetUpDatas().empty());
  EXPECT_TRUE(m_checks.getAccessoryUpDatas().empty());
  EXPECT_TRUE(m_checks.getItemListeners().empty());
  EXPECT_TRUE(m_checks.getBuildingListeners().empty());
  EXPECT_TRUE(m_checks.getResListeners().empty());
  EXPECT_TRUE(takeMarks().empty());
  // Would re-test the officers if a listener had survived; with the lists empty the change passes
  // in silence.
  setBuilding(7, 4);
  EXPECT_TRUE(takeMarks().empty());
}

TEST_F(UpCheckModelTest, ReplacedOfficerAndSoldierListsLeaveTheCandidatesSafe) {
  setBuildings({building(1, 5), building(2, 1), building(7, 3)});
  m_pets.savePetDataInfos({officer(0x501, kLine, 5)});
  m_soldiers.saveSoldierReInfos(research({kTruck}));
  m_soldiers.saveSoldierDetailInfos(
      {soldier(7001, kTruck, 3, {kGoldAccessory, kBoltAccessory, kFreeAccessory}), soldier(7002, kJeep, 2)});
  giveItem(kMedal, 1);
  build();
  ASSERT_TRUE(m_checks.getPetUpDatas().at(kLine)->isOk());
  ASSERT_TRUE(m_checks.getAccessoryUpDatas().at(kTruck)->isOk());

  // The full lists again, other records entirely: the old ones are freed.
  m_pets.savePetDataInfos({officer(0x777, kHire, 1)});
  // The truck keeps its uuid but now has one accessory where it had three, so bits sized for the
  // old record must not be applied to the new one.
  m_soldiers.saveSoldierDetailInfos({soldier(7001, kTruck, 3, {kGoldAccessory}), soldier(7009, kTank, 1)});
  // Each of the following calls wakes candidates by another route: two items, two buildings and a
  // resource. They have to find their records again, since those seen at the build no longer
  // exist.
  giveItem(kMedal, 2);
  giveItem(kBolt, 1);
  setBuilding(2, 3);
  setBuilding(7, 4);
  setRes(kGold, 500);
  EXPECT_EQ(m_checks.getPetUpDatas().at(kLine)->getOwned(), nullptr);  // its officer is gone
  const SoldierAccessoryUpData& parts = *m_checks.getAccessoryUpDatas().at(kTruck);
  EXPECT_EQ(parts.resBits().size(), 1u);  // the record now has one accessory
  EXPECT_TRUE(parts.isOk());

  m_soldiers.saveSoldierDetailInfos({});
  // With no soldiers left this re-test finds no record; the candidate stays in the map but drops
  // its bits and is no longer ok.
  setRes(kGold, 600);
  EXPECT_FALSE(parts.isOk());
  EXPECT_TRUE(parts.resBits().empty());
  m_checks.reset();
}

// Resets the upgrade checks on hearing that an officer turned hireable, as
// a receiver that ends the session would.
class ResetOnHireable : public IResponder {
public:
  explicit ResetOnHireable(UpCheckModel& checks) : m_checks(checks) { ResponderManager::add(this); }
  ~ResetOnHireable() override { ResponderManager::remove(this); }
  void listResponder() override { m_responderIds = {kEventPetHireable}; }
  // Runs in the middle of a re-test: the reset frees the candidates while the model is still
  // working through its listeners.
  void handleResponder(int, ...) override {
    ++heard;
    m_checks.reset();
  }
  int heard = 0;

private:
  UpCheckModel& m_checks;
};

TEST_F(UpCheckModelTest, AResetByAReceiverOfAReTestStopsTheReTest) {
  setBuildings({building(7, 3)});
  m_soldiers.saveAirForceList({airEntry(11, true)}, {}, 0, 0);
  build();
  // The officer to hire and the air-force upgrade both wait for gears, the
  // officer first: its re-test announces it, and the reset frees the other.
  const std::vector<BaseUpData*>& gears = m_checks.getItemListeners().at(kGear);
  ASSERT_EQ(gears.size(), 2u);
  ASSERT_EQ(gears[0], m_checks.getPetUpDatas().at(kHire).get());
  ASSERT_EQ(gears[1], m_checks.getAirForceUpDatas().at(11).get());

  // Registered after the build on purpose: kFree is hireable at academy 3 and is announced there,
  // which would trigger the reset too early.
  ResetOnHireable resetter(m_checks);
  giveItem(kGear, 2);
  // One call shows that the announcement is not repeated after the reset.
  EXPECT_EQ(resetter.heard, 1);
  EXPECT_TRUE(m_checks.getPetUpDatas().empty());
  EXPECT_TRUE(m_checks.getAirForceUpDatas().empty());
  EXPECT_EQ(m_checks.getCount(), 0);
  // Nothing is recounted after the reset.
  EXPECT_EQ(takeMarks(), (std::vector<SEvent>{{200034, kHire}}));
}

}  // namespace
}  // namespace zarn
