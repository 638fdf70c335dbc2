// The damage report: for both sides of a battle every unit with the damage
// it dealt and what it lost. The battle screen opens it from the result
// window; the battle-report mail opens it with the counts of its report.
#pragma once

#include <vector>

#include "data/MailRecords.h"
#include "platform/Scene.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Node;
class Ref;
}  // namespace plat

namespace zarn {

class FightHurtAtkItem;
class FightHurtDefItem;
using FightHurtAtkGrid = DataGrid<FightHurtAtkItem, SHurtCountData>;
using FightHurtDefGrid = DataGrid<FightHurtDefItem, SHurtCountData>;

namespace fight_hurt {
// What one row shows, worked out apart from the layout.
struct RowLook {
  int damagePercent = 0;
  int hpPercent = 0;
  int lost = 0;  // shown as "-%d" when above 0
  const char* name = nullptr;  // null: left as it is
  int photoId = 0;             // 0: the picture is left as it is
};
RowLook lookOf(const SHurtCountData& count);
void fillRow(plat::Node* root, const SHurtCountData& count);
}  // namespace fight_hurt

// Both row classes behave alike and differ only in their layout.
template <typename Grid, typename Self>
class FightHurtItem : public IGridItem<Grid, SHurtCountData> {
public:
  static constexpr float kWidth = 300;
  static constexpr float kHeight = 90;

  explicit FightHurtItem(Grid* grid) : IGridItem<Grid, SHurtCountData>(grid) {}
  bool init() override;
  void setData(const SHurtCountData& count) override;
  plat::Node* getLayoutNode() const { return m_pNode; }

private:
  plat::Node* m_pNode = nullptr;
};

class FightHurtAtkItem : public FightHurtItem<FightHurtAtkGrid, FightHurtAtkItem> {
public:
  static constexpr const char* CSDFile = "csd/fight/fight_report_dps_left.csb";
  static FightHurtAtkItem* create(FightHurtAtkGrid* grid) { return createCell<FightHurtAtkItem>(grid); }
  using FightHurtItem::FightHurtItem;
};

class FightHurtDefItem : public FightHurtItem<FightHurtDefGrid, FightHurtDefItem> {
public:
  static constexpr const char* CSDFile = "csd/fight/fight_report_dps_right.csb";
  static FightHurtDefItem* create(FightHurtDefGrid* grid) { return createCell<FightHurtDefItem>(grid); }
  using FightHurtItem::FightHurtItem;
};

class FightHurtCountUI : public plat::Layer {
public:
  static constexpr const char* CSDFile = "csd/fight/fight_report_dps.csb";

  // Built and placed in the battle UI layer; null when its layout is missing.
  static FightHurtCountUI* create();
  bool init() override;

  void updateView(const std::vector<SHurtCountData>& attackers, const std::vector<SHurtCountData>& defenders);
  void updateScroll();
  void remove();
  void onClose(plat::Ref* sender);

  plat::Node* getLayoutNode() const { return m_pNode; }
  FightHurtAtkGrid* getAtkGrid() const { return m_pAtkGrid; }
  FightHurtDefGrid* getDefGrid() const { return m_pDefGrid; }

private:
  plat::Node* m_pNode = nullptr;
  FightHurtAtkGrid* m_pAtkGrid = nullptr;
  FightHurtDefGrid* m_pDefGrid = nullptr;
};

}  // namespace zarn
