// Requirement rows the upgrade windows list: an item with its count, and a
// level of something (the second form in a slimmer layout that colours the
// owned value). Cells of a DataGrid; they know nothing of the window.
#pragma once

#include "data/ItemRecords.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class ItemPreItem;
class LevelPreItem;
class NewLevelPreItem;
using ItemPreGrid = DataGrid<ItemPreItem, NeedItemData>;
using LevelPreGrid = DataGrid<LevelPreItem, NeedLevelData>;
using NewLevelPreGrid = DataGrid<NewLevelPreItem, NeedLevelData>;

namespace officer {
// The level kind whose row button opens the soldier's blueprint.
constexpr int kSoldierLevelKind = 3;
// A level row's button: the soldier's accessory blueprint with its first
// accessory selected (kind 3 with a known soldier), else only the sound.
void openSoldierBlueprint(const NeedLevelData& row);
}  // namespace officer

class ItemPreItem : public IGridItem<ItemPreGrid, NeedItemData> {
public:
  static constexpr const char* CSDItemPreItem = "csd/panel/building/PreItem.csb";
  static ItemPreItem* create(ItemPreGrid* grid) { return createCell<ItemPreItem>(grid); }
  explicit ItemPreItem(ItemPreGrid* grid) : IGridItem(grid) {}
  bool init() override;
  void setData(const NeedItemData& data) override;
  plat::Node* getLayout() const { return m_pNode; }

private:
  plat::Node* m_pNode = nullptr;
};

class LevelPreItem : public IGridItem<LevelPreGrid, NeedLevelData> {
public:
  static constexpr const char* CSDLevelPreItem = "csd/panel/building/PreItem.csb";
  static LevelPreItem* create(LevelPreGrid* grid) { return createCell<LevelPreItem>(grid); }
  explicit LevelPreItem(LevelPreGrid* grid) : IGridItem(grid) {}
  bool init() override;
  void setData(const NeedLevelData& data) override;
  plat::Node* getLayout() const { return m_pNode; }
  const NeedLevelData& getData() const { return m_data; }
  void onGetClick();

private:
  plat::Node* m_pNode = nullptr;
};

class NewLevelPreItem : public IGridItem<NewLevelPreGrid, NeedLevelData> {
public:
  static constexpr const char* CSDNewLevelPreItem = "csd/panel/building/research_peijian.csb";
  static NewLevelPreItem* create(NewLevelPreGrid* grid) { return createCell<NewLevelPreItem>(grid); }
  explicit NewLevelPreItem(NewLevelPreGrid* grid) : IGridItem(grid) {}
  bool init() override;
  void setData(const NeedLevelData& data) override;
  plat::Node* getLayout() const { return m_pNode; }
  const NeedLevelData& getData() const { return m_data; }
  void onGotoClick();

private:
  plat::Node* m_pNode = nullptr;
};

}  // namespace zarn
