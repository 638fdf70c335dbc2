// The window registry over small fake windows: opening and reopening,
// scenes and the HUD, the empty-table event, building popups by id, the
// shortcuts, and windows freed in the same frame as their replacement.
#include "support/TestPaths.h"
#include "ui/framework/ModuleManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "core/FakeClock.h"
#include "core/Time.h"
#include "data/BuildingModel.h"
#include "data/GameFuncModel.h"
#include "data/GuildModel.h"
#include "data/PlayerModel.h"
#include "data/UpCheckModel.h"
#include "data/template/GuideTemplates.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/campaign/WorldModule.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/city/building/QueueListModule.h"
#include "ui/framework/BaseCommonPanelModule.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPanelInfoModule.h"
#include "ui/shell/GameFuncOpenModule.h"
#include "ui/shell/GameNoticeDetailModule.h"
#include "ui/shell/MainFaceModule.h"

namespace zarn {
namespace {

using test::EventCounter;

// What the fakes did, in order ("show 40", "remove 3", "free 40").
std::vector<std::string> g_log;
// Counts the living FakeWindow, RecordingFace and ResDetailPanel objects through their
// constructors and destructors. Real windows such as WorldModule or the recording notice detail
// are not in it, so a test that opens those must not expect them here.
int g_alive = 0;
// Goes up each time a fake is asked for its responder ids. It stays 0 for a window that was freed
// without being asked.
int g_listed = 0;

// What the registry asked of a fake through the interfaces of the windows
// it stands for; an empty slot ignores the call.
struct FakeCalls {
  // The scene can be null when the HUD is refreshed with no scene open.
  std::function<void(BaseUIModule* face, BaseUIModule* scene)> updateFaceForModule;
  std::function<void(BaseUIModule* face, bool show)> showFaceWorldBtn;
  std::function<void(BaseUIModule* popup, int tab)> showBuildingTab;
  // The first flag tells a notice from the city's queue from one asked for directly.
  std::function<void(BaseUIModule* window, bool fromCity, const std::string& title, const std::string& text)>
      setNoticeDetail;
  std::function<void(BaseUIModule* popup, const GameFuncOpenTemplate& row)> setFuncOpenData;
};
// SetUp assigns an empty set, so callbacks that captured a finished test's locals by reference are
// gone before the next test runs.
FakeCalls g_calls;

// One class for every type, answering each interface the registry may ask;
// a building popup without a layout for the types 15 to 21 built elsewhere.
class FakeWindow : public BuildingBaseModule {
public:
  explicit FakeWindow(ModuleType type) : BuildingBaseModule(type) { ++g_alive; }
  ~FakeWindow() override {
    --g_alive;
    // The type is written as a number, so log expectations read like "free 40". The entry marks
    // the moment of destruction, which can come later than "remove" while something else still
    // holds the window.
    g_log.push_back("free " + std::to_string(getModuleType()));
  }
  // Goes straight to BaseUIModule::init(), leaving out the building popup's own init(), because a
  // fake has no popup layout. The base runs first even when initOk is false, so a failing fake has
  // still been through the common part.
  bool init() override { return BaseUIModule::init() && initOk; }
  void listResponder() override {
    // Counted before the ids are handed over, so even a window with an empty id list shows that it
    // was asked.
    ++g_listed;
    m_responderIds = ids;
  }
  void handleResponder(int id, ...) override { events.push_back(id); }
  // Does not call the base show(); it only records the call, joins the bus and runs the test's
  // hook. Placing the window on a layer is therefore left to the registry, or to onShow for the
  // HUD.
  void show() override {
    ++shows;
    // Taken at the moment of the call, so a building id stored only after show() would be seen
    // here as the old value.
    idAtShow = getBuildingId();
    g_log.push_back("show " + std::to_string(getModuleType()));
    // Joining here makes the window a receiver of whatever `ids` holds. The test of a window
    // listening for the none-left event counts two receivers because of this line.
    ResponderManager::add(this);
    if (onShow) onShow(this);
  }
  void remove() override {
    ++removes;
    g_log.push_back("remove " + std::to_string(getModuleType()));
    // Dropping the parent's reference frees the window at once if the frame pool has already let
    // go of it; otherwise it lives until the end of the frame. Several expected logs and alive
    // counts depend on that difference.
    removeFromParent();
  }

  plat::Node* getTabView(int) override { return nullptr; }
  // Reports the tab first and then lets the base store it, since the building tests read it back
  // with getCurTab().
  void showTab(int tab) override {
    if (g_calls.showBuildingTab) g_calls.showBuildingTab(this, tab);
    BuildingBaseModule::showTab(tab);
  }

