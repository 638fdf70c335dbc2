// Soldier and air-force upgrades over the real socket against the loopback
// game server, with the sample tables: the soldier manager opened from a
// troop row, an accessory and a skill raised by one level each, and an air
// unit researched and deployed from the air-force base.
#include <gtest/gtest.h>

#include <string>

#include "core/FakeClock.h"
#include "core/Time.h"
#include "data/BuildingModel.h"
#include "data/GameFuncModel.h"
#include "data/PlayerModel.h"
#include "data/RecordBuilders.h"
#include "data/SoldierModel.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "net/protocol/GameServerFixture.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tools/loopback/BuildingReplies.h"
#include "tools/loopback/SoldierReplies.h"
#include "ui/city/airforce/AirForceArrayView.h"
#include "ui/city/airforce/AirForceListView.h"
#include "ui/city/airforce/AirForceResearchConfirmModule.h"
#include "ui/city/airforce/KongjunjidiModule.h"
#include "ui/city/army/ResearchSoldierTab.h"
#include "ui/city/soldier/AccessoryBlueprintModule.h"
#include "ui/city/soldier/AccessoryUpgradeInfoModule.h"
#include "ui/city/soldier/SoldierManagerModule.h"
#include "ui/city/soldier/SoldierSkillUpgradeModule.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {
namespace {

// Runs the client's models and windows against a loopback server that holds its own city and army
// state. SetUp fills that state and the template tables, enterCity logs in and waits until the
// pushed data has reached the models, and the tests then tap through the windows. A tap only sends
// a request, so each result is awaited with runUntil before the model, the last request id and the
// open windows are compared. Server state and tables share their ids, so both have to be changed
// together.
std::string textAt(plat::Node* root, const std::string& path) {
  auto* text = DisplayUtil::FindChildAs<plat::ui::Text>(root, path);
  return text ? text->getString() : std::string("<none>");
}

// Reads the node's own flag and not those of its parents. A path that finds nothing gives false.
bool visibleAt(plat::Node* root, const std::string& path) {
  plat::Node* node = DisplayUtil::FindChildByName(root, path);
  return node && node->isVisible();
}

constexpr long long kTank = 0x5001;
constexpr int kLightTank = 10101;
constexpr int kParatroops = 50101;

class SoldierUpgradeE2ETest : public test::GameServerTest {
protected:
  void SetUp() override {
    GameServerTest::SetUp();
    peer.config().roles.resize(1);
    peer.config().roles[0].roleId = 0x31;
    // The faction of the sample's air units.
    peer.config().human.allianceId = 1;
    // These building ids are the ones the tests open: 2 for the factory with the troop list and 14
    // for the air-force base.
    city.buildings = {test::building(1, 10), test::building(2, 10), test::building(14, 5)};
    loopback::installBuildingReplies(peer, city);
    SoldierDetailInfoData tank;
    tank.uuid = kTank;
    tank.templateId = kLightTank;
    tank.count = 12;
    tank.level = 3;
    SoldierAccessoriesInfoData tracks;
    tracks.templateId = 1101;
    tracks.accessoryId = 1;
    tracks.openLevel = 1;
    SoldierAccessoriesInfoData optics;
    optics.templateId = 1201;
    optics.accessoryId = 2;
    optics.openLevel = 1;
    // The order matters: optics, slot number 2, sits at index 1, and that is the entry the
    // accessory test waits on.
    tank.accessories = {tracks, optics};
    SoldierSkillInfoData pierce;
    pierce.skillId = 1001;
    pierce.openLevel = 1;
    pierce.open = true;
    tank.skills = {pierce};
    army.soldiers = {tank};
    SoldierTmplInfoData listed;
    listed.templateId = kLightTank;
    // The tank is listed as researched as well as owned, so the troop list has a row for it to
    // tap.
    army.research = {listed};
    // One slot of each kind is open, which gives the paratroops a place 1 to be deployed to.
    army.airForce.airborneSlots = 1;
    army.airForce.planeSlots = 1;
    loopback::installSoldierReplies(peer, army);
    // The tables are global, so each is destroyed before Init and gets only the rows added below.
    // The loop works because the Destroy functions share one signature.
    for (auto reset : {&SoldierTemplate::Destroy, &SoldierSkillTemplate::Destroy, &AccessoriesTemplate::Destroy,
                       &AirBorneTemplate::Destroy, &AirPlaneTemplate::Destroy})
      reset();
    SoldierTemplate::Init();
    SoldierSkillTemplate::Init();
    AccessoriesTemplate::Init();
    AirBorneTemplate::Init();
    AirPlaneTemplate::Init();
    addRows();
  }
  // The rows of the sample's light tank, its skill and accessories and its
  // paratroops that the cases use (without a language table the windows
  // show the keys).
  static void addRows() {
    SoldierTemplate tankRow;
    tankRow.id = kLightTank;
    tankRow.baseTempId = kLightTank;
    tankRow.name = "Light Tank";
    tankRow.category = 1;
    tankRow.soldierType = 1;
    tankRow.quality = 2;
    tankRow.skillId1 = 1001;
    tankRow.openNeedBodyLevel1 = 1;
    SoldierTemplate::Instance()->add(tankRow);
    // Each pass adds one level of the skill and one of the optics: 1001 leads to 1002 and 1201 to
    // 1202, and a next id of 0 ends both chains.
    for (int level = 1; level <= 2; ++level) {
      SoldierSkillTemplate skillRow;
      skillRow.id = 1000 + level;
      skillRow.name = "Armour Piercing";
      skillRow.skillLevel = level;
      skillRow.nextLevelId = level == 1 ? 1002 : 0;
      // The level and gold needed sit on the row being reached, not on the one being left. Row
      // 1002 asks for soldier level 3, which the sample tank just meets.
      skillRow.nextNeedLevel = level == 2 ? 3 : 0;
      skillRow.needGold = level == 2 ? 1000 : 0;
      SoldierSkillTemplate::Instance()->add(skillRow);
      AccessoriesTemplate optics;
      optics.id = 1200 + level;
      optics.type = 2;
      optics.name = "Targeting Optics";
      optics.level = level;
      optics.nextLevel = level == 1 ? 1202 : 0;
      // Gives 3.0 at level 1 and 6.0 at level 2, so the two rows differ in what they add.
      optics.addAccuracy = 3.0f * static_cast<float>(level);
      optics.needGold = 1000;
      AccessoriesTemplate::Instance()->add(optics);
    }
    AccessoriesTemplate tracks;
    tracks.id = 1101;
    tracks.type = 1;
    tracks.name = "Reinforced Tracks";
    tracks.level = 1;
    AccessoriesTemplate::Instance()->add(tracks);
    AirBorneTemplate para;
    para.id = kParatroops;
    para.baseTmplId = kParatroops;
    para.name = "Paratrooper Squad";
    para.category = 4;
    para.soldierType = 1;
    para.level = 1;
    para.nextLevelId = kParatroops + 1;
    para.camp = 7;
    para.researchNeedLevel = 1;
    para.needGold = 2000;
    para.needHonor = 100;
    AirBorneTemplate::Instance()->add(para);
    // The same object is changed and added a second time, so the fields not set again here are
    // equal on both rows. Level 1 points to id 50102 and level 2 ends the line.
    para.id = kParatroops + 1;
    para.level = 2;
    para.nextLevelId = 0;
    AirBorneTemplate::Instance()->add(para);
  }
  void TearDown() override {
    // The tables go first, before the server fixture is torn down.
    for (auto reset : {&SoldierTemplate::Destroy, &SoldierSkillTemplate::Destroy, &AccessoriesTemplate::Destroy,
                       &AirBorneTemplate::Destroy, &AirPlaneTemplate::Destroy})
      reset();
    GameServerTest::TearDown();
  }
  void enterCity() {
    // A fatal failure inside a called function does not end its caller by itself; the wrapper
    // stops here when the login fails.
    ASSERT_NO_FATAL_FAILURE(logInToGame());
    loopback::pushCityState(peer, city);
    loopback::pushSoldierState(peer, army);
    // The pushes arrive over the socket in their own time, so the wait names one piece of each
    // kind: the buildings, the tank and the paratroops.
    ASSERT_TRUE(runUntil([&] {
      return buildings.isDataReady() && soldiers.getSoldierDetailInfoByUuid(kTank) &&
             soldiers.getAirForceInfoData(kParatroops);
    }));
    // Eleven entries of 100000 each lie far above the costs in the rows, 1000 and 2000 gold and
    // 100 honour, so no upgrade stops for lack of resources.
    player.getMutableHuman().resources.assign(11, 100000);
    // The upgrade buttons' throttles read the client clock.
    clock.advanceMs(10000);
  }
  // Looks the unit up on every call, so a wait that uses it sees a record replaced by a reply. It
  // gives null when the unit is not stored.
  const SoldierDetailInfoData* tank() const { return soldiers.getSoldierDetailInfoByUuid(kTank); }
  bool sawNotice(const std::string& text) const {
    // Notices are matched whole against the recorded calls, so the text has to be the exact
    // language key.
    for (const std::string& call : ui.calls)
      if (call == "notice|" + text) return true;
    return false;
  }
  ModuleManager& modules() { return *testWorld.modules; }

