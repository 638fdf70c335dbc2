// The mission map through the registry: the default map, the pending
// target's steps with their toasts, the cities of a map with their stars,
// rewards and arrows, the selection by taps and by newly opened cities,
// the strip's cards, the tutorial's finders and the requests on the wire.
#include "ui/campaign/MissionModule2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../framework/UiFixture.h"
#include "CampaignFixture.h"
#include "data/BuildingModel.h"
#include "data/ColumnFixture.h"
#include "data/GameFuncModel.h"
#include "data/MissionModel.h"
#include "data/PlayerModel.h"
#include "data/template/WorldTemplates.h"
#include "net/protocol/MissionHandler.h"
#include "platform/Log.h"
#include "platform/LuaEngine.h"
#include "platform/MainThread.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/SentRequests.h"
#include "ui/shell/GuideManager.h"

namespace zarn {
namespace {

using test::missedPaths;
using test::shown;
using test::textOf;

// Difficulty 1 is the easy tab and 2 the hard one. The open flag is the server's word alone: a map
// sent as open can still be locked by its openLevel.
MapSimpleInfoData map(int id, bool open, int difficulty = 1, bool passed = false) {
  MapSimpleInfoData m;
  m.mapId = id;
  m.open = open;
  m.passed = passed;
  m.difficulty = difficulty;
  return m;
}

// Each city can earn 9 stars, so 4 earned ones read "4/9". The order of the cities in a reply
// decides their slots, not their ids.
CityInfoData city(int id, bool open, int stars = 0, bool reward = false) {
  CityInfoData c;
  c.cityId = id;
  c.open = open;
  c.starsEarned = stars;
  c.starsPossible = 9;
  c.rewardReady = reward;
  return c;
}

MapInfoData mapInfo(int id, std::vector<CityInfoData> cities) {
  MapInfoData m;
  m.mapId = id;
  m.cities = std::move(cities);
  return m;
}

class MissionModule2Test : public test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // The recorder takes the place of the enemy list's window, so opening it leaves the line
    // "module|13" in m_ui.calls.
    m_ui.install({module::kMissionNpc});
    // Maps 1 to 3 of the easy tab (3 needs headquarters level 5), 11 of
    // the hard tab; the player's headquarters is at level 3.
    std::vector<std::string> rows;
    // Each pair is a map id and its openLevel. The anchor is the same for all maps, so the
    // container's final position does not depend on the map chosen.
    for (auto [id, level] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 5}, {11, 1}})
      rows.push_back(test::row<MissionMapTemplate>({{"id", std::to_string(id)},
                                                    {"mapName", "\"Map " + std::to_string(id) + "\""},
                                                    {"missionDate", "\"Year " + std::to_string(id) + "\""},
                                                    {"desc", "\"Story " + std::to_string(id) + "\""},
                                                    {"missionIcon", "\"m\""},
                                                    {"anchorPosX", "300"},
                                                    {"anchorPosY", "500"},
                                                    {"openLevel", std::to_string(level)}}));
    // The "or {}" keeps tables that are already in TemplateData, and only the mission maps are set
    // here.
    ASSERT_TRUE(plat::LuaEngine::getInstance()->executeString(
        "TemplateData = TemplateData or {}; TemplateData." + test::table<MissionMapTemplate>(rows)));
    // The table is dropped and loaded again, so that it holds the rows just written to Lua and not
    // those of an earlier load.
    MissionMapTemplate::Destroy();
    MissionMapTemplate::Init();
    // Building type 1 is the headquarters. At level 3 it reaches maps 1, 2 and 11, while map 3
    // asks for level 5.
    BuildingInfoData hq;
    hq.buildingType = 1;
    hq.level = 3;
    m_buildings.saveBuildingDatas({hq});
    HumanInfoData& human = m_player.getMutableHuman();
    human.tokens = 7;
    human.tokenMax = 30;
  }
  // The template table is static and would outlive the test, so it is destroyed here, after the
  // base fixture has taken the windows down.
  void TearDown() override {
    m_ui.reset();
    UiTest::TearDown();
    MissionMapTemplate::Destroy();
  }

  // The result can be null after a recorded failure, so the callers assert it before they go on.
  MissionModule2* openMap() {
    auto* window = dynamic_cast<MissionModule2*>(m_modules->showModule(module::kMission));
    EXPECT_NE(window, nullptr);
    return window;
  }
  // The list enters through the handler, as a server reply would. It can come before the window
  // opens, which then finds it in the model, or after, when the window has to react to it.
  void giveMaps() {
    MissionHandler::GC_MISSION_MAP_LIST({map(1, true), map(2, true), map(3, true), map(11, true, 2)});
  }
  // Taking the frames empties the record, so a bare sent() in the tests discards the requests made
  // so far.
  std::vector<loopback::Frame> sent() { return test::takeSent(m_sent); }
  std::vector<short> sentIds() { return test::takeSentIds(m_sent); }
  // This is a view of the recorder's lines that start with "notice|" and not a copy, so clear() on
  // the returned temporary still acts on the recorder.
  test::ShownLines toasts() { return test::ShownLines(m_ui, "notice|"); }

  test::SentRequests m_sent;
  MissionModel m_missions;
  PlayerModel m_player;
  BuildingModel m_buildings;
  GameFuncModel m_funcs;
  GuideManager m_guide;
  test::UiRecorder m_ui;
  plat::LogCapture m_log;
};

