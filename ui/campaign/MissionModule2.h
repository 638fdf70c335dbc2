// The campaign's scene (type 12): the map cards of one difficulty in a
// strip, the chosen map with its city slots, the player's mission tokens
// and the map's story panel. A city tap and the marker's attack button lead
// to the city's enemies (type 13); a pending target stored in MissionModel
// is walked step by step: difficulty, map, city.
#pragma once

#include <vector>

#include "core/IResponder.h"
#include "data/MissionRecords.h"
#include "platform/Geometry.h"
#include "platform/Scene.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class ActionTimeline;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace plat

namespace zarn {

class MissionCardItem;
using MissionCardGrid = DataGrid<MissionCardItem, MapSimpleInfoData>;

// One map card of the strip.
class MissionCardItem : public IGridItem<MissionCardGrid, MapSimpleInfoData>, public IResponder {
public:
  static constexpr const char* CSDMissionCardItem = "csd/mission2/mission_carditem.csb";
  static constexpr const char* CSDPopTips = "csd/panel/common/pop_tips.csb";
  enum State { kLocked = 0, kLevelTooLow = 1, kEnterable = 2 };

  explicit MissionCardItem(MissionCardGrid* grid) : IGridItem(grid) {}
  ~MissionCardItem() override;
  static MissionCardItem* create(MissionCardGrid* grid) { return createCell<MissionCardItem>(grid); }

  bool init() override;
  virtual bool onTouchBegan(plat::Touch* touch);
  virtual void onTouchEnded(plat::Touch* touch);
  virtual void onTouchCancelled(plat::Touch* touch);
  void setData(const MapSimpleInfoData& map) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void updateView();
  void setSelect(bool selected);
  // In the card's own space, whose origin is its top-left corner.
  bool inClickContent(const plat::Vec2& localPoint) const;
  void onClick();

  int getState() const { return m_state; }
  bool isSelected() const { return m_selected; }
  const MapSimpleInfoData& getMap() const { return m_data; }
  plat::Node* getCardNode() const { return m_pCardNode; }

private:
  plat::Node* m_pCardNode = nullptr;
  bool m_pressed = false;
  plat::Vec2 m_touchStart;
  // True at first, so that init's setSelect(false) hides the marker.
  bool m_selected = true;
  int m_state = kLocked;
  int m_requiredLevel = 0;
};

// One city slot's overlay: stars, reward button, smoke.
class MapCity {
public:
  static constexpr const char* CSDMapCity = "csd/mission2/map/mission_corps_state_star.csb";

  explicit MapCity(plat::Node* slot) : m_pSlot(slot) {}
  ~MapCity();
  MapCity(const MapCity&) = delete;
  MapCity& operator=(const MapCity&) = delete;

  void updateView(const CityInfoData& city);
  void onReward();

  const CityInfoData& getCity() const { return m_city; }
  plat::Node* getSlot() const { return m_pSlot; }
  plat::Node* getOverlay() const { return m_pOverlay; }

private:
  CityInfoData m_city;
  plat::Node* m_pSlot;
  // Retained: it sits beside the slot, under the map layout.
  plat::Node* m_pOverlay = nullptr;
};

// The chosen map with its city slots and the city marker.
class MissionMapCity : public plat::Layer {
public:
  static constexpr const char* CSDMissionMap = "csd/mission2/map/mission_map_%d.csb";
  static constexpr const char* CSDCityMarker = "csd/mission2/map/mission_corps_state.csb";
  static constexpr int kMaxSlots = 10;
  // A tap selects a slot closer than this.
  static constexpr float kSlotReach = 60;

  explicit MissionMapCity(int mapId) : m_mapId(mapId) {}
  ~MissionMapCity() override;
  // Null without the map's layout.
  static MissionMapCity* create(int mapId);
  bool init() override;
  virtual bool onTouchBegan(plat::Touch* touch);
  virtual void onTouchEnded(plat::Touch* touch);
  virtual void onTouchCancelled(plat::Touch* touch);

  void updateView();
  void addEvents();
  void setSelectCity(int slot);
  void onClick(const plat::Vec2& mapPoint);
  // The slot a tap at the map point selects (-1: none): the nearest within reach.
  int pickSlot(const plat::Vec2& mapPoint) const;
  void onAttack();

  // The tutorial's finders.
  plat::Node* getCityNode(int cityId) const;
  int checkMapCityClick(int cityId, const plat::Vec2& worldPoint) const;

  int getMapId() const { return m_mapId; }
  int getSelectedSlot() const { return m_selected; }
  plat::Node* getMapNode() const { return m_pMapNode; }
  plat::Node* getMarker() const { return m_pMarker; }
  const std::vector<plat::Node*>& getSlots() const { return m_slots; }
  const std::vector<MapCity*>& getCities() const { return m_cities; }
  const MapInfoData& getRecord() const { return m_record; }

private:
  int cityIndex(int cityId) const;

  int m_mapId;
  bool m_eventsAdded = false;
  MapInfoData m_record;
  plat::Node* m_pMapNode = nullptr;
  plat::Node* m_pMarker = nullptr;
  int m_selected = -1;
  bool m_pressed = false;
  plat::Vec2 m_touchStart;
  std::vector<plat::Node*> m_slots;
  std::vector<MapCity*> m_cities;
};

class MissionModule2 : public BaseUIModule {
public:
  static constexpr const char* CSDMissionModule2 = "csd/mission2/Mission2.csb";
  static constexpr const char* CSDMissionMapBg = "csd/mission2/missionmap.csb";
  static constexpr const char* CSDMissionStory = "csd/mission2/mission_story.csb";
  static constexpr int kFuncHardMaps = 103;
  static constexpr int kMaskTokens = 0x20;

  MissionModule2();
  ~MissionModule2() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }

  void showMapList(int difficulty);
  void showMap(int mapId);
  void updateMapInfo();
  void updateMapList(const std::vector<MapSimpleInfoData>& maps);
  void updateTab(int difficulty);
  void updateGameFuncView();
  void updateAToken();
  void showMissionInfo();
  void removeMissionInfo();

  void onClose();
  void onTabEasy();
  void onTabHard();
  void onBtnInfo();
  void onCloseInfo();
  void onToken();

  // The tutorial's finder: the card that shows the map, or null.
  MissionCardItem* getMissionCard(int mapId) const;
  MissionMapCity* getCityLayer() const { return m_pCityLayer; }
  // From asking for the current map's state until its reply.
  bool isMapLoading() const { return m_mapLoading; }
  int getCurMapId() const { return m_curMapId; }
  int getDifficulty() const { return m_difficulty; }
  plat::Node* getMapContainer() const { return m_pMapContainer; }
  plat::Node* getStoryPanel() const { return m_pStory; }
  MissionCardGrid* getCardGrid() const { return m_pGrid; }

private:
  void playTimeline();

  int m_curMapId = 0;
  int m_difficulty = 1;
  plat::Node* m_pMapBg = nullptr;
  plat::Node* m_pMapContainer = nullptr;
  MissionMapCity* m_pCityLayer = nullptr;
  // Retained: the scroll view may be missing.
  MissionCardGrid* m_pGrid = nullptr;
  plat::ActionTimeline* m_pTimeline = nullptr;
  // Retained while shown; it lives on the panel layer.
  plat::Node* m_pStory = nullptr;
  bool m_mapLoading = false;
};

}  // namespace zarn
