// One country flag of role creation; a tap selects the country (200016),
// and every flag shows whether it is the selected one.
#pragma once

#include "core/IResponder.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Node;
class Ref;
}  // namespace plat

namespace zarn {

class FlagItem;
using FlagGrid = DataGrid<FlagItem, int>;

class FlagItem : public IGridItem<FlagGrid, int>, public IResponder {
public:
  static constexpr const char* CSDFlagItem = "csd/creatrole/flag_item.csb";
  static constexpr float kWidth = 115;
  static constexpr float kHeight = 175;
  static constexpr float kClickDistance = 8;

  static FlagItem* create(FlagGrid* grid) { return createCell<FlagItem>(grid); }

  explicit FlagItem(FlagGrid* grid) : IGridItem(grid) {}
  ~FlagItem() override;
  bool init() override;
  // The country id.
  void setData(const int& countryId) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void onUseClick(plat::Ref* sender);

  int getCountryId() const { return m_data; }
  plat::Node* getLayoutNode() const { return m_pNode; }

private:
  plat::Node* m_pNode = nullptr;  // a child once init() succeeded
};

}  // namespace zarn
