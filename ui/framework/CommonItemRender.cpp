/*
 * Builds one grid cell from a layout file and fills it from an item record. init() loads the
 * layout and takes the cell's extent from it, which the grid reads when it places cells; setData()
 * can then run again on the same cell, as the grid hands it new records.
 */
#include "ui/framework/CommonItemRender.h"

#include "core/StringUtil.h"
#include "data/ItemModel.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

bool CommonItemRender::init() {
  if (!IGridItem::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(kLayoutFile);
  if (!m_pNode) {
    plat::log("[CommonItemRender] create csd node of %s failed!!!", kLayoutFile);
    return false;
  }
  addChild(m_pNode);
  if (plat::Node* size = DisplayUtil::FindChildByName(m_pNode, "size")) {
    m_width = size->getContentSize().width;
    m_height = size->getContentSize().height;
  } else {
    m_width = kDefaultExtent;
    m_height = kDefaultExtent;
  }
  return true;
}

void CommonItemRender::setData(const CommonItem& item) {
  m_data = item;
  // Written before the template lookup, so a reused cell shows its new count even when the
  // record's template is unknown.
  DisplayUtil::SetTextString(m_pNode, "txt_count", StringUtil::Format("%d", m_data.count));
  const ItemTemplate::Store* items = ItemTemplate::Instance();
  const ItemTemplate* row = items ? items->get(m_data.templateId) : nullptr;
  if (!row || !m_pNode) return;
  // The icon helper finds its layout by name below this cell.
  m_pNode->setName("item");
  ItemModel::setupItemIcon(*row, this, "item", true, m_data.count, true, false, false);
}

}  // namespace zarn
