// What the actors and the registry ask of the open battle screen (window
// type 5): firing resolves a shot, and ground tracks and wreck fades are
// the screen's effects. Found through ModuleManager::GetFightModule().
#pragma once

#include "platform/Geometry.h"

namespace zarn {

class FightActor;

class IFightModule {
public:
  virtual ~IFightModule() = default;
  // The hit roll, skill use, damage and the shot's effects.
  virtual void doArmyFire(FightActor* shooter, FightActor* target) = 0;
  virtual void addTrackEffect(FightActor* actor) = 0;
  virtual void addDispearEffect(FightActor* actor) = 0;
  // The explosion where a bomb lands.
  virtual void addBombEffect(const plat::Vec2&) {}

  // The open screen, or null when none is open or it is not a battle screen.
  static IFightModule* Find();
};

}  // namespace zarn
