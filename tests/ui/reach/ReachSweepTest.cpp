// The reachability sweep: the returning player of the sample accounts logs
// in on the playable server and enters the city with its HUD; then every
// window the registry builds is opened there as the game opens it, and for
// each of its tabs a finger goes down at the centre of every shown,
// enabled control (scrolled into view first) and is cancelled, so nothing
// fires. Each press must be claimed by that control. The city's buildings
// and the mission map's cities count as reached when their window's own
// hit test picks them where the finger lands. The world map, the mission
// map and the expedition are opened from their HUD buttons and swept with
// the HUD as they show it. Then the pictures: the software snapshot of the
// HUD, the chat and a popup shows every button and panel as something.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../shell/LoginWorld.h"
#include "battle/FightModule.h"
#include "battle/ui/FightFace.h"
#include "core/LayerManager.h"
#include "core/PreloadManager.h"
#include "platform/FileUtils.h"
#include "platform/Ref.h"
#include "platform/SceneSnapshot.h"
#include "platform/SpriteFrameCache.h"
#include "platform/ui/UI.h"
#include "tools/host/RoadPlayer.h"
#include "tools/host/WindowSweep.h"
#include "ui/campaign/MissionNpcModule.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/shell/GuideManager.h"
#include "ui/shell/MainCityModule.h"
#include "ui/shell/MainFaceModule.h"
#include "ui/shell/NGuideModule.h"

namespace zarn {
namespace {

// Presses the sweep does not count, each with the rule that puts the
// control under another: the formation's crew cards, placed on their slots'
// add buttons.
struct Covered {
  const char* window;
  const char* path;
  const char* why;
};
constexpr const char* kCrewCardRule =
    "load a crew card, add it under \"node_officer\", place it at the position of \"node_officer.img_crew_%d\" "
    "(i + 1), name it \"btn_crew_%d\" (i), let its child \"btn\" call `onAddCrew`";
const Covered kCoveredOnPurpose[] = {
    {"43 ArmyModule", "Layer.node_content..Node.node_officer.btn_add_crew_1", kCrewCardRule},
    {"43 ArmyModule", "Layer.node_content..Node.node_officer.btn_add_crew_2", kCrewCardRule},
    {"43 ArmyModule", "Layer.node_content..Node.node_officer.btn_add_crew_3", kCrewCardRule},
    {"43 ArmyModule", "Layer.node_content..Node.node_officer.btn_add_crew_4", kCrewCardRule},
    {"43 ArmyModule", "Layer.node_content..Node.node_officer.btn_add_crew_5", kCrewCardRule},
};

// Controls no scroll brings on the screen, each with why (none today: the
// officer chooser's list stands on its frame's slot).
const std::vector<Covered> kLeftOutOnPurpose;

// Whether the list names the control, on any tab of the window.
template <typename List>
bool listed(const List& list, const std::string& window, const std::string& path) {
  return std::any_of(std::begin(list), std::end(list), [&](const Covered& c) {
    const std::string name = c.window;
    return (window == name || window.rfind(name + " tab ", 0) == 0) && path == c.path;
  });
}

class ReachSweepTest : public test::LoginWorldTest {
protected:
  void SetUp() override {
    LoginWorldTest::SetUp();
    m_modules->setBuilder(module::kMainCity, &buildModule<MainCityModule>);
    m_modules->setBuilder(module::kMainFace, &buildModule<MainFaceModule>);
    preload.setGroupState(PreloadManager::kMainCity, PreloadManager::kLoaded);
    ASSERT_TRUE(plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/placeholders.plist"));
    guide.init();
  }

  // The real battle screen with its pictures, in place of the stand-in.
  void withTheBattleScreen() {
    m_modules->setBuilder(module::kFight, &buildModule<FightModule>);
    preload.setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
    ASSERT_TRUE(plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fight/fight_units.plist"));
  }

  // Logs in and waits in the city until the tutorial's progress came.
  bool intoTheCity() {
    loopback::AccountBook book;
    std::string error;
    EXPECT_TRUE(loopback::loadAccountBook(std::string(ZARN_ASSETS_DIR) + "/ServerAccounts.xml", book, error)) << error;
    sweep::openEveryScene(book);
    startServer(&book);
    std::vector<road::Step> steps;
    EXPECT_TRUE(road::parseRoad(sweep::kIntoTheCity, steps, error)) << error;
    std::vector<std::string> printed;
    road::RoadPlayer player("into-the-city", std::move(steps), [&](const std::string& line) { printed.push_back(line); });
    m_modules->showLoginModule();
    // The login screen over the login scene, swept before the road taps it.
    runFrames(5);
    sweepWindow("PCLoginModule", m_modules->getModule(module::kPCLogin));
    for (int i = 0; i < 3000 && player.result() == road::RoadPlayer::kRunning; ++i) {
      runFrames(1);
      player.afterFrame(kDt);
    }
    EXPECT_EQ(player.result(), road::RoadPlayer::kArrived) << testing::PrintToString(printed);
    return player.result() == road::RoadPlayer::kArrived;
  }

  void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.advanceMs(17);
      step();
    }
  }

