// Roads: the step lines the host reads, and the sample roads played into
// the client's real windows against the game server a person runs.
#include "support/TestPaths.h"
#include "tools/host/RoadPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/FightModule.h"
#include "platform/ActionInterval.h"
#include "platform/Director.h"
#include "platform/GLView.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "core/LayerManager.h"
#include "platform/ui/Text.h"
#include "core/PreloadManager.h"
#include "platform/SpriteFrameCache.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/shell/LoginModule.h"
#include "ui/shell/MainCityModule.h"
#include "ui/shell/MainFaceModule.h"
#include "ui/shell/LoginWorld.h"
#include "ui/shell/ServerListModel.h"

namespace zarn {
namespace {

using road::RoadPlayer;
using road::Step;

TEST(RoadParseTest, EveryLineIsAStepOfAKnownKindWithItsWords) {
  std::vector<Step> steps;
  std::string error;
  ASSERT_TRUE(road::parseRoad("# comment\n\nwait-window 10   # trailing\ntype 10 box_name Ivo Kern\ndone all well\n",
                              steps, error))
      << error;
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].source, "wait-window 10");
  EXPECT_EQ(steps[1].words, (std::vector<std::string>{"10", "box_name", "Ivo", "Kern"}));
  // The tutorial battle's overlay has no window type: its steps start with a path.
  steps.clear();
  ASSERT_TRUE(road::parseRoad("tap-guide guide_dialog_battle.txt_content\ndone x\n", steps, error)) << error;
  EXPECT_EQ(steps[0].words, std::vector<std::string>{"guide_dialog_battle.txt_content"});
  EXPECT_EQ(road::roadLogin(steps), "");
  // The login screen the road starts on, for the host to set up.
  steps.clear();
  ASSERT_TRUE(road::parseRoad("login sdk\ndone x\n", steps, error)) << error;
  EXPECT_EQ(road::roadLogin(steps), "sdk");

  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"jump 10\ndone x\n", "line 1: no step kind \"jump\""},
      {"tap 10\ndone x\n", "line 1: tap takes 2 words or more"},
      {"drag 4 node_bottom.scroll_btns -200\ndone x\n", "line 1: drag takes 4 words or more"},
      {"show 4 node_top.txt_gold\ndone x\n", "line 1: show takes 3 words or more"},
      {"wait-window login\ndone x\n", "line 1: wait-window starts with a number, not \"login\""},
      {"wait-window 10\n", "the road ends without a done step"},
      {"tap-guide\ndone x\n", "line 1: tap-guide takes 1 words or more"},
      {"login phone\ndone x\n", "line 1: login takes test or sdk and comes first"},
      {"wait-window 10\nlogin sdk\ndone x\n", "line 2: login takes test or sdk and comes first"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    steps.clear();
    EXPECT_FALSE(road::parseRoad(c.text, steps, error));
    EXPECT_EQ(error, c.error);
  }
}