  // Set to false through the builder's setUp to make init() fail.
  bool initOk = true;
  // The building id as show() saw it, to be compared with the one asked for.
  short idAtShow = 0;
  int shows = 0;
  int removes = 0;
  // Event ids the window will listen for; they must be filled in before show(), which joins the
  // bus.
  std::vector<int> ids;
  std::vector<int> events;
  std::function<void(FakeWindow*)> onShow;
};

// The builder of a fake of that type; `made` (when given) sees each one.
ModuleManager::Builder fake(ModuleType type, std::function<void(FakeWindow*)> setUp = nullptr) {
  // The hook is copied into the builder, so it runs for each window built, and before init(),
  // which is what lets it clear initOk in time.
  return [type, setUp]() -> BaseUIModule* {
    auto* window = new FakeWindow(type);
    if (setUp) setUp(window);
    if (!window->init()) {
      // Nothing else owns the window yet, so a failed init has to delete it here. The registry
      // gets null and g_alive is back to its old value before the call returns.
      delete window;
      return nullptr;
    }
    // From here the frame pool holds a reference until endFrame(). A window that is never put on a
    // layer is freed then, and one replaced within the same frame survives until then.
    window->autorelease();
    return window;
  };
}

// Gives null for a null module and for the real windows, so a caller that may meet either has to
// check the result.
FakeWindow* asFake(BaseUIModule* module) { return dynamic_cast<FakeWindow*>(module); }

// The real function-open pop-up, telling what the registry handed it.
class RecordingFuncOpen : public GameFuncOpenModule {
public:
  // The real window takes the row first, then the test is told. A null row is passed on to the
  // real window but not reported, because the callback takes a reference.
  void setData(const GameFuncOpenTemplate* row) override {
    GameFuncOpenModule::setData(row);
    if (g_calls.setFuncOpenData && row) g_calls.setFuncOpenData(this, *row);
  }
  void show() override {
    // Counted before the real show() runs; setFuncOpenData reads this counter to prove that the
    // row arrived while it was still 0.
    ++shows;
    GameFuncOpenModule::show();
  }
  int shows = 0;
};

// The real notice detail, telling what the registry asked it to show.
class RecordingNoticeDetail : public GameNoticeDetailModule {
public:
  void setNoticeContent(const std::string& title, const std::string& text) override {
    GameNoticeDetailModule::setNoticeContent(title, text);
    // The queue flag is read from the window itself at this moment, so the registry must have set
    // it before the content for a city notice to be reported as one.
    if (g_calls.setNoticeDetail) g_calls.setNoticeDetail(this, fromNoticeQueue(), title, text);
  }
};

// The real HUD, telling what the registry asked of it.
class RecordingFace : public MainFaceModule {
public:
  RecordingFace() { ++g_alive; }
  ~RecordingFace() override {
    --g_alive;
    // Uses the same format as the fakes, with 4 as the HUD's type, so one log can hold both.
    g_log.push_back("free 4");
  }
  void updateForModule(ModuleType sceneType) override {
    // The scene's layout sets the button itself; only the registry's own calls count.
    m_inLayout = true;
    MainFaceModule::updateForModule(sceneType);
    m_inLayout = false;
    // Reported only after the layout is finished. The scene is read from the registry rather than
    // from the argument, which shows whether the registry had already stored the new scene when it
    // refreshed the HUD.
    if (g_calls.updateFaceForModule) g_calls.updateFaceForModule(this, ModuleManager::Instance()->getSceneModule());
  }
  void showWorldBtn(bool show) override {
    MainFaceModule::showWorldBtn(show);
    // The real button is switched in both cases; only the report is held back while
    // updateForModule() is running.
    if (g_calls.showFaceWorldBtn && !m_inLayout) g_calls.showFaceWorldBtn(this, show);
  }
  // True only while the real updateForModule() runs, to tell the layout's own showWorldBtn() calls
  // from the registry's.
  bool m_inLayout = false;
};

// Gives each test a registry whose quest, city, HUD and notice builders are cleared, a counter on
// the bus for the none-left event and a captured log. A test then installs the builders it needs,
// or lets open() install fakes.
class ModuleManagerTest : public test::WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_log.clear();
    g_calls = FakeCalls();
    g_alive = 0;
    g_listed = 0;
    // The fake takes the real quest window's place.
    modules().setBuilder(module::kQuest, {});
    ResponderManager::add(&m_noneLeft);
    // The fakes stand in for the city and the HUD unless a test asks for the real HUD.
    modules().setBuilder(module::kMainCity, nullptr);
    // With no builder registered, open() puts in a plain fake of the type; a builder that the test
    // sets first is kept.
    modules().setBuilder(module::kMainFace, nullptr);
    // The test of a notice that cannot open depends on this slot being empty.
    modules().setBuilder(module::kNoticeDetail, nullptr);
  }
  void TearDown() override {
    // The counter leaves the bus before the base fixture takes its world down. The alive count is
    // checked only afterwards, because tests may end with windows still open and those are freed
    // by that teardown.
    ResponderManager::remove(&m_noneLeft);
    WindowTest::TearDown();
    EXPECT_EQ(g_alive, 0) << "fake windows left alive";
  }

  // Opened through the registry and left to the layers, as at the end of a frame.
  FakeWindow* open(ModuleType type) {
    // A builder the test installed itself wins over the plain fake.
    if (!modules().hasBuilder(type)) modules().setBuilder(type, fake(type));
    FakeWindow* window = asFake(modules().showModule(type));
    // Lets the pool drop its reference, so that afterwards the layer alone keeps the window and a
    // later removal frees it at once. The result is null when the builder makes a real window;
    // fetch those through the registry instead.
    endFrame();
    return window;
  }
  // The HUD places itself on its layer.
  void installFace() {
    modules().setBuilder(module::kMainFace, fake(module::kMainFace, [](FakeWindow* face) {
                           face->onShow = [](FakeWindow* self) {
                             // show() can come again for a HUD that is already placed, and adding
                             // a node that has a parent would be wrong.
                             if (!self->getParent()) LayerManager::FaceLayer()->addChild(self);
                           };
                         }));
  }
  void installRealFace() { modules().setBuilder(module::kMainFace, &plat::createAndInit<RecordingFace>); }

  // Starts at 0 for each test; tests set it back to 0 after their preparations to count only the
  // step under test.
  EventCounter m_noneLeft{kEventNoModuleLeft};
  plat::LogCapture m_capture;
};

TEST_F(ModuleManagerTest, OpeningATypeTwiceGivesOneRaisedWindowShownAgainWithTheSound) {
  modules().setBuilder(module::kBag, fake(module::kBag));
  FakeWindow* bag = asFake(modules().showModule(module::kBag));
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->getParent(), LayerManager::ModuleLayer());
  EXPECT_EQ(modules().getModule(module::kBag), bag);
  EXPECT_EQ(bag->shows, 1);
  EXPECT_EQ(panelOpenSounds(), 1);
  // Kept to prove that the window opened next lies above the bag, and that the bag climbs over it
  // again when asked for a second time.
  const int firstZ = bag->getLocalZOrder();
  open(41);
  EXPECT_GT(modules().getModule(module::kPetDetail)->getLocalZOrder(), firstZ);

  // Asked again for another layer: the open one is raised, not moved.
  EXPECT_EQ(modules().showModuleInLayer(module::kBag, LayerManager::PanelLayer()), bag);
  EXPECT_EQ(bag->shows, 2);
  // One sound for the bag, one for window 41 and one for the bag shown again: a repeated opening
  // is announced like a first one.
  EXPECT_EQ(panelOpenSounds(), 3);
  EXPECT_GT(bag->getLocalZOrder(), modules().getModule(module::kPetDetail)->getLocalZOrder());
  EXPECT_EQ(bag->getParent(), LayerManager::ModuleLayer());
  EXPECT_EQ(modules().getModuleTypes(), (std::vector<ModuleType>{module::kBag, module::kPetDetail}));
  EXPECT_EQ(LayerManager::ModuleLayer()->getChildrenCount(), 2u);
  EXPECT_EQ(m_noneLeft.count, 0);
}

