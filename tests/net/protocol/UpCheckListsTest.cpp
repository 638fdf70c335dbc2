// The upgrade checks under the real parsers: the full lists (802, 952,
// 3272, 3299, 3306) arriving after the scene-entry build build and re-test
// the candidates, lists that replace the records the candidates were built
// on re-aim them, and the item, building and resource replies that follow
// re-test them safely.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ScriptManager.h"
#include "data/BuildingModel.h"
#include "data/ColumnFixture.h"
#include "data/ItemModel.h"
#include "data/PetModel.h"
#include "data/PlayerModel.h"
#include "data/RecordBuilders.h"
#include "data/SoldierModel.h"
#include "data/UpCheckModel.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "data/upcheck/PetUpData.h"
#include "data/upcheck/SoldierAccessoryUpData.h"
#include "net/protocol/BuildingWire.h"
#include "net/protocol/CommonWire.h"
#include "net/protocol/ItemWire.h"
#include "net/protocol/PetWire.h"
#include "net/protocol/ProtocolFixture.h"
#include "net/protocol/SoldierWire.h"
#include "platform/LuaEngine.h"

namespace zarn {
namespace {

using test::building;
using test::officer;
using test::soldier;

constexpr int kLine = 310, kHire = 301;
constexpr int kTruck = 200, kJeep = 300;
constexpr int kMedal = 9002, kBolt = 9004;
constexpr int kGoldPart = 1, kBoltPart = 2, kFreePart = 3;
constexpr int kGoldProperty = 112;

CommonItem item(int templateId, int count) {
  CommonItem it;
  it.bag = 2;
  it.subBag = 22;
  it.uuid = "stack-" + std::to_string(templateId);
  it.templateId = templateId;
  it.count = static_cast<int16_t>(count);
  return it;
}

KeyValuePairIntData property(int code, int value) {
  KeyValuePairIntData pair;
  pair.key = code;
  pair.value = value;
  return pair;
}

class UpCheckListsTest : public test::ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    m_scripts.init(plat::LuaEngine::getInstance());
    using test::row;
    ASSERT_TRUE(plat::LuaEngine::getInstance()->executeString(
        "TemplateData = { " +
        test::table<PetTemplate>({
            row<PetTemplate>(
                {{"id", "301"}, {"rootTmplId", "301"}, {"allianceId", "1"}, {"rebornNeedLevel", "9"}}),
            row<PetTemplate>({{"id", "310"},
                              {"rootTmplId", "310"},
                              {"allianceId", "1"},
                              {"rebornNeedLevel", "10"},
                              {"rebornPetTmplId", "311"}}),
            row<PetTemplate>({{"id", "311"},
                              {"rootTmplId", "310"},
                              {"allianceId", "1"},
                              {"rebornNeedLevel", "5"},
                              {"rebornNeedItem1Id", "9002"},
                              {"rebornNeedItem1Count", "1"}}),
        }) +
        ", " +
        test::table<ItemTemplate>({
            row<ItemTemplate>({{"id", "9002"}, {"identityTypeId", "2"}, {"typeId", "22"}}),
            row<ItemTemplate>({{"id", "9004"}, {"identityTypeId", "2"}, {"typeId", "22"}}),
        }) +
        ", " +
        test::table<SoldierTemplate>({
            row<SoldierTemplate>({{"id", "200"}, {"baseTempId", "200"}, {"nextLevelId", "201"}}),
            row<SoldierTemplate>({{"id", "201"}, {"baseTempId", "200"}, {"researchNeedLevel", "5"}}),
            row<SoldierTemplate>({{"id", "300"}, {"baseTempId", "300"}}),
        }) +
        ", " +
        test::table<AirBorneTemplate>({
            row<AirBorneTemplate>(
                {{"id", "11"}, {"baseTmplId", "11"}, {"level", "1"}, {"nextLevelId", "12"}, {"camp", "1"}}),
            row<AirBorneTemplate>({{"id", "12"}, {"baseTmplId", "11"}, {"level", "2"}, {"camp", "1"}}),
        }) +
        ", " + test::table<AirPlaneTemplate>({}) + ", " +
        test::table<AccessoriesTemplate>({
            row<AccessoriesTemplate>({{"id", "1"}, {"type", "2"}, {"level", "1"}, {"needGold", "100"}}),
            row<AccessoriesTemplate>(
                {{"id", "2"}, {"type", "1"}, {"level", "1"}, {"itemId1", "9004"}, {"itemNum1", "1"}}),
            row<AccessoriesTemplate>({{"id", "3"}, {"type", "2"}, {"level", "1"}}),
        }) +
        " }"));
    PetTemplate::Init();
    ItemTemplate::Init();
    SoldierTemplate::Init();
    AccessoriesTemplate::Init();
    AirBorneTemplate::Init();
    AirPlaneTemplate::Init();
    HumanInfoData human;
    human.allianceId = 1;
    human.resources.assign(11, 0);
    player.setHuman(human);
  }
  void TearDown() override {
    checks.reset();
    AirPlaneTemplate::Destroy();
    AirBorneTemplate::Destroy();
    AccessoriesTemplate::Destroy();
    SoldierTemplate::Destroy();
    ItemTemplate::Destroy();
    PetTemplate::Destroy();
    plat::LuaEngine::destroyInstance();
    ProtocolTest::TearDown();
  }
  template <typename... Values>
  void send(short id, const Values&... values) {
    ByteArray body;
    (writeWire(body, values), ...);
    deliver(id, body);
  }
  void setGold(int gold) {
    send(707, short{1}, 0LL, std::vector<KeyValuePairIntData>{property(kGoldProperty, gold)});
  }

