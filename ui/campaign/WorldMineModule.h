// The mines of one world city (type 64): a tab per resource point, a
// sub-tab per mine group, and the group's mine spots loaded 20 at a time as
// the list is dragged to its end. A spot offers attack through a small
// formation chooser, leave for the player's own spot, and scout.
#pragma once

#include <string>
#include <vector>

#include "data/WorldRecords.h"
#include "platform/Scene.h"
#include "ui/campaign/WorldRow.h"
#include "ui/framework/BaseTabsModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Event;
class Ref;
class Touch;
namespace ui {
class ScrollView;
}
}  // namespace plat

namespace zarn {

class WorldMineItem;
class WorldArraySelectView;
using WorldMineGrid = DataGrid<WorldMineItem, CityMineInfoData>;

class WorldMineModule : public BaseTabsModule {
public:
  static constexpr const char* CSDWorldMineSubTabs = "csd/panel/building/MainLabel.csb";
  static constexpr const char* CSDWorldMineModule = "csd/world/world_res_view.csb";
  // The chooser's y stays within these.
  static constexpr float kSelectMinY = 265;
  static constexpr float kSelectMaxY = 1136;

  WorldMineModule();
  ~WorldMineModule() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  bool init() override;
  void showTab(int tab) override;
  plat::Node* getTabView(int tab) override;
  plat::Node* createTabView(int tab) override;

  // The city's resource points; opens the first.
  void setResDatas(const std::vector<CityResourcePointData>& points);
  void showSubTab(int subTab);
  // The chooser of the formation that attacks the spot, at that height.
  void showArraySelect(float y, bool free, int key, const std::string& mineId);

  // The mine group whose spots are listed; 0 before one is chosen.
  int getKey() const { return m_key; }
  int getCurSubTab() const { return m_curSubTab; }
  WorldMineGrid* getGrid() const { return m_pGrid; }
  plat::Node* getSubTabBar() const { return m_pSubTabs; }
  plat::Node* getListNode() const { return m_pListNode; }
  plat::Node* getLoadingLabel() const { return m_drag.getLoadingLabel(); }
  // Null once closed.
  WorldArraySelectView* getArraySelect() const;

  void updateView();
  void updateScroll();
  void onRowResize(WorldMineItem*) { updateScroll(); }

  bool onTouchBegan(plat::Touch* touch, plat::Event* event);
  void onTouchMove(plat::Touch* touch, plat::Event* event);
  void onTouchCancelled(plat::Touch* touch, plat::Event* event);

private:
  void resetSubTabs(int tab);
  void setSubTabSelected(int subTab, bool selected);
  void closeArraySelect();
  // The groups of the current point; null without one.
  const std::vector<CityMineGroupData>* currentGroups() const;

  std::vector<CityResourcePointData> m_points;
  plat::Node* m_pSubTabs = nullptr;
  plat::Node* m_pListNode = nullptr;
  plat::ui::ScrollView* m_pScroll = nullptr;
  WorldMineGrid* m_pGrid = nullptr;
  world_ui::PagedListDrag m_drag;
  int m_key = 0;
  int m_curSubTab = 0;
  // On the panel layer, outside the window; it goes with the window.
  WorldArraySelectView* m_pArraySelect = nullptr;  // retained
};

class WorldMineItem : public WorldRow<WorldMineGrid, CityMineInfoData>, public IResponder {
public:
  static constexpr const char* CSDWorldMineItem = "csd/world/world_res_item.csb";
  explicit WorldMineItem(WorldMineGrid* grid) : WorldRow(grid) {}
  ~WorldMineItem() override;
  static WorldMineItem* create(WorldMineGrid* grid) { return createCell<WorldMineItem>(grid); }
  bool init() override;
  void setData(const CityMineInfoData& data) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void onBtnAttack(plat::Ref* sender) override;
  void onBtnSweep(plat::Ref* sender) override;
  void onBtnLeave(plat::Ref* sender);
};

// Three formation buttons beside the spot; any touch outside them closes it.
class WorldArraySelectView : public plat::Layer {
public:
  static constexpr const char* CSDWorldArraySelectView = "csd/world/world_select_array.csb";
  static constexpr int kFormations = 3;
  WorldArraySelectView() = default;
  ~WorldArraySelectView() override;
  bool init() override;

  void setData(bool free, int key, const std::string& mineId);
  void onChoose(int formation);
  bool onTouchBegan(plat::Touch* touch, plat::Event* event);
  void close();

  plat::Node* getNode() const { return m_pNode; }
  bool isFree() const { return m_free; }
  int getKey() const { return m_key; }
  const std::string& getMineId() const { return m_mineId; }

private:
  plat::Node* m_pNode = nullptr;
  plat::EventListenerTouchOneByOne* m_pTouchListener = nullptr;  // retained
  bool m_free = false;
  int m_key = 0;
  std::string m_mineId;
};

}  // namespace zarn
