/*
 * Runs the guild window as three tab views under one frame. show registers the window for events
 * and refreshes it; getTabView builds a view at its first request and hands back the same one
 * later. updateView, called on show and on kEventOpenGuildPanel, refreshes just the current tab.
 */
#include "ui/social/GuildModule.h"

#include "core/Events.h"
#include "core/ResponderManager.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/social/GuildFuncTab.h"
#include "ui/social/GuildInfoTab.h"
#include "ui/social/GuildShopTab.h"
#include "ui/social/GuildUi.h"

namespace zarn {
namespace {

// Built once, a child of the frame's content slot; null when its init failed.
template <typename View>
View* buildTab(View*& stored, plat::Node* content) {
  // A failed init leaves stored null, so the next request for the tab tries to build it again.
  if (stored) return stored;
  stored = plat::createAndInit<View>();
  if (stored) DisplayUtil::AddChildToNode(content, "node_content", stored);
  return stored;
}

}  // namespace

GuildModule::GuildModule() : BaseTabsUIModule(module::kGuild, CSDGuildModule) {}

GuildModule::~GuildModule() = default;

void GuildModule::listResponder() { m_responderIds = {kEventOpenGuildPanel}; }

void GuildModule::handleResponder(int id, ...) {
  if (id == kEventOpenGuildPanel) updateView();
}

void GuildModule::show() {
  ResponderManager::add(this);
  updateView();
}

bool GuildModule::init() {
  m_maxTab = 3;
  if (!BaseTabsUIModule::init()) return false;
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("guild_title"));
  plat::log("GuildModule::init");
  return true;
}

void GuildModule::initTabs() {
  BaseTabsUIModule::initTabs();
  for (int tab = 1; tab <= 3; ++tab) {
    const std::string path = "tab.tab_" + std::to_string(tab);
    DisplayUtil::SetButtonTxt(m_pContentNode, path, LangManager::getStr("guild_tab_" + std::to_string(tab)));
  }
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab.tab_4", false);
}

plat::Node* GuildModule::getTabView(int tab) {
  switch (tab) {
    case 1:
      return buildTab(m_pInfoTab, m_pContentNode);
    case 2:
      return buildTab(m_pFuncTab, m_pContentNode);
    case 3:
      return buildTab(m_pShopTab, m_pContentNode);
    default:
      return nullptr;
  }
}

// With no valid tab chosen, tab 1 is opened and nothing more is done. Otherwise tab 1 goes back to
// its first inner tab and tab 3 sends a new store request through its show; tab 2 is left as it
// is.
void GuildModule::updateView() {
  if (m_curTab < 1 || m_curTab > 3) {
    showTab(1);
    return;
  }
  if (m_curTab == 1 && m_pInfoTab) m_pInfoTab->showTab(1);
  if (m_curTab == 3 && m_pShopTab) m_pShopTab->show();
}

}  // namespace zarn
