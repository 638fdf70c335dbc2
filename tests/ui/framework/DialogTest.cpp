// The yes/no and information dialogs as the registry opens them, tapped
// through the injected-touch path, and the yes/no dialog tied to the window
// it was opened for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/Log.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPanelInfoModule.h"

namespace zarn {
namespace {

// The test window borrows this type; SetUp puts its builder in place of the registered one.
constexpr ModuleType kOwnerType = module::kBag;
const std::string kConfirm = "sounds/sys_qran.ogg";
const std::string kBack = "sounds/sys_fhan.ogg";
const std::string kPanelOpen = "sounds/sys_tcmb.ogg";

// A registered window that asks questions on its own behalf.
class OwnerWindow : public BaseUIModule {
public:
  // Shows when a window is really destroyed, not merely taken off its layer.
  static int alive;
  OwnerWindow() : BaseUIModule(kOwnerType) { ++alive; }
  ~OwnerWindow() override { --alive; }
  void listResponder() override {}
  void handleResponder(int, ...) override {}
  void show() override {}
  // Only detaches. The window is destroyed on the spot if its layer held the last reference, which
  // is why openOwner ends a frame first.
  void remove() override { removeFromParent(); }
  int answers = 0;
};
int OwnerWindow::alive = 0;

std::string textAt(plat::Node* root, const char* path) {
  auto* text = DisplayUtil::GetChildAs<plat::ui::Text>(root, path);
  return text ? text->getString() : "<none>";
}
std::string titleAt(plat::Node* root, const char* path) {
  auto* button = DisplayUtil::GetChildAs<plat::ui::Button>(root, path);
  return button ? button->getTitleText() : "<none>";
}

class DialogTest : public test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    OwnerWindow::alive = 0;
    // Needs the registry, so it follows the base SetUp.
    m_modules->setBuilder(kOwnerType, &buildModule<OwnerWindow>);
  }
  void TearDown() override {
    UiTest::TearDown();
    // Counted after the base teardown, so it also covers windows still open when the test ended.
    EXPECT_EQ(OwnerWindow::alive, 0);
  }

  // Asks with a null owner, so the dialog is tied to no window. The result is null if the registry
  // could not build it.
  TipsPanelAskModule* ask(std::function<void()> onYes = nullptr, std::function<void()> onNo = nullptr) {
    return dynamic_cast<TipsPanelAskModule*>(m_modules->showTipAskModule(
        nullptr, "Notice", "Leave the guild?", "Notice", "OK", "Cancel", onYes, onNo));
  }
  // A dialog asked by a window.
  TipsPanelAskModule* askFor(plat::Node* owner, std::function<void()> onYes, std::function<void()> onNo) {
    return dynamic_cast<TipsPanelAskModule*>(
        m_modules->showTipAskModule(owner, "t", "x", "t", "OK", "Cancel", onYes, onNo));
  }
  OwnerWindow* openOwner() {
    auto* window = dynamic_cast<OwnerWindow*>(m_modules->showModule(kOwnerType));
    frame();  // only the layer holds it from now on
    return window;
  }
  static bool tap(BaseUIModule* dialog, const char* button) {
    return plat::ui::tapWidget(dialog->getContentRoot(), button);
  }
  static bool onTop(plat::Node* node) { return node->getParent() == top(); }
};

TEST_F(DialogTest, AskDialogShowsItsTextsOnTheTopLayerOutsideTheTable) {
  TipsPanelAskModule* dialog = ask();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(takeSounds(), std::vector<std::string>{kPanelOpen});
  EXPECT_TRUE(onTop(dialog));
  // Ask dialogs are not entered in the registry's table, which leaves room for several at once.
  EXPECT_TRUE(m_modules->getModuleTypes().empty());
  plat::Node* content = dialog->getContentRoot();
  EXPECT_EQ(textAt(content, "txt_title"), "Notice");
  EXPECT_EQ(textAt(content, "txt_tips"), "Leave the guild?");
  EXPECT_EQ(titleAt(content, "btn_yes"), "OK");
  EXPECT_EQ(titleAt(content, "btn_no"), "Cancel");
  // At -100 the panel lies below siblings at the usual order 0, so it cannot cover the buttons.
  EXPECT_EQ(content->getChildByName("panel_stop")->getLocalZOrder(), -100);
  // A second dialog shows as well, above the first.
  TipsPanelAskModule* second = ask();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(onTop(dialog));
  EXPECT_GT(second->getLocalZOrder(), dialog->getLocalZOrder());
}

