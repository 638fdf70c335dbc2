// Officers and technology over the real socket: the academy's officer list,
// a hire (956) that turns the detail and the row owned, the officer put into
// training through the picker (962, then 958's 959), a rank-up (957), a
// stop (963), experience from the pool (964) and a bought slot (966); the
// institute's list (2451), a research (2454) waiting in the technology
// queue and the level (2453) when the server's clock ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/LayerManager.h"
#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/PetModel.h"
#include "data/PlayerModel.h"
#include "data/RecordBuilders.h"
#include "data/SoldierModel.h"
#include "data/TechModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/GameServerFixture.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Text.h"
#include "tools/loopback/BuildingReplies.h"
#include "tools/loopback/OfficerReplies.h"
#include "tools/loopback/SoldierReplies.h"
#include "tools/loopback/TechReplies.h"
#include "ui/city/building/JunxiaoModule.h"
#include "ui/city/officer/ChoosePetModule.h"
#include "ui/city/officer/PetAllocateExpPanel.h"
#include "ui/city/officer/PetDetailModule.h"
#include "ui/city/officer/PetManagerTab.h"
#include "ui/city/officer/PetTrainingTab.h"
#include "ui/city/officer/TechDetailModule.h"
#include "ui/city/officer/TechManagerTab.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {
namespace {

std::string textAt(plat::Node* root, const std::string& path) {
  auto* text = DisplayUtil::FindChildAs<plat::ui::Text>(root, path);
  return text ? text->getString() : std::string("<none>");
}

KeyValuePairIntData property(int code, int value) {
  KeyValuePairIntData pair;
  pair.key = code;
  pair.value = value;
  return pair;
}

// Both ends of the connection live in one fixture. The models hold what the client has learned,
// while city, officers, army and research_ hold what the peer answers from. The tests tap widgets,
// wait with runUntil until a model shows the server's answer, and only then read the windows.
class OfficerE2ETest : public test::GameServerTest {
protected:
  // The base SetUp comes first because ui and peer are used right after it. The peer's roles,
  // properties and replies must all be in place before enterCity logs in.
  void SetUp() override {
    GameServerTest::SetUp();
    ui.install({module::kItemGetAll});
    peer.config().roles.resize(1);
    peer.config().roles[0].roleId = 0x31;
    peer.config().human.allianceId = 1;
    // The three values repeat openedSlots 1, maxSlots 2 and expPool 500 in the officer state
    // below. Change both places together, or the client starts from other numbers than the server
    // counts with.
    peer.config().properties = {property(156, 1), property(157, 2), property(126, 500)};
    city.buildings = {test::building(1, 5), test::building(7, 10), test::building(12, 5)};
    // One idle queue of type 2. enterCity waits for a queue of this type, so without it the login
    // step would run out of time, and the research test needs it free to start its job.
    CdQueueInfoData research;
    research.queueType = 2;
    research.slotIndex = 0;
    research.opened = true;
    research.idle = true;
    city.queues = {research};
    loopback::installBuildingReplies(peer, city);
    // The server's side of the rank-up. It has to name the same template as ace.rebornPetTmplId
    // below, since the client offers the rank from its table and the server answers from this map.
    officers.nextRank[10] = 11;
    officers.expPool = 500;
    officers.openedSlots = 1;
    officers.maxSlots = 2;
    loopback::installOfficerReplies(peer, city, officers);
    TechInfoData armour;
    armour.techType = 1;
    armour.name = "Armour";
    armour.level = 3;
    armour.needLevel = 2;
    // The research test moves the server's clock by exactly this amount to end the job.
    armour.time = 60000;
    armour.costs.emplace_back();
    armour.costs.back().resId = 3;
    // Covered by the 1000 of each resource that enterCity hands out, so the upgrade tap is not
    // refused for cost.
    armour.costs.back().amount = 100;
    army.techs = {armour};
    loopback::installSoldierReplies(peer, army);
    loopback::installTechReplies(peer, army, city, research_);
    // The template tables are shared by the whole process, so they are emptied before they are
    // filled; rows left by an earlier test would otherwise still be found.
    PetTemplate::Destroy();
    PetTemplate::Init();
    PetTemplate ace;
    ace.id = 10;
    ace.rootTmplId = 10;
    ace.name = "Ace";
    // Equal to the role's allianceId above, which is what puts this officer in the academy's list.
    ace.allianceId = 1;
    ace.rarityId = 3;
    ace.petCatalogId = 1;
    ace.rebornPetTmplId = 11;
    PetTemplate::Instance()->add(ace);
    // The copy keeps rootTmplId 10, which marks both rows as ranks of one officer. Id, name,
    // rarity and the next-rank link are then set apart.
    PetTemplate ace2 = ace;
    ace2.id = 11;
    ace2.name = "Ace II";
    ace2.rarityId = 4;
    // Clears the link copied from the first rank, which would make template 11 its own next rank.
    ace2.rebornPetTmplId = 0;
    PetTemplate::Instance()->add(ace2);
    TrainingModelTemplate::Destroy();
    TrainingModelTemplate::Init();
    TrainingModelTemplate drill;
    drill.id = 1;
    drill.name = "Drill";
    drill.expRatio = 100;
    // Comes back as a remaining of 3600 once the training starts: 60 times 60.
    drill.trainingTime = 60;
    TrainingModelTemplate::Instance()->add(drill);
  }
  // The tables go before the base tears down, so no row reaches the next test.
  void TearDown() override {
    TrainingModelTemplate::Destroy();
    PetTemplate::Destroy();
    GameServerTest::TearDown();
  }
  // Logs in, pushes the city and waits for it. A failed login ends the helper here, before
  // anything is pushed to a client that is not in the game.
  void enterCity() {
    ASSERT_NO_FATAL_FAILURE(logInToGame());
    loopback::pushCityState(peer, city);
    // Buildings and queues are both awaited, because the tests open a building at once and later
    // read the type 2 queue through a pointer.
    ASSERT_TRUE(runUntil([&] { return buildings.isDataReady() && player.getCdDatasByType(2); }));
    // Eleven entries, indexes 0 to 10, set on the client's model only after the login has filled
    // it.
    player.getMutableHuman().resources.assign(11, 1000);
  }
  bool tap(plat::Node* root, const std::string& path) { return plat::ui::tapWidget(root, path); }
  ModuleManager& modules() { return *testWorld.modules; }
  // Looks for a whole recorded line, not a part of one. The received-item window was installed
  // through ui in SetUp, which is why opening it leaves a line here.
  bool sawLine(const std::string& line) const {
    return std::find(ui.calls.begin(), ui.calls.end(), line) != ui.calls.end();
  }

