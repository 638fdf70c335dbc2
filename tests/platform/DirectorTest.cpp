/*
 * Drives the director frame by frame and checks what happens in which order: scene changes, the
 * stages of one frame, work posted to the main thread, and what reset clears. Most tests put a
 * scene in place, hang callbacks on its nodes that write to a local list, step some frames and
 * compare the list. The count of live Probe objects shows when nodes are really freed. The view
 * tests then check the arithmetic between window and design sizes, and the last one the lifetime
 * of the application instance.
 */
#include <gtest/gtest.h>

#include <thread>

#include "EngineFixture.h"
#include "platform/ActionInstant.h"
#include "platform/ActionInterval.h"
#include "platform/ActionManager.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Scheduler.h"

namespace {

using enginetest::EngineTest;
using enginetest::Probe;
using plat::Director;
using plat::Node;
using plat::Scene;

using DirectorTest = EngineTest;

// A scene that writes "enter" and "exit" with its name into a list owned by the test. It keeps
// only a pointer to that list, so the scene must be gone before the list is, which is why the
// tests using it end with reset.
class ProbeScene : public Scene {
public:
  static ProbeScene* create(const std::string& name, std::vector<std::string>* events) {
    auto* scene = plat::createAndInit<ProbeScene>();
    scene->setName(name);
    // The name is copied into the callback because the reference passed to create may no longer be
    // valid when the scene enters or exits.
    scene->setOnEnterCallback([events, name] { events->push_back("enter " + name); });
    scene->setOnExitCallback([events, name] { events->push_back("exit " + name); });
    return scene;
  }
};

TEST_F(DirectorTest, ReplaceSceneExitsAndFreesTheOldBeforeTheNewEnters) {
  std::vector<std::string> events;
  ProbeScene* first = ProbeScene::create("A", &events);
  first->addChild(Probe::create("a-child", &events));
  director()->runWithScene(first);
  EXPECT_EQ(director()->getRunningScene(), first);
  EXPECT_TRUE(first->isRunning());

  ProbeScene* second = ProbeScene::create("B", &events);
  // Outside a frame the change happens within the call: the events are compared before any frame
  // is stepped. Only the freeing of the old scene waits for the pool.
  director()->replaceScene(second);
  EXPECT_EQ(events,
            (std::vector<std::string>{"enter A", "enter a-child", "exit A", "exit a-child", "enter B"}));
  EXPECT_EQ(director()->getRunningScene(), second);
  frames(1);
  EXPECT_EQ(Probe::alive, 0) << "the old scene is gone after the frame's pool drain";
  director()->reset();  // while the events it reports to still exist
}

TEST_F(DirectorTest, ReplaceDuringAFrameWaitsForTheFrameToFinish) {
  std::vector<std::string> events;
  ProbeScene* first = ProbeScene::create("A", &events);
  director()->runWithScene(first);
  Scene* seenInside = nullptr;
  int ticksAfterReplace = 0;
  bool replaced = false;
  first->schedule(
      [&](float) {
        // The first tick asks for the change, and later ticks would only be counted. The count
        // must stay 0, because the old scene's schedule has to end with it.
        if (replaced) {
          ++ticksAfterReplace;
          return;
        }
        replaced = true;
        director()->replaceScene(ProbeScene::create("B", &events));
        // Read right after the request: the old scene is still the running one, since its own
        // callback is on the stack and freeing it now would pull the ground from under it.
        seenInside = director()->getRunningScene();
      },
      "switch");
  frames(1);
  EXPECT_EQ(seenInside, first);
  EXPECT_EQ(director()->getRunningScene()->getName(), "B");
  EXPECT_EQ(events, (std::vector<std::string>{"enter A", "exit A", "enter B"}));
  frames(2);
  EXPECT_EQ(ticksAfterReplace, 0) << "the old scene's callbacks were cleaned up";
  director()->reset();
}

TEST_F(DirectorTest, RunWithSceneTwiceIsRefused) {
  plat::LogCapture log;
  Scene* first = runScene();
  // The second scene is not put in place of the first; changing a running scene is left to
  // replaceScene.
  director()->runWithScene(Scene::create());
  EXPECT_EQ(director()->getRunningScene(), first);
  EXPECT_TRUE(log.contains("[Director] runWithScene"));
}

TEST_F(DirectorTest, MainLoopRunsSchedulerActionsQueueThenPool) {
  Scene* scene = runScene();
  std::vector<std::string> order;
  Probe* node = Probe::create("n");
  scene->addChild(node);
  // With interval, repeat and delay all 0 the callback runs once, in the next frame, so each stage
  // adds one entry to the list.
  node->schedule([&](float) { order.push_back("scheduler"); }, 0, 0, 0, "once");
  node->runAction(plat::CallFunc::create([&] { order.push_back("action"); }));
  plat::runOnMainThread([&] {
    order.push_back("queue");
    Probe::create("made in the queue");
  });
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"scheduler", "action", "queue"}));
  // The node in the scene is the one left alive. The Probe made by the queued task was held by the
  // pool alone, so a count of 1 proves that the pool is drained after the queue.
  EXPECT_EQ(Probe::alive, 1) << "what the queue made and dropped went with the frame's drain";
  EXPECT_EQ(director()->getTotalFrames(), 1u);
}

