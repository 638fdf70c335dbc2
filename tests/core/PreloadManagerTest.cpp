// The preloader on copies of the sample sheets: step order and priorities,
// one image per frame, the loaded-path set, sheet images, the loading view
// and what the main-city and battle steps open. Workers really run; a frame
// that needs one waits (bounded) for its state change.
#include "support/TestPaths.h"
#include "core/PreloadManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/LangManager.h"
#include "core/PlayerFaction.h"
#include "core/PreloadView.h"
#include "core/PreloadWait.h"
#include "core/ResManager.h"
#include "data/DataManager.h"
#include "data/PlayerModel.h"
#include "net/MsgManager.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/Text.h"
#include "support/ScratchFolders.h"
#include "tools/loopback/LoopbackServer.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {
namespace {

namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 60;
// Bounds runUntil(), so a state that is never reached fails the test instead of hanging it.
constexpr int kMaxFrames = 1000;

// A group element of "ResConfig.xml" with sprite sheets.
std::string group(const std::string& element, std::initializer_list<const char*> names) {
  // For "FightLoad" and "a.plist" this gives <FightLoad><Res name="a.plist"
  // type="1"/></FightLoad>. Names are inserted without escaping, so they must not hold XML special
  // characters.
  std::string xml = "<" + element + ">";
  for (const char* name : names) xml += std::string("<Res name=\"") + name + "\" type=\"1\"/>";
  return xml + "</" + element + ">";
}

// Gives each test its own resource folder, managers and log capture, and steps the preloader by
// hand. Tests call loadConfig() first, then ask for groups, then run frames until a state is
// reached.
class PreloadManagerTest : public test::ScratchFolderTest {
protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    for (const char* dir : {"ui", "city", "fight", "mission", "world", "csd"}) {
      // The sheets are copied so that a test can add files without changing the samples. The
      // folder name is simply appended, so resRoot() has to end with a separator.
      fs::copy(fs::path(ZARN_ASSETS_DIR) / dir, resRoot() + dir, fs::copy_options::recursive);
    }
    // Which step each texture arrived in.
    plat::TextureCache::getInstance()->setCreateHook([this](plat::Texture2D* texture) {
      // Stores -1 when there is no manager or no current step. The hook holds a pointer to the
      // fixture, so the cache must be destroyed before the fixture is.
      m_created.push_back({texture->getPath(), m_preload ? m_preload->currentPriority() : -1});
    });
    m_preload = std::make_unique<PreloadManager>();
    // The step's window shows as the registry's line for a type it cannot build.
    m_modules.setBuilder(module::kMainCity, nullptr);
  }
  void TearDown() override {
    // The preloader goes first, while the caches and the scratch folder its worker may be reading
    // still exist.
    m_preload.reset();
    // The faction is static, so a 4 set by one test would otherwise choose the city sheet in the
    // next.
    PlayerFaction::set(PlayerFaction::kDefault);
    // Sprite frames refer to textures, so their cache is destroyed before the texture cache, and
    // the pool is drained after both.
    plat::SpriteFrameCache::destroyInstance();
    plat::TextureCache::destroyInstance();
    plat::AutoreleasePool::getInstance().drain();
    plat::Director::getInstance()->reset();
    ScratchFolderTest::TearDown();
  }

  // Has to run before a group is asked for, since the steps take their resources from this
  // configuration. Each call replaces the whole file.
  void loadConfig(const std::string& groups) {
    writeResource(ResManager::kConfigFile, "<ResConfig>" + groups + "</ResConfig>");
    m_res.initConfig();
  }
  PreloadManager& preload() { return *m_preload; }
  // Textures and the loaded-file set are keyed by full path, so the short names used in tests must
  // pass through here before a lookup.
  static std::string fullPath(const std::string& name) {
    return plat::FileUtils::getInstance()->fullPathForFilename(name);
  }