TEST_F(ModuleManagerTest, TypesWithoutAWindowHereOpenNothingQuietly) {
  // Building popups and the information dialog have openers of their own.
  for (ModuleType type : {module::kSilingbu, module::kJuntuan, module::kNongtian, module::kTipsInfo})
    modules().setBuilder(type, fake(type));
  // Two reasons for refusal are mixed here. Types such as 8 have no builder, while the building
  // popups and the information dialog have one from the loop above and are still turned away.
  // Since g_alive stays 0, their builders were not even run.
  for (ModuleType type :
       {8, 9, module::kSilingbu, module::kJuntuan, module::kNongtian, module::kTipsInfo, 200}) {
    EXPECT_EQ(modules().showModule(type), nullptr) << type;
  }
  EXPECT_TRUE(m_capture.contains("[ModuleManager::showModuleInLayer] no window of type 8 to open"));
  EXPECT_TRUE(m_capture.contains("[ModuleManager::showModuleInLayer] type 15 is not opened here"));
  EXPECT_TRUE(modules().getModuleTypes().empty());
  EXPECT_EQ(g_alive, 0);
  EXPECT_EQ(panelOpenSounds(), 0);
  EXPECT_EQ(m_noneLeft.count, 0);
}

TEST_F(ModuleManagerTest, AWindowThatFailsItsInitIsFreedWithoutAnEvent) {
  // The fake deletes itself inside the builder, so the registry sees a plain null and must leave
  // no entry, sound or event behind.
  modules().setBuilder(module::kBag, fake(module::kBag, [](FakeWindow* window) { window->initOk = false; }));
  EXPECT_EQ(modules().showModule(module::kBag), nullptr);
  EXPECT_EQ(g_alive, 0);
  EXPECT_EQ(m_noneLeft.count, 0);
  EXPECT_EQ(panelOpenSounds(), 0);
  EXPECT_TRUE(modules().getModuleTypes().empty());
}

TEST_F(ModuleManagerTest, AWindowOfAnotherTypeIsRefused) {
  // The builder sits in the bag's slot but makes a window of type 41. Accepting it would file a
  // window under a type it does not report as its own.
  modules().setBuilder(module::kBag, fake(module::kPetDetail));
  EXPECT_EQ(modules().showModule(module::kBag), nullptr);
  EXPECT_TRUE(m_capture.contains("the window built for type 40 has type 41"));
  // The refused window was already handed to the pool, so it goes at the end of the frame and not
  // during the call.
  endFrame();
  EXPECT_EQ(g_alive, 0);
  EXPECT_TRUE(modules().getModuleTypes().empty());
}

// The switch, the login type asked for and the type that must really open.
struct LoginCase {
  bool sdkControl;
  ModuleType asked;
  ModuleType opened;
};

class LoginTest : public ModuleManagerTest, public testing::WithParamInterface<LoginCase> {};

TEST_P(LoginTest, TheSdkSwitchChoosesTheLoginScreen) {
  const LoginCase& c = GetParam();
  if (!c.sdkControl) {
    // A configuration of its own, read the way start-up reads it.
    const std::filesystem::path root = m_testWorld.scratch / "res";
    std::filesystem::create_directories(root);
    std::ofstream(root / "GameConfig.xml") << "<GameConfig><sdkControl value=\"false\"/></GameConfig>";
    plat::FileUtils::getInstance()->setResourceRoot(root.string());
    m_config->init();
    // The scratch folder holds nothing but the configuration, so the real assets must be back
    // before a window or layout is loaded.
    plat::FileUtils::getInstance()->setResourceRoot(ZARN_ASSETS_DIR);
  }
  ASSERT_EQ(m_config->sdkControl(), c.sdkControl);
  modules().setBuilder(module::kLogin, fake(module::kLogin));
  modules().setBuilder(module::kPCLogin, fake(module::kPCLogin));
  BaseUIModule* login = modules().showModule(c.asked);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->getModuleType(), c.opened);
  EXPECT_EQ(modules().getCureSceneModuleType(), c.opened);
  EXPECT_EQ(login->getParent(), LayerManager::SceneLayer());
}

// The type asked for makes no difference: with the switch on both 10 and 1 open 1, with it off
// both open 10.
INSTANTIATE_TEST_SUITE_P(Switch, LoginTest,
                         testing::Values(LoginCase{true, 10, 1}, LoginCase{true, 1, 1},
                                         LoginCase{false, 1, 10}, LoginCase{false, 10, 10}));

TEST_F(ModuleManagerTest, ShowingTheCityOverTheWorldClosesInOrder) {
  installRealFace();
  std::vector<BaseUIModule*> faceFor;
  g_calls.updateFaceForModule = [&](BaseUIModule* face, BaseUIModule* scene) {
    EXPECT_EQ(face, modules().getMainFace());
    faceFor.push_back(scene);
    // Logged among the fakes' entries so that the order of the HUD's refresh can be checked too; 0
    // stands for no scene.
    g_log.push_back("face for " + std::to_string(scene ? scene->getModuleType() : 0));
  };
  modules().setBuilder(module::kMainCity, fake(module::kMainCity));
  modules().setBuilder(module::kWorld, fake(module::kWorld));
  modules().setBuilder(module::kBag, fake(module::kBag));
  open(4);
  open(3);
  open(40);
  FakeWindow* quest = open(76);
  // Hidden, the quest window stays in the table but no longer keeps the none-left event from
  // firing.
  quest->setVisible(false);
  plat::Node* shell = plat::Node::create();
  // A bare node the registry knows nothing about, to show that a scene change empties the battle
  // layer itself.
  LayerManager::BattleLayer()->addChild(shell);
  g_log.clear();
  m_noneLeft.count = 0;

  FakeWindow* city = asFake(modules().showSceneModule(2));
  ASSERT_NE(city, nullptr);
  // The old scene is asked to remove itself, while the bag is only detached and so leaves "free
  // 40" without a "remove 40". The quest window leaves no entry because it is kept. The new scene
  // is shown before the HUD is refreshed for it. Both frees happen within the call because open()
  // had already ended the frames they were built in.
  EXPECT_EQ(g_log, (std::vector<std::string>{"remove 3", "free 3", "free 40", "show 2", "face for 2"}));
  EXPECT_EQ(city->getParent(), LayerManager::SceneLayer());
  EXPECT_EQ(LayerManager::BattleLayer()->getChildrenCount(), 0u);
  EXPECT_EQ(modules().getModuleTypes(), (std::vector<ModuleType>{module::kQuest}));
  EXPECT_FALSE(quest->isVisible());
  EXPECT_NE(modules().getMainFace(), nullptr) << "only a login screen closes the HUD";
  // Only a lower bound, since each destroyed window runs the check again.
  EXPECT_GE(m_noneLeft.count, 1);
  // The scene is neither raised nor announced with a sound.
  EXPECT_EQ(city->getLocalZOrder(), 0);
  EXPECT_EQ(modules().getModule(module::kWorld), nullptr);
  EXPECT_EQ(modules().getModule(module::kMainCity), city);
}