TEST_F(MissionModule2Test, AnEmptyListWaitsForTheListReplyWhichOpensTheLastReachableMap) {
  MissionModule2* window = openMap();
  ASSERT_NE(window, nullptr);
  // Without a list there is no map to choose, so the window stays at 0, builds no city layer and
  // asks for nothing.
  EXPECT_EQ(window->getCurMapId(), 0);
  EXPECT_EQ(window->getMissionCard(1), nullptr);
  EXPECT_EQ(window->getCityLayer(), nullptr);
  EXPECT_EQ(sentIds(), std::vector<short>{});

  giveMaps();
  // Map 3 is open but above the headquarters' level.
  EXPECT_EQ(window->getCurMapId(), 2);
  // The window counts as loading from the request until the state of this map arrives.
  EXPECT_TRUE(window->isMapLoading());
  const std::vector<loopback::Frame> frames = sent();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 3153);
  EXPECT_EQ(frames[0].body, test::wireBody(2));
  ASSERT_NE(window->getCardGrid(), nullptr);
  // The strip holds the easy tab's three maps. Map 11 belongs to the hard tab and has no card
  // here, which the finder shows with null.
  EXPECT_EQ(window->getCardGrid()->getItems().size(), 3u);
  EXPECT_TRUE(window->getMissionCard(2)->isSelected());
  EXPECT_FALSE(window->getMissionCard(1)->isSelected());
  // The server sent map 3 as open, so this state comes from comparing its openLevel 5 with the
  // headquarters' level 3.
  EXPECT_EQ(window->getMissionCard(3)->getState(), MissionCardItem::kLevelTooLow);
  EXPECT_TRUE(shown(window->getMissionCard(3)->getCardNode(), "icon_lock"));
  EXPECT_EQ(window->getMissionCard(1)->getState(), MissionCardItem::kEnterable);
  EXPECT_FALSE(shown(window->getMissionCard(1)->getCardNode(), "icon_lock"));
  EXPECT_NE(DisplayUtil::FindChildByName(window->getMissionCard(2), "Node.icon_select"), nullptr);
  EXPECT_EQ(window->getMissionCard(11), nullptr);
  auto* tokens = DisplayUtil::FindChildAs<plat::ui::Text>(window->getContentRoot(), "node_token.txt_token");
  ASSERT_NE(tokens, nullptr);
  EXPECT_EQ(tokens->getString(), "7/30");
  // The container moves the map's anchor to the screen's centre.
  m_testWorld.frames(40);
  // The anchor is at (300, 500). Moved by (20, 68) it lands on (320, 568), the screen's centre.
  EXPECT_EQ(window->getMapContainer()->getPosition(), plat::Vec2(20, 68));
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});
}

