// One row of the upgrade list: what can be done and a button to the screen
// where the player does it.
#pragma once

#include "core/IResponder.h"
#include "data/UpCheckModel.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Node;
class Ref;
}  // namespace plat

namespace zarn {

class UpCheckItem;
using UpCheckGrid = DataGrid<UpCheckItem, UpData>;

class UpCheckItem : public IGridItem<UpCheckGrid, UpData>, public IResponder {
public:
  static constexpr const char* CSDUpCheckItem = "csd/mainface/mainface_remind_item.csb";
  static constexpr float kWidth = 514;
  static constexpr float kHeight = 74;
  // A finger that moved further than this dragged the list instead.
  static constexpr float kClickDistance = 8;

  static UpCheckItem* create(UpCheckGrid* grid) { return createCell<UpCheckItem>(grid); }

  explicit UpCheckItem(UpCheckGrid* grid) : IGridItem(grid) {}
  ~UpCheckItem() override;
  bool init() override;
  void setData(const UpData& record) override;

  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}

  void onClick(plat::Ref* sender);
  // What the row's button opens.
  void openTarget();

  plat::Node* getLayoutNode() const { return m_pNode; }

private:
  plat::Node* m_pNode = nullptr;  // a child of this cell once init() succeeded
};

}  // namespace zarn