// The scene asked for, whether it can be built, and whether the HUD must survive the change.
struct FaceCase {
  ModuleType scene;
  bool withBuilder;
  bool faceKept;
};

class SceneFaceTest : public ModuleManagerTest, public testing::WithParamInterface<FaceCase> {};

TEST_P(SceneFaceTest, OnlyTheLoginScreensCloseTheHUD) {
  const FaceCase& c = GetParam();
  installFace();
  open(4);
  FakeWindow* face = asFake(modules().getMainFace());
  ASSERT_NE(face, nullptr);
  modules().setBuilder(c.scene, c.withBuilder ? fake(c.scene) : ModuleManager::Builder());
  BaseUIModule* scene = modules().showSceneModule(c.scene);
  EXPECT_EQ(scene != nullptr, c.withBuilder);
  EXPECT_EQ(modules().getMainFace() != nullptr, c.faceKept);
  endFrame();
  // One for the HUD if kept and one for the scene if built: scene 2 gives 1 + 1 = 2, login 1 with
  // a builder gives 0 + 1 = 1, and login 1 without a builder gives 0, as the HUD is closed even
  // though nothing opens in its place.
  EXPECT_EQ(g_alive, (c.faceKept ? 1 : 0) + (c.withBuilder ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneFaceTest,
                         testing::Values(FaceCase{2, true, true}, FaceCase{3, true, true},
                                         FaceCase{12, true, true}, FaceCase{7, true, true},
                                         FaceCase{1, true, false}, FaceCase{10, true, false},
                                         FaceCase{1, false, false}));

TEST_F(ModuleManagerTest, ANonSceneTypeLeavesTheOldSceneClosed) {
  open(2);
  ASSERT_NE(modules().getSceneModule(), nullptr);
  // The type is turned down only after the old scene has been closed, so a wrong type leaves no
  // scene at all rather than the previous one.
  EXPECT_EQ(modules().showSceneModule(40), nullptr);
  EXPECT_TRUE(m_capture.contains("[ModuleManager::showSceneModule] module is not scene module!!!"));
  EXPECT_EQ(modules().getSceneModule(), nullptr);
  EXPECT_EQ(modules().getCureSceneModuleType(), -1);
  EXPECT_EQ(g_alive, 0);
}

TEST_F(ModuleManagerTest, NoneLeftWhenOnlyTheArrowTheNoticesAndAHiddenQuestWindowRemain) {
  open(93);
  open(34);
  FakeWindow* quest = open(76);
  open(40);
  m_noneLeft.count = 0;
  modules().removeModule(module::kBag);
  // The arrow, the notices and the quest window are left. The first two are ignored, so the
  // visible quest window alone holds the event back.
  EXPECT_EQ(m_noneLeft.count, 0) << "a visible quest window still counts";

  open(40);
  quest->setVisible(false);
  modules().removeModule(module::kBag);
  // The same removal as before, but now the quest window is hidden and nothing left in the table
  // counts.
  EXPECT_EQ(m_noneLeft.count, 1);
  // Every destroyed window checks again.
  modules().removeModule(module::kArrow);
  EXPECT_EQ(m_noneLeft.count, 2);
  EXPECT_EQ(modules().getModuleTypes(), (std::vector<ModuleType>{module::kResNotice, module::kQuest}));
}

TEST_F(ModuleManagerTest, RemoveAllModulesHidesTheQuestWindowAndKeepsIt) {
  FakeWindow* quest = open(76);
  m_noneLeft.count = 0;
  modules().removeAllModules();
  EXPECT_EQ(modules().getModule(module::kQuest), quest);
  EXPECT_FALSE(quest->isVisible());
  EXPECT_EQ(quest->removes, 0);
  // No window was destroyed here, as the only one open was merely hidden. The event therefore
  // comes from removeAllModules() itself and not from a destructor.
  EXPECT_EQ(m_noneLeft.count, 1);
  // The others are detached, not asked to remove themselves.
  FakeWindow* bag = open(40);
  open(93);
  modules().removeAllModules();
  // Only the quest window lives on. The bag and the arrow were freed within the call, so `bag`
  // must not be followed from here on.
  EXPECT_EQ(g_alive, 1);
  EXPECT_EQ(modules().getModuleTypes(), (std::vector<ModuleType>{module::kQuest}));
  (void)bag;
}

TEST_F(ModuleManagerTest, AWindowListeningForNoneLeftIsNotCalledWhileItIsFreed) {
  modules().setBuilder(
      40, fake(module::kBag, [](FakeWindow* window) { window->ids = {kEventNoModuleLeft}; }));
  FakeWindow* bag = open(40);
  ASSERT_NE(bag, nullptr);
  // The fixture's counter and the bag, which joined the bus in its show().
  EXPECT_EQ(m_bus->receiverCount(kEventNoModuleLeft), 2u);
  modules().removeModule(module::kBag);
  EXPECT_EQ(g_alive, 0);
  // The bag's own destruction sets off the event it listens for. It has to be off the bus by then,
  // or the event would be delivered to a half-destroyed window; the counter still gets it exactly
  // once.
  EXPECT_EQ(m_noneLeft.count, 1);
  EXPECT_EQ(m_bus->receiverCount(kEventNoModuleLeft), 1u);
}

TEST_F(ModuleManagerTest, AWindowThatNeverJoinedTheBusIsFreedWithoutListingItsIds) {
  // A tab view: type -1, never shown.
  auto* view = asFake(fake(-1)());
  ASSERT_NE(view, nullptr);
  // The builder was called directly, so the pool held the only reference and this frees the view.
  endFrame();
  EXPECT_EQ(g_alive, 0);
  // Leaving the bus by asking for the ids would be needless here, because the view never joined
  // it.
  EXPECT_EQ(g_listed, 0);
  EXPECT_EQ(m_noneLeft.count, 1) << "its destructor still runs the check";
}

// The first three fields set up the world, the others say what must come of it. For example, id 39
// with shopOpen opens window 79 and no popup.
struct BuildingCase {
  short buildingId;
  bool locked;
  bool shopOpen;
  ModuleType popup;   // the popup returned, 0 for none
  ModuleType opened;  // a registered window besides the popup, 0 for none
  const char* call;   // what the model call left behind, "" for nothing
  int sounds;
};

class BuildingIdTest : public ModuleManagerTest, public testing::WithParamInterface<BuildingCase> {};

TEST_P(BuildingIdTest, EachBuildingIdOpensWhatBelongsToIt) {
  const BuildingCase& c = GetParam();
  // The popups built elsewhere; the others are the real ones.
  for (ModuleType type = 16; type <= 21; ++type) modules().setBuilder(type, fake(type));
  modules().setBuilder(module::kShop, fake(module::kShop));
  test::UiRecorder shown;
  shown.install();
  test::FakeClock clock;
  Time time;
  // Gives the clock a value that can be recognised later in the guild model.
  clock.advanceMs(1234);
  // Every slot of the build queue is bought already.
  PlayerModel player;
  CdQueueInfoData slot;
  slot.queueType = 1;
  slot.opened = true;
  player.saveCdDatas({slot});
  GuildModel guild;
  BuildingModel buildings;
  BuildingInfoData academy;
  academy.buildingType = 7;
  // The shop's condition below asks for building 7 at level 5, so 5 just meets it and 1 does not.
  academy.level = c.shopOpen ? 5 : 1;
  academy.name = "Academy";
  std::vector<BuildingInfoData> records{academy};
  if (c.locked) {
    // Needs a headquarters the player does not have.
    BuildingInfoData locked;
    locked.buildingType = c.buildingId;
    PreBuildingInfoData needs;
    needs.buildingType = 1;
    needs.level = 5;
    locked.preBuildings = {needs};
    // No record of building type 1 exists, so the requirement of level 5 cannot be met and the
    // building stays locked.
    records.push_back(locked);
  }
  buildings.saveBuildingDatas(records);
  // The shop opens with the academy at level 5.
  GameFuncTemplate::Destroy();
  GameFuncTemplate::Init();
  GameFuncTemplate shop;
  shop.id = 1;
  shop.funcId = 163;
  shop.condition = 2;
  shop.param1 = 7;
  shop.param2 = 5;
  GameFuncTemplate::Instance()->add(shop);
  GameFuncModel funcs;
  BuildingBaseModule* popup = modules().showBuildingModule(c.buildingId, nullptr);
  if (c.popup == 0) {
    EXPECT_EQ(popup, nullptr);
  } else {
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getModuleType(), c.popup);
    EXPECT_EQ(popup->getParent(), LayerManager::ModuleLayer());
    EXPECT_EQ(popup->getBuildingId(), c.buildingId);
    // Only the popups of types 16 to 21 are fakes in these cases. For the real ones the cast gives
    // null and the check is skipped.
    if (FakeWindow* fake = asFake(popup)) {
      EXPECT_EQ(fake->idAtShow, c.buildingId) << "stored before show()";
    }
    EXPECT_EQ(popup->getCurTab(), 1);
    EXPECT_EQ(modules().getBuildingModuleByBID(c.buildingId), popup);
  }
  if (c.opened != 0) {
    ASSERT_NE(modules().getModule(c.opened), nullptr);
    // A window that is no popup but belongs to a building goes on the panel layer, while popups go
    // on the module layer.
    EXPECT_EQ(modules().getModule(c.opened)->getParent(), LayerManager::PanelLayer());
  }
  std::vector<ModuleType> expected;
  if (c.popup != 0) expected.push_back(c.popup);
  if (c.opened != 0) expected.push_back(c.opened);
  EXPECT_EQ(modules().getModuleTypes(), expected);
  shown.collect();
  std::vector<std::string> calls = shown.calls;
  // A guild request leaves no notice for the recorder. The model's time, equal to the clock's
  // 1234, is the evidence that it was made, and it is turned into a call of its own to fit the
  // table.
  if (guild.openGuildTime == 1234) calls.push_back("openGuildRequest");
  if (*c.call) {
    EXPECT_EQ(calls, (std::vector<std::string>{c.call}));
  } else {
    EXPECT_TRUE(calls.empty());
  }
  // Asking for a building by id makes one sound even when nothing opens, as for the unknown id 99.
  // The shop adds a second one because it is opened as a window in its own right.
  EXPECT_EQ(panelOpenSounds(), c.sounds);
  shown.reset();
  // The table is global, so the row added above must not reach the next case.
  GameFuncTemplate::Destroy();
}

// Id 39 comes twice to cover both sides of the shop's condition: at academy level 5 window 79
// opens, at level 1 only a notice appears. Id 2 likewise comes unlocked, giving popup 16, and
// locked, giving the unlock notice.
INSTANTIATE_TEST_SUITE_P(Ids, BuildingIdTest,
                         testing::Values(BuildingCase{2, false, false, 16, 0, "", 1},
                                         BuildingCase{19, false, false, 29, 0, "", 1},
                                         BuildingCase{28, false, false, 22, 0, "", 1},
                                         BuildingCase{37, false, false, 27, 0, "", 1},
                                         BuildingCase{32, false, false, 0, 0, "notice|queue_alreay_opened_max", 1},
                                         BuildingCase{38, false, false, 0, 0, "openGuildRequest", 1},
                                         BuildingCase{39, false, true, 0, 79, "", 2},
                                         BuildingCase{39, false, false, 0, 0,
                                                      "notice|game_func_open_building_level_tip", 1},
                                         BuildingCase{2, true, false, 0, 0, "notice|building_unlock_tip", 1},
                                         BuildingCase{99, false, false, 0, 0, "", 1}));

TEST_F(ModuleManagerTest, ABuildingPopupIsAlwaysBuiltAnewOnTheAskedTab) {
  modules().setBuilder(module::kJungongchang, fake(module::kJungongchang));
  std::vector<int> tabs;
  g_calls.showBuildingTab = [&](BaseUIModule*, int tab) { tabs.push_back(tab); };
  ASSERT_NE(modules().showBuildingModule(module::kJungongchang, 2, 1), nullptr);
  // Without this the pool would still hold the first popup, and "free 16" could not come before
  // "show 16" below. The next test covers that other case.
  endFrame();
  g_log.clear();
  BaseUIModule* second = modules().showBuildingModule(module::kJungongchang, 2, 2);
  ASSERT_NE(second, nullptr);
  // The old popup is gone before the new one is shown, so two of the same type do not overlap on
  // the layer.
  EXPECT_EQ(g_log, (std::vector<std::string>{"remove 16", "free 16", "show 16"}));
  EXPECT_EQ(tabs, (std::vector<int>{1, 2}));
  EXPECT_EQ(modules().getModule(module::kJungongchang), second);
  EXPECT_EQ(g_alive, 1) << "the old popup went at once";
  // No sound for a popup opened by type; 28 is never opened.
  EXPECT_EQ(panelOpenSounds(), 0);
  modules().setBuilder(module::kJuntuan, fake(module::kJuntuan));
  EXPECT_EQ(modules().showBuildingModule(module::kJuntuan, 38, 1), nullptr);
}

TEST_F(ModuleManagerTest, AWindowReplacedInTheFrameItWasMadeLeavesTheTableConsistent) {
  modules().setBuilder(module::kJungongchang, fake(module::kJungongchang));
  BaseUIModule* first = modules().showBuildingModule(module::kJungongchang, 2, 1);
  BaseUIModule* second = modules().showBuildingModule(module::kJungongchang, 2, 2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, first);
  // Both were built in this frame. The first is off its layer but still held by the pool, so its
  // destructor runs when the table slot already belongs to the second.
  EXPECT_EQ(g_alive, 2) << "the first waits for the end of the frame";
  endFrame();
  EXPECT_EQ(g_alive, 1);
  // The late destructor must clear the slot only if it still points to the dying window; otherwise
  // the second popup would stay on screen while the registry had forgotten it.
  EXPECT_EQ(modules().getModule(module::kJungongchang), second);
  EXPECT_EQ(second->getParent(), LayerManager::ModuleLayer());
  modules().removeModule(module::kJungongchang);
  EXPECT_TRUE(modules().getModuleTypes().empty());

  // Closed and reopened in one frame: the same window goes back on its layer.
  modules().setBuilder(module::kBag, fake(module::kBag));
  BaseUIModule* bag = modules().showModule(module::kBag);
  modules().removeModule(module::kBag);
  // Detached but not yet destroyed, because the pool still holds the window built a moment ago.
  // That is why the next call can give back the same object.
  EXPECT_EQ(bag->getParent(), nullptr);
  EXPECT_EQ(modules().showModule(module::kBag), bag);
  EXPECT_EQ(bag->getParent(), LayerManager::ModuleLayer());
  endFrame();
  EXPECT_EQ(modules().getModule(module::kBag), bag);
  EXPECT_EQ(g_alive, 1);

  // The HUD and the scene rebuilt twice in one frame keep the newer ones.
  installFace();
  modules().setBuilder(module::kMainCity, fake(module::kMainCity));
  modules().showModule(module::kMainFace);
  BaseUIModule* face = modules().showModule(module::kMainFace);
  modules().showModule(module::kMainCity);
  BaseUIModule* city = modules().showModule(module::kMainCity);
  endFrame();
  EXPECT_EQ(modules().getMainFace(), face);
  EXPECT_EQ(modules().getSceneModule(), city);
  // The newer HUD and the newer city. The bag from the part above is gone as well, closed by the
  // change of scene.
  EXPECT_EQ(g_alive, 2);
}

TEST_F(ModuleManagerTest, OpeningAWindowSetsTheScenesWorldOrCityButton) {
  installRealFace();
  std::vector<std::string> calls;
  g_calls.showFaceWorldBtn = [&](BaseUIModule*, bool show) {
    // Only calls made outside the HUD's own layout arrive here, so opening the city does not count
    // although it sets the button too.
    calls.push_back(show ? "face world on" : "face world off");
  };
  open(4);
  open(2);
  open(93);
  open(34);
  EXPECT_TRUE(calls.empty()) << "the arrow and the notices leave the button alone";
  open(40);
  // With the city as scene, opening an ordinary window switches the HUD's world button off.
  EXPECT_EQ(calls, (std::vector<std::string>{"face world off"}));
  calls.clear();
  // The real world map: its bottom bar shows either its world or its city button.
  modules().setBuilder(module::kWorld, &plat::createAndInit<WorldModule>);
  open(3);
  auto* world = modules().getModule<WorldModule>(module::kWorld);
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->getBottomUI(), nullptr);
  // Gives "world" or "city" for the button that is visible, "worldcity" if both are and an empty
  // string if neither is, so a bar showing both would fail the comparison.
  const auto barButton = [world] {
    const auto shown = [world](const char* path) {
      plat::Node* button = DisplayUtil::FindChildByName(world->getBottomUI(), path);
      return button && button->isVisible();
    };
    return std::string(shown("Layer.btn_world") ? "world" : "") + (shown("Layer.btn_maincity") ? "city" : "");
  };
  EXPECT_EQ(barButton(), "city");
  open(41);
  EXPECT_TRUE(calls.empty()) << "the HUD's button is the city's";
  // Over the world map the same step acts on the map's own bar: the city button gives way to the
  // world button and the HUD is left alone.
  EXPECT_EQ(barButton(), "world");
  calls.clear();
  // Scene 12 has neither button to switch, so a window opened over it must not reach the HUD.
  open(12);
  open(42);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(ModuleManager::isTypeEffectWorldBtn(module::kArrow));
  EXPECT_FALSE(ModuleManager::isTypeEffectWorldBtn(module::kResNotice));
  EXPECT_TRUE(ModuleManager::isTypeEffectWorldBtn(module::kQuest));
}