TEST_F(MissionModule2Test, APendingTargetIsWalkedToItsCityAndItsEnemyList) {
  giveMaps();
  // The arguments are difficulty, map, city and enemy. The target is stored before the window
  // opens, and each step then uses up its own part of it.
  m_missions.setOnShowNpcId(1, 1, 12, 901);
  MissionModule2* window = openMap();
  ASSERT_NE(window, nullptr);
  // Without the target the window would open at map 2, the last one the headquarters can reach.
  EXPECT_EQ(window->getCurMapId(), 1);
  // The map part is used up as soon as the map is chosen. The city part has to wait, since the
  // cities are known only after the reply.
  EXPECT_EQ(m_missions.m_showMapId, 0);
  EXPECT_EQ(m_missions.m_showCityId, 12);
  EXPECT_EQ(sentIds(), std::vector<short>{3153});
  MissionHandler::GC_MISSION_MAP_INFO(mapInfo(1, {city(11, true, 3), city(12, true), city(13, false)}));
  ASSERT_NE(window->getCityLayer(), nullptr);
  EXPECT_FALSE(window->isMapLoading());
  // City 12 is also the last open city and would be selected anyway, so the request and the opened
  // module below are what prove that the target was followed.
  EXPECT_EQ(window->getCityLayer()->getSelectedSlot(), 1);
  const std::vector<loopback::Frame> frames = sent();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 3155);
  EXPECT_EQ(frames[0].body, test::wireBody(12));
  EXPECT_EQ(m_ui.calls, std::vector<std::string>{"module|13"});
  // The enemy stays for the enemy list.
  EXPECT_EQ(m_missions.m_showCityId, 0);
  // The enemy id must survive this window, because the enemy list reads it after its own reply has
  // come.
  EXPECT_EQ(m_missions.m_showNpcId, 901);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(MissionModule2Test, APendingTargetThatCannotBeReachedIsClearedWithItsToast) {
  // The toasts are those expected after the map's state has arrived, and shownMap is the map the
  // window ends up on with or without success.
  struct Case {
    const char* name;
    int difficulty, mapId, cityId;
    std::vector<std::string> toasts;
    int shownMap;
  };
  // An unreachable map falls back to map 2, the default. With an unreachable city the map itself
  // is still shown: 13 comes in the reply as closed, and 99 does not come at all. The last case
  // has city 0, so its walk ends at the map.
  const std::vector<Case> cases = {
      {"a map above the headquarters", 1, 3, 31, {"That map is not open yet"}, 2},
      {"a closed map", 1, 4, 41, {"That map is not open yet"}, 2},
      {"a closed city", 1, 1, 13, {"That city is not open yet"}, 1},
      {"a city of another map", 1, 1, 99, {"That city is not open yet"}, 1},
      {"the hard tab's map", 2, 11, 0, {}, 11},
  };
  // All cases share one fixture, so each round has to set its own list and target and leave the
  // window at its end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MissionHandler::GC_MISSION_MAP_LIST(
        {map(1, true), map(2, true), map(3, true), map(4, false), map(11, true, 2)});
    m_missions.setOnShowNpcId(c.difficulty, c.mapId, c.cityId, 5);
    // The toasts of the round before would otherwise count towards this one.
    toasts().clear();
    MissionModule2* window = openMap();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getCurMapId(), c.shownMap);
    EXPECT_EQ(window->getDifficulty(), c.difficulty);
    // The open cities take their ids from the map: map 1 gets 11 and 12, map 2 gets 21 and 22.
    // City 13 is closed in each reply, which the third case needs.
    MissionHandler::GC_MISSION_MAP_INFO(mapInfo(
        c.shownMap, {city(c.shownMap * 10 + 1, true), city(c.shownMap * 10 + 2, true), city(13, false)}));
    EXPECT_EQ(toasts(), c.toasts);
    // A failed step clears the whole target, including the parts not yet tried. The hard tab's
    // case is no failure, so nothing is claimed about its target.
    if (!c.toasts.empty()) {
      EXPECT_EQ(m_missions.m_showMapId, 0);
      EXPECT_EQ(m_missions.m_showCityId, 0);
      EXPECT_EQ(m_missions.m_showNpcId, 0);
    }
    // Each toast is one recorded call, so an equal count leaves no place for a "module|13" line.
    EXPECT_EQ(m_ui.calls.size(), c.toasts.size()) << "no enemy list opened";
    sent();
    // Leaving through the main city and ending the frame lets the next round open the map from the
    // start, with its own target.
    m_modules->showModule(module::kMainCity);
    test::TestWorld::endFrame();
  }
}