TEST_F(DialogTest, EachButtonPlaysItsSoundRunsItsCallbackAndCloses) {
  struct Case {
    const char* button;
    std::string sound;
    int yes;
    int no;
  };
  for (const Case& c : {Case{"btn_yes", kConfirm, 1, 0}, Case{"btn_no", kBack, 0, 1}}) {
    SCOPED_TRACE(c.button);
    int yes = 0;
    int no = 0;
    TipsPanelAskModule* dialog = ask([&yes] { ++yes; }, [&no] { ++no; });
    ASSERT_NE(dialog, nullptr);
    frame();
    // Throws away the opening sound, so that only the tap's own sound is compared below.
    takeSounds();
    ASSERT_TRUE(tap(dialog, c.button));
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(no, c.no);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{c.sound});
    // Closed within the tap itself; no frame has run since.
    EXPECT_EQ(top()->getChildrenCount(), 0u);
    frame();
  }
}

TEST_F(DialogTest, EmptyCallbacksJustClose) {
  for (const char* button : {"btn_no", "btn_yes"}) {
    TipsPanelAskModule* dialog = ask();
    frame();
    // Both callbacks are empty here, and calling an empty std::function throws, so the dialog has
    // to test them first.
    ASSERT_TRUE(tap(dialog, button)) << button;
    EXPECT_EQ(top()->getChildrenCount(), 0u) << button;
    frame();
  }
}

TEST_F(DialogTest, CallbackMayOpenTheNextDialog) {
  TipsPanelAskModule* second = nullptr;
  // Runs while the first dialog is still handling its tap. Closing must then remove that dialog
  // alone and leave the new one, hence the single child below.
  TipsPanelAskModule* first = ask([&] { second = ask(); });
  frame();
  ASSERT_TRUE(tap(first, "btn_yes"));
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(onTop(second));
  EXPECT_EQ(top()->getChildrenCount(), 1u);
}