TEST_F(DirectorTest, TasksPostedDuringAFrameRunInTheNextFrame) {
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  std::vector<std::string> ran;
  auto post = [&ran](const std::string& what) {
    // "what" is copied because the task runs a frame later, when the argument of post is gone;
    // "ran" may be a reference as it outlives the frames. Each task posts a second one, to see in
    // which frame that one runs.
    plat::runOnMainThread([&ran, what] {
      ran.push_back(what);
      plat::runOnMainThread([&ran, what] { ran.push_back(what + " from the queue"); });
    });
  };
  node->schedule([&](float) { post("scheduler"); }, 0, 0, 0, "once");
  node->runAction(plat::CallFunc::create([&] { post("action"); }));
  // Frame one only posts, frame two runs those two tasks in the order they were posted, and frame
  // three runs what they posted. A frame takes only the tasks that were waiting when it began, so
  // a task that keeps posting itself cannot hold a frame open.
  frames(1);
  EXPECT_TRUE(ran.empty());
  frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"scheduler", "action"}));
  frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"scheduler", "action", "scheduler from the queue",
                                           "action from the queue"}));
}

TEST_F(DirectorTest, WorkFromAWorkerThreadRunsOnTheMainThreadInTheNextFrame) {
  std::thread::id mainId = std::this_thread::get_id();
  std::thread::id ranOn;
  int runs = 0;
  std::thread worker([&] {
    plat::runOnMainThread([&] {
      ranOn = std::this_thread::get_id();
      ++runs;
    });
  });
  // Joining first means the task is certainly queued, and that a count of 0 proves posting did not
  // run it on the worker.
  worker.join();
  EXPECT_EQ(runs, 0);
  frames(1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranOn, mainId);
}

