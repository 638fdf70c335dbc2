// One row of the prize tab: name and description; its button collects it.
#pragma once

#include "data/CommonRecords.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Node;
}

namespace zarn {

class GameAwardItem;
using GameAwardGrid = DataGrid<GameAwardItem, HumanPrizeHolderData>;

class GameAwardItem : public IGridItem<GameAwardGrid, HumanPrizeHolderData> {
public:
  static constexpr const char* CSDAwardItem = "csd/mainface/award_item.csb";

  static GameAwardItem* create(GameAwardGrid* grid) { return createCell<GameAwardItem>(grid); }

  explicit GameAwardItem(GameAwardGrid* grid) : IGridItem(grid) {}
  bool init() override;
  void setData(const HumanPrizeHolderData& prize) override;
  void onBtnGet();

  plat::Node* getLayoutNode() const { return m_pNode; }

private:
  plat::Node* m_pNode = nullptr;
};

}  // namespace zarn
