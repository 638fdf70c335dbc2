// The frame every building popup shares: title, close button, up to four
// tab buttons and the content area under which each tab's view is built on
// first use. Tab 1 is always the building's construct-and-upgrade tab; the
// subclass names its tabs and builds their views.
#pragma once

#include "ui/framework/BaseUIModule.h"

namespace plat {
class Ref;
}

namespace zarn {

class BuildingBaseModule : public BaseUIModule {
public:
  static constexpr const char* CSDBuildingMain = "csd/panel/building/Main.csb";
  static constexpr float kDefaultTabSpacing = 152.64f;

  explicit BuildingBaseModule(ModuleType type);
  ~BuildingBaseModule() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;
  bool init() override;
  virtual void initTabs();
  // Ignored for the tab shown and for numbers outside 1..4.
  virtual void showTab(int tab);
  // The stored view of tab 1..4 (null until built); the base builds none.
  virtual plat::Node* getTabView(int tab);
  virtual void updateGameFuncView() {}

  void setTabSelected(int tab, bool selected);
  void updateView();
  void onClose(plat::Ref* sender);
  void onTab1(plat::Ref* sender);
  void onTab2(plat::Ref* sender);
  void onTab3(plat::Ref* sender);
  void onTab4(plat::Ref* sender);

  // Stored by the registry after init() and before show().
  void setBuildingId(short buildingId) { m_buildingId = buildingId; }
  short getBuildingId() const { return m_buildingId; }
  int getCurTab() const { return m_curTab; }
  float getTab1X() const { return m_tab1X; }
  float getTabSpacing() const { return m_tabSpacing; }

protected:
  // For subclasses' getTabView: adds a newly built view under
  // "node_content" and keeps it in its slot; a null view is not kept.
  plat::Node* keepTabView(int tab, plat::Node* view);
  // Wires "tab.tab_1".."tab.tab_4" again, titles the used ones from their
  // language keys (null: hidden).
  void setTabTitles(const char* tab1, const char* tab2, const char* tab3, const char* tab4);

  short m_buildingId = 0;
  int m_curTab = 0;
  float m_tab1X = 0;
  float m_tabSpacing = kDefaultTabSpacing;
  plat::Node* m_tabViews[4] = {};
};

}  // namespace zarn
