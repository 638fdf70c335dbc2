// Windows closed while their own code is on the stack: a jump raised from a
// window's event handler that closes every window, and a yes/no dialog
// asked by a window that a scene change closes. Run under AddressSanitizer
// these are use-after-free reports when they go wrong; the counters below
// make them fail in a plain build too.
#include <gtest/gtest.h>

#include <string>

#include "JumpFixture.h"
#include "core/ResponderManager.h"
#include "platform/MainThread.h"
#include "platform/Ref.h"
#include "ui/framework/JumpUtil.h"
#include "ui/framework/TipsPanelAskModule.h"

namespace zarn {

// A test event of this file's own.
ZARN_EVENT(kGoEvent, 990001);

namespace {

using test::jumpCalls;

// A registered window that asks, jumps and keeps using its members after.
class CallerWindow : public test::PlainFake {
public:
  explicit CallerWindow(ModuleType type) : test::PlainFake(type) { ++alive; }
  ~CallerWindow() override { --alive; }
  void listResponder() override { m_responderIds = {kGoEvent}; }
  void show() override { ResponderManager::add(this); }
  void handleResponder(int id, ...) override {
    if (id != kGoEvent) return;
    JumpUtil::DoJump(jump, "");
    aliveAfterJump = alive;
    ++handled;
    label = jump + " handled";
  }
  std::string jump;
  int handled = 0;
  int answers = 0;
  std::string label;
  static inline int alive = 0;
  static inline int aliveAfterJump = -1;
};

class FreedUnderCallerTest : public test::JumpTest {
protected:
  void SetUp() override {
    JumpTest::SetUp();
    CallerWindow::alive = 0;
    CallerWindow::aliveAfterJump = -1;
    m_modules->setBuilder(module::kItemTips, test::builderOf<CallerWindow>(module::kItemTips));
  }
  void TearDown() override {
    plat::drainMainThreadQueue();
    JumpTest::TearDown();
  }
  // Opened over a scene, held by its layer only.
  CallerWindow* openCaller(ModuleType scene) {
    enterScene(scene);
    auto* caller = dynamic_cast<CallerWindow*>(m_modules->showModule(module::kItemTips));
    endFrame();
    return caller;
  }
};

// Jump 26 closes every window in the city; jump 10 first changes the scene
// from the world map to the city, which closes them too.
TEST_F(FreedUnderCallerTest, AJumpRaisedByAWindowsEventHandlerClosesItOnlyAfterTheHandler) {
  for (const char* jump : {"26;1", "10"}) {
    SCOPED_TRACE(jump);
    CallerWindow* caller = openCaller(std::string(jump) == "10" ? module::kWorld : module::kMainCity);
    ASSERT_NE(caller, nullptr);
    caller->jump = jump;
    ResponderManager::dispatch<kGoEvent>();
    EXPECT_EQ(CallerWindow::aliveAfterJump, 1);
    EXPECT_EQ(caller->label, std::string(jump) + " handled");
    EXPECT_EQ(m_modules->getModule(module::kItemTips), caller);
    // The next frame runs the jump.
    plat::drainMainThreadQueue();
    endFrame();
    EXPECT_EQ(CallerWindow::alive, 0);
    EXPECT_EQ(m_modules->getModule(module::kItemTips), nullptr);
    EXPECT_EQ(m_modules->getCureSceneModuleType(), module::kMainCity);
  }
}

TEST_F(FreedUnderCallerTest, AJumpRunsOnceInTheNextFrameWithItsArrow) {
  JumpUtil::DoJump("2", "1;3");
  EXPECT_EQ(m_modules->getModule(module::kArmy), nullptr);
  plat::drainMainThreadQueue();
  EXPECT_NE(m_modules->getModule(module::kArmy), nullptr);
  EXPECT_NE(arrowWindow(), nullptr);
  EXPECT_EQ(jumpCalls(), std::vector<std::string>{"show 43 0"});
  plat::drainMainThreadQueue();
  EXPECT_EQ(jumpCalls().size(), 1u);
}

// Closes every window from its own handler of the city's arrival and then
// writes to itself: the bus holds it through the call.
class ClosingWindow : public test::PlainFake {
public:
  explicit ClosingWindow(ModuleType type) : test::PlainFake(type) { ++alive; }
  ~ClosingWindow() override { --alive; }
  void listResponder() override { m_responderIds = {kEventCityShown}; }
  void show() override { ResponderManager::add(this); }
  void handleResponder(int id, ...) override {
    if (id != kEventCityShown) return;
    ModuleManager::Instance()->removeAllModules();
    aliveInHandler = alive;
    label = "closed everything";
    ++handled;
  }
  std::string label;
  int handled = 0;
  static inline int alive = 0;
  static inline int aliveInHandler = -1;
};

TEST_F(FreedUnderCallerTest, AWindowThatClosesEveryWindowInItsOwnHandlerLivesUntilTheHandlerReturns) {
  ClosingWindow::alive = 0;
  m_modules->setBuilder(module::kItemTips, test::builderOf<ClosingWindow>(module::kItemTips));
  enterScene(module::kMainCity);
  auto* window = dynamic_cast<ClosingWindow*>(m_modules->showModule(module::kItemTips));
  ASSERT_NE(window, nullptr);
  endFrame();
  ASSERT_EQ(window->getReferenceCount(), 1u) << "held by its layer only";
  ResponderManager::dispatch<kEventCityShown>();
  EXPECT_EQ(ClosingWindow::aliveInHandler, 1);
  EXPECT_EQ(ClosingWindow::alive, 0) << "freed once the bus lets go";
  EXPECT_EQ(m_modules->getModule(module::kItemTips), nullptr);
}

// "Yes" after the scene changed must not reach the window that asked.
TEST_F(FreedUnderCallerTest, ADialogAskedByAWindowClosesWithItOnASceneChange) {
  CallerWindow* caller = openCaller(module::kWorld);
  ASSERT_NE(caller, nullptr);
  auto* dialog = dynamic_cast<TipsPanelAskModule*>(m_modules->showTipAskModule(
      caller, "t", "Leave?", "t", "OK", "Cancel", [caller] { ++caller->answers; },
      [caller] { --caller->answers; }));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->hasOwner());
  plat::RefGuard keep(dialog);
  endFrame();
  m_modules->showModule(module::kMainCity);
  EXPECT_EQ(CallerWindow::alive, 0);
  EXPECT_EQ(dialog->getParent(), nullptr);
  EXPECT_FALSE(dialog->hasOwner());
  dialog->onYesClick();
  dialog->onNoClick();
}

}  // namespace
}  // namespace zarn
