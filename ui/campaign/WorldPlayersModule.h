// The players of a world city (type 63), loaded 20 at a time as the list is
// dragged to its end, and the revenge list (type 66), the players who
// attacked the player, in one reply. Rows offer attack and scout.
#pragma once

#include "data/WorldRecords.h"
#include "ui/campaign/WorldRow.h"
#include "ui/framework/BaseCommonPanelModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Ref;
class Touch;
class Event;
}  // namespace plat

namespace zarn {

class WorldPlayerItem;
class WorldRevengeItem;
using WorldPlayerGrid = DataGrid<WorldPlayerItem, CityHumanData>;
using WorldRevengeGrid = DataGrid<WorldRevengeItem, CityHumanData>;

// The common frame with a list layout in its slot: the frame is the
// background, the list layout the content.
class WorldListPanel : public BaseCommonPanelModule {
protected:
  using BaseCommonPanelModule::BaseCommonPanelModule;
  bool loadList(const char* owner, const char* path);
  plat::ui::ScrollView* m_pScroll = nullptr;
};

class WorldPlayersModule : public WorldListPanel {
public:
  static constexpr const char* CSDWorldPlayersModule = "csd/world/world_attack_view.csb";
  WorldPlayersModule();
  ~WorldPlayersModule() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  bool init() override;

  void setCityId(int cityId);
  int getCityId() const { return m_cityId; }
  // The first row, null when there is none.
  WorldPlayerItem* getFirstItem() const;
  bool isLoaded() const { return m_loaded; }
  void updateView();
  void updateScroll();
  void onRowResize(WorldPlayerItem*) { updateScroll(); }
  WorldPlayerGrid* getGrid() const { return m_pGrid; }
  plat::Node* getLoadingLabel() const { return m_drag.getLoadingLabel(); }

  bool onTouchBegan(plat::Touch* touch, plat::Event* event);
  void onTouchMove(plat::Touch* touch, plat::Event* event);
  void onTouchCancelled(plat::Touch* touch, plat::Event* event);

private:
  int m_cityId = 0;
  bool m_loaded = false;
  WorldPlayerGrid* m_pGrid = nullptr;
  world_ui::PagedListDrag m_drag;
};

class WorldRevengeModule : public WorldListPanel {
public:
  static constexpr const char* CSDWorldRevengeModule = "csd/world/world_fuchou_view.csb";
  WorldRevengeModule();
  void listResponder() override;
  void handleResponder(int id, ...) override;
  bool init() override;
  void updateView();
  void onRowResize(WorldRevengeItem* row);
  WorldRevengeGrid* getGrid() const { return m_pGrid; }

private:
  WorldRevengeGrid* m_pGrid = nullptr;
};

// What both player rows share: the fields of the record both show alike
// and the scout button.
template <typename Grid>
class WorldHumanRow : public WorldRow<Grid, CityHumanData> {
public:
  using WorldRow<Grid, CityHumanData>::WorldRow;

protected:
  // The fields both rows show; true when the row is the player's own.
  bool fillCommon(const CityHumanData& data, const char* tokenPath, const char* resPath, const char* iconPath);
  void onBtnSweep(plat::Ref* sender) override;
};

class WorldPlayerItem : public WorldHumanRow<WorldPlayerGrid>, public IResponder {
public:
  static constexpr const char* CSDWorldPlayerItem = "csd/world/world_attack_item.csb";
  explicit WorldPlayerItem(WorldPlayerGrid* grid) : WorldHumanRow(grid) {}
  ~WorldPlayerItem() override;
  static WorldPlayerItem* create(WorldPlayerGrid* grid) { return createCell<WorldPlayerItem>(grid); }
  bool init() override;
  void setData(const CityHumanData& data) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void onBtnAttack(plat::Ref* sender) override;
};

class WorldRevengeItem : public WorldHumanRow<WorldRevengeGrid> {
public:
  static constexpr const char* CSDWorldRevengeItem = "csd/world/world_fuchou_item.csb";
  explicit WorldRevengeItem(WorldRevengeGrid* grid) : WorldHumanRow(grid) {}
  static WorldRevengeItem* create(WorldRevengeGrid* grid) { return createCell<WorldRevengeItem>(grid); }
  bool init() override;
  void setData(const CityHumanData& data) override;
  void onBtnAttack(plat::Ref* sender) override;
};

}  // namespace zarn
