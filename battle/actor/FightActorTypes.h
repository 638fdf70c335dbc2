// Small value types of the battle's actors: kinds, states, behaviour
// requests, target and collision facts, and one hit in flight.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace zarn {

enum EFightActorMainType { kMainArmy = 1, kMainAirBorne = 2, kMainAirPlane = 3, kMainDefense = 4 };
enum EFightActorSubType { kSubCar = 1, kSubTank = 2, kSubAirBorne = 3, kSubBome = 4, kSubBattle = 5 };

enum EFSMState { kStateNone = 0, kStateWait = 1, kStateMove = 2, kStateAttack = 3, kStateDeath = 4, kStateComa = 5 };

// Move tasks and the timed wait.
enum EBehaviorTask { kTaskNone = 0, kTaskMarch = 1, kTaskAttackMove = 2, kTaskTimedWait = 3, kTaskCooperate = 4 };

enum ECooperationType { kCooperationMove = 1 };

struct SBehaviorEndReason {
  bool stop = false;
};

struct SActorBehavior {
  int state = kStateNone;
  int priority = 0;
  bool flag = false;
  bool interruptable = false;
  bool forced = false;
  int task = kTaskNone;
  float time = 0;
  plat::Vec2 point;
  SBehaviorEndReason endReason;
};

struct SAttackTargetStatus {
  bool valid = false;
  bool inRange = false;
  bool inMinRange = false;
  plat::Vec2 targetPos;
};

struct SCollisionData {
  float distance = 10000;
  int64_t blockerId = 0;
};

// One hit in flight.
struct SHurtData {
  int64_t attackerId = 0;
  int64_t targetId = 0;
  int attackerTid = 0;
  int attackerKind = 0;
  bool attacker = false;
  int hurt = 0;
  int hurtEffectId = 0;
  bool crit = false;
  int critExtra = 0;
};

}  // namespace zarn
