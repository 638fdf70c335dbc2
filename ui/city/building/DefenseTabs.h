// The two tabs of the defence building popups: tab 1 is the construct tab
// with the building's fight values now and at the next level; tab 2 repairs
// durability bought per point in resources, the amount set with a slider.
#pragma once

#include <cstdint>
#include <vector>

#include "core/IResponder.h"
#include "data/BaseData.h"
#include "platform/Scene.h"
#include "ui/city/building/JianZaoShared.h"

namespace zarn {

struct DefenseTemplate;

class BuildingTabDefenseJianZao : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDDefense = "csd/panel/building/defense.csb";

  static BuildingTabDefenseJianZao* create(short buildingId);
  explicit BuildingTabDefenseJianZao(short buildingId) : m_buildingId(buildingId) {}
  ~BuildingTabDefenseJianZao() override;
  bool init() override;

  void updateView();
  void updateFightInfo();
  void updateQueueCheck();
  void updateCdUpdate();
  void onUpgrade(plat::Ref* sender);
  void onBuyQueueClick(plat::Ref* sender);
  void onQueueLinkClick(plat::Ref* sender);
  void onSpeedUpClick(plat::Ref* sender);

  void listResponder() override;
  void handleResponder(int id, ...) override;

  plat::Node* getLayout() const { return m_pNode; }

private:
  short m_buildingId;
  plat::Node* m_pNode = nullptr;
  building::RequirementGrids m_grids;
  unsigned long m_lastUpgradeClick = 0;
};

// One repair resource: its id and the cost of one durability point.
struct SDefenseRepairResData : BaseData {
  int32_t resId = 0;
  float cost = 0;
};

class DefenseRepairResItem;
using DefenseRepairResGrid = DataGrid<DefenseRepairResItem, SDefenseRepairResData>;

// A cost row for `count` points: the need rounded up.
class DefenseRepairResItem : public IGridItem<DefenseRepairResGrid, SDefenseRepairResData> {
public:
  static constexpr const char* CSDResItem = "csd/panel/building/ResItem.csb";
  static DefenseRepairResItem* create(DefenseRepairResGrid* grid) { return createCell<DefenseRepairResItem>(grid); }
  explicit DefenseRepairResItem(DefenseRepairResGrid* grid) : IGridItem(grid) {}
  bool init() override;
  void setData(const SDefenseRepairResData& data) override;
  void setCount(int count);

private:
  void redraw();
  plat::Node* m_pNode = nullptr;
  int m_count = 1;
};

class BuildingTabDefenseRepair : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDDefenseFix = "csd/panel/building/defense_fix.csb";

  static BuildingTabDefenseRepair* create(short buildingId);
  explicit BuildingTabDefenseRepair(short buildingId) : m_buildingId(buildingId) {}
  ~BuildingTabDefenseRepair() override;
  bool init() override;

  // The table row of the building's level; null without one.
  const DefenseTemplate* getCfg() const;
  void resetDatas();
  void updateView();
  void updateSlider();
  void onReduce(plat::Ref* sender);
  void onPlus(plat::Ref* sender);
  void onRepair(plat::Ref* sender);
  void popTips(const SDefenseRepairResData& entry);

  void listResponder() override;
  void handleResponder(int id, ...) override;

  // max(0, total - current) at the slider's percent.
  int getRepairAmount() const;
  const std::vector<SDefenseRepairResData>& getCosts() const { return m_costs; }
  plat::Node* getLayout() const { return m_pNode; }

private:
  short m_buildingId;
  plat::Node* m_pNode = nullptr;
  int m_currentHp = 0;
  int m_levelHp = 0;
  int m_totalHp = 0;
  std::vector<SDefenseRepairResData> m_costs;
  DefenseRepairResGrid* m_pGrid = nullptr;
};

}  // namespace zarn
