// Tab 3 of the air-force base (and tab 4 of the army window): the four
// deployment places, two for airborne troops and two for aeroplanes, which
// of them the server opened and what each holds, and below them the units
// of the selected place's kind with their deploy buttons.
#pragma once

#include "core/IResponder.h"
#include "data/SoldierRecords.h"
#include "platform/Scene.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class AirForceArrayItem;
using AirForceArrayGrid = DataGrid<AirForceArrayItem, AirForceInfoData>;

class AirForceArrayItem : public IGridItem<AirForceArrayGrid, AirForceInfoData> {
public:
  static constexpr const char* CSDAirForceSelectItem = "csd/panel/building/airforce_select_item.csb";
  static AirForceArrayItem* create(AirForceArrayGrid* grid) { return createCell<AirForceArrayItem>(grid); }
  explicit AirForceArrayItem(AirForceArrayGrid* grid) : IGridItem(grid) {}
  ~AirForceArrayItem() override = default;

  bool init() override;
  void setData(const AirForceInfoData& record) override;
  void resize() override {}

  void onBtnInfo();
  void onBtnSet();

  plat::Node* getLayout() const { return m_pNode; }
  const AirForceInfoData& getData() const { return m_data; }

private:
  plat::Node* m_pNode = nullptr;
};

class AirForceArrayView : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDAirForce = "csd/panel/building/airforce.csb";
  static constexpr int kPlaces = 4;

  AirForceArrayView() = default;
  ~AirForceArrayView() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void updateView();
  void updateShowView();
  void updateListView();
  void updateScroll();
  void openPlace(int place);
  void closePlace(int place);
  void setPlaceImg(int place);
  // Marks the place (0: none) and lists its kind; an unopened place is
  // not refused, the server decides.
  void selectPlace(int place);
  // a before b: deployed first; then owned before not owned; not owned by
  // lower research level and id; the rest by higher level, lower id.
  static bool compareFunc(const AirForceInfoData& a, const AirForceInfoData& b);
  void onBtnSet1();
  void onBtnSet2();
  void onBtnSet3();
  void onBtnSet4();
  // "node_airforce.place_%d.panel_click", or null.
  plat::Node* getSetButton(int place) const;
  // The list row of that template id, or null.
  AirForceArrayItem* getSetItem(int id) const;

  int getSelectedPlace() const { return m_place; }
  plat::Node* getLayout() const { return m_pNode; }
  AirForceArrayGrid* getGrid() const { return m_pGrid; }

private:
  // A closed place's toast, else the place selected.
  void pressPlace(int place, int kind, int count, int open);

  plat::Node* m_pNode = nullptr;
  plat::Node* m_pScroll = nullptr;
  AirForceArrayGrid* m_pGrid = nullptr;
  int m_place = 0;
};

}  // namespace zarn
