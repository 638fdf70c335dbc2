// The mines window through the bottom bar and the own-mine arrow: tabs and
// sub-tabs by resource point and mine group, pages by drags keyed by the
// group, spots by ownership and occupancy, the token check, the formation
// chooser and its attack, leave, scout, and what outlives the window.
#include "ui/campaign/WorldMineModule.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "ui/shell/GuidePanels.h"
#include "core/LayerManager.h"
#include "data/SoldierModel.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/SceneCGMessage.h"
#include "platform/ui/ScrollView.h"
#include "ui/campaign/WorldMapBars.h"
#include "ui/campaign/WorldModule.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/shell/GuideManager.h"

namespace zarn {
namespace {

// A test opens the window through the map, answers its page requests by calling SceneHandler, and
// reads back what was sent. The key in those calls is the mine group's id, which also decides
// whether an answered page still belongs to the list on show.
class WorldMineModuleTest : public test::WorldWindowTest {
protected:
  // City 2 has two resource points (21, 22), each with the mine groups
  // 20p and 25p (201, 251 and 202, 252).
  static constexpr int kCity = 2;

  void SetUp() override {
    WorldWindowTest::SetUp();
    // The player lives in city 1, so city 2, whose mines are opened, is not the own city.
    self.cityId = kOwnCity;
  }
  // The mines window as the bottom bar's "btn_3" opens it for the city.
  WorldMineModule* openFor(int cityId) {
    return openFromBar<WorldMineModule>(cityId, "btn_3", module::kWorldMine);
  }
  // Occupier 0 makes a free spot. The protection of 61000 milliseconds is meant to show as
  // 00:01:01, and 2 tokens are within the 5 the player has. The loot is one resource with an
  // amount of 70.
  static CityMineInfoData spot(const std::string& id, long long occupier = 0, int tokens = 2) {
    CityMineInfoData m;
    m.mineId = id;
    m.occupierId = occupier;
    m.occupierName = "owner of " + id;
    m.level = 9;
    m.allianceId = 2;
    m.power = 1200;
    m.protectTime = 61000;
    m.outputPerHour = 340;
    m.exploited = 55;
    m.tokens = tokens;
    ResourceInfoData loot;
    loot.resId = 5;
    loot.amount = 70;
    m.resources = {loot};
    return m;
  }
  // The ids run on from the first index, so page(20, 5) gives m20 to m24. Their occupiers are 70
  // to 74, not 0, which makes all of them held spots.
  static std::vector<CityMineInfoData> page(int first, int count) {
    std::vector<CityMineInfoData> out;
    for (int i = 0; i < count; ++i) out.push_back(spot("m" + std::to_string(first + i), 50 + first + i));
    return out;
  }
  static std::string title(plat::Node* root, const std::string& path) {
    auto* button = DisplayUtil::FindChildAs<plat::ui::Button>(root, path);
    return button ? button->getTitleText() : "<none>";
  }
  static void dragToEnd(WorldMineModule* window) {
    auto* view = DisplayUtil::FindChildAs<plat::ui::ScrollView>(window->getListNode(), "scroll");
    ASSERT_NE(view, nullptr);
    // The touch handlers are called directly, in the order a touch would bring them. onTouchBegan
    // tells whether the window wants the touch; if not, no move is passed on, just as a real touch
    // would then bring none.
    const bool claimed = window->onTouchBegan(nullptr, nullptr);
    // Position 0 is the end of the list, and it has to be set before the move, in which the window
    // looks at it.
    view->setInnerContainerPosition(plat::Vec2(0, 0));
    if (claimed) window->onTouchMove(nullptr, nullptr);
    window->onTouchCancelled(nullptr, nullptr);
  }
  // The (key, page) of every mine-list request since the last look.
  std::vector<std::pair<int, short>> asked() {
    // Reading takes the requests away, so a second call returns only what was sent in between.
    // Tests also use it to drop requests they don't care about.
    std::vector<std::pair<int, short>> out;
    for (const auto& [key, page] : sent<SceneRequests::CG_CITY_MINE_LIST>(0)) out.emplace_back(key, page);
    return out;
  }
  // Formations 1 and 3 opened with a unit each, 2 the main one.
  void formations(bool firstAway = false, bool thirdEmpty = false) {
    // Formation 2 is the main one in all cases. With firstAway, formation 1 carries the mark that
    // the chooser shows as an expedition; with thirdEmpty, formation 3 is opened but has no unit
    // at all.
    std::vector<ArrayInfoData> arrays;
    for (int i = 1; i <= 3; ++i) {
      ArrayInfoData array;
      array.index = i;
      ArrayArmyInfoData army;
      army.slot = 1;
      army.count = (i == 3 && thirdEmpty) ? 0 : 4;
      if (army.count) array.armies = {army};
      if (i == 1 && firstAway) array.value15 = 1;
      arrays.push_back(array);
    }
    // The 3 is the number of opened formations. Saving the same list with 2 locks the third.
    soldiers.saveArrayInfos(arrays, 3, 0, 1, 0, 0);
    soldiers.setMainArrayIndex(2);
  }
  SoldierModel soldiers;
  GuideManager guide;
};

// A tab is a resource point and a sub-tab one of its mine groups; together they give the key. A
// change of either asks for page 0 of the new key and drops the old rows.
TEST_F(WorldMineModuleTest, TabsFollowThePointsAndSubTabsTheGroups) {
  WorldMineModule* window = openFor(kCity);
  ASSERT_NE(window, nullptr);
  plat::Node* frame = window->getContentRoot();
  EXPECT_EQ(textOf(frame, "txt_title"), text("world_mine_title"));
  EXPECT_TRUE(visible(frame, "tab.tab_1"));
  EXPECT_TRUE(visible(frame, "tab.tab_2"));
  // City 2 has two points with two groups each, so the tabs and sub-tabs beyond the second stay
  // hidden.
  EXPECT_FALSE(visible(frame, "tab.tab_3"));
  EXPECT_FALSE(visible(frame, "tab.tab_4"));
  plat::Node* bar = window->getSubTabBar();
  EXPECT_TRUE(visible(bar, "tab.tab_1"));
  EXPECT_TRUE(visible(bar, "tab.tab_2"));
  EXPECT_FALSE(visible(bar, "tab.tab_3"));
  // The fixture gives both groups of a point the same name, so the second sub-tab also reads
  // "group 1".
  EXPECT_EQ(textOf(bar, "tab.tab_2.txt"), "group 1");
  EXPECT_FALSE(enabled(bar, "tab.tab_1")) << "the selected sub-tab";
  EXPECT_TRUE(enabled(bar, "tab.tab_2"));
  EXPECT_EQ(window->getKey(), 201);
  EXPECT_EQ(asked(), (std::vector<std::pair<int, short>>{{201, 0}})) << "page 0 of the first group";

  // The arguments are the key, the page, the total number of spots and the rows of this page.
  SceneHandler::GC_CITY_MINE_LIST(201, 0, 2, page(0, 2));
  ASSERT_EQ(window->getGrid()->getItems().size(), 2u);
  ASSERT_TRUE(plat::ui::tapWidget(bar, "tab.tab_2"));
  EXPECT_EQ(asked(), (std::vector<std::pair<int, short>>{{251, 0}}));
  EXPECT_TRUE(window->getGrid()->getItems().empty()) << "the other group's rows go at once";
  EXPECT_TRUE(enabled(bar, "tab.tab_1"));
  EXPECT_FALSE(enabled(bar, "tab.tab_2"));

  ASSERT_TRUE(plat::ui::tapWidget(frame, "tab.tab_2"));
  EXPECT_EQ(asked(), (std::vector<std::pair<int, short>>{{202, 0}})) << "a new point starts at its first group";
  // Sub-tab 2 was selected under the old point, and the choice is not carried over.
  EXPECT_EQ(window->getCurSubTab(), 1);
  window->showTab(2);
  EXPECT_TRUE(asked().empty()) << "the same tab again does nothing";
  // A page for a group no longer shown is not drawn.
  SceneHandler::GC_CITY_MINE_LIST(201, 0, 2, page(0, 2));
  // The key has moved on to 202, so a late answer for 201 must not fill the list.
  EXPECT_TRUE(window->getGrid()->getItems().empty());
}

// The pages hold 20, 20 and 5 spots. The label tells that more can be loaded: it shows while rows
// are still to come and hides when all 45 are there.
TEST_F(WorldMineModuleTest, FortyFiveSpotsArriveInThreePagesByDrags) {
  WorldMineModule* window = openFor(kCity);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(asked().size(), 1u);
  EXPECT_FALSE(window->getLoadingLabel()->isVisible()) << "page 0 is loading";
  dragToEnd(window);
  // The request for page 0 is unanswered, and while it is, a drag must not send another.
  EXPECT_TRUE(asked().empty()) << "page 0 is still loading";

  SceneHandler::GC_CITY_MINE_LIST(201, 0, 45, page(0, 20));
  EXPECT_TRUE(window->getLoadingLabel()->isVisible());
  // The label hangs 25 below the last row, and positions run downwards as negative numbers: a
  // content height of 400 would put it at -425.
  EXPECT_FLOAT_EQ(window->getLoadingLabel()->getPositionY(), -(window->getGrid()->m_contentHeight + 25));
  dragToEnd(window);
  EXPECT_EQ(asked(), (std::vector<std::pair<int, short>>{{201, 1}}));
  SceneHandler::GC_CITY_MINE_LIST(201, 1, 45, page(20, 20));
  dragToEnd(window);
  EXPECT_EQ(asked(), (std::vector<std::pair<int, short>>{{201, 2}}));
  SceneHandler::GC_CITY_MINE_LIST(201, 2, 45, page(40, 5));
  EXPECT_EQ(window->getGrid()->getItems().size(), 45u);
  EXPECT_FALSE(window->getLoadingLabel()->isVisible());
  // With 45 rows of 45 there is nothing left to load, so the window no longer claims the touch.
  EXPECT_FALSE(window->onTouchBegan(nullptr, nullptr));
  dragToEnd(window);
  EXPECT_TRUE(asked().empty());
}

TEST_F(WorldMineModuleTest, SpotsByOwnershipAndOccupancy) {
  WorldMineModule* window = openFor(kCity);
  ASSERT_NE(window, nullptr);
  CityMineInfoData own = spot("own", kSelfId);
  CityMineInfoData free = spot("free");
  // A free spot has nothing to take, and an amount of 0 hides both the number and its icon.
  free.resources.front().amount = 0;
  CityMineInfoData held = spot("held", 77);
  // The protection ran out 3 seconds ago, which tests that a negative time is shown as zero.
  held.protectTime = -3000;
  SceneHandler::GC_CITY_MINE_LIST(201, 0, 3, {own, free, held});
  const auto& rows = window->getGrid()->getItems();
  ASSERT_EQ(rows.size(), 3u);

  struct Expect {
    const char* what;
    bool attack, leave, sweep, power, protect, loot;
  };
  // The three kinds of spot differ in what can be done there: the own one can be left, a free or
  // foreign one attacked. Power, protection and loot need a holder, so the free row shows none of
  // them.
  const Expect table[] = {{"own", false, true, true, true, true, true},
                          {"free", true, false, false, false, false, false},
                          {"held", true, false, true, true, true, true}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(table[i].what);
    plat::Node* node = rows[i]->getNode();
    EXPECT_EQ(visible(node, "btn_attack"), table[i].attack);
    EXPECT_EQ(visible(node, "btn_leave"), table[i].leave);
    EXPECT_EQ(visible(node, "btn_sweep"), table[i].sweep);
    EXPECT_EQ(visible(node, "txt_power"), table[i].power);
    EXPECT_EQ(visible(node, "txt_protect"), table[i].protect);
    EXPECT_EQ(visible(node, "txt_res"), table[i].loot);
    EXPECT_EQ(visible(node, "icon_res"), table[i].loot);
  }
  plat::Node* node = rows[0]->getNode();
  EXPECT_EQ(textOf(node, "txt_name"), m_lang->getFormatStr("world_mine_name", "owner of own", 9));
  // 61000 milliseconds are 61 seconds, that is one minute and one second.
  EXPECT_EQ(textOf(node, "txt_protect"), "Protected 00:01:01");
  EXPECT_EQ(textOf(node, "txt_prod"), "340/h");
  EXPECT_EQ(textOf(node, "txt_token"), "2");
  EXPECT_EQ(textOf(node, "txt_res"), "70");
  EXPECT_EQ(textOf(rows[2]->getNode(), "txt_protect"), "Protected 00:00:00") << "a time run out is 0";

  // 1173 redraws the spot it names from the model's record.
  SceneHandler::GC_CITY_MINE_UPDATE("held", 3600000);
  // The new time of 3600000 milliseconds is one hour. The row changes in place, without the page
  // being asked for again.
  EXPECT_EQ(textOf(rows[2]->getNode(), "txt_protect"), "Protected 01:00:00");
  // An id that is not in the list is ignored, and the other rows keep their times.
  SceneHandler::GC_CITY_MINE_UPDATE("nobody", 5);
  EXPECT_EQ(textOf(rows[0]->getNode(), "txt_protect"), "Protected 00:01:01");
}

TEST_F(WorldMineModuleTest, AttackChecksTokensThenTheChooserSendsTheFormation) {
  formations();
  WorldMineModule* window = openFor(kCity);
  ASSERT_NE(window, nullptr);
  // The first row of a short list sits above the screen's top in the
  // stand-in's scroll view; the rows tapped are the next two.
  SceneHandler::GC_CITY_MINE_LIST(201, 0, 3, {spot("a"), spot("b", 0, 6), spot("c", 90, 5)});
  // The requests made so far are dropped, so that the checks after each tap see just what that tap
  // sent.
  sentIds();
  const auto& rows = window->getGrid()->getItems();
  ASSERT_TRUE(plat::ui::tapWidget(rows[1]->getNode(), "btn_attack"));
  // Too few tokens lead to a different request, 728, and no chooser opens. Row "c" below asks for
  // 5 with 5 held, which is just enough.
  EXPECT_EQ(sentIds(1), std::vector<short>{728}) << "6 tokens asked, 5 held";
  EXPECT_EQ(window->getArraySelect(), nullptr);

  ASSERT_TRUE(plat::ui::tapWidget(rows[2]->getNode(), "btn_attack"));
  WorldArraySelectView* chooser = window->getArraySelect();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->getParent(), LayerManager::PanelLayer());
  // Spot "c" is held by player 90, so the attack is marked as one on an occupied spot. The flag
  // goes into the request with the key and the id.
  EXPECT_FALSE(chooser->isFree());
  EXPECT_EQ(chooser->getKey(), 201);
  EXPECT_EQ(chooser->getMineId(), "c");
  plat::Node* node = chooser->getNode();
  EXPECT_TRUE(enabled(node, "btn_1"));
  EXPECT_FALSE(enabled(node, "btn_2")) << "the main formation, although idle";
  EXPECT_TRUE(enabled(node, "btn_3"));
  EXPECT_EQ(title(node, "btn_2"), m_lang->getFormatStr("world_array_btn_txt", 2, text("world_array_main_force")));
  EXPECT_EQ(title(node, "btn_1"), m_lang->getFormatStr("world_array_btn_txt", 1, text("world_array_state_idle")));
  // Opening the chooser sends nothing; the attack goes out when a formation is picked.
  EXPECT_TRUE(sentIds().empty());