TEST_F(DialogTest, InfoDialogShowsItsTextsAndClosesOnItsButton) {
  auto* dialog =
      dynamic_cast<TipsPanelInfoModule*>(m_modules->showTipInfoModule("Notice", "Server restart", "OK"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(onTop(dialog));
  EXPECT_TRUE(m_modules->getModuleTypes().empty());
  plat::Node* content = dialog->getContentRoot();
  EXPECT_EQ(textAt(content, "txt_title"), "Notice");
  EXPECT_EQ(textAt(content, "txt_tips"), "Server restart");
  EXPECT_EQ(titleAt(content, "btn_yes"), "OK");
  frame();
  takeSounds();
  ASSERT_TRUE(tap(dialog, "btn_yes"));
  EXPECT_EQ(takeSounds(), std::vector<std::string>{kConfirm});
  EXPECT_EQ(top()->getChildrenCount(), 0u);
  // Only through showTipInfoModule: the registry does not open type 33.
  EXPECT_EQ(m_modules->showModule(module::kTipsInfo), nullptr);
}

TEST_F(DialogTest, DialogWithoutItsLayoutIsNotShown) {
  // A lone brace is not valid JSON, so the content cannot be built. Both calls must give null and
  // leave nothing half-built on the layer.
  shadowAsset(TipsPanelAskModule::CSDpanel, "{");
  shadowAsset(TipsPanelInfoModule::CSDTipsPanelInfoModule, "{");
  plat::LogCapture log;
  EXPECT_EQ(ask(), nullptr);
  EXPECT_EQ(m_modules->showTipInfoModule("a", "b", "c"), nullptr);
  EXPECT_TRUE(
      log.contains("[TipsPanelAskModule] create csd node of csd/panel/common/TipsPanelAsk.csb failed!!!"));
  EXPECT_TRUE(
      log.contains("[TipsPanelInfoModule] create csd node of csd/panel/common/TipsPanelInfo.csb failed!!!"));
  EXPECT_EQ(top()->getChildrenCount(), 0u);
  frame();
}

TEST_F(DialogTest, DialogForAWindowClosesWhenTheWindowIsDestroyed) {
  OwnerWindow* window = openOwner();
  ASSERT_NE(window, nullptr);
  // Both callbacks hold a bare pointer to the window. A dialog that stayed open after its window
  // would run them on freed memory; tying it to its owner prevents that.
  auto* dialog = askFor(
      window, [window] { ++window->answers; }, [window] { --window->answers; });
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->hasOwner());
  frame();
  window->remove();
  // Window and dialog are both gone as soon as remove returns, before another frame runs.
  EXPECT_EQ(OwnerWindow::alive, 0);
  EXPECT_EQ(top()->getChildrenCount(), 0u);
  frame();
}

TEST_F(DialogTest, DialogClosedFirstLeavesNothingOnItsWindow) {
  OwnerWindow* window = openOwner();
  const std::size_t before = window->getChildrenCount();
  auto* dialog = askFor(
      window, [window] { ++window->answers; }, nullptr);
  // The tie is a child node placed on the window, so the count rises by one and must fall back
  // when the dialog closes.
  EXPECT_EQ(window->getChildrenCount(), before + 1);
  frame();
  ASSERT_TRUE(tap(dialog, "btn_yes"));
  EXPECT_EQ(window->answers, 1);
  EXPECT_EQ(window->getChildrenCount(), before);
  frame();
  // The window is destroyed after its dialog, so nothing left on it may still point at that
  // dialog.
  window->remove();
  frame();
}

TEST_F(DialogTest, YesThatClosesTheOwnerClosesCleanly) {
  OwnerWindow* window = openOwner();
  bool ran = false;
  auto* dialog = askFor(
      window,
      [window, &ran] {
        ran = true;
        // Destroys the owner from inside the dialog's own button handling, and the owner's end
        // closes the dialog as well. The dialog must therefore cope with being closed from both
        // sides and last until its handler returns.
        window->remove();
      },
      nullptr);
  frame();
  takeSounds();
  ASSERT_TRUE(tap(dialog, "btn_yes"));
  EXPECT_TRUE(ran);
  EXPECT_EQ(OwnerWindow::alive, 0);
  EXPECT_EQ(top()->getChildrenCount(), 0u);
  // One sound only, although two paths lead to the close.
  EXPECT_EQ(takeSounds(), std::vector<std::string>{kConfirm});
  frame();
}

// A scene change closes every registered window: the dialogs asked for them
// go too, while the server's question and the information dialog stay.
TEST_F(DialogTest, ClosingAllWindowsKeepsOnlyTheDialogsOfNoWindow) {
  OwnerWindow* window = openOwner();
  int answered = 0;
  askFor(
      window, [window] { ++window->answers; }, [window] { --window->answers; });
  TipsPanelAskModule* server = ask([&answered] { ++answered; });
  BaseUIModule* info = m_modules->showTipInfoModule("t", "x", "OK");
  frame();
  // Destroys the owner and, through the tie, its dialog. The other two belong to no window, so two
  // children remain on the top layer.
  m_modules->removeAllModules();
  EXPECT_EQ(OwnerWindow::alive, 0);
  ASSERT_EQ(top()->getChildrenCount(), 2u);
  EXPECT_TRUE(onTop(server));
  EXPECT_TRUE(onTop(info));
  frame();
  // The info dialog is the upper one; it goes first, then the question.
  ASSERT_TRUE(tap(info, "btn_yes"));
  ASSERT_TRUE(tap(server, "btn_yes"));
  // The question's callback still works after all windows have closed.
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(top()->getChildrenCount(), 0u);
}

TEST_F(DialogTest, TyingAgainMovesToTheNewOwnerAndNullUnties) {
  OwnerWindow* first = openOwner();
  // Built without the registry, so that a second window of the same type can stand beside the
  // first; it is added to the module layer by hand.
  auto* second = plat::createAndInit<OwnerWindow>();
  LayerManager::ModuleLayer()->addChild(second);
  const std::size_t children = first->getChildrenCount();
  TipsPanelAskModule* dialog = ask();
  dialog->setOwner(first);
  dialog->setOwner(second);
  // Tying to the second owner took the tie's node off the first, which is back to its earlier
  // count.
  EXPECT_EQ(first->getChildrenCount(), children);
  // Empties the autorelease pool, so the layer alone holds the second window and its remove below
  // destroys it at once.
  frame();
  first->remove();
  // The first window is gone, but the dialog no longer belongs to it and stays.
  EXPECT_TRUE(onTop(dialog));
  dialog->setOwner(nullptr);
  EXPECT_FALSE(dialog->hasOwner());
  second->remove();
  EXPECT_EQ(OwnerWindow::alive, 0);
  // Untied before its last owner went, the dialog outlives that one too.
  EXPECT_TRUE(onTop(dialog));
}

}  // namespace
}  // namespace zarn