  // Members are constructed in this order and destroyed in reverse, so the clock and Time are
  // there for as long as the models are.
  test::FakeClock clock;
  Time time;
  PlayerModel player;
  BuildingModel buildings;
  SoldierModel soldiers;
  GameFuncModel funcs;
  // The server's side of the data, apart from the client models above. A value set here reaches
  // those models only through the socket.
  loopback::BuildingServerState city;
  loopback::SoldierServerState army;
};

TEST_F(SoldierUpgradeE2ETest, AnAccessoryAndASkillRiseFromTheSoldierManager) {
  enterCity();
  BuildingBaseModule* factory = modules().showBuildingModule(2, nullptr);
  ASSERT_NE(factory, nullptr);
  factory->showTab(2);
  auto* list = dynamic_cast<ResearchSoldierTab*>(factory->getTabView(2));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->getRsoldierItem(kLightTank), nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(list->getRsoldierItem(kLightTank)->getLayout(), "btn_upgrade"));
  auto* manager = modules().getModule<SoldierManagerModule>(module::kSoldierManager);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->getTab()->getCurUuid(), kTank);
  // The key itself is shown, so this proves which text is used but not the count of 12.
  EXPECT_EQ(textAt(manager->getTab()->getLayout(), "txt_armycount_num"), "soldier_manager_count");

  // The blueprint, slot 2, its upgrade window.
  ASSERT_TRUE(plat::ui::tapWidget(manager->getTab()->getLayout(), "btn_lantu"));
  auto* blueprint = modules().getModule<AccessoryBlueprintModule>(module::kAccessoryBlueprint);
  ASSERT_NE(blueprint, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(blueprint->getLayout(), "btn_2"));
  EXPECT_EQ(textAt(blueprint->getLayout(), "level_2"), "array_icon_lv");
  ASSERT_TRUE(plat::ui::tapWidget(blueprint->getLayout(), "btn_upgrade"));
  auto* upgrade = modules().getModule<AccessoryUpgradeInfoModule>(module::kAccessoryUpgradeInfo);
  ASSERT_NE(upgrade, nullptr);
  // The window is opened for the slot tapped: this is the slot number and not the template, which
  // is still 1201 at this point.
  EXPECT_EQ(upgrade->getData().accessoryId, 2);
  ASSERT_TRUE(plat::ui::tapWidget(upgrade->getContentRoot(), "btn_upgrade"));
  // The stored unit changes only when the server's answer arrives, so the wait comes before the
  // checks on the windows.
  ASSERT_TRUE(runUntil([&] { return tank()->accessories[1].templateId == 1202; }));
  EXPECT_EQ(peer.receivedIds().back(), 3254);
  EXPECT_TRUE(visibleAt(upgrade->getContentRoot(), "node_effect")) << "3255";
  EXPECT_EQ(upgrade->getData().templateId, 1202);
  // Looked up again instead of reusing the earlier pointer, so the checks below run on the window
  // that is registered now.
  blueprint = modules().getModule<AccessoryBlueprintModule>(module::kAccessoryBlueprint);
  ASSERT_NE(blueprint, nullptr);
  EXPECT_EQ(blueprint->getData().accessories[1].templateId, 1202);
  EXPECT_EQ(blueprint->getSelectedSlot(), 2) << "the slot kept";
  // The upper window is closed first, then the blueprint beneath it, which leaves the manager free
  // for the next tap.
  upgrade->remove();
  blueprint->remove();

  // The skill window: the selected skill rises.
  ASSERT_TRUE(plat::ui::tapWidget(manager->getTab()->getLayout(), "btn_skill_upgrade"));
  auto* skills = modules().getModule<SoldierSkillUpgradeModule>(module::kSoldierSkillUpgrade);
  ASSERT_NE(skills, nullptr);
  // Nothing has been tapped in the skill window yet, so the unit's only skill must be selected on
  // opening.
  EXPECT_EQ(skills->getSelected()->skillId, 1001);
  ASSERT_TRUE(plat::ui::tapWidget(skills->getContent(), "btn_upgrade"));
  ASSERT_TRUE(runUntil([&] { return tank()->skills[0].skillId == 1002; }));
  EXPECT_EQ(peer.receivedIds().back(), 3264);
  // The notice gets a wait of its own, because it need not be there at the moment the skill id
  // changes.
  ASSERT_TRUE(runUntil([&] { return sawNotice("soldier_skill_upgrade_success"); }));
  // The selection follows the skill to its new id; holding on to 1001 would leave it on a skill
  // the unit no longer has.
  EXPECT_EQ(skills->getSelected()->skillId, 1002);
  EXPECT_TRUE(visibleAt(skills->getContent(), "node_effect_1"));
  EXPECT_TRUE(peer.sendsOk());
}

