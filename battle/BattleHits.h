// The rules of a shot that the battle screen carries out: the hit roll, the
// hits of a normal and of a skill attack, a hit's arrival at its target and
// the damage count of the report. The screen adds projectiles, effects and
// texts around them.
#pragma once

#include <deque>
#include <vector>

#include "battle/BattleData.h"
#include "battle/actor/FightActorTypes.h"
#include "battle/skill/SkillData.h"

namespace zarn {

class ActorManager;
class BattleSkill;
class FightActor;

// The fight's own copies of both troops and its air-support uses, whose
// damage dealt the report reads.
struct SBattleTally {
  BattleArrayData attacker;
  BattleArrayData defender;
  // Deques: the actors of the uses keep pointers into them.
  std::deque<SBattleAirForceData> paratroopUses;
  std::deque<SBattleAirForceData> aircraftUses;
};

class BattleHits {
public:
  static SHurtData freshHit(const FightActor* attacker, const FightActor* target);
  // chance = buff + own + halo - debuff hit ratios; a hit marks the
  // attacker's on-hit buffs active.
  static bool rollHit(const FightActor* attacker);
  // One hit per target, damaged only when damaging; a crit marks the
  // attacker's on-crit buffs active.
  static void normalHits(std::vector<SHurtData>& hits, FightActor* attacker, const std::vector<FightActor*>& targets,
                         bool damaging);
  // The hit of a skill's damage order; kept only when it is not 0.
  static bool skillHit(std::vector<SHurtData>& hits, const SkillDamage& order);
  // A cast's items in order: rebuild from the hits so far, the damage
  // orders, next-skill updates, buffs, debuffs, then the dispel. True when
  // a damage order was carried out (the muzzle shows again).
  static bool applyCast(BattleSkill& cast, FightActor* caster, std::vector<SHurtData>& hits);
  // One shot: the hit roll, the skill and the normal attack in their order.
  static void fire(std::vector<SHurtData>& hits, FightActor* shooter, FightActor* target);
  // The count of the hit (before the reductions) into the tally, then the
  // reductions and the blow. False when the target is gone or dead (the hit
  // is dropped uncounted) or the hit carried nothing.
  static bool arrive(SHurtData& hit, SBattleTally* tally);
  static void countHurt(const SHurtData& hit, SBattleTally& tally);
  // A shot resolved at once: the hits go straight to their targets.
  static void fireAtOnce(FightActor* shooter, FightActor* target, const ActorManager& actors);
  // The tally's report to the manager (4052).
  static void endBattle(bool win, SBattleTally& tally);
};

}  // namespace zarn
