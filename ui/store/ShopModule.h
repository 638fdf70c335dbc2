// The shop window (79): tab 1 the shop mall in four sub-tabs, tab 2 the
// mystical shop. Each goods cell opens the buy dialog (80).
#pragma once

#include "core/Events.h"
#include "core/IResponder.h"
#include "data/StoreRecords.h"
#include "ui/framework/BaseTabsUIModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Node;
class Ref;
}  // namespace plat

namespace zarn {

class ShopItem;
class MShopItem;
using ShopGrid = DataGrid<ShopItem, ShopMallItemListData>;
using MShopGrid = DataGrid<MShopItem, MysticalShopItemData>;

// What the two goods cells share: the layout, the size and the wiring.
template <typename Grid, typename Record>
class ShopCell : public IGridItem<Grid, Record>, public IResponder {
public:
  static constexpr const char* CSDShopItem = "csd/panel/shopmall/shopmall_item.csb";
  static constexpr float kWidth = 190;
  static constexpr float kHeight = 240;

  explicit ShopCell(Grid* grid) : IGridItem<Grid, Record>(grid) {}
  ~ShopCell() override;
  bool init() override;
  virtual void onUseClick(plat::Ref* sender) = 0;

  const Record& getData() const { return this->m_data; }
  plat::Node* getLayoutNode() const { return m_pNode; }

protected:
  // The shown price, the discount badge and the currency icon.
  void drawPrice(int price, int shownPrice, int discount, int currency);

  plat::Node* m_pNode = nullptr;
};

class ShopItem : public ShopCell<ShopGrid, ShopMallItemListData> {
public:
  static ShopItem* create(ShopGrid* grid) { return createCell<ShopItem>(grid); }
  explicit ShopItem(ShopGrid* grid) : ShopCell(grid) {}
  void setData(const ShopMallItemListData& record) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void onUseClick(plat::Ref* sender) override;
  // Stock left and the limit not reached.
  static bool canBuy(const ShopMallItemListData& record);
};

class MShopItem : public ShopCell<MShopGrid, MysticalShopItemData> {
public:
  static MShopItem* create(MShopGrid* grid) { return createCell<MShopItem>(grid); }
  explicit MShopItem(MShopGrid* grid) : ShopCell(grid) {}
  void setData(const MysticalShopItemData& record) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void onUseClick(plat::Ref* sender) override;
};

// What the mall view (tab 1) and the mystical view (tab 2) share: views
// inside the window (type -1) with the diamonds, the top-up button and a
// grid of goods that redraws when its list event arrives.
template <typename Grid, int ListEvent>
class ShopView : public BaseTabsUIModule {
public:
  explicit ShopView(const char* layoutPath) : BaseTabsUIModule(module::kNone, layoutPath) {}
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override {}
  void updateScroll();
  Grid* getGrid() const { return m_pGrid; }

protected:
  // After the base init: the shared buttons, texts and the grid.
  void setUpView();

  Grid* m_pGrid = nullptr;  // a child of "scroll"
};

class ShopTab : public ShopView<ShopGrid, kEventShowShopmallList> {
public:
  static constexpr const char* CSDShopTab = "csd/panel/shopmall/shopmall_view.csb";
  ShopTab() : ShopView(CSDShopTab) {}
  bool init() override;
  void initTabs() override;
  void updateView() override;
};

class MShopTab : public ShopView<MShopGrid, kEventMysticalShopPanel> {
public:
  static constexpr const char* CSDMShopTab = "csd/panel/shopmall/shopmall_black_view.csb";
  MShopTab() : ShopView(CSDMShopTab) {}
  bool init() override;
  void initTabs() override;
  void updateView() override;
};

class ShopModule : public BaseTabsUIModule {
public:
  static constexpr const char* CSDShopModule = "csd/panel/common/MainViewFull.csb";
  ShopModule();
  bool init() override;
  void show() override;
  plat::Node* getTabView(int tab) override;
  void initTabs() override;
  void updateView() override;

  // The first mall cell whose goods is the item template; null before the
  // mall was shown or when none is.
  ShopItem* getItem(int itemId) const;
  ShopTab* getShopTab() const { return m_pShopTab; }
  MShopTab* getMShopTab() const { return m_pMShopTab; }

private:
  ShopTab* m_pShopTab = nullptr;  // children of "node_content"
  MShopTab* m_pMShopTab = nullptr;
};

}  // namespace zarn