class RoadPlayTest : public test::LoginWorldTest {
protected:
  // The new player's tutorial battle on the real screen, then the city.
  void SetUp() override {
    LoginWorldTest::SetUp();
    m_modules->setBuilder(module::kFight, &buildModule<FightModule>);
    m_modules->setBuilder(module::kMainCity, &buildModule<MainCityModule>);
    m_modules->setBuilder(module::kMainFace, &buildModule<MainFaceModule>);
    preload.setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
    preload.setGroupState(PreloadManager::kMainCity, PreloadManager::kLoaded);
    ASSERT_TRUE(plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fight/fight_units.plist"));
  }
  static std::string sampleRoad(const std::string& name) {
    std::ifstream in(std::string(ZARN_ASSETS_DIR) + "/road/" + name + ".road");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  RoadPlayer::Result play(const std::string& text, int frames = 2000) {
    m_modules->showLoginModule();
    return playHere(text, frames);
  }
  // The road from the screen as it stands.
  RoadPlayer::Result playHere(const std::string& text, int frames = 2000) {
    std::vector<Step> steps;
    std::string error;
    EXPECT_TRUE(road::parseRoad(text, steps, error)) << error;
    RoadPlayer player("road", std::move(steps), [this](const std::string& line) { printed.push_back(line); });
    // A step's timeout runs on the wall clock too: a failing step goes on
    // past the frames, for a few seconds at most.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; player.result() == RoadPlayer::kRunning &&
                    (i < frames || std::chrono::steady_clock::now() - start < std::chrono::seconds(5));
         ++i) {
      step();
      player.afterFrame(kDt);
    }
    last = player.lastLine();
    return player.result();
  }
  // The SDK login screen, with the server list of the running server.
  void useSdkLogin() {
    std::ofstream(m_scratch / "GameConfig.xml")
        << "<GameConfig><sdkControl value=\"true\"/><serverListUrl value=\"http://127.0.0.1:"
        << server->httpPort() << "/serverlist.xml\"/></GameConfig>";
    m_config->init();
  }
  PreloadManager preload;
  std::vector<std::string> printed;
  std::string last;
};

TEST_F(RoadPlayTest, TheSampleRoadsArriveAgainstTheSampleAccounts) {
  for (const char* name : {"returning", "new-role"}) {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(startServer());
    printed.clear();
    EXPECT_EQ(play(sampleRoad(name)), RoadPlayer::kArrived) << last;
    EXPECT_NE(last.find("(" + std::to_string(printed.size() + 1) + " steps"), std::string::npos) << last;
    m_modules->removeAllModules();
    if (BaseUIModule* scene = m_modules->getSceneModule()) scene->remove();
    test::TestWorld::endFrame();
    transport.disconnect();
  }
  EXPECT_EQ(printed.front(), "[road] step 1 at 0.02 s: login test: ok");
}

TEST_F(RoadPlayTest, TheSdkRoadLogsInThroughTheStandInSdkAndTheServerListOverHttp) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  useSdkLogin();
  EXPECT_EQ(play(sampleRoad("sdk"), 4000), RoadPlayer::kArrived) << last << testing::PrintToString(printed);
  // The SDK login's account, not the test login's.
  ASSERT_NE(server->account(), nullptr);
  EXPECT_EQ(server->account()->name, "tester");
  EXPECT_EQ(storage->serverId(), "1");
  EXPECT_EQ(m_config->chosenServerName(), "Local");
}

TEST_F(RoadPlayTest, AServerListAnswerAfterTheScreenClosedReachesNothingOfIt) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  useSdkLogin();
  m_modules->showLoginModule();
  ASSERT_NE(open<LoginModule>(module::kLogin), nullptr);
  m_modules->removeModule(module::kLogin);
  test::TestWorld::endFrame();
  ASSERT_EQ(open<LoginModule>(module::kLogin), nullptr);
  ASSERT_TRUE(runUntil([] { return ServerListModel::Instance()->isLoaded(); }));
  EXPECT_EQ(ServerListModel::Instance()->mainList().size(), 1u);
}

TEST_F(RoadPlayTest, AStepNotMetInTimeFailsTheRoadNamingItsLine) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  EXPECT_EQ(play("timeout 1\nwait-window 10\n\nwait-window 77\ndone never\n"), RoadPlayer::kFailed);
  EXPECT_EQ(last, "[road] road FAILED at step 3 (line 4, wait-window 77): not met within 1.00 s");
  EXPECT_EQ(play("wait-window 10\ntype 10 btn_login x\ndone never\n"), RoadPlayer::kFailed);
  EXPECT_EQ(last, "[road] road FAILED at step 2 (line 2, type 10 btn_login x): the node at btn_login takes no text");
  EXPECT_EQ(play("wait-window 10\ndrag 10 btn_login left 0\ndone never\n"), RoadPlayer::kFailed);
  EXPECT_EQ(last, "[road] road FAILED at step 2 (line 2, drag 10 btn_login left 0): drag takes whole numbers of points");
}

// The ask dialog the registry builds anew on the top layer is a road's
// window by its type; a window kept hidden for its next opening counts as
// closed, a shown one does not.
TEST_F(RoadPlayTest, AnAskDialogIsTappedByItsTypeAndAHiddenWindowCountsAsClosed) {
  m_modules->setBuilder(module::kTipsAsk, &buildModule<TipsPanelAskModule>);
  ASSERT_NO_FATAL_FAILURE(startServer());
  m_modules->showLoginModule();
  ASSERT_TRUE(runUntil([this] { return open<BaseUIModule>(module::kPCLogin) != nullptr; }));
  int yes = 0;
  ASSERT_NE(m_modules->showTipAskModule(nullptr, "Notice", "Go on?", "", "Yes", "No", [&yes] { ++yes; }, nullptr),
            nullptr);
  EXPECT_EQ(playHere("wait-window 32\ntap 32 btn_yes\nwait-closed 32\ndone asked\n"), RoadPlayer::kArrived) << last;
  EXPECT_EQ(yes, 1);

  BaseUIModule* login = open<BaseUIModule>(module::kPCLogin);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(playHere("timeout 1\nwait-closed 10\ndone never\n"), RoadPlayer::kFailed) << "shown: still open";
  login->setVisible(false);
  EXPECT_EQ(playHere("wait-closed 10\ndone hidden\n"), RoadPlayer::kArrived) << last;
  m_modules->removeAllModules();
  test::TestWorld::endFrame();
  transport.disconnect();
}

