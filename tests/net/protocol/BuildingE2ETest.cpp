// The player's city over the real socket: after the login road the server
// pushes the buildings, queues and officers; an upgrade request comes back
// as the building's update, a queue slot bought comes back opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ScriptManager.h"
#include "data/BuildingModel.h"
#include "data/ColumnFixture.h"
#include "data/PetModel.h"
#include "data/PlayerModel.h"
#include "data/UpCheckModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/BuildingCGMessage.h"
#include "net/protocol/BuildingHandler.h"
#include "net/protocol/GameServerFixture.h"
#include "net/protocol/PetCGMessage.h"
#include "platform/LuaEngine.h"
#include "tools/loopback/BuildingReplies.h"

namespace zarn {
namespace {

using test::EventRecorder;

// Decoder handed to EventRecorder. What it returns follows the event id after a bar, as in
// "200021|7|3"; an empty string leaves the bare id, as in "803".
std::string twoInts(int id, va_list args) {
  // The arguments are read only for the event known to carry two ints; va_arg with the wrong type
  // or count is undefined behaviour.
  if (id != kEventBuildingLevel) return std::string();
  // Read in a statement of its own, because the operands of + have no fixed evaluation order and
  // two va_arg calls in one expression could swap the values.
  const int type = va_arg(args, int);
  return std::to_string(type) + "|" + std::to_string(va_arg(args, int));
}

class BuildingE2ETest : public test::GameServerTest {
protected:
  // Prepares the server side only; nothing reaches the models until enterCity. The training test
  // changes city after this and still gets its values back, so the replies work from this member.
  void SetUp() override {
    GameServerTest::SetUp();
    peer.config().roles.resize(1);
    peer.config().roles[0].roleId = 0x31;
    BuildingInfoData hq;
    hq.buildingType = 1;
    hq.level = 5;
    hq.name = "HQ";
    BuildingInfoData academy;
    academy.buildingType = 7;
    academy.level = 2;
    academy.name = "Academy";
    city.buildings = {hq, academy};
    CdQueueInfoData open;
    open.queueType = 1;
    open.slotIndex = 0;
    open.opened = true;
    // Copied from open, so slot 1 differs in index and opened alone. It is the slot left for
    // buyCdQueue to ask for.
    CdQueueInfoData closed = open;
    closed.slotIndex = 1;
    closed.opened = false;
    city.queues = {open, closed};
    PetData officer;
    officer.id = 0x501;
    officer.templateId = 201;
    city.pets = {officer};
    loopback::installBuildingReplies(peer, city);
  }

  // Login road, then the city the server pushes.
  void enterCity() {
    // Created before the login, so the list event cannot slip past while the socket is being
    // served.
    EventRecorder cityArrived({kEventShowBuildingList});
    ASSERT_NO_FATAL_FAILURE(logInToGame());
    loopback::pushCityState(peer, city);
    // Waits for the officer as well as the list event, since the event alone does not show that
    // the officers have arrived.
    ASSERT_TRUE(runUntil([&] { return cityArrived.seen.size() == 1 && pets.getPetDataByUuid(0x501); }));
  }

  PlayerModel player;
  BuildingModel buildings;
  PetModel pets;
  loopback::BuildingServerState city;
};

// The academy starts at level 2, request 804 goes out, and the reply must leave level 3 in the
// model, raise two events and show one toast.
TEST_F(BuildingE2ETest, AnUpgradeComesBackAsTheBuildingsUpdate) {
  enterCity();
  ASSERT_TRUE(buildings.isDataReady());
  EXPECT_EQ(buildings.getBuildingLevel(7), 2);
  ASSERT_NE(player.getCdDatasByType(1), nullptr);

  EventRecorder events({kEventBuildingUpdate, kEventBuildingLevel}, twoInts);
  BuildingCGMessage::CG_LEVELUP_BUILDING(7);
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 2; }));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"803", "200021|7|3"}));
  EXPECT_EQ(buildings.getBuildingLevel(7), 3);
  EXPECT_EQ(ui.calls, std::vector<std::string>{"notice|jianzao_building_level_up_tip"});
  // Only the last id is compared, because the login sends requests of its own first.
  EXPECT_EQ(peer.receivedIds().back(), 804);
  EXPECT_TRUE(peer.sendsOk());
}

