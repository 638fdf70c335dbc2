/*
 * Provides the popup shell that building windows share: a layout with up to four tab buttons and
 * one content view per tab. init loads the layout and calls the virtual initTabs, where a subclass
 * names its tabs through setTabTitles; show then joins the event bus and fills in the building's
 * texts. showTab switches views, asking the virtual getTabView for them, so subclasses can create
 * a view late and store it with keepTabView. m_buildingId ties the texts and events to one
 * building.
 */
#include "ui/city/building/BuildingBaseModule.h"

#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

BuildingBaseModule::BuildingBaseModule(ModuleType type) : BaseUIModule(type) {}

// The bus and the registry are left by BaseUIModule's destructor.
BuildingBaseModule::~BuildingBaseModule() = default;

bool BuildingBaseModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDBuildingMain);
  if (!m_pContentNode) {
    plat::log("[BuildingBaseModule] create csd node of %s failed!!!", CSDBuildingMain);
    return false;
  }
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref* sender) { onClose(sender); });
  if (DisplayUtil::FindChildByName(m_pContentNode, "panel_stop"))
    DisplayUtil::SetZOrder(m_pContentNode, "panel_stop", -100);
  if (DisplayUtil::FindChildByName(m_pContentNode, "tab.img_bg"))
    DisplayUtil::SetZOrder(m_pContentNode, "tab.img_bg", 0);
  addChild(m_pContentNode);
  // Runs last because it looks up nodes in m_pContentNode; being virtual, it reaches the subclass
  // version.
  initTabs();
  return true;
}

void BuildingBaseModule::initTabs() {
  DisplayUtil::AddClickEventListener(m_pContentNode, "tab.tab_1", [this](plat::Ref* s) { onTab1(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "tab.tab_2", [this](plat::Ref* s) { onTab2(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "tab.tab_3", [this](plat::Ref* s) { onTab3(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "tab.tab_4", [this](plat::Ref* s) { onTab4(s); });
  // Remembers where the first tab sits and the step to the second: positions 100 and 260 give a
  // spacing of 160. Measured before updateGameFuncView gets to run.
  if (plat::Node* tab1 = DisplayUtil::FindChildByName(m_pContentNode, "tab.tab_1")) {
    m_tab1X = tab1->getPositionX();
    if (plat::Node* tab2 = DisplayUtil::FindChildByName(m_pContentNode, "tab.tab_2"))
      m_tabSpacing = tab2->getPositionX() - m_tab1X;
  }
  updateGameFuncView();
}

void BuildingBaseModule::setTabTitles(const char* tab1, const char* tab2, const char* tab3, const char* tab4) {
  // The qualified call is essential: subclasses call setTabTitles from their initTabs, so a
  // virtual call here would recurse without end.
  BuildingBaseModule::initTabs();
  const char* keys[4] = {tab1, tab2, tab3, tab4};
  for (int i = 0; i < 4; ++i) {
    const std::string path = StringUtil::Format("tab.tab_%d", i + 1);
    if (keys[i]) {
      DisplayUtil::SetButtonTxt(m_pContentNode, path, LangManager::getStr(keys[i]));
    } else {
      DisplayUtil::SetButtonVisible(m_pContentNode, path, false);
    }
  }
}

void BuildingBaseModule::show() {
  ResponderManager::add(this);
  updateView();
}

// Detaching may end this object's life, so callers make it their last step.
void BuildingBaseModule::remove() { removeFromParent(); }

void BuildingBaseModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

void BuildingBaseModule::onTab1(plat::Ref*) { showTab(1); }
void BuildingBaseModule::onTab2(plat::Ref*) { showTab(2); }
void BuildingBaseModule::onTab3(plat::Ref*) { showTab(3); }
void BuildingBaseModule::onTab4(plat::Ref*) { showTab(4); }

// Ignores the current tab and numbers outside 1 to 4. m_curTab is 0 until a first tab is shown;
// then button 1 is deselected explicitly, so opening on tab 2 does not leave two buttons marked. A
// tab without a view is still selected, with nothing to show.
void BuildingBaseModule::showTab(int tab) {
  if (tab == m_curTab || tab < 1 || tab > 4) return;
  if (m_curTab >= 1 && m_curTab <= 4) {
    if (plat::Node* view = getTabView(m_curTab)) view->setVisible(false);
    setTabSelected(m_curTab, false);
  }
  if (m_curTab == 0) setTabSelected(1, false);
  m_curTab = tab;
  if (plat::Node* view = getTabView(tab)) view->setVisible(true);
  setTabSelected(tab, true);
}

void BuildingBaseModule::setTabSelected(int tab, bool selected) {
  building::selectTabButton(m_pContentNode, tab, selected);
}

plat::Node* BuildingBaseModule::getTabView(int tab) {
  return tab >= 1 && tab <= 4 ? m_tabViews[tab - 1] : nullptr;
}

// Slot and parent are set together, so a stored view is also attached under node_content. A null
// view leaves the slot untouched and returns null.
plat::Node* BuildingBaseModule::keepTabView(int tab, plat::Node* view) {
  if (tab < 1 || tab > 4 || !view) return nullptr;
  m_tabViews[tab - 1] = view;
  DisplayUtil::AddChildToNode(m_pContentNode, "node_content", view);
  return view;
}

// Without a record the texts stay as they are. From level 1 on, the first tab's title from
// initTabs is replaced; a level 3 record named Barracks gives the title "Barracks (LV.3)".
void BuildingBaseModule::updateView() {
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* record = buildings ? buildings->getBuildingData(m_buildingId) : nullptr;
  if (!record) return;
  if (record->level > 0)
    DisplayUtil::SetButtonTxt(m_pContentNode, "tab.tab_1", LangManager::getStr("building_tab_shengji"));
  DisplayUtil::SetTextString(m_pContentNode, "txt_title",
                             StringUtil::Format("%s (LV.%d)", record->name.c_str(), record->level));
}

void BuildingBaseModule::listResponder() {
  m_responderIds.clear();
  m_responderIds.push_back(kEventBuildingUpdate);
  m_responderIds.push_back(kEventFuncOpenClosed);
}

void BuildingBaseModule::handleResponder(int id, ...) {
  if (id == kEventBuildingUpdate) {
    va_list args;
    va_start(args, id);
    const int buildingId = building::eventBuildingId(args);
    va_end(args);
    // Updates for other buildings are dropped, as the event is not specific to this window.
    if (buildingId == m_buildingId) updateView();
  } else if (id == kEventFuncOpenClosed) {
    updateGameFuncView();
  }
}

}  // namespace zarn
