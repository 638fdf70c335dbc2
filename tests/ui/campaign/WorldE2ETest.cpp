// The world map end to end: the client's windows, handlers and models
// against the loopback game server on 127.0.0.1, the battle being the
// stand-in battle manager driven by the test. From the HUD's world button
// to the map, a city chosen on it, the move of the main city, and the
// mines: pages by drags, an attack through the formation chooser, the
// battle, and the spot and own-mine arrow it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "core/LangManager.h"
#include "core/LocalStorage.h"
#include "core/ResManager.h"
#include "core/ScriptManager.h"
#include "data/ActivityModel.h"
#include "data/BuildingModel.h"
#include "data/ChatModel.h"
#include "data/GameFuncModel.h"
#include "data/GuideModel.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/UpCheckModel.h"
#include "data/WorldModel.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/GuideTemplates.h"
#include "data/template/WorldTemplates.h"
#include "net/CryptManager.h"
#include "net/protocol/GameServerFixture.h"
#include "net/protocol/SceneCGMessage.h"
#include "platform/LuaEngine.h"
#include "platform/TouchInjector.h"
#include "platform/ui/ScrollView.h"
#include "CampaignFixture.h"
#include "WorldFixture.h"
#include "tools/loopback/BattleReplies.h"
#include "tools/loopback/WorldReplies.h"
#include "ui/campaign/WorldCityModule.h"
#include "ui/campaign/WorldMapBars.h"
#include "ui/campaign/WorldMatchModule.h"
#include "ui/campaign/WorldMineModule.h"
#include "ui/campaign/WorldModule.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/MainFaceModule.h"