// A tap waits until a finger can reach its node; when the step's time
// passes first the road fails with the cause and the node that took the
// touch, and nothing was pressed: the login never went out.
TEST_F(RoadPlayTest, ATapOnANodeAFingerCannotReachFailsWithItsCause) {
  // The phone's screen, so that a node can leave it.
  plat::GLView* view = plat::GLView::createWithRect("road", plat::Rect(0, 0, 640, 1136));
  view->setDesignResolutionSize(640, 1136, plat::ResolutionPolicy::EXACT_FIT);
  plat::Director::getInstance()->setOpenGLView(view);
  const struct {
    const char* name;
    void (*spoil)(plat::Node* button);
    const char* cause;
  } cases[] = {
      {"covered by a panel that takes touches",
       [](plat::Node*) {
         plat::ui::Layout* cover = plat::ui::Layout::create();
         cover->setName("cover");
         cover->setContentSize(plat::Size(640, 1136));
         cover->setTouchEnabled(true);
         plat::Director::getInstance()->getRunningScene()->addChild(cover, 1000);
       },
       "covered: the touch went to cover"},
      {"off screen", [](plat::Node* button) { button->setPosition(plat::Vec2(-400, 300)); },
       "off screen (its centre at -400, 300)"},
      {"hidden with its parent", [](plat::Node* button) { button->getParent()->setVisible(false); }, "hidden ("},
      {"sliding", [](plat::Node* button) {
         button->runAction(plat::RepeatForever::create(plat::MoveBy::create(0.5f, plat::Vec2(1, 0))));
       },
       "moving (or fading)"},
      {"fading with its parent", [](plat::Node* button) {
         button->getParent()->runAction(plat::RepeatForever::create(plat::Sequence::create(
             plat::FadeTo::create(0.5f, 100), plat::FadeTo::create(0.5f, 255))));
       },
       "moving (or fading)"},
      {"disabled", [](plat::Node* button) { static_cast<plat::ui::Button*>(button)->setEnabled(false); },
       "disabled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(startServer());
    m_modules->showLoginModule();
    ASSERT_TRUE(runUntil([this] { return open<BaseUIModule>(module::kPCLogin) != nullptr; }));
    plat::Node* button = DisplayUtil::FindChildByName(open<BaseUIModule>(module::kPCLogin)->getContentRoot(), "btn_login");
    ASSERT_NE(button, nullptr);
    c.spoil(button);
    EXPECT_EQ(playHere("timeout 1\ntap 10 btn_login\ndone never\n"), RoadPlayer::kFailed);
    EXPECT_EQ(last.rfind("[road] road FAILED at step 2 (line 2, tap 10 btn_login): not reached within 1.00 s: ", 0), 0u)
        << last;
    EXPECT_NE(last.find(c.cause), std::string::npos) << last;
    EXPECT_EQ(server->account(), nullptr) << "the login went out";
    if (plat::Node* cover = plat::Director::getInstance()->getRunningScene()->getChildByName("cover"))
      cover->removeFromParent();
    m_modules->removeAllModules();
    test::TestWorld::endFrame();
    transport.disconnect();
  }
  plat::Director::getInstance()->setOpenGLView(nullptr);
  // The same button, reachable, is tapped: the login goes out.
  ASSERT_NO_FATAL_FAILURE(startServer());
  EXPECT_EQ(play("wait-window 10\ntype 10 box_name tester\ntype 10 box_ip 127.0.0.1\ntap 10 btn_login\n"
                 "wait-event 701\ndone in\n"),
            RoadPlayer::kArrived)
      << last;
}

// The ask tips stand on the top layer without being registered: a road
// still waits for them by type, answers them and sees them close.
TEST_F(RoadPlayTest, AnAskDialogIsAWindowOfItsTypeThatARoadAnswers) {
  m_modules->setBuilder(module::kTipsAsk, &buildModule<TipsPanelAskModule>);
  ASSERT_NO_FATAL_FAILURE(startServer());
  m_modules->showLoginModule();
  ASSERT_TRUE(runUntil([this] { return open<BaseUIModule>(module::kPCLogin) != nullptr; }));
  EXPECT_EQ(playHere("timeout 1\nwait-window 32\ndone never\n"), RoadPlayer::kFailed) << "no dialog yet";
  int yes = 0;
  int no = 0;
  ASSERT_NE(m_modules->showTipAskModule(nullptr, "title", "sure?", "", "yes", "no", [&yes] { ++yes; },
                                        [&no] { ++no; }),
            nullptr);
  EXPECT_EQ(playHere("wait-window 32\ntap 32 btn_yes\nwait-closed 32\ndone answered\n"), RoadPlayer::kArrived)
      << last;
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);

  // An overlay on the panel layer that is no window (the chat's player
  // card) is reached through the window a road names.
  plat::Layer* overlay = plat::Layer::create();
  auto* button = plat::ui::Button::create();
  button->setName("btn_overlay");
  button->setContentSize(plat::Size(100, 60));
  button->setPosition(plat::Vec2(320, 568));
  int taps = 0;
  button->addClickEventListener([&taps](plat::Ref*) { ++taps; });
  overlay->addChild(button);
  LayerManager::PanelLayer()->addChild(overlay);
  EXPECT_EQ(playHere("tap 10 btn_overlay\ndone tapped\n"), RoadPlayer::kArrived) << last;
  EXPECT_EQ(taps, 1);
  overlay->removeFromParent();
}