TEST_F(MissionModule2Test, CitiesShowTheirStarsRewardsAndArrowsAndOnlyAsManyAsTheSlots) {
  giveMaps();
  MissionModule2* window = openMap();
  ASSERT_NE(window, nullptr);
  // Map 2's layout has three slots; the fourth city is ignored.
  MissionHandler::GC_MISSION_MAP_INFO(
      mapInfo(2, {city(21, true, 4, true), city(22, true, 1), city(23, false), city(24, true)}));
  MissionMapCity* layer = window->getCityLayer();
  ASSERT_NE(layer, nullptr);
  // Four cities were sent, but the layout's slots set the number. City 24 gets neither an overlay
  // nor a place in the selection.
  ASSERT_EQ(layer->getSlots().size(), 3u);
  EXPECT_EQ(layer->getCities()[0]->getCity().cityId, 21);
  EXPECT_EQ(layer->getCities()[2]->getCity().cityId, 23);
  plat::Node* overlay = layer->getCities()[0]->getOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(shown(overlay, "node_reward"));
  EXPECT_FALSE(shown(layer->getCities()[1]->getOverlay(), "node_reward"));
  auto* stars = DisplayUtil::FindChildAs<plat::ui::Text>(overlay, "node_stars.txt_stars");
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->getString(), "4/9");
  // Arrow 1 leads to the second city and arrow 2 to the third. City 23 is closed, so its arrow
  // stays hidden until it opens.
  EXPECT_TRUE(shown(layer->getMapNode(), "arrow_1"));
  EXPECT_FALSE(shown(layer->getMapNode(), "arrow_2"));
  // The last open city within the slots is selected.
  EXPECT_EQ(layer->getSelectedSlot(), 1);
  // City 24 is open too, but without a slot the choice falls on city 22 in slot 1, and the marker
  // stands exactly on that slot.
  EXPECT_EQ(layer->getMarker()->getPosition(), layer->getSlots()[1]->getPosition());
  // The request for the map's state is dropped, so the next frame taken can only come from the
  // reward button.
  sent();

  // The reward button asks for the reward and hides at once.
  ASSERT_TRUE(plat::ui::tapWidget(overlay, "node_reward.btn_getreward"));
  std::vector<loopback::Frame> frames = sent();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 3159);
  EXPECT_EQ(frames[0].body, test::wireBody(21));
  // No reply has been given to the request, so it is the tap itself that hides the button and
  // prevents a second request for the same reward.
  EXPECT_FALSE(shown(overlay, "node_reward"));

  // The marker's attack button lists the selected city's enemies.
  ASSERT_TRUE(plat::ui::tapWidget(layer->getMarker(), "btn_attack"));
  frames = sent();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 3155);
  // The marker has no city of its own. It asks for the one in the selected slot, here slot 1 with
  // city 22.
  EXPECT_EQ(frames[0].body, test::wireBody(22));
  EXPECT_EQ(m_ui.calls, std::vector<std::string>{"module|13"});
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});
}

