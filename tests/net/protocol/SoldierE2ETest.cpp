// The army over a real socket: the soldier lists after entering the game,
// producing soldiers, researching a soldier kind, saving a formation and
// researching a technology, against the loopback game server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SoldierModel.h"
#include "data/TechModel.h"
#include "net/protocol/GameServerFixture.h"
#include "net/protocol/SoldierCGMessage.h"
#include "net/protocol/TechCGMessage.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/SoldierReplies.h"

namespace zarn {
namespace {

using test::EventRecorder;

constexpr int kTank = 100;
constexpr int kCar = 200;
constexpr long long kTankUuid = 0x7001;

// Each test drives a client that holds its own models while the loopback server answers from
// state, so a value seen in soldiers or techs has crossed the socket. SetUp fills state before the
// replies are installed with it.
class SoldierE2ETest : public test::GameServerTest {
protected:
  void SetUp() override {
    GameServerTest::SetUp();
    SoldierDetailInfoData tank;
    tank.uuid = kTankUuid;
    tank.templateId = kTank;
    tank.count = 5;
    tank.level = 1;
    state.soldiers.push_back(tank);
    // The car can be researched but is missing from state.soldiers, which is why producing one
    // fails until the research request has been answered.
    state.research.resize(2);
    state.research[0].templateId = kTank;
    state.research[1].templateId = kCar;
    state.arrays.resize(1);
    state.arrays[0].index = 1;
    state.arrays[0].capacity = 20;
    state.techs.resize(1);
    state.techs[0].techType = 201;
    state.techs[0].level = 1;
    loopback::installSoldierReplies(peer, state);
  }

  SoldierModel soldiers;
  TechModel techs;
  loopback::SoldierServerState state;
};

TEST_F(SoldierE2ETest, ProduceAndResearchSoldiersAndSaveTheFormation) {
  EventRecorder events({kEventSoldierAdded, kEventSoldierUpdate, kEventArrayList, kEventArrayUpdate});
  connectToGame();
  loopback::pushSoldierState(peer, state);
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 1; }));
  EXPECT_EQ(events.seen, std::vector<std::string>{"3275"});
  ASSERT_NE(soldiers.getSoldierDetailInfoByUuid(kTankUuid), nullptr);
  EXPECT_EQ(soldiers.getSoldierReInfos().size(), 2u);
  EXPECT_EQ(soldiers.getOpenArmySlotCount(), 3);

  SoldierCGMessage::CG_MAKE_SOLDER(kTank, 7);
  // The count is read as soon as the toast shows, so the server's soldier update must arrive ahead
  // of the production result: 5 tanks plus 7 make 12.
  ASSERT_TRUE(runUntil([&] { return !ui.calls.empty(); }));
  EXPECT_EQ(ui.calls, std::vector<std::string>{"notice|build_army_success"});
  EXPECT_EQ(soldiers.getSoldierDetailInfoByUuid(kTankUuid)->count, 12);

  // Without this the earlier toast would satisfy the next wait at once.
  ui.calls.clear();
  SoldierCGMessage::CG_MAKE_SOLDER(kCar, 1);
  ASSERT_TRUE(runUntil([&] { return !ui.calls.empty(); }));
  EXPECT_EQ(ui.calls, std::vector<std::string>{"notice|build_army_fail"}) << "no car owned yet";

  SoldierCGMessage::CG_RESEARCH_SOLDER(kCar);
  ASSERT_TRUE(runUntil([&] { return soldiers.getSoldierDetailInfoByTmpId(kCar, false) != nullptr; }));
  const long long carUuid = soldiers.getSoldierDetailInfoByTmpId(kCar, false)->uuid;
  EXPECT_EQ(carUuid, 0x5001);

  // Edits a copy and hands it back through updateArrayInfo; the save then sends what the model
  // holds for that index.
  ArrayInfoData edited = *soldiers.getArrayByIdx(1);
  edited.armies.resize(2);
  edited.armies[0].slot = 1;
  edited.armies[0].soldierUuid = kTankUuid;
  edited.armies[1].slot = 2;
  edited.armies[1].soldierUuid = carUuid;
  soldiers.updateArrayInfo(edited);
  soldiers.saveSoldierArraysToServer(1);
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 5; }));
  // In order: the formation list, the larger tank count, the researched car as an addition
  // followed by its update, and the saved formation. The failed production adds nothing here.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"3275", "3273", "200024", "3273", "3276"}));
  const ArrayInfoData* saved = soldiers.getArrayByIdx(1);
  ASSERT_EQ(saved->armies.size(), 2u);
  EXPECT_EQ(saved->armies[0].count, 12) << "the server filled the slot with the tank's units";
  // Both productions count, the refused one too, then the research and the save.
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{3258, 3258, 3260, 3262}));
  EXPECT_TRUE(peer.sendsOk());
}

TEST_F(SoldierE2ETest, ResearchATechnology) {
  EventRecorder events({kEventTechList, kEventTechUpdate});
  connectToGame();
  TechCGMessage::CG_TECH_LIST();
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 1; }));
  const TechInfoData* tech = techs.getPetDataById(201);
  ASSERT_NE(tech, nullptr);
  ASSERT_TRUE(techs.preCheck(*tech, true));

  TechCGMessage::CG_TECH_UPGRADE(tech->techType);
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 2; }));
  // Looked up again instead of read through tech, so the check does not depend on the update
  // leaving the old record in place.
  EXPECT_EQ(techs.getPetDataById(201)->level, 2);
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{2451, 2454}));
  EXPECT_TRUE(ui.calls.empty());
}

}  // namespace
}  // namespace zarn
