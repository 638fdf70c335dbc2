// Tab 3 of the guild window: the guild shop, three pages of goods bought
// with the spendable contribution under the shop right. The goods of the
// page come from the last store reply (1902); a purchase waits for the
// server's next store list.
//
// Store entry fields: value2 the item template, value3 the number left,
// value5 the contribution total needed, value6 the price.
#pragma once

#include "data/GuildRecords.h"
#include "ui/framework/BaseTabsUIModule.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class GuildShopItem;
using GuildShopGrid = DataGrid<GuildShopItem, GuildStoreItemData>;

class GuildShopTab : public BaseTabsUIModule {
public:
  static constexpr const char* CSDGuildShopFrame = "csd/panel/building/MainLabel.csb";
  static constexpr const char* CSDGuildShopTab = "csd/panel/guild/guild_shop.csb";

  GuildShopTab();
  ~GuildShopTab() override = default;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  bool init() override;
  plat::Node* getTabView(int) override { return nullptr; }
  void initTabs() override;
  void updateView() override;
  void updateScroll(GuildShopItem* item);

  GuildShopGrid* getGrid() const { return m_pGrid; }

private:
  plat::Node* m_pView = nullptr;
  GuildShopGrid* m_pGrid = nullptr;
};

class GuildShopItem : public IGridItem<GuildShopGrid, GuildStoreItemData> {
public:
  static constexpr const char* CSDGuildShopItem = "csd/panel/guild/guild_shop_item.csb";

  explicit GuildShopItem(GuildShopGrid* grid) : IGridItem(grid) {}
  static GuildShopItem* create(GuildShopGrid* grid) { return createCell<GuildShopItem>(grid); }
  bool init() override;
  void setData(const GuildStoreItemData& entry) override;
  void onBuy(plat::Ref* sender);
  void onInfo(plat::Ref* sender);
  const GuildStoreItemData& getData() const { return m_data; }

private:
  plat::Node* m_pContentNode = nullptr;
};

}  // namespace zarn