TEST_F(MissionModule2Test, TapsSelectTheNearestOpenCityWithinReach) {
  giveMaps();
  MissionModule2* window = openMap();
  ASSERT_NE(window, nullptr);
  MissionHandler::GC_MISSION_MAP_INFO(mapInfo(2, {city(21, true), city(22, true), city(23, false)}));
  // The container must have reached its place first, as the taps below use world positions worked
  // out from the map node.
  m_testWorld.frames(40);
  MissionMapCity* layer = window->getCityLayer();
  ASSERT_NE(layer, nullptr);
  plat::Node* mapNode = layer->getMapNode();
  // The offset is added in the map's own units before the conversion, so the distances below are
  // measured on the map. The position is worked out anew at each call.
  const auto world = [&](int slot, float dx) {
    return mapNode->convertToWorldSpace(layer->getSlots()[slot]->getPosition() + plat::Vec2(dx, 0));
  };
  EXPECT_EQ(layer->getSelectedSlot(), 1);
  plat::TouchInjector finger;
  // The selection starts at slot 1, so moving to slot 0 proves that 59 units are still within
  // reach.
  finger.tap(world(0, 59));
  EXPECT_EQ(layer->getSelectedSlot(), 0);
  // Too far, a closed city, and a finger that moved 5 units select nothing.
  finger.tap(world(1, 61));
  // Slot 0 stays selected through the misses, so a tap wrongly taken by slot 1 or 2 would show at
  // once.
  EXPECT_EQ(layer->getSelectedSlot(), 0);
  finger.tap(world(2, 0));
  EXPECT_EQ(layer->getSelectedSlot(), 0);
  finger.drag(world(1, 0), world(1, 5), 2);
  EXPECT_EQ(layer->getSelectedSlot(), 0);
  // A finger that moves 4 units still counts as a tap, while 5 units make it a drag of the map.
  finger.drag(world(1, 0), world(1, 4), 2);
  EXPECT_EQ(layer->getSelectedSlot(), 1);

  // The tutorial's finders.
  EXPECT_EQ(layer->getCityNode(22), layer->getSlots()[1]);
  EXPECT_EQ(layer->getCityNode(99), nullptr);
  // A hit gives 1, and a miss or an unknown city gives -1. The reach ends just below 60: 59 units
  // hit and 60 do not.
  EXPECT_EQ(layer->checkMapCityClick(22, world(1, 59)), 1);
  EXPECT_EQ(layer->checkMapCityClick(22, world(1, 60)), -1);
  EXPECT_EQ(layer->checkMapCityClick(99, world(1, 0)), -1);
}

TEST_F(MissionModule2Test, ACityOpenedByABattleTakesTheSelectionAndTheMapAsksAgainWhenTheEnemiesClose) {
  giveMaps();
  MissionModule2* window = openMap();
  ASSERT_NE(window, nullptr);
  MissionHandler::GC_MISSION_MAP_INFO(mapInfo(2, {city(21, true), city(22, true), city(23, false)}));
  // Slot 0 differs from the default, which would be slot 1. Only so can the later checks tell a
  // kept selection from one chosen anew.
  window->getCityLayer()->setSelectCity(0);
  ResponderManager::dispatch<kEventBattleStarted>();
  EXPECT_FALSE(window->isVisible());
  ResponderManager::dispatch<kEventBattleClosed>();
  EXPECT_TRUE(window->isVisible());
  sent();
  // The enemy list's closing is the signal to ask again, since a battle may have changed stars or
  // opened a city.
  ResponderManager::dispatch<kEventMissionEnemyClosed>();
  EXPECT_EQ(sentIds(), std::vector<short>{3153});
  EXPECT_TRUE(window->isMapLoading());
  // Nothing new opened: the selection stays.
  MissionHandler::GC_MISSION_MAP_INFO(mapInfo(2, {city(21, true, 3), city(22, true), city(23, false)}));
  // The same cities are open as before, and new stars alone do not move the selection. Choosing
  // anew would have given slot 1.
  EXPECT_EQ(window->getCityLayer()->getSelectedSlot(), 0);
  // City 23 was closed in the last state and is open in this one. The window finds it by comparing
  // the two and moves the selection to its slot 2.
  MissionHandler::GC_MISSION_MAP_INFO(mapInfo(2, {city(21, true, 3), city(22, true, 3), city(23, true)}));
  EXPECT_EQ(window->getCityLayer()->getSelectedSlot(), 2);
  EXPECT_TRUE(shown(window->getCityLayer()->getMapNode(), "arrow_2"));
  // Another map's state changes nothing here.
  MissionHandler::GC_MISSION_MAP_INFO(mapInfo(1, {city(11, true)}));
  // The reply names map 1 while the window shows map 2, so it is not applied. Otherwise the layer
  // would be rebuilt with the wrong cities.
  EXPECT_EQ(window->getCityLayer()->getMapId(), 2);
  EXPECT_EQ(window->getCityLayer()->getSelectedSlot(), 2);
}

