/*
 * Checks how the officer model stores officers and training slots, lists them, decides whether one
 * can be hired or raised, and works out bonus values and texts. The main fixture loads small
 * template tables and keeps a player, a building and an item model alive beside the officer model.
 * A test changes these neighbours and then asks the officer model, which takes their contents into
 * account without being handed them. The base fixture is set up first and torn down last. A
 * smaller fixture at the end follows the model's life under the data manager, which makes and
 * drops its own instance.
 */
#include "data/PetModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ResManager.h"
#include "data/BuildingModel.h"
#include "data/DataManager.h"
#include "data/ItemModel.h"
#include "data/ModelFixture.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/StoredTime.h"
#include "data/template/EconomyTemplates.h"
#include "support/ScratchFolders.h"

namespace zarn {
namespace {

PetData pet(int64_t id, int templateId, int level) {
  PetData data;
  data.id = id;
  data.templateId = templateId;
  data.level = static_cast<int16_t>(level);
  return data;
}

PetTrainingData training(int64_t id, int remaining) {
  PetTrainingData data;
  data.id = id;
  data.remaining = remaining;
  return data;
}

using Cols = std::map<std::string, std::string>;

// The extra columns arrive as a copy, so the four fixed columns can be written into it, and they
// win over the same keys in `more`.
std::string petRow(int id, int root, int faction, int needLevel, Cols more = {}) {
  more["id"] = std::to_string(id);
  more["rootTmplId"] = std::to_string(root);
  more["allianceId"] = std::to_string(faction);
  more["rebornNeedLevel"] = std::to_string(needLevel);
  return test::row<PetTemplate>(more);
}

class PetModelTest : public test::ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    // The rows are picked to sit on both sides of a rule. 202 belongs to the line of root 201, 210
    // and 211 lie just inside and just outside the hire limit of 15, 220 is the one row of faction
    // 1, and 230 carries the bonus ratios.
    loadTables<PetTemplate, ItemTemplate>({
        test::table<PetTemplate>({
            petRow(201, 201, 2, 10, {{"rebornNeedGold", "500"}}),  // a faction-2 root, level 10
            petRow(202, 201, 2, 5,
                   {{"rebornNeedDiamond", "5"},
                    {"rebornNeedItem1Id", "30001"},
                    {"rebornNeedItem1Count", "3"},
                    {"rebornNeedItem2Id", "30002"},
                    {"rebornNeedItem2Count", "2"},
                    {"rebornNeedItem3Id", "99999"},  // no such item: skipped
                    {"rebornNeedItem3Count", "4"}}),
            petRow(210, 210, 2, 15),
            petRow(211, 211, 2, 16),
            petRow(212, 212, 2, 20),
            petRow(220, 220, 1, 1),
            petRow(230, 230, 2, 1,
                   {{"tankAttackRatio", "0.1"},
                    {"tankAttackRatioUpgrade", "0.02"},
                    {"soldierAmount", "2"},
                    {"soldierAmountUpgrade", "0.5"},
                    {"tankDefenceRatioUpgrade", "0.3"}}),
        }),
        test::table<ItemTemplate>({test::row<ItemTemplate>({{"id", "30001"}, {"identityTypeId", "1"}}),
                                   test::row<ItemTemplate>({{"id", "30002"}, {"identityTypeId", "1"}})}),
    });
    ASSERT_TRUE(run("Lang.pet_bonus = 'Attack +%s'"));
    m_lang.init();
    // The manager gets the address of a fixture member, so TearDown has to take it out again
    // before the fixture is destroyed.
    ResponderManager::add(&m_petEvents);
  }
  void TearDown() override {
    ResponderManager::remove(&m_petEvents);
    ModelTest::TearDown();
  }

