// The city popup through the bottom bar's move button: the own city, a
// city of another faction, requirements met at the boundary, the reset
// formats, moving in on the wire, and the cool-down counted from its stored
// end across ticks of uneven length.
#include "ui/campaign/WorldCityModule.h"

#include <gtest/gtest.h>

#include <memory>

#include "WorldFixture.h"
#include "core/Time.h"
#include "net/protocol/CdCGMessage.h"
#include "net/protocol/SceneCGMessage.h"
#include "ui/campaign/WorldMapBars.h"
#include "ui/campaign/WorldModule.h"

namespace zarn {
namespace {

// Adds a clock moved by hand and a city whose costs sit right at the player's means, so that tests
// can step over each boundary by one.
class WorldCityModuleTest : public test::WorldWindowTest {
protected:
  void SetUp() override {
    WorldWindowTest::SetUp();
    // Time starts at second 1000 and moves only when a test changes m_ms. The remainder is turned
    // into microseconds: m_ms = 2500 gives 1002 s and 500000 us. The lambda holds this, so it must
    // not outlive the fixture.
    Time::setWallClock([this] { return WallTime{1000 + m_ms / 1000, (m_ms % 1000) * 1000}; });
    m_clock = std::make_unique<Time>();
    self.cityId = kOwnCity;
    // City 4 (level 5) costs 300 food and 200 oil.
    cities[2].moveInFood = 300;
    cities[2].moveInOil = 200;
    // Food equals the cost of 300, while oil at 199 is one short of 200, so exactly one of the two
    // is missing at the start.
    player.getMutableHuman().resources[4] = 300;
    player.getMutableHuman().resources[5] = 199;
  }
  // The clock object goes before its source, and the source is cleared before the fixture that it
  // points to is gone.
  void TearDown() override {
    m_clock.reset();
    Time::setWallClock(nullptr);
    WorldWindowTest::TearDown();
  }
  // The popup as the bottom bar opens it for the city.
  WorldCityModule* openFor(int cityId) {
    auto* map = dynamic_cast<WorldModule*>(m_modules->showModule(module::kWorld));
    EXPECT_NE(map, nullptr);
    if (!map) return nullptr;
    // The world data is fed in before a city is selected, and the popup is then opened by a real
    // tap, so the map's own path is covered too.
    worldInfo();
    map->updateSelectCity(cityId);
    if (!plat::ui::tapWidget(map->getBottomUI()->getNode(), "btn_1")) ADD_FAILURE() << "btn_1 not reached";
    auto* popup = dynamic_cast<WorldCityModule*>(m_modules->getModule(module::kWorldCity));
    EXPECT_NE(popup, nullptr);
    return popup;
  }
  // Sets the move cool-down, queue type 4, from the seconds left. The end is counted from the
  // current clock, so set m_ms first if it matters.
  void moveCd(int seconds) {
    CdQueueInfoData slot;
    slot.queueType = 4;
    slot.remaining = seconds;
    player.saveCdDatas({slot});
  }
  plat::Node* content(WorldCityModule* popup) { return popup->getContentRoot(); }