  ScriptManager m_scripts;
  PlayerModel player;
  BuildingModel buildings;
  SoldierModel soldiers;
  PetModel pets;
  ItemModel items;
  UpCheckModel checks;
};

TEST_F(UpCheckListsTest, ReplacedListsUnderLiveCandidatesThenItemsBuildingsAndResources) {
  send(802, std::vector<BuildingInfoData>{building(1, 5), building(2, 1), building(7, 3)});
  send(952, std::vector<PetData>{officer(0x501, kLine, 5), officer(0x502, kLine, 1)});
  send(3272, std::vector<SoldierDetailInfoData>{soldier(7001, kTruck, 3, {kGoldPart, kBoltPart, kFreePart}),
                                                soldier(7002, kJeep, 2, {kGoldPart})});
  send(1251, item(kMedal, 1));
  checks.initAllDatas();
  // The officer line advances (level 5, one medal); both soldiers' free or
  // paid parts: the truck's free one.
  ASSERT_TRUE(checks.getPetUpDatas().at(kLine)->isOk());
  ASSERT_TRUE(checks.getAccessoryUpDatas().at(kTruck)->isOk());
  ASSERT_FALSE(checks.getAccessoryUpDatas().at(kJeep)->isOk());
  ASSERT_EQ(checks.getCount(), 2);

  // Both lists again, with other records: the first ones are freed.
  send(952, std::vector<PetData>{officer(0x777, kHire, 1)});
  send(3272,
       std::vector<SoldierDetailInfoData>{soldier(7001, kTruck, 3, {kGoldPart}), soldier(7009, kJeep, 1)});
  ASSERT_EQ(pets.getPetDataByUuid(0x501), nullptr);

  send(1251, item(kMedal, 3));
  send(1251, item(kBolt, 1));
  send(803, building(2, 2));
  send(803, building(7, 4));
  setGold(50);
  // The officer the line was aimed at is gone; the truck has one part now,
  // which costs 100 gold.
  EXPECT_EQ(checks.getPetUpDatas().at(kLine)->getOwned(), nullptr);
  const SoldierAccessoryUpData& truck = *checks.getAccessoryUpDatas().at(kTruck);
  EXPECT_EQ(truck.resBits().size(), 1u);
  EXPECT_FALSE(truck.isOk());
  setGold(100);
  EXPECT_TRUE(truck.isOk());

  // Soldier 7002 went with the list: the jeep candidate now checks 7009,
  // which has no parts.
  ASSERT_NE(checks.getAccessoryUpDatas().at(kJeep)->getTarget(), nullptr);
  EXPECT_EQ(checks.getAccessoryUpDatas().at(kJeep)->getTarget()->uuid, 7009);
  EXPECT_FALSE(checks.getAccessoryUpDatas().at(kJeep)->isOk());

  send(3272, std::vector<SoldierDetailInfoData>{});
  send(952, std::vector<PetData>{});
  setGold(200);
  send(1251, item(kMedal, 5));
  send(803, building(1, 6));
  EXPECT_FALSE(truck.isOk());
}

TEST_F(UpCheckListsTest, ListsArrivingAfterTheSceneWasEnteredBuildTheMarks) {
  test::EventRecorder counts({kEventCountChanged});
  // The scene is entered before the server's lists arrive.
  checks.initAllDatas();
  ASSERT_EQ(checks.getCount(), 0);
  counts.seen.clear();

  struct Step {
    const char* list;
    std::function<void()> deliver;
    short count;
  };
  const Step steps[] = {
      // The academy brings the officer lines within reach; none passes yet.
      {"802",
       [&] {
         send(802, std::vector<BuildingInfoData>{building(1, 5), building(2, 1), building(7, 3)});
       },
       0},
      // The line's officer is owned: its next rank wants one medal.
      {"952", [&] { send(952, std::vector<PetData>{officer(0x501, kLine, 5)}); }, 0},
      // The truck's free part.
      {"3272",
       [&] {
         send(3272, std::vector<SoldierDetailInfoData>{soldier(7001, kTruck, 3, {kGoldPart, kFreePart})});
       },
       1},
      // An air-force unit to research, with no base built.
      {"3299",
       [&] {
         AirForceInfoData unit;
         unit.templateId = 11;
         send(3299, std::vector<AirForceInfoData>{unit}, std::vector<int>{}, 0, 0);
       },
       2},
      // A soldier type to research that asks for nothing.
      {"3306",
       [&] {
         SoldierTmplInfoData jeep;
         jeep.templateId = kJeep;
         send(3306, std::vector<SoldierTmplInfoData>{jeep});
       },
       3},
      {"1251", [&] { send(1251, item(kMedal, 1)); }, 4},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.list);
    step.deliver();
    EXPECT_EQ(checks.getCount(), step.count);
  }
  // The HUD heard each change of the count.
  EXPECT_EQ(counts.seen.size(), 4u);
  std::vector<UpData> ok;
  checks.getAllOkData(ok);
  EXPECT_EQ(ok.size(), 4u);
  EXPECT_TRUE(checks.getPetUpDatas().at(kLine)->isOk());
  EXPECT_TRUE(checks.isSoldierHasNotice(kJeep));
  EXPECT_TRUE(checks.isAirForceHasNotice(11));

  // The same lists before the scene is entered build nothing until then.
  checks.reset();
  send(802, std::vector<BuildingInfoData>{building(1, 5), building(2, 1), building(7, 3)});
  EXPECT_TRUE(checks.getPetUpDatas().empty());
  checks.initAllDatas();
  EXPECT_EQ(checks.getCount(), 4);
}

}  // namespace
}  // namespace zarn
