#include "ui/city/building/ResourceBuildingModules.h"

#include "ui/city/building/BuildingTabJianZao.h"

namespace zarn {

void ResourceBuildingModule::initTabs() { setTabTitles("building_tab_jianzao", nullptr, nullptr, nullptr); }

plat::Node* ResourceBuildingModule::getTabView(int tab) {
  if (tab == 1 && !m_tabViews[0]) return keepTabView(1, BuildingTabJianZao::create(m_buildingId));
  // Tab 2 is never built: asking for it shows nothing.
  return tab == 1 || tab == 2 ? m_tabViews[tab - 1] : nullptr;
}

}  // namespace zarn