namespace zarn {
namespace {

using test::shown;

// This id goes into the role, the human record and the world state alike, so a spot the server
// hands to the player counts as the player's own. It is 8194 in decimal, clear of the occupiers
// 901 to 923 that SetUp puts on the held spots.
constexpr long long kPlayerId = 0x2002;
constexpr int kOwnCity = 1;
constexpr int kTarget = 2;
constexpr int kGroup = 2101;

// With mines, the city gets one resource point with one mine group, so the mines window has just
// kGroup to open on. Without them the point list stays empty. The move-in costs of 10 are small
// next to the 500 that SetUp puts in resource slots 4 and 5.
WorldCityInfoData worldCity(int id, int alliance, bool withMines) {
  WorldCityInfoData city;
  city.cityId = id;
  city.allianceId = alliance;
  city.moveInFood = 10;
  city.moveInOil = 10;
  if (withMines) {
    CityResourcePointData point;
    point.pointId = 21;
    point.name = "Quarry";
    CityMineGroupData group;
    group.groupId = kGroup;
    group.name = "North shaft";
    point.mineGroups = {group};
    city.resourcePoints = {point};
  }
  return city;
}

// Occupier 0 makes a free spot and leaves its holder's name empty. The id carries the index, "s2"
// for n = 2, so a test can tell which row it has hold of. One token per attack stays below the 5
// the player has.
CityMineInfoData spot(int n, long long occupier) {
  CityMineInfoData m;
  m.mineId = "s" + std::to_string(n);
  m.occupierId = occupier;
  m.occupierName = occupier ? "holder" : "";
  m.allianceId = 2;
  m.tokens = 1;
  return m;
}

class WorldE2ETest : public test::GameServerTest {
protected:
  // The base set-up comes first because the code below configures its peer. All server state is
  // filled before a test logs in, since login and the first world info are answered from it. A
  // test that wants another world changes m_worldState before it calls openWorld.
  void SetUp() override {
    GameServerTest::SetUp();
    m_script.init(plat::LuaEngine::getInstance());
    m_lang.init();
    // Each table loaded here has its Destroy in TearDown. A table added to one list belongs in the
    // other too.
    for (void (*init)() : {&CityTemplate::Init, &ResourcePointTemplate::Init, &GameFuncTemplate::Init,
                           &SoldierTemplate::Init})
      init();
    m_storage.init();
    test::addSpriteFrame("world_mine_food.png");
    m_battleState.info = "{\"id\":13,\"type\":3}";
    // The world replies are given the battle state through this pointer, which ties a mine attack
    // to the battle it starts. Both states are fixture members, so the pointer holds for the whole
    // test.
    m_worldState.battle = &m_battleState;
    loopback::installBattleReplies(peer, m_battleState);
    loopback::installWorldReplies(peer, m_worldState);

    // There is one role to log in with, and its id has to match the human record below.
    peer.config().roles.resize(1);
    peer.config().roles[0].roleId = kPlayerId;
    HumanInfoData& human = peer.config().human;
    human.playerId = kPlayerId;
    human.name = "Rook";
    human.level = 20;
    human.allianceId = 2;
    human.attackTokens = 5;
    human.attackTokenMax = 10;
    // The vector is sized before slots 4 and 5 are written; the other slots stay 0.
    human.resources.assign(16, 0);
    human.resources[4] = 500;
    human.resources[5] = 500;

    m_worldState.playerId = kPlayerId;
    m_worldState.playerName = "Rook";
    m_worldState.scene.self.cityId = kOwnCity;
    // Both cities belong to alliance 2, the player's own, so the target is one the player may move
    // into. The target alone has mines.
    m_worldState.scene.cities = {worldCity(kOwnCity, 2, false), worldCity(kTarget, 2, true)};
    std::vector<CityMineInfoData>& spots = m_worldState.groupMines[kGroup];
    // Odd spots are held and even ones free: s0 is free, s1 is held by 901, s2 is free.
    // Twenty-five spots make a full page of 20 and a second one of 5, which the paging in the mine
    // test depends on.
    for (int n = 0; n < 25; ++n) spots.push_back(spot(n, n % 2 ? 900 + n : 0));

    BuildingInfoData hq;
    hq.buildingType = 1;
    hq.level = 5;
    m_buildings.saveBuildingDatas({hq});
    ArrayInfoData array;
    ArrayArmyInfoData army;
    army.slot = 1;
    army.count = 5;
    array.armies = {army};
    // Both formations are copies of one with 5 units in slot 1, so neither is empty; just the
    // index differs. Formation 1 becomes the main one, and the chooser disables the main
    // formation, which leaves 2 as the one a test can send.
    std::vector<ArrayInfoData> arrays(2, array);
    arrays[0].index = 1;
    arrays[1].index = 2;
    m_soldiers.saveArrayInfos(arrays, 2, 0, 1, 0, 0);
    m_soldiers.setMainArrayIndex(1);
    m_guide.isType1GuideFinished = true;
  }
  // The order is windows, then templates, then the Lua engine. The models are fixture members and
  // are destroyed after this method returns.
  void TearDown() override {
    // The windows go while the models they read are still there.
    testWorld.close();
    for (void (*destroy)() : {&CityTemplate::Destroy, &ResourcePointTemplate::Destroy, &GameFuncTemplate::Destroy,
                              &SoldierTemplate::Destroy})
      destroy();
    plat::LuaEngine::destroyInstance();
  }

  // The game entered and the world map opened by the HUD's world button.
  WorldModule* openWorld() {
    // Login has to come first: the main face and the world request both depend on an entered game.
    logInToGame();
    ModuleManager* modules = ModuleManager::Instance();
    auto* face = dynamic_cast<MainFaceModule*>(modules->showMainFace());
    // A fatal assertion can't be used in a function that returns a value, so failures are recorded
    // with EXPECT and a null comes back. Callers stop on it with ASSERT_NE.
    EXPECT_NE(face, nullptr);
    if (!face) return nullptr;
    // The button is switched on directly, so the tap does not depend on what this player has
    // unlocked.
    face->showWorldBtn(true);
    EXPECT_TRUE(plat::ui::tapWidget(face->getBottomNode(), "node_bottom.btn_world"));
    auto* map = modules->getModule<WorldModule>(module::kWorld);
    EXPECT_NE(map, nullptr);
    if (!map) return nullptr;
    EXPECT_EQ(modules->getCureSceneModuleType(), module::kWorld);
    // The markers are made from the world-info reply, which arrives some frames after the map
    // opens. Waiting for the target's marker lets callers use the map, its bars and its markers at
    // once.
    EXPECT_TRUE(runUntil([&] { return map->getCityBtn(kTarget) != nullptr; }));
    return map;
  }

