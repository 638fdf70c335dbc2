/*
 * Shows one of four tab views and refreshes the current one. show registers the window for events,
 * then updateView either opens tab 1 or refreshes the view already on screen. getTabView builds a
 * view once and keep stores it in m_tabViews, which the getters for buttons and rows read without
 * building anything.
 */
#include "ui/city/army/ArmyModule.h"

#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "platform/Log.h"
#include "ui/city/airforce/AirForceArrayView.h"
#include "ui/city/army/ArrayTab.h"
#include "ui/city/army/ResearchSoldierTab.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/officer/PetManagerTab.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

ArmyModule::ArmyModule() : BaseTabsUIModule(module::kArmy, CSDArmyModule) {}

bool ArmyModule::init() {
  // Set ahead of the base init so the base already finds four tabs; updateView uses the same
  // limit.
  m_maxTab = 4;
  if (!BaseTabsUIModule::init()) return false;
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("army_module_title"));
  return true;
}

void ArmyModule::initTabs() {
  BaseTabsUIModule::initTabs();
  // Tab 2, for example, gets the text "army_manager_tab_2" on "tab.tab_2". The bound must match
  // m_maxTab and the cases in getTabView.
  for (int n = 1; n <= 4; ++n)
    DisplayUtil::SetButtonTxt(m_pContentNode, StringUtil::Format("tab.tab_%d", n),
                              LangManager::getStr(StringUtil::Format("army_manager_tab_%d", n)));
}

void ArmyModule::show() {
  ResponderManager::add(this);
  updateView();
}

// A null view is not stored, so the next request for that tab tries to build it again. The tab
// must be 1 to 4, which getTabView checks first.
plat::Node* ArmyModule::keep(int tab, plat::Node* view) {
  if (!view) return nullptr;
  m_tabViews[tab - 1] = view;
  DisplayUtil::AddChildToNode(m_pContentNode, "node_content", view);
  return view;
}

plat::Node* ArmyModule::getTabView(int tab) {
  if (tab < 1 || tab > 4) return nullptr;
  if (m_tabViews[tab - 1]) return m_tabViews[tab - 1];
  switch (tab) {
    case 1:
      return keep(1, ArrayTab::create());
    case 2:
      return keep(2, ResearchSoldierTab::create());
    case 3:
      return keep(3, PetManagerTab::create());
    case 4:
      return keep(4, plat::createAndInit<AirForceArrayView>());
    default:
      plat::log("[ArmyModule] tab %d has no view", tab);
      return nullptr;
  }
}

void ArmyModule::updateView() {
  // No valid tab is current yet, so the first one is opened and the refresh below is skipped.
  if (m_curTab < m_minTab || m_curTab > m_maxTab) {
    showTab(1);
    return;
  }
  // A refresh puts the formation view back on its own first tab. Tab 4 has no branch and is left
  // as it is.
  if (m_curTab == 1) {
    if (ArrayTab* formations = getArrayTab()) formations->showTab(1);
  } else if (m_curTab == 2) {
    if (ResearchSoldierTab* list = getSoldierTab()) list->updateView();
  } else if (m_curTab == 3) {
    if (auto* officers = dynamic_cast<PetManagerTab*>(m_tabViews[2])) officers->updateView();
  }
}

ArrayTab* ArmyModule::getArrayTab() const { return dynamic_cast<ArrayTab*>(m_tabViews[0]); }

ResearchSoldierTab* ArmyModule::getSoldierTab() const { return dynamic_cast<ResearchSoldierTab*>(m_tabViews[1]); }

plat::Node* ArmyModule::getBtnArmy(int n) const {
  const ArrayTab* formations = getArrayTab();
  return formations ? formations->getBtnArmy(n) : nullptr;
}

plat::Node* ArmyModule::getBtnPet(int n) const {
  const ArrayTab* formations = getArrayTab();
  return formations ? formations->getBtnPet(n) : nullptr;
}

RSoldierItem* ArmyModule::getRSoldierItem(int templateId) const {
  const ResearchSoldierTab* list = getSoldierTab();
  return list ? list->getRsoldierItem(templateId) : nullptr;
}

// The cast gives null both for an empty slot and for a view of another type, so one test covers
// both.
MPetItem* ArmyModule::getPetItem(int templateId) const {
  auto* officers = dynamic_cast<PetManagerTab*>(m_tabViews[2]);
  return officers ? officers->getPetItem(templateId) : nullptr;
}

}  // namespace zarn
