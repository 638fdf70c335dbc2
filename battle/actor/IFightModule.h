// What the actors and the registry ask of the open battle screen (window
// type 5): firing resolves a shot, and ground tracks and wreck fades are
// the screen's effects. Found through ModuleManager::GetFightModule().
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace zarn {

class AirPlaneEmitter;
class BattlePlaneActor;
class BomePlaneActor;
class FightActor;
struct SBattleAirForceData;

class IFightModule {
public:
  virtual ~IFightModule() = default;
  // The hit roll, skill use, damage and the shot's effects.
  virtual void doArmyFire(FightActor* shooter, FightActor* target) = 0;
  virtual void addTrackEffect(FightActor* actor) = 0;
  virtual void addDispearEffect(FightActor* actor) = 0;
  // The explosion where a bomb lands.
  virtual void addBombEffect(const plat::Vec2&) {}
  // One aircraft of an emitter's call, made and sent at the point; a plane
  // that cannot be made counts as gone for its emitter.
  virtual void addAirPlane(AirPlaneEmitter*, const SBattleAirForceData&, const plat::Vec2&, int64_t) {}
  // An aircraft's strike: a bomber's where it reached its point, a battle
  // plane's on its target.
  virtual void doBombPlaneFire(const plat::Vec2&, BomePlaneActor*) {}
  virtual void doBattlePlaneFire(const plat::Vec2&, BattlePlaneActor*) {}

  // The open screen, or null when none is open or it is not a battle screen.
  static IFightModule* Find();
};

}  // namespace zarn
