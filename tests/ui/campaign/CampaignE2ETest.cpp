// The campaign and the quests end to end: the client's windows, handlers
// and models against the loopback game server on 127.0.0.1, the battle
// being the stand-in battle manager driven by the test. The HUD's missions
// and quest buttons open their windows through the registry as here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CampaignFixture.h"
#include "battle/BattleManager.h"
#include "core/LangManager.h"
#include "core/ResManager.h"
#include "core/ScriptManager.h"
#include "data/BuildingModel.h"
#include "data/ExpeditionModel.h"
#include "data/MissionModel.h"
#include "data/PlayerModel.h"
#include "data/QuestModel.h"
#include "data/RecordBuilders.h"
#include "data/SoldierModel.h"
#include "data/template/EconomyTemplates.h"
#include "data/template/WorldTemplates.h"
#include "net/CryptManager.h"
#include "net/protocol/GameServerFixture.h"
#include "platform/LuaEngine.h"
#include "platform/TouchInjector.h"
#include "tools/loopback/BattleReplies.h"
#include "tools/loopback/MissionReplies.h"
#include "tools/loopback/QuestReplies.h"
#include "ui/campaign/ExpeditionArrayModule.h"
#include "ui/campaign/ExpeditionModule.h"
#include "ui/campaign/ExpeditionShopModule.h"
#include "ui/campaign/MissionModule2.h"
#include "ui/campaign/MissionNpcModule.h"
#include "ui/campaign/MissionSweepModule.h"
#include "ui/campaign/QuestModule.h"

namespace zarn {
namespace {

using test::shown;
using test::textOf;

// Plays the campaign, the quests and the expedition by taps on the windows, then checks both what
// the windows show and what the server's state recorded. The fixture fills that state and the
// client's tables before login. A test changes the state to suit its case, logs in, opens a window
// through the registry and runs frames until the server's answer shows. Steps the client takes at
// once are checked straight after the tap, steps that need an answer only after a wait.
CityInfoData city(int id, bool open) {
  CityInfoData c;
  c.cityId = id;
  c.open = open;
  c.starsPossible = 3;
  return c;
}

// Five attempts at 6 tokens each come to 30, just the tokens SetUp gives the player. The stars
// choose the case: with 0 the row is attacked first, with 3 its sweep button can be tapped at
// once.
NpcInfoData enemy(int id, int stars) {
  NpcInfoData n;
  n.npcId = id;
  n.stars = stars;
  n.attackAllowed = true;
  n.attemptsLeft = 5;
  n.attackLimit = 5;
  n.tokenCost = 6;
  return n;
}

// A new fixture is built for each test, so the models and the server states start afresh. As
// members they outlive TearDown, which is why the windows can be closed there while their models
// still exist.
class CampaignE2ETest : public test::GameServerTest {
protected:
  void SetUp() override {
    GameServerTest::SetUp();
    m_script.init(plat::LuaEngine::getInstance());
    m_lang.init();
    // These tables are static, so they would outlast the test. Each Init here has its Destroy in
    // TearDown, and a table added to one list belongs in the other too.
    for (void (*init)() : {&MissionMapTemplate::Init, &MissionCityTemplate::Init, &MissionNpcTemplate::Init,
                           &ItemTemplate::Init})
      init();
    // The replies are installed before the states are filled, and tests go on changing the states
    // later. This works because the replies read the state when they answer.
    loopback::installBattleReplies(peer, m_battleState);
    loopback::installMissionReplies(peer, m_missionState);
    loopback::installQuestReplies(peer, m_questState);
    // An attack is recorded in the mission state, but its report arrives in the battle state. This
    // pointer joins the two, so that a won battle can change the enemy's stars and pass the city.
    m_missionState.battle = &m_battleState;
    MapSimpleInfoData ridge;
    ridge.mapId = 1;
    ridge.open = true;
    ridge.difficulty = MissionModel::kNormalMap;
    m_missionState.maps = {ridge};
    MapInfoData details;
    details.mapId = 1;
    // City 11 is open and 12 is shut, with one enemy each. Beating 1101 is therefore enough to
    // pass the first city and open the second.
    details.cities = {city(11, true), city(12, false)};
    m_missionState.mapDetails[1] = details;
    m_missionState.cityNpcs[11] = {enemy(1101, 0)};
    m_missionState.cityNpcs[12] = {enemy(1201, 0)};
    peer.config().roles.resize(1);
    peer.config().roles[0].roleId = 0x31;
    peer.config().human.tokens = 30;
    peer.config().human.tokenMax = 30;

    // The building and the army go straight into the client's models, with no server answer
    // involved.
    BuildingInfoData hq;
    hq.buildingType = 1;
    hq.level = 5;
    m_buildings.saveBuildingDatas({hq});
    ArrayInfoData array;
    array.index = 1;
    ArrayArmyInfoData army;
    army.slot = 1;
    army.count = 5;
    array.armies = {army};
    m_soldiers.saveArrayInfos({array}, 1, 0, 1, 0, 0);
  }
  void TearDown() override {
    // The windows go while the models they read are still there.
    testWorld.close();
    // The tables go only after the windows are closed, as an open window may still read them.
    for (void (*destroy)() : {&MissionMapTemplate::Destroy, &MissionCityTemplate::Destroy,
                              &MissionNpcTemplate::Destroy, &ItemTemplate::Destroy})
      destroy();
    plat::LuaEngine::destroyInstance();
  }