  // One frame of the game. Waiting before process() means the manager finds the worker's result
  // ready, which makes the number of frames repeatable. A failed ASSERT returns only from this
  // method, so callers have to look for the failure themselves.
  void frame() {
    ASSERT_TRUE(test::waitForPreloadWorker());
    m_preload->process(kDt);
  }
  // Frames until done() holds; false when it never did.
  bool runUntil(const std::function<bool()>& done) {
    // The condition is checked before each frame, so one that already holds runs no frame at all.
    for (int i = 0; i < kMaxFrames && !done(); ++i) {
      frame();
      if (testing::Test::HasFatalFailure()) return false;
    }
    // The condition is evaluated once more here, even after it ended the loop, so a callback with
    // side effects must stand a repeated call.
    return done();
  }
  bool runUntilBackgroundLoaded() {
    return runUntil(
        [this] { return preload().getGroupState(PreloadManager::kBack) == PreloadManager::kLoaded; });
  }
  // The priorities of the steps in the order they ran, until nothing waits.
  std::vector<int> stepOrder() {
    // Samples the current priority between frames and records it when it changes: 99, 99, -1, 180
    // gives {99, 180}. A step already running is recorded first. One that started and ended within
    // a single process() call would not be seen.
    std::vector<int> order;
    int last = -1;
    runUntil([&] {
      const int now = preload().currentPriority();
      if (now != -1 && now != last) order.push_back(now);
      last = now;
      // True only when nothing runs and nothing waits. The repeated call from runUntil() then sees
      // -1 and adds nothing.
      return now == -1 && preload().waitingPriorities().empty();
    });
    return order;
  }
  // The step each texture came in, by resource-relative image name.
  std::map<std::string, int> createdIn() const {
    std::map<std::string, int> steps;
    for (const auto& [path, priority] : m_created) {
      // Keeps the last folder and the file name, so a path ending in /ui/common.png becomes
      // "ui/common.png". If the same image was created twice, the later step replaces the earlier
      // one.
      steps[path.substr(path.rfind('/', path.rfind('/') - 1) + 1)] = priority;
    }
    return steps;
  }
  int createdCount(const std::string& name) const {
    int n = 0;
    // The comparison adds 1 for each match. A count above 1 means the image was turned into a
    // texture more than once.
    for (const auto& created : m_created) n += created.first == fullPath(name);
    return n;
  }

  // These three are declared before m_preload, so they also outlive it when members are destroyed
  // in reverse order.
  ResManager m_res;
  LangManager m_lang;
  ModuleManager m_modules;
  std::unique_ptr<PreloadManager> m_preload;
  // Full path of each created texture with the priority of the step it arrived in, in order of
  // creation.
  std::vector<std::pair<std::string, int>> m_created;
  plat::LogCapture m_log;
};

// The groups overlap on purpose of the tests: for faction 4 the main city's %d gives
// city/city_4.plist, which the mission group lists as well. The world and mission maps are also
// loaded by the main-city steps.
const std::string kSampleGroups =
    group("EnterLoad", {"ui/common.plist"}) +
    group("BackLoad", {"ui/icons.plist", "ui/photo.plist", "city/city_2.plist"}) +
    group("MainCityLoad", {"city/city_%d.plist"}) +
    group("MissionLoad", {"mission/mission_map.plist", "city/city_4.plist"}) +
    group("WorldLoad", {"world/world_map.plist"}) + group("FightLoad", {"fight/fight_units.plist"});

TEST_F(PreloadManagerTest, GameDataStepEndsAndQueuesTheImageSteps) {
  loadConfig(kSampleGroups);
  preload().gameDataInit();
  // At first the game-data step, priority 200, is the only one queued. The image steps from 199
  // downwards are added by the time it has ended.
  EXPECT_EQ(preload().waitingPriorities(), std::vector<int>({200}));
  ASSERT_TRUE(runUntil(
      [&] { return preload().getGroupState(PreloadManager::kGameData) == PreloadManager::kLoaded; }));
  ASSERT_NE(preload().getLoadingView(), nullptr);
  EXPECT_FALSE(preload().getLoadingView()->isVisible());
  EXPECT_EQ(preload().waitingPriorities().front(), 199);
}

