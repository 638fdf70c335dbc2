// The three window frames on their shared layouts: loading, wiring of the
// close and tab buttons, tab switching and the close through a real tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowFixture.h"
#include "platform/CSLoader.h"
#include "platform/NodePath.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "ui/framework/BaseCommonPanelModule.h"
#include "ui/framework/BaseTabsModule.h"
#include "ui/framework/BaseTabsUIModule.h"

namespace zarn {
namespace {

// Raised by the destructors of the window classes below and shared by all tests in the program
// run, so a test that reads it sets it to 0 first.
int g_destroyed = 0;

// Null when the layout has no such tab or the node is no button; callers use the result directly,
// so they pass tabs the frame has.
plat::ui::Button* tabButton(BaseUIModule* window, int tab) {
  return dynamic_cast<plat::ui::Button*>(window->getContentNode("tab.tab_" + std::to_string(tab)));
}

// A tabbed window on the full frame whose views are plain nodes, built on
// first use; it records the base's calls in order.
class RecordingTabsWindow : public BaseTabsUIModule {
public:
  RecordingTabsWindow() : BaseTabsUIModule(module::kArmy, BaseTabsModule::kFullFrame) {}
  plat::Node* getTabView(int tab) override {
    // Tabs count from 1 and slots from 0: tab 4 is m_tabViews[3], while 0 or 5 would index outside
    // the array.
    if (tab < 1 || tab > 4) return nullptr;
    if (!m_tabViews[tab - 1] && buildViews) {
      m_tabViews[tab - 1] = plat::Node::create();
      // Hidden at first, so a visible view shows that the base's tab switch made it so.
      m_tabViews[tab - 1]->setVisible(false);
      if (plat::Node* holder = getContentNode("node_content")) holder->addChild(m_tabViews[tab - 1]);
    }
    return m_tabViews[tab - 1];
  }
  void setTabSelected(int tab, bool selected) override {
    // Noted before the base runs, so the list keeps the order in which the base makes its calls.
    calls.push_back((selected ? "select " : "unselect ") + std::to_string(tab));
    BaseTabsUIModule::setTabSelected(tab, selected);
  }
  void updateView() override { calls.push_back("update"); }
  // Reads the slot without building, unlike getTabView(), so a test can see that a view was never
  // asked for. Takes tabs 1 to 4 only.
  plat::Node* view(int tab) const { return m_tabViews[tab - 1]; }

  ~RecordingTabsWindow() override { ++g_destroyed; }

  bool buildViews = true;
  std::vector<std::string> calls;
};

// The same kind of window on the other tabs base, which asks for views through createTabView() and
// keeps them in four separate members; built counts the nodes really created.
class PanelTabsWindow : public BaseTabsModule {
public:
  explicit PanelTabsWindow(bool full) : BaseTabsModule(module::kBingying, full) {}
  ~PanelTabsWindow() override { ++g_destroyed; }
  plat::Node* createTabView(int tab) override {
    // A reference to the base's own pointer, so assigning to slot fills that member. Any tab other
    // than 1 to 3 ends at the fourth, so the range must be checked before the call.
    plat::Node*& slot = tab == 1   ? m_pTabView1
                        : tab == 2 ? m_pTabView2
                        : tab == 3 ? m_pTabView3
                                   : m_pTabView4;
    if (!slot) {
      slot = plat::Node::create();
      slot->setVisible(false);
      if (plat::Node* holder = getContentNode("node_content")) holder->addChild(slot);
      ++built;
    }
    return slot;
  }
  int built = 0;
};

// Adds nothing to the base but the count of freed windows.
class CommonPanel : public BaseCommonPanelModule {
public:
  CommonPanel() : BaseCommonPanelModule(module::kResDetail) {}
  ~CommonPanel() override { ++g_destroyed; }
};

// Construction takes two steps, and init() may fail: the window is then deleted and null returned.
// Otherwise the autorelease pool holds it, so a test that drains the pool or closes the window
// needs a parent or a RefGuard to keep it alive.
template <typename T, typename... Args>
T* make(Args... args) {
  T* window = new T(args...);
  if (!window->init()) {
    delete window;
    return nullptr;
  }
  window->autorelease();
  return window;
}

class WindowBasesTest : public test::WindowTest {};

TEST_F(WindowBasesTest, TabsFrameWiresItsButtonsAndOrdersTheBar) {
  auto* window = make<RecordingTabsWindow>();
  ASSERT_NE(window, nullptr);
  plat::Node* content = window->getContentRoot();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->getParent(), window);
  // The bar's picture at 0 separates the selected tab, drawn at 1, from the unselected ones at -1
  // to -4.
  EXPECT_EQ(window->getContentNode("tab.img_bg")->getLocalZOrder(), 0);
  auto* close = dynamic_cast<plat::ui::Button*>(window->getContentNode("btn_close"));
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->isEnabled());
  EXPECT_TRUE(close->isPressedActionEnabled());
  EXPECT_FLOAT_EQ(close->getZoomScale(), 0.1f);
  // Wiring does not change how the layout draws the tabs.
  EXPECT_TRUE(window->calls.empty());
  EXPECT_EQ(window->getCurTab(), 0);
}

