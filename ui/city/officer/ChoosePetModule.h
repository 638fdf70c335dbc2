// The officer picker: the player's officers not in training, best first;
// choosing one raises 200007 (the training tab makes it pending) and the
// picker closes on that event. Refuses an officer in training and one that
// has reached the academy's level.
#pragma once

#include "data/PetRecords.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class ChoosePetItem;
using ChoosePetGrid = DataGrid<ChoosePetItem, PetData>;

class ChoosePetItem : public IGridItem<ChoosePetGrid, PetData> {
public:
  static constexpr const char* CSDChoosePetItem = "csd/panel/building/select_officer.csb";
  static ChoosePetItem* create(ChoosePetGrid* grid) { return createCell<ChoosePetItem>(grid); }
  explicit ChoosePetItem(ChoosePetGrid* grid) : IGridItem(grid) {}
  bool init() override;
  void setData(const PetData& officer) override;
  void onOkClick();

  plat::Node* getLayout() const { return m_pNode; }
  const PetData& getData() const { return m_data; }

private:
  plat::Node* m_pNode = nullptr;
};

class ChoosePetModule : public BaseUIModule {
public:
  static constexpr const char* CSDMainPop = "csd/panel/building/MainPop.csb";
  static constexpr const char* CSDTabScrollView = "csd/panel/building/TabScrollView.csb";

  ChoosePetModule();
  ~ChoosePetModule() override = default;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  // Registers on the event bus and fills the list.
  void show() override;
  void remove() override { removeFromParent(); }
  bool init() override;

  void updateView();
  void updateScroll(ChoosePetItem* unused);
  // Null when no row shows an officer of that template.
  ChoosePetItem* getChoosePetItem(int templateId) const;
  ChoosePetGrid* getGrid() const { return m_pGrid; }
  // a before b: a known template first, higher rarity, higher level, the
  // lower template id (two unknown templates are equal).
  static bool compare(const PetData& a, const PetData& b);

private:
  plat::Node* m_pFrame = nullptr;
  plat::Node* m_pList = nullptr;
  ChoosePetGrid* m_pGrid = nullptr;
};

}  // namespace zarn