TEST_F(ModuleManagerTest, SceneLookupsAndRemovingTheScene) {
  EXPECT_EQ(modules().getCureSceneModuleType(), -1);
  FakeWindow* city = open(2);
  EXPECT_EQ(modules().getModule(module::kWorld), nullptr);
  EXPECT_EQ(modules().getModule(module::kMainCity), city);
  modules().removeModule(module::kMainCity);
  EXPECT_EQ(modules().getSceneModule(), nullptr);
  EXPECT_EQ(modules().getSceneType(), 2) << "the type keeps its value";
  // Unlike getSceneType(), this one answers -1 as soon as no scene window is open. Use it to learn
  // what is on screen, and the other for the last scene type set.
  EXPECT_EQ(modules().getCureSceneModuleType(), -1);
  EXPECT_EQ(g_alive, 0);
  // A scene freed with its layer is forgotten too.
  open(3);
  // Frees the scene without going through the registry, whose pointer would dangle if the window's
  // end did not clear it.
  LayerManager::SceneLayer()->removeAllChildren();
  EXPECT_EQ(modules().getSceneModule(), nullptr);
  // And the HUD freed behind the registry's back.
  installFace();
  open(4);
  LayerManager::FaceLayer()->removeAllChildren();
  EXPECT_EQ(modules().getMainFace(), nullptr);
  EXPECT_EQ(g_alive, 0);
}

