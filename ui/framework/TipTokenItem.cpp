/*
 * Keeps one grid cell in step with the bag. init() loads the layout, wires the tap and registers
 * for item events; setData() copies a record and redraws the icon, count and name.
 * handleResponder() passes newer records back through setData(), and a tap only sends a use
 * request, so the count shown changes when an event arrives and not at the tap itself.
 */
#include "ui/framework/TipTokenItem.h"

#include <cstdarg>

#include "core/AudioManager.h"
#include "core/ResponderManager.h"
#include "data/ItemModel.h"
#include "net/protocol/ItemCGMessage.h"
#include "platform/CSLoader.h"
#include "platform/Geometry.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

TipTokenItem::~TipTokenItem() { ResponderManager::remove(this); }

bool TipTokenItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDTipTokenItem);
  if (!m_pNode) {
    plat::log("[TipTokenItem] create csd node of %s failed!!!", CSDTipTokenItem);
    return false;
  }
  addChild(m_pNode);
  DisplayUtil::SetTextShadow(m_pNode, "txt_name", plat::Color4B(0, 0, 0, 255), plat::Size(1, -3), 1);
  DisplayUtil::AddClickEventListener(m_pNode, "size", [this](plat::Ref* sender) { onBtnClick(sender); });
  // The list behind the cells must still scroll when the drag starts here.
  DisplayUtil::setSwallowTouches(m_pNode, "size", false);
  m_width = kWidth;
  m_height = kHeight;
  // Registered last, once the layout that handleResponder() redraws is in place.
  ResponderManager::add(this);
  return true;
}

void TipTokenItem::setData(const SItemData& record) {
  m_data = record;
  const ItemTemplate* row = m_data.getTemplate();
  // A record without a template is still stored, but the cell keeps the icon and name it had.
  if (!row) return;
  ItemModel::setupItemIcon(*row, m_pNode, "icon_item", true, m_data.item.count, false, false, false);
  DisplayUtil::SetTextString(m_pNode, "txt_name", row->name);
}

void TipTokenItem::listResponder() { m_responderIds = {kEventItemUpdate, kEventRemoveItem}; }

void TipTokenItem::handleResponder(int id, ...) {
  ItemModel* items = ItemModel::Instance();
  if (id == kEventItemUpdate) {
    va_list args;
    va_start(args, id);
    CommonItem* updated = nullptr;
    readEvent<kEventItemUpdate>(args, updated);
    va_end(args);
    // Compared by template and not by uuid, so an update to another stack of the same item also
    // refreshes this cell, with whichever record the model returns for that template.
    if (!updated || updated->templateId != m_data.item.templateId || !items) return;
    // Copied at once: the bag may change under the pointer later on.
    if (const SItemData* first = items->getItemByTmpId(m_data.item.templateId)) setData(SItemData(*first));
    return;
  }
  if (id == kEventRemoveItem) {
    // The event's arguments are not read. Looking up this cell's own uuid tells whether its item
    // is still there, so the removal of a different item merely redraws the cell.
    if (const SItemData* still = items ? items->getItemByUuid(m_data.item.uuid) : nullptr) {
      setData(SItemData(*still));
      return;
    }
    // Used up: the cell stays, showing none, until the list is rebuilt.
    SItemData emptied = m_data;
    // Only the copy's count is cleared; the template stays, so setData() can still draw the icon
    // and name.
    emptied.item.count = 0;
    setData(emptied);
  }
}

void TipTokenItem::onBtnClick(plat::Ref* sender) {
  if (!DisplayUtil::ClickCheck(sender, kClickDistance)) return;
  AudioManager::playConfirmBtn();
  ItemCGMessage::CG_USE_ITEM(m_data.item.bag, m_data.item.uuid);
}

}  // namespace zarn
