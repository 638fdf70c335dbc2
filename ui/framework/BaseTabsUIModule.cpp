/*
 * Runs a tabbed window whose layout path is given by the subclass. init loads that layout, wires
 * the close button and calls initTabs, which connects the tab buttons to onTab1 to onTab4. Those
 * lead to showTab, which swaps views through getTabView, moves the selected look and finishes with
 * updateView. m_curTab is the state they share: 0 means no tab shown, the value at the start and
 * again after remove.
 */
#include "ui/framework/BaseTabsUIModule.h"

#include <utility>

#include "core/AudioManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

BaseTabsUIModule::BaseTabsUIModule(ModuleType type, std::string layoutPath)
    : BaseUIModule(type), m_layoutPath(std::move(layoutPath)) {}

// The bus is left by BaseUIModule's destructor.
BaseTabsUIModule::~BaseTabsUIModule() = default;

bool BaseTabsUIModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(m_layoutPath);
  if (!m_pContentNode) {
    plat::log("[BaseTabsUIModule] create csd node of %s failed!!!", m_layoutPath.c_str());
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetZOrder(m_pContentNode, "tab.img_bg", 0);
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close",
                                     [this](plat::Ref* sender) { onClose(sender); });
  initTabs();
  return true;
}

// A layout has up to four tab buttons: those it lacks are not looked for
// loudly.
void BaseTabsUIModule::initTabs() {
  // Calling through a member pointer still dispatches virtually, so a subclass that overrides
  // onTab2, for instance, gets the click.
  const auto listen = [this](const char* path, void (BaseTabsUIModule::*handler)(plat::Ref*)) {
    if (auto* tab = DisplayUtil::FindChildAs<plat::ui::Widget>(m_pContentNode, path))
      tab->addClickEventListener([this, handler](plat::Ref* sender) { (this->*handler)(sender); });
  };
  listen("tab.tab_1", &BaseTabsUIModule::onTab1);
  listen("tab.tab_2", &BaseTabsUIModule::onTab2);
  listen("tab.tab_3", &BaseTabsUIModule::onTab3);
  listen("tab.tab_4", &BaseTabsUIModule::onTab4);
}

plat::Node* BaseTabsUIModule::getTabView(int) { return nullptr; }

void BaseTabsUIModule::setTabSelected(int tab, bool selected) {
  plat::ui::Button* button = DisplayUtil::SetButtonEnabled(
      DisplayUtil::FindChildAs<plat::ui::Button>(m_pContentNode, StringUtil::Format("tab.tab_%d", tab)),
      !selected, true, false);
  // Selected goes to 1, above the strip's background at 0; unselected tab 2 goes to -2, behind it
  // and behind tab 1 at -1.
  if (button) button->setLocalZOrder(selected ? 1 : -tab);
}

void BaseTabsUIModule::showTab(int tab) {
  // A subclass can narrow the range through m_minTab and m_maxTab. With the defaults 1 and 4,
  // showTab(5) does nothing, and neither does asking for the current tab.
  if (tab == m_curTab || tab < m_minTab || tab > m_maxTab) return;
  // False on the first switch, when m_curTab is 0, so getTabView is not asked for a view that was
  // never shown.
  if (m_curTab >= m_minTab && m_curTab <= m_maxTab) {
    if (plat::Node* view = getTabView(m_curTab)) view->setVisible(false);
    setTabSelected(m_curTab, false);
  }
  // The layout file may draw tab 1 selected.
  if (m_curTab == 0) setTabSelected(1, false);
  // Stored before getTabView and updateView run, so both overrides can read the new tab from
  // m_curTab.
  m_curTab = tab;
  if (plat::Node* view = getTabView(tab)) view->setVisible(true);
  setTabSelected(tab, true);
  updateView();
}

void BaseTabsUIModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

void BaseTabsUIModule::onTab1(plat::Ref*) {
  AudioManager::playConfirmBtn();
  showTab(1);
}

void BaseTabsUIModule::onTab2(plat::Ref*) {
  AudioManager::playConfirmBtn();
  showTab(2);
}

void BaseTabsUIModule::onTab3(plat::Ref*) {
  AudioManager::playConfirmBtn();
  showTab(3);
}

void BaseTabsUIModule::onTab4(plat::Ref*) {
  AudioManager::playConfirmBtn();
  showTab(4);
}

void BaseTabsUIModule::show() { ResponderManager::add(this); }

void BaseTabsUIModule::remove() {
  // Reset before detaching, since detaching may free this window and its fields with it.
  m_curTab = 0;
  removeFromParent();
}

}  // namespace zarn