  // The game entered, the map shown with its cities.
  MissionModule2* openCampaign() {
    logInToGame();
    EXPECT_EQ(missions.getMapSimpleInfoDatasByKind(MissionModel::kNormalMap).size(), 1u) << "pushed at login";
    auto* map = dynamic_cast<MissionModule2*>(ModuleManager::Instance()->showModule(module::kMission));
    // ASSERT macros return without a value, so they cannot stand in a function that returns a
    // pointer. The helper notes the failure and returns null, and the test must check the result.
    EXPECT_NE(map, nullptr);
    if (!map) return nullptr;
    // A wait that times out still returns the map, possibly without its city layer. That is why
    // the callers assert both before they go on.
    EXPECT_TRUE(runUntil([&] { return !map->isMapLoading() && map->getCityLayer(); }));
    return map;
  }
  // The selected city's enemies through the marker's attack button.
  MissionNpcModule* openEnemies(MissionModule2* map) {
    // The window is there as soon as the tap returns, but its rows come with the server's answer,
    // hence the wait. It looks for 1101, so this helper only serves while city 11 is selected.
    EXPECT_TRUE(plat::ui::tapWidget(map->getCityLayer()->getMarker(), "btn_attack"));
    auto* npcs = ModuleManager::Instance()->getModule<MissionNpcModule>(module::kMissionNpc);
    EXPECT_NE(npcs, nullptr);
    if (!npcs) return nullptr;
    EXPECT_TRUE(runUntil([&] { return npcs->getMissionNpc(1101) != nullptr; }));
    return npcs;
  }