  // Resources 0..6 all at `amount`.
  void giveResources(int amount) {
    HumanInfoData human;
    human.resources.assign(7, amount);
    m_player.setHuman(human);
  }
  // The main bag holds `held` of every item but the second, of which it
  // holds `second`; a count of 0 leaves the item out.
  void bagHolds(int held, int second = -1) {
    // A negative `second` means "same as held". bagHolds(3, 1) stores 3 of 30001 and 1 of 30002,
    // while bagHolds(0) saves an empty list for bag 1.
    std::vector<CommonItem> stacks;
    for (int id : {30001, 30002}) {
      const int count = id == 30002 && second >= 0 ? second : held;
      if (count <= 0) continue;
      stacks.emplace_back();
      stacks.back().bag = 1;
      stacks.back().uuid = std::to_string(id);
      stacks.back().templateId = id;
      stacks.back().count = static_cast<int16_t>(count);
    }
    m_items.saveItems(1, stacks);
  }

  test::EventLog m_petEvents{{kEventNewPet}, {kEventNewPet}};
  PlayerModel m_player;
  BuildingModel m_buildings;
  ItemModel m_items;
  PetModel m_pets;
};

// Id 7 is new in the first call, which raises the event with the template id 230, not the officer
// id. The second call finds id 7 and replaces level and formation without a second event.
TEST_F(PetModelTest, ANewOfficerIsAnnouncedOnceAndUpdatesOverwrite) {
  m_pets.updatePetData(pet(7, 230, 1));
  PetData again = pet(7, 230, 3);
  again.formation = 2;
  m_pets.updatePetData(again);
  EXPECT_EQ(m_petEvents.events, (std::vector<test::SEvent>{{kEventNewPet, 230}}));
  ASSERT_NE(m_pets.getPetDataByUuid(7), nullptr);
  EXPECT_EQ(m_pets.getPetDataByUuid(7)->level, 3);
  EXPECT_EQ(m_pets.getPetDataByUuid(7)->formation, 2);
}

TEST_F(PetModelTest, FullListsReplaceAndTheFirstOfAnIdWins) {
  m_pets.updatePetData(pet(1, 201, 1));
  // Id 5 comes twice. The entry with template 210 stays and the later one with 211 is dropped,
  // which leaves two officers. Id 1 is gone because a full list replaces what was held, and a full
  // list raises no event.
  m_pets.savePetDataInfos({pet(5, 210, 1), pet(3, 220, 1), pet(5, 211, 9)});
  EXPECT_EQ(m_pets.getPetDataByUuid(1), nullptr);
  EXPECT_EQ(m_pets.getPetDatas().size(), 2u);
  EXPECT_EQ(m_pets.getPetDataByUuid(5)->templateId, 210);
  EXPECT_EQ(m_petEvents.count(kEventNewPet), 1u);  // only the update above

  m_pets.reset();
  EXPECT_TRUE(m_pets.getPetDatas().empty());
}

TEST_F(PetModelTest, TrainingSlotsAreStampedWithTheClock) {
  // The clock is moved off zero first. Otherwise a slot that was never stamped could pass the
  // comparison with `now`, which is also why `now` is checked against 0 below.
  m_clock.advanceMs(1234);
  const int32_t now = storedTimeNow();
  m_pets.savePetTrainingData({training(9, 60), training(4, 30), training(9, 1)});
  std::vector<const PetTrainingData*> slots;
  m_pets.getPetTrainingDatas(slots);
  // Slots come back by ascending id, 4 before 9, though 9 was saved first. For the repeated id 9
  // the first entry wins, so 60 remains and not 1.
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0]->id, 4);
  EXPECT_EQ(slots[1]->remaining, 60);
  EXPECT_EQ(slots[1]->storedTime, now);
  EXPECT_NE(now, 0);

  m_pets.savePetTrainingData({});
  EXPECT_EQ(m_pets.getPetTrainingDataByUuid(9), nullptr);
}