  // The managers and models are built in this order and destroyed in the reverse. They live
  // through TearDown, so the windows closed there can still read them.
  ResManager m_resources;
  LocalStorage m_storage;
  ScriptManager m_script;
  LangManager m_lang;
  PlayerModel m_player;
  BuildingModel m_buildings;
  SoldierModel m_soldiers;
  GameFuncModel m_funcs;
  ActivityModel m_activity;
  ChatModel m_chat;
  ItemModel m_items;
  UpCheckModel m_checks;
  GuideModel m_guide;
  WorldModel m_world;
  CryptManager m_crypt;
  BattleManager m_battle;
  // These two are the server's side of the world. Tests set them up before the map opens and
  // afterwards read what the server recorded, such as movedTo or mineAttacks, to check requests
  // apart from what the client shows.
  loopback::BattleServerState m_battleState;
  loopback::WorldServerState m_worldState;
};

// The move is followed through four places: the marker and bar that choose the city, the popup
// that sends the request, the server's record of it, and the model, toast and map that change on
// the reply.
TEST_F(WorldE2ETest, TheMainCityMovesIntoACityChosenOnTheMap) {
  WorldModule* map = openWorld();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getSelectCityId(), kOwnCity) << "the first 1152 selects the own city";
  WorldBottomUI* bar = map->getBottomUI();
  EXPECT_EQ(bar->getCityId(), kOwnCity);

  // A marker tap selects the city; the bottom bar follows (121000).
  test::SelectedCities selected;
  // The map is scrolled to the city first, since the tap goes to the marker's place on the screen.
  map->setPosToCity(kTarget);
  ASSERT_TRUE(plat::ui::tapWidget(map->getCityBtn(kTarget)->getNode(), "btn_city"));
  // Comparing the whole list also catches a second event from the same tap.
  EXPECT_EQ(selected.ids, std::vector<int>{kTarget});
  EXPECT_EQ(bar->getCityId(), kTarget);

  ASSERT_TRUE(plat::ui::tapWidget(bar->getNode(), "btn_1"));
  auto* popup = ModuleManager::Instance()->getModule<WorldCityModule>(module::kWorldCity);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(shown(popup->getContentRoot(), "move_node.btn_move"));
  // Earlier interface calls are dropped, so the toast counted below can only come from the move.
  ui.calls.clear();
  ASSERT_TRUE(plat::ui::tapWidget(popup->getContentRoot(), "move_node.btn_move"));
  // The reply is waited for in the model. By then the server has recorded the request, and the
  // one-element comparison below would fail if the button had sent it twice.
  ASSERT_TRUE(runUntil([&] { return m_world.getSelfData().cityId == kTarget; }));
  EXPECT_EQ(m_worldState.movedTo, std::vector<int>{kTarget});
  test::ShownLines toasts(ui, "notice|");
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts.back(), m_lang.getStr("world_move_success_tip"));
  // The popup now shows the own city: nothing to move into.
  EXPECT_FALSE(shown(popup->getContentRoot(), "move_node"));
  // On the map the old city lost its own circle; the top bar names the new one.
  EXPECT_FALSE(shown(map->getCityBtn(kOwnCity)->getNode(), "node_mark"));
  // The circle follows the city the model now holds as the player's own, so one marker loses it
  // and the other gains it without the map being reopened.
  EXPECT_TRUE(shown(map->getCityBtn(kTarget)->getNode(), "node_mark"));
  EXPECT_EQ(test::textOf(map->getTopUI()->getNode(), "txt_name"), CityTemplate::Instance()->get(kTarget)->cityName);
  EXPECT_TRUE(peer.sendsOk());
}

