// The city view, the scene of type 2: the player's city drawn from its
// layout, dragged with one finger and zoomed with two, showing each
// building's name, level, lock and queue activity and the army on the
// parade ground; a tap on a building opens its popup.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Geometry.h"
#include "ui/framework/BaseUIModule.h"

namespace plat {
class EventListenerTouchOneByOne;
class EventListenerTouchAllAtOnce;
class Event;
class Sprite;
class Touch;
}  // namespace plat

namespace zarn {

class DragLayer;
struct BuildingInfoData;
struct SoldierDetailInfoData;

// The army order of unit lists: a record with a SoldierTemplate row before
// one without; then higher quality, then the higher value after the injured
// count, then the lower template id. Two records without a row are equal.
class BuildSoldierTab {
public:
  static bool compairArmy(const SoldierDetailInfoData& first, const SoldierDetailInfoData& second);
};

class MainCityModule : public BaseUIModule {
public:
  static constexpr const char* kLayoutFormat = "csd/maincity/maincity%d.csb";
  static constexpr float kViewWidth = 640;
  static constexpr float kViewHeight = 1026;
  static constexpr float kMapWidth = 2000;
  static constexpr float kMapHeight = 2213;
  static constexpr float kMinScale = 0.5f;
  static constexpr float kMaxScale = 1.2f;
  static constexpr float kPinchDivisor = 750;
  static constexpr float kTapTolerance = 12;
  static constexpr float kFocusX = 320;
  static constexpr float kFocusY = 578;
  static constexpr int kParkSlots = 16;
  static constexpr float kHalfSizeCap = 100;
  static constexpr float kPickBound = 200000;
  static const std::vector<std::string>& labelNames();

  struct ClickArea {
    short type = 0;
    std::string spriteName;  // the building's picture in the node layer
    float halfWidth = 0;
    float halfHeight = 0;
    plat::Vec2 centre;
  };

  MainCityModule();
  ~MainCityModule() override;
  bool init() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;

  // Every scaling of the city comes here and is clamped.
  virtual void setScale(float scale);
  void valideScaleAndDrag();
  // Brings the building to the focus point at the current scale.
  virtual void setPosByBuilding(short buildingType, bool withArrow);
  bool checkBuildingClick(short buildingType, const plat::Vec2& worldPoint) const;
  // The building a tap at the point opens (false: none): of the click
  // areas holding the point, the one whose centre is nearest.
  bool pickBuilding(const plat::Vec2& worldPoint, short& buildingType) const;

  void updateAllBuilding();
  void updateBuilding(const BuildingInfoData& building);
  void updateArray();
  void setLockIcon(const BuildingInfoData& building, bool locked);
  void addBuildingClickArea(short buildingType, plat::Sprite* sprite);
  void setupBuilding(short buildingType, const std::string& spriteName, const std::string& nodeKey);
  void onSceneClick(const plat::Vec2& worldPoint);
  void onBuildingClick(short buildingType);
  void onParkItemClick(plat::Ref* sender);

  bool onTouchBegan(plat::Touch* touch, plat::Event* event);
  void onTouchMoved(plat::Touch* touch, plat::Event* event);
  void onTouchEnded(plat::Touch* touch, plat::Event* event);
  void onTouchCancelled(plat::Touch* touch, plat::Event* event);
  void onTouchesMoved(const std::vector<plat::Touch*>& touches, plat::Event* event);
  void onTouchesEnded(const std::vector<plat::Touch*>& touches, plat::Event* event);

  float getCityScale() const { return m_scale; }
  plat::Node* getRootNode() const { return m_pRootNode; }
  plat::Node* getNodeLayer() const { return m_pNodeLayer; }
  DragLayer* getDragLayer() const { return m_pDragLayer; }
  const std::unordered_map<short, ClickArea>& getClickAreas() const { return m_clickAreas; }
  bool isPinching() const { return m_pinching; }

private:
  void centreOn(const plat::Vec2& point);

  plat::Node* m_pRootNode = nullptr;
  DragLayer* m_pDragLayer = nullptr;
  plat::Node* m_pNodeLayer = nullptr;
  plat::EventListenerTouchOneByOne* m_pTouchListener = nullptr;  // retained while registered
  std::string m_layoutPath;
  bool m_touching = false;
  bool m_tapCandidate = false;
  plat::Vec2 m_touchStart;
  std::unordered_map<short, ClickArea> m_clickAreas;
  float m_scale = 1.0f;
  float m_pinchStartScale = 1.0f;
  bool m_pinching = false;
  float m_pinchStartDistance = 0;
  plat::Vec2 m_pinchMidInModule;
  plat::Vec2 m_pinchMidInDrag;
  plat::Vec2 m_pinchStart1;
  plat::Vec2 m_pinchStart2;
};

}  // namespace zarn