  ResManager m_resources;
  ScriptManager m_script;
  LangManager m_lang;
  MissionModel missions;
  PlayerModel player;
  BuildingModel m_buildings;
  SoldierModel m_soldiers;
  QuestModel m_quests;
  ExpeditionModel m_expedition;
  CryptManager m_crypt;
  BattleManager m_battle;
  loopback::BattleServerState m_battleState;
  loopback::MissionServerState m_missionState;
  loopback::QuestServerState m_questState;
};

TEST_F(CampaignE2ETest, AWonAttackPassesTheCityAndTheMapShowsItsStars) {
  MissionModule2* map = openCampaign();
  ASSERT_TRUE(map && map->getCityLayer());
  ASSERT_EQ(map->getCurMapId(), 1);
  EXPECT_EQ(map->getCityLayer()->getSelectedSlot(), 0);
  MissionNpcModule* npcs = openEnemies(map);
  ASSERT_NE(npcs, nullptr);

  // The attack: 3157, and the server's battle start hides both windows.
  ASSERT_TRUE(plat::ui::tapWidget(npcs->getMissionNpc(1101)->getRowNode(), "btn_attack"));
  // The battle runs only once the server has answered, so the checks below see the windows after
  // they were hidden.
  ASSERT_TRUE(runUntil([&] { return m_battle.isRunning(); }));
  EXPECT_EQ(m_missionState.attackedNpcs, std::vector<int>{1101});
  EXPECT_EQ(missions.m_attackNpcId, 1101);
  EXPECT_FALSE(map->isVisible());
  EXPECT_FALSE(npcs->isVisible());

  // The battle ends: the report brings the enemy's stars and the pass.
  m_battle.endBattle(true);
  ASSERT_TRUE(runUntil([&] { return npcs->isCityPassed(); }));
  EXPECT_EQ(m_battleState.reports.size(), 1u);
  // The screen closes: the enemies are asked again and the dialog offers
  // the map.
  m_battle.closeBattle();
  EXPECT_TRUE(map->isVisible());
  EXPECT_TRUE(npcs->isVisible());
  ASSERT_TRUE(runUntil([&] { return !ui.calls.empty(); }));
  // The dialog is recorded as text, its parts joined by bars, with an empty part between the
  // question and OK. The test answers it through ui.onYes below.
  EXPECT_EQ(ui.calls.back(), "ask|Notice|City taken! Back to the map?||OK|Cancel");
  ASSERT_TRUE(runUntil([&] { return shown(npcs->getMissionNpc(1101)->getRowNode(), "btn_sweep"); }));
  ui.onYes();
  // This wait relies on the answer having started the map's loading at once; otherwise it would
  // end on the old map. The layer is fetched again afterwards, since a pointer taken before the
  // reload may be stale.
  ASSERT_TRUE(runUntil([&] { return !map->isMapLoading(); }));
  MissionMapCity* layer = map->getCityLayer();
  EXPECT_EQ(textOf(layer->getCities()[0]->getOverlay(), "node_stars.txt_stars"), "3/3");
  EXPECT_TRUE(shown(layer->getMapNode(), "arrow_1"));
  EXPECT_EQ(layer->getSelectedSlot(), 1) << "the opened city is selected";
  const std::vector<short> ids = peer.receivedIds();
  // Each of these requests goes out twice, once when its window first opens and once after the
  // battle. A needless extra request would show here as a third.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 3155), 2);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 3153), 2);
  EXPECT_TRUE(peer.sendsOk());
}

TEST_F(CampaignE2ETest, AThreeStarEnemyIsSwept) {
  m_missionState.cityNpcs[11] = {enemy(1101, 3)};
  m_missionState.sweepBonuses = {ItemBonusTemplateData{}};
  m_missionState.sweepBonuses[0].itemId = 10001;
  m_missionState.sweepBonuses[0].count = 2;
  MissionModule2* map = openCampaign();
  ASSERT_TRUE(map && map->getCityLayer());
  MissionNpcModule* npcs = openEnemies(map);
  ASSERT_NE(npcs, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(npcs->getMissionNpc(1101)->getRowNode(), "btn_sweep"));
  auto* sweep = ModuleManager::Instance()->getModule<MissionSweepModule>(module::kMissionSweep);
  ASSERT_NE(sweep, nullptr);
  // The count starts at the five attempts left. Two reductions make it 3, so the server gets the
  // pair 1101 and 3, and the text has one line for each clear.
  EXPECT_EQ(sweep->getCount(), 5);
  sweep->onReduce();
  sweep->onReduce();
  ASSERT_TRUE(plat::ui::tapWidget(sweep->getContentRoot(), "btn_sweep"));
  ASSERT_TRUE(
      runUntil([&] { return textOf(sweep->getContentRoot(), "txt_exp") == "Clear 1\nClear 2\nClear 3"; }));
  EXPECT_EQ((m_missionState.sweeps), (std::vector<std::pair<int, int>>{{1101, 3}}));
  // The enemy's new record resets the dialog to what is left.
  ASSERT_TRUE(runUntil([&] { return sweep->getNpc().attemptsLeft == 2; }));
  EXPECT_EQ(sweep->getCount(), 2);
  EXPECT_EQ(textOf(npcs->getMissionNpc(1101)->getRowNode(), "item_open.txt_limit"), "Attempts 2/5");
  plat::Node* rewards = DisplayUtil::FindChildByName(sweep->getContentRoot(), "node_item");
  ASSERT_NE(rewards, nullptr);
  EXPECT_NE(rewards->getChildByName("item1"), nullptr);
}

TEST_F(CampaignE2ETest, AFinishedQuestIsClaimedAndTheNextOneShown) {
  m_questState.growUp = {test::growUp(101, 10, true), test::growUp(201, 10, false)};
  m_questState.nextGrowUp[101] = test::growUp(102, 10, false);
  logInToGame();
  auto* quests = dynamic_cast<QuestModule*>(ModuleManager::Instance()->showModule(module::kQuest));
  ASSERT_NE(quests, nullptr);
  // The tab and the row are looked up on each call, because claiming replaces rows. Null means
  // that the tab is not built yet or has no such quest, so the lookup can serve as a wait's
  // condition.
  const auto rowOf = [&](int id) {
    auto* tab = dynamic_cast<GrowUpQuestTab*>(quests->getBuiltTab(1));
    return tab ? tab->getQuestItemById(id) : nullptr;
  };
  ASSERT_TRUE(runUntil([&] { return rowOf(101) != nullptr; }));
  ASSERT_TRUE(plat::ui::tapWidget(rowOf(101)->getQuestNode(), "btn_finish"));
  ASSERT_TRUE(runUntil([&] { return rowOf(102) != nullptr; }));
  // Only the claimed quest gives way to its successor; 201, which is not finished, keeps its row.
  EXPECT_EQ(rowOf(101), nullptr);
  EXPECT_NE(rowOf(201), nullptr);
  EXPECT_EQ(m_questState.finishedQuests, std::vector<int>{101});
}

TEST_F(CampaignE2ETest, AnExpeditionBoxIsTakenAndItsScoreBuysInTheShop) {
  ExpeditionMissionInfoData passed;
  passed.missionId = 1;
  passed.state = 4;
  ExpeditionMissionInfoData boxed;
  boxed.missionId = 2;
  // State 3 is what makes the bonus box appear on the map; the mission in state 4 has none to
  // take.
  boxed.state = 3;
  m_missionState.mapLayout = 1;
  m_missionState.missions = {passed, boxed};
  m_missionState.bonusScore = 40;
  m_missionState.bonusRewards.resize(1);
  m_missionState.bonusRewards[0].itemId = 10001;
  m_missionState.bonusRewards[0].count = 1;
  ExpeditionShopItemInfoData entry;
  entry.id = 5;
  entry.itemId = 10001;
  entry.price = 30;
  entry.remaining = 2;
  entry.limit = 2;
  m_missionState.shop = {entry};
  logInToGame();
  auto* expedition =
      dynamic_cast<ExpeditionModule*>(ModuleManager::Instance()->showModule(module::kExpedition));
  ASSERT_NE(expedition, nullptr);
  ASSERT_TRUE(runUntil([&] { return expedition->getBonusBox() != nullptr; }));
  ASSERT_TRUE(plat::ui::tapWidget(expedition->getBonusBox(), "btn"));
  ASSERT_TRUE(
      runUntil([&] { return ModuleManager::Instance()->getModule(module::kExpeditionBonus) != nullptr; }));
  EXPECT_EQ(expedition->getBonusBox(), nullptr);

  auto* shop =
      dynamic_cast<ExpeditionShopModule*>(ModuleManager::Instance()->showModule(module::kExpeditionShop));
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(runUntil([&] { return shop->getShopItem(10001) != nullptr; }));
  EXPECT_EQ(textOf(shop->getContentRoot(), "txt_num"), "Score: 40");
  ASSERT_TRUE(plat::ui::tapWidget(shop->getShopItem(10001)->getCellNode(), "btn_buy"));
  // The price of 30 is taken from the score of 40, and one of the two in stock is gone. The server
  // records the entry's id 5, while the window finds its cell by the item's id 10001.
  ASSERT_TRUE(runUntil([&] { return textOf(shop->getContentRoot(), "txt_num") == "Score: 10"; }));
  EXPECT_EQ(textOf(shop->getShopItem(10001)->getCellNode(), "txt_limit"), "Stock 1/2");
  EXPECT_EQ(m_missionState.bought, std::vector<int>{5});
  // Too little score left: the help, not a request.
  shop->getShopItem(10001)->onBuy();
  EXPECT_EQ(m_missionState.bought.size(), 1u);
}

TEST_F(CampaignE2ETest, AFormationSetByTapsAndADragReachesTheServerWithTheAttack) {
  ExpeditionMissionInfoData current;
  current.missionId = 1;
  current.state = 2;
  m_missionState.mapLayout = 1;
  m_missionState.missions = {current};
  m_missionState.crews.resize(1);
  m_missionState.crews[0].crewId = 21;
  m_missionState.soldiers.resize(2);
  m_missionState.soldiers[0].soldierId = 11;
  m_missionState.soldiers[0].strength = 80;
  m_missionState.soldiers[0].totalStrength = 100;
  // The copy comes after the strengths are set, so soldier 12 also has 80 of 100, and only the id
  // differs.
  m_missionState.soldiers[1] = m_missionState.soldiers[0];
  m_missionState.soldiers[1].soldierId = 12;
  m_missionState.array.openCrewSlots = 2;
  logInToGame();
  auto* expedition =
      dynamic_cast<ExpeditionModule*>(ModuleManager::Instance()->showModule(module::kExpedition));
  ASSERT_NE(expedition, nullptr);
  ASSERT_TRUE(runUntil([&] { return expedition->getMarker()->isVisible(); }));
  ASSERT_TRUE(plat::ui::tapWidget(expedition->getMarker(), "btn_attack"));
  ASSERT_TRUE(plat::ui::tapWidget(
      ModuleManager::Instance()->getModule(module::kExpeditionNpc)->getContentRoot(), "btn_challenge"));
  auto* array = ModuleManager::Instance()->getModule<ExpeditionArrayModule>(module::kExpeditionArray);
  ASSERT_NE(array, nullptr);
  // The centre is read anew for each touch, from the areas the window itself reacts to. An area
  // that is not found gives the point 0, 0, so a wrong kind or index shows up as a touch that
  // misses.
  const auto box = [&](int kind, int index) {
    for (const SExpeditionArrayClickData& each : array->getClickDatas())
      if (each.kind == kind && each.index == index) return each.centre;
    return plat::Vec2();
  };
  plat::TouchInjector finger;
  // A crew into the first slot, two soldiers on positions 2 and 6.
  finger.tap(box(SExpeditionArrayClickData::kCrew, 0));
  auto* crews =
      ModuleManager::Instance()->getModule<ExpeditionChooseCrewModule>(module::kExpeditionChooseCrew);
  ASSERT_TRUE(crews && crews->getGrid()->getItems().size() == 1u);
  ASSERT_TRUE(plat::ui::tapWidget(crews->getGrid()->getItems()[0]->getCellNode(), "btn_up"));
  // Each pair is a position and a row of the chooser. Row 0 puts soldier 11 on 2 and row 1 puts
  // soldier 12 on 6: the second list still holds the soldier already placed, so the rows do not
  // move up.
  for (auto [position, row] : std::vector<std::pair<int, int>>{{2, 0}, {6, 1}}) {
    finger.tap(box(SExpeditionArrayClickData::kSoldier, position));
    auto* soldiers =
        ModuleManager::Instance()->getModule<ExpeditionChooseSoldierModule>(module::kExpeditionChooseSoldier);
    ASSERT_NE(soldiers, nullptr);
    ASSERT_TRUE(plat::ui::tapWidget(
        soldiers->getGrid()->getItems()[static_cast<std::size_t>(row)]->getCellNode(), "btn_up"));
    test::TestWorld::endFrame();
  }
  // The soldier on 2 is dragged onto 9.
  finger.drag(box(SExpeditionArrayClickData::kSoldier, 2), box(SExpeditionArrayClickData::kSoldier, 9));
  ASSERT_TRUE(plat::ui::tapWidget(array->getContentRoot(), "btn_battle"));
  ASSERT_TRUE(runUntil([&] { return m_missionState.attacks == 1; }));
  EXPECT_EQ(m_missionState.attackedMission, 1);
  ASSERT_EQ(m_missionState.attackCrews.size(), 1u);
  EXPECT_EQ(m_missionState.attackCrews[0].crewId, 21);
  ASSERT_EQ(m_missionState.attackSoldiers.size(), 2u);
  // The soldiers arrive in this order although 11 now stands on 9 and 12 on 6, so the list is not
  // sorted by position. The drag changed only the index of 11.
  EXPECT_EQ(m_missionState.attackSoldiers[0].soldierId, 11);
  EXPECT_EQ(m_missionState.attackSoldiers[0].arrayIndex, 9);
  EXPECT_EQ(m_missionState.attackSoldiers[1].soldierId, 12);
  EXPECT_EQ(m_missionState.attackSoldiers[1].arrayIndex, 6);
  EXPECT_EQ(m_missionState.attackSoldiers[1].strength, 80);
}

}  // namespace
}  // namespace zarn
