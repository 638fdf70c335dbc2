// The items-received window (106): a list of items gained, in two grids
// (ordinary items, then long cards below them), or one officer, soldier
// type or air-force unit as a large card.
#pragma once

#include <vector>

#include "data/BaseData.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class ActionTimeline;
class Node;
}  // namespace plat

namespace zarn {

struct PetTemplate;
struct SAirForceDetailTmplData;
struct SoldierTemplate;

class ItemGetAllItem;
using ItemGetAllGrid = DataGrid<ItemGetAllItem, KeyValuePairIntData>;

class ItemGetAllItem : public IGridItem<ItemGetAllGrid, KeyValuePairIntData> {
public:
  static constexpr const char* CSDItemGetAllItem = "csd/panel/common/icon_item_all.csb";
  static ItemGetAllItem* create(ItemGetAllGrid* grid) { return createCell<ItemGetAllItem>(grid); }
  explicit ItemGetAllItem(ItemGetAllGrid* grid) : IGridItem(grid) {}
  bool init() override;
  void setData(const KeyValuePairIntData& pair) override;
  const KeyValuePairIntData& getData() const { return m_data; }
  plat::Node* getLayoutNode() const { return m_pNode; }

private:
  plat::Node* m_pNode = nullptr;
};

class ItemGetAllModule : public BaseUIModule {
public:
  static constexpr const char* CSDItemGetAllModule = "csd/panel/common/get_list_view.csb";

  ItemGetAllModule();
  ~ItemGetAllModule() override;
  bool init() override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override;
  void remove() override { removeFromParent(); }

  virtual void setData(const std::vector<KeyValuePairIntData>& items);
  virtual void setData(const PetTemplate& officer);
  virtual void setData(const SoldierTemplate& soldier);
  virtual void setData(const SAirForceDetailTmplData& unit);
  void updateScroll();

  // Set when the opening animation has played to its end.
  bool isAniOver() const { return m_aniOver; }
  ItemGetAllGrid* getItemGrid() const { return m_pGrid1; }
  ItemGetAllGrid* getCardGrid() const { return m_pGrid2; }

private:
  void showCard(const char* titleKey, const std::string& name, const std::string& photo, const char* titleImage);

  ItemGetAllGrid* m_pGrid1 = nullptr;  // children of "node_bg.scroll"
  ItemGetAllGrid* m_pGrid2 = nullptr;
  plat::ActionTimeline* m_pTimeline = nullptr;  // retained
  bool m_aniOver = false;
};

}  // namespace zarn