TEST_F(DirectorTest, StoppedAnimationSkipsWholeFramesAndPauseSkipsOnlyTime) {
  Node* node = Node::create();
  runScene()->addChild(node);
  int ticks = 0, tasks = 0;
  node->schedule([&](float) { ++ticks; }, "t");
  director()->stopAnimation();
  plat::runOnMainThread([&] { ++tasks; });
  // While stopped, the main loop returns without ticking, running tasks or counting the frame. The
  // posted task is not lost but waits.
  frames(3);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(tasks, 0);
  EXPECT_EQ(director()->getTotalFrames(), 0u);
  director()->startAnimation();
  director()->pause();
  frames(1);
  EXPECT_EQ(ticks, 0);
  // Paused frames still empty the queue, so the task posted while stopped runs now, although the
  // scheduler gets no time.
  EXPECT_EQ(tasks, 1);
  director()->resume();
  frames(1);
  // One tick and not five: frames missed while stopped or paused are not made up for.
  EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, ResetTearsEverythingDown) {
  Scene* scene = runScene();
  scene->addChild(Probe::create("p"));
  scene->getChildByName("p")->runAction(plat::DelayTime::create(10));
  scene->getChildByName("p")->schedule([](float) {}, "t");
  // Both settings are moved away from their defaults so that the checks after reset can show them
  // restored, the interval from 1/30 back to 1/60.
  director()->setAnimationInterval(1.0f / 30);
  director()->setDisplayStats(true);
  frames(2);
  director()->reset();
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  EXPECT_EQ(director()->getOpenGLView(), nullptr);
  EXPECT_EQ(Probe::alive, 0);
  EXPECT_EQ(director()->getScheduler()->count(), 0u);
  EXPECT_EQ(director()->getActionManager()->getNumberOfTargets(), 0u);
  EXPECT_EQ(director()->getTotalFrames(), 0u);
  EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 60);
  EXPECT_FALSE(director()->isDisplayStats());
  // An empty pool shows that reset drains it too, instead of leaving released objects for a next
  // frame that may not come.
  EXPECT_EQ(plat::AutoreleasePool::getInstance().size(), 0u);
}

TEST_F(DirectorTest, AnimationIntervalRefusesNonPositive) {
  plat::LogCapture log;
  director()->setAnimationInterval(0.02f);
  director()->setAnimationInterval(0);
  EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 0.02f);
  // Exactly one line: the valid 0.02 is taken silently and the 0 is refused, leaving the earlier
  // value in place.
  EXPECT_EQ(log.count("[Director]"), 1u);
}

// One policy with the sizes it must give. winSize is the design size after the policy has adjusted
// it, the visible values are the part of it that the window shows, and the scales are window
// pixels per design unit.
struct PolicyCase {
  const char* name;
  plat::ResolutionPolicy policy;
  plat::Size winSize;
  plat::Size visibleSize;
  plat::Vec2 visibleOrigin;
  float scaleX, scaleY;
};

class GLViewPolicyTest : public EngineTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(GLViewPolicyTest, FitsTheDesignIntoTheFrame) {
  const PolicyCase& c = GetParam();
  // The frame of 480 by 800 has other proportions than the design of 640 by 1136: the width ratio
  // is 0.75 and the height ratio about 0.704. Each policy is a different way of settling that.
  plat::GLView* view = plat::GLView::createWithRect("Zarn", plat::Rect(0, 0, 480, 800));
  view->setDesignResolutionSize(640, 1136, c.policy);
  director()->setOpenGLView(view);
  // Compared with a tolerance because the table holds rounded numbers, such as 1066.67 for 800 /
  // 0.75.
  EXPECT_NEAR(director()->getWinSize().width, c.winSize.width, 0.01);
  EXPECT_NEAR(director()->getWinSize().height, c.winSize.height, 0.01);
  EXPECT_NEAR(director()->getVisibleSize().width, c.visibleSize.width, 0.01);
  EXPECT_NEAR(director()->getVisibleSize().height, c.visibleSize.height, 0.01);
  EXPECT_NEAR(director()->getVisibleOrigin().x, c.visibleOrigin.x, 0.01);
  EXPECT_NEAR(director()->getVisibleOrigin().y, c.visibleOrigin.y, 0.01);
  EXPECT_NEAR(view->getScaleX(), c.scaleX, 1e-4);
  EXPECT_NEAR(view->getScaleY(), c.scaleY, 1e-4);
}

