// The README's roads into the city, played in-process against the game
// server a person runs on the sample accounts, with the real city, HUD and
// their windows: the counters before and after a headquarters upgrade the
// server charges for, the upgrade list with its row, the settings reached
// by scrolling the bottom bar; a top-up paid through the stand-in SDK's
// notify address; and a new player's tutorial battle after the film, into
// the city without a word of it to the server.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LoginWorld.h"
#include "battle/FightModule.h"
#include "core/PreloadManager.h"
#include "platform/Director.h"
#include "platform/GLView.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TouchInjector.h"
#include "tools/host/RoadPlayer.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/shell/GuideManager.h"
#include "ui/shell/MainCityModule.h"
#include "ui/shell/MainFaceModule.h"
#include "ui/campaign/MissionModule2.h"
#include "ui/store/ChargeModule.h"

namespace zarn {
namespace {

using road::RoadPlayer;

class CityRoadTest : public test::LoginWorldTest {
protected:
  void SetUp() override {
    LoginWorldTest::SetUp();
    m_modules->setBuilder(module::kMainCity, &buildModule<MainCityModule>);
    m_modules->setBuilder(module::kMainFace, &buildModule<MainFaceModule>);
    m_modules->setBuilder(module::kCharge, &buildModule<ChargeModule>);
    m_modules->setBuilder(module::kMission, &buildModule<MissionModule2>);
    // The city's pictures count as loaded, as they are by the time a
    // player gets there.
    preload.setGroupState(PreloadManager::kMainCity, PreloadManager::kLoaded);
    // The new player's tutorial battle on the real screen.
    m_modules->setBuilder(module::kFight, &buildModule<FightModule>);
    preload.setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
    ASSERT_TRUE(plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fight/fight_units.plist"));
    guide.init();
  }

  static std::string sampleRoad(const std::string& name) {
    std::ifstream in(std::string(ZARN_ASSETS_DIR) + "/road/" + name + ".road");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The road on frames of kDt, the game's clock moving with them.
  RoadPlayer::Result play(const std::string& name, int frames = 3000) { return playText(name, sampleRoad(name), frames); }
  RoadPlayer::Result playText(const std::string& name, const std::string& text, int frames = 3000) {
    m_modules->showLoginModule();
    return playHere(name, text, frames);
  }
  // The road from the screen as it stands.
  RoadPlayer::Result playHere(const std::string& name, const std::string& text, int frames = 3000) {
    std::vector<road::Step> steps;
    std::string error;
    EXPECT_TRUE(road::parseRoad(text, steps, error)) << error;
    RoadPlayer player(name, std::move(steps), [this](const std::string& line) { printed.push_back(line); });
    for (int i = 0; i < frames && player.result() == RoadPlayer::kRunning; ++i) {
      clock.advanceMs(17);
      step();
      player.afterFrame(kDt);
    }
    last = player.lastLine();
    return player.result();
  }
  // The printed line that ends with the text (a step's own words are
  // after its time).
  bool printedLine(const std::string& end) const {
    return std::any_of(printed.begin(), printed.end(), [&](const std::string& line) {
      return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
    });
  }
  // No report, cancel or deployment went to the server.
  void expectNothingOfABattleSent() const {
    for (const char* request : {"<- 4052", "<- 4053", "<- 3262"})
      EXPECT_EQ(std::count_if(serverLog.begin(), serverLog.end(),
                              [&](const std::string& line) { return line.rfind(request, 0) == 0; }),
                0)
          << request << testing::PrintToString(serverLog);
  }
  bool served(const std::string& line) const {
    return std::find(serverLog.begin(), serverLog.end(), line) != serverLog.end();
  }

  PreloadManager preload;
  GuideManager guide;
  std::vector<std::string> printed;
  std::string last;
};

TEST_F(CityRoadTest, UpgradesTheHeadquartersThenOpensTheUpgradeListAndTheSettings) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_EQ(play("city"), RoadPlayer::kArrived) << last << testing::PrintToString(printed);
  // The counters as the account has them, then as the upgrade left them.
  for (const char* line : {": gold: 12000", ": iron ore: 8000", ": diamonds: 500", ": tokens: 10/20", ": power: 5400",
                           ": headquarters level: 5", ": headquarters level: 6", ": gold: 10000",
                           ": iron ore: 6500", ": power: 5520", ": can upgrade: Field Howitzer can be researched"})
    EXPECT_TRUE(printedLine(line)) << line << testing::PrintToString(printed);
  EXPECT_TRUE(served("<- 804 upgrade: building 1"));
  EXPECT_TRUE(served("-> 707 property changes: 112 = 10000, 115 = 6500, 149 = 5520, 150 = 5520"));
  EXPECT_TRUE(served("-> 803 building update: building 1 \"Headquarters\" at level 6"));
  EXPECT_TRUE(printedLine("tap 4 node_bottom.scroll_btns.btn_setting: ok"));
  EXPECT_TRUE(printedLine("wait-window 107: ok"));
  EXPECT_NE(last.find("(" + std::to_string(printed.size() + 1) + " steps"), std::string::npos) << last;
}

TEST_F(CityRoadTest, ATopUpIsPaidThroughTheNotifyAddressAndCreditedByTheServer) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  // The sample file names the server's usual port; this one picked another.
  std::ofstream(m_scratch / "DesktopSdkAccount.xml")
      << "<account userId=\"10001\" notifyUrl=\"http://127.0.0.1:" << server->httpPort() << "/pay\"/>";
  ASSERT_EQ(play("top-up"), RoadPlayer::kArrived) << last << testing::PrintToString(printed);
  EXPECT_TRUE(printedLine(": diamonds: 500"));
  EXPECT_TRUE(printedLine(": diamonds: 620"));
  EXPECT_TRUE(served("<- 3455 top-up (14 bytes)"));
  EXPECT_TRUE(served("-> 3456 payment order: its fields are not shown"));
  EXPECT_TRUE(served("http: \"POST /pay HTTP/1.1\" -> 200"));
  EXPECT_EQ(server->store().credited, 1);
  EXPECT_EQ(server->store().vipLevel, 2) << "120 points reach VIP 2 of the sample levels";
}

TEST_F(CityRoadTest, ANewPlayerPassesTheFirstTutorialStepsInTheCity) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_EQ(play("tutorial"), RoadPlayer::kArrived) << last << testing::PrintToString(printed);
  EXPECT_TRUE(printedLine("wait-window 15: ok")) << "the headquarters opened through the overlay";
  EXPECT_TRUE(printedLine("tap 4 node_bottom.btn_mission: ok")) << "the campaign button through the overlay";
  // Steps 1001 to 1004 saved, the last once the mission map is open.
  const auto saves = [this] {
    return std::count_if(serverLog.begin(), serverLog.end(),
                         [](const std::string& line) { return line.rfind("<- 723", 0) == 0; });
  };
  EXPECT_TRUE(runUntil([&] { return saves() >= 4; })) << testing::PrintToString(serverLog);
}

TEST_F(CityRoadTest, ANewPlayersTutorialBattleAfterTheFilmEndsInTheCityWithoutAWordToTheServer) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_EQ(play("new-role"), RoadPlayer::kArrived) << last << testing::PrintToString(printed);
  // The shipped look data puts the units on the field: the guide's arrows
  // at the paratroop slot and at the nearest enemy come before the end.
  EXPECT_TRUE(printedLine("wait-event 163003: ok"));
  EXPECT_TRUE(printedLine("wait-event 163004: ok"));
  EXPECT_TRUE(printedLine("tap-guide guide_dialog_battle_end.txt_1: ok"));
  EXPECT_EQ(battle->getState(), BattleManager::State::Idle);
  expectNothingOfABattleSent();
}

