// The item icons the campaign windows lay out in a row (an enemy's drops,
// a sweep's rewards): a long or a normal icon layout at 0.75 scale, placed
// one after another from x.
#pragma once

#include <string>

#include "data/ItemModel.h"
#include "data/template/EconomyTemplates.h"
#include "platform/Node.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn::campaign {

inline constexpr const char* kIconItem = "csd/panel/common/icon_item.csb";
inline constexpr const char* kIconLongItem = "csd/panel/common/icon_longitem.csb";

// Adds the icon of the item under parent at the running x, named name, and
// moves x past it; null (x unchanged) without its row or its layout.
inline plat::Node* addRowIcon(plat::Node* parent, int itemId, int count, const std::string& name, float& x) {
  auto* items = ItemTemplate::Instance();
  const ItemTemplate* item = items ? items->get(itemId) : nullptr;
  if (!item || !parent) return nullptr;
  const bool isLong = ItemModel::isLongIconItem(*item);
  plat::Node* icon = DisplayUtil::LoadLayout(isLong ? kIconLongItem : kIconItem);
  if (!icon) return nullptr;
  icon->setScale(0.75f);
  x += isLong ? 60 : 48;
  icon->setPosition(x, 0);
  icon->setName(name);
  parent->addChild(icon);
  ItemModel::setupItemIconOfNode(*item, icon, true, count, true, false, false);
  x += isLong ? 65 : 53;
  return icon;
}

}  // namespace zarn::campaign