// The enter step has 199. The three background sheets take 99 (icons, photo) and 98 (city_2), the
// world map 97, the mission pair 96 and the fight sheet 95. A pair never spans two groups: city_2
// and the world map stay in separate steps although each leaves a place free.
TEST_F(PreloadManagerTest, BackgroundGroupsAreCutInPairsCountingDownAcrossGroups) {
  loadConfig(kSampleGroups);
  preload().gameResInit();
  // Back (3), world (1), mission (2), fight (1), in that order.
  EXPECT_EQ(preload().waitingPriorities(), std::vector<int>({199, 99, 98, 97, 96, 95}));
  EXPECT_EQ(preload().getGroupState(PreloadManager::kBack), PreloadManager::kInBackground);

  ASSERT_TRUE(runUntil([&] { return preload().waitingPriorities().empty() && !preload().currentStep(); }));
  EXPECT_EQ(preload().getGroupState(PreloadManager::kBack), PreloadManager::kInBackground)
      << "loaded only once the queue is found empty";
  frame();
  for (PreloadManager::Group g : {PreloadManager::kEnter, PreloadManager::kBack, PreloadManager::kMission,
                                  PreloadManager::kWorld, PreloadManager::kFight}) {
    EXPECT_EQ(preload().getGroupState(g), PreloadManager::kLoaded) << g;
  }
  // The background steps leave the main-city group alone; it is loaded only when asked for.
  EXPECT_EQ(preload().getMainCityState(), PreloadManager::kNotRequested);
  // The photo sheet arrives as a .jpg because it has no .png beside its list.
  const std::map<std::string, int> expected = {
      {"ui/common.png", 199},  {"ui/icons.png", 99},          {"ui/photo.jpg", 99},
      {"city/city_2.png", 98}, {"world/world_map.png", 97},   {"mission/mission_map.png", 96},
      {"city/city_4.png", 96}, {"fight/fight_units.png", 95},
  };
  EXPECT_EQ(createdIn(), expected);
  // The frames came with their textures.
  plat::SpriteFrame* gold = plat::SpriteFrameCache::getInstance()->getSpriteFrameByName("icon_gold.png");
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->getTexture(),
            plat::TextureCache::getInstance()->getTextureForKey(fullPath("ui/icons.png")));
}

TEST_F(PreloadManagerTest, AMainCityRequestWhileBackgroundStepsWaitRunsNext) {
  loadConfig(kSampleGroups);
  // Set before the main-city step runs, because the faction decides which file the %d in its sheet
  // name means.
  PlayerFaction::set(4);
  preload().gameResInit();
  // Stops while the first background step is still running, so the request below arrives in the
  // middle of it.
  ASSERT_TRUE(runUntil([&] { return preload().currentPriority() == 99; }));

  preload().loadMainCityRes();
  EXPECT_EQ(preload().getMainCityState(), PreloadManager::kRequested);
  ASSERT_NE(preload().getLoadingView(), nullptr);
  EXPECT_TRUE(preload().getLoadingView()->isVisible());
  EXPECT_FLOAT_EQ(preload().getLoadingView()->getDuration(), 6.0f);
  // This fixture loads no texts, and a missing text key is shown as it is, so the key itself
  // becomes the format.
  EXPECT_EQ(preload().getLoadingView()->getFormat(), "load_maincity");

  // The running step 99 is finished, not interrupted. Then come the city sheet (180), the world
  // map (160) and the mission map (150), and after them the remaining background steps, which
  // still run although some of their images are already in.
  EXPECT_EQ(stepOrder(), std::vector<int>({99, 180, 160, 150, 98, 97, 96, 95}));
  EXPECT_EQ(preload().getMainCityState(), PreloadManager::kLoaded);
  EXPECT_FALSE(preload().getLoadingView()->isVisible());
  // The faction picked the sheet; the mission group's copy of it was not
  // decoded again, nor were the world and mission maps.
  const std::map<std::string, int> steps = createdIn();
  EXPECT_EQ(steps.at("city/city_4.png"), 180);
  EXPECT_EQ(steps.at("world/world_map.png"), 160);
  EXPECT_EQ(steps.at("mission/mission_map.png"), 150);
  EXPECT_EQ(steps.count("city/city_1.png"), 0u);
  // Eight different images: common, icons, photo, city_4, world_map, mission_map, city_2 and
  // fight_units. The repeated listings of city_4 and both maps add nothing.
  EXPECT_EQ(preload().decodedCount(), 8);
}