  long long m_ms = 0;
  std::unique_ptr<Time> m_clock;
};

TEST_F(WorldCityModuleTest, TheOwnCityShowsNoMoveBlockEvenAfterAQueueUpdate) {
  WorldCityModule* popup = openFor(kOwnCity);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getCityId(), kOwnCity);
  EXPECT_EQ(textOf(popup->getContentRoot(), "txt_info"), "Capital of the Allied Command.");
  EXPECT_FALSE(visible(content(popup), "txt_not"));
  EXPECT_FALSE(visible(content(popup), "move_node"));
  moveCd(30);
  // The event makes an open popup update itself. With 30 s now running, the countdown must still
  // not bring the move block back for the own city.
  ResponderManager::dispatch<kEventWorldQueueChanged>();
  EXPECT_FALSE(visible(content(popup), "txt_not"));
  EXPECT_FALSE(visible(content(popup), "move_node"));
}

TEST_F(WorldCityModuleTest, AnotherFactionsCityOnlySaysSo) {
  cities[1].moveInBlock = 1;
  WorldCityModule* popup = openFor(2);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(visible(content(popup), "txt_not"));
  EXPECT_EQ(textOf(content(popup), "txt_not"), text("world_city_move_camp_tip"));
  EXPECT_FALSE(visible(content(popup), "move_node"));
}

TEST_F(WorldCityModuleTest, RequirementsAtTheBoundaryAndMovingIn) {
  WorldCityModule* popup = openFor(4);
  ASSERT_NE(popup, nullptr);
  plat::Node* root = content(popup);
  ASSERT_TRUE(visible(root, "move_node"));
  auto icon = [&](const char* path) {
    auto* sprite = DisplayUtil::FindChildAs<plat::Sprite>(root, path);
    return sprite ? sprite->getSpriteFrameName() : std::string("<none>");
  };
  EXPECT_EQ(icon("move_node.icon_food_state"), "icon_yes.png") << "food equal to the cost counts";
  EXPECT_EQ(icon("move_node.icon_oil_state"), "icon_x.png");
  EXPECT_EQ(icon("move_node.icon_lv_state"), "icon_yes.png");
  EXPECT_EQ(textOf(root, "move_node.txt_lv_need"), "LV.5");
  EXPECT_EQ(textOf(root, "move_node.txt_lv_have"), "LV.12");
  // Food and level are met, but a single missing requirement is enough to hide the button.
  EXPECT_FALSE(visible(root, "move_node.btn_move"));
  EXPECT_FALSE(visible(root, "move_node.txt_cd"));

  player.getMutableHuman().resources[5] = 200;
  // Changing the player's stock draws nothing by itself; the new world data is what makes the
  // popup check again.
  worldInfo();
  EXPECT_EQ(icon("move_node.icon_oil_state"), "icon_yes.png");
  ASSERT_TRUE(visible(root, "move_node.btn_move"));
  sentIds();
  ASSERT_TRUE(m_testWorld.tap(module::kWorldCity, "move_node.btn_move"));
  const auto moves = sent<SceneRequests::CG_CITY_MOVE_IN>();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(std::get<0>(moves[0]), 4);

  // The same city again does not redraw.
  DisplayUtil::SetTextString(root, "txt_info", "kept");
  popup->setCityId(4);
  EXPECT_EQ(textOf(root, "txt_info"), "kept");
}

TEST_F(WorldCityModuleTest, ResetTimeFormatsAroundOneDay) {
  // One millisecond under a day. The part below a second is cut off and not rounded, giving
  // 23:59:59; at exactly 86400000 the text changes to the day format with 1.
  cities[2].resetTimeMs = 86399999;
  WorldCityModule* popup = openFor(4);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(textOf(content(popup), "txt_reset"), "Reset in 23:59:59");
  cities[2].resetTimeMs = 86400000;
  worldInfo();
  EXPECT_EQ(textOf(content(popup), "txt_reset"), m_lang->getFormatStr("world_city_reset_txt_day", 1));
}

TEST_F(WorldCityModuleTest, TheCoolDownCountsFromItsStoredEndAcrossUnevenTicks) {
  // More than enough oil, so only the cool-down can hold back the move button.
  player.getMutableHuman().resources[5] = 500;
  moveCd(10);
  WorldCityModule* popup = openFor(4);
  ASSERT_NE(popup, nullptr);
  plat::Node* root = content(popup);
  EXPECT_EQ(popup->getRemaining(), 10);
  EXPECT_TRUE(visible(root, "move_node.txt_cd"));
  EXPECT_TRUE(visible(root, "move_node.btn_clear"));
  EXPECT_FALSE(visible(root, "move_node.btn_move")) << "not while the cool-down runs";

  // The clock ran 2.5 s while the engine delivered one late tick.
  m_ms += 2500;
  frames(1);
  m_testWorld.frame(1.0f);
  // 2.5 s of the 10 have passed, and the 7.5 left are shown as 7. Taking one second off per tick
  // would give 9.
  EXPECT_EQ(popup->getRemaining(), 7);
  EXPECT_EQ(textOf(root, "move_node.txt_cd"), "Move again in 00:00:07");
  m_ms += 1300;
  m_testWorld.frame(1.3f);
  // 3.8 s have passed in all, leaving 6.2, shown as 6.
  EXPECT_EQ(popup->getRemaining(), 6);

  sentIds();
  ASSERT_TRUE(m_testWorld.tap(module::kWorldCity, "move_node.btn_clear"));
  const auto clears = sent<CdRequests::CG_KILL_CD_TIME>();
  ASSERT_EQ(clears.size(), 1u);
  // The first value is the queue type that moveCd fills.
  EXPECT_EQ(clears[0], std::make_tuple(short{4}, short{0}));

  m_ms += 7000;
  m_testWorld.frame(1.0f);
  // The clock is now 10.8 s on, past the end, and the count stops at 0 instead of going negative.
  EXPECT_EQ(popup->getRemaining(), 0);
  EXPECT_FALSE(visible(root, "move_node.txt_cd"));
  EXPECT_FALSE(visible(root, "move_node.btn_clear"));
  EXPECT_FALSE(visible(root, "move_node.btn_move")) << "the tick leaves the move button to the next update";
  ResponderManager::dispatch<kEventWorldQueueChanged>();
  EXPECT_TRUE(visible(root, "move_node.btn_move"));
}

}  // namespace
}  // namespace zarn
