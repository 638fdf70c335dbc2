// The troop-types list: every soldier type the player may research or owns,
// one row each with its state; tab 2 of the military factory popup and of
// the army window. Rows keep the owned soldier's uuid, never a pointer into
// the model, and look the soldier up again when they need it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/IResponder.h"
#include "data/SoldierRecords.h"
#include "data/template/ArmyTemplates.h"
#include "platform/Scene.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class RSoldierItem;
using RSoldierGrid = DataGrid<RSoldierItem, SoldierTemplate>;

class RSoldierItem : public IGridItem<RSoldierGrid, SoldierTemplate>, public IResponder {
public:
  static constexpr const char* CSDRSoldierItem = "csd/panel/building/yanfa_item.csb";
  static RSoldierItem* create(RSoldierGrid* grid) { return createCell<RSoldierItem>(grid); }
  explicit RSoldierItem(RSoldierGrid* grid) : IGridItem(grid) {}
  ~RSoldierItem() override;
  bool init() override;
  void setData(const SoldierTemplate& row) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void onInfoClick();
  void onHireClick();
  void onUpgradeClick();
  void onBuildClick();

  plat::Node* getLayout() const { return m_pNode; }
  const SoldierTemplate& getData() const { return m_data; }
  // 0 while the type is not owned.
  int64_t getOwnedUuid() const { return m_ownedUuid; }

private:
  void setOwned(const SoldierDetailInfoData& owned);
  void setNotOwned();

  plat::Node* m_pNode = nullptr;
  int64_t m_ownedUuid = 0;
};

class ResearchSoldierTab : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDTabScrollView = "csd/panel/building/TabScrollView.csb";
  static ResearchSoldierTab* create();

  ResearchSoldierTab() = default;
  ~ResearchSoldierTab() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void updateView();
  void updateScroll(RSoldierItem* unused);
  RSoldierItem* getRsoldierItem(int templateId) const;
  RSoldierGrid* getGrid() const { return m_pGrid; }
  // a before b: owned types first (higher current quality, higher level,
  // a type whose current row is missing after those with one), then
  // researchable ones, lower research level; the lower id last.
  static bool compairArmy(const SoldierTemplate& a, const SoldierTemplate& b);

private:
  plat::Node* m_pNode = nullptr;
  RSoldierGrid* m_pGrid = nullptr;
};

// The military factory (building 2): construct tab and the troop types.
class JungongchangModule : public BuildingBaseModule {
public:
  JungongchangModule();
  void initTabs() override;
  void showTab(int tab) override;
  plat::Node* getTabView(int tab) override;
  // Null while tab 2 has not been built.
  RSoldierItem* getRSoldierItem(int templateId);
};

}  // namespace zarn
