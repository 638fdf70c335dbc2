// The officer list: every root officer of the player's faction the academy
// is close to offering, owned or not, one row each with its state. Tab 2
// of the military academy and the officers tab of the army window. Rows
// keep the owned officer's id, never a pointer into the model.
#pragma once

#include <cstdint>
#include <vector>

#include "core/IResponder.h"
#include "data/template/EconomyTemplates.h"
#include "platform/Scene.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class MPetItem;
using MPetGrid = DataGrid<MPetItem, PetTemplate>;

class MPetItem : public IGridItem<MPetGrid, PetTemplate>, public IResponder {
public:
  static constexpr const char* CSDMPetItem = "csd/panel/building/junguan_item.csb";
  static MPetItem* create(MPetGrid* grid) { return createCell<MPetItem>(grid); }
  explicit MPetItem(MPetGrid* grid) : IGridItem(grid) {}
  ~MPetItem() override;
  bool init() override;
  void setData(const PetTemplate& row) override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}

  void onInfoClick();
  void onGetClick();
  void onUpgradeClick();

  plat::Node* getLayout() const { return m_pNode; }
  const PetTemplate& getData() const { return m_data; }
  // 0 while the line is not owned.
  int64_t getOwnedId() const { return m_ownedId; }

private:
  void setOwned(int64_t id);
  void setNotOwned();

  plat::Node* m_pNode = nullptr;
  int64_t m_ownedId = 0;
};

class PetManagerTab : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDTabScrollView = "csd/panel/building/TabScrollView.csb";
  static PetManagerTab* create();

  PetManagerTab() = default;
  ~PetManagerTab() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void updateView();
  void updateScroll(MPetItem* unused);
  // Null when no row shows that template or there is no grid.
  MPetItem* getPetItem(int templateId) const;
  MPetGrid* getGrid() const { return m_pGrid; }
  // a before b: owned lines first (higher current rarity, higher level; a
  // line whose current template is missing after those with one), then
  // hireable ones, lower academy level needed; the lower id last.
  static bool compare(const PetTemplate& a, const PetTemplate& b);

private:
  plat::Node* m_pNode = nullptr;
  MPetGrid* m_pGrid = nullptr;
};

}  // namespace zarn