// The cool-down needs a move to start it, so the test moves first and then looks at a third city.
// Buying the token comes last, when the popup no longer stands over the map.
TEST_F(WorldE2ETest, TheMovesCoolDownIsClearedAndAnAttackTokenBought) {
  m_worldState.moveCoolDownSeconds = 600;
  m_worldState.attackTokens = 5;
  m_worldState.attackTokenMax = 10;
  // City 4 is not the player's home before or after the move, so its popup still has the part for
  // moving in. It is added before the map opens, so that the first world info carries it.
  m_worldState.scene.cities.push_back(worldCity(4, 2, false));
  WorldModule* map = openWorld();
  ASSERT_NE(map, nullptr);
  // The request is sent without the popup, as just its result, a running cool-down of 600 seconds,
  // is needed here.
  SceneCGMessage::CG_CITY_MOVE_IN(kTarget);
  ASSERT_TRUE(runUntil([&] { return m_world.getSelfData().cityId == kTarget; }));

  // Another city's popup shows the cool-down the move started.
  map->updateSelectCity(4);
  ASSERT_TRUE(plat::ui::tapWidget(map->getBottomUI()->getNode(), "btn_1"));
  auto* popup = ModuleManager::Instance()->getModule<WorldCityModule>(module::kWorldCity);
  ASSERT_NE(popup, nullptr);
  plat::Node* root = popup->getContentRoot();
  EXPECT_TRUE(shown(root, "move_node.txt_cd"));
  EXPECT_FALSE(shown(root, "move_node.btn_move"));
  ASSERT_TRUE(plat::ui::tapWidget(root, "move_node.btn_clear"));
  // The popup stays open and redraws itself when the reply comes. The move button's return is the
  // sign of that, after which the cool-down text and the clear button must both be gone.
  ASSERT_TRUE(runUntil([&] { return shown(root, "move_node.btn_move"); }));
  EXPECT_EQ(m_worldState.coolDownClears, 1);
  EXPECT_FALSE(shown(root, "move_node.txt_cd"));
  EXPECT_FALSE(shown(root, "move_node.btn_clear"));

  // With the popup closed, the top bar's token button buys one.
  ModuleManager::Instance()->removeModule(module::kWorldCity);
  // The frame is ended between the removal and the tap, so that the bar is tapped with the popup
  // gone.
  test::TestWorld::endFrame();
  ASSERT_TRUE(plat::ui::tapWidget(map->getTopUI()->getNode(), "node_top.btn_attack_token"));
  // The player starts with 5 tokens of 10 and buys one: 5 + 1 = 6. The wait is on the model and
  // the next line checks that the bar's text has followed.
  ASSERT_TRUE(runUntil([&] { return m_player.getHuman().attackTokens == 6; }));
  EXPECT_EQ(test::textOf(map->getTopUI()->getNode(), "node_top.txt_attack_token"), "6/10");
  EXPECT_TRUE(peer.sendsOk());
}

TEST_F(WorldE2ETest, TheWorldWarAndItsPlayerRankingArriveFromTheTopBar) {
  m_worldState.warSecondsLeft = 3600;
  m_worldState.warScore = 1500;
  m_worldState.warRank = 4;
  // Twenty-five rows are more than a page of 20, so the total and the number of rows loaded can be
  // told apart further down.
  for (int rank = 1; rank <= 25; ++rank) {
    WorldWarHumanRankData row;
    row.rank = rank;
    row.name = "r" + std::to_string(rank);
    m_worldState.warHumanRanking.push_back(row);
  }
  WorldModule* map = openWorld();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(map->getTopUI()->getNode(), "btn_score"));
  auto* match = ModuleManager::Instance()->getModule<WorldMatchModule>(module::kWorldMatch);
  ASSERT_NE(match, nullptr);
  plat::Node* root = match->getContentRoot();
  // The wait is on the drawn score, not on the model. Once it shows 1500 the reply has been drawn,
  // so the rank and the countdown can be checked without another wait.
  ASSERT_TRUE(runUntil([&] { return test::textOf(root, "node_player.node_score.txt_myscore_num") == "1500"; }));
  EXPECT_EQ(test::textOf(root, "node_player.node_score.txt_myrank_num"), "4");
  EXPECT_TRUE(shown(root, "node_player.txt_countdown"));

  // The click handler is called directly; it does not need its sender.
  match->onHumanRankClick(nullptr);
  // The total counts the whole ranking, while the rows hold just the first page, ranks 1 to 20.
  ASSERT_TRUE(runUntil([&] { return m_world.worldWar.humanRanking.total == 25; }));
  EXPECT_EQ(m_world.worldWar.humanRanking.rows.size(), 20u);
  EXPECT_EQ(m_world.worldWar.humanRanking.rows.front().name, "r1");
  EXPECT_NE(ModuleManager::Instance()->getModule(module::kWorldWarRank), nullptr);
  EXPECT_TRUE(peer.sendsOk());
}