TEST_F(PreloadManagerTest, ThreeDecodedImagesReachTheCacheInThreeSuccessiveFrames) {
  loadConfig(group("EnterLoad", {"ui/common.plist", "ui/icons.plist", "ui/photo.plist"}));
  preload().gameResInit();
  frame();  // starts the enter step's worker
  // Waiting without calling process() holds the step at the point where all three images are
  // decoded and none has been handed over.
  ASSERT_TRUE(test::waitForPreloadWorker());
  const PreloadItem* step = preload().currentStep();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->getState(), PreloadItem::kDecoded);
  EXPECT_EQ(step->queuedImages(), 3u);
  plat::TextureCache* cache = plat::TextureCache::getInstance();
  EXPECT_EQ(cache->count(), 0u) << "the worker never touches the cache";
  // Each frame moves one image from the step's queue into the cache, so the count goes 1, 2, 3.
  for (std::size_t n = 1; n <= 3; ++n) {
    frame();
    EXPECT_EQ(cache->count(), n);
  }
  EXPECT_EQ(preload().currentStep(), nullptr) << "done in the frame of its last image";
  EXPECT_EQ(preload().getGroupState(PreloadManager::kEnter), PreloadManager::kLoaded);
}

TEST_F(PreloadManagerTest, AnImageListedTwiceIsDecodedOnce) {
  // Five entries name only two images. The repeats fall within one group, between the enter and
  // background groups, and between background and fight, so each kind of overlap is covered.
  loadConfig(group("EnterLoad", {"ui/common.plist", "ui/common.plist"}) +
             group("BackLoad", {"ui/icons.plist", "ui/common.plist"}) +
             group("FightLoad", {"ui/icons.plist"}));
  preload().gameResInit();
  ASSERT_TRUE(runUntilBackgroundLoaded());
  EXPECT_EQ(preload().decodedCount(), 2);
  EXPECT_EQ(createdCount("ui/common.png"), 1);
  EXPECT_TRUE(preload().isFileLoaded(fullPath("ui/common.png")));
  EXPECT_FALSE(preload().isFileLoaded(fullPath("ui/photo.jpg")));
}

TEST_F(PreloadManagerTest, ASheetTakesItsPngElseItsJpgElseIsSkipped) {
  // Of the six entries two are loaded: photo has only a .jpg, and both has a .png that is
  // preferred to its .jpg. The bare list has no image, the orphan image has no list, and the empty
  // name and the path leading out of the resource folder add nothing.
  fs::create_directories(resRoot() + "sheets");
  fs::copy_file(resRoot() + "ui/common.plist", resRoot() + "sheets/both.plist");
  fs::copy_file(resRoot() + "ui/common.png", resRoot() + "sheets/both.png");
  fs::copy_file(resRoot() + "ui/photo.jpg", resRoot() + "sheets/both.jpg");
  fs::copy_file(resRoot() + "ui/icons.plist", resRoot() + "sheets/bare.plist");
  fs::copy_file(resRoot() + "ui/icons.png", resRoot() + "sheets/orphan.png");  // its list is missing
  loadConfig(group("EnterLoad", {"ui/photo.plist", "sheets/both.plist", "sheets/bare.plist",
                                 "sheets/orphan.plist", "", "../ui/photo.plist"}));
  preload().gameResInit();
  ASSERT_TRUE(
      runUntil([&] { return preload().getGroupState(PreloadManager::kEnter) == PreloadManager::kLoaded; }));
  EXPECT_EQ(preload().decodedCount(), 2);
  plat::Texture2D* photo = plat::TextureCache::getInstance()->getTextureForKey(fullPath("ui/photo.jpg"));
  ASSERT_NE(photo, nullptr);
  // This local hides the fixture's frame() method for the rest of the test.
  plat::SpriteFrame* frame = plat::SpriteFrameCache::getInstance()->getSpriteFrameByName("photo_full.jpg");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getTexture(), photo);
  EXPECT_NE(plat::TextureCache::getInstance()->getTextureForKey(fullPath("sheets/both.png")), nullptr);
  EXPECT_EQ(createdCount("sheets/both.jpg"), 0);
  EXPECT_EQ(createdCount("sheets/orphan.png"), 0);
}

