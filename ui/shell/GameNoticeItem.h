// One row of the notice tab: title and time; its button opens the detail.
#pragma once

#include "data/CommonRecords.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Node;
}

namespace zarn {

class GameNoticeItem;
using GameNoticeGrid = DataGrid<GameNoticeItem, GameNoticeData>;

class GameNoticeItem : public IGridItem<GameNoticeGrid, GameNoticeData> {
public:
  static constexpr const char* CSDNoticeItem = "csd/mainface/notice_item.csb";
  static constexpr float kDefaultWidth = 620;
  static constexpr float kDefaultHeight = 148;

  static GameNoticeItem* create(GameNoticeGrid* grid) { return createCell<GameNoticeItem>(grid); }

  explicit GameNoticeItem(GameNoticeGrid* grid) : IGridItem(grid) {}
  bool init() override;
  void setData(const GameNoticeData& notice) override;
  void onBtnInfo();

  plat::Node* getLayoutNode() const { return m_pNode; }
  // The size of the layout's "size" child, else the default.
  static void takeSize(plat::Node* layout, float& width, float& height);

private:
  plat::Node* m_pNode = nullptr;
};

}  // namespace zarn
