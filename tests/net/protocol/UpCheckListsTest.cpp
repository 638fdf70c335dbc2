// The upgrade checks under the real parsers: the officer and soldier lists
// (952, 3272) replace the records the candidates were built on, and the
// item, building and resource replies that follow re-test them safely.
#include <gtest/gtest.h>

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

constexpr int kLine = 310, kLine2 = 311, kHire = 301;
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
    HumanInfoData human;
    human.allianceId = 1;
    human.resources.assign(11, 0);
    player.setHuman(human);
  }
  void TearDown() override {
    checks.reset();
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

  // The jeep candidate still looks for soldier 7002, which went with the list.
  EXPECT_EQ(checks.getAccessoryUpDatas().at(kJeep)->getTarget(), nullptr);
  EXPECT_FALSE(checks.getAccessoryUpDatas().at(kJeep)->isOk());

  send(3272, std::vector<SoldierDetailInfoData>{});
  send(952, std::vector<PetData>{});
  setGold(200);
  send(1251, item(kMedal, 5));
  send(803, building(1, 6));
  EXPECT_FALSE(truck.isOk());
}

}  // namespace
}  // namespace zarn