TEST_F(PetModelTest, OfficerListsByTemplateLineTrainingAndFormation) {
  m_pets.savePetDataInfos({pet(1, 999, 1), pet(2, 202, 4), pet(3, 210, 1), pet(4, 201, 2)});
  // By template, and by line (the unknown template 999 is skipped).
  EXPECT_EQ(m_pets.getPetDataByTmpid(201, false)->id, 4);
  // With the flag set the match is on the root template. Officer 2 has template 202, whose root is
  // 201, and it comes before officer 4 in id order. Without the flag the template itself must
  // match, which gives officer 4.
  EXPECT_EQ(m_pets.getPetDataByTmpid(201, true)->id, 2);
  EXPECT_EQ(m_pets.getPetDataByTmpid(999, true), nullptr);

  auto ids = [](const std::vector<PetData>& list) {
    std::vector<int64_t> out;
    for (const PetData& p : list) out.push_back(p.id);
    return out;
  };
  std::vector<PetData> list;
  // The second argument is an officer id to leave out, and 0 leaves nobody out. The list is
  // refilled on each call, so the second result holds four entries and not seven.
  m_pets.getPetDatasVector(list, 3);
  EXPECT_EQ(ids(list), (std::vector<int64_t>{1, 2, 4}));
  m_pets.getPetDatasVector(list, 0);
  EXPECT_EQ(ids(list), (std::vector<int64_t>{1, 2, 3, 4}));

  m_pets.savePetTrainingData({training(2, 5)});
  m_pets.getPetDatasVectorNotInTraining(list);
  EXPECT_EQ(ids(list), (std::vector<int64_t>{1, 3, 4}));

  // No soldier model: no officer stands in a formation.
  m_pets.getPetDatasExceptArrayIdx(list, 1);
  EXPECT_EQ(list.size(), 4u);

  // The soldier model's formations decide who stands where.
  SoldierModel soldiers;
  auto crew = [](int64_t petId) {
    ArrayCrewInfoData c;
    c.petId = petId;
    return c;
  };
  std::vector<ArrayInfoData> arrays(2);
  arrays[0].index = 1;
  arrays[0].crews = {crew(3)};
  arrays[1].index = 2;
  arrays[1].crews = {crew(1), crew(4)};
  soldiers.saveArrayInfos(arrays, 2, 0, 2, 0, 0);
  // The argument counts from zero while the stored index starts at 1. Argument 1 leaves out the
  // crew of the formation with index 2, officers 1 and 4, and argument 0 leaves out officer 3.
  // Argument 5 meets no formation, so all four officers stay.
  m_pets.getPetDatasExceptArrayIdx(list, 1);
  EXPECT_EQ(ids(list), (std::vector<int64_t>{2, 3}));
  m_pets.getPetDatasExceptArrayIdx(list, 0);
  EXPECT_EQ(ids(list), (std::vector<int64_t>{1, 2, 4}));
  m_pets.getPetDatasExceptArrayIdx(list, 5);
  EXPECT_EQ(list.size(), 4u);
}

TEST_F(PetModelTest, TheHireListFollowsTheFactionAndTheMilitaryAcademy) {
  auto ids = [this](int faction) {
    std::vector<const PetTemplate*> rows;
    m_pets.getPetTemplatesByAllianceId(faction, rows);
    std::vector<int> out;
    for (const PetTemplate* t : rows) out.push_back(t->id);
    return out;
  };
  // No academy: roots of faction 2 with rebornNeedLevel up to 15 (202 is
  // no root).
  EXPECT_EQ(ids(2), (std::vector<int>{201, 210, 230}));
  EXPECT_EQ(ids(1), (std::vector<int>{220}));

  BuildingInfoData academy;
  academy.buildingType = PetModel::kMilitaryAcademy;
  academy.level = 5;
  m_buildings.saveBuildingDatas({academy});
  // An academy of level 5 raises the limit far enough to let in 211 and 212, which need 16 and 20.
  EXPECT_EQ(ids(2), (std::vector<int>{201, 210, 211, 212, 230}));

  std::vector<PetTemplate> copies;
  m_pets.getPetTemplatesByAllianceId(1, copies);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].id, 220);
}

