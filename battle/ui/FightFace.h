// The two control bars of the battle screen: the deployment face (the
// countdown, start and leave, both sides' names) and the fight face (the
// countdown, the speed cycle, the overhead-bar switch, skip where the
// battle allows it and the row of air-support slots).
#pragma once

#include "battle/ui/FightAirForceItem.h"
#include "battle/ui/FightLayout.h"
#include "platform/Geometry.h"
#include "platform/Scene.h"

namespace zarn {

class FightArrayFace : public plat::Layer {
public:
  static constexpr const char* kLayoutPath = "csd/fight/FightArrayFace.csb";

  static FightArrayFace* create();
  bool init() override;
  void setCountdown(int seconds);
  // Plays the closing timeline, then leaves its parent.
  void remove();
  void onClose();
  void onStart();

  plat::Node* getLayout() const { return m_layout.node; }

private:
  FightLayout m_layout;
  int m_shown = 0;
};

class FightFace : public plat::Layer {
public:
  static constexpr const char* kLayoutPath = "csd/fight/fight_bottom.csb";
  static constexpr int kSlotsPerRow = 100;

  static FightFace* create();
  bool init() override;
  void setCountdown(int seconds);
  // The first speed of the fight with its button picture.
  void resetSpeedUp();
  // The slots again from the attacker's list, after a use.
  void updateAirforceInfo();
  void remove() { removeFromParent(); }
  // The world position of the n-th slot's origin (n from 1); (0, 0) when
  // there is no such slot.
  plat::Vec2 getAirforceGlobalPosByIndex(int n) const;
  void onSpeedUp();
  void onSwitch();
  void onSkip();

  plat::Node* getLayout() const { return m_layout.node; }
  FightAirForceGrid* getSlotGrid() const { return m_grid; }

private:
  void setSpeed(int mode);
  void showSwitch(bool barsShown);

  FightLayout m_layout;
  int m_shown = -1;
  FightAirForceGrid* m_grid = nullptr;  // a child of "node_airforce"
};

}  // namespace zarn
