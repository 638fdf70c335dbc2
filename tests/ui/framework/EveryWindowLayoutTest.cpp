// Every window the registry can build, every unregistered window (type -1)
// and the window bases, opened on the layouts under assets/ the way the
// game opens them: init, show and a few frames. A path a window's code asks
// for that its layout lacks logs a line, and any such line fails here, so a
// mistyped path in a new window shows in CI. A new window of type -1 joins
// kUnregisteredWindows with its create.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/LayerManager.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "support/TestWorld.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/city/building/QueueListModule.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/BaseCommonPanelModule.h"
#include "ui/framework/BaseTabsModule.h"
#include "ui/framework/BaseTabsUIModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/QuestFinishPopupNotice.h"
#include "ui/framework/TipsBuyTokenModule.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/framework/TipsResNotice.h"
#include "ui/social/GuildFuncTab.h"
#include "ui/social/GuildInfoTab.h"
#include "ui/social/GuildMemberLists.h"
#include "ui/social/GuildShopTab.h"
#include "ui/shell/CreateRoleModule.h"
#include "ui/shell/GuideBattleFilmModule.h"
#include "ui/shell/NGuideModule.h"

namespace zarn {
namespace {

// The bases with nothing of their own, so only their lookups run.
template <bool kFullScreen>
class PlainTabsFrame : public BaseTabsModule {
public:
  PlainTabsFrame() : BaseTabsModule(module::kNone, kFullScreen) {}
};
class PlainTabsWindow : public BaseTabsUIModule {
public:
  PlainTabsWindow() : BaseTabsUIModule(module::kNone, "csd/panel/building/Main.csb") {}
};
class TabsOnTheCommonFrame : public BaseTabsUIModule {
public:
  TabsOnTheCommonFrame() : BaseTabsUIModule(module::kNone, "csd/panel/common/MainView.csb") {}
};
class PlainCommonPanel : public BaseCommonPanelModule {
public:
  PlainCommonPanel() : BaseCommonPanelModule(module::kNone) {}
};

struct UnregisteredWindow {
  const char* name;
  std::function<BaseUIModule*()> create;
};
const std::vector<UnregisteredWindow> kUnregisteredWindows = {
    {"BaseTabsModule on the building frame", [] { return plat::createAndInit<PlainTabsFrame<false>>(); }},
    {"BaseTabsModule on the full frame", [] { return plat::createAndInit<PlainTabsFrame<true>>(); }},
    {"BaseTabsUIModule on a tabbed layout", [] { return plat::createAndInit<PlainTabsWindow>(); }},
    {"BaseCommonPanelModule", [] { return plat::createAndInit<PlainCommonPanel>(); }},
    {"GuildInfoTab", [] { return plat::createAndInit<GuildInfoTab>(); }},
    {"GuildInfoTabIntroTab", [] { return plat::createAndInit<GuildInfoTabIntroTab>(); }},
    {"GuildInfoTabMemberTab", [] { return plat::createAndInit<GuildInfoTabMemberTab>(); }},
    {"GuildInfoTabRankTab", [] { return plat::createAndInit<GuildInfoTabRankTab>(); }},
    {"GuildInfoTabApplyTab", [] { return plat::createAndInit<GuildInfoTabApplyTab>(); }},
    {"GuildFuncTab", [] { return plat::createAndInit<GuildFuncTab>(); }},
    {"GuildShopTab", [] { return plat::createAndInit<GuildShopTab>(); }},
    {"CreateRoleModule", [] { return CreateRoleModule::create(); }},
    {"GuideBattleFilmModule", [] { return GuideBattleFilmModule::create(); }},
    {"NGuideModule", [] { return plat::createAndInit<NGuideModule>(); }},
};

std::vector<std::string> missedPaths(const plat::LogCapture& log) {
  std::vector<std::string> missed;
  for (const std::string& line : log.lines())
    if (line.find(DisplayUtil::kMissedPathLog) != std::string::npos) missed.push_back(line);
  return missed;
}

class EveryWindowLayoutTest : public test::WorldTest {
protected:
  EveryWindowLayoutTest()
      : WorldTest(test::TestWorld::kConfig | test::TestWorld::kWindows | test::TestWorld::kLayers | test::TestWorld::kProcesses |
                  test::TestWorld::kBus | test::TestWorld::kLang | test::TestWorld::kAudio) {}

  void runFrames(int count) { m_testWorld.frames(count, 1.0f / 10); }