// A scene of 0 means that none is opened before the notice is asked for.
struct NoticeCase {
  bool fromCity;
  ModuleType scene;
  int level;
  bool opens;
};

class NoticeTest : public ModuleManagerTest, public testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeTest, TheCityNoticeWaitsForTheCityAndLevelFive) {
  const NoticeCase& c = GetParam();
  if (c.scene != 0) open(c.scene);
  modules().setBuilder(module::kNoticeDetail, &plat::createAndInit<RecordingNoticeDetail>);
  PlayerModel player;
  player.getMutableHuman().level = c.level;
  std::string got;
  g_calls.setNoticeDetail = [&](BaseUIModule*, bool fromCity, const std::string& title, const std::string& text) {
    got = (fromCity ? "city " : "") + title + "/" + text;
  };
  EXPECT_EQ(modules().showNoticeDetail("T", "body", c.fromCity), c.opens);
  EXPECT_EQ(modules().getModule(module::kNoticeDetail) != nullptr, c.opens);
  // Stays empty when the notice is refused, which shows that no content was set on a window that
  // was then dropped.
  EXPECT_EQ(got, c.opens ? std::string(c.fromCity ? "city " : "") + "T/body" : "");
  // Once open, a second notice waits.
  if (c.opens) {
    EXPECT_FALSE(modules().showNoticeDetail("U", "more", c.fromCity));
  }
}

