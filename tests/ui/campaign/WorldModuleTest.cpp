// The world map through the registry: the first reply's selection and
// camera, a jump's city, later replies keeping both, war arrows rebuilt only
// with a new band, own-mine arrows, overlays, markers and their locks, the
// top bar's figures and revenge arrow, the bottom bar's animation, ready
// flag and late guide arrow, and the bars leaving with the scene.
#include "ui/campaign/WorldModule.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "core/LayerManager.h"
#include "platform/TouchInjector.h"
#include "platform/ui/ScrollView.h"
#include "ui/campaign/WorldMapBars.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/JumpUtil.h"
#include "ui/shell/GuideManager.h"

namespace zarn {
namespace {

// Fixture that opens the world map through the module registry, feeds it replies with worldInfo()
// and reads back the markers, arrows, overlays and the two bars. A test edits the shared data
// first (self, cities, mines, boosts, weak, player) and then calls worldInfo(), because the
// changed data reaches the map with the next reply. frames() then lets scrolls and bar animations
// run on. Checks made with no frames in between show what happens at once.
class WorldModuleTest : public test::WorldWindowTest {
protected:
  // The own city is set before any reply arrives, because the first reply selects this city and
  // scrolls to it.
  void SetUp() override {
    WorldWindowTest::SetUp();
    self.cityId = kOwnCity;
  }
  // Goes through the registry so that the map takes the scene slot as it does in play. EXPECT_NE
  // records a failure without ending the test, so a wrong type still comes back as null.
  WorldModule* open() {
    auto* map = dynamic_cast<WorldModule*>(m_modules->showModule(module::kWorld));
    EXPECT_NE(map, nullptr);
    return map;
  }
  // Reads how far the scroll view's inner container has moved, which stands for the camera. A
  // missing view gives (-1, -1) in place of a null access.
  static plat::Vec2 viewPos(WorldModule* map) {
    auto* view = DisplayUtil::FindChildAs<plat::ui::ScrollView>(map->getContentRoot(), "scroll");
    return view ? view->getInnerContainerPosition() : plat::Vec2(-1, -1);
  }
  // A finger on a marker's button, the city brought to the view first.
  static bool tapCity(WorldModule* map, int cityId) {
    // The marker must lie in the view for the tap to reach it. This also means that a tap through
    // this helper moves the camera, so a test that compares positions has to note them after the
    // tap.
    map->setPosToCity(cityId);
    WorldCityItem* item = map->getCityBtn(cityId);
    return item && plat::ui::tapWidget(item, "Node.btn_city");
  }
  // Compares each axis with a tolerance of half a unit, since the positions are floats: 10.0 and
  // 10.4 are the same spot, 10.0 and 10.5 are not.
  static bool sameSpot(const plat::Vec2& a, const plat::Vec2& b) {
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
  }
};

TEST_F(WorldModuleTest, OpensAsTheSceneAndTheFirstReplySelectsTheOwnCity) {
  WorldModule* map = open();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(m_modules->getSceneModule(), map);
  // Comparing the whole vector checks the count as well as the id: opening sends one request,
  // 1151, and nothing else.
  EXPECT_EQ(sentIds(1), std::vector<short>{1151});
  // The bars hang in two shared layers and not under the map's own node, so removing the map's
  // node alone would not take them away.
  EXPECT_EQ(map->getTopUI()->getParent(), LayerManager::FaceUnderlayer());
  EXPECT_EQ(map->getBottomUI()->getParent(), LayerManager::FaceLayer());
  EXPECT_EQ(map->getCityBtn(kOwnCity), nullptr) << "nothing is drawn before the reply";

  // The recorder has to stand before the reply, because the selection is raised while the reply is
  // being handled.
  test::SelectedCities selected;
  const plat::Vec2 before = viewPos(map);
  worldInfo();
  EXPECT_EQ(selected.ids, std::vector<int>{kOwnCity});
  for (int id : {1, 2, 4, 5, 6}) EXPECT_NE(map->getCityBtn(id), nullptr) << id;
  EXPECT_EQ(map->getCityBtn(3), nullptr) << "not in the reply";
  EXPECT_EQ(textOf(map->getBottomUI()->getNode(), "txt_name"), "Port Halden");
  EXPECT_TRUE(visible(map->getCityBtn(kOwnCity)->getNode(), "node_mark"));

  // Scrolled there over half a second, not jumped.
  EXPECT_TRUE(sameSpot(viewPos(map), before));
  // Lets the half-second scroll run, so that it cannot shift the view later when the position at
  // city 2 is noted.
  frames(45);
  const plat::Vec2 centred = viewPos(map);
  EXPECT_FALSE(sameSpot(centred, before));

  // Another city chosen; a later reply keeps it and the view.
  ASSERT_TRUE(tapCity(map, 2));
  // Noted after the tap, since tapCity itself moves the view to city 2. The next reply must leave
  // this spot alone.
  const plat::Vec2 atTwo = viewPos(map);
  // Drops the tap's own event, so that the list then holds just what the reply raises. The kept
  // selection is raised again, not passed over in silence.
  selected.ids.clear();
  worldInfo();
  EXPECT_EQ(selected.ids, std::vector<int>{2});
  EXPECT_EQ(map->getSelectCityId(), 2);
  EXPECT_TRUE(sameSpot(viewPos(map), atTwo));
  // The own city keeps its circle while another is selected.
  EXPECT_TRUE(visible(map->getCityBtn(kOwnCity)->getNode(), "node_mark"));
  // Two circles show at once, one for the own city and one for the selected city; city 4 is
  // neither.
  EXPECT_TRUE(visible(map->getCityBtn(2)->getNode(), "node_mark"));
  EXPECT_FALSE(visible(map->getCityBtn(4)->getNode(), "node_mark"));
}

// m_showCityId is a one-shot order to the next reply. A city id selects that city and moves the
// view there, -1 drops the earlier selection, and both are set back to 0 once used so that later
// replies do not repeat them.
TEST_F(WorldModuleTest, AJumpCitySelectsAndJumpsOnceThenMinusOneActsAsAFreshMap) {
  WorldModule* map = open();
  worldInfo();
  frames(45);
  // Takes the reference position for city 5 and then moves away, so that a later match can come
  // only from the reply's own jump.
  map->setPosToCity(5);
  const plat::Vec2 atFive = viewPos(map);
  map->setPosToCity(kOwnCity);

  test::SelectedCities selected;
  world.m_showCityId = 5;
  worldInfo();
  EXPECT_EQ(selected.ids, std::vector<int>{5});
  EXPECT_EQ(world.m_showCityId, 0);
  EXPECT_TRUE(sameSpot(viewPos(map), atFive)) << "a jump, at once";

  selected.ids.clear();
  // City 5 is still selected here, and a plain reply would keep it. Getting the own city instead
  // shows that -1 dropped the selection.
  world.m_showCityId = -1;
  worldInfo();
  EXPECT_EQ(selected.ids, std::vector<int>{kOwnCity});
  EXPECT_EQ(world.m_showCityId, 0);
}

// The player's level picks a band, and each band has its own set of arrows: level 25 falls in band
// 20 with one arrow, level 2 in band 0 with none. The set is replaced when the band changes, not
// on every reply.
TEST_F(WorldModuleTest, WarArrowsAreRebuiltOnlyForANewBand) {
  WorldModule* map = open();
  worldInfo();
  ASSERT_EQ(map->getWarArrows().size(), 2u);
  EXPECT_EQ(map->getWarLevel(), 10);
  // The pointer is kept to compare identity, because a rebuilt arrow under the same key would pass
  // a check on keys or size.
  plat::Node* five = map->getWarArrows().at(5);
  worldInfo();
  EXPECT_EQ(map->getWarArrows().at(5), five) << "same band: kept";

  player.getMutableHuman().level = 25;
  worldInfo();
  EXPECT_EQ(map->getWarLevel(), 20);
  ASSERT_EQ(map->getWarArrows().size(), 1u);
  EXPECT_EQ(map->getWarArrows().count(7), 1u);
  // Losing its entry in the map is not enough; the old arrow must also be detached from its
  // parent, or it would stay on screen beside the new set.
  EXPECT_EQ(five->getParent(), nullptr);

  player.getMutableHuman().level = 2;
  worldInfo();
  EXPECT_EQ(map->getWarLevel(), 0);
  EXPECT_TRUE(map->getWarArrows().empty());
}

TEST_F(WorldModuleTest, OwnMineArrowsFollowTheOwnMineList) {
  WorldModule* map = open();
  SelfMineInfoData mine;
  mine.cityId = 2;
  mine.pointId = 21;
  mine.groupId = 201;
  // Same mine in another city. City 4 has no resource-point sprite to place an arrow at, so two
  // mines give one arrow.
  SelfMineInfoData noSprite = mine;
  noSprite.cityId = 4;
  mines = {mine, noSprite};
  worldInfo();
  ASSERT_EQ(map->getResArrows().size(), 1u) << "city 4 has no resource-point sprite";
  CSBAnimation* arrow = map->getResArrows().at(2);
  ASSERT_NE(arrow->getAniNode(), nullptr);
  // The arrow takes its horizontal place from the sprite of the same city; the height is not
  // compared.
  EXPECT_EQ(arrow->getAniNode()->getPosition().x, map->getResSprites().at(2)->getPosition().x);
  auto* button = DisplayUtil::FindChildAs<plat::ui::Button>(arrow->getAniNode(), "btn_arrow");
  ASSERT_NE(button, nullptr);
  // The mine's point id is 21 and its group id 201, so a tag of 2 can only be the city id among
  // the three.
  EXPECT_EQ(button->getTag(), 2);
  worldInfo();
  EXPECT_EQ(map->getResArrows().at(2), arrow) << "kept while the mine is held";
  // An arrow goes with the first reply that no longer lists its mine.
  mines.clear();
  worldInfo();
  EXPECT_TRUE(map->getResArrows().empty());
}

TEST_F(WorldModuleTest, OverlaysShowOnlyWithTheirCityAndAllianceFrame) {
  WorldModule* map = open();
  // The 19 overlays exist before any reply. A reply gives them their frames and shows or hides
  // them.
  EXPECT_EQ(map->getFilters().size(), 19u);
  worldInfo();
  EXPECT_TRUE(map->getFilters().at(1)->isVisible());
  EXPECT_EQ(map->getFilters().at(1)->getSpriteFrameName(), "world_filter_1_1.png");
  EXPECT_TRUE(map->getFilters().at(2)->isVisible());
  EXPECT_FALSE(map->getFilters().at(4)->isVisible()) << "no frame for city 4 of alliance 1";
  // With alliance 4 the overlay of city 1 has no frame to show, so it must be hidden and not keep
  // the frame of the former owner.
  cities[0].allianceId = 4;
  worldInfo();
  EXPECT_FALSE(map->getFilters().at(1)->isVisible());
}

TEST_F(WorldModuleTest, MarkersLockBelowTheLevelAndShowStates) {
  player.getMutableHuman().level = 3;
  // The index is the place in the list, not the city id: city 3 is absent, so cities[1] is city 2
  // and cities[2] is city 4.
  cities[1].states = {1};
  // State 1 stands second here, so the marker has to look through the whole list to show
  // icon_state1.
  cities[2].states = {2, 1};
  WorldOutputUpCityInfoData boost;
  boost.cityId = 2;
  boost.resId = 3;
  boost.factor = 1.25f;
  // City 2 ends up with both icons, one from its state and one from this boost, while city 1 has
  // neither and shows none.
  boosts = {boost};
  WorldModule* map = open();
  worldInfo();
  // Lets the opening scroll finish before the taps, which need the view to stay where tapCity puts
  // it.
  frames(45);
  WorldCityItem* locked = map->getCityBtn(4);
  ASSERT_NE(locked, nullptr);
  EXPECT_FALSE(locked->isUnlocked());
  EXPECT_TRUE(visible(locked->getNode(), "icon_lock"));
  EXPECT_FALSE(visible(map->getCityBtn(2)->getNode(), "icon_lock"));
  EXPECT_TRUE(visible(map->getCityBtn(2)->getNode(), "icon_state1"));
  EXPECT_TRUE(visible(map->getCityBtn(2)->getNode(), "icon_state2"));
  EXPECT_TRUE(visible(locked->getNode(), "icon_state1"));
  EXPECT_FALSE(visible(map->getCityBtn(1)->getNode(), "icon_state1"));
  EXPECT_FALSE(visible(map->getCityBtn(1)->getNode(), "icon_state2"));

  test::SelectedCities selected;
  test::EventCount arrowButtons(kEventArrowButton);
  ASSERT_TRUE(tapCity(map, 4));
  EXPECT_TRUE(selected.ids.empty()) << "a locked city raises nothing";
  EXPECT_EQ(arrowButtons.count, 0);
  plat::Node* bubble = DisplayUtil::FindChildByName(locked->getNode(), "node_pop_tips");
  ASSERT_NE(bubble, nullptr);
  ASSERT_FALSE(bubble->getChildren().empty());
  // The bubble names the level the city needs, 5, and not the player's level, 3.
  EXPECT_EQ(textOf(bubble->getChildren().front(), "pop_tips.txt"), m_lang->getFormatStr("world_level_tip", 5));

  // The same tap on an unlocked city raises both events, which shows that the recorders work and
  // that the silence above came from the lock.
  ASSERT_TRUE(tapCity(map, 2));
  EXPECT_EQ(selected.ids, std::vector<int>{2});
  EXPECT_EQ(arrowButtons.count, 1);
}

// Amounts are shortened from 100000 on: 100000 reads 100k while 99999 is written in full, and
// 123456 reads 123k. The first reply has the optional parts of the bar empty apart from the
// weak-alliance bonus; the second turns each of them round.
TEST_F(WorldModuleTest, TopBarFiguresBonusesAndRevengeArrow) {
  self.goldOutput = 100000;
  self.goldBonus = 5;
  self.ironOutput = 99999;
  self.ironBonus = 5;
  self.oilOutput = 250000;
  self.foodOutput = 0;
  self.honourBonus = 0;
  self.revengeCount = 0;
  player.getMutableHuman().resources[1] = 123456;
  player.getMutableHuman().resources[7] = 42;
  WorldWeakAllianceInfoData other;
  other.allianceId = 2;
  other.bonus1 = 9;
  WorldWeakAllianceInfoData mine;
  mine.allianceId = 1;
  mine.bonus1 = 10;
  mine.bonus2 = 20;
  // The own alliance stands second, so the bonus must be found by alliance id. Taking the first
  // entry would show +9% in place of +10%.
  weak = {other, mine};
  WorldModule* map = open();
  // With no revenge the button is hidden and there is nothing to point at. The flag must still be
  // cleared, or the arrow would appear at some later reply.
  world.m_arrowAtRevenge = true;
  worldInfo();
  plat::Node* top = map->getTopUI()->getNode();
  EXPECT_EQ(textOf(top, "node_top.txt_gold"), "100k/h(+5%)");
  EXPECT_EQ(textOf(top, "node_top.txt_iron"), "99999/h(+5%)");
  EXPECT_EQ(textOf(top, "node_top.txt_oil"), "250k/h(+0%)");
  EXPECT_EQ(textOf(top, "node_top.txt_food"), "0/h(+0%)");
  EXPECT_EQ(textOf(top, "node_top.txt_city"), "Port Halden");
  EXPECT_EQ(textOf(top, "node_top.txt_diamond"), "123k");
  EXPECT_EQ(textOf(top, "node_top.txt_attack_token"), "5/10");
  EXPECT_EQ(textOf(top, "node_top.txt_honor"), "42");
  EXPECT_EQ(textOf(top, "node_top.txt_ali"), text("alliance_1"));
  EXPECT_FALSE(visible(top, "btn_revenge"));
  EXPECT_FALSE(world.m_arrowAtRevenge) << "cleared with no revenge";
  EXPECT_EQ(m_modules->getModule(module::kArrow), nullptr);
  EXPECT_TRUE(visible(top, "node_ruoguo"));
  EXPECT_EQ(textOf(top, "node_ruoguo.txt_1"), "+10%");
  EXPECT_EQ(textOf(top, "node_ruoguo.txt_2"), "+20%");
  EXPECT_FALSE(visible(top, "node_honor"));
  EXPECT_FALSE(visible(top, "node_fudong"));

  self.revengeCount = 3;
  self.honourBonus = 7;
  WorldOutputUpCityInfoData boost;
  boost.cityId = 2;
  boost.resId = 5;
  // The text shows the gain over 1. As a float, 1.3 lies slightly below 1.3, so subtracting 1 and
  // cutting off the fraction would give 29%; the expected text is 30%.
  boost.factor = 1.3f;
  boosts = {boost};
  weak.clear();
  world.m_arrowAtRevenge = true;
  worldInfo();
  EXPECT_TRUE(visible(top, "btn_revenge"));
  EXPECT_EQ(textOf(top, "btn_revenge.node_notice.txt_num"), "3");
  EXPECT_NE(m_modules->getModule(module::kArrow), nullptr);
  EXPECT_FALSE(world.m_arrowAtRevenge);
  EXPECT_FALSE(visible(top, "node_ruoguo"));
  EXPECT_EQ(textOf(top, "node_honor.txt_num"), "+7%");
  EXPECT_TRUE(visible(top, "node_fudong"));
  EXPECT_EQ(textOf(top, "node_fudong.txt_num"), "+30%");
  EXPECT_EQ(textOf(top, "node_fudong.txt_city"), "Kessel");

  // Honour alone redraws only the honour figure.
  player.getMutableHuman().resources[7] = 50;
  // Both values change but the event names only honour, so the token text must stay at 5/10 until
  // the event with 0x40 arrives.
  player.getMutableHuman().attackTokens = 1;
  ResponderManager::dispatch<kEventPropertyChanged>(0x800000);
  EXPECT_EQ(textOf(top, "node_top.txt_honor"), "50");
  EXPECT_EQ(textOf(top, "node_top.txt_attack_token"), "5/10");
  ResponderManager::dispatch<kEventPropertyChanged>(0x40);
  EXPECT_EQ(textOf(top, "node_top.txt_attack_token"), "1/10");

  // Discards the ids gathered so far, so that the next check sees only what the tap sends.
  sentIds();
  ASSERT_TRUE(plat::ui::tapWidget(top, "node_top.btn_attack_token"));
  EXPECT_EQ(sentIds(1), std::vector<short>{728});
  ASSERT_TRUE(plat::ui::tapWidget(top, "node_honor.btn_tips"));
  EXPECT_EQ(toasts.back(), m_lang->getFormatStr("world_honor_tip", 7));
}

// A new city restarts the bar's slide-in, and isReady() is false until it ends. An arrow type set
// meanwhile waits for that end, because the buttons are still moving, and then goes back to 0 so
// that it is shown once.
TEST_F(WorldModuleTest, BottomBarReplaysOnACityChangeAndPointsTheArrowAfterIt) {
  WorldModule* map = open();
  WorldBottomUI* bar = map->getBottomUI();
  EXPECT_FALSE(bar->isReady());
  EXPECT_TRUE(visible(bar->getNode(), "btn_maincity"));
  EXPECT_FALSE(visible(bar->getNode(), "btn_world"));
  worldInfo();
  frames(20);
  EXPECT_TRUE(bar->isReady());
  EXPECT_TRUE(enabled(bar->getNode(), "btn_3"));

  bar->setArrowType(2);
  map->updateSelectCity(4);
  EXPECT_FALSE(bar->isReady());
  EXPECT_EQ(textOf(bar->getNode(), "txt_name"), "Ashford Crossing");
  EXPECT_FALSE(enabled(bar->getNode(), "btn_3")) << "no resource points";
  EXPECT_EQ(m_modules->getModule(module::kArrow), nullptr) << "not before the animation ends";
  frames(20);
  EXPECT_TRUE(bar->isReady());
  EXPECT_NE(m_modules->getModule(module::kArrow), nullptr);
  EXPECT_EQ(bar->getArrowType(), 0);

  // The same city again does not replay.
  map->updateSelectCity(4);
  // No frames have run since the call, so a bar that is still ready shows that no new animation
  // began.
  EXPECT_TRUE(bar->isReady());

  map->showBottomWorldBtn(true);
  EXPECT_TRUE(visible(bar->getNode(), "btn_world"));
  EXPECT_FALSE(visible(bar->getNode(), "btn_maincity"));
  // When the last module has left, the bar returns to its main-city button without another call to
  // showBottomWorldBtn.
  ResponderManager::dispatch<kEventNoModuleLeft>();
  EXPECT_FALSE(visible(bar->getNode(), "btn_world"));
  EXPECT_TRUE(visible(bar->getNode(), "btn_maincity"));
}

// Jump ids 8, 9 and 15 ask for buttons 3, 2 and 1. Before the first reply each call just
// overwrites the stored type, so the last one, 1, is what the arrow uses after the first
// animation.
TEST_F(WorldModuleTest, JumpArrowsReachTheRealBottomBar) {
  JumpUtil::Init();
  WorldModule* map = open();
  WorldBottomUI* bar = map->getBottomUI();
  const std::vector<std::pair<const char*, int>> cases = {{"8", 3}, {"9", 2}, {"15", 1}};
  for (const auto& [id, button] : cases) {
    JumpUtil::DoArrow(nullptr, {id});
    EXPECT_EQ(bar->getArrowType(), button) << id;
  }
  worldInfo();
  frames(20);
  EXPECT_EQ(bar->getArrowType(), 0) << "shown once the first animation ended";
  EXPECT_NE(m_modules->getModule(module::kArrow), nullptr);
}

// A finder that returns null with ready false tells the tutorial to ask again later. The bar's
// buttons are handed out only once it has stopped, so that the tutorial does not point at a moving
// target.
TEST_F(WorldModuleTest, TutorialFindersCentreOnTheMarkerAndWaitForTheBottomBarToStop) {
  GuideManager guide;
  guide.init();
  WorldModule* map = open();
  worldInfo();
  WorldBottomUI* bar = map->getBottomUI();
  ASSERT_FALSE(bar->isReady());
  // Starts as true so that the first false must come from the finder.
  bool ready = true;
  for (int finder : {21, 22, 23}) {
    EXPECT_EQ(GuideManager::runFinder(*guide.getFinder(finder), ready, 0, 0), nullptr) << finder;
    EXPECT_FALSE(ready) << finder << ": the bar is still sliding in";
  }
  frames(20);
  ASSERT_TRUE(bar->isReady());
  for (const auto& [finder, path] : {std::pair<int, const char*>{21, "btn_1"}, {22, "btn_2"}, {23, "btn_3"}}) {
    plat::Node* button = DisplayUtil::FindChildByName(bar->getNode(), path);
    ASSERT_NE(button, nullptr) << path;
    EXPECT_EQ(GuideManager::runFinder(*guide.getFinder(finder), ready, 0, 0), button) << finder;
    EXPECT_TRUE(ready) << finder;
  }

  frames(45);
  map->setPosToCity(5);
  const plat::Vec2 atFive = viewPos(map);
  // Moves away from city 5, so that the match below proves that the finder moved the view itself.
  map->setPosToCity(kOwnCity);
  plat::Node* marker = DisplayUtil::FindChildByName(map->getCityBtn(5), "Node.btn_city");
  ASSERT_NE(marker, nullptr);
  // The first number after the flag is the city id. Finder 20 centres the view as a side effect,
  // as a marker outside the view could not be pointed at.
  EXPECT_EQ(GuideManager::runFinder(*guide.getFinder(20), ready, 5, 0), marker);
  EXPECT_TRUE(ready);
  EXPECT_TRUE(sameSpot(viewPos(map), atFive)) << "centred on the found marker";
  EXPECT_EQ(GuideManager::runFinder(*guide.getFinder(20), ready, 3, 0), nullptr) << "no marker for city 3";
  EXPECT_FALSE(ready);
}

TEST_F(WorldModuleTest, TheBarsAndArrowsLeaveWithTheScene) {
  SelfMineInfoData mine;
  mine.cityId = 2;
  mines = {mine};
  WorldModule* map = open();
  worldInfo();
  world.m_arrowAtRevenge = false;
  // Changes the selection from the own city to city 2, which restarts the bar's animation. No
  // frames run before the removal, so the scene goes while the bar is still moving.
  map->updateSelectCity(2);
  m_modules->removeModule(module::kWorld);
  frames(3);
  // Both shared layers are searched, because the bars are not children of the map.
  for (plat::Node* layer : {static_cast<plat::Node*>(LayerManager::FaceUnderlayer()),
                            static_cast<plat::Node*>(LayerManager::FaceLayer())})
    for (plat::Node* child : layer->getChildren()) {
      EXPECT_EQ(dynamic_cast<WorldTopUI*>(child), nullptr);
      EXPECT_EQ(dynamic_cast<WorldBottomUI*>(child), nullptr);
    }
  // Replies after the scene went reach nothing of it.
  worldInfo();
  // Nothing is asserted from here on: a handler or an animation that outlived the scene could show
  // itself only by a crash.
  ResponderManager::dispatch<kEventWorldCitySelected>(2);
  ResponderManager::dispatch<kEventPropertyChanged>(0x40);
  frames(20);
}

}  // namespace
}  // namespace zarn
