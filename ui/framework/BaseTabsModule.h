// A tabbed panel on one of the two shared frames: the full-screen one or the
// building one. Subclasses build their tab views in createTabView.
#pragma once

#include "ui/framework/BaseUIModule.h"

namespace zarn {

class BaseTabsModule : public BaseUIModule {
public:
  static constexpr const char* kFullFrame = "csd/panel/common/MainViewFull.csb";
  static constexpr const char* kBuildingFrame = "csd/panel/building/Main.csb";

  BaseTabsModule(ModuleType type, bool fullScreen);
  ~BaseTabsModule() override;

  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override;
  // The current tab stays: the panel is destroyed anyway once detached.
  void remove() override;
  bool init() override;

  virtual void initTabs();
  virtual void showTab(int tab);
  // Tabs 1 to 4 as stored; null for any other number.
  virtual plat::Node* getTabView(int tab);
  // Builds (on first use), stores and returns the view; the base only
  // returns what is stored.
  virtual plat::Node* createTabView(int tab);

  void setTabSelected(int tab, bool selected);
  bool isFullScreen() const { return m_fullScreen; }
  int getCurTab() const { return m_curTab; }

protected:
  bool m_fullScreen;
  int m_curTab = 0;
  plat::Node* m_pTabView1 = nullptr;
  plat::Node* m_pTabView2 = nullptr;
  plat::Node* m_pTabView3 = nullptr;
  plat::Node* m_pTabView4 = nullptr;

private:
  void onTab(int tab);
  void onClose();
};

}  // namespace zarn
