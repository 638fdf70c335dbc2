// The campaign over a real socket: the client's transport, the mission and
// expedition families and their models against the loopback game server on
// 127.0.0.1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ExpeditionModel.h"
#include "data/MissionModel.h"
#include "net/protocol/ExpeditionCGMessage.h"
#include "net/protocol/GameServerFixture.h"
#include "net/protocol/MissionCGMessage.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/MissionReplies.h"

namespace zarn {
namespace {

using test::EventRecorder;

// Reads an argument only for the two events that carry one, since va_arg on a value that was not
// passed is undefined. The others are recorded as the bare id, such as "3152".
std::string intArgument(int id, va_list args) {
  return id == kEventMissionMapInfo || id == kEventMissionNpcList ? std::to_string(va_arg(args, int))
                                                                  : std::string();
}

class MissionE2ETest : public test::GameServerTest {
protected:
  // The base set-up runs first, then the campaign replies are installed on the peer. They work on
  // this fixture's state, so what a test puts into state later still shows in the answers, and
  // attacks received are written back to it.
  void SetUp() override {
    GameServerTest::SetUp();
    loopback::installMissionReplies(peer, state);
  }

  MissionModel missions;
  ExpeditionModel expedition;
  loopback::MissionServerState state;
};

TEST_F(MissionE2ETest, OpeningACampaignMapFillsTheModelAndTellsTheWindow) {
  MapSimpleInfoData summary;
  summary.mapId = 2;
  summary.open = true;
  summary.difficulty = MissionModel::kNormalMap;
  state.maps = {summary};
  MapInfoData map;
  map.mapId = 2;
  map.cities.resize(2);
  map.cities[0].cityId = 21;
  map.cities[0].open = true;
  map.cities[0].starsPossible = 9;
  map.cities[1].cityId = 22;
  state.mapDetails[2] = map;
  NpcInfoData enemy;
  enemy.npcId = 211;
  enemy.stars = 3;
  enemy.tokenCost = 6;
  state.cityNpcs[21] = {enemy};
  EventRecorder events({kEventMissionMapList, kEventMissionMapInfo, kEventMissionNpcList}, intArgument);

  connectToGame();
  MissionCGMessage::CG_MISSION_MAP_LIST();
  // Replies come back over the socket, so each step waits for its event before the model is read.
  // A timeout ends the test here instead of failing on data that never came.
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 1; }));
  ASSERT_EQ(missions.getMapSimpleInfoDatasByKind(MissionModel::kNormalMap).size(), 1u);

  MissionCGMessage::CG_MISSION_MAP_INFO(2);
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 2; }));
  const MapInfoData* held = missions.getMapInfoData(2);
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(held->cities.size(), 2u);
  EXPECT_EQ(held->cities[0].starsPossible, 9);
  // Compares pointers: looking up by city must lead to the same held record, not to an equal copy.
  EXPECT_EQ(missions.getMapDataByCityId(22), held);

  MissionCGMessage::CG_MISSION_NPC_LIST(21);
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 3; }));
  ASSERT_EQ(missions.getNpcInfos(21).size(), 1u);
  EXPECT_EQ(missions.getNpcData(211)->tokenCost, 6);
  EXPECT_TRUE(missions.getCityInfoData(21)->open);

  EXPECT_EQ(events.seen, (std::vector<std::string>{"3152", "3154|2", "3156|21"}));
  // In this exchange each reply id is one above its request: 3151 is answered by 3152.
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{3151, 3153, 3155}));
  // The length 4 is given because a string built from the literal alone would end at the first
  // zero byte. Index 1 is the map request, carrying map id 2 as a little-endian int.
  EXPECT_EQ(peer.frames().received()[1].body, std::string("\x02\0\0\0", 4));
  EXPECT_TRUE(peer.sendsOk());
}

TEST_F(MissionE2ETest, ExpeditionStateRoundTripsAndTheAttackCarriesTheFormation) {
  state.currentMission = 4;
  state.score = 320;
  state.missions.resize(5);
  state.missions[4].name = "fifth";
  state.missions[4].armies.resize(3);
  state.crews.resize(2);
  // The ids need more than 32 bits and differ only in their lowest ones, so narrowing them, or
  // passing them through a double, would make the two crews collide.
  state.crews[0].crewId = 0x7000000000000001LL;
  state.crews[1].crewId = 0x7000000000000002LL;
  state.soldiers.resize(1);
  state.soldiers[0].soldierId = 0x5000000000000009LL;
  state.soldiers[0].strength = 40;
  // The formation starts with the first crew already placed; the test adds only the second.
  state.array.crews = {state.crews[0]};
  EventRecorder events({kEventExpeditionInfo});

  connectToGame();
  ExpeditionCGMessage::CG_EXPEDITION_INFO();
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 1; }));
  EXPECT_EQ(expedition.getCurrentMission(), 4);
  EXPECT_EQ(expedition.getScore(), 320);
  ASSERT_EQ(expedition.getMissionDatas().size(), 5u);
  EXPECT_EQ(expedition.getMissionDatas()[4].name, "fifth");
  EXPECT_EQ(expedition.getMissionDatas()[4].armies.size(), 3u);
  EXPECT_EQ(expedition.getAliveSoldiersCount(), 1);
  ASSERT_NE(expedition.getCrewData(0x7000000000000002LL), nullptr);

  // Changes to the formation stay local until attack(); the server receives only 4151 and 4155.
  expedition.addCrewToArray(0x7000000000000002LL);
  expedition.addSoldierToArray(0x5000000000000009LL, 3);
  expedition.attack();
  // Waits on the server's own counter, as this test records no event for the attack.
  ASSERT_TRUE(runUntil([&] { return state.attacks == 1; }));
  // The current mission was sent as 4 and the attack names 5, the one after it.
  EXPECT_EQ(state.attackedMission, 5);
  ASSERT_EQ(state.attackCrews.size(), 2u);
  EXPECT_EQ(state.attackCrews[1].crewId, 0x7000000000000002LL);
  ASSERT_EQ(state.attackSoldiers.size(), 1u);
  EXPECT_EQ(state.attackSoldiers[0].arrayIndex, 3);
  EXPECT_EQ(state.attackSoldiers[0].strength, 40);
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{4151, 4155}));
}

}  // namespace
}  // namespace zarn
