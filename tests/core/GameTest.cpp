/*
 * Starts the whole game through AppDelegate on a private copy of the assets and steps it frame by
 * frame with Director::mainLoop(). The first frame creates the managers, later ones run the data
 * step, and once the data are loaded and the logo has stood for more than 2.5 s the game starts
 * and asks for the login window. Other tests set disconnectCode and follow the drop: code cleared,
 * windows closed, event sent, new window asked for. Game, managers and platform objects are
 * singletons, so SetUp() and TearDown() build and destroy them around each test in a fixed order.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "battle/BattleManager.h"
#include "battle/FightConfig.h"
#include "battle/ParticleManager.h"
#include "battle/SceneManager.h"
#include "core/AudioManager.h"
#include "core/CountingNew.h"
#include "core/CustomShaderManager.h"
#include "core/Game.h"
#include "core/GameConfig.h"
#include "core/GameStage.h"
#include "core/IProcess.h"
#include "core/IResponder.h"
#include "core/LangManager.h"
#include "core/LayerManager.h"
#include "core/LocalStorage.h"
#include "core/PreloadManager.h"
#include "core/PreloadView.h"
#include "core/PreloadWait.h"
#include "core/ProcessManager.h"
#include "core/ResManager.h"
#include "core/ResponderManager.h"
#include "core/ScriptManager.h"
#include "core/Time.h"
#include "data/DataManager.h"
#include "net/CryptManager.h"
#include "net/MsgManager.h"
#include "platform/AudioEngine.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"
#include "platform/Log.h"
#include "platform/LuaEngine.h"
#include "platform/ScriptEngine.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"
#include "platform/UserDefault.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"

namespace zarn {
namespace {

constexpr float kDt = 1.0f / 60;

// Counts the frames that got as far as the process work. A frame that ends early, such as the
// start frame or a disconnect frame, leaves the count as it was.
struct CountingProcess : IProcess {
  int calls = 0;
  void process(float) override { ++calls; }
};

// Records, at the moment 100004 arrives, what the log and the game looked like.
struct DisconnectWatcher : IResponder {
  // Must be set before the watcher is registered, because handleResponder() uses it without a
  // check.
  const plat::LogCapture* log = nullptr;
  // Each event adds one entry to all four vectors, so their size is the number of events and equal
  // indexes belong to the same event.
  std::vector<std::size_t> logSizeAtEvent;
  std::vector<int> codeAtEvent;
  std::vector<bool> dataLoadedAtEvent;
  std::vector<std::size_t> windowsAtEvent;
  // When not zero, it is written to disconnectCode from inside the handler, which stands for a new
  // request that arrives during a drop.
  int rewriteCode = 0;
  void listResponder() override { m_responderIds = {kEventDisconnected}; }
  void handleResponder(int, ...) override {
    logSizeAtEvent.push_back(log->lines().size());
    codeAtEvent.push_back(Game::Instance()->disconnectCode);
    dataLoadedAtEvent.push_back(Game::Instance()->dataLoaded());
    windowsAtEvent.push_back(ModuleManager::Instance()->getModuleTypes().size());
    if (rewriteCode != 0) {
      Game::Instance()->disconnectCode = rewriteCode;
      // Makes the rewrite happen once. Otherwise each drop would order the next one and the event
      // would never stop coming.
      rewriteCode = 0;
    }
  }
};

class GameTest : public testing::Test {
protected:
  void SetUp() override {
    // Process id and test name keep test processes that run side by side out of each other's
    // folders. The name of a parameterized test contains a slash, as in "Name/0", so the path can
    // be one folder deeper. create_directories() copes with that.
    m_writable = std::filesystem::temp_directory_path() /
                 ("zarn-game-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
    plat::Director::getInstance()->reset();
    // A resource root of its own, so a test can change the configuration.
    std::filesystem::create_directories(m_writable);
    std::filesystem::copy(ZARN_ASSETS_DIR, m_writable / "res", std::filesystem::copy_options::recursive);
    // Both paths have to be set before the launch below, which already loads the logo from the
    // resource root.
    plat::FileUtils::getInstance()->setResourceRoot((m_writable / "res").string());
    plat::FileUtils::getInstance()->setWritablePath((m_writable / "data").string());
    // Owned by the fixture. A test that deletes it early must set the pointer to null, so that the
    // delete in TearDown() does nothing.
    m_app = new AppDelegate();
    m_app->initGLContextAttrs();
    ASSERT_TRUE(m_app->applicationDidFinishLaunching());
  }
  void TearDown() override {
    // Watcher and process are members of the fixture and registered by address, so they are taken
    // out before anything else is torn down, whether or not the test added them.
    ResponderManager::remove(&m_watcher);
    ProcessManager::remove(&m_process);
    // The game and its managers go while the platform singletons they use still exist. Those
    // follow below, and the folder goes last.
    delete m_app;
    delete GuideManager::Instance();  // the game leaves it to the process end
    plat::Director::getInstance()->reset();
    plat::LuaEngine::destroyInstance();
    plat::AudioEngine::destroyInstance();
    plat::SpriteFrameCache::destroyInstance();
    plat::TextureCache::destroyInstance();
    plat::UserDefault::destroyInstance();
    plat::FileUtils::destroyInstance();
    std::filesystem::remove_all(m_writable);
  }

  // Read by the first frame.
  void writeConfig(bool sdkControl) {
    // Truncates the copied file, so sdkControl is the one element left and the other settings fall
    // back to their defaults.
    std::ofstream out(m_writable / "res/GameConfig.xml", std::ios::trunc);
    out << "<config><sdkControl value=\"" << (sdkControl ? "true" : "false") << "\"/></config>";
  }

  Game* game() { return Game::Instance(); }
  // The login and network-error windows as they were before they were
  // built: the request for one is then a log line.
  static void withoutLoginWindows() {
    // An empty builder makes a request for that type end in the log line "no window of type N to
    // open", which the tests look for. The ModuleManager has to exist, so call this after the
    // first frame.
    for (ModuleType type : {module::kLogin, module::kPCLogin, module::kNetError})
      ModuleManager::Instance()->setBuilder(type, {});
  }
  // The preloader's worker gets to finish before each frame, so frames
  // count the same however fast the machine is.
  void frame(float dt = kDt) {
    // A failed ASSERT returns from this helper and not from the test, so after a timeout no frame
    // runs but the test goes on.
    ASSERT_TRUE(test::waitForPreloadWorker());
    plat::Director::getInstance()->mainLoop(dt);
  }
  // Frames until the login window was asked for; -1 when it never was.
  int framesUntilStarted(int limit) {
    // Counts from 1, so the result includes the frame in which the game started.
    for (int i = 1; i <= limit; ++i) {
      frame();
      if (game()->started()) return i;
    }
    return -1;
  }

  std::filesystem::path m_writable;
  AppDelegate* m_app = nullptr;
  CountingProcess m_process;
  DisconnectWatcher m_watcher;
  // Built together with the fixture and thus before SetUp(), so it outlives single steps of a
  // test. Tests that count lines or look for a repeated one clear it first.
  plat::LogCapture m_log;
};

TEST_F(GameTest, InitShowsTheLogoOnTheStageBeforeAnyManagerExists) {
  EXPECT_EQ(game()->startupState(), Game::kViewReady);
  EXPECT_TRUE(game()->logoShowing());
  EXPECT_EQ(Time::Instance(), nullptr);
  plat::Director* director = plat::Director::getInstance();
  ASSERT_NE(director->getOpenGLView(), nullptr);
  EXPECT_EQ(director->getWinSize(), plat::Size(640, 1136));
  EXPECT_FLOAT_EQ(director->getAnimationInterval(), kDt);
  frame();  // the scene switch happens at the end of the first frame
  ASSERT_EQ(director->getRunningScene(), game()->stage());
  // The logo, then the layer stack the first frame built above it.
  ASSERT_EQ(game()->stage()->getChildren().size(), 1u + LayerManager::kLayerCount);
  auto* logo = dynamic_cast<plat::Sprite*>(game()->stage()->getChildren()[0]);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->getFileName(), "logo.jpg");
  // The middle of the 640 x 1136 design size: 640 / 2 = 320 and 1136 / 2 = 568.
  EXPECT_EQ(logo->getPosition(), plat::Vec2(320, 568));
}

TEST_F(GameTest, TheViewAndTheContextAreTheFixedOnes) {
  plat::GLView* view = plat::Director::getInstance()->getOpenGLView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getViewName(), "Zarn");
  // Three quarters of the design size in both directions (480 / 640 = 852 / 1136 = 0.75), so
  // EXACT_FIT, which scales each axis on its own, does not distort the picture.
  EXPECT_EQ(view->getFrameSize(), plat::Size(480, 852));
  EXPECT_FLOAT_EQ(view->getFrameZoomFactor(), 1.0f);
  EXPECT_EQ(view->getDesignResolutionSize(), plat::Size(640, 1136));
  EXPECT_EQ(view->getResolutionPolicy(), plat::ResolutionPolicy::EXACT_FIT);
  EXPECT_FALSE(plat::Director::getInstance()->isDisplayStats());

  // SetUp() has already set the attributes once. Zeroing them first proves that the call below
  // writes all six.
  plat::GLView::setGLContextAttrs({0, 0, 0, 0, 0, 0});
  m_app->initGLContextAttrs();
  const plat::GLContextAttrs attrs = plat::GLView::getGLContextAttrs();
  EXPECT_EQ(std::vector<int>({attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                              attrs.depthBits, attrs.stencilBits}),
            std::vector<int>({8, 8, 8, 8, 24, 8}));
}

// Each manager's block is found among the allocations: the first frame
// makes them in one order, the game's end deletes them in another and
// leaves the guide manager.
TEST_F(GameTest, ManagersAreMadeAndDeletedInTheirFixedOrder) {
  // Has to start before the first frame, since that is where the managers are allocated.
  test::RecordAllocations record;
  frame();
  struct Manager {
    const char* name;
    const void* object;
    // The allocation that holds the object, filled in by madeAt(). It is kept for the search among
    // the deletions, when Instance() no longer leads to the object.
    const void* block = nullptr;
  };
  // The rows stand in the order of creation, and the loop below relies on it. A new manager
  // belongs at the place where the game creates it.
  Manager made[] = {{"Time", Time::Instance()},
                    {"GameConfig", GameConfig::Instance()},
                    {"LocalStorage", LocalStorage::Instance()},
                    {"ResManager", ResManager::Instance()},
                    {"DataManager", DataManager::Instance()},
                    {"SceneManager", SceneManager::Instance()},
                    {"ModuleManager", ModuleManager::Instance()},
                    {"LayerManager", LayerManager::Instance()},
                    {"GuideManager", GuideManager::Instance()},
                    {"ProcessManager", ProcessManager::Instance()},
                    {"ParticleManager", ParticleManager::Instance()},
                    {"MsgManager", MsgManager::Instance()},
                    {"FightConfig", FightConfig::Instance()},
                    {"ResponderManager", ResponderManager::Instance()},
                    {"CustomShaderManager", CustomShaderManager::Instance()},
                    {"LangManager", LangManager::Instance()},
                    {"ScriptManager", ScriptManager::Instance()},
                    {"BattleManager", BattleManager::Instance()},
                    {"AudioManager", AudioManager::Instance()},
                    {"PreloadManager", PreloadManager::Instance()},
                    {"CryptManager", CryptManager::Instance()}};
  // Starts below 0 because the first recorded position may be 0. A negative position from madeAt()
  // or deletedAt() means that the block was not found.
  long previous = -1;
  for (Manager& m : made) {
    ASSERT_NE(m.object, nullptr) << m.name;
    const long at = record.madeAt(m.object, &m.block);
    ASSERT_GE(at, 0) << m.name;
    EXPECT_GT(at, previous) << m.name << " made out of order";
    previous = at;
  }
  // Links the two lists by name. A name missing from the first list gives null.
  auto blockOf = [&made](const std::string& name) {
    for (const Manager& m : made)
      if (name == m.name) return m.block;
    return static_cast<const void*>(nullptr);
  };

  // Deletions before this point are skipped: an address freed earlier can be handed out again, and
  // its old entry would be taken for the manager's end.
  const std::size_t from = record.deletedCount();
  delete m_app;
  m_app = nullptr;
  previous = -1;
  // This is not simply the order of creation reversed: Time is made first and goes sixteenth,
  // CryptManager comes last in both. Twenty of the twenty-one managers are listed, and the missing
  // one is checked below.
  for (const char* name : {"ResponderManager",    "MsgManager",     "ParticleManager", "BattleManager",
                           "ProcessManager",      "LayerManager",   "ModuleManager",   "SceneManager",
                           "DataManager",         "ResManager",     "FightConfig",     "GameConfig",
                           "CustomShaderManager", "LangManager",    "ScriptManager",   "Time",
                           "AudioManager",        "PreloadManager", "LocalStorage",    "CryptManager"}) {
    const long at = record.deletedAt(blockOf(name), from);
    ASSERT_GE(at, 0) << name << " not deleted";
    EXPECT_GT(at, previous) << name << " deleted out of order";
    previous = at;
  }
  EXPECT_EQ(record.deletedAt(blockOf("GuideManager"), from), -1);
  EXPECT_NE(GuideManager::Instance(), nullptr);
  EXPECT_EQ(Game::Instance(), nullptr);
}

TEST_F(GameTest, FirstFrameCreatesEveryManagerAndDoesNothingElse) {
  frame();
  EXPECT_TRUE(game()->managersCreated());
  EXPECT_EQ(game()->startupState(), Game::kManagersReady);
  EXPECT_NE(Time::Instance(), nullptr);
  EXPECT_NE(ResponderManager::Instance(), nullptr);
  EXPECT_NE(CryptManager::Instance(), nullptr);
  EXPECT_NE(plat::ScriptEngineManager::getInstance()->getScriptEngine(), nullptr);
  EXPECT_TRUE(plat::LuaEngine::getInstance()->isXXTEAEnabled());
  // The logo clock starts with the second frame.
  EXPECT_FLOAT_EQ(game()->logoTime(), 0);
  // A second init cannot create the managers twice.
  Time* time = Time::Instance();
  // Calls init() on a running game and runs another frame, the point at which managers would be
  // created again. An unchanged Time pointer shows that they were not.
  game()->init();
  frame();
  EXPECT_EQ(Time::Instance(), time);
}

TEST_F(GameTest, LogoGivesWayInTheFirstFrameBeyondTwoAndAHalfSeconds) {
  frame();
  withoutLoginWindows();
  ProcessManager::add(&m_process);
  // At 1/60 s a frame, 2.5 s take about 150 frames, so 400 leaves ample room. The result is -1 if
  // the start never comes, which the next line catches.
  int started = framesUntilStarted(400);
  ASSERT_GT(started, 0);
  EXPECT_GT(game()->logoTime(), 2.5f);
  // Without the last frame's share the logo time is still within 2.5 s, so the frame before could
  // not have started the game.
  EXPECT_LE(game()->logoTime() - kDt, 2.5f);
  EXPECT_TRUE(game()->dataLoaded());
  EXPECT_FALSE(game()->logoShowing());
  // The start frame does no process work: one call fewer than frames run.
  EXPECT_EQ(m_process.calls, started - 1);
  EXPECT_TRUE(m_log.contains("no window of type 1 to open"));
  // Only the layer stack is left on the stage.
  EXPECT_EQ(game()->stage()->getChildren().size(), static_cast<std::size_t>(LayerManager::kLayerCount));
  for (plat::Node* child : game()->stage()->getChildren()) {
    EXPECT_EQ(dynamic_cast<plat::Sprite*>(child), nullptr);
  }
  // Removing the sprite is not enough: the logo's texture has to leave the cache as well.
  EXPECT_EQ(plat::TextureCache::getInstance()->getTextureForKey("logo.jpg"), nullptr);
  EXPECT_TRUE(AudioManager::Instance()->isAudioOn());
}

TEST_F(GameTest, LogoWaitsForTheDataWhenTheyComeLate) {
  frame();
  // One long frame: the logo time passes 2.5 s before the data step ran.
  frame(3.0f);
  EXPECT_FALSE(game()->dataLoaded());
  // The frame that sees the step end loads the data but does not start yet.
  frame();
  EXPECT_TRUE(game()->dataLoaded());
  EXPECT_FALSE(game()->started());
  // The logo time is long past its limit, so the first frame that begins with the data loaded is
  // the one that starts.
  frame();
  EXPECT_TRUE(game()->started());
}

TEST_F(GameTest, ManagersBuildTheLayersTheGreyShadersAndTheTextureHook) {
  frame();
  ASSERT_NE(LayerManager::TopLayer(), nullptr);
  EXPECT_EQ(LayerManager::TopLayer()->getParent(), game()->stage());
  EXPECT_NE(CustomShaderManager::Instance()->getShader(ECustomShader::Gray), nullptr);
  EXPECT_NE(CustomShaderManager::Instance()->getShader(ECustomShader::GrayETC), nullptr);
  ASSERT_GT(framesUntilStarted(400), 0);
  // The sample data mark the battle's unit sheet for alias sampling; the
  // background steps have put both sheets in the cache under their full paths.
  plat::FileUtils* files = plat::FileUtils::getInstance();
  plat::TextureCache* cache = plat::TextureCache::getInstance();
  plat::Texture2D* units = cache->getTextureForKey(files->fullPathForFilename("fight/fight_units.png"));
  ASSERT_NE(units, nullptr);
  // Nearest comes from the mark in the sample data. The icon sheet below has no such mark and
  // stays Linear, so the setting is made for single textures and not for the whole cache.
  EXPECT_EQ(units->getFilter(), plat::TextureFilter::Nearest);
  plat::Texture2D* icons = cache->getTextureForKey(files->fullPathForFilename("ui/icons.png"));
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->getFilter(), plat::TextureFilter::Linear);
}

TEST_F(GameTest, AnEmptyResourceConfigStillEndsTheDataStep) {
  // A data root with the logo and an empty "ResConfig.xml" and nothing else.
  std::filesystem::path root = m_writable / "data";
  // The same folder is the writable path set in SetUp(), so it may exist already, which
  // create_directories() accepts.
  std::filesystem::create_directories(root);
  std::filesystem::copy_file(std::filesystem::path(ZARN_ASSETS_DIR) / "logo.jpg", root / "logo.jpg");
  { std::ofstream(root / "ResConfig.xml"); }
  // The logo is up by now, but the managers are created in the next frame, so everything they read
  // comes from this nearly empty root.
  plat::FileUtils::getInstance()->setResourceRoot(root.string());
  frame();
  ASSERT_GT(framesUntilStarted(400), 0);
  EXPECT_TRUE(game()->dataLoaded());
  EXPECT_TRUE(ResManager::Instance()->getEnterList().empty());
  EXPECT_TRUE(ResManager::Instance()->getSpecialTextureList().empty());
  // Without shader files the grey programs are left out, not faked.
  EXPECT_EQ(CustomShaderManager::Instance()->getShader(ECustomShader::Gray), nullptr);
}

TEST_F(GameTest, AnEmptyResourceConfigRunsAnEmptyEnterStepAndEndsTheBackground) {
  std::filesystem::path root = m_writable / "empty";
  std::filesystem::create_directories(root / "csd/login");
  // Unlike in the test before, the loading view's layout is copied too, because the end of this
  // test looks at that view.
  std::filesystem::copy_file(std::filesystem::path(ZARN_ASSETS_DIR) / "logo.jpg", root / "logo.jpg");
  std::filesystem::copy_file(std::filesystem::path(ZARN_ASSETS_DIR) / "csd/login/loading.csb",
                             root / "csd/login/loading.csb");
  { std::ofstream(root / "ResConfig.xml"); }
  plat::FileUtils::getInstance()->setResourceRoot(root.string());
  frame();
  PreloadManager* preload = PreloadManager::Instance();
  // Stops at the very frame that loads the data, so that the group states below are seen before
  // the background step has run. Ten frames are the upper limit, and the ASSERT reports when they
  // were not enough.
  for (int i = 0; i < 10 && !game()->dataLoaded(); ++i) frame();
  ASSERT_TRUE(game()->dataLoaded());
  EXPECT_EQ(preload->getGroupState(PreloadManager::kGameData), PreloadManager::kLoaded);
  EXPECT_EQ(preload->getGroupState(PreloadManager::kBack), PreloadManager::kInBackground);
  // One item is still queued at this moment. Once it has run, the enter step and the groups
  // checked below count as loaded, although there was nothing in them to load.
  EXPECT_EQ(preload->waitingPriorities(), std::vector<int>({199}));
  for (int i = 0; i < 10 && preload->getGroupState(PreloadManager::kBack) != PreloadManager::kLoaded; ++i)
    frame();
  EXPECT_EQ(preload->getGroupState(PreloadManager::kEnter), PreloadManager::kLoaded);
  for (PreloadManager::Group g :
       {PreloadManager::kBack, PreloadManager::kMission, PreloadManager::kWorld, PreloadManager::kFight}) {
    EXPECT_EQ(preload->getGroupState(g), PreloadManager::kLoaded) << g;
  }
  EXPECT_EQ(preload->decodedCount(), 0);
  // The loading view waits hidden on the top layer.
  ASSERT_NE(preload->getLoadingView(), nullptr);
  EXPECT_EQ(preload->getLoadingView()->getParent(), LayerManager::TopLayer());
  EXPECT_FALSE(preload->getLoadingView()->isVisible());
}

TEST_F(GameTest, StartRunsOnce) {
  frame();
  withoutLoginWindows();
  ASSERT_GT(framesUntilStarted(400), 0);
  // The first start has logged its request for the login window. Without clearing that line the
  // check below would find it.
  m_log.clear();
  game()->start();
  EXPECT_FALSE(m_log.contains("no window of type"));
}

struct DisconnectCase {
  int code;
  bool sdkControl;
  // A piece of the log line expected for the window that the code leads to.
  const char* window;
};

class GameDisconnectTest : public GameTest, public testing::WithParamInterface<DisconnectCase> {};

TEST_P(GameDisconnectTest, CodeIsClearedBeforeTheDropAndTheEventPrecedesTheWindow) {
  const DisconnectCase& c = GetParam();
  // Has to come before the first frame, in which the configuration is read.
  writeConfig(c.sdkControl);
  frame();
  withoutLoginWindows();
  ASSERT_GT(framesUntilStarted(400), 0);
  // Makes sure the file written above was really used, as the expected window depends on it.
  ASSERT_EQ(GameConfig::Instance()->sdkControl(), c.sdkControl);
  m_watcher.log = &m_log;
  m_watcher.rewriteCode = 1;  // written during the drop: acted on next frame
  ResponderManager::add(&m_watcher);
  ProcessManager::add(&m_process);
  m_log.clear();

  game()->disconnectCode = c.code;
  frame();
  ASSERT_EQ(m_watcher.codeAtEvent.size(), 1u);
  // The code is already 0 when the event arrives. If it were cleared after the event, the 1 that
  // the watcher writes during the drop would be lost.
  EXPECT_EQ(m_watcher.codeAtEvent[0], 0);
  EXPECT_EQ(m_process.calls, 0) << "the disconnect frame ends after the drop";
  // The window request comes after the event.
  std::vector<std::string> lines = m_log.lines();
  // With n lines logged at the time of the event there must be n + 1 now: the drop adds one line
  // after the event, the request for the window.
  ASSERT_EQ(lines.size(), m_watcher.logSizeAtEvent[0] + 1);
  EXPECT_NE(lines.back().find(c.window), std::string::npos) << lines.back();

  frame();
  // The 1 written by the watcher is acted on in this frame, which gives the second event. The
  // watcher writes nothing this time, so the code stays 0.
  EXPECT_EQ(m_watcher.codeAtEvent.size(), 2u);
  EXPECT_EQ(game()->disconnectCode, 0);
  frame();
  EXPECT_EQ(m_watcher.codeAtEvent.size(), 2u) << "acted on once";
  // Three frames have run since the process was added. The two that handled a drop ended early, so
  // just the last one counts.
  EXPECT_EQ(m_process.calls, 1);
}

// A plain registered window.
class OpenWindow : public BaseUIModule {
public:
  OpenWindow() : BaseUIModule(kType) {}
  static constexpr ModuleType kType = 40;
  void listResponder() override {}
  void handleResponder(int, ...) override {}
  void show() override {}
  // Detaches the window from its parent node when it is closed.
  void remove() override { removeFromParent(); }
};

TEST_F(GameTest, TheDisconnectEventComesOnceEveryWindowIsGone) {
  frame();
  ASSERT_GT(framesUntilStarted(400), 0);
  ModuleManager::Instance()->setBuilder(OpenWindow::kType, &buildModule<OpenWindow>);
  ASSERT_NE(ModuleManager::Instance()->showModule(OpenWindow::kType), nullptr);
  // This window is the sole entry in the list, so the 0 expected below can be reached only by
  // closing it.
  ASSERT_EQ(ModuleManager::Instance()->getModuleTypes(), std::vector<ModuleType>{OpenWindow::kType});
  m_watcher.log = &m_log;
  ResponderManager::add(&m_watcher);
  game()->disconnectCode = Game::kToNetError;
  frame();
  ASSERT_EQ(m_watcher.windowsAtEvent.size(), 1u);
  // The list is empty by the time the event arrives, so a responder may rely on finding no open
  // window.
  EXPECT_EQ(m_watcher.windowsAtEvent[0], 0u);
}

// Code 2 leads to window 120. Code 1 leads to window 1 with sdkControl and to window 10 without
// it. The blank after 1 and 10 is needed: "type 1" alone would also be found in "type 10" and
// "type 120".
INSTANTIATE_TEST_SUITE_P(Codes, GameDisconnectTest,
                         testing::Values(DisconnectCase{2, true, "type 120"},
                                         DisconnectCase{1, true, "type 1 "},
                                         DisconnectCase{1, false, "type 10 "}));

// Run under ThreadSanitizer too: the frames here do not wait for the worker,
// so a drop acted on early resets the models while the worker creates them.
TEST_F(GameTest, ADisconnectDuringTheDataStepWaitsForItsEndAndIsActedOnOnce) {
  frame();
  withoutLoginWindows();
  m_watcher.log = &m_log;
  ResponderManager::add(&m_watcher);
  plat::Director* director = plat::Director::getInstance();
  director->mainLoop(kDt);  // starts the data step's worker
  // Guards the point of the test: the data step must be under way when the code is set, or nothing
  // would have to wait.
  ASSERT_EQ(PreloadManager::Instance()->currentPriority(), PreloadGameDatasItem::kPriority);
  game()->disconnectCode = Game::kToLogin;  // an account change from the Java side

  // The worker's pace is unknown, so the loop is limited by real time and not by a number of
  // frames. Without a limit a lost event would hang the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (m_watcher.codeAtEvent.empty() && std::chrono::steady_clock::now() < deadline) {
    // Calls mainLoop() directly, because frame() would wait for the worker and the overlap under
    // test would not occur.
    director->mainLoop(kDt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(m_watcher.codeAtEvent.size(), 1u);
  EXPECT_TRUE(m_watcher.dataLoadedAtEvent[0]) << "the drop came before the data existed";
  // The login window was asked for after the event, not before the data.
  const std::vector<std::string> lines = m_log.lines();
  // Looks at the lines logged before the event: none of them may be a request for a window.
  for (std::size_t i = 0; i < m_watcher.logSizeAtEvent[0]; ++i)
    EXPECT_EQ(lines[i].find("no window of type"), std::string::npos) << lines[i];
  EXPECT_TRUE(m_log.contains("no window of type 1 to open"));

  // Five more frames give a code that was not cleared the chance to cause a second drop.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(m_watcher.codeAtEvent.size(), 1u) << "acted on once";
  EXPECT_EQ(game()->disconnectCode, 0);
}

TEST_F(GameTest, BackgroundStopsFramesAndAudioUntilTheForeground) {
  frame();
  ASSERT_GT(framesUntilStarted(400), 0);
  ProcessManager::add(&m_process);
  m_app->applicationDidEnterBackground();
  EXPECT_FALSE(AudioManager::Instance()->isAudioOn());
  // Serves as a probe: a frame that runs would act on the code and set it to 0.
  game()->disconnectCode = 2;
  frame();
  frame();
  EXPECT_EQ(game()->disconnectCode, 2) << "no frame runs in the background";
  m_app->applicationWillEnterForeground();
  EXPECT_TRUE(AudioManager::Instance()->isAudioOn());
  frame();
  // The request was kept through the background time and is handled by the first frame after it.
  EXPECT_EQ(game()->disconnectCode, 0);
}

}  // namespace
}  // namespace zarn
