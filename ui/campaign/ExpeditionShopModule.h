// The expedition shop (type 99): the offer paid with expedition score, the
// entries for the player's selected air-force units first, one piece a tap.
#pragma once

#include "core/IResponder.h"
#include "data/ExpeditionRecords.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class ExpeditionShopItem;
using ExpeditionShopGrid = DataGrid<ExpeditionShopItem, ExpeditionShopItemInfoData>;

class ExpeditionShopItem : public IGridItem<ExpeditionShopGrid, ExpeditionShopItemInfoData>,
                           public IResponder {
public:
  static constexpr const char* CSDExpeditionShopItem = "csd/mainface/expedition/expedition_shop_item.csb";

  explicit ExpeditionShopItem(ExpeditionShopGrid* grid) : IGridItem(grid) {}
  ~ExpeditionShopItem() override;
  static ExpeditionShopItem* create(ExpeditionShopGrid* grid) { return createCell<ExpeditionShopItem>(grid); }

  bool init() override;
  void setData(const ExpeditionShopItemInfoData& entry) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void updateData(const ExpeditionShopItemInfoData& entry);
  void onBuy();

  const ExpeditionShopItemInfoData& getEntry() const { return m_data; }
  plat::Node* getItemNode() const { return m_pItemNode; }
  plat::Node* getCellNode() const { return m_pCellNode; }

private:
  plat::Node* m_pCellNode = nullptr;
  plat::Node* m_pItemNode = nullptr;
};

class ExpeditionShopModule : public BaseUIModule {
public:
  static constexpr const char* CSDExpeditionShopFrame = "csd/panel/common/full_notab.csb";
  static constexpr const char* CSDExpeditionShopModule = "csd/mainface/expedition/expedition_shop.csb";
  // The special help shown when the score is short.
  static constexpr int kScoreHelp = 3;

  ExpeditionShopModule();
  ~ExpeditionShopModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }

  void updateView();
  void updateScroll(ExpeditionShopItem* cell = nullptr);
  void onClose();
  // The tutorial's finder: the first cell that sells the item, or null.
  ExpeditionShopItem* getShopItem(int itemId) const;
  ExpeditionShopGrid* getGrid() const { return m_pGrid; }

private:
  plat::Node* m_pFrame = nullptr;
  // Retained: the scroll view may be missing.
  ExpeditionShopGrid* m_pGrid = nullptr;
};

}  // namespace zarn
