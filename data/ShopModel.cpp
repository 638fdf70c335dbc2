/*
 * Searches the two stored shop lists from front to back, by id or by tab text.
 */
#include "data/ShopModel.h"

namespace zarn {

ShopMallItemListData* ShopModel::getShopItem(int id) {
  for (ShopMallItemListData& item : m_shopItems)
    if (item.id == id) return &item;
  return nullptr;
}

MysticalShopItemData* ShopModel::getMShopItem(int id) {
  for (MysticalShopItemData& item : m_mShopItems)
    if (item.id == id) return &item;
  return nullptr;
}

void ShopModel::getShopItemsByIndex(const std::string& tab, std::vector<ShopMallItemListData>& out) const {
  // Emptied first, so out holds only this tab's offers, as copies, and is empty when none match.
  out.clear();
  for (const ShopMallItemListData& item : m_shopItems)
    if (item.tabs.find(tab) != std::string::npos) out.push_back(item);
}

}  // namespace zarn
