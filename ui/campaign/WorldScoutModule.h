// The scout report (type 67): what a scout found of a player (resources,
// troop, defences with their hit points) or of a mine spot (occupier,
// stock, troop). Officers and armies of the troop are tapped for a card.
#pragma once

#include <vector>

#include "data/WorldRecords.h"
#include "platform/EventListener.h"
#include "platform/Geometry.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Event;
class Ref;
class Touch;
}  // namespace plat

namespace zarn {

class WorldScoutDefenseItem;
using WorldScoutDefenseGrid = DataGrid<WorldScoutDefenseItem, DefenseSimpleInfoData>;

// A tap area of the troop: an officer (kind 1) or an army (kind 2).
struct SWorldScoutClickData {
  int index = 0;
  int kind = 0;
  float toleranceX = 0;
  float toleranceY = 0;
  plat::Vec2 centre;
};

class WorldScoutModule : public BaseUIModule {
public:
  static constexpr const char* CSDScoutFrame = "csd/panel/building/MainPop.csb";
  static constexpr const char* CSDScoutView = "csd/world/world_report_view.csb";
  static constexpr const char* CSDScoutContent = "csd/world/world_report.csb";
  static constexpr float kTapSlop = 12;

  WorldScoutModule();
  ~WorldScoutModule() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;
  bool init() override;

  void updatePlayerView(const char* name, int level, int faction, int power,
                        const std::vector<ResourceInfoData>& resources, const TroopSimpleInfoData& troop,
                        const std::vector<DefenseSimpleInfoData>& defences);
  void updateMineView(const char* name, int level, int faction, int power, const ResourceInfoData& stock,
                      const TroopSimpleInfoData& troop);
  void showCrewInfo(int index);
  void showSoldierInfo(int index);
  int getFaction() const { return m_faction; }
  const std::vector<SWorldScoutClickData>& getClickAreas() const { return m_clicks; }
  WorldScoutDefenseGrid* getDefenseGrid() const { return m_pGrid; }
  void onClose(plat::Ref* sender);

  bool onETouchBegan(plat::Touch* touch, plat::Event* event);
  void onETouchMoved(plat::Touch* touch, plat::Event* event);
  void onETouchEnded(plat::Touch* touch, plat::Event* event);
  void onETouchCancelled(plat::Touch* touch, plat::Event* event);
  // The first tap area the point (world coordinates) lies in opens its card.
  void onEClick(const plat::Vec2& worldPoint);

private:
  void updateScroll(float height);
  void updateHead(const char* name, int level, int faction, int power, const TroopSimpleInfoData& troop);
  void updateTroopInfo(const TroopSimpleInfoData& troop);
  void updateCityDefense(const std::vector<DefenseSimpleInfoData>& defences);
  void clearTroop();

  plat::Node* m_pView = nullptr;
  int m_faction = 0;
  TroopSimpleInfoData m_troop;
  std::vector<SWorldScoutClickData> m_clicks;
  std::vector<plat::Node*> m_figures;  // the unit figures of the last report
  std::vector<plat::Node*> m_cards;    // detail cards opened, retained
  WorldScoutDefenseGrid* m_pGrid = nullptr;
  bool m_touching = false;
  bool m_stillTap = false;
  plat::Vec2 m_touchStart;
  plat::EventListenerTouchOneByOne* m_pListener = nullptr;  // retained
};

class WorldScoutDefenseItem : public IGridItem<WorldScoutDefenseGrid, DefenseSimpleInfoData> {
public:
  static constexpr const char* CSDWorldScoutDefenseItem = "csd/world/world_report_defense_item.csb";
  explicit WorldScoutDefenseItem(WorldScoutDefenseGrid* grid) : IGridItem(grid) {}
  static WorldScoutDefenseItem* create(WorldScoutDefenseGrid* grid) {
    return createCell<WorldScoutDefenseItem>(grid);
  }
  bool init() override;
  void setData(const DefenseSimpleInfoData& data) override;
  plat::Node* getNode() const { return m_pNode; }

private:
  plat::Node* m_pNode = nullptr;
};

}  // namespace zarn