  ASSERT_TRUE(plat::ui::tapWidget(node, "btn_3"));
  const auto attacks = sent<SceneRequests::CG_ATTACK_MINE_SPOT>();
  ASSERT_EQ(attacks.size(), 1u);
  // The parts are the free flag, the mine group, the spot's id and the formation. The formation is
  // the number on the button, counted from 1.
  EXPECT_EQ(attacks[0], std::make_tuple(false, 201, std::string("c"), 3));
  EXPECT_EQ(window->getArraySelect(), nullptr) << "the chooser closes";
}

TEST_F(WorldMineModuleTest, TheChooserRefusesLockedAwayAndEmptyFormations) {
  test::SpGuidePanels spPanels;
  formations(true, true);
  WorldMineModule* window = openFor(kCity);
  ASSERT_NE(window, nullptr);
  // The chooser is opened directly, with its height on the screen, the free flag, the group and
  // the spot's id. No row is needed for it.
  window->showArraySelect(500, true, 201, "x");
  plat::Node* node = window->getArraySelect()->getNode();
  EXPECT_FALSE(enabled(node, "btn_1"));
  EXPECT_EQ(title(node, "btn_1"),
            m_lang->getFormatStr("world_array_btn_txt", 1, text("world_array_state_expedition")));
  // An empty formation keeps its button enabled, unlike one that is away or locked. The refusal
  // comes on the tap, which opens the help instead of sending an attack and closes the chooser.
  ASSERT_TRUE(plat::ui::tapWidget(node, "btn_3"));
  EXPECT_EQ(spPanels.ids(), std::vector<int>{6}) << "an empty formation opens the help";
  EXPECT_TRUE(sent<SceneRequests::CG_ATTACK_MINE_SPOT>(0).empty());
  EXPECT_EQ(window->getArraySelect(), nullptr);

  // Two formations opened: the third is locked.
  soldiers.saveArrayInfos(soldiers.getArrayInfos(), 2, 0, 1, 0, 0);
  // The chooser reads the formations when it is built, so it has to be opened again to show the
  // lock.
  window->showArraySelect(500, true, 201, "x");
  node = window->getArraySelect()->getNode();
  EXPECT_FALSE(enabled(node, "btn_3"));
  EXPECT_EQ(title(node, "btn_3"), m_lang->getFormatStr("world_array_btn_txt", 3, text("world_array_state_null")));
}

TEST_F(WorldMineModuleTest, TheChooserStaysOnScreenAndClosesOnATouchOutside) {
  formations();
  WorldMineModule* window = openFor(kCity);
  ASSERT_NE(window, nullptr);
  window->showArraySelect(40, true, 201, "x");
  // The height asked for is kept between 265 and 1136: 40 is raised to the lower bound and 2000 is
  // lowered to the upper one. The 600 used further down lies between them and is kept.
  EXPECT_FLOAT_EQ(window->getArraySelect()->getPositionY(), 265);
  window->showArraySelect(2000, true, 201, "x");
  WorldArraySelectView* chooser = window->getArraySelect();
  EXPECT_FLOAT_EQ(chooser->getPositionY(), 1136);
  window->showArraySelect(600, true, 201, "x");
  EXPECT_NE(window->getArraySelect(), chooser) << "one chooser at a time";
  // The old chooser was replaced, so its pointer must not be used for the touches below.
  chooser = window->getArraySelect();
  EXPECT_FLOAT_EQ(chooser->getPosition().x, 300);

  tapAt(plat::Vec2(305, 595));  // inside: x 5, y -5 of the view, beside the buttons
  EXPECT_EQ(window->getArraySelect(), chooser);
  // The view starts at x 300, so the touch at 520 is 220 into it and counts as outside.
  tapAt(plat::Vec2(520, 500));  // x 220 of the view
  EXPECT_EQ(window->getArraySelect(), nullptr);

  window->showArraySelect(600, true, 201, "x");
  m_modules->removeModule(module::kWorldMine);
  // Two frames give the removed nodes time to leave the layer before it is searched.
  frames(2);
  EXPECT_EQ(findOn<WorldArraySelectView>(LayerManager::PanelLayer()), nullptr) << "it goes with the window";
}

TEST_F(WorldMineModuleTest, ASuccessfulAttackReloadsTheGroupFromPageZero) {
  WorldMineModule* window = openFor(kCity);
  ASSERT_NE(window, nullptr);
  // Just 20 of the 30 spots are there, so the drag below really asks for page 1.
  SceneHandler::GC_CITY_MINE_LIST(201, 0, 30, page(0, 20));
  dragToEnd(window);
  asked();
  SceneHandler::GC_ATTACK_MINE_SUCCESS(201, "m3");
  // The reload starts at page 0 although the request for page 1 is still unanswered. The rows go
  // at once and come back with the answer.
  EXPECT_EQ(asked(), (std::vector<std::pair<int, short>>{{201, 0}}));
  EXPECT_TRUE(window->getGrid()->getItems().empty());
}

TEST_F(WorldMineModuleTest, LeaveAndScoutOnlyOnTheWorldMap) {
  WorldMineModule* window = openFor(kCity);
  ASSERT_NE(window, nullptr);
  SceneHandler::GC_CITY_MINE_LIST(201, 0, 3, {spot("a"), spot("mine", kSelfId), spot("foe", 44)});
  // The requests made while opening are dropped, so those read below come from the two taps.
  sentIds();
  const auto& rows = window->getGrid()->getItems();
  ASSERT_TRUE(plat::ui::tapWidget(rows[1]->getNode(), "btn_leave"));
  const auto drops = sent<SceneRequests::CG_DROP_MINE_SPOT>();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(std::get<0>(drops[0]), "mine");
  ASSERT_TRUE(plat::ui::tapWidget(rows[2]->getNode(), "btn_sweep"));
  const auto scouts = sent<SceneRequests::CG_SCOUT_MINE>();
  ASSERT_EQ(scouts.size(), 1u);
  EXPECT_EQ(std::get<0>(scouts[0]), "foe");
  // The tap both sends the request and opens the scout window; it does not wait for the answer.
  EXPECT_NE(m_modules->getModule(module::kWorldScout), nullptr);
}

TEST_F(WorldMineModuleTest, TheOwnMineArrowOpensItsPointAndGroup) {
  SelfMineInfoData mine;
  mine.cityId = kCity;
  mine.pointId = 22;
  mine.groupId = 252;
  // The mine has to be in the reply members before the map opens, as the arrows are drawn from
  // that reply.
  mines = {mine};
  WorldModule* map = openMap();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->getResArrows().count(kCity), 1u);
  // The arrow sits at its city, so the map is scrolled there to bring it within reach of the tap.
  map->setPosToCity(kCity);
  ASSERT_TRUE(plat::ui::tapWidget(map->getResArrows().at(kCity)->getAniNode(), "btn_arrow"));
  auto* window = m_modules->getModule<WorldMineModule>(module::kWorldMine);
  ASSERT_NE(window, nullptr);
  // Point 22 is the city's second point and group 252 the second group of that point, so both tabs
  // stand at 2 and not at their usual 1.
  EXPECT_EQ(window->getCurTab(), 2);
  EXPECT_EQ(window->getCurSubTab(), 2);
  EXPECT_EQ(window->getKey(), 252);
  const auto pages = asked();
  ASSERT_FALSE(pages.empty());
  // The last request is what counts: it must be for the mine's own group, whatever was asked for
  // while the window opened.
  EXPECT_EQ(pages.back(), std::make_pair(252, short{0}));
}