// Ask dialogs stand on the top layer without a registry entry, and may
// stack: the road waits for and taps the one drawn last, then the one below.
TEST_F(RoadPlayTest, AnAskDialogIsReachedTheLastShownFirst) {
  m_modules->setBuilder(module::kTipsAsk, &buildModule<TipsPanelAskModule>);
  std::vector<std::string> answered;
  for (const char* which : {"first", "second"})
    ASSERT_NE(m_modules->showTipAskModule(nullptr, "t", which, "", "Yes", "No",
                                          [&answered, which] { answered.push_back(which); }, nullptr),
              nullptr);
  EXPECT_EQ(playHere("wait-window 32\nshow 32 txt_tips asking\ntap 32 btn_yes\nshow 32 txt_tips then\n"
                     "tap 32 btn_yes\nwait-closed 32\ndone answered\n"),
            RoadPlayer::kArrived)
      << last;
  EXPECT_EQ(answered, (std::vector<std::string>{"second", "first"}));
  EXPECT_TRUE(std::any_of(printed.begin(), printed.end(),
                          [](const std::string& line) { return line.find("asking: second") != std::string::npos; }));
}

// A list's rows share their names: "PATH[N]" reads the N-th row the path
// names, in the order the rows stand in the window.
TEST_F(RoadPlayTest, APathWithAPlaceNamesThatRowOfAList) {
  m_modules->showLoginModule();
  ASSERT_TRUE(runUntil([this] { return open<BaseUIModule>(module::kPCLogin) != nullptr; }));
  plat::Node* list = plat::Node::create();
  open<BaseUIModule>(module::kPCLogin)->addChild(list);
  // Each row a cell of its own around the row's layout, as a list grid
  // builds them.
  for (const char* text : {"first", "second", "third"}) {
    plat::Node* cell = plat::Node::create();
    plat::Node* row = plat::Node::create();
    row->setName("row");
    plat::ui::Text* label = plat::ui::Text::create(text, "", 20);
    label->setName("txt");
    row->addChild(label);
    cell->addChild(row);
    list->addChild(cell);
  }
  EXPECT_EQ(playHere("show 10 row.txt[2] picked\nshow 10 row.txt plain\ndone read\n"), RoadPlayer::kArrived) << last;
  const auto printedLine = [this](const std::string& part) {
    return std::any_of(printed.begin(), printed.end(),
                       [&part](const std::string& line) { return line.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(printedLine("picked: second"));
  EXPECT_TRUE(printedLine("plain: first"));
  EXPECT_EQ(playHere("timeout 1\nshow 10 row.txt[4] none\ndone never\n"), RoadPlayer::kFailed) << "no fourth row";
}

}  // namespace
}  // namespace zarn