  PlayerModel player;
  BuildingModel buildings;
  PetModel pets;
  TechModel techs;
  SoldierModel soldiers;
  ItemModel items;
  loopback::BuildingServerState city;
  loopback::OfficerServerState officers;
  loopback::SoldierServerState army;
  loopback::TechServerState research_;
};

// One login carries every step, and each step starts from what the last one left: the hire gives
// the id, the stop empties slot 1, the experience raises the officer that is then ranked up.
// Moving a step changes the numbers the later ones expect.
TEST_F(OfficerE2ETest, AHiredOfficerGoesIntoTrainingThroughThePickerAndEveryOfficerRequestIsAnswered) {
  enterCity();
  BuildingBaseModule* academy = modules().showBuildingModule(7, nullptr);
  ASSERT_NE(academy, nullptr);
  academy->showTab(2);
  auto* list = dynamic_cast<PetManagerTab*>(academy->getTabView(2));
  ASSERT_NE(list, nullptr);
  MPetItem* row = list->getPetItem(10);
  ASSERT_NE(row, nullptr) << "the faction's officer is listed";
  ASSERT_TRUE(tap(row->getLayout(), "btn_get"));
  auto* detail = modules().getModule<PetDetailModule>(module::kPetDetail);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(tap(detail->getContentRoot(), "btn_get"));
  // The officer is awaited in the model, not the request, so the checks below run after the
  // server's record has been stored.
  ASSERT_TRUE(runUntil([&] { return pets.getPetDataByTmpid(10, true) != nullptr; }));
  EXPECT_EQ(peer.receivedIds().back(), 956);
  const int64_t id = pets.getPetDataByTmpid(10, true)->id;
  EXPECT_TRUE(sawLine("getAll|officer")) << "the received-officer card";
  EXPECT_EQ(textAt(detail->getFrame(), "txt_title"), "pet_detail_title_2");
  // The row is asked for again instead of using the pointer from before the hire, so the check
  // holds even if the list has rebuilt its rows.
  EXPECT_EQ(list->getPetItem(10)->getOwnedId(), id);

  // Into training: the picker from the empty slot, then start.
  modules().removeModule(module::kPetDetail);
  modules().removeModule(module::kItemGetAll);
  academy->showTab(3);
  auto* training = dynamic_cast<PetTrainingTab*>(academy->getTabView(3));
  ASSERT_NE(training, nullptr);
  // Two slots as in maxSlots: the first open and empty, the second still locked.
  ASSERT_TRUE(runUntil([&] { return training->getSlotGrid()->getItems().size() == 2; }));
  ASSERT_TRUE(tap(training->getTrainingBtn(1)->getLayout(), "click_node"));
  auto* picker = modules().getModule<ChoosePetModule>(module::kChoosePet);
  ASSERT_NE(picker, nullptr);
  ASSERT_NE(picker->getChoosePetItem(10), nullptr);
  ASSERT_TRUE(tap(picker->getChoosePetItem(10)->getLayout(), "btn_ok"));
  // The picker closes from its own button's click, so its absence is checked only after the frame
  // has ended.
  test::TestWorld::endFrame();
  EXPECT_EQ(modules().getModule(module::kChoosePet), nullptr);
  ASSERT_TRUE(tap(training->getLayout(), "btn_training"));
  ASSERT_TRUE(runUntil([&] { return pets.getPetTrainingDataByUuid(id) != nullptr; }));
  const std::vector<short> sent = peer.receivedIds();
  // Guards the end() - 2 below, which needs two entries.
  ASSERT_GE(sent.size(), 2u);
  // Starting sends 962, and the client then asks for the training list with 958. The slot is drawn
  // from that list's answer, so both ids must be the last two, in this order.
  EXPECT_EQ(std::vector<short>(sent.end() - 2, sent.end()), (std::vector<short>{962, 958}));
  EXPECT_EQ(training->getTrainingBtn(1)->getData().id, id) << "the 959 drawn";
  EXPECT_EQ(training->getTrainingBtn(1)->getData().remaining, 3600);

  // 963, then the list shows the slot empty again.
  ASSERT_TRUE(tap(training->getLayout(), "btn_stop"));
  ASSERT_TRUE(runUntil([&] { return pets.getPetTrainingDataByUuid(id) == nullptr; }));
  // Template 0 is how an open slot without an officer reads.
  EXPECT_EQ(training->getTrainingBtn(1)->getData().templateId, 0);

  // 966 from the locked slot: property 156 rises and the strip redraws.
  ASSERT_TRUE(tap(training->getTrainingBtn(2)->getLayout(), "click_node"));
  ASSERT_TRUE(runUntil([&] { return player.openedTrainSlots == 2; }));
  EXPECT_EQ(training->getTrainingBtn(2)->getData().templateId, 0) << "opened";

  // 964: the officer's record comes back and the pool goes down.
  auto* panel = dynamic_cast<PetAllocateExpPanel*>(
      modules().showModuleInLayer(module::kPetAllocateExp, LayerManager::PanelLayer()));
  ASSERT_NE(panel, nullptr);
  panel->setData(id);
  // 40 percent of the pool of 500 is the 200 expected next.
  panel->onSliderChange(40);
  ASSERT_EQ(panel->getAmount(), 200);
  ASSERT_TRUE(tap(panel->getContentRoot(), "btn_addexp"));
  // The wait is for the pool property, 500 less 200, and the officer's level is read after it.
  ASSERT_TRUE(runUntil([&] { return player.getHuman().expPool == 300; }));
  // Two levels are paid at 100 each, which takes the officer from 1 to 3.
  EXPECT_EQ(pets.getPetDataByUuid(id)->level, 3) << "200 over needs of 100";
  EXPECT_EQ(panel->getTargetProgress(), 300);
  EXPECT_EQ(panel->getAmount(), 0) << "the pool change reset the slider";
  modules().removeModule(module::kPetAllocateExp);

  // 957: the next rank arrives and the detail follows the officer.
  detail = dynamic_cast<PetDetailModule*>(modules().showModuleInLayer(module::kPetDetail, LayerManager::ModuleLayer()));
  ASSERT_NE(detail, nullptr);
  // Template 10 is still the officer's rank at this point; the window has to find the owned
  // officer behind it for the rank-up button to work.
  detail->setData(*PetTemplate::Instance()->get(10));
  ASSERT_TRUE(tap(detail->getContentRoot(), "btn_upgrade"));
  // The officer keeps its id through a rank-up and only its template changes, so the lookup by id
  // stays valid.
  ASSERT_TRUE(runUntil([&] { return pets.getPetDataByUuid(id)->templateId == 11; }));
  EXPECT_EQ(detail->getData().id, 11);
  EXPECT_TRUE(peer.sendsOk());
}

// Starting and finishing are checked apart: first the queue is busy with the level still 3, then
// the job ends and the level, the open detail, the list row and the queue all move together.
TEST_F(OfficerE2ETest, AResearchWaitsInTheTechnologyQueueAndItsLevelComesWhenTheJobEnds) {
  enterCity();
  BuildingBaseModule* institute = modules().showBuildingModule(12, nullptr);
  ASSERT_NE(institute, nullptr);
  institute->showTab(2);
  auto* list = dynamic_cast<TechManagerTab*>(institute->getTabView(2));
  ASSERT_NE(list, nullptr);
  // The rows exist only after the server's technology list has arrived, so the tab is polled
  // before its first row is touched.
  ASSERT_TRUE(runUntil([&] { return list->getTechItem(1) != nullptr; }));
  EXPECT_EQ(textAt(list->getTechItem(1)->getLayout(), "txt_name"), "array_name_with_lv");
  ASSERT_TRUE(tap(list->getTechItem(1)->getLayout(), "btn_upgrade"));
  auto* detail = modules().getModule<TechDetailModule>(module::kTechDetail);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(tap(detail->getContentRoot(), "btn_upgrade"));
  ASSERT_TRUE(runUntil([&] { return player.getCdCountsByType(2)->busy == 1; }));
  EXPECT_EQ(peer.receivedIds().back(), 2454);
  EXPECT_FALSE(player.isCdFree(2)) << "the queue line turns busy";
  // Starting a job must not raise the level by itself; only the record sent at the end does.
  EXPECT_EQ(techs.getPetDataById(1)->level, 3);

  // Moves the server's clock by the full research time instead of waiting for it. A shorter step
  // would leave the job running and the wait below would fail.
  loopback::advanceTechClock(peer, army, city, research_, 60000);
  ASSERT_TRUE(runUntil([&] { return techs.getPetDataById(1)->level == 4; }));
  EXPECT_EQ(detail->getData().level, 4);
  // One child means the level-up effect was added once, on the window that stayed open through the
  // research.
  EXPECT_EQ(DisplayUtil::FindChildByName(detail->getContentRoot(), "node_effect")->getChildrenCount(), 1u);
  EXPECT_EQ(player.getCdCountsByType(2)->busy, 0);
  EXPECT_EQ(list->getTechItem(1)->getData().level, 4);
  EXPECT_TRUE(peer.sendsOk());
}

}  // namespace
}  // namespace zarn