TEST_F(PreloadManagerTest, AGroupAskedForAgainOnceLoadedQueuesNothingAndShowsNoView) {
  loadConfig(kSampleGroups);
  preload().gameResInit();
  preload().loadMainCityRes();
  // The background group turns to loaded only when the queue has run empty, so by then the main
  // city and the fight images are in as well.
  ASSERT_TRUE(runUntilBackgroundLoaded());
  ASSERT_EQ(preload().getMainCityState(), PreloadManager::kLoaded);
  ASSERT_EQ(preload().getFightState(), PreloadManager::kLoaded);
  ASSERT_FALSE(preload().getLoadingView()->isVisible());
  preload().loadMainCityRes();
  preload().loadFightRes();
  // No step would be left to hide it; the caller opens the window at once.
  EXPECT_FALSE(preload().getLoadingView()->isVisible());
  EXPECT_TRUE(preload().waitingPriorities().empty());
}

TEST_F(PreloadManagerTest, EnterResourcesAreTakenOnlyUntilTheStepStarts) {
  // Built directly and never queued, so the test itself decides when the step counts as started.
  PreloadEnterResItem step(preload(), PreloadEnterResItem::kPriority);
  SResItem item{"ui/common.plist", SResItem::kSpriteSheet};
  step.addEnterRes(nullptr);
  step.addEnterRes(&item);
  // From here on additions are dropped. Of the three calls the null is ignored and the last comes
  // too late, which leaves one resource.
  step.markStarted();
  step.addEnterRes(&item);
  ASSERT_EQ(step.resources().size(), 1u);
  EXPECT_EQ(step.resources()[0].name, "ui/common.plist");
}

TEST_F(PreloadManagerTest, DeletingTheManagerWhileAWorkerDecodesIsSafe) {
  // Nine sheets give the worker enough to do that it is probably still decoding at the shutdown.
  // The checks do not depend on that, since only process() puts images into the cache.
  loadConfig(group("EnterLoad", {"ui/common.plist", "ui/icons.plist", "ui/photo.plist", "city/city_1.plist",
                                 "city/city_2.plist", "city/city_4.plist", "fight/fight_units.plist",
                                 "mission/mission_map.plist", "world/world_map.plist"}));
  preload().gameResInit();
  preload().process(kDt);  // the worker starts and is not waited for
  ASSERT_NE(preload().currentStep(), nullptr);
  // After this the step stays current but makes no progress, and its decoded images never reach
  // the cache.
  preload().shutdown();
  preload().process(kDt);
  EXPECT_NE(preload().currentStep(), nullptr) << "nothing runs after the shutdown";
  EXPECT_EQ(plat::TextureCache::getInstance()->count(), 0u);
  // Destroyed inside the test rather than in TearDown, since this deletion is what the test is
  // about.
  m_preload.reset();
}

// The loading view hides when the main city or the battle images are in,
// and the window opens only while the connection the step was asked on is
// up: not after a drop, nor after a drop and a reconnect during the step.
enum class Link { kUp, kDropped, kReconnected };

// One run: whether the battle or the main city is asked for, and what happens to the connection
// afterwards.
struct OpenCase {
  bool fight;
  Link link;
};

class PreloadOpenTest : public PreloadManagerTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(PreloadOpenTest, TheStepOpensItsWindowOnlyOnTheConnectionItWasAskedOn) {
  const OpenCase c = GetParam();
  // Without a battle window the registry's miss shows that it was asked for.
  m_modules.setBuilder(module::kFight, nullptr);
  loopback::LoopbackServer server;
  // The server must be listening before its port is read below.
  ASSERT_TRUE(server.listen());
  MsgManager transport;
  transport.setIP("127.0.0.1");
  transport.setPort(server.port());
  // The connection has to be up before the group is asked for, because the step compares it with
  // the one present when it ends.
  ASSERT_TRUE(transport.connect());

  loadConfig(kSampleGroups);
  preload().gameResInit();
  if (c.fight) {
    preload().loadFightRes();
  } else {
    preload().loadMainCityRes();
  }
  const PreloadManager::Group group = c.fight ? PreloadManager::kFight : PreloadManager::kMainCity;
  EXPECT_EQ(preload().getGroupState(group), PreloadManager::kRequested);
  EXPECT_TRUE(preload().getLoadingView()->isVisible());
  EXPECT_EQ(preload().getLoadingView()->getFormat(), c.fight ? "load_fight" : "load_maincity");
  // The player is back at the login screen, and may have logged in again.
  if (c.link != Link::kUp) transport.disconnect();
  // The reconnected case matters because the link is up again when the step ends. A plain check
  // for being connected would open the window, but the connection is no longer the one the request
  // was made on.
  if (c.link == Link::kReconnected) {
    ASSERT_TRUE(transport.connect());
  }

