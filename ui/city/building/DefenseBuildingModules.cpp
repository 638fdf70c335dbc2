/*
 * Gives the defence popups their two tabs. getTabView builds a view on first request and returns
 * the kept one afterwards, so a creation that failed is tried again.
 */
#include "ui/city/building/DefenseBuildingModules.h"

#include "ui/city/building/DefenseTabs.h"

namespace zarn {

void DefenseBuildingModule::initTabs() {
  setTabTitles("building_tab_jianzao", "building_tab_xiuli", nullptr, nullptr);
}

plat::Node* DefenseBuildingModule::getTabView(int tab) {
  if (tab == 1 && !m_tabViews[0]) return keepTabView(1, BuildingTabDefenseJianZao::create(m_buildingId));
  if (tab == 2 && !m_tabViews[1]) return keepTabView(2, BuildingTabDefenseRepair::create(m_buildingId));
  return tab == 1 || tab == 2 ? m_tabViews[tab - 1] : nullptr;
}

}  // namespace zarn
