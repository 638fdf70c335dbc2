/*
 * Builds the three tab views of the popup on demand and forwards calls from outside to the view
 * that can answer them. getTabView fills m_tabViews, and the accessors read the same slots without
 * building anything, so their answers depend on which tabs have been requested before.
 */
#include "ui/city/airforce/KongjunjidiModule.h"

#include "platform/Ref.h"
#include "ui/city/airforce/AirForceArrayView.h"
#include "ui/city/airforce/AirForceListView.h"
#include "ui/city/building/BuildingTabJianZao.h"

namespace zarn {

KongjunjidiModule::KongjunjidiModule() : BuildingBaseModule(module::kKongjunjidi) {}

// The titles follow the order of the cases in getTabView; reorder both together.
void KongjunjidiModule::initTabs() {
  setTabTitles("building_tab_jianzao", "building_tab_zhiyuanjineng", "building_tab_jinengbushu", nullptr);
}

plat::Node* KongjunjidiModule::getTabView(int tab) {
  if (tab < 1 || tab > 3) return nullptr;
  // Tab numbers start at 1 and slots at 0, so tab 3 lives in slot 2, the one getArrayView reads.
  if (m_tabViews[tab - 1]) return m_tabViews[tab - 1];
  switch (tab) {
    case 1: return keepTabView(1, BuildingTabJianZao::create(m_buildingId));
    case 2: return keepTabView(2, plat::createAndInit<AirForceListView>());
    default: return keepTabView(3, plat::createAndInit<AirForceArrayView>());
  }
}

AirForceListView* KongjunjidiModule::getListView() const { return dynamic_cast<AirForceListView*>(m_tabViews[1]); }

AirForceArrayView* KongjunjidiModule::getArrayView() const { return dynamic_cast<AirForceArrayView*>(m_tabViews[2]); }

AirForceResearchItem* KongjunjidiModule::getResearchItem(int id) {
  AirForceListView* view = getListView();
  return view ? view->getResearchItem(id) : nullptr;
}

plat::Node* KongjunjidiModule::getSetButton(int place) {
  AirForceArrayView* view = getArrayView();
  return view ? view->getSetButton(place) : nullptr;
}

AirForceArrayItem* KongjunjidiModule::getSetItem(int id) {
  AirForceArrayView* view = getArrayView();
  return view ? view->getSetItem(id) : nullptr;
}

// A place picked before the view exists is dropped, not remembered for later.
void KongjunjidiModule::setAirForceArrayViewPlace(int place) {
  if (AirForceArrayView* view = getArrayView()) view->selectPlace(place);
}

}  // namespace zarn
