// The next expedition mission's preview (type 94): its number, name, power
// and the enemy units on their positions; its challenge button leads to
// the formation while an expedition soldier still has strength.
#pragma once

#include "data/ExpeditionRecords.h"
#include "platform/Geometry.h"
#include "platform/Scene.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class SimpleFightActor;

// A unit on a formation position: its strength bar and level above the
// unit's figure.
class ExpeditionArraySoldier : public plat::Layer {
public:
  static constexpr const char* CSDExpeditionArraySoldier =
      "csd/mainface/expedition/expedition_array_army.csb";

  ~ExpeditionArraySoldier() override = default;
  static ExpeditionArraySoldier* create();
  bool init() override;
  // The player's soldier, or an enemy unit (turned to face the player).
  void setData(const ExpeditionSoldierInfoData& soldier);
  void setData(const ExpeditionNpcArmyInfoData& unit);
  void moveTo(const plat::Vec2& point);

  // remaining x 100 / total in 64 bits (strengths near the int limit do not
  // overflow); 0 for a total of 0.
  static int strengthPercent(int remaining, int total);

  plat::Node* getLayout() const { return m_pLayout; }
  // The display-only figure of the unit's soldier template; null without
  // one.
  SimpleFightActor* getFigure() const { return m_pFigure; }

private:
  void showStrength(int remaining, int total);
  // The old figure goes; the template's, turned by rotation, takes its
  // place when the template exists.
  void resetFigure(int templateId, float rotation);

  plat::Node* m_pLayout = nullptr;
  SimpleFightActor* m_pFigure = nullptr;
};

class ExpeditionNpcModule : public BaseUIModule {
public:
  static constexpr const char* CSDExpeditionNpcModule = "csd/mainface/expedition/expedition_npc_view.csb";
  static constexpr int kPositions = 16;

  ExpeditionNpcModule() : BaseUIModule(module::kExpeditionNpc) {}
  bool init() override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override { updateView(); }
  void remove() override { removeFromParent(); }

  void updateView();
  void onAttack();
  void onClose();
};

}  // namespace zarn
