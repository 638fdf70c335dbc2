// The world map scene (type 3): one scrollable map with a marker and a
// region overlay per city the server lists, the resource points, arrows
// over the war cities of the player's level band and over the cities where
// the player holds a mine, and the top and bottom bars on the HUD layers.
#pragma once

#include <map>

#include "ui/campaign/WorldMapBars.h"
#include "ui/framework/BaseUIModule.h"

namespace plat {
class Node;
class Ref;
class Sprite;
}  // namespace plat

namespace zarn {

class CSBAnimation;

class WorldModule : public BaseUIModule {
public:
  static constexpr const char* CSDWorldModule = "csd/world/world.csb";
  static constexpr const char* CSDWarCityArrow = "csd/world/world_fightcity_arrow.csb";
  static constexpr const char* CSDResArrow = "csd/world/world_arrow_res.csb";
  static constexpr int kFilterCount = 19;
  static constexpr float kScrollTime = 0.5f;

  WorldModule();
  ~WorldModule() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;
  bool init() override;

  // Null before init.
  WorldBottomUI* getBottomUI() const { return m_pBottomUI; }
  WorldTopUI* getTopUI() const { return m_pTopUI; }
  // Exactly one of the bottom bar's world and main-city buttons shows.
  void showBottomWorldBtn(bool show);
  // The city's table position to the view centre, clamped.
  void setPosToCity(int cityId);
  // Null when the map has no marker for the city.
  WorldCityItem* getCityBtn(int cityId) const;
  // Stores the selection and raises 121000.
  void updateSelectCity(int cityId);
  int getSelectCityId() const { return m_selectCityId; }

  void updateView();
  void onResAni(plat::Ref* sender);

  // What the map drew, for its tests.
  const std::map<int, plat::Node*>& getWarArrows() const { return m_warArrows; }
  int getWarLevel() const { return m_warLevel; }
  const std::map<int, CSBAnimation*>& getResArrows() const { return m_resArrows; }
  const std::map<int, plat::Sprite*>& getFilters() const { return m_filters; }
  const std::map<int, plat::Sprite*>& getResSprites() const { return m_resSprites; }

private:
  void updateWarCities();
  void updateCities();
  void updateResArrows();
  void updateCamera();
  void setCityAliFilter(int cityId, int alliance);
  void clearResArrows();

  plat::Node* m_pScroll = nullptr;
  plat::Node* m_pWarLayer = nullptr;
  WorldTopUI* m_pTopUI = nullptr;        // retained; on the HUD under-layer
  WorldBottomUI* m_pBottomUI = nullptr;  // retained; on the HUD layer
  std::map<int, plat::Sprite*> m_filters;
  std::map<int, plat::Sprite*> m_resSprites;  // by city id
  std::map<int, WorldCityItem*> m_cityItems;
  std::map<int, plat::Node*> m_warArrows;
  int m_warLevel = 0;
  std::map<int, CSBAnimation*> m_resArrows;  // owned
  int m_selectCityId = 0;
};

}  // namespace zarn
