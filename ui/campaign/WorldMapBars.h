// The world map's parts beside the map itself: the top bar with the own
// city, outputs, tokens, honour and bonuses; the bottom bar with the chosen
// city and its three actions; and the marker of one city.
#pragma once

#include "core/IResponder.h"
#include "platform/Scene.h"

namespace plat {
class ActionTimeline;
class Node;
class Ref;
}  // namespace plat

namespace zarn {

class WorldTopUI : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDWorldTopUI = "csd/world/world_top.csb";
  WorldTopUI() = default;
  ~WorldTopUI() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void updateView();
  void updateForHumanInfo();
  plat::Node* getNode() const { return m_pNode; }

  void onBtnRevenge(plat::Ref* sender);
  void onBtnWar(plat::Ref* sender);
  void onBtnCharge(plat::Ref* sender);
  void onBtnAToken(plat::Ref* sender);
  void onBtnWeakTips(plat::Ref* sender);
  void onBtnHonor(plat::Ref* sender);
  void onBtnOutput(plat::Ref* sender);

private:
  void updateResOutputText(const char* path, int perHour, int percent);
  plat::Node* m_pNode = nullptr;
};

// A view of the map, never in the registry; the jumps' guide arrows and the
// tutorial reach it through the map.
class WorldBottomUI : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDWorldBottomUI = "csd/world/world_bottom.csb";
  WorldBottomUI() = default;
  ~WorldBottomUI() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void updateView(int cityId);
  void updateGameFuncView();
  void onAniEnd();
  // True once the opening animation played to its last frame.
  bool isReady() const { return m_ready; }
  int getCityId() const { return m_cityId; }
  // 0 none; 1 to 3: "btn_1" to "btn_3" get the guide arrow once the
  // animation ends.
  void setArrowType(int button) { m_arrowType = button; }
  int getArrowType() const { return m_arrowType; }
  plat::Node* getNode() const { return m_pNode; }

  void onBtnMove(plat::Ref* sender);
  void onBtnAttack(plat::Ref* sender);
  void onBtnCapture(plat::Ref* sender);
  void onBtnMainCity(plat::Ref* sender);
  void onBtnWorld(plat::Ref* sender);

private:
  plat::Node* m_pNode = nullptr;
  plat::ActionTimeline* m_pTimeline = nullptr;  // retained
  bool m_ready = false;
  int m_cityId = 0;
  int m_arrowType = 0;
};

class WorldCityItem : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDWorldCityItem = "csd/world/world_city.csb";
  static constexpr const char* CSDPopTips = "csd/panel/common/pop_tips.csb";
  WorldCityItem() = default;
  ~WorldCityItem() override;
  // Null when the layout cannot be loaded.
  static WorldCityItem* create(int cityId);
  using plat::Layer::init;
  bool init(int cityId);
  void listResponder() override;
  void handleResponder(int id, ...) override;

  // Joins the bus and redraws.
  void show();
  void updateView();
  void onBtnCity(plat::Ref* sender);
  int getCityId() const { return m_cityId; }
  bool isUnlocked() const { return m_unlocked; }
  plat::Node* getNode() const { return m_pNode; }

private:
  void updateSelected(int selectedCityId);
  plat::Node* m_pNode = nullptr;
  int m_cityId = 0;
  bool m_unlocked = false;
  int m_enterLevelLimit = 0;
};

}  // namespace zarn
