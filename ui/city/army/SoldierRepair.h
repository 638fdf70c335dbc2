// Repair and disband of injured units: the repair factory's second tab
// lists the owned types with injured units; a row opens the repair window
// (resources and time in queue 6) or the disband window. The repair
// factory popup itself.
#pragma once

#include "core/IResponder.h"
#include "data/SoldierRecords.h"
#include "platform/Scene.h"
#include "ui/city/army/ArmyCountModule.h"
#include "ui/city/army/SoldierListRow.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class RepairSoldierItem;
using RepairSoldierGrid = DataGrid<RepairSoldierItem, SoldierDetailInfoData>;

class RepairSoldierItem : public SoldierListRow<RepairSoldierItem> {
public:
  static constexpr const char* CSDRepairSoldierItem = "csd/panel/building/weixiuchang_item.csb";
  static RepairSoldierItem* create(RepairSoldierGrid* grid) { return createCell<RepairSoldierItem>(grid); }
  explicit RepairSoldierItem(RepairSoldierGrid* grid) : SoldierListRow(grid) {}
  void onRepairClick();
  void onDisbandClick();

protected:
  const char* layoutPath() const override { return CSDRepairSoldierItem; }
  const char* className() const override { return "RepairSoldierItem"; }
  const char* stateNode() const override { return "txt_states"; }
  int shownCount(const SoldierDetailInfoData& soldier) const override { return soldier.injured; }
  void wireButtons() override;
};

class SoldierRepairTab : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDSoldierRepairTab = "csd/panel/building/weixiuchang.csb";
  static SoldierRepairTab* create();
  ~SoldierRepairTab() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void updateView();
  void updateScroll(RepairSoldierItem* unused);
  void onFixClick();
  RepairSoldierGrid* getGrid() const { return m_pGrid; }
  plat::Node* getLayout() const { return m_pNode; }
  int getTotal() const { return m_total; }

private:
  void updateCapacity();

  plat::Node* m_pNode = nullptr;
  RepairSoldierGrid* m_pGrid = nullptr;
  int m_total = 0;
};

class ArmyRepairModule : public ArmyQueueCountModule {
public:
  static constexpr const char* CSDArmyRepairModule = "csd/panel/building/weixiuchang_fix.csb";
  ArmyRepairModule();
  bool init() override;
  void setData(const SoldierDetailInfoData& soldier);
  void updateView() override;
  void updateQueueCheck() override;
  int getMaxCount() const;
  // Each cost row's total for the chosen count must be held.
  bool checkResOk();
  void onYesClick();
};

class ArmyDisbandModule : public ArmyCountModule {
public:
  static constexpr const char* CSDArmyDisbandModule = "csd/panel/building/weixiuchang_disband.csb";
  ArmyDisbandModule();
  bool init() override;
  void setData(const SoldierDetailInfoData& soldier);
  void updateView() override;
  void updateQueueCheck() override {}
  void onYesClick();
};

// The repair factory (building 11): construct tab and repair.
class WeixiuchangModule : public BuildingBaseModule {
public:
  WeixiuchangModule();
  void initTabs() override;
  plat::Node* getTabView(int tab) override;
};

}  // namespace zarn
