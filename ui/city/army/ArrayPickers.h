// The crew and army pickers of the formation editor. Both act on the army
// model's editing cursor (formation, army position, crew index), send one
// request and close; the redraw comes with the formation update.
#pragma once

#include <vector>

#include "core/IResponder.h"
#include "data/PetRecords.h"
#include "data/SoldierRecords.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class ChooseCrewItem;
class ChooseArmyItem;
using ChooseCrewGrid = DataGrid<ChooseCrewItem, PetData>;
using ChooseArmyGrid = DataGrid<ChooseArmyItem, SoldierDetailInfoData>;

class ChooseCrewItem : public IGridItem<ChooseCrewGrid, PetData>, public IResponder {
public:
  static constexpr const char* CSDChooseCrewItem = "csd/panel/building/zhenxing_select_officer.csb";
  // Null grid: the top card.
  static ChooseCrewItem* create(ChooseCrewGrid* grid) { return createCell<ChooseCrewItem>(grid); }
  explicit ChooseCrewItem(ChooseCrewGrid* grid) : IGridItem(grid) {}
  ~ChooseCrewItem() override;
  bool init() override;
  void setData(const PetData& pet) override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}

  void switchInTeam();
  void onUpClick();
  void onDownClick();

  const PetData& getData() const { return m_data; }
  plat::Node* getLayout() const { return m_pNode; }

private:
  plat::Node* m_pNode = nullptr;
};

class ChooseArmyItem : public IGridItem<ChooseArmyGrid, SoldierDetailInfoData>, public IResponder {
public:
  static constexpr const char* CSDChooseArmyItem = "csd/panel/building/zhenxing_select_army.csb";
  static ChooseArmyItem* create(ChooseArmyGrid* grid) { return createCell<ChooseArmyItem>(grid); }
  explicit ChooseArmyItem(ChooseArmyGrid* grid) : IGridItem(grid) {}
  ~ChooseArmyItem() override;
  bool init() override;
  void setData(const SoldierDetailInfoData& soldier) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void updateView();
  void updateSliderView();
  void onSliderChange(int percent);
  void switchInTeam();
  void onUpClick();
  void onDownClick();
  void onAddSoldierClick();
  void onBuildClick();

  const SoldierDetailInfoData& getData() const { return m_data; }
  plat::Node* getLayout() const { return m_pNode; }
  int getChosen() const { return m_chosen; }
  int getMaximum() const { return m_maximum; }
  bool isInTeam() const { return m_inTeam; }

private:
  plat::Node* m_pNode = nullptr;
  int m_chosen = 0;
  int m_maximum = 0;
  bool m_inTeam = false;
};

// What both pickers share: the layout with its title and close button, the
// one-column grid in "ScrollView_1", and the top card in "node_content".
template <typename Item, typename Data>
class ChoosePicker : public BaseUIModule {
public:
  using Grid = DataGrid<Item, Data>;
  static constexpr const char* CSDChooseCrewModule = "csd/panel/building/zhenxing_select_view.csb";

  ChoosePicker(ModuleType type, const char* logName, const char* titleKey, int closeEvent)
      : BaseUIModule(type), m_logName(logName), m_titleKey(titleKey), m_closeEvent(closeEvent) {}
  bool init() override;
  void show() override;
  void remove() override { removeFromParent(); }
  void onClose();
  virtual void updateView() = 0;
  void updateScroll(Item* unused);

  Grid* getGrid() const { return m_pGrid; }
  Item* getTopItem() const { return m_pTopItem; }

protected:
  // A new top card for the record (or none), replacing the old one.
  void setTopItem(const Data* record);
  // Closes on its own event, refreshes on the other.
  void onEvent(int id, int refreshEvent);

  Grid* m_pGrid = nullptr;
  Item* m_pTopItem = nullptr;
  const char* m_logName;
  const char* m_titleKey;
  int m_closeEvent;
};

class ChooseCrewModule : public ChoosePicker<ChooseCrewItem, PetData> {
public:
  ChooseCrewModule();
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void updateView() override;
  // Tutorial target; null when no card holds the template.
  ChooseCrewItem* getChoosePetItem(int templateId) const;
};

class ChooseArmyModule : public ChoosePicker<ChooseArmyItem, SoldierDetailInfoData> {
public:
  ChooseArmyModule();
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void updateView() override;
  ChooseArmyItem* getChooseArmyItem(int templateId) const;
  // a before b: higher quality, higher level, higher template id; a record
  // whose row is missing after those with one, then by template id.
  static bool compairArmy(const SoldierDetailInfoData& a, const SoldierDetailInfoData& b);
};

}  // namespace zarn
