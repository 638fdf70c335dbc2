/*
 * Fills the cells of the login screen's two grids and turns their taps into events. A cell loads
 * its layout in init, and setData then keeps a copy of its value and writes the texts, so init
 * must have succeeded first. A server row sends out its whole record, a zone tab just its number.
 * The tabs also listen to the event they send, which moves the highlight from the old tab to the
 * new one without a tab knowing its neighbours.
 */
#include "ui/shell/LoginServerItem.h"

#include <cstdarg>

#include "core/Events.h"
#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

void showServerState(plat::Node* root, const std::string& path, int serverState) {
  const std::string key = ServerListModel::stateTextKey(serverState);
  DisplayUtil::SetTextString(root, path, LangManager::getStr(key));
  plat::Color3B color;
  // stateColor fills color just when it returns true; otherwise the text keeps the colour it had.
  if (ServerListModel::stateColor(serverState, color)) DisplayUtil::SetTextColor(root, path, color);
}

bool LoginServerItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDLoginServerItem);
  if (!m_pNode) {
    plat::log("[LoginServerItem] create csd node of %s failed!!!", CSDLoginServerItem);
    return false;
  }
  addChild(m_pNode);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_1", [this](plat::Ref*) { onClick(); });
  m_width = kWidth;
  m_height = kHeight;
  return true;
}

void LoginServerItem::setData(const SServerInfo& server) {
  m_data = server;
  DisplayUtil::SetTextString(m_pNode, "txt_name", m_data.serverName);
  showServerState(m_pNode, "txt_ping", m_data.serverState);
}

// The event carries the address of this cell's own m_data, so it stays valid no longer than the
// cell lives, and the next setData changes what it points to.
void LoginServerItem::onClick() { ResponderManager::dispatch<kEventServerChosen>(&m_data); }

// Undoes the add in init, so that a destroyed tab gets no more zone events.
LoginServerTitleItem::~LoginServerTitleItem() { ResponderManager::remove(this); }

bool LoginServerTitleItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDLoginServerTitleItem);
  if (!m_pNode) {
    plat::log("[LoginServerTitleItem] create csd node of %s failed!!!", CSDLoginServerTitleItem);
    return false;
  }
  addChild(m_pNode);
  DisplayUtil::SetNodeVisible(m_pNode, "img_select", false);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_zone", [this](plat::Ref*) { onClick(); });
  m_width = kWidth;
  m_height = kHeight;
  ResponderManager::add(this);
  return true;
}

void LoginServerTitleItem::setData(const int& zone) {
  m_data = zone;
  const LangManager* lang = LangManager::Instance();
  if (!lang) return;
  if (zone == ServerListModel::kSuggestedZone) {
    DisplayUtil::SetTextString(m_pNode, "txt_zone", LangManager::getStr("login_zone_suggest"));
  } else {
    DisplayUtil::SetTextString(m_pNode, "txt_zone",
                               LangManager::getFormatStr("login_zone_format", ServerListModel::zoneFirstNumber(zone),
                                                  ServerListModel::zoneLastNumber(zone)));
  }
}

void LoginServerTitleItem::onClick() { ResponderManager::dispatch<kEventZoneSelected>(m_data); }

void LoginServerTitleItem::listResponder() { m_responderIds = {kEventZoneSelected}; }

void LoginServerTitleItem::handleResponder(int id, ...) {
  if (id != kEventZoneSelected) return;
  va_list args;
  va_start(args, id);
  int zone = 0;
  readEvent<kEventZoneSelected>(args, zone);
  va_end(args);
  // With zone 3 chosen, the tab holding 3 shows the mark and a tab holding 2 hides it.
  DisplayUtil::SetNodeVisible(m_pNode, "img_select", zone == m_data);
}

}  // namespace zarn