TEST_F(WindowBasesTest, FirstShowTabUnselectsTabOneThenSelectsAndUpdatesOnce) {
  auto* window = make<RecordingTabsWindow>();
  ASSERT_NE(window, nullptr);
  window->showTab(2);
  // The current tab is still 0 here, and the base unselects tab 1 in its place.
  EXPECT_EQ(window->calls, (std::vector<std::string>{"unselect 1", "select 2", "update"}));
  EXPECT_TRUE(window->view(2)->isVisible());
  EXPECT_EQ(window->view(1), nullptr) << "views are built on first use only";
  // Emptied so that the next comparison sees the second switch alone.
  window->calls.clear();
  window->showTab(3);
  EXPECT_EQ(window->calls, (std::vector<std::string>{"unselect 2", "select 3", "update"}));
  EXPECT_FALSE(window->view(2)->isVisible());
  EXPECT_TRUE(window->view(3)->isVisible());
}

TEST_F(WindowBasesTest, ShowTabIgnoresTheCurrentAndOutOfRangeTabs) {
  auto* tabs = make<RecordingTabsWindow>();
  auto* panel = make<PanelTabsWindow>(false);
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(panel, nullptr);
  // 0 is also the value for "no tab yet", so it is both current and out of range; 5 and -1 lie
  // past either end of 1 to 4.
  for (int tab : {0, 5, -1}) {
    tabs->showTab(tab);
    panel->showTab(tab);
  }
  EXPECT_TRUE(tabs->calls.empty());
  EXPECT_EQ(tabs->getCurTab(), 0);
  EXPECT_EQ(panel->getCurTab(), 0);
  // A refused tab must not get as far as createTabView().
  EXPECT_EQ(panel->built, 0);
  tabs->showTab(1);
  panel->showTab(1);
  tabs->calls.clear();
  tabs->showTab(1);
  panel->showTab(1);
  EXPECT_TRUE(tabs->calls.empty());
  EXPECT_EQ(panel->built, 1);
}

TEST_F(WindowBasesTest, SelectedTabIsDisabledAndDrawnAboveTheOthers) {
  auto* window = make<RecordingTabsWindow>();
  ASSERT_NE(window, nullptr);
  // Called without showTab(), so only the button's state changes and no view is involved.
  window->setTabSelected(3, true);
  plat::ui::Button* third = tabButton(window, 3);
  EXPECT_FALSE(third->isEnabled());
  EXPECT_FALSE(third->isBright());
  EXPECT_EQ(third->getLocalZOrder(), 1);
  window->setTabSelected(3, false);
  EXPECT_TRUE(third->isEnabled());
  EXPECT_TRUE(third->isBright());
  // An unselected tab n goes to -n, so where tabs overlap the lower number is drawn on top.
  EXPECT_EQ(third->getLocalZOrder(), -3);
  // A tab the layout lacks is skipped.
  window->setTabSelected(7, true);
}

TEST_F(WindowBasesTest, ClosedTabsWindowStartsAgainFromNoTab) {
  auto* window = make<RecordingTabsWindow>();
  ASSERT_NE(window, nullptr);
  // remove() takes the window off its layer; this reference keeps it valid for the checks and for
  // adding it again.
  plat::RefGuard keep(window);
  LayerManager::ModuleLayer()->addChild(window);
  window->showTab(2);
  window->remove();
  EXPECT_EQ(window->getParent(), nullptr);
  EXPECT_EQ(window->getCurTab(), 0);
  window->calls.clear();
  LayerManager::ModuleLayer()->addChild(window);
  window->showTab(2);
  // Had tab 2 stayed current, showTab(2) would have been ignored and calls would be empty;
  // "unselect 1" is the mark of a start from no tab.
  EXPECT_EQ(window->calls.front(), "unselect 1");
  EXPECT_TRUE(window->view(2)->isVisible());
}

TEST_F(WindowBasesTest, TabButtonsSwitchTabsWithTheConfirmSound) {
  auto* window = make<RecordingTabsWindow>();
  ASSERT_NE(window, nullptr);
  // The tap is a real touch, so the window has to stand on the stage to receive it.
  LayerManager::ModuleLayer()->addChild(window);
  ASSERT_TRUE(plat::ui::tapWidget(window->getContentRoot(), "tab.tab_3"));
  EXPECT_EQ(window->getCurTab(), 3);
  EXPECT_EQ(played("sys_qran"), 1);
  // The selected tab is disabled, so a second tap reaches nothing.
  EXPECT_FALSE(plat::ui::tapWidget(window->getContentRoot(), "tab.tab_3"));
  // The count runs on from the first tap, so 1 means that the second played nothing.
  EXPECT_EQ(played("sys_qran"), 1);
}