  // As the game opens the type: the dialogs and building popups through
  // their own entry points, the rest on the module layer; then what the
  // window's callers hand it next.
  BaseUIModule* open(ModuleType type) {
    ModuleManager& modules = *m_modules;
    if (type == module::kTipsAsk)
      return modules.showTipAskModule(nullptr, "t", "x", "t", "yes", "no", nullptr, nullptr);
    if (type == module::kTipsInfo) return modules.showTipInfoModule("t", "x", "ok");
    if (type >= module::kFirstBuilding && type <= module::kLastBuilding)
      return modules.showBuildingModule(type, 1, 1);
    BaseUIModule* window = modules.showModuleInLayer(type, LayerManager::ModuleLayer());
    if (auto* list = dynamic_cast<QueueListModule*>(window)) list->showTab(2);
    if (auto* token = dynamic_cast<TipsBuyTokenModule*>(window)) token->setData(1, "k", 3600, 1, 10, 0, 5);
    if (auto* arrow = dynamic_cast<ArrowModule*>(window)) arrow->setData(LayerManager::TopLayer(), 0, 0, 0);
    if (type == module::kResNotice) TipsResNotice::showResNotice(1, 10);
    return window;
  }
};

TEST_F(EveryWindowLayoutTest, EveryRegisteredWindowFindsEveryPathItAsksFor) {
  const std::vector<ModuleType> types = m_modules->getBuilderTypes();
  ASSERT_FALSE(types.empty());
  for (ModuleType type : types) {
    SCOPED_TRACE("window type " + std::to_string(type));
    plat::LogCapture log;
    BaseUIModule* window = open(type);
    ASSERT_NE(window, nullptr) << "it did not open on its layout";
    plat::RefGuard keep(window);
    window->show();
    // Every tab view of a building popup is built.
    if (auto* popup = dynamic_cast<BuildingBaseModule*>(window))
      for (int tab : {2, 3, 4, 1}) popup->showTab(tab);
    runFrames(5);
    EXPECT_EQ(missedPaths(log), std::vector<std::string>{});
  }
}

TEST_F(EveryWindowLayoutTest, EveryUnregisteredWindowFindsEveryPathItAsksFor) {
  for (const UnregisteredWindow& entry : kUnregisteredWindows) {
    SCOPED_TRACE(entry.name);
    plat::LogCapture log;
    BaseUIModule* window = entry.create();
    ASSERT_NE(window, nullptr) << "it did not build on its layout";
    plat::RefGuard keep(window);
    EXPECT_EQ(window->getModuleType(), module::kNone);
    LayerManager::ModuleLayer()->addChild(window);
    window->show();
    for (int tab : {2, 1, 4}) {
      if (auto* tabs = dynamic_cast<BaseTabsUIModule*>(window)) tabs->showTab(tab);
      if (auto* tabs = dynamic_cast<BaseTabsModule*>(window)) tabs->showTab(tab);
    }
    runFrames(2);
    window->remove();
    EXPECT_EQ(missedPaths(log), std::vector<std::string>{});
  }
}

TEST_F(EveryWindowLayoutTest, TheToastsAndBannersFindEveryPathTheyAskFor) {
  plat::LogCapture log;
  TipsPopupNotice::ShowNotice("toast");
  for (int kind : {0, 1}) QuestFinishPopupNotice::ShowNotice("banner", kind);
  runFrames(3);
  EXPECT_EQ(missedPaths(log), std::vector<std::string>{});
}

// The check itself: a path the layout lacks is logged with the layout's
// file, and the optional form stays quiet.
TEST_F(EveryWindowLayoutTest, AMissedPathNamesTheLayoutAndThePath) {
  plat::Node* root = DisplayUtil::LoadLayout("csd/panel/common/TipsPanelAsk.csb");
  ASSERT_NE(root, nullptr);
  plat::RefGuard keep(root);
  plat::LogCapture log;
  EXPECT_EQ(DisplayUtil::FindChildByName(root, "btn_maybe"), nullptr);
  EXPECT_TRUE(missedPaths(log).empty());
  DisplayUtil::SetTextString(root, "btn_maybe.txt", "x");
  EXPECT_EQ(missedPaths(log),
            std::vector<std::string>{"[DisplayUtil] no node btn_maybe.txt in csd/panel/common/TipsPanelAsk.csb"});
  log.clear();
  plat::Node* yes = DisplayUtil::GetChildByName(root, "btn_yes");
  ASSERT_NE(yes, nullptr);
  DisplayUtil::SetTextString(yes, "txt", "x");
  EXPECT_EQ(missedPaths(log), std::vector<std::string>{"[DisplayUtil] no node txt below btn_yes in "
                                                       "csd/panel/common/TipsPanelAsk.csb"});
}

// A layout has up to four tab buttons, so those it lacks are looked for
// quietly; the tab bar's backdrop is not optional.
TEST_F(EveryWindowLayoutTest, TabButtonsALayoutLacksAreNotMisses) {
  plat::LogCapture log;
  auto* window = plat::createAndInit<TabsOnTheCommonFrame>();
  ASSERT_NE(window, nullptr);
  plat::RefGuard keep(window);
  window->showTab(2);
  window->showTab(4);
  EXPECT_EQ(missedPaths(log),
            std::vector<std::string>{"[DisplayUtil] no node tab.img_bg in csd/panel/common/MainView.csb"});
}

}  // namespace
}  // namespace zarn
