// Tab 2 of the air-force base: every air unit of the player's faction, owned
// ones first, one row each with its research or upgrade state; a row's
// buttons open the unit tip and the research confirmation.
#pragma once

#include "core/IResponder.h"
#include "data/SoldierRecords.h"
#include "platform/Scene.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class AirForceResearchItem;
using AirForceResearchGrid = DataGrid<AirForceResearchItem, AirForceInfoData>;

class AirForceResearchItem : public IGridItem<AirForceResearchGrid, AirForceInfoData>, public IResponder {
public:
  static constexpr const char* CSDAirForceItem = "csd/panel/building/airforce_item.csb";
  static AirForceResearchItem* create(AirForceResearchGrid* grid) { return createCell<AirForceResearchItem>(grid); }
  explicit AirForceResearchItem(AirForceResearchGrid* grid) : IGridItem(grid) {}
  ~AirForceResearchItem() override;

  bool init() override;
  void setData(const AirForceInfoData& record) override;
  void resize() override {}
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void onBtnInfo();
  void onBtnUpgrade();

  plat::Node* getLayout() const { return m_pNode; }
  const AirForceInfoData& getData() const { return m_data; }

private:
  // The lines of a unit below its top level.
  void setNeedLine(const SAirForceTemplateData& current, const SAirForceTemplateData& next);

  plat::Node* m_pNode = nullptr;
  unsigned long m_lastClick = 0;
};

class AirForceListView : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDAirForceScroll = "csd/panel/building/TabScrollView.csb";

  AirForceListView() = default;
  ~AirForceListView() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void updateView();
  void updateScroll();
  // a before b: owned first, by higher level then lower id; the others
  // researchable first, then by lower research level and id.
  static bool compareFunc(const AirForceInfoData& a, const AirForceInfoData& b);
  // The row of that template id, or null.
  AirForceResearchItem* getResearchItem(int id) const;
  AirForceResearchGrid* getGrid() const { return m_pGrid; }

private:
  plat::Node* m_pNode = nullptr;
  plat::Node* m_pScroll = nullptr;
  AirForceResearchGrid* m_pGrid = nullptr;
};

}  // namespace zarn
