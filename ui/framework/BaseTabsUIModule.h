// A window built from a layout file of its own with up to four tab buttons
// ("tab.tab_1".."tab.tab_4") and a close button; tab views are built by the
// subclass's getTabView on first use and kept hidden when not shown.
#pragma once

#include <cstdint>
#include <string>

#include "ui/framework/BaseUIModule.h"

namespace zarn {

class BaseTabsUIModule : public BaseUIModule {
public:
  BaseTabsUIModule(ModuleType type, std::string layoutPath);
  ~BaseTabsUIModule() override;

  void listResponder() override {}
  void handleResponder(int, ...) override {}
  void show() override;
  // Forgets the current tab, so a reopened window starts from none.
  void remove() override;
  bool init() override;

  // Null in the base.
  virtual plat::Node* getTabView(int tab);
  virtual void initTabs();
  // A selected tab button is disabled (its disabled look) and drawn above
  // the others; unselected ones stack below by number.
  virtual void setTabSelected(int tab, bool selected);
  virtual void showTab(int tab);
  // After every tab switch.
  virtual void updateView() {}
  virtual void onClose(plat::Ref* sender);
  virtual void onTab1(plat::Ref* sender);
  virtual void onTab2(plat::Ref* sender);
  virtual void onTab3(plat::Ref* sender);
  virtual void onTab4(plat::Ref* sender);

  int getCurTab() const { return m_curTab; }

protected:
  std::string m_layoutPath;
  uint16_t m_maxTab = 4;
  uint16_t m_minTab = 1;
  int m_curTab = 0;
  // For subclasses' getTabView; children of "node_content" once built.
  plat::Node* m_tabViews[4] = {};
};

}  // namespace zarn
