// The research institute (building 12): its construct tab and the
// technology list, available technologies first; a row opens the
// technology's detail window.
#pragma once

#include <vector>

#include "core/IResponder.h"
#include "data/TechRecords.h"
#include "platform/Scene.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class MTechItem;
using MTechGrid = DataGrid<MTechItem, TechInfoData>;

// One technology: its name and level, the level's effect, a lock while the
// institute is too low, else whether it can be researched now.
class MTechItem : public IGridItem<MTechGrid, TechInfoData>, public IResponder {
public:
  static constexpr const char* CSDMTechItem = "csd/panel/building/keji_item.csb";
  static MTechItem* create(MTechGrid* grid) { return createCell<MTechItem>(grid); }
  explicit MTechItem(MTechGrid* grid) : IGridItem(grid) {}
  ~MTechItem() override;
  bool init() override;
  void setData(const TechInfoData& record) override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}

  void onInfoClick();
  void onUpgradeClick();

  plat::Node* getLayout() const { return m_pNode; }
  const TechInfoData& getData() const { return m_data; }

private:
  plat::Node* m_pNode = nullptr;
};

class TechManagerTab : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDTabScrollView = "csd/panel/building/TabScrollView.csb";
  static TechManagerTab* create();

  TechManagerTab() = default;
  ~TechManagerTab() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void updateView();
  void updateScroll(MTechItem* unused);
  // Null when no row shows that type.
  MTechItem* getTechItem(int techType) const;
  MTechGrid* getGrid() const { return m_pGrid; }
  // a before b at institute level L: unlocked first (higher level, then
  // lower type), then locked (lower required level, then lower type).
  static bool compareAt(int instituteLevel, const TechInfoData& a, const TechInfoData& b);

private:
  plat::Node* m_pNode = nullptr;
  MTechGrid* m_pGrid = nullptr;
};

class KeyanModule : public BuildingBaseModule {
public:
  KeyanModule();
  ~KeyanModule() override = default;
  void initTabs() override;
  // Showing tab 2 asks the server for the list.
  void showTab(int tab) override;
  plat::Node* getTabView(int tab) override;
  // Null while tab 2 has not been built.
  MTechItem* getTechItem(int techType);
};

}  // namespace zarn