// Leaving the scene closes every window: the chooser on the panel layer
// goes with the mines window, and later replies reach none of them.
TEST_F(WorldMineModuleTest, LeavingTheWorldTakesTheWindowAndItsChooser) {
  formations();
  WorldMineModule* window = openFor(kCity);
  ASSERT_NE(window, nullptr);
  SceneHandler::GC_CITY_MINE_LIST(201, 0, 30, page(0, 20));
  window->showArraySelect(600, false, 201, "m1");
  // This closes the windows together, as a change of scene does, and not just the mines window.
  m_modules->removeAllModules();
  frames(3);
  EXPECT_EQ(m_modules->getModule(module::kWorldMine), nullptr);
  EXPECT_EQ(findOn<WorldArraySelectView>(LayerManager::PanelLayer()), nullptr);
  // From here the test passes if nothing breaks: the replies name the group and spot that were on
  // show, and the touch falls where the chooser could have taken it.
  SceneHandler::GC_CITY_MINE_UPDATE("m1", 100);
  SceneHandler::GC_ATTACK_MINE_SUCCESS(201, "m1");
  SceneHandler::GC_CITY_MINE_LIST(201, 1, 30, page(20, 10));
  tapAt(plat::Vec2(100, 100));
  frames(3);
}

// A row can be held by something else when its window closes. Its buttons must then do nothing, as
// the window that would carry out the attack is gone.
TEST_F(WorldMineModuleTest, SpotsThatOutliveTheWindowDoNothing) {
  formations();
  WorldMineModule* window = openFor(kCity);
  ASSERT_NE(window, nullptr);
  SceneHandler::GC_CITY_MINE_LIST(201, 0, 2, {spot("a"), spot("b")});
  WorldMineItem* row = window->getGrid()->getItems()[1];
  // The guard holds a reference, so the row is still there after the window and its list have been
  // released.
  plat::RefGuard keep(row);
  m_modules->removeModule(module::kWorldMine);
  frames(2);
  sentIds();
  // The spot is free and costs 2 tokens, so with the window open this click would bring up the
  // chooser. Now nothing may be sent.
  row->onBtnAttack(nullptr);
  EXPECT_TRUE(sentIds().empty());
  // The row still exists while these replies arrive, so an update that names its spot has to pass
  // it by without reaching for the closed window.
  SceneHandler::GC_CITY_MINE_UPDATE("b", 100);
  SceneHandler::GC_ATTACK_MINE_SUCCESS(201, "b");
  SceneHandler::GC_CITY_MINE_LIST(201, 0, 2, {spot("a"), spot("b")});
}

}  // namespace
}  // namespace zarn