  // The images are loaded whatever happens to the link; only the opening of the window depends on
  // it.
  ASSERT_TRUE(runUntil([&] { return preload().getGroupState(group) == PreloadManager::kLoaded; }));
  EXPECT_FALSE(preload().getLoadingView()->isVisible());
  const char* opened = c.fight ? "no window of type 5 to open" : "no window of type 2 to open";
  const char* dropped = c.fight ? "[PreloadFightResItem] connection dropped, battle not opened"
                                : "[PreloadMainCityResItem] connection dropped, main city not opened";
  // Exactly one of the two lines is logged, and once: the registry's miss when the window was
  // asked for, or the step's own refusal.
  const bool up = c.link == Link::kUp;
  EXPECT_EQ(m_log.count(opened), up ? 1u : 0u);
  EXPECT_EQ(m_log.count(dropped), up ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(PreloadSteps, PreloadOpenTest,
                         testing::Values(OpenCase{false, Link::kUp}, OpenCase{false, Link::kDropped},
                                         OpenCase{false, Link::kReconnected}, OpenCase{true, Link::kUp},
                                         OpenCase{true, Link::kDropped}, OpenCase{true, Link::kReconnected}));

// Tests the loading view by itself, without a preloader. Time passes only through update() calls
// or, in one test, through the director's frames.
class PreloadViewTest : public testing::Test {
protected:
  void SetUp() override {
    plat::Director::getInstance()->reset();
    plat::FileUtils::getInstance()->setResourceRoot(ZARN_ASSETS_DIR);
    plat::GLView* view = plat::GLView::createWithRect("test", plat::Rect(0, 0, 640, 1136));
    view->setDesignResolutionSize(640, 1136, plat::ResolutionPolicy::EXACT_FIT);
    plat::Director::getInstance()->setOpenGLView(view);
    m_view = PreloadView::create();
    ASSERT_NE(m_view, nullptr);
    // create() follows the usual autorelease scheme, so the fixture takes its own reference to
    // keep the view through the frames, and TearDown gives it back.
    m_view->retain();
  }
  void TearDown() override {
    if (m_view) m_view->release();
    plat::Director::getInstance()->reset();
  }
  std::string text() const { return m_view->getText() ? m_view->getText()->getString() : "<none>"; }
  // The cast drops the fraction, so 37.5 reads as 37.
  int percent() const { return m_view->getBar() ? static_cast<int>(m_view->getBar()->getPercent()) : -1; }

  PreloadView* m_view = nullptr;
  plat::LogCapture m_log;
};

TEST_F(PreloadViewTest, TheLayoutHoldsTheBarAndTheTextTheViewDrives) {
  plat::Node* layout = m_view->getChildByName(PreloadView::kLayoutName);
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(dynamic_cast<plat::ui::LoadingBar*>(layout->getChildByName("LoadingBar_1")), nullptr);
  ASSERT_NE(dynamic_cast<plat::ui::Text*>(layout->getChildByName("txt_info")), nullptr);
  EXPECT_EQ(percent(), 0);
  EXPECT_FLOAT_EQ(m_view->getDuration(), 3.0f);
  // Each frame of the running scene advances it.
  plat::Scene* scene = plat::Scene::create();
  scene->addChild(m_view);
  plat::Director::getInstance()->runWithScene(scene);
  // Three frames of 0.5 s are 1.5 s of 4 s, or 37.5 percent, which both the bar check and the text
  // give as 37.
  m_view->reset(4.0f, "%d");
  for (int i = 0; i < 3; ++i) plat::Director::getInstance()->mainLoop(0.5f);
  EXPECT_EQ(percent(), 37);
  EXPECT_EQ(text(), "37");
}

// One timing case: the reset arguments, the seconds that pass in one update, and the bar value and
// text expected afterwards.
struct PercentCase {
  float duration;
  const char* format;
  float seconds;
  int percent;
  const char* text;
};

class PreloadViewPercentTest : public PreloadViewTest, public testing::WithParamInterface<PercentCase> {};

TEST_P(PreloadViewPercentTest, BarAndTextFollowTheTimePassed) {
  const PercentCase c = GetParam();
  m_view->update(5.0f);  // what came before a reset does not count
  m_view->reset(c.duration, c.format);
  m_view->update(c.seconds);
  EXPECT_EQ(percent(), c.percent);
  EXPECT_EQ(text(), c.text);
}

// A duration of 1 s is raised to 3 s, so 1.5 s gives 50 percent; 60 s of 6 s stops at 100. Only a
// format taking a single plain int is filled in, and the huge field width and the lone percent
// sign are refused too.
INSTANTIATE_TEST_SUITE_P(PreloadCases, PreloadViewPercentTest,
                         testing::Values(PercentCase{1.0f, "", 1.5f, 50, ""},  // never under 3 s
                                         PercentCase{6.0f, "Loading %d%%", 3.0f, 50, "Loading 50%"},
                                         PercentCase{6.0f, "%3d", 6.0f, 100, "100"},
                                         PercentCase{6.0f, "%d", 60.0f, 100, "100"},
                                         PercentCase{6.0f, "load_maincity", 1.5f, 25, "load_maincity"},
                                         // Conversions that do not take one int are shown as they stand.
                                         PercentCase{6.0f, "%s", 3.0f, 50, "%s"},
                                         PercentCase{6.0f, "%d of %d", 3.0f, 50, "%d of %d"},
                                         PercentCase{6.0f, "%*d", 3.0f, 50, "%*d"},
                                         PercentCase{6.0f, "%ld", 3.0f, 50, "%ld"},
                                         PercentCase{6.0f, "%99999d", 3.0f, 50, "%99999d"},
                                         PercentCase{6.0f, "50%", 3.0f, 50, "50%"}));

TEST_F(PreloadViewTest, WithoutItsLayoutThereIsNoView) {
  // Points the resource root at a folder without the layout file. The view from SetUp is untouched
  // and is still released in TearDown.
  plat::FileUtils::getInstance()->setResourceRoot(ZARN_TESTS_DIR);
  EXPECT_EQ(PreloadView::create(), nullptr);
  EXPECT_TRUE(m_log.contains("[PreloadView] create csd node of csd/login/loading.csb failed!!!"));
}

TEST_F(PreloadViewTest, AFormatThatDoesNotTakeAPercentIsLogged) {
  m_view->reset(6.0f, "%s%s");
  EXPECT_TRUE(m_log.contains("[PreloadView] format \"%s%s\" does not take a percent"));
  // The bar works although the format was refused, and a value above 100 is cut to 100.
  m_view->setLoadingValue(250);
  EXPECT_EQ(percent(), 100);
}

// The main city's names take the faction on the main thread while the
// worker may still be building the models (the game-data step).
TEST(PreloadFactionTest, TheFactionIsReadWhileTheWorkerBuildsTheModels) {
  DataManager data;
  // Atomic because the worker sets it while the main thread polls it.
  std::atomic<bool> built{false};
  std::thread worker([&] {
    data.createModels();
    built = true;
  });
  bool allDefault = true;
  long reads = 0;
  while (!built.load()) {
    // Once a read has differed, the short circuit stops further reads and the result stays false.
    // If the worker finishes before the first check, the loop body never runs and the result stays
    // true.
    allDefault = allDefault && PlayerFaction::get() == PlayerFaction::kDefault;
    ++reads;
  }
  // The models are touched on this thread only after the join, when the worker can no longer be
  // changing them.
  worker.join();
  EXPECT_TRUE(allDefault) << reads << " reads";

  // The record arrives on the main thread; the faction follows it and goes
  // with the models.
  ASSERT_NE(PlayerModel::Instance(), nullptr);
  HumanInfoData human;
  human.allianceId = 4;
  PlayerModel::Instance()->setHuman(human);
  EXPECT_EQ(PlayerFaction::get(), 4);
  data.deleteModels();
  EXPECT_EQ(PlayerFaction::get(), PlayerFaction::kDefault);
}

}  // namespace
}  // namespace zarn