TEST_F(PetModelTest, HiringChecksOnlyTheResourcesWhenNoItemIsNeeded) {
  bagHolds(0);
  // Row 201 costs 500 gold, so 499 falls one short and exactly 500 is enough. No officer of the
  // line is owned, which selects the hire text for the toast instead of the upgrade one.
  giveResources(499);
  EXPECT_FALSE(m_pets.PetResCheck(PetTemplate::Instance()->get(201), true));
  EXPECT_EQ(m_toasts, std::vector<std::string>{"res_not_enough_tip_pet_hire"});

  giveResources(500);
  EXPECT_TRUE(m_pets.PetResCheck(PetTemplate::Instance()->get(201), true));
  EXPECT_FALSE(m_pets.PetResCheck(nullptr, true));
}

TEST_F(PetModelTest, RaisingAnOfficerBelowTheNeededLevelChecksNothingElse) {
  bagHolds(0);
  giveResources(0);
  // Row 202 needs level 5 and the owned officer of its line has 4. The level is tested first, so
  // the empty bag and the missing diamonds add no toast of their own. With the flag false the
  // refusal is silent and the count stays at 1.
  m_pets.savePetDataInfos({pet(1, 201, 4)});
  EXPECT_FALSE(m_pets.PetResCheck(PetTemplate::Instance()->get(202), true));
  EXPECT_EQ(m_toasts, std::vector<std::string>{"pet_not_max_level_tip"});
  EXPECT_FALSE(m_pets.PetResCheck(PetTemplate::Instance()->get(202), false));
  EXPECT_EQ(m_toasts.size(), 1u);
}