// NoBorder takes the larger ratio, 0.75: 800 / 0.75 = 1066.67 units of height are visible, and
// half of the 69.33 cut off, 34.67, is the origin. ShowAll takes the smaller ratio, so the whole
// design fits. FixedHeight keeps 1136 and widens the design to 480 / 0.704 = 681.6, while
// FixedWidth keeps 640 and shortens it to 1066.67. ExactFit scales each axis by its own ratio.
INSTANTIATE_TEST_SUITE_P(Cases, GLViewPolicyTest,
                         ::testing::Values(PolicyCase{"ExactFit",
                                                      plat::ResolutionPolicy::EXACT_FIT,
                                                      {640, 1136},
                                                      {640, 1136},
                                                      {0, 0},
                                                      0.75f,
                                                      800.0f / 1136},
                                           PolicyCase{"NoBorder",
                                                      plat::ResolutionPolicy::NO_BORDER,
                                                      {640, 1136},
                                                      {640, 1066.67f},
                                                      {0, 34.67f},
                                                      0.75f,
                                                      0.75f},
                                           PolicyCase{"ShowAll",
                                                      plat::ResolutionPolicy::SHOW_ALL,
                                                      {640, 1136},
                                                      {640, 1136},
                                                      {0, 0},
                                                      800.0f / 1136,
                                                      800.0f / 1136},
                                           PolicyCase{"FixedHeight",
                                                      plat::ResolutionPolicy::FIXED_HEIGHT,
                                                      {681.6f, 1136},
                                                      {681.6f, 1136},
                                                      {0, 0},
                                                      800.0f / 1136,
                                                      800.0f / 1136},
                                           PolicyCase{"FixedWidth",
                                                      plat::ResolutionPolicy::FIXED_WIDTH,
                                                      {640, 1066.67f},
                                                      {640, 1066.67f},
                                                      {0, 0},
                                                      0.75f,
                                                      0.75f}),
                         [](const ::testing::TestParamInfo<PolicyCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST_F(DirectorTest, ViewKeepsTitleZoomAndConvertsWindowPoints) {
  plat::GLView* view = plat::GLView::createWithRect("Zarn", plat::Rect(0, 0, 160, 284), 2.0f);
  ASSERT_NE(view, nullptr);
  view->setDesignResolutionSize(640, 1136, plat::ResolutionPolicy::EXACT_FIT);
  director()->setOpenGLView(view);
  EXPECT_EQ(view->getViewName(), "Zarn");
  // The zoom multiplies the frame: 160 by 284 at 2 gives 320 by 568, half the design size on each
  // axis.
  EXPECT_EQ(view->getFrameSize(), plat::Size(320, 568));
  // Window points count y from the top, design points from the bottom. With a scale of 0.5, x
  // becomes 160 * 2 = 320 and y becomes 1136 - 142 * 2 = 852.
  plat::Vec2 gl = director()->convertToGL(plat::Vec2(160, 142));
  EXPECT_FLOAT_EQ(gl.x, 320);
  EXPECT_FLOAT_EQ(gl.y, 852);
  plat::Vec2 ui = director()->convertToUI(gl);
  EXPECT_FLOAT_EQ(ui.x, 160);
  EXPECT_FLOAT_EQ(ui.y, 142);

  plat::LogCapture log;
  // A frame with no width is refused with null and a log line, since the scales could not be
  // worked out from it.
  EXPECT_EQ(plat::GLView::createWithRect("bad", plat::Rect(0, 0, 0, 10)), nullptr);
  EXPECT_TRUE(log.contains("[GLView]"));
}

TEST_F(DirectorTest, ContextAttributesAreKeptUntilReset) {
  // The attributes are static and not tied to a view, so a value set here would reach later tests
  // if reset did not put the default of 8 stencil bits back.
  plat::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 0});
  EXPECT_EQ(plat::GLView::getGLContextAttrs().stencilBits, 0);
  director()->reset();
  EXPECT_EQ(plat::GLView::getGLContextAttrs().stencilBits, 8);
}

// The smallest application that can be created: the three overrides only satisfy the abstract
// base, as the test looks at nothing but the instance pointer.
class CountingApp : public plat::Application {
public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

TEST(Application, InstanceIsTheLiveDelegate) {
  EXPECT_EQ(plat::Application::getInstance(), nullptr);
  {
    // The inner block sets the lifetime: constructing the object registers it as the instance, and
    // its destruction at the closing brace must clear the pointer again, or getInstance would
    // return a dead object.
    CountingApp app;
    EXPECT_EQ(plat::Application::getInstance(), &app);
  }
  EXPECT_EQ(plat::Application::getInstance(), nullptr);
}

}  // namespace