// The city's buildings have no touch listener of their own: the city picks
// one by its click areas where the finger lands. A road's tap on a building
// off the screen, or on a node the city's pick does not choose, fails with
// that cause and opens nothing.
TEST_F(CityRoadTest, ATapOnABuildingTheCityCannotPickThereFailsWithItsCause) {
  plat::GLView* view = plat::GLView::createWithRect("road", plat::Rect(0, 0, 640, 1136));
  view->setDesignResolutionSize(640, 1136, plat::ResolutionPolicy::EXACT_FIT);
  plat::Director::getInstance()->setOpenGLView(view);
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_EQ(playText("returning", sampleRoad("returning") + "wait-window 2\nwait-event 722\ndone in\n"),
            RoadPlayer::kArrived)
      << last;
  auto* city = open<MainCityModule>(module::kMainCity);
  ASSERT_NE(city, nullptr);
  const struct {
    const char* road;
    const char* cause;
  } cases[] = {
      // The headquarters' level label stands outside every building's area.
      {"tap 2 scroll_layer.node_layer.node_silingbu.level", ", whose window's hit test picks nothing there"},
      // A finger drags the city until the headquarters are off the screen.
      {"drag 2 scroll_layer.node_layer.silingbu 600 0\ntap 2 scroll_layer.node_layer.silingbu",
       "off screen (its centre at "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    EXPECT_EQ(playHere("road", std::string("timeout 1\n") + c.road + "\ndone never\n"), RoadPlayer::kFailed);
    EXPECT_NE(last.find(std::string("not reached within 1.00 s: ")), std::string::npos) << last;
    EXPECT_NE(last.find(c.cause), std::string::npos) << last;
    EXPECT_EQ(m_modules->getBuildingModuleByBID(1), nullptr) << "the popup opened";
  }
  // Brought back, the headquarters are picked where the finger lands and open their popup.
  city->setPosByBuilding(1, false);
  EXPECT_EQ(playHere("road", "tap 2 scroll_layer.node_layer.silingbu\nwait-window 15\ndone open\n"),
            RoadPlayer::kArrived)
      << last;
  plat::Director::getInstance()->setOpenGLView(nullptr);
}

}  // namespace
}  // namespace zarn