TEST_F(WindowBasesTest, PanelTabsKeepTheirTabWhenRemovedAndBuildViewsThroughCreate) {
  auto* panel = make<PanelTabsWindow>(true);
  ASSERT_NE(panel, nullptr);
  // Keeps the panel alive past remove(), so its tab can still be read at the end.
  plat::RefGuard keep(panel);
  LayerManager::ModuleLayer()->addChild(panel);
  // Every tab starts unselected, whatever the layout drew.
  for (int tab = 1; tab <= 4; ++tab) EXPECT_EQ(tabButton(panel, tab)->getLocalZOrder(), -tab);
  ASSERT_TRUE(plat::ui::tapWidget(panel->getContentRoot(), "tab.tab_2"));
  EXPECT_EQ(panel->getCurTab(), 2);
  EXPECT_EQ(played("sys_qran"), 1);
  EXPECT_TRUE(panel->getTabView(2)->isVisible());
  panel->showTab(4);
  EXPECT_FALSE(panel->getTabView(2)->isVisible());
  EXPECT_FALSE(tabButton(panel, 4)->isEnabled());
  EXPECT_TRUE(tabButton(panel, 2)->isEnabled());
  // Null must come from the base's range check, as createTabView(5) would hand out the fourth
  // view.
  EXPECT_EQ(panel->getTabView(5), nullptr);
  panel->remove();
  // Unlike the window on BaseTabsUIModule, which goes back to 0, this one remembers its tab.
  EXPECT_EQ(panel->getCurTab(), 4);
}

// A value of the constructor's flag and the layout it must lead to.
struct FrameCase {
  bool full;
  const char* path;
};

class TabsFrameTest : public WindowBasesTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(TabsFrameTest, FlagChoosesTheFrameAndTheBackdropGoesBelow) {
  auto* panel = make<PanelTabsWindow>(GetParam().full);
  ASSERT_NE(panel, nullptr);
  // Local order compares siblings only: -100 puts the backdrop under the frame's other children,
  // so it does not cover their controls.
  EXPECT_EQ(panel->getContentRoot()->getChildByName("panel_stop")->getLocalZOrder(), -100);
  EXPECT_EQ(panel->getContentNode("tab.img_bg")->getLocalZOrder(), 0);
  // The loaded frame is the one at the path: compare with a fresh load.
  plat::Node* expected = plat::CSLoader::createNode(GetParam().path);
  ASSERT_NE(expected, nullptr);
  // The two frames are separate loads and cannot be compared as nodes, so the width and the place
  // of node_content identify the layout.
  EXPECT_EQ(panel->getContentRoot()->getContentSize().width, expected->getContentSize().width);
  EXPECT_EQ(plat::findByPath(expected, "node_content")->getPosition(),
            panel->getContentNode("node_content")->getPosition());
}

INSTANTIATE_TEST_SUITE_P(Frames, TabsFrameTest,
                         testing::Values(FrameCase{true, "csd/panel/common/MainViewFull.csb"},
                                         FrameCase{false, "csd/panel/building/Main.csb"}));

TEST_F(WindowBasesTest, MissingLayoutFailsInitWithItsLine) {
  // Has to exist before the window is made, since the line is logged during init().
  plat::LogCapture log;
  struct Broken : BaseTabsUIModule {
    Broken() : BaseTabsUIModule(module::kArmy, "csd/panel/none.csb") {}
  };
  // make() has already deleted the failed window, so there is nothing to free here.
  EXPECT_EQ(make<Broken>(), nullptr);
  EXPECT_TRUE(log.contains("[BaseTabsUIModule] create csd node of csd/panel/none.csb failed!!!"));
}

TEST_F(WindowBasesTest, CloseButtonsPlayTheBackSoundAndFreeTheWindowThroughATap) {
  std::vector<BaseUIModule*> windows = {make<RecordingTabsWindow>(), make<PanelTabsWindow>(false),
                                        make<CommonPanel>()};
  for (BaseUIModule* window : windows) {
    ASSERT_NE(window, nullptr);
    LayerManager::ModuleLayer()->addChild(window);
  }
  endFrame();  // only the layer keeps them now
  // Earlier tests freed windows too; counting starts once these three are held by the layer alone.
  g_destroyed = 0;
  int closed = 0;
  // Top first: each frame's backdrop keeps touches from the windows below.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    // Valid only until the tap below, which frees the window; nothing may use it afterwards.
    BaseUIModule* window = *it;
    ASSERT_TRUE(plat::ui::tapWidget(window->getContentRoot(), "btn_close"));
    ++closed;
    // No frame is ended between the tap and this check, so the window must be gone when the tap
    // returns. The counts go 1, 2, 3 with the windows closed.
    EXPECT_EQ(g_destroyed, closed);
    EXPECT_EQ(played("sys_fhan"), closed);
  }
  EXPECT_EQ(LayerManager::ModuleLayer()->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace zarn
