/*
 * Builds a notice row from its layout, shows the title and formatted time of a copied notice, and
 * hands title and content to ModuleManager when the button is clicked.
 */
#include "ui/shell/GameNoticeItem.h"

#include "core/TimeUtil.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

// Static because the prize rows size themselves with it too. A layout without a "size" child gives
// a cell of 620 by 148.
void GameNoticeItem::takeSize(plat::Node* layout, float& width, float& height) {
  plat::Node* size = DisplayUtil::FindChildByName(layout, "size");
  width = size ? size->getContentSize().width : kDefaultWidth;
  height = size ? size->getContentSize().height : kDefaultHeight;
}

bool GameNoticeItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDNoticeItem);
  if (!m_pNode) {
    plat::log("[GameNoticeItem] create csd node of %s failed!!!", CSDNoticeItem);
    return false;
  }
  addChild(m_pNode);
  takeSize(m_pNode, m_width, m_height);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [this](plat::Ref*) { onBtnInfo(); });
  return true;
}

void GameNoticeItem::setData(const GameNoticeData& notice) {
  // Keeps the whole record, since the row displays only title and time while onBtnInfo() needs the
  // content as well.
  m_data = notice;
  DisplayUtil::SetTextString(m_pNode, "txt_title", m_data.title);
  DisplayUtil::SetTextString(m_pNode, "txt_time",
                             TimeUtil::GetLocalTimeOfFullFormat("%04d-%02d-%02d %02d:%02d:%02d", m_data.time));
}

void GameNoticeItem::onBtnInfo() {
  // Copies: opening the detail may refill the grid.
  const std::string title = m_data.title;
  const std::string content = m_data.content;
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showNoticeDetail(title, content, false);
}

}  // namespace zarn
