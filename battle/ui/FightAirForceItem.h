// The air-support slots of the fight face and the hint bar shown while one
// is selected. A slot only raises the select and cancel requests and
// mirrors the selection the battle screen keeps.
#pragma once

#include "battle/BattleData.h"
#include "battle/ui/FightLayout.h"
#include "core/IResponder.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class FightAirForceItem;
using FightAirForceGrid = DataGrid<FightAirForceItem, SBattleAirForceData>;

class FightAirForceItem : public IGridItem<FightAirForceGrid, SBattleAirForceData>, public IResponder {
public:
  static constexpr const char* kLayoutPath = "csd/fight/fight_airforce.csb";
  static constexpr float kDefaultWidth = 157;
  static constexpr float kDefaultHeight = 112;

  static FightAirForceItem* create(FightAirForceGrid* grid) { return createCell<FightAirForceItem>(grid); }
  explicit FightAirForceItem(FightAirForceGrid* grid) : IGridItem(grid) {}
  ~FightAirForceItem() override;

  bool init() override;
  void setData(const SBattleAirForceData& entry) override;
  void setSelect(bool on);
  void onClick();
  void listResponder() override;
  void handleResponder(int id, ...) override;

  bool isSelected() const { return m_selected; }
  const SBattleAirForceData& getEntry() const { return m_data; }
  plat::Node* getLayout() const { return m_layout.node; }

private:
  FightLayout m_layout;
  bool m_selected = false;
};

class AirForceTip : public plat::Layer {
public:
  static constexpr const char* kLayoutPath = "csd/fight/airforce_tips.csb";
  enum ETipType { kPickTarget = 0, kPickArea = 1, kDropParatroops = 2 };

  static AirForceTip* create();
  bool init() override;
  void setType(int type);
  void remove() { removeFromParent(); }
  plat::Node* getLayout() const { return m_layout.node; }

private:
  FightLayout m_layout;
};

}  // namespace zarn
