/*
 * Runs a panel of up to four tabs on one of two frames. init loads the frame, wires the close
 * button and lets initTabs reset the tab buttons and attach their clicks. A click goes through
 * onTab to showTab, which hides the old view, records the new number in m_curTab and shows
 * whatever createTabView returns. init opens no tab itself, so m_curTab stays 0 until showTab is
 * called.
 */
#include "ui/framework/BaseTabsModule.h"

#include "core/AudioManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

BaseTabsModule::BaseTabsModule(ModuleType type, bool fullScreen)
    : BaseUIModule(type), m_fullScreen(fullScreen) {}

// The bus is left by BaseUIModule's destructor.
BaseTabsModule::~BaseTabsModule() = default;

bool BaseTabsModule::init() {
  if (!BaseUIModule::init()) return false;
  const char* path = m_fullScreen ? kFullFrame : kBuildingFrame;
  m_pContentNode = DisplayUtil::LoadLayout(path);
  if (!m_pContentNode) {
    plat::log("[BaseTabsModule] create csd node of %s failed!!!", path);
    return false;
  }
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  // The touch-catching backdrop goes below whatever the subclass adds.
  if (plat::Node* stop = DisplayUtil::FindChildByName(m_pContentNode, "panel_stop"))
    stop->setLocalZOrder(-100);
  DisplayUtil::SetZOrder(m_pContentNode, "tab.img_bg", 0);
  addChild(m_pContentNode);
  // Virtual, and run after the frame is in place, because it looks the buttons up below
  // m_pContentNode.
  initTabs();
  return true;
}

void BaseTabsModule::initTabs() {
  for (int tab = 1; tab <= 4; ++tab) setTabSelected(tab, false);
  // A frame has up to four tab buttons: those it lacks are not looked for
  // loudly.
  for (int tab = 1; tab <= 4; ++tab) {
    if (auto* button =
            DisplayUtil::FindChildAs<plat::ui::Widget>(m_pContentNode, StringUtil::Format("tab.tab_%d", tab)))
      button->addClickEventListener([this, tab](plat::Ref*) { onTab(tab); });
  }
}

void BaseTabsModule::onTab(int tab) {
  AudioManager::playConfirmBtn();
  showTab(tab);
}

void BaseTabsModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

void BaseTabsModule::setTabSelected(int tab, bool selected) {
  plat::ui::Button* button = DisplayUtil::SetButtonEnabled(
      DisplayUtil::FindChildAs<plat::ui::Button>(m_pContentNode, StringUtil::Format("tab.tab_%d", tab)),
      !selected, true, false);
  // The strip's background sits at 0, so the selected button (1) comes in front of it and the
  // others go behind: tab 1 at -1, tab 3 at -3, lower numbers on top.
  if (button) button->setLocalZOrder(selected ? 1 : -tab);
}

plat::Node* BaseTabsModule::getTabView(int tab) {
  switch (tab) {
    case 1:
      return m_pTabView1;
    case 2:
      return m_pTabView2;
    case 3:
      return m_pTabView3;
    case 4:
      return m_pTabView4;
    default:
      return nullptr;
  }
}

// A subclass that does not override this shows just the views it has stored itself.
plat::Node* BaseTabsModule::createTabView(int tab) { return getTabView(tab); }

void BaseTabsModule::showTab(int tab) {
  // Number 0 stands for no tab yet and is refused here, so a panel cannot be switched back to
  // none.
  if (tab == m_curTab || tab < 1 || tab > 4) return;
  if (m_curTab != 0) {
    if (plat::Node* view = getTabView(m_curTab)) view->setVisible(false);
    setTabSelected(m_curTab, false);
  }
  // Set before the view is built, so a createTabView override already sees the new number.
  m_curTab = tab;
  // With a null view the switch still goes through: the button is selected and no view is shown.
  if (plat::Node* view = createTabView(tab)) view->setVisible(true);
  setTabSelected(tab, true);
}

void BaseTabsModule::show() { ResponderManager::add(this); }

void BaseTabsModule::remove() { removeFromParent(); }

}  // namespace zarn