  // A few frames, and more while the request veil waits for a reply.
  // A veil still up then waits for a reply the world does not give: it is
  // written down and taken away, so the window itself is swept.
  void settle(const std::string& name) {
    runFrames(6);
    for (int i = 0; i < 300 && m_modules->getModule(module::kNetRequest); ++i) runFrames(1);
    if (m_modules->getModule(module::kNetRequest)) {
      unanswered.push_back(name);
      m_modules->removeModule(module::kNetRequest);
      runFrames(1);
    }
  }

  MainFaceModule* hud() const { return m_modules->getModule<MainFaceModule>(module::kMainFace); }

  // Every control below the root is scrolled into view and pressed; a
  // press another node took is written down with both names.
  void sweepNode(const std::string& window, plat::Node* root) {
    sweep::ScrollMemory scrolled;
    for (const sweep::Control& control : sweep::controlsBelow(root)) {
      const std::string out = sweep::bringIntoView(control.node, scrolled);
      if (!out.empty()) {
        if (!listed(kLeftOutOnPurpose, window, control.path)) misses.push_back(window + ": " + control.path + " lies " + out);
        continue;
      }
      const std::string taker = sweep::pressAndCancel(control.node);
      ++pressed;
      if (taker.empty() || listed(kCoveredOnPurpose, window, control.path)) continue;
      const plat::Size& size = control.node->getContentSize();
      const plat::Rect box =
          control.node->getNodeToWorldTransform().applyToRect(plat::Rect(0, 0, size.width, size.height));
      misses.push_back(window + ": " + control.path + " is taken by " + taker + " (its box from y " +
                       std::to_string(static_cast<int>(box.getMinY())) + " to " +
                       std::to_string(static_cast<int>(box.getMaxY())) + ")");
    }
    scrolled.restore();
  }
  // The nodes the window picks by its own hit test, each where the finger lands.
  void sweepPicked(const std::string& name, BaseUIModule* window) {
    for (const sweep::Control& node : sweep::hitTestedNodesOf(window)) {
      const std::string taker = sweep::pressPicked(window, node.node);
      ++picked;
      ++pickedIn[name];
      if (!taker.empty()) misses.push_back(name + ": " + node.path + " is taken by " + taker);
    }
  }
  void sweepWindow(const std::string& name, BaseUIModule* window) {
    if (!window) {
      misses.push_back(name + ": did not open");
      return;
    }
    for (plat::Node* part : sweep::partsOf(window)) sweepNode(name, part);
    sweepPicked(name, window);
  }
  void sweepHud() {
    MainFaceModule* face = hud();
    ASSERT_NE(face, nullptr);
    for (plat::Node* part : {face->getTopNode(), face->getQueueNode(), face->getBottomNode(), face->getChatNode()})
      sweepNode("MainFaceModule", part);
  }

  // Each scene from its HUD button, with the HUD as that scene shows it;
  // then back in the city as its bottom bar's button brings the player.
  void sweepScenes() {
    for (ModuleType type : sweep::hudSceneTypes()) {
      BaseUIModule* scene = sweep::openSceneFromHud(type);
      const std::string name = std::to_string(type) + " " + sweep::windowName(scene);
      // Its opening moves and the notices its replies bring, read and closed.
      settle(name);
      runFrames(30);
      sweep::answerDialogs();
      runFrames(2);
      sweepWindow(name, scene);
      if (scene) {
        sweepHud();
        opened.push_back(name);
      }
      for (ModuleType over : sweep::overSceneTypes(type)) {
        bool byButton = true;
        BaseUIModule* window = sweep::openOverScene(over, byButton);
        if (!byButton) withoutButton.push_back(std::to_string(over));
        const std::string overName = std::to_string(over) + " " + sweep::windowName(window);
        settle(overName);
        sweepWindow(overName, window);
        if (window) opened.push_back(overName);
        m_modules->removeModule(over);
        runFrames(2);
      }
      m_modules->showModule(module::kMainCity);
      settle(name);
    }
  }

