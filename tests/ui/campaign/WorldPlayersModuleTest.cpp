// The city players list through the bottom bar and the revenge list through
// the top bar: pages by drags with the loading label, the own row, token and
// formation checks, a player update, and the revenge row's buttons.
#include "ui/campaign/WorldPlayersModule.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "data/SoldierModel.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/SceneCGMessage.h"
#include "platform/TouchInjector.h"
#include "platform/ui/ScrollView.h"
#include "ui/campaign/WorldMapBars.h"
#include "ui/campaign/WorldModule.h"
#include "ui/shell/GuideManager.h"
#include "ui/shell/GuidePanels.h"

namespace zarn {
namespace {

// Fixture for the two player lists, each opened by a tap on a bar of the world map as in play.
// Replies are fed by calling the SceneHandler functions directly, and requests are read back from
// what the window sent. Pages count from 0 and hold up to 20 rows, and the total in each reply
// tells the window whether more are to come. The rows show themselves according to their owner and
// their data.
class WorldPlayersModuleTest : public test::WorldWindowTest {
protected:
  void SetUp() override {
    WorldWindowTest::SetUp();
    self.cityId = kOwnCity;
  }
  // The players window as the bottom bar opens it for the city.
  WorldPlayersModule* openFor(int cityId) {
    // Goes through btn_2 of the bottom bar, so the city selection and the button are exercised as
    // well as the window.
    return openFromBar<WorldPlayersModule>(cityId, "btn_2", module::kWorldPlayers);
  }
  // The defaults describe an ordinary target: not protected, some loot, and a cost of 2 tokens,
  // below the 5 held. A test overrides just the value it is about. Times are in milliseconds.
  static CityHumanData human(long long id, int tokens = 2, int protectMs = 0) {
    CityHumanData h;
    h.playerId = id;
    h.name = "p" + std::to_string(id);
    h.level = 7;
    h.allianceId = 2;
    h.tokens = tokens;
    h.protectTime = protectMs;
    ResourceInfoData loot;
    loot.resId = 4;
    loot.amount = 900;
    h.resources = {loot};
    return h;
  }
  // Ids start at 100 + first, so consecutive pages do not share a player: page(20, 20) gives 120
  // to 139 and page(40, 1) gives 140.
  static std::vector<CityHumanData> page(int first, int count) {
    std::vector<CityHumanData> out;
    for (int i = 0; i < count; ++i) out.push_back(human(100 + first + i));
    return out;
  }
  // A drag that reaches the end of the list.
  static void dragToEnd(WorldPlayersModule* window, plat::ui::ScrollView* view) {
    // Calls the handlers in the order of a real drag. The window says at the start whether it
    // claims the touch; a move is passed on only then, while the cancel comes in both cases.
    const bool claimed = window->onTouchBegan(nullptr, nullptr);
    view->setInnerContainerPosition(plat::Vec2(0, 0));
    if (claimed) window->onTouchMove(nullptr, nullptr);
    window->onTouchCancelled(nullptr, nullptr);
  }
  // Returns the pages requested since the last call, as reading takes the records away. It expects
  // city 2, so it suits only tests opened for that city.
  std::vector<short> pagesAsked() {
    std::vector<short> out;
    for (const auto& [city, page] : sent<SceneRequests::CG_CITY_PLAYER_LIST>(0)) {
      EXPECT_EQ(city, 2);
      out.push_back(page);
    }
    return out;
  }
};

// 41 players make pages of 20, 20 and 1. The last page is deliberately short, so that the end is
// known from the total and not from an even division.
TEST_F(WorldPlayersModuleTest, FortyOnePlayersArriveInThreePagesByDrags) {
  WorldPlayersModule* window = openFor(2);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(pagesAsked(), std::vector<short>{0});
  auto* title = dynamic_cast<plat::ui::Text*>(window->getBgNode("txt_title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "Kessel");
  EXPECT_FALSE(window->isLoaded());
  auto* view = DisplayUtil::FindChildAs<plat::ui::ScrollView>(window->getContentRoot(), "scroll");
  ASSERT_NE(view, nullptr);

  // A drag during loading must not ask again, or the same page would be requested twice.
  dragToEnd(window, view);
  EXPECT_TRUE(pagesAsked().empty()) << "page 0 is still loading";

  // The arguments are the city, the page, the total over all pages and the rows of this page. With
  // 20 of 41 present the loading label stays on.
  SceneHandler::GC_CITY_PLAYER_LIST(2, 0, 41, page(0, 20));
  EXPECT_TRUE(window->isLoaded());
  EXPECT_EQ(window->getGrid()->getItems().size(), 20u);
  EXPECT_TRUE(window->getLoadingLabel()->isVisible());
  EXPECT_FALSE(visible(window->getContentRoot(), "node_empty"));
  EXPECT_EQ(window->getFirstItem(), window->getGrid()->getItems().front());

  // 20 rows of 41 are loaded, so the drag asks for page 1; after the next reply 40 of 41 still
  // leave page 2 to fetch.
  dragToEnd(window, view);
  EXPECT_EQ(pagesAsked(), std::vector<short>{1});
  SceneHandler::GC_CITY_PLAYER_LIST(2, 1, 41, page(20, 20));
  dragToEnd(window, view);
  EXPECT_EQ(pagesAsked(), std::vector<short>{2});
  SceneHandler::GC_CITY_PLAYER_LIST(2, 2, 41, page(40, 1));
  EXPECT_EQ(window->getGrid()->getItems().size(), 41u);
  EXPECT_FALSE(window->getLoadingLabel()->isVisible());
  // With 41 of 41 loaded the window no longer claims the touch, which leaves the drag to the list
  // alone.
  EXPECT_FALSE(window->onTouchBegan(nullptr, nullptr)) << "nothing more to load";
  dragToEnd(window, view);
  EXPECT_TRUE(pagesAsked().empty());
}

// Before the reply the finder gives null with ready false, so the tutorial waits. Afterwards it
// gives the attack button of the first row.
TEST_F(WorldPlayersModuleTest, TheTutorialFinderWaitsForTheListThenPointsAtTheFirstAttack) {
  GuideManager guide;
  guide.init();
  WorldPlayersModule* window = openFor(2);
  ASSERT_NE(window, nullptr);
  bool ready = true;
  EXPECT_EQ(GuideManager::runFinder(*guide.getFinder(50), ready, 0, 0), nullptr);
  EXPECT_FALSE(ready) << "before the list arrived";
  SceneHandler::GC_CITY_PLAYER_LIST(2, 0, 2, page(0, 2));
  plat::Node* attack = DisplayUtil::FindChildByName(window->getFirstItem(), "Node.btn_attack");
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(GuideManager::runFinder(*guide.getFinder(50), ready, 0, 0), attack);
  EXPECT_TRUE(ready);
}

// Each row's buttons lie inside the list's view, the first row's too: a
// finger reaches them.
TEST_F(WorldPlayersModuleTest, EveryRowOfAShortListLiesInsideTheListsView) {
  WorldPlayersModule* window = openFor(2);
  ASSERT_NE(window, nullptr);
  SceneHandler::GC_CITY_PLAYER_LIST(2, 0, 3, page(0, 3));
  auto* view = DisplayUtil::FindChildAs<plat::ui::ScrollView>(window->getContentRoot(), "scroll");
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(window->getGrid()->getItems().size(), 3u);
  // Higher than any row can lie, so the first row passes the order check; each later row is
  // compared with the one before it.
  float above = 1e9f;
  for (auto* row : window->getGrid()->getItems()) {
    for (const char* path : {"Node.btn_attack", "Node.btn_sweep"}) {
      SCOPED_TRACE(path);
      auto* button = dynamic_cast<plat::ui::Widget*>(DisplayUtil::FindChildByName(row, path));
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(view->hitTest(plat::ui::worldCentre(button))) << "row " << row->m_index;
    }
    // The rows go down the list in their order.
    const float y = plat::ui::worldCentre(DisplayUtil::FindChildByName(row, "Node.btn_attack")).y;
    // The y axis points up, so a row further down the list has a smaller y.
    EXPECT_LT(y, above);
    above = y;
  }
}

TEST_F(WorldPlayersModuleTest, AnEmptyListMakesTheTutorialStepReadyWithoutATarget) {
  GuideManager guide;
  guide.init();
  openFor(2);
  SceneHandler::GC_CITY_PLAYER_LIST(2, 0, 0, {});
  // Starts as false, so the true below must come from the finder. Null with ready true means that
  // there is no target, as opposed to null with ready false, which means wait.
  bool ready = false;
  EXPECT_EQ(GuideManager::runFinder(*guide.getFinder(50), ready, 0, 0), nullptr);
  EXPECT_TRUE(ready) << "the list arrived: the tutorial does not wait for a row that never comes";
}

TEST_F(WorldPlayersModuleTest, AnEmptyCityShowsTheEmptyNote) {
  WorldPlayersModule* window = openFor(2);
  ASSERT_NE(window, nullptr);
  // A total of 0 is a finished list: the empty note shows and the loading label goes, since no
  // page is left to load.
  SceneHandler::GC_CITY_PLAYER_LIST(2, 0, 0, {});
  EXPECT_TRUE(visible(window->getContentRoot(), "node_empty"));
  EXPECT_FALSE(window->getLoadingLabel()->isVisible());
  EXPECT_EQ(window->getFirstItem(), nullptr);
}

// Three rows cover the cases: the player himself, a protected player with loot, and an unprotected
// one whose loot is 0.
TEST_F(WorldPlayersModuleTest, RowsByOwnershipAndTheirUpdates) {
  WorldPlayersModule* window = openFor(2);
  ASSERT_NE(window, nullptr);
  CityHumanData me = human(kSelfId);
  // 90000 ms are 90 seconds, shown as 00:01:30.
  CityHumanData guarded = human(7, 2, 90000);
  CityHumanData bare = human(8);
  bare.resources.front().amount = 0;
  SceneHandler::GC_CITY_PLAYER_LIST(2, 0, 3, {me, guarded, bare});
  const auto& rows = window->getGrid()->getItems();
  ASSERT_EQ(rows.size(), 3u);
  plat::Node* own = rows[0]->getNode();
  // The own row has nothing to attack, scout or loot, so both buttons and the supply node are
  // hidden.
  EXPECT_FALSE(visible(own, "btn_attack"));
  EXPECT_FALSE(visible(own, "btn_sweep"));
  EXPECT_FALSE(visible(own, "node_supply"));
  plat::Node* other = rows[1]->getNode();
  EXPECT_TRUE(visible(other, "btn_attack"));
  EXPECT_TRUE(visible(other, "btn_sweep"));
  EXPECT_TRUE(visible(other, "node_supply"));
  EXPECT_EQ(textOf(other, "txt_name"), m_lang->getFormatStr("world_player_name", "p7", 7));
  EXPECT_EQ(textOf(other, "node_supply.txt_res"), "900");
  EXPECT_EQ(textOf(other, "txt_protect"), "Protected 00:01:30");
  EXPECT_FALSE(visible(rows[0]->getNode(), "txt_protect"));
  EXPECT_FALSE(visible(rows[2]->getNode(), "node_supply.txt_res")) << "a loot of 0 is hidden";

  // The row is found by player id and changed in place, so the node taken earlier still shows it.
  // A time of 0 hides the protection text.
  SceneHandler::GC_CITY_PLAYER_UPDATE(7, 0);
  EXPECT_FALSE(visible(other, "txt_protect"));
  SceneHandler::GC_CITY_PLAYER_UPDATE(999, 5000);  // not listed: nothing changes
  EXPECT_FALSE(visible(other, "txt_protect"));
}

// The tokens are checked first. A cost of 6 against 5 held sends 728 and stops there; a cost of 5
// passes, since only a higher cost fails, and then the empty formation opens guide panel 6 instead
// of an attack.
TEST_F(WorldPlayersModuleTest, AttackChecksTokensThenTheMainFormation) {
  test::SpGuidePanels spPanels;
  SoldierModel soldiers;
  GuideManager guide;
  WorldPlayersModule* window = openFor(2);
  ASSERT_NE(window, nullptr);
  // The first row of a short list sits above the screen's top in the
  // stand-in's scroll view; the rows tapped are the next two.
  SceneHandler::GC_CITY_PLAYER_LIST(2, 0, 3, {human(6), human(7, 6), human(8, 5)});
  // Clears the requests made by opening the map and the list, so that the checks below see only
  // those of the taps.
  sentIds();
  const auto& rows = window->getGrid()->getItems();
  ASSERT_TRUE(plat::ui::tapWidget(rows[1]->getNode(), "btn_attack"));
  EXPECT_EQ(sentIds(1), std::vector<short>{728}) << "6 tokens asked, 5 held";
  ASSERT_TRUE(plat::ui::tapWidget(rows[2]->getNode(), "btn_attack"));
  EXPECT_EQ(spPanels.ids(), std::vector<int>{6}) << "tokens equal to the cost pass; the formation is empty";
  EXPECT_TRUE(sentIds().empty());
}

TEST_F(WorldPlayersModuleTest, TheRevengeListFromTheTopBar) {
  // Set before the map opens, because the revenge button is hidden while the count is 0 and could
  // not be tapped.
  self.revengeCount = 2;
  WorldModule* map = openMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(map->getTopUI()->getNode(), "btn_revenge"));
  EXPECT_EQ(sentIds(1), std::vector<short>{1165});
  auto* window = dynamic_cast<WorldRevengeModule*>(m_modules->getModule(module::kWorldRevenge));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(textOf(window->getContentRoot(), "txt_tips"), text("world_revenge_tips"));
  CityHumanData me = human(kSelfId, 1);
  CityHumanData foe = human(9, 1);
  // 3600000 ms are one hour, shown as 01:00:00.
  foe.fleeTime = 3600000;
  SceneHandler::GC_REVENGE_LIST(0, {me, foe});
  const auto& rows = window->getGrid()->getItems();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(visible(rows[0]->getNode(), "btn_attack"));
  // Unlike the city list, where the own row hides both buttons, this list hides only the attack
  // button.
  EXPECT_TRUE(visible(rows[0]->getNode(), "btn_sweep")) << "the revenge row keeps its scout button";
  EXPECT_EQ(textOf(rows[1]->getNode(), "txt_flee_time"), "Gone in 01:00:00");
  // A time already past shows as 0, not as a wrapped count of hours.
  CityHumanData late = foe;
  late.fleeTime = -5000;
  rows[1]->setData(late);
  EXPECT_EQ(textOf(rows[1]->getNode(), "txt_flee_time"), "Gone in 00:00:00");
  // Puts the valid time back, so that the taps below act on an ordinary row.
  rows[1]->setData(foe);
  ASSERT_TRUE(plat::ui::tapWidget(rows[1]->getNode(), "btn_attack"));
  const auto attacks = sent<SceneRequests::CG_REVENGE_ATTACK>();
  ASSERT_EQ(attacks.size(), 1u);
  // The first field of the request is the player id, 9, taken from the tapped row and not from the
  // own row above it.
  EXPECT_EQ(std::get<0>(attacks[0]), 9);
  ASSERT_TRUE(plat::ui::tapWidget(rows[1]->getNode(), "btn_sweep"));
  const auto scouts = sent<SceneRequests::CG_SCOUT_PLAYER>();
  ASSERT_EQ(scouts.size(), 1u);
  EXPECT_EQ(std::get<0>(scouts[0]), 9);
}

// Closes the list while a row for player 7 exists and then sends an update for that same player
// and a further page.
TEST_F(WorldPlayersModuleTest, UpdatesAfterTheListClosedReachNothing) {
  WorldPlayersModule* window = openFor(2);
  ASSERT_NE(window, nullptr);
  SceneHandler::GC_CITY_PLAYER_LIST(2, 0, 1, {human(7)});
  m_modules->removeModule(module::kWorldPlayers);
  // Gives a deferred removal time to finish before the late replies come.
  frames(2);
  // Nothing is asserted after these calls; a handler still tied to the closed window could show
  // itself only by a crash.
  SceneHandler::GC_CITY_PLAYER_UPDATE(7, 100);
  SceneHandler::GC_CITY_PLAYER_LIST(2, 1, 2, {human(8)});
}

}  // namespace
}  // namespace zarn
