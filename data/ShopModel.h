// The shop mall's offers and the mystical shop's stock, as the shopmall
// family sends them; the shop window reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/StoreRecords.h"

namespace zarn {

class ShopModel : public Singleton<ShopModel> {
public:
  ShopModel() = default;
  ~ShopModel() override = default;

  void saveShopItems(const std::vector<ShopMallItemListData>& items) { m_shopItems = items; }
  void saveMShopItems(const std::vector<MysticalShopItemData>& items) { m_mShopItems = items; }
  const std::vector<ShopMallItemListData>& getShopItems() const { return m_shopItems; }
  const std::vector<MysticalShopItemData>& getMShopItems() const { return m_mShopItems; }
  // The first offer with that id, or null; valid until the next save.
  ShopMallItemListData* getShopItem(int id);
  MysticalShopItemData* getMShopItem(int id);

  // Every mall offer whose tab string contains tab, in order. A plain
  // substring test, as the server's tab strings expect ("12" holds "2").
  void getShopItemsByIndex(const std::string& tab, std::vector<ShopMallItemListData>& out) const;

  // The mystical shop panel's two figures; the refresh count shows beside
  // the refresh button.
  int16_t refreshCount = 0;
  int16_t mysticalValue = 0;

private:
  std::vector<ShopMallItemListData> m_shopItems;
  std::vector<MysticalShopItemData> m_mShopItems;
};

}  // namespace zarn