// The tutorial's attack target waits while the map asks for its state
// again: the marker shown until the answer is the old state's.
TEST_F(MissionModule2Test, TheTutorialsAttackTargetWaitsWhileTheMapLoads) {
  // The finders exist only after init(), so it has to run before finder 17 is fetched.
  m_guide.init();
  giveMaps();
  MissionModule2* window = openMap();
  ASSERT_NE(window, nullptr);
  const GuideFinder* finder = m_guide.getFinder(17);
  ASSERT_NE(finder, nullptr);
  const auto target = [&](bool& ready) { return GuideManager::runFinder(*finder, ready, 0, 0); };
  // It starts as true, so the false expected below must have been written by the finder.
  bool ready = true;
  // Null together with ready set to false tells the tutorial to wait and try again later.
  EXPECT_EQ(target(ready), nullptr);
  EXPECT_FALSE(ready) << "no map yet";
  MissionHandler::GC_MISSION_MAP_INFO(mapInfo(2, {city(21, true), city(22, true), city(23, false)}));
  window->getCityLayer()->setSelectCity(0);
  EXPECT_NE(target(ready), nullptr);
  EXPECT_TRUE(ready);
  ResponderManager::dispatch<kEventMissionEnemyClosed>();
  ASSERT_TRUE(window->isMapLoading());
  // The old layer and its marker are still there, so the finder must look at the loading state. A
  // check for the layer alone would give the old marker.
  ASSERT_NE(window->getCityLayer(), nullptr) << "the old state stays shown";
  EXPECT_EQ(target(ready), nullptr);
  EXPECT_FALSE(ready);
  MissionHandler::GC_MISSION_MAP_INFO(mapInfo(2, {city(21, true), city(22, true), city(23, false)}));
  EXPECT_NE(target(ready), nullptr);
  EXPECT_TRUE(ready);
}

