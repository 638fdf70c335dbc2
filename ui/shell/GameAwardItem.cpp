/*
 * Builds a prize row from its layout, fills it from a copied prize record and requests that prize
 * when the button is clicked.
 */
#include "ui/shell/GameAwardItem.h"

#include "net/protocol/PrizeCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/shell/GameNoticeItem.h"

namespace zarn {

bool GameAwardItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDAwardItem);
  if (!m_pNode) {
    plat::log("[GameAwardItem] create csd node of %s failed!!!", CSDAwardItem);
    return false;
  }
  addChild(m_pNode);
  GameNoticeItem::takeSize(m_pNode, m_width, m_height);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_get", [this](plat::Ref*) { onBtnGet(); });
  return true;
}

void GameAwardItem::setData(const HumanPrizeHolderData& prize) {
  m_data = prize;
  DisplayUtil::SetTextString(m_pNode, "txt_name", m_data.name);
  DisplayUtil::SetTextString(m_pNode, "txt_desc", m_data.description);
}

// Uses the id setData() stored last, so a refilled row asks for the prize it shows now. The row
// itself is not changed here.
void GameAwardItem::onBtnGet() { PrizeCGMessage::CG_USER_PRIZE_GET(m_data.prizeId); }

}  // namespace zarn
