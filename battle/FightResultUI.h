// The battle result window: victory or defeat, the stars won, the resources
// and items gained and each officer's experience, with close, home and the
// damage report. The battle screen opens it when the server's result is in.
#pragma once

#include "battle/BattleData.h"
#include "platform/Scene.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class ActionTimeline;
class Node;
class Ref;
}  // namespace plat

namespace zarn {

class FightResultResItem;
class FightResultPetItem;
using FightResultResGrid = DataGrid<FightResultResItem, SBattleRewardResData>;
using FightResultPetGrid = DataGrid<FightResultPetItem, SBattlePetExpData>;

// A report cell: its layout at a fixed size.
template <typename Grid, typename Data>
class FightResultCell : public IGridItem<Grid, Data> {
public:
  bool init() override;
  plat::Node* getLayoutNode() const { return m_pNode; }

protected:
  FightResultCell(Grid* grid, const char* layout, float width, float height)
      : IGridItem<Grid, Data>(grid), m_layout(layout) {
    this->m_width = width;
    this->m_height = height;
  }

  plat::Node* m_pNode = nullptr;

private:
  const char* m_layout;
};

// A resource gained; the battle-report mail lays the same cell.
class FightResultResItem : public FightResultCell<FightResultResGrid, SBattleRewardResData> {
public:
  static constexpr const char* CSDFile = "csd/fight/fight_report_resitem.csb";
  static constexpr float kWidth = 110;
  static constexpr float kHeight = 50;
  static FightResultResItem* create(FightResultResGrid* grid) { return createCell<FightResultResItem>(grid); }

  explicit FightResultResItem(FightResultResGrid* grid) : FightResultCell(grid, CSDFile, kWidth, kHeight) {}
  void setData(const SBattleRewardResData& reward) override;
};

class FightResultPetItem : public FightResultCell<FightResultPetGrid, SBattlePetExpData> {
public:
  static constexpr const char* CSDFile = "csd/fight/fight_report_officeritem.csb";
  static constexpr float kWidth = 112;
  static constexpr float kHeight = 180;
  static FightResultPetItem* create(FightResultPetGrid* grid) { return createCell<FightResultPetItem>(grid); }

  explicit FightResultPetItem(FightResultPetGrid* grid) : FightResultCell(grid, CSDFile, kWidth, kHeight) {}
  void setData(const SBattlePetExpData& officer) override;

  // The bar's percent: full when nothing more is needed.
  static float expPercent(const SBattlePetExpData& officer);
};

extern template class FightResultCell<FightResultResGrid, SBattleRewardResData>;
extern template class FightResultCell<FightResultPetGrid, SBattlePetExpData>;

class FightResultUI : public plat::Layer {
public:
  static constexpr const char* CSDFile = "csd/fight/fight_report.csb";
  static constexpr const char* CSDStar = "csd/fight/fight_star_%d.csb";
  static constexpr const char* CSDItemIcon = "csd/panel/common/icon_item.csb";
  static constexpr const char* CSDLongItemIcon = "csd/panel/common/icon_longitem.csb";

  static FightResultUI* create();
  ~FightResultUI() override;
  bool init() override;

  void updateView();
  void remove();
  void onClose(plat::Ref* sender);
  void onHome(plat::Ref* sender);
  void onInfo(plat::Ref* sender);

  plat::Node* getLayoutNode() const { return m_pNode; }
  FightResultResGrid* getResGrid() const { return m_pResGrid; }
  FightResultPetGrid* getPetGrid() const { return m_pPetGrid; }
  // The row of item icons made by the last updateView, or null.
  plat::Node* getItemRow() const { return m_pItemRow; }

private:
  // One leave per window: a second press in the same frame finds it gone.
  bool leave();

  plat::Node* m_pNode = nullptr;
  plat::ActionTimeline* m_pTimeline = nullptr;  // run on m_pNode, which keeps it
  FightResultResGrid* m_pResGrid = nullptr;
  FightResultPetGrid* m_pPetGrid = nullptr;
  plat::Node* m_pItemRow = nullptr;
  bool m_left = false;
};

}  // namespace zarn
