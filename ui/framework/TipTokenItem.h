// One token item of the buy-token dialog: its icon and name; a tap uses it.
// It follows the item messages so its count stays current while shown.
#pragma once

#include "core/IResponder.h"
#include "data/ItemRecords.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Node;
class Ref;
}  // namespace plat

namespace zarn {

class TipTokenItem;
using TipTokenGrid = DataGrid<TipTokenItem, SItemData>;

class TipTokenItem : public IGridItem<TipTokenGrid, SItemData>, public IResponder {
public:
  static constexpr const char* CSDTipTokenItem = "csd/panel/common/TipsToken_item.csb";
  static constexpr float kWidth = 96;
  static constexpr float kHeight = 119;
  // A finger that moved further than this dragged the list instead.
  static constexpr float kClickDistance = 8;

  static TipTokenItem* create(TipTokenGrid* grid) { return createCell<TipTokenItem>(grid); }

  explicit TipTokenItem(TipTokenGrid* grid) : IGridItem(grid) {}
  ~TipTokenItem() override;
  bool init() override;
  void setData(const SItemData& record) override;

  void listResponder() override;
  void handleResponder(int id, ...) override;

  void onBtnClick(plat::Ref* sender);

  const SItemData& getData() const { return m_data; }
  plat::Node* getLayoutNode() const { return m_pNode; }

private:
  // A child of this cell once init() succeeded.
  plat::Node* m_pNode = nullptr;
};

}  // namespace zarn