TEST_F(PetModelTest, RaisingChecksItemsInOrderThenResources) {
  // Level 5 equals what row 202 asks for, so the check goes on to the items and then to the
  // diamonds.
  m_pets.savePetDataInfos({pet(1, 201, 5)});
  const PetTemplate* next = PetTemplate::Instance()->get(202);
  struct Case {
    const char* name;
    int held;
    int second;
    int resources;
    bool ok;
    int have;
    int need;
  };
  // The counts are reported only when the first item is short: 2 held of 3 needed. In the other
  // rows both outputs keep their preset -1. The last row holds exactly 3, 2 and 5, and it can pass
  // only because the unknown third item is ignored.
  const Case cases[] = {
      {"first item short", 2, -1, 100, false, 2, 3},
      {"second item short: no counts", 3, 1, 100, false, -1, -1},
      {"diamonds short", 3, 2, 4, false, -1, -1},
      {"everything held", 3, 2, 5, true, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_toasts.clear();
    bagHolds(c.held, c.second);
    giveResources(c.resources);
    int have = -1;
    int need = -1;
    EXPECT_EQ(m_pets.PetResCheck(next, true, &have, &need), c.ok);
    EXPECT_EQ(have, c.have);
    EXPECT_EQ(need, c.need);
    EXPECT_EQ(m_toasts,
              c.ok ? std::vector<std::string>{} : std::vector<std::string>{"res_not_enough_tip_pet_upgrade"});
  }
}

TEST_F(PetModelTest, AnItemTheBagLacksCountsAsNoneHeld) {
  giveResources(1000);
  m_pets.savePetDataInfos({pet(1, 201, 5)});
  int have = -1;
  int need = -1;
  // No bag was ever saved here. The missing item is reported as 0 of 3, and the counts are filled
  // in even though the flag suppresses the toast.
  EXPECT_FALSE(m_pets.PetResCheck(PetTemplate::Instance()->get(202), false, &have, &need));
  EXPECT_EQ(have, 0);
  EXPECT_EQ(need, 3);
  EXPECT_TRUE(m_toasts.empty());
}

TEST_F(PetModelTest, BonusValuesGrowWithTheLevelOnlyWhenTheRatioIsSet) {
  const PetTemplate* t = PetTemplate::Instance()->get(230);
  // The value is base plus upgrade times level: 0.1 + 0.02 * 3 = 0.16, and for the soldier amount
  // 2 + 0.5 * 2 = 3. Tank defence has an upgrade of 0.3 but no base ratio, so it stays 0 instead
  // of reaching 0.9.
  EXPECT_NEAR(PetModel::getPropertyNumByPetTmp(t, PetModel::kTankAttack, 3), 0.16f, 1e-6f);
  EXPECT_FLOAT_EQ(PetModel::getPropertyNumByPetTmp(t, PetModel::kTankDefence, 3), 0.0f);
  EXPECT_FLOAT_EQ(PetModel::getPropertyNumByPetTmp(t, PetModel::kSoldierAmount, 2), 3.0f);
  EXPECT_FLOAT_EQ(PetModel::getPropertyNumByPetTmp(t, 9, 3), 0.0f);
  EXPECT_FLOAT_EQ(PetModel::getPropertyNumByPetTmp(nullptr, PetModel::kTankAttack, 3), 0.0f);

  const PetData first = pet(1, 230, 1);
  const PetData third = pet(2, 230, 3);
  // Through an officer record, level 1 gives the bare base of 0.1, whereas level 3 counts three
  // upgrades and gives 0.16.
  EXPECT_NEAR(m_pets.getPropertyNumByPetData(&first, PetModel::kTankAttack), 0.1f, 1e-6f);
  EXPECT_NEAR(m_pets.getPropertyNumByPetData(&third, PetModel::kTankAttack), 0.16f, 1e-6f);
  EXPECT_FLOAT_EQ(m_pets.getPropertyNumByPetData(nullptr, PetModel::kTankAttack), 0.0f);
}

TEST_F(PetModelTest, TextsAndIconNames) {
  std::string out;
  PetModel::getPropertyText1(out, "pet_bonus", 12.345f, true);
  // The percent form keeps two decimals and adds the sign. The plain form rounds to a whole
  // number, so 7.6 becomes 8 and not 7.
  EXPECT_EQ(out, "Attack +12.35%");
  PetModel::getPropertyText1(out, "pet_bonus", 7.6f, false);
  EXPECT_EQ(out, "Attack +8");
  PetModel::getPetPhotoName(12, out);
  EXPECT_EQ(out, "officer_photo_12.png");
  PetModel::getPetPhotoNameStr("ab", out);
  EXPECT_EQ(out, "officer_photo_ab.png");
  PetModel::getPetIconName(-3, out);
  EXPECT_EQ(out, "officer_head_-3.png");
  PetModel::getPetIconNameStr("x", out);
  EXPECT_EQ(out, "officer_head_x.png");
}

// Kept apart from PetModelTest because the data manager creates the officer model itself, and that
// fixture already owns one.
class PetModelLifetimeTest : public test::ScratchFolderTest {
protected:
  plat::LogCapture m_log;
  ResManager m_res;
};

TEST_F(PetModelLifetimeTest, TheDataManagerMakesResetsAndDropsIt) {
  auto data = std::make_unique<DataManager>();
  data->init();
  ASSERT_NE(PetModel::Instance(), nullptr);
  PetModel::Instance()->savePetDataInfos({pet(1, 2, 3)});
  PetModel::Instance()->savePetTrainingData({training(1, 5)});
  // This calls the manager's own reset, which empties the model but keeps the instance. The later
  // data.reset() is the smart pointer's and destroys the manager together with the model.
  data->reset();
  EXPECT_TRUE(PetModel::Instance()->getPetDatas().empty());
  EXPECT_EQ(PetModel::Instance()->getPetTrainingDataByUuid(1), nullptr);
  data.reset();
  EXPECT_EQ(PetModel::Instance(), nullptr);
}

}  // namespace
}  // namespace zarn
