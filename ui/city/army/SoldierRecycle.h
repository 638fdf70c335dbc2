// Recycling: the barracks' second tab lists the owned soldier types with
// units; a row's button opens the sell window, which returns gold for the
// chosen count. The barracks popup itself.
#pragma once

#include <vector>

#include "core/IResponder.h"
#include "data/SoldierRecords.h"
#include "platform/Scene.h"
#include "ui/city/army/ArmyCountModule.h"
#include "ui/city/army/SoldierListRow.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class RepairRecycleItem;
using RepairRecycleGrid = DataGrid<RepairRecycleItem, SoldierDetailInfoData>;

class RepairRecycleItem : public SoldierListRow<RepairRecycleItem> {
public:
  static constexpr const char* CSDRepairRecycleItem = "csd/panel/building/recycle_item.csb";
  static RepairRecycleItem* create(RepairRecycleGrid* grid) { return createCell<RepairRecycleItem>(grid); }
  explicit RepairRecycleItem(RepairRecycleGrid* grid) : SoldierListRow(grid) {}
  void onRecycleClick();

protected:
  const char* layoutPath() const override { return CSDRepairRecycleItem; }
  const char* className() const override { return "RepairRecycleItem"; }
  const char* stateNode() const override { return "txt_state"; }
  int shownCount(const SoldierDetailInfoData& soldier) const override { return soldier.count; }
  void wireButtons() override;
};

class SoldierRecycleTab : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDSoldierRecycleTab = "csd/panel/building/recycle_view.csb";
  static SoldierRecycleTab* create();
  ~SoldierRecycleTab() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void updateView();
  void updateScroll(RepairRecycleItem* unused);
  RepairRecycleGrid* getGrid() const { return m_pGrid; }
  // Types with their row first (higher quality, higher level), then by
  // template id.
  static bool compareSoldiers(const SoldierDetailInfoData& a, const SoldierDetailInfoData& b);

private:
  plat::Node* m_pNode = nullptr;
  RepairRecycleGrid* m_pGrid = nullptr;
};

class ArmyRecycleModule : public ArmyCountModule {
public:
  static constexpr const char* CSDArmyRecycleModule = "csd/panel/building/recycle_sell.csb";
  ArmyRecycleModule();
  bool init() override;
  void setData(const SoldierDetailInfoData& soldier);
  void updateView() override;
  void updateQueueCheck() override;
  // The gold the chosen count returns.
  int getGoldReturn() const;
  void onYesClick();
};

// The barracks (building 10): construct tab and recycling.
class BingyingModule : public BuildingBaseModule {
public:
  BingyingModule();
  void initTabs() override;
  plat::Node* getTabView(int tab) override;
};

}  // namespace zarn
