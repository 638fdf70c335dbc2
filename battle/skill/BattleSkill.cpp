/*
 * Turns a cast skill into records of what it should do: damages, buffs, debuffs, dispels, halos
 * and passives. A BattleSkill makes one item for each used function of its skill row, and the
 * function's type number decides the item's class. The item's init then chooses targets and fills
 * records that name actors by id; the items collect these records and do not apply them. Damage
 * over time needs a second step, because its records can be made only once the hits are known.
 */
#include "battle/skill/BattleSkill.h"

#include "battle/actor/ActorManager.h"
#include "battle/actor/FightActor.h"
#include "battle/skill/SkillMgr.h"
#include "data/template/ArmyTemplates.h"

namespace zarn {

namespace {

std::vector<FightActor*> enemiesOf(FightActor* caster) {
  std::vector<FightActor*> out;
  if (const ActorManager* actors = ActorManager::Instance()) actors->getAgainstActors(out, caster, nullptr, false);
  return out;
}

std::vector<FightActor*> friendsOf(FightActor* caster) {
  std::vector<FightActor*> out;
  if (const ActorManager* actors = ActorManager::Instance()) actors->getFriendActors(out, caster);
  return out;
}

std::vector<FightActor*> givenTargets(const std::vector<int64_t>& ids) {
  std::vector<FightActor*> out;
  if (const ActorManager* actors = ActorManager::Instance()) actors->getActorsByIds(out, ids);
  return out;
}

}  // namespace

BaseSkillItem::BaseSkillItem(int64_t caster, const std::vector<int64_t>& targets, int skill, int type, int a, int b,
                             int c, int d, int e)
    : casterId(caster), targetIds(targets), skillId(skill), effectType(type), paramA(a), paramB(b), paramC(c),
      paramD(d), paramE(e) {}

// False when the target list is empty or when the caster or the first target is no longer found.
// The callers then produce nothing, so even a buff meant for the caster alone is dropped when the
// first target is gone.
bool BaseSkillItem::findActors(FightActor*& caster, FightActor*& first) const {
  const ActorManager* actors = ActorManager::Instance();
  if (!actors || targetIds.empty()) return false;
  caster = actors->getActor(casterId);
  first = actors->getActor(targetIds.front());
  return caster && first;
}

SkillDamage BaseSkillItem::damageOn(int64_t target) const {
  SkillDamage d;
  d.casterId = casterId;
  d.targetId = target;
  d.skillId = skillId;
  return d;
}

// The duration comes from the skill row in whole seconds. The second value and the active flag
// keep their defaults, which some types overwrite afterwards.
SkillBuff BaseSkillItem::buffOn(int64_t target, int kind, int value, int seconds) const {
  SkillBuff b;
  b.casterId = casterId;
  b.targetId = target;
  b.skillId = skillId;
  b.effectType = effectType;
  b.kind = kind;
  b.value = value;
  b.duration = static_cast<float>(seconds);
  return b;
}

SkillDebuff BaseSkillItem::debuffOn(int64_t target, int kind, int value, int seconds) const {
  SkillDebuff d;
  d.casterId = casterId;
  d.targetId = target;
  d.skillId = skillId;
  d.effectType = effectType;
  d.kind = kind;
  d.value = value;
  d.duration = static_cast<float>(seconds);
  return d;
}

// The type decides both the pool of targets and the ratio that is filled. Types 1, 3 and 4 give
// the first target an added ratio; 2 and 5 choose among the caster's enemies, and 6 to 8 among the
// targets handed to the cast, with a ratio of their own.
void DamageSkillItem::init() {
  FightActor* caster = nullptr;
  FightActor* first = nullptr;
  if (!findActors(caster, first)) return;
  auto each = [this](const std::vector<FightActor*>& chosen, int dmgRatio) {
    for (FightActor* a : chosen) {
      SkillDamage d = damageOn(a->getArmyId());
      d.dmgRatio = dmgRatio;
      damages.push_back(d);
    }
  };
  std::vector<FightActor*> enemies = enemiesOf(caster);
  switch (effectType) {
    case 1: {
      SkillDamage d = damageOn(first->getArmyId());
      d.addDmgRatio = paramA;
      d.addDmg = paramB;
      damages.push_back(d);
      break;
    }
    case 2:
      each(SkillMgr::getTarget1(enemies, paramA), paramB);
      break;
    case 3: {
      SkillDamage d = damageOn(first->getArmyId());
      d.addDmgRatio = paramA;
      damages.push_back(d);
      // Besides its damage, type 3 leaves an update for a following skill, with a fixed value of
      // 100 rather than one from the row.
      SkillToNextSkillData next;
      next.casterId = casterId;
      next.targetId = firstTargetId();
      next.skillId = skillId;
      next.value = 100;
      next.updateType = 1;
      nextSkillUpdates.push_back(next);
      break;
    }
    case 4: {
      SkillDamage d = damageOn(first->getArmyId());
      d.addDmgRatio = paramA;
      damages.push_back(d);
      // The extra targets need both parameters. The first target is taken out of the pool, so that
      // it is not hit twice by one cast.
      if (paramB != 0 && paramC != 0) {
        std::vector<FightActor*> others;
        for (FightActor* a : enemies)
          if (a != first) others.push_back(a);
        each(SkillMgr::getTarget2(others, paramB), paramC);
      }
      break;
    }
    case 5:
      each(SkillMgr::getTarget3(enemies, paramA), paramB);
      break;
    case 6:
      each(SkillMgr::getTarget4(givenTargets(targetIds), paramA), paramB);
      break;
    case 7:
      each(SkillMgr::getTarget5(givenTargets(targetIds), paramA), paramB);
      break;
    case 8:
      // The parameters go in as B, then A, and the ratio comes from C, unlike the types above.
      each(SkillMgr::getTarget6(givenTargets(targetIds), paramB, paramA), paramC);
      break;
    default:
      break;
  }
}

// Types 21 to 27 become kinds 1 to 7 on the caster, and 30 to 34 become kinds 1 to 5 on its
// friends, so 23 and 32 both give kind 3. The kind numbers must therefore stay in step with the
// type numbers.
void BuffSkillItem::init() {
  FightActor* caster = nullptr;
  FightActor* first = nullptr;
  if (!findActors(caster, first)) return;
  if (effectType >= 21 && effectType <= 27) {
    buffs.push_back(buffOn(casterId, effectType - 20, paramA, paramB));
  } else if (effectType == 28) {
    // Parameter B serves as the duration and again as the second value. The buff starts inactive,
    // as do those of types 35 and 36.
    SkillBuff b = buffOn(casterId, kBuffReduceDmg, paramA, paramB);
    b.value2 = paramB;
    b.active = false;
    buffs.push_back(b);
  } else if (effectType == 29) {
    // Immunity has no strength, so the first parameter is the duration here.
    buffs.push_back(buffOn(casterId, kBuffImmunity, 0, paramA));
  } else if (effectType >= 30 && effectType <= 34) {
    for (FightActor* f : friendsOf(caster)) buffs.push_back(buffOn(f->getArmyId(), effectType - 29, paramA, paramB));
  } else if (effectType == 35 || effectType == 36) {
    SkillBuff b = buffOn(casterId, effectType == 35 ? kBuffSkillOnCrt : kBuffSkillOnHit, paramA, paramB);
    b.active = false;
    buffs.push_back(b);
  }
}

// Type 43 has no branch because getSkillItem gives it to DotSkillItem.
void DebuffSkillItem::init() {
  FightActor* caster = nullptr;
  FightActor* first = nullptr;
  if (!findActors(caster, first)) return;
  std::vector<FightActor*> enemies = enemiesOf(caster);
  if (effectType == 41) {
    for (FightActor* a : SkillMgr::getTarget2(enemies, paramA))
      debuffs.push_back(debuffOn(a->getArmyId(), kDebuffDmg, paramB, paramC));
  } else if (effectType == 42) {
    debuffs.push_back(debuffOn(firstTargetId(), kDebuffArmor, paramA, paramB));
  } else if (effectType == 44) {
    for (FightActor* a : SkillMgr::getTarget7(enemies, paramA, paramB)) {
      // A and B have already chosen the targets and are also stored as the debuff's values; the
      // duration is C.
      SkillDebuff d = debuffOn(a->getArmyId(), kDebuffSilence, paramA, paramC);
      d.value2 = paramB;
      debuffs.push_back(d);
    }
  } else if (effectType >= 45 && effectType <= 49) {
    // Indexed by type, so the order matters: type 47 takes entry 2, kDebuffHit.
    static const int kKinds[] = {kDebuffTSpd, kDebuffASpd, kDebuffHit, kDebuffCrt, kDebuffMSpd};
    for (FightActor* a : SkillMgr::getTarget7(enemies, paramA, paramB))
      debuffs.push_back(debuffOn(a->getArmyId(), kKinds[effectType - 45], paramC, paramD));
  }
}

// Prepares a template only and adds no debuff, since the tick damage depends on hits that rebuild
// receives later.
void DotSkillItem::init() {
  FightActor* caster = nullptr;
  FightActor* first = nullptr;
  if (!findActors(caster, first)) return;
  dotTemplate = debuffOn(firstTargetId(), kDebuffDot, paramA, paramC);
  dotTemplate.value2 = paramB;
}

// Makes one debuff per hit, aimed at the actor that was hit and not at the template's target. The
// kind check stops it when init did not find its actors. Results are appended, so passing the same
// hits twice would double them.
void DotSkillItem::rebuild(const std::vector<SHurtData>& hits) {
  if (dotTemplate.kind != kDebuffDot) return;
  for (const SHurtData& hit : hits) {
    SkillDebuff d = dotTemplate;
    d.targetId = hit.targetId;
    // Parameter A is a percentage and the division rounds down: a hit of 250 at 15 gives 37 per
    // tick, while a hit of 5 gives 0 and is dropped. The wider type keeps the product from
    // overflowing an int.
    d.tickDamage = static_cast<int>(static_cast<long long>(hit.hurt) * paramA / 100);
    if (d.tickDamage > 0) debuffs.push_back(d);
  }
}

void DispelSkillItem::init() {
  FightActor* caster = nullptr;
  FightActor* first = nullptr;
  if (!findActors(caster, first)) return;
  dispel.casterId = casterId;
  dispel.targetId = firstTargetId();
  dispel.skillId = skillId;
  // Types 61 to 64 become modes 1 to 4; only modes 2 and 4 read parameter B, as a delay.
  dispel.mode = effectType - 60;
  dispel.count = paramA;
  if (dispel.mode == 2 || dispel.mode == 4) dispel.delay = static_cast<float>(paramB);
}

// Looks up no actors, so the halo is filled even when caster or target cannot be found. Types 81
// to 85 become kinds 1 to 5.
void HaloSkillItem::init() {
  halo.casterId = casterId;
  halo.targetId = firstTargetId();
  halo.skillId = skillId;
  halo.kind = effectType - 80;
  halo.value = paramA;
}

// The target is the caster itself except for types 102 to 108, which take the first target.
// Parameter B lands in a different value field depending on the type, so a reader of the record
// has to go by its kind.
void PassiveSkillItem::init() {
  passive.casterId = casterId;
  passive.targetId = casterId;
  passive.effectType = effectType;
  passive.skillId = skillId;
  passive.value1 = paramA;
  if (effectType == 101) {
    passive.kind = 1;
    passive.trigger = 0;
    passive.value2 = paramB;
  } else if (effectType >= 102 && effectType <= 108) {
    passive.targetId = firstTargetId();
    passive.kind = effectType - 100;
    // Types 102 to 106 share trigger 2, while 107 gives 3 and 108 gives 4.
    passive.trigger = effectType <= 106 ? 2 : effectType - 104;
    passive.value3 = paramB;
  } else if (effectType == 109) {
    passive.kind = 9;
    passive.trigger = 1;
    passive.value4 = paramB;
  } else if (effectType >= 110 && effectType <= 112) {
    passive.kind = effectType - 100;
    passive.trigger = 5;
    passive.value3 = paramB;
  } else {
    // 113 slows attacks, 114 movement, 115 armour.
    passive.kind = effectType == 113 ? 14 : effectType == 114 ? 13 : 15;
    passive.trigger = 6;
    passive.value2 = paramB;
    passive.value3 = paramC;
  }
}

BattleSkill::BattleSkill(const SBattleSkillData& skill, int64_t caster, const std::vector<int64_t>& targets)
    : data(skill), casterId(caster), targetIds(targets) {
  // The group is set before init makes the items; without a skill row it keeps its default and the
  // skill has no items.
  if (data.skill) group = data.skill->group;
  init();
}

void BattleSkill::init() {
  const SoldierSkillTemplate* row = data.skill;
  if (!row) return;
  const int funcs[3][6] = {
      {row->func1Type, row->func1ParamA, row->func1ParamB, row->func1ParamC, row->func1ParamD, row->func1ParamE},
      {row->func2Type, row->func2ParamA, row->func2ParamB, row->func2ParamC, row->func2ParamD, row->func2ParamE},
      {row->func3Type, row->func3ParamA, row->func3ParamB, row->func3ParamC, row->func3ParamD, row->func3ParamE},
  };
  // A type of 0 marks an unused function slot.
  for (const auto& f : funcs)
    if (f[0] != 0) items.push_back(getSkillItem(casterId, targetIds, data.id, f[0], f[1], f[2], f[3], f[4], f[5]));
}

std::unique_ptr<BaseSkillItem> BattleSkill::getSkillItem(int64_t casterId, const std::vector<int64_t>& targetIds,
                                                         int skillId, int type, int a, int b, int c, int d, int e) {
  std::unique_ptr<BaseSkillItem> item;
  if (type >= 1 && type <= 8) {
    item = std::make_unique<DamageSkillItem>(casterId, targetIds, skillId, type, a, b, c, d, e);
  } else if (type >= 21 && type <= 36) {
    item = std::make_unique<BuffSkillItem>(casterId, targetIds, skillId, type, a, b, c, d, e);
  } else if (type == 43) {
    item = std::make_unique<DotSkillItem>(casterId, targetIds, skillId, type, a, b, c, d, e);
  } else if ((type >= 41 && type <= 49)) {
    item = std::make_unique<DebuffSkillItem>(casterId, targetIds, skillId, type, a, b, c, d, e);
  } else if (type >= 61 && type <= 64) {
    item = std::make_unique<DispelSkillItem>(casterId, targetIds, skillId, type, a, b, c, d, e);
  } else if (type >= 81 && type <= 85) {
    item = std::make_unique<HaloSkillItem>(casterId, targetIds, skillId, type, a, b, c, d, e);
  } else if (type >= 101 && type <= 115) {
    item = std::make_unique<PassiveSkillItem>(casterId, targetIds, skillId, type, a, b, c, d, e);
  } else {
    // An unknown type still yields an item, so the result is not null.
    item = std::make_unique<BaseSkillItem>(casterId, targetIds, skillId, type, a, b, c, d, e);
  }
  // Called here rather than in the base constructor, where a virtual call would not reach the
  // derived class.
  item->init();
  return item;
}

}  // namespace zarn