TEST_F(WorldE2ETest, AMineIsTakenThroughTheChooserAndItsArrowShows) {
  WorldModule* map = openWorld();
  ASSERT_NE(map, nullptr);
  map->updateSelectCity(kTarget);
  ASSERT_TRUE(plat::ui::tapWidget(map->getBottomUI()->getNode(), "btn_3"));
  auto* mines = ModuleManager::Instance()->getModule<WorldMineModule>(module::kWorldMine);
  ASSERT_NE(mines, nullptr);
  // The group has 25 spots, so 20 rows mean page 0 has arrived and page 1 is still to be asked
  // for.
  ASSERT_TRUE(runUntil([&] { return mines->getGrid()->getItems().size() == 20u; }));

  // A drag to the end of the list loads page 1.
  auto* view = DisplayUtil::FindChildAs<plat::ui::ScrollView>(mines->getListNode(), "scroll");
  ASSERT_NE(view, nullptr);
  // The end of the list is at container position 0. Starting 30 short of it, the drag of 200
  // upwards surely passes the end, and that is what asks for the next page.
  view->setInnerContainerPosition(plat::Vec2(0, -30));
  const plat::Vec2 inList = view->convertToWorldSpace(plat::Vec2(300, 200));
  plat::TouchInjector().drag(inList, inList + plat::Vec2(0, 200));
  ASSERT_TRUE(runUntil([&] { return mines->getGrid()->getItems().size() == 25u; }));

  // The attack on a free spot through the chooser, with formation 2; the
  // list is scrolled back to its third row.
  WorldMineItem* target = mines->getGrid()->getItems()[2];
  const float rowTop = mines->getGrid()->getPositionY() + target->getPositionY();
  // This puts the row 100 below the top edge of the view, where a tap can reach it. With a view
  // 600 high and the row at 1500, the container goes to 600 - 100 - 1500 = -1000, and the row
  // appears at 500.
  view->setInnerContainerPosition(plat::Vec2(0, view->getContentSize().height - 100 - rowTop));
  ASSERT_EQ(target->getData().mineId, "s2");
  ASSERT_TRUE(plat::ui::tapWidget(target->getNode(), "btn_attack"));
  WorldArraySelectView* chooser = mines->getArraySelect();
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(chooser->getNode(), "btn_2"));
  ASSERT_TRUE(runUntil([&] { return m_battle.isRunning(); }));
  // One attack is expected in all. Its key is the mine group, not the city, and its formation is
  // the number on the button that was tapped.
  ASSERT_EQ(m_worldState.mineAttacks.size(), 1u);
  EXPECT_TRUE(m_worldState.mineAttacks[0].free);
  EXPECT_EQ(m_worldState.mineAttacks[0].key, kGroup);
  EXPECT_EQ(m_worldState.mineAttacks[0].mineId, "s2");
  EXPECT_EQ(m_worldState.mineAttacks[0].formation, 2);

  // The battle ends: 1174 reloads the group from page 0 with the spot
  // now the player's.
  m_battle.endBattle(true);
  // The list empties when the reload starts, so the size is checked before row 2 is read. The rows
  // are fetched again on each pass because the reload replaces them.
  ASSERT_TRUE(runUntil([&] {
    const auto& rows = mines->getGrid()->getItems();
    return rows.size() > 2 && rows[2]->getData().occupierId == kPlayerId;
  }));
  // The row tapped earlier went with the old list, so the pointer to it must not be used here.
  WorldMineItem* taken = mines->getGrid()->getItems()[2];
  EXPECT_TRUE(shown(taken->getNode(), "btn_leave"));
  EXPECT_FALSE(shown(taken->getNode(), "btn_attack"));
  m_battle.closeBattle();

  // The next world info names the own mine: its arrow shows on the map.
  EXPECT_TRUE(map->getResArrows().empty());
  // The arrows are drawn from a world-info reply, so taking the mine does not bring one by itself;
  // the client has to ask again.
  SceneCGMessage::CG_ENTER_WORLD();
  ASSERT_TRUE(runUntil([&] { return map->getResArrows().count(kTarget) == 1; }));
  const std::vector<short> ids = peer.receivedIds();
  // The ids are those the server received, so a page asked for twice would raise the count.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 1157), 3) << "pages 0 and 1, then page 0 again";
  EXPECT_TRUE(peer.sendsOk());
}

}  // namespace
}  // namespace zarn