TEST_F(BuildingE2ETest, ABoughtQueueSlotAndTheTrainingListComeBack) {
  city.training.resize(1);
  city.training[0].id = 0x501;
  city.training[0].remaining = 90;
  city.trainingValue = 2;
  enterCity();

  EventRecorder events({kEventCdQueueUpdate, kEventPetTrainingList});
  ASSERT_TRUE(player.buyCdQueue(1));
  PetCGMessage::CG_PET_TRAINING_LIST();
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 2; }));
  // Slot 0 was open from the start, so the bought slot 1 takes the count from one to two.
  EXPECT_EQ(player.getCdCountsByType(1)->opened, 2);
  EXPECT_EQ(pets.trainingValue, 2);
  ASSERT_NE(pets.getPetTrainingDataByUuid(0x501), nullptr);
  EXPECT_EQ(pets.getPetTrainingDataByUuid(0x501)->remaining, 90);
  const std::vector<short> ids = peer.receivedIds();
  // The last two ids show that both requests arrived in the order sent: 854 for the slot, 958 for
  // the training list.
  EXPECT_EQ(std::vector<short>(ids.end() - 2, ids.end()), (std::vector<short>{854, 958}));
}

// The officer table of the upgrade-marks case, for the length of a test.
struct OfficerTable {
  // The order matters: the script manager is set up, the TemplateData global is run into the
  // engine, then Init loads the table from it. The result is kept in loaded because gtest's ASSERT
  // macros cannot be used in a constructor; the test asserts it instead.
  OfficerTable() {
    scripts.init(plat::LuaEngine::getInstance());
    loaded = plat::LuaEngine::getInstance()->executeString(
        "TemplateData = { " +
        test::table<PetTemplate>({test::row<PetTemplate>(
            {{"id", "401"}, {"rootTmplId", "401"}, {"allianceId", "1"}, {"rebornNeedLevel", "3"}})}) +
        " }");
    PetTemplate::Init();
  }
  // Releases the table before the engine it was loaded from, so a later test does not inherit
  // either.
  ~OfficerTable() {
    PetTemplate::Destroy();
    plat::LuaEngine::destroyInstance();
  }
  ScriptManager scripts;
  bool loaded = false;
};

std::string markEvents(int id, va_list args) {
  return id == kEventPetHireable ? std::to_string(va_arg(args, int)) : std::string();
}

TEST_F(BuildingE2ETest, TheUpgradeReplyReevaluatesTheUpgradeMarks) {
  // Declared before checks, so it is destroyed after it and the table outlives the model that uses
  // it.
  OfficerTable table;
  ASSERT_TRUE(table.loaded);
  peer.config().human.allianceId = 1;
  UpCheckModel checks;
  enterCity();
  // As entering the scene does: the officer needs the academy at level 3.
  checks.initAllDatas();
  // The officer is already a candidate, but the academy is at level 2 and rebornNeedLevel is 3, so
  // the count stays at zero until the upgrade.
  ASSERT_EQ(checks.getPetUpDatas().size(), 1u);
  EXPECT_EQ(checks.getCount(), 0);

  EventRecorder events({kEventBuildingUpdate, kEventPetHireable, kEventCountChanged, kEventRecounted},
                       markEvents);
  BuildingCGMessage::CG_LEVELUP_BUILDING(7);
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 4; }));
  // The building's own event comes first, then the mark for officer 401, then the two count
  // events.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"803", "200034|401", "200032", "200033"}));
  EXPECT_EQ(checks.getCount(), 1);
  EXPECT_TRUE(checks.isPetHasNotice(401));
}

}  // namespace
}  // namespace zarn
