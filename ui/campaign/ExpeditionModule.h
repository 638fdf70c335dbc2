// The expedition's scene (type 7): the mission chain on its map with the
// marker on the mission to fight and the box a cleared mission may leave;
// its rule text (type 98) and the window of what a box gave (type 100).
#pragma once

#include <vector>

#include "data/MissionRecords.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class ActionTimeline;
}

namespace zarn {

// Like the other two modules here, this one detaches itself in remove(), which can drop the last
// reference to it. A caller that still needs the module afterwards must hold one first, as
// ExpeditionNpcModule::onAttack() does with plat::RefGuard.
class ExpeditionModule : public BaseUIModule {
public:
  static constexpr const char* CSDExpeditionModule = "csd/mainface/expedition/expedition_view.csb";
  static constexpr const char* CSDExpeditionMapBg = "csd/mission2/missionmap.csb";
  // A format string, not a path: %d must be filled before loading, so 3 gives
  // expedition_map_3.csb.
  static constexpr const char* CSDExpeditionMap = "csd/mainface/expedition/map/expedition_map_%d.csb";
  static constexpr const char* CSDExpeditionMarker = "csd/mainface/expedition/expedition_npc_state.csb";
  static constexpr const char* CSDExpeditionBox = "csd/mainface/expedition/expedition_npc_box.csb";
  static constexpr int kFuncShop = 188;
  // The values are fixed at 2, 3 and 4, and 0 and 1 have no name here, so code that switches on a
  // raw state needs a path for other numbers.
  enum MissionState { kCurrent = 2, kBoxWaiting = 3, kPassed = 4 };

  ExpeditionModule();
  ~ExpeditionModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }

  void updateView();
  void addBonusBox(int missionId);
  void removeBonusBox();
  void updateScore() {}

  void onClose();
  void onReset();
  void onRule();
  void onShop();
  void onAttack();
  void onBonus();

  int getMapLayout() const { return m_mapLayout; }
  plat::Node* getMapContainer() const { return m_pMapContainer; }
  plat::Node* getMissionMap() const { return m_pMissionMap; }
  plat::Node* getMarker() const { return m_pMarker; }
  plat::Node* getBonusBox() const { return m_pBox; }
  int getBoxMissionId() const { return m_boxMissionId; }

private:
  int m_mapLayout = 0;
  // The node pointers start null and their getters hand them out unchecked, so a caller must test
  // for null before the scene has been built.
  plat::Node* m_pMapContainer = nullptr;
  plat::Node* m_pMissionMap = nullptr;
  plat::Node* m_pMarker = nullptr;
  plat::Node* m_pBox = nullptr;
  int m_boxMissionId = 0;
};

// A passive window: it takes no events, and show() fills its text through updateView() on each
// call.
class ExpeditionRuleModule : public BaseUIModule {
public:
  static constexpr const char* CSDExpeditionRuleFrame = "csd/panel/common/PanelTemplateTop2.csb";
  static constexpr const char* CSDExpeditionRuleModule = "csd/mainface/expedition/expedition_info.csb";

  ExpeditionRuleModule() : BaseUIModule(module::kExpeditionRule) {}
  bool init() override;
  // An empty id list goes with the empty handler below; a new event needs both an id here and code
  // there.
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override { updateView(); }
  void remove() override { removeFromParent(); }
  void updateView();
  void onClose();

private:
  plat::Node* m_pFrame = nullptr;
};

// Declared ahead because the types are circular: each grid alias names its cell class, while the
// cell's base takes that grid as a template argument.
class ExpeditionBonusItem;
class ExpeditionBonusLongItem;
using ExpeditionBonusGrid = DataGrid<ExpeditionBonusItem, ItemBonusTemplateData>;
using ExpeditionBonusLongGrid = DataGrid<ExpeditionBonusLongItem, ItemBonusTemplateData>;

// One reward of a box, with the ordinary or the long item icon.
template <typename Grid, bool kLong>
class ExpeditionBonusCell : public IGridItem<Grid, ItemBonusTemplateData> {
public:
  explicit ExpeditionBonusCell(Grid* grid) : IGridItem<Grid, ItemBonusTemplateData>(grid) {}
  // init() and setData() belong to a template but are only declared here, so their definitions
  // must be visible, or explicitly instantiated, for both grid and kLong pairs.
  bool init() override;
  void setData(const ItemBonusTemplateData& reward) override;
  plat::Node* getIconNode() const { return m_pIconNode; }

private:
  plat::Node* m_pIconNode = nullptr;
};

// The grid and the flag must agree: ExpeditionBonusGrid holds this class, and false selects the
// ordinary icon.
class ExpeditionBonusItem : public ExpeditionBonusCell<ExpeditionBonusGrid, false> {
public:
  using ExpeditionBonusCell::ExpeditionBonusCell;
  // Names the concrete class for createCell, because the shared base is not the cell type the grid
  // alias holds.
  static ExpeditionBonusItem* create(ExpeditionBonusGrid* grid) {
    return createCell<ExpeditionBonusItem>(grid);
  }
};

// A separate class rather than a runtime flag, since a DataGrid is typed by its cell. A box with
// both kinds of reward therefore needs both grids.
class ExpeditionBonusLongItem : public ExpeditionBonusCell<ExpeditionBonusLongGrid, true> {
public:
  using ExpeditionBonusCell::ExpeditionBonusCell;
  static ExpeditionBonusLongItem* create(ExpeditionBonusLongGrid* grid) {
    return createCell<ExpeditionBonusLongItem>(grid);
  }
};

class ExpeditionBonusModule : public BaseUIModule {
public:
  static constexpr const char* CSDExpeditionBonusModule = "csd/panel/common/itemlist/item_list_view.csb";

  ExpeditionBonusModule();
  ~ExpeditionBonusModule() override;
  bool init() override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override;
  void remove() override { removeFromParent(); }

  void updateView(int score, int gold, const std::vector<ItemBonusTemplateData>& rewards);
  void updateScroll();
  void onClose();
  // The tutorial waits for the opening animation's end.
  bool isAniOver() const { return m_aniOver; }

  ExpeditionBonusGrid* getGrid() const { return m_pGrid; }
  ExpeditionBonusLongGrid* getLongGrid() const { return m_pLongGrid; }

private:
  // The member owns one reference, so replacing or dropping the timeline must be paired with
  // exactly one release.
  plat::ActionTimeline* m_pTimeline = nullptr;  // retained
  // Retained: the scroll view may be missing.
  ExpeditionBonusGrid* m_pGrid = nullptr;
  ExpeditionBonusLongGrid* m_pLongGrid = nullptr;
  // Starts false, so a new window counts as still opening until this is set.
  bool m_aniOver = false;
};

}  // namespace zarn