// Levels 4 and 5 in the city lie on either side of the limit. Level 10 does not help over the
// world map or without a scene, while a notice from outside the city queue opens even at level 0
// with no scene.
INSTANTIATE_TEST_SUITE_P(Notices, NoticeTest,
                         testing::Values(NoticeCase{true, 2, 4, false}, NoticeCase{true, 3, 10, false},
                                         NoticeCase{true, 0, 10, false}, NoticeCase{true, 2, 5, true},
                                         NoticeCase{false, 0, 0, true}, NoticeCase{false, 3, 1, true}));

TEST_F(ModuleManagerTest, ANoticeThatCannotOpenIsReportedAsNotShown) {
  // SetUp left the notice detail without a builder, so nothing can be made and the caller must
  // hear false, not a success.
  EXPECT_FALSE(modules().showNoticeDetail("T", "body", false));
}

TEST_F(ModuleManagerTest, TheBattleScreenWaitsForItsResourcesAndOpensOnce) {
  modules().setBuilder(module::kFight, fake(module::kFight));
  EXPECT_EQ(modules().showFightModule(), nullptr);
  // The first call only asks for the resources and gives null. The caller has to come back once
  // they are loaded; the next line plays the part of the loader.
  EXPECT_EQ(m_preload->getFightState(), PreloadManager::kRequested);
  EXPECT_EQ(ModuleManager::GetFightModule(), nullptr);
  m_preload->setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
  BaseUIModule* fight = modules().showFightModule();
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->getParent(), LayerManager::ModuleLayer());
  EXPECT_EQ(ModuleManager::GetFightModule(), fight);
  // A second call gives null and not the open window, unlike showModule(). Use GetFightModule() to
  // reach the one already there.
  EXPECT_EQ(modules().showFightModule(), nullptr);
  EXPECT_TRUE(m_capture.contains("[ModuleManager::showFightModule] fight module has been exist!!!"));
}

TEST_F(ModuleManagerTest, EnteringTheGameBuildsTheMarksAndTheHUDThenTheCityWhenLoaded) {
  for (bool loaded : {false, true}) {
    SCOPED_TRACE(loaded);
    installFace();
    modules().setBuilder(module::kMainCity, fake(module::kMainCity));
    UpCheckModel checks;
    EventCounter counted(kEventCountChanged);
    // Must be on the bus before enterScene(), which sends the event while it builds the marks. It
    // is a local of this pass, so it is taken off again below.
    ResponderManager::add(&counted);
    m_preload->setGroupState(PreloadManager::kMainCity, loaded ? PreloadManager::kLoaded : 0);
    plat::AudioEngine::getInstance()->clearRecords();
    ModuleManager::enterScene();
    EXPECT_EQ(counted.count, 1) << "the marks were built";
    ResponderManager::remove(&counted);
    EXPECT_NE(modules().getMainFace(), nullptr);
    // When the city's resources are not loaded, only the HUD stands and the city is asked for;
    // otherwise the city opens within the same call.
    EXPECT_EQ(modules().getCureSceneModuleType(), loaded ? 2 : -1);
    if (!loaded) {
      EXPECT_EQ(m_preload->getMainCityState(), PreloadManager::kRequested);
    }
    EXPECT_EQ(m_audio->getBgType(), kBgCommon);
  }
}

// The real dialogs, noting what they held when the registry showed them.
std::string g_atShow;
std::string textAt(plat::Node* root, const char* path) {
  auto* text = DisplayUtil::GetChildAs<plat::ui::Text>(root, path);
  // A missing node or one of another kind gives an empty string, so it shows up as a failed
  // comparison and not as a crash.
  return text ? text->getString() : std::string();
}
std::string titleAt(plat::Node* root, const char* path) {
  auto* button = DisplayUtil::GetChildAs<plat::ui::Button>(root, path);
  return button ? button->getTitleText() : std::string();
}
// show() only notes the texts and does not call the base, so what lands in g_atShow is exactly
// what the registry had filled in by then.
class NotedInfo : public TipsPanelInfoModule {
public:
  void show() override {
    g_atShow = textAt(m_pContentNode, "txt_title") + "/" + textAt(m_pContentNode, "txt_tips") + "/" +
               titleAt(m_pContentNode, "btn_yes");
  }
};
class NotedAsk : public TipsPanelAskModule {
public:
  // Leaves out the body text, so the note for a question reads "Q/yes".
  void show() override { g_atShow = textAt(m_pContentNode, "txt_title") + "/" + titleAt(m_pContentNode, "btn_yes"); }
};

TEST_F(ModuleManagerTest, TheDialogsGoOnTheTopLayerOutsideTheTable) {
  modules().setBuilder(module::kTipsInfo, &plat::createAndInit<NotedInfo>);
  modules().setBuilder(module::kTipsAsk, &plat::createAndInit<NotedAsk>);
  g_atShow.clear();
  BaseUIModule* dialog = modules().showTipInfoModule("T", "text", "ok");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getParent(), LayerManager::TopLayer());
  EXPECT_EQ(g_atShow, "T/text/ok") << "filled before show()";
  int yesCalls = 0;
  auto* ask = dynamic_cast<TipsPanelAskModule*>(modules().showTipAskModule(
      nullptr, "Q", "text", "", "yes", "no", [&] { ++yesCalls; }, nullptr));
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->getParent(), LayerManager::TopLayer());
  // The later dialog lies above the earlier one, although both are on the same layer.
  EXPECT_GT(ask->getLocalZOrder(), dialog->getLocalZOrder());
  EXPECT_EQ(g_atShow, "Q/yes");
  ask->onYesClick();
  EXPECT_EQ(yesCalls, 1);
  // Dialogs stay out of the table, so getModule() cannot find them and the pointer returned at
  // opening is the only handle from the registry.
  EXPECT_TRUE(modules().getModuleTypes().empty());
  EXPECT_EQ(modules().getModule(module::kTipsAsk), nullptr);
  EXPECT_EQ(panelOpenSounds(), 2);
}

