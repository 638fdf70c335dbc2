// The requirement rows of the construct tabs, reused by the army, officer
// and research windows: the building queue with the upgrade time, one
// prerequisite building, one resource cost. Cells of 500 by 45.
#pragma once

#include <cstdint>
#include <functional>

#include "data/BuildingRecords.h"
#include "data/BaseData.h"
#include "core/IResponder.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

// One queue requirement: the queue type and the time the job takes.
struct PreQueueData : BaseData {
  int16_t type = 0;
  int64_t time = 0;  // ms; 32 bits overflow past 24 days
};

class PreQueueItem;
class PreBuildingItem;
class BuildingResItem;
using PreQueueGrid = DataGrid<PreQueueItem, PreQueueData>;
using PreBuildingGrid = DataGrid<PreBuildingItem, PreBuildingInfoData>;
using BuildingResGrid = DataGrid<BuildingResItem, ResourceInfoData>;

namespace building {
constexpr float kRowWidth = 500;
constexpr float kRowHeight = 45;
}  // namespace building

// Redraws on 852; its "btn_buy" buys a slot of its queue type.
class PreQueueItem : public IGridItem<PreQueueGrid, PreQueueData>, public IResponder {
public:
  static constexpr const char* CSDPreQueue = "csd/panel/building/PreQueue.csb";
  static PreQueueItem* create(PreQueueGrid* grid) { return createCell<PreQueueItem>(grid); }
  explicit PreQueueItem(PreQueueGrid* grid) : IGridItem(grid) {}
  ~PreQueueItem() override;
  bool init() override;
  void setData(const PreQueueData& data) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

private:
  void redraw();
  plat::Node* m_pNode = nullptr;
};

class PreBuildingItem : public IGridItem<PreBuildingGrid, PreBuildingInfoData> {
public:
  static constexpr const char* CSDPreBuildingItem = "csd/panel/building/PreBuildingItem.csb";
  static PreBuildingItem* create(PreBuildingGrid* grid) { return createCell<PreBuildingItem>(grid); }
  explicit PreBuildingItem(PreBuildingGrid* grid) : IGridItem(grid) {}
  bool init() override;
  // Empty for a building the player has no record of.
  void setData(const PreBuildingInfoData& data) override;

private:
  plat::Node* m_pNode = nullptr;
};

class BuildingResItem : public IGridItem<BuildingResGrid, ResourceInfoData> {
public:
  static constexpr const char* CSDResItem = "csd/panel/building/ResItem.csb";
  static BuildingResItem* create(BuildingResGrid* grid) { return createCell<BuildingResItem>(grid); }
  explicit BuildingResItem(BuildingResGrid* grid) : IGridItem(grid) {}
  bool init() override;
  void setData(const ResourceInfoData& data) override;

private:
  plat::Node* m_pNode = nullptr;
};

namespace building {
// The layout of a row under the cell, sized 500 by 45; null (logged with
// the row's class name) when it cannot be loaded.
plat::Node* loadRow(plat::Layer* cell, const char* path, const char* className, float& width, float& height);
// One column, by rows, no gaps, origin 0.
template <typename Grid>
Grid* makeListGrid() {
  Grid* grid = Grid::create();
  if (!grid) return nullptr;
  grid->m_columns = 1;
  grid->m_rowMode = true;
  grid->m_hGap = 0;
  grid->m_vGap = 0;
  grid->m_startX = 0;
  grid->m_startY = 0;
  return grid;
}
// The small popup frame "csd/panel/common/PanelTemplateTop2.csb" under the
// window with the content layout under its "node_content"; its backdrop
// closes it with the back sound. False, logged with logName, when a file
// cannot be loaded.
constexpr const char* CSDPanelTemplateTop2 = "csd/panel/common/PanelTemplateTop2.csb";
bool loadTop2Frame(plat::Node* window, const char* logName, const char* contentPath,
                   const std::function<void()>& close, plat::Node*& frame, plat::Node*& content);
// "icon_yes.png" or "icon_x.png" on the row's "icon_yes".
void setTick(plat::Node* row, bool yes);
// The grid at the top of the scroll view (at least its height) and the
// inner container the grid's size; nothing without either.
void fitGridInScroll(plat::Node* scroll, plat::Node* grid, float width, float height);
template <typename Grid>
void fitGridInScroll(plat::Node* scroll, Grid* grid) {
  if (grid) fitGridInScroll(scroll, grid, grid->m_contentWidth, grid->m_contentHeight);
}
}  // namespace building

}  // namespace zarn