TEST_F(SoldierUpgradeE2ETest, AnAirUnitIsResearchedThenDeployed) {
  enterCity();
  auto* base = dynamic_cast<KongjunjidiModule*>(modules().showBuildingModule(14, nullptr));
  ASSERT_NE(base, nullptr);
  base->showTab(2);
  AirForceResearchItem* row = base->getResearchItem(kParatroops);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(row->getLayout(), "btn_upgrade"));
  auto* confirm = modules().getModule<AirForceResearchConfirmModule>(module::kAirForceResearchConfirm);
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(confirm->getContent(), "btn_research"));
  ASSERT_TRUE(runUntil([&] {
    // The record is fetched anew on each try and checked for null, so the wait also copes with an
    // entry that is replaced.
    const AirForceInfoData* unit = soldiers.getAirForceInfoData(kParatroops);
    return unit && unit->researched == 1;
  }));
  EXPECT_EQ(peer.receivedIds().back(), 3302);
  EXPECT_TRUE(visibleAt(confirm->getContent(), "node_effect")) << "3303";
  EXPECT_TRUE(visibleAt(confirm->getContent(), "btn_set"));
  EXPECT_NE(modules().getModule(module::kItemGetAll), nullptr) << "the received-unit card";
  // Research marks the unit and does not raise it, so the same row still shows level 1 although a
  // level 2 row exists.
  EXPECT_EQ(textAt(row->getLayout(), "txt_name"), "Paratrooper Squad(LV.1)");
  // The card and the confirm window are both closed before the test goes on in the base window.
  modules().removeModule(module::kItemGetAll);
  confirm->remove();

  base->showTab(3);
  AirForceArrayView* places = base->getArrayView();
  ASSERT_NE(places, nullptr);
  // Place 1 is selected without a tap, so the set button below deploys the unit there.
  EXPECT_EQ(places->getSelectedPlace(), 1);
  ASSERT_NE(places->getSetItem(kParatroops), nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(places->getSetItem(kParatroops)->getLayout(), "btn_set"));
  // The place is checked from the other side, by asking which unit stands at index 1, before the
  // window's own state is read.
  ASSERT_TRUE(runUntil([&] { return soldiers.getIdOfAirForceIndex(1) == kParatroops; }));
  EXPECT_EQ(peer.receivedIds().back(), 3304);
  ASSERT_TRUE(runUntil([&] { return sawNotice("airforce_select_success"); }));
  EXPECT_FALSE(visibleAt(places->getLayout(), "node_airforce.place_1.icon_state"));
  // Fetched only after the reply has been handled, so the enabled state read is the one after
  // deployment.
  auto* button = DisplayUtil::FindChildAs<plat::ui::Button>(places->getSetItem(kParatroops)->getLayout(), "btn_set");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isEnabled()) << "deployed";
  EXPECT_TRUE(peer.sendsOk());
}

}  // namespace
}  // namespace zarn