TEST_F(ModuleManagerTest, TheFunctionOpenPopUpTakesTheNextQueuedFunction) {
  // Two things are missing in turn: first the builder, then the model that holds the queue. Either
  // one alone is enough for a null.
  EXPECT_EQ(ModuleManager::showGameFuncOpenModule(), nullptr);
  modules().setBuilder(ModuleManager::kFuncOpenBuilder, &plat::createAndInit<RecordingFuncOpen>);
  EXPECT_EQ(ModuleManager::showGameFuncOpenModule(), nullptr) << "no game-function model";
  // One function waits to be presented.
  GameFuncOpenTemplate::Destroy();
  GameFuncOpenTemplate::Init();
  GameFuncOpenTemplate row;
  row.id = 7;
  row.conditionId = 2;
  row.param1 = "7";
  row.param2 = "5";
  GameFuncOpenTemplate::Instance()->add(row);
  BuildingModel buildings;
  BuildingInfoData academy;
  academy.buildingType = 7;
  // Below the row's level 5 on purpose: if the function were already open when initFuncOpenData()
  // ran, there would be nothing new to present.
  academy.level = 1;
  buildings.saveBuildingDatas({academy});
  GameFuncModel funcs;
  funcs.initFuncOpenData();
  // Building 7 reaches level 5, which meets the row's condition and puts function 7 in the queue.
  funcs.updateCurFuncOpenData(7, 5, true);
  int given = 0;
  g_calls.setFuncOpenData = [&](BaseUIModule* popup, const GameFuncOpenTemplate& data) {
    EXPECT_EQ(dynamic_cast<RecordingFuncOpen*>(popup)->shows, 0) << "the row is handed over before show()";
    given = data.id;
  };
  BaseUIModule* popup = ModuleManager::showGameFuncOpenModule();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getParent(), LayerManager::PanelLv3Layer());
  EXPECT_EQ(dynamic_cast<RecordingFuncOpen*>(popup)->shows, 1);
  EXPECT_EQ(given, 7);
  EXPECT_TRUE(m_capture.contains("[ModuleManager::showGameFuncOpenModule ]"));
  // The one waiting function was taken by the call before, so the queue is empty.
  EXPECT_EQ(ModuleManager::showGameFuncOpenModule(), nullptr);
  EXPECT_TRUE(modules().getModuleTypes().empty());
  GameFuncOpenTemplate::Destroy();
}

// A plain window of another kind under a building id's type.
class PlainPanel : public BaseCommonPanelModule {
public:
  // The default lets createAndInit() build it without arguments. For another type the test has to
  // create, init and autorelease the panel by hand.
  explicit PlainPanel(ModuleType type = module::kShop) : BaseCommonPanelModule(type) {}
};

TEST_F(ModuleManagerTest, TheQueueListOpensOnTheAskedTab) {
  auto* list = dynamic_cast<QueueListModule*>(modules().showQueueListModule(3));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getCurTab(), 3);
  // The list is already open, so the same window is given back and only its tab changes.
  EXPECT_EQ(modules().showQueueListModuleInLayer(2, LayerManager::PanelLayer()), list);
  EXPECT_EQ(list->getCurTab(), 2);
}

TEST_F(ModuleManagerTest, WhatIsOpenUnderABuildingTypeButIsNoPopupIsNotTakenForOne) {
  // Building 39's type is the shop; 38's type 28 is never a popup.
  modules().setBuilder(module::kShop, [] { return plat::createAndInit<PlainPanel>(); });
  ASSERT_NE(modules().showModule(module::kShop), nullptr);
  // A window is open under the shop's type, but it is no building popup. The lookup must answer
  // null and not hand it out as one.
  EXPECT_EQ(modules().getBuildingModuleByBID(39), nullptr);
  EXPECT_EQ(modules().getBuildingModuleByBID(38), nullptr);
  // A builder that makes no popup for a popup type opens nothing.
  modules().setBuilder(module::kNongtian, []() -> BaseUIModule* {
    auto* panel = new PlainPanel(module::kNongtian);
    panel->init();
    panel->autorelease();
    return panel;
  });
  // Building 24 leads to type 31, whose builder makes a PlainPanel here. The result is checked for
  // being a popup before it is used.
  EXPECT_EQ(modules().showBuildingModule(24, nullptr), nullptr);
  EXPECT_TRUE(m_capture.contains("[ModuleManager::showBuildingModule] the window of type 31 is no building popup"));
  // The refused panel belongs to the pool alone and is freed here.
  endFrame();
}

// A real frame window from its layout, closed by a tap on its close button.
class ResDetailPanel : public BaseCommonPanelModule {
public:
  ResDetailPanel() : BaseCommonPanelModule(110) { ++g_alive; }
  ~ResDetailPanel() override { --g_alive; }
};

TEST_F(ModuleManagerTest, TappingTheCloseButtonClosesTheWindowWithItsSoundAndNoneLeft) {
  modules().setBuilder(module::kResDetail, [] { return plat::createAndInit<ResDetailPanel>(); });
  BaseUIModule* panel = modules().showModule(module::kResDetail);
  ASSERT_NE(panel, nullptr);
  // Leaves the layer as the only holder, so the tap below frees the panel at once and g_alive can
  // be checked without waiting for another frame.
  endFrame();
  ASSERT_EQ(g_alive, 1);
  m_noneLeft.count = 0;
  // Goes through the real button of the layout, so the whole way from touch to removal is covered
  // and not just the close handler.
  ASSERT_TRUE(plat::ui::tapWidget(panel->getContentRoot(), "btn_close"));
  EXPECT_EQ(g_alive, 0);
  EXPECT_EQ(modules().getModule(module::kResDetail), nullptr);
  EXPECT_EQ(played("sys_fhan"), 1);
  EXPECT_EQ(m_noneLeft.count, 1);
}

}  // namespace
}  // namespace zarn
