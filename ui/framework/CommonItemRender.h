// The generic item cell of a grid: an item icon with its count (mail
// attachments). A tap on a known item opens its tip.
#pragma once

#include "data/ItemRecords.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Node;
}

namespace zarn {

class CommonItemRender;
using CommonItemGrid = DataGrid<CommonItemRender, CommonItem>;

class CommonItemRender : public IGridItem<CommonItemGrid, CommonItem> {
public:
  static constexpr const char* kLayoutFile = "csd/panel/common/icon_item.csb";
  // The extent of a layout without a "size" child.
  static constexpr float kDefaultExtent = 110;

  static CommonItemRender* create(CommonItemGrid* grid) { return createCell<CommonItemRender>(grid); }

  explicit CommonItemRender(CommonItemGrid* grid) : IGridItem(grid) {}
  ~CommonItemRender() override = default;
  bool init() override;
  void setData(const CommonItem& item) override;

  const CommonItem& getData() const { return m_data; }
  plat::Node* getLayoutNode() const { return m_pNode; }

private:
  // A child of this cell once init() succeeded.
  plat::Node* m_pNode = nullptr;
};

}  // namespace zarn
