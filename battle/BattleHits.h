// The rules of a shot that the battle screen carries out: the hit roll, the
// hits of a normal and of a skill attack, a hit's arrival at its target and
// the damage count of the report. The screen adds projectiles, effects and
// texts around them.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "battle/BattleData.h"
#include "battle/actor/FightActorTypes.h"
#include "battle/skill/SkillData.h"
#include "platform/Geometry.h"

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
  // The hit of a skill's damage order, with the skill's own hurt effect;
  // kept only when it is not 0.
  static bool skillHit(std::vector<SHurtData>& hits, const SkillDamage& order);
  // What shows the muzzle again after a cast's item once the cast attacked;
  // without one only the caster's fire action restarts (nothing is drawn).
  using Muzzle = std::function<void(FightActor* caster)>;
  // A cast's items in order: rebuild from the hits so far, the damage
  // orders, next-skill updates, buffs, debuffs, then the dispel. True when
  // a damage order was carried out (the muzzle shows again).
  static bool applyCast(BattleSkill& cast, FightActor* caster, std::vector<SHurtData>& hits,
                        const Muzzle& muzzle = nullptr);
  // The same with each damage order carried out by orderHit, which says
  // whether it counts as an attack that shows the muzzle again.
  static bool applyCast(BattleSkill& cast, FightActor* caster, std::vector<SHurtData>& hits,
                        const std::function<bool(const SkillDamage&)>& orderHit, const Muzzle& muzzle = nullptr);
  // One shot: the hit roll, the skill and the normal attack in their order.
  // The normal attack's hits come first; their count is returned.
  static std::size_t fire(std::vector<SHurtData>& hits, FightActor* shooter, FightActor* target,
                          const Muzzle& muzzle = nullptr);
  // The count of the hit (before the reductions) into the tally, then the
  // reductions and the blow. False when the target is gone or dead (the hit
  // is dropped uncounted) or the hit carried nothing.
  static bool arrive(SHurtData& hit, SBattleTally* tally);
  static void countHurt(const SHurtData& hit, SBattleTally& tally);
  // A shot resolved at once: the hits go straight to their targets.
  static void fireAtOnce(FightActor* shooter, FightActor* target, const ActorManager& actors);
  // An aircraft's strike on its targets: the hit roll; on a hit the passives
  // of triggers 5 and 6 and a skill, whose damage orders take their targets
  // out of the strike; then one hit per remaining target, damaged only on a
  // hit, each with the aircraft's hurt effect.
  static void planeStrike(std::vector<SHurtData>& hits, FightActor* plane, std::vector<FightActor*> targets);
  // A bomber's strike on the living defenders, then defence buildings,
  // within its range of the point; false (no bomb) when there is none.
  static bool bombRun(std::vector<SHurtData>& hits, FightActor* bomber, const plat::Vec2& point);
  // A battle plane's strike on its target, which must be alive.
  static bool fighterRun(std::vector<SHurtData>& hits, FightActor* fighter, FightActor* target);
  // An aircraft skill's damage order: the target must be alive; kept
  // whatever its hurt. A bomber shows the skill's own hurt effect when it
  // has one, a battle plane always its own.
  static void planeSkillHit(std::vector<SHurtData>& hits, FightActor* plane, const SkillDamage& order);
  // The hurt effect of an actor's normal hits, 0 without its effect row.
  static int hurtEffectOf(const FightActor* actor);
  // The hurt effect of an actor's hit by a skill: the skill's own for the
  // actor's effect type, else the actor's normal one; 0 without the
  // skill's row.
  static int skillHurtEffectOf(const FightActor* actor, int skillId);
  // The tally's report to the manager (4052).
  static void endBattle(bool win, SBattleTally& tally);
};

}  // namespace zarn