TEST_F(MissionModule2Test, CardsAndTabsChangeTheMapAndTheDifficulty) {
  giveMaps();
  MissionModule2* window = openMap();
  ASSERT_NE(window, nullptr);
  // This drops the request for map 2 that opening the window has sent.
  sent();
  // An enterable card shows its map; a locked one only says why.
  window->getMissionCard(1)->onClick();
  EXPECT_EQ(window->getCurMapId(), 1);
  EXPECT_TRUE(window->getMissionCard(1)->isSelected());
  EXPECT_FALSE(window->getMissionCard(2)->isSelected());
  EXPECT_EQ(sentIds(), std::vector<short>{3153});
  // The locked card leaves the map and the selection alone and sends nothing. Its toast names the
  // level from the map's openLevel, here 5.
  window->getMissionCard(3)->onClick();
  EXPECT_EQ(window->getCurMapId(), 1);
  EXPECT_EQ(toasts(), std::vector<std::string>{"Headquarters level 5 needed"});
  EXPECT_EQ(sentIds(), std::vector<short>{});

  ASSERT_TRUE(m_testWorld.tap(module::kMission, "tab_hard"));
  EXPECT_EQ(window->getDifficulty(), 2);
  // Map 11 is the only map of the hard tab, and its openLevel 1 is within the headquarters' level
  // 3, so it becomes the default there.
  EXPECT_EQ(window->getCurMapId(), 11);
  // The tab of the current difficulty is hidden and the other one shown, so a tap always leads to
  // a change.
  EXPECT_FALSE(shown(window->getContentRoot(), "tab_hard"));
  EXPECT_TRUE(shown(window->getContentRoot(), "tab_easy"));
  auto* degree = DisplayUtil::FindChildAs<plat::ui::Text>(window->getContentRoot(), "txt_degree");
  EXPECT_EQ(degree->getString(), "Hard");
  ASSERT_TRUE(m_testWorld.tap(module::kMission, "tab_easy"));
  // Map 1 had been chosen by its card before the hard tab was opened. Coming back gives the
  // default map 2 and not that choice.
  EXPECT_EQ(window->getCurMapId(), 2) << "a difficulty change forgets the map";

  // The story panel of the current map, closed by a touch.
  ASSERT_TRUE(m_testWorld.tap(module::kMission, "btn_info"));
  plat::Node* story = window->getStoryPanel();
  ASSERT_NE(story, nullptr);
  // The panel is not a child of the window's content, so the window has to remove it itself when
  // it closes.
  EXPECT_EQ(story->getParent(), LayerManager::PanelLayer());
  auto* year = DisplayUtil::FindChildAs<plat::ui::Text>(story, "fnt_year");
  EXPECT_EQ(year->getString(), "Year 2");
  // Below the story's text, which scrolls.
  plat::TouchInjector().tap(plat::Vec2(320, 200));
  EXPECT_EQ(window->getStoryPanel(), nullptr);
  // The window has already dropped its pointer, and this shows that the node has left the layer
  // too.
  EXPECT_EQ(LayerManager::PanelLayer()->getChildrenCount(), 0u);
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});
}

// The story panel sits on the panel layer and calls into the window: it
// goes with the window when another scene replaces the map.
TEST_F(MissionModule2Test, TheStoryPanelGoesWithTheWindow) {
  giveMaps();
  ASSERT_NE(openMap(), nullptr);
  ASSERT_TRUE(m_testWorld.tap(module::kMission, "btn_info"));
  EXPECT_EQ(LayerManager::PanelLayer()->getChildrenCount(), 1u);
  m_modules->showSceneModule(module::kExpedition);
  // The replaced window is gone once the frame has ended, so the checks come after it.
  test::TestWorld::endFrame();
  EXPECT_EQ(m_modules->getModule(module::kMission), nullptr);
  EXPECT_EQ(LayerManager::PanelLayer()->getChildrenCount(), 0u);
}

// The map container and the city marker's window go while the container
// still moves: the frames that follow touch nothing of them.
TEST_F(MissionModule2Test, AMapClosedWhileItsContainerMovesLeavesNothingRunning) {
  giveMaps();
  MissionModule2* window = openMap();
  ASSERT_NE(window, nullptr);
  MissionHandler::GC_MISSION_MAP_INFO(mapInfo(2, {city(21, true), city(22, true), city(23, false)}));
  // Three frames start the move without finishing it. The other tests allow 40 frames for the
  // container to settle.
  m_testWorld.frames(3);
  // Without a running action here the test would close a window at rest and prove nothing, so it
  // stops at once.
  ASSERT_NE(window->getMapContainer()->getNumberOfRunningActions(), 0u);
  ASSERT_TRUE(m_testWorld.tap(module::kMission, "btn_close"));
  test::TestWorld::endFrame();
  EXPECT_EQ(m_modules->getModule(module::kMission), nullptr);
  // These frames outlast the move, so an action left on the container would run into the removed
  // nodes here.
  m_testWorld.frames(40);
  // Both replies arrive after the window has gone. Nothing is compared afterwards: the test passes
  // when the handlers run without reaching the closed window.
  MissionHandler::GC_MISSION_MAP_INFO(mapInfo(2, {city(21, true)}));
  giveMaps();
}

}  // namespace
}  // namespace zarn
