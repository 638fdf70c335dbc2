/*
 * Resolves a shot in two stages: a strike appends its hits to the caller's list, and arrive later
 * applies each one to its target. fire and planeStrike roll once for the whole strike, then let a
 * skill cast and normalHits fill the list with damage from BattleManager. A hit names its target
 * by id, so arrive looks the actor up again and drops the hit if the target has died in between.
 * countHurt collects the damage in a SBattleTally, which endBattle hands to the manager. The class
 * holds no state of its own; managers and tables are fetched per call and may be null.
 */
#include "battle/BattleHits.h"

#include <algorithm>
#include <climits>

#include "battle/BattleManager.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/FightActor.h"
#include "battle/skill/BattleSkill.h"
#include "battle/skill/SkillMgr.h"
#include "core/CalculateUtil.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/TemplateDataUtil.h"

namespace zarn {

namespace {

// Damage totals stay inside the int range however long the battle.
void addDamage(int& total, int hurt) {
  // Adding in 64 bits first avoids int overflow: 2147483600 + 100 stops at 2147483647.
  total = static_cast<int>(std::min<long long>(static_cast<long long>(total) + hurt, INT_MAX));
}

template <typename Records, typename Match>
void addTo(Records& records, int hurt, Match match) {
  // The first matching record alone is credited; without a match the damage goes uncounted.
  auto it = std::find_if(records.begin(), records.end(), match);
  if (it != records.end()) addDamage(it->damageDealt, hurt);
}

}  // namespace

SHurtData BattleHits::freshHit(const FightActor* attacker, const FightActor* target) {
  SHurtData hit;
  hit.attackerId = attacker->getArmyId();
  hit.targetId = target ? target->getArmyId() : 0;
  hit.attackerTid = attacker->getTemplateId();
  hit.attackerKind = attacker->getKindCode();
  hit.attacker = attacker->isAttacker();
  return hit;
}

bool BattleHits::rollHit(const FightActor* attacker) {
  BattleManager* battle = BattleManager::Instance();
  const int64_t id = attacker->getArmyId();
  // The sum is not clamped. Buff 0.1, own 0.8, debuff 0.2 and halo 0.05 give 0.1 + 0.8 - 0.2 +
  // 0.05 = 0.75. Buffs activated by the hit below come too late for this roll.
  const float chance = battle ? battle->getBuffHitRatio(id) + attacker->getHit() - battle->getDebuffHitRatio(id) +
                                    battle->getHaloHitRatio(id)
                              : attacker->getHit();
  const bool hit = CalculateUtil::Random(0, 1, 0) < chance;
  if (hit && battle) battle->triggerHitBuff(id);
  return hit;
}

void BattleHits::normalHits(std::vector<SHurtData>& hits, FightActor* attacker,
                            const std::vector<FightActor*>& targets, bool damaging) {
  BattleManager* battle = BattleManager::Instance();
  for (FightActor* target : targets) {
    SHurtData hit = freshHit(attacker, target);
    if (damaging && battle) {
      battle->damage(hit, attacker, target, 0, 0, 0);
      // Done inside the loop, so buffs made active by a crit on one target are active before the
      // next target's damage is worked out.
      if (hit.crit) battle->triggerCrtBuff(attacker->getArmyId());
    }
    hits.push_back(hit);
  }
}

bool BattleHits::applyCast(BattleSkill& cast, FightActor* caster, std::vector<SHurtData>& hits,
                           const Muzzle& muzzle) {
  return applyCast(
      cast, caster, hits,
      [&hits](const SkillDamage& order) {
        skillHit(hits, order);
        // The order counts as an attack even when skillHit keeps no hit, so the muzzle still
        // shows.
        return true;
      },
      muzzle);
}

bool BattleHits::applyCast(BattleSkill& cast, FightActor* caster, std::vector<SHurtData>& hits,
                           const std::function<bool(const SkillDamage&)>& orderHit, const Muzzle& muzzle) {
  BattleManager* battle = BattleManager::Instance();
  bool attacked = false;
  for (const auto& item : cast.items) {
    // hits already holds what the normal attack and the earlier items added, so the order of the
    // items matters.
    item->rebuild(hits);
    for (const SkillDamage& order : item->damages)
      if (orderHit(order)) attacked = true;
    // attacked is not reset between items: if only the second of three items has a damage order,
    // the muzzle shows after the second and again after the third.
    if (attacked && caster) {
      if (muzzle)
        muzzle(caster);
      else
        caster->addFireAction();
    }
    if (caster) caster->updateNextSkill(item->nextSkillUpdates);
    if (!battle) continue;
    battle->addBuffs(item->buffs);
    battle->addDebuffs(item->debuffs);
    // Comes last, so the dispel is carried out after this item's own buffs and debuffs were added.
    if (item->dispel.mode != 0) battle->doDispel(item->dispel);
  }
  return attacked;
}

std::size_t BattleHits::fire(std::vector<SHurtData>& hits, FightActor* shooter, FightActor* target,
                             const Muzzle& muzzle) {
  const std::vector<FightActor*> targets{target};
  const std::size_t first = hits.size();
  if (!rollHit(shooter)) {
    normalHits(hits, shooter, targets, false);
    return hits.size() - first;
  }
  SkillMgr* skills = SkillMgr::Instance();
  std::unique_ptr<BattleSkill> cast = skills ? skills->useSkill(shooter, targets) : nullptr;
  // A cast of group 1 replaces the normal attack; a cast of another group comes on top of it.
  if (!cast || cast->group != 1) normalHits(hits, shooter, targets, true);
  // Taken before the cast adds its hits. With 3 hits already in the list, 1 normal and 2 skill
  // hits, the result is 1 and the list ends with 6; the normal hit is at index 3.
  const std::size_t normal = hits.size() - first;
  if (cast) applyCast(*cast, shooter, hits, muzzle);
  return normal;
}

bool BattleHits::skillHit(std::vector<SHurtData>& hits, const SkillDamage& order) {
  const ActorManager* actors = ActorManager::Instance();
  BattleManager* battle = BattleManager::Instance();
  if (!actors || !battle) return false;
  FightActor* attacker = actors->getActor(order.casterId);
  FightActor* target = actors->getActor(order.targetId);
  if (!attacker || !target || attacker->getHp() <= 0 || target->getHp() <= 0) return false;
  SHurtData hit = freshHit(attacker, target);
  battle->damage(hit, attacker, target, static_cast<float>(order.addDmgRatio), static_cast<float>(order.addDmg),
                 static_cast<float>(order.dmgRatio));
  if (hit.crit) battle->triggerCrtBuff(attacker->getArmyId());
  if (hit.hurt == 0) return false;
  hit.hurtEffectId = skillHurtEffectOf(attacker, order.skillId);
  hits.push_back(hit);
  return true;
}

// Armies and paratroop uses are matched by uuid, aircraft uses and defence buildings by template
// id. A kind not listed for its side is counted nowhere.
void BattleHits::countHurt(const SHurtData& hit, SBattleTally& tally) {
  const int hurt = hit.hurt;
  if (hit.attacker) {
    switch (hit.attackerKind) {
      case kMainArmy:
        addTo(tally.attacker.armies, hurt, [&](const BattleArmyData& a) { return a.uuid == hit.attackerId; });
        break;
      case kMainAirBorne:
        addTo(tally.paratroopUses, hurt, [&](const SBattleAirForceData& u) { return u.uuid == hit.attackerId; });
        break;
      case kMainAirPlane:
        addTo(tally.aircraftUses, hurt, [&](const SBattleAirForceData& u) { return u.tid == hit.attackerTid; });
        break;
      default:
        break;
    }
  } else if (hit.attackerKind == kMainArmy) {
    addTo(tally.defender.armies, hurt, [&](const BattleArmyData& a) { return a.uuid == hit.attackerId; });
  } else if (hit.attackerKind == kMainDefense) {
    addTo(tally.defender.defenses, hurt, [&](const SBattleDefenseData& d) { return d.tid == hit.attackerTid; });
  }
}

bool BattleHits::arrive(SHurtData& hit, SBattleTally* tally) {
  const ActorManager* actors = ActorManager::Instance();
  FightActor* target = actors ? actors->getActor(hit.targetId) : nullptr;
  // If the first of two hits kills the target, the second stops here.
  if (!target || target->getHp() <= 0) return false;
  if (tally) countHurt(hit, *tally);
  if (hit.hurt < 1) return false;
  // arriveHurt can change the hit, so it has to run before hurt. The check for at least 1 is
  // already past: a hit lowered to 0 here still returns true.
  if (BattleManager* battle = BattleManager::Instance()) battle->arriveHurt(hit, target);
  target->hurt(hit);
  target->addFireAction();
  return true;
}

void BattleHits::fireAtOnce(FightActor* shooter, FightActor* target, const ActorManager& actors) {
  std::vector<SHurtData> hits;
  fire(hits, shooter, target);
  // fire restarts this action only when a cast attacked, so a miss or a plain shot needs the call
  // here.
  shooter->addFireAction();
  for (SHurtData& hit : hits) actors.deliverHurt(hit);
}

int BattleHits::hurtEffectOf(const FightActor* actor) {
  const SoldierEffectTemplate::Store* looks = SoldierEffectTemplate::Instance();
  const SoldierEffectTemplate* look = looks && actor ? looks->get(actor->getEffectType()) : nullptr;
  return look ? look->hurtEffectId : 0;
}

int BattleHits::skillHurtEffectOf(const FightActor* actor, int skillId) {
  const SoldierSkillTemplate::Store* skills = SoldierSkillTemplate::Instance();
  const SoldierSkillTemplate* skill = skills ? skills->get(skillId) : nullptr;
  if (!skill || !actor) return 0;
  const int own = TemplateDataUtil::getSkillEffectData(skill->effectType, actor->getEffectType()).hurtEffect;
  // A value of 0 means the skill has no effect of its own: with own 0 and a normal effect of 12,
  // the result is 12.
  return own != 0 ? own : hurtEffectOf(actor);
}

void BattleHits::planeSkillHit(std::vector<SHurtData>& hits, FightActor* plane, const SkillDamage& order) {
  const ActorManager* actors = ActorManager::Instance();
  BattleManager* battle = BattleManager::Instance();
  FightActor* target = actors ? actors->getActor(order.targetId) : nullptr;
  if (!battle || !target || target->getHp() == 0) return;
  SHurtData hit = freshHit(plane, target);
  battle->damage(hit, plane, target, static_cast<float>(order.addDmgRatio), static_cast<float>(order.addDmg),
                 static_cast<float>(order.dmgRatio));
  if (hit.crit) battle->triggerCrtBuff(plane->getArmyId());
  hit.hurtEffectId = plane->getSubType() == kSubBome ? skillHurtEffectOf(plane, order.skillId) : hurtEffectOf(plane);
  hits.push_back(hit);
}

void BattleHits::planeStrike(std::vector<SHurtData>& hits, FightActor* plane, std::vector<FightActor*> targets) {
  BattleManager* battle = BattleManager::Instance();
  std::vector<int64_t> ids;
  for (const FightActor* target : targets) ids.push_back(target->getArmyId());
  const bool damaging = rollHit(plane);
  if (damaging) {
    if (battle) {
      // Runs before the skill is chosen and the damage worked out, so what these passives activate
      // is in place for both.
      battle->triggerPassiveToTargets(plane->getArmyId(), ids, 5);
      battle->triggerPassiveToTargets(plane->getArmyId(), ids, 6);
    }
    SkillMgr* skills = SkillMgr::Instance();
    std::unique_ptr<BattleSkill> cast = skills ? skills->useSkill(plane, targets) : nullptr;
    // The lambda's SkillDamage parameter selects the orderHit overload; a Muzzle takes a
    // FightActor pointer instead.
    if (cast)
      applyCast(*cast, plane, hits, [&](const SkillDamage& order) {
        planeSkillHit(hits, plane, order);
        // With targets A, B and C and one order on B, B gets its skill hit first, then A and C get
        // normal hits. This erases from the function's own copy of the list.
        targets.erase(std::remove_if(targets.begin(), targets.end(),
                                     [&](const FightActor* t) { return t->getArmyId() == order.targetId; }),
                      targets.end());
        // False keeps the cast from restarting the aircraft's fire action.
        return false;
      });
  }
  // Skill hits lie before this index and keep the effect planeSkillHit chose for them.
  const std::size_t first = hits.size();
  normalHits(hits, plane, targets, damaging);
  const int effect = hurtEffectOf(plane);
  for (std::size_t i = first; i < hits.size(); ++i) hits[i].hurtEffectId = effect;
}

bool BattleHits::bombRun(std::vector<SHurtData>& hits, FightActor* bomber, const plat::Vec2& point) {
  const ActorManager* actors = ActorManager::Instance();
  if (!actors || !bomber) return false;
  std::vector<FightActor*> targets;
  actors->getDeferInRange(targets, point, bomber->getAttackRange());
  // Leaves before the roll, so an empty area sets off no passive and no skill.
  if (targets.empty()) return false;
  planeStrike(hits, bomber, targets);
  return true;
}

bool BattleHits::fighterRun(std::vector<SHurtData>& hits, FightActor* fighter, FightActor* target) {
  if (!fighter || !target || target->getHp() == 0) return false;
  planeStrike(hits, fighter, {target});
  return true;
}

void BattleHits::endBattle(bool win, SBattleTally& tally) {
  BattleManager* battle = BattleManager::Instance();
  if (!battle) return;
  // These point into the tally's deques, so they hold only while the tally lives and its uses are
  // not removed.
  std::vector<SBattleAirForceData*> paratroops;
  std::vector<SBattleAirForceData*> aircraft;
  for (SBattleAirForceData& use : tally.paratroopUses) paratroops.push_back(&use);
  for (SBattleAirForceData& use : tally.aircraftUses) aircraft.push_back(&use);
  battle->endBattle(win, tally.attacker, tally.defender, paratroops, aircraft);
}

}  // namespace zarn