  // Every window over the city, each tab, then closed with whatever it opened.
  void sweepEveryWindow() {
    const std::vector<ModuleType> types = sweep::cityWindowTypes();
    ASSERT_GT(types.size(), 50u);
    for (ModuleType type : types) {
      BaseUIModule* window = sweep::openInCity(type);
      plat::RefGuard keep(window);
      const std::string name = std::to_string(type) + " " + sweep::windowName(window);
      settle(name);
      if (!window || !window->getParent()) {
        // Some close at once where the world has nothing for them.
        opened.push_back(name + " (closed by itself)");
      } else {
        for (int tab : sweep::tabsOf(window)) {
          sweep::showTab(window, tab);
          settle(name);
          sweepWindow(tab > 0 ? name + " tab " + std::to_string(tab) : name, window);
        }
        opened.push_back(name);
      }
      for (ModuleType other : types)
        if (m_modules->getModule(other)) m_modules->removeModule(other);
      // A dialog is no registered window: it goes by itself.
      if (window && window->getParent()) window->removeFromParent();
      runFrames(2);
    }
  }

  PreloadManager preload;
  GuideManager guide;
  std::vector<std::string> misses;
  std::vector<std::string> opened;
  std::vector<std::string> unanswered;
  std::vector<std::string> withoutButton;
  int pressed = 0;
  int picked = 0;
  std::map<std::string, int> pickedIn;
};

TEST_F(ReachSweepTest, EveryControlOfEveryWindowOverTheCityTakesItsOwnTouch) {
  ASSERT_TRUE(intoTheCity());
  sweepHud();
  sweepWindow("2 MainCityModule", m_modules->getModule(module::kMainCity));
  sweepEveryWindow();
  sweepScenes();
  EXPECT_GT(pressed, 300);
  EXPECT_GE(pickedIn["2 MainCityModule"], 4) << "the player's buildings";
  EXPECT_GE(pickedIn["12 MissionModule2"], 2) << "the first map's cities";
  for (const std::string& miss : misses) ADD_FAILURE() << miss;
  EXPECT_TRUE(misses.empty()) << testing::PrintToString(opened);
  std::printf("[sweep] %d presses and %d hit-test picks in %zu windows; no reply for %s; opened without their "
              "button %s\n",
              pressed, picked, opened.size(), testing::PrintToString(unanswered).c_str(),
              testing::PrintToString(withoutButton).c_str());
  ASSERT_NE(hud(), nullptr) << "no press went through to close the HUD";
}

// The battle HUD in a battle the mission map starts, as a player starts
// one: the first city's enemies from the marker, the attack on one; the
// battle screen's faces are swept in the deployment and in the fight.
TEST_F(ReachSweepTest, EveryControlOfTheBattleHudInABattleTakesItsOwnTouch) {
  ASSERT_NO_FATAL_FAILURE(withTheBattleScreen());
  ASSERT_TRUE(intoTheCity());
  ASSERT_NE(sweep::openSceneFromHud(module::kMission), nullptr);
  settle("12 MissionModule2");
  runFrames(30);
  bool byButton = false;
  auto* enemies = dynamic_cast<MissionNpcModule*>(sweep::openOverScene(module::kMissionNpc, byButton));
  ASSERT_NE(enemies, nullptr);
  EXPECT_TRUE(byButton) << "the city marker's attack button";
  ASSERT_TRUE(runUntil([&] { return enemies->getGrid() && !enemies->getGrid()->getItems().empty(); }));
  ASSERT_TRUE(sweep::attackLastEnemy());
  std::vector<int> phases;
  for (int i = 0; i < 3000 && phases.size() < 2; ++i) {
    runFrames(1);
    FightModule* fight = FightModule::Current();
    if (!fight) continue;
    const int phase = fight->getPhase();
    if ((phase != FightModule::kArray && phase != FightModule::kFighting) ||
        std::find(phases.begin(), phases.end(), phase) != phases.end())
      continue;
    // The phase's opening moves settle before the finger goes down.
    runFrames(20);
    if (FightModule::Current() != fight || fight->getPhase() != phase) continue;
    phases.push_back(phase);
    sweepWindow("5 FightModule phase " + std::to_string(phase), fight);
    if (phase != FightModule::kArray) continue;
    // The deployment's start button, then the fight held before it can end.
    ASSERT_NE(fight->getArrayFace(), nullptr);
    ASSERT_TRUE(plat::ui::tapWidget(fight->getArrayFace()->getLayout(), "btn_start"));
    ASSERT_EQ(fight->getPhase(), FightModule::kFighting);
    fight->pauseFight();
  }
  EXPECT_EQ(phases, (std::vector<int>{FightModule::kArray, FightModule::kFighting}));
  EXPECT_GT(pressed, 3);
  for (const std::string& miss : misses) ADD_FAILURE() << miss;
  std::printf("[sweep] %d presses in the battle\n", pressed);
}

// The tutorial's overlay at the first step that shows its skip button (the
// headquarters' popup open under it, its close button the target), reached
// as a new player reaches it: its own controls take their touches. The
// tutorial battle's overlay before it has no control of its own.
TEST_F(ReachSweepTest, TheTutorialOverlaysOwnControlsTakeTheirTouches) {
  ASSERT_NO_FATAL_FAILURE(withTheBattleScreen());
  std::ifstream file(std::string(ZARN_ASSETS_DIR) + "/road/tutorial.road");
  std::string road;
  for (std::string line; std::getline(file, line);) {
    road += line + "\n";
    if (line.find("step 1003") != std::string::npos) break;
  }
  ASSERT_NE(road.find("step 1003"), std::string::npos) << "the tutorial road reaches step 1003";
  startServer();
  std::vector<road::Step> steps;
  std::string error;
  ASSERT_TRUE(road::parseRoad(road + "done at the popup's close button\n", steps, error)) << error;
  std::vector<std::string> printed;
  road::RoadPlayer player("tutorial", std::move(steps), [&](const std::string& line) { printed.push_back(line); });
  m_modules->showLoginModule();
  for (int i = 0; i < 6000 && player.result() == road::RoadPlayer::kRunning; ++i) {
    runFrames(1);
    player.afterFrame(kDt);
  }
  ASSERT_EQ(player.result(), road::RoadPlayer::kArrived) << testing::PrintToString(printed);
  runFrames(30);
  NGuideModule* overlay = guide.getNGuideModule();
  ASSERT_NE(overlay, nullptr);
  sweepNode("NGuideModule", overlay);
  EXPECT_GE(pressed, 1) << "the skip button";
  for (const std::string& miss : misses) ADD_FAILURE() << miss;
}

// The sweep itself: a node laid over the chat's Send button is named with it.
TEST_F(ReachSweepTest, ALayoutWithACoveringNodeFailsWithBothNames) {
  std::string layout;
  ASSERT_TRUE(plat::FileUtils::getInstance()->getContents("csd/mainface/chat/chat_view.csb", layout));
  const std::string send = R"({"type": "Button", "name": "btn_list")";
  const std::size_t at = layout.find(send);
  ASSERT_NE(at, std::string::npos);
  layout.insert(at, R"({"type": "Button", "name": "btn_cover", "x": 530, "y": 170, "width": 200, "height": 100},
      )");
  ASSERT_TRUE(plat::FileUtils::getInstance()->writeStringToWritable("csd/mainface/chat/chat_view.csb", layout));
  ASSERT_TRUE(intoTheCity());
  sweepWindow("ChatModule", m_modules->showModule(module::kChat));
  EXPECT_TRUE(std::any_of(misses.begin(), misses.end(), [](const std::string& miss) {
    return miss.rfind("ChatModule: ", 0) == 0 && miss.find("chat_view.btn_send is taken by ") != std::string::npos &&
           miss.find("chat_view.btn_cover") != std::string::npos;
  }))
      << testing::PrintToString(misses);
}

// A control below a scroll view's box is scrolled into it, pressed where it
// then is, and the view put back; one no scroll can bring up is named with
// why.
TEST(WindowSweepScrollTest, BringsAControlIntoItsScrollViewOrSaysWhyNot) {
  plat::Node* root = plat::Node::create();
  plat::RefGuard keep(root);
  plat::ui::ScrollView* scroll = plat::ui::ScrollView::create();
  scroll->setDirection(plat::ui::ScrollView::Direction::VERTICAL);
  scroll->setClippingEnabled(true);
  scroll->setContentSize(plat::Size(600, 400));
  scroll->setPosition(plat::Vec2(20, 300));
  scroll->setInnerContainerSize(plat::Size(600, 1600));
  root->addChild(scroll);
  const auto button = [](plat::Node* parent, float x, float y) {
    plat::ui::Button* b = plat::ui::Button::create();
    b->setContentSize(plat::Size(100, 60));
    b->setAnchorPoint(plat::Vec2(0.5f, 0.5f));
    b->setPosition(plat::Vec2(x, y));
    parent->addChild(b);
    return b;
  };
  const struct {
    const char* name;
    plat::Node* node;
    const char* why;  // empty: brought into view
  } cases[] = {
      {"a row near the content's top", button(scroll->getInnerContainer(), 300, 1500), ""},
      {"a row near its bottom", button(scroll->getInnerContainer(), 300, 100), ""},
      {"a row past the content's end", button(scroll->getInnerContainer(), 300, 1900),
       ", where its scroll views go no further"},
      {"a button above the screen", button(root, 300, 1300), "off the screen at (300, 1300), in no scroll view"},
  };
  const plat::Vec2 start = scroll->getInnerContainerPosition();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sweep::ScrollMemory memory;
    const std::string why = sweep::bringIntoView(c.node, memory);
    if (std::string(c.why).empty()) {
      EXPECT_EQ(why, "");
      const plat::Vec2 local = scroll->convertToNodeSpace(plat::ui::worldCentre(c.node));
      EXPECT_TRUE(local.x >= 0 && local.y >= 0 && local.x < 600 && local.y < 400) << local.x << ", " << local.y;
    } else {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    memory.restore();
    EXPECT_EQ(scroll->getInnerContainerPosition(), start) << "put back as it was";
  }
}

// A building under a node laid over the city is named with that node.
TEST_F(ReachSweepTest, ABuildingUnderACoveringNodeFailsWithBothNames) {
  ASSERT_TRUE(intoTheCity());
  plat::ui::Button* cover = plat::ui::Button::create();
  cover->setName("btn_cover");
  cover->setAnchorPoint(plat::Vec2(0, 0));
  cover->setContentSize(plat::Size(640, 1136));
  LayerManager::FaceLayer()->addChild(cover);
  sweepPicked("2 MainCityModule", m_modules->getModule(module::kMainCity));
  EXPECT_GE(picked, 4);
  EXPECT_EQ(misses.size(), static_cast<std::size_t>(picked)) << testing::PrintToString(misses);
  for (const std::string& miss : misses) {
    EXPECT_EQ(miss.rfind("2 MainCityModule: ", 0), 0u) << miss;
    EXPECT_NE(miss.find(" is taken by "), std::string::npos) << miss;
    EXPECT_NE(miss.find("btn_cover"), std::string::npos) << miss;
  }
  cover->removeFromParent();
}

// Whether any pixel of the node's box on the canvas differs from the black
// background.
bool boxShows(const plat::SceneSnapshot& canvas, const plat::Node* node) {
  const plat::Size& size = node->getContentSize();
  const plat::Rect box = plat::Rect(0, 0, size.width, size.height);
  const plat::Rect world = node->getNodeToWorldTransform().applyToRect(box);
  for (float y = world.getMinY() + 0.5f; y < world.getMaxY(); y += 1)
    for (float x = world.getMinX() + 0.5f; x < world.getMaxX(); x += 1) {
      const plat::Color4B p = canvas.pixelAt(x, y);
      if (p.r || p.g || p.b) return true;
    }
  return false;
}

void collectShown(plat::Node* node, std::vector<plat::Node*>& out) {
  if (!node->isVisible()) return;
  if (dynamic_cast<plat::ui::Button*>(node) || dynamic_cast<plat::ui::Layout*>(node)) {
    const plat::Size& size = node->getContentSize();
    if (size.width >= 2 && size.height >= 2) out.push_back(node);
  }
  for (plat::Node* child : node->Node::getChildren()) collectShown(child, out);
}

TEST_F(ReachSweepTest, EveryShownButtonAndPanelOfTheHudTheChatAndAPopupIsDrawn) {
  ASSERT_TRUE(intoTheCity());
  MainFaceModule* face = hud();
  ASSERT_NE(face, nullptr);
  BaseUIModule* chat = m_modules->showModule(module::kChat);
  runFrames(3);
  BaseUIModule* settings = m_modules->showModule(module::kSetting);
  runFrames(3);
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(settings, nullptr);
  int checked = 0;
  for (plat::Node* part : {face->getTopNode(), face->getQueueNode(), face->getBottomNode(), face->getChatNode(),
                           static_cast<plat::Node*>(chat), static_cast<plat::Node*>(settings)}) {
    // Alone on a black canvas, so what shows is the part's own drawing.
    plat::SceneSnapshot canvas(plat::Size(640, 1136));
    canvas.draw(part);
    std::vector<plat::Node*> shown;
    collectShown(part, shown);
    for (plat::Node* node : shown) {
      const plat::Vec2 centre = plat::ui::worldCentre(node);
      if (centre.x < 0 || centre.y < 0 || centre.x >= 640 || centre.y >= 1136) continue;
      ++checked;
      EXPECT_TRUE(boxShows(canvas, node)) << sweep::scenePath(node) << " draws nothing";
    }
  }
  EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace zarn
