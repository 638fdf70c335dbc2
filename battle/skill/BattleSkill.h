// One cast of a skill: an effect item per function of the skill's row,
// each of a family chosen by its effect type. An item changes nothing by
// itself: it computes, when built, the orders and records that the screen
// and the battle manager carry out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/BattleData.h"
#include "battle/actor/FightActorTypes.h"
#include "battle/skill/SkillData.h"

namespace zarn {

class FightActor;

class BaseSkillItem {
public:
  BaseSkillItem(int64_t casterId, const std::vector<int64_t>& targetIds, int skillId, int effectType, int a, int b,
                int c, int d, int e);
  virtual ~BaseSkillItem() = default;
  virtual void init() {}
  virtual void rebuild(const std::vector<SHurtData>&) {}

  int64_t casterId;
  std::vector<int64_t> targetIds;
  int skillId;
  int effectType;
  int paramA, paramB, paramC, paramD, paramE;
  std::vector<SkillDamage> damages;
  std::vector<SkillToNextSkillData> nextSkillUpdates;
  std::vector<SkillBuff> buffs;
  std::vector<SkillDebuff> debuffs;
  SkillDispel dispel;
  SkillHalo halo;
  SkillPassive passive;

protected:
  // The caster and the first target from the registry; false (nothing
  // produced) when either is missing.
  bool findActors(FightActor*& caster, FightActor*& first) const;
  int64_t firstTargetId() const { return targetIds.empty() ? 0 : targetIds.front(); }
  SkillDamage damageOn(int64_t target) const;
  SkillBuff buffOn(int64_t target, int kind, int value, int seconds) const;
  SkillDebuff debuffOn(int64_t target, int kind, int value, int seconds) const;
};

// Types 1-8: damage orders on chosen enemies.
class DamageSkillItem : public BaseSkillItem {
public:
  using BaseSkillItem::BaseSkillItem;
  void init() override;
};

// Types 21-36: buffs on the caster or on its whole side.
class BuffSkillItem : public BaseSkillItem {
public:
  using BaseSkillItem::BaseSkillItem;
  void init() override;
};

// Types 41, 42 and 44-49: debuffs on chosen enemies.
class DebuffSkillItem : public BaseSkillItem {
public:
  using BaseSkillItem::BaseSkillItem;
  void init() override;
};

// Type 43: damage over time on every army struck so far in the attack.
class DotSkillItem : public BaseSkillItem {
public:
  using BaseSkillItem::BaseSkillItem;
  void init() override;
  void rebuild(const std::vector<SHurtData>& hits) override;
  SkillDebuff dotTemplate;
};

// Types 61-64.
class DispelSkillItem : public BaseSkillItem {
public:
  using BaseSkillItem::BaseSkillItem;
  void init() override;
};

// Types 81-85: parameters only.
class HaloSkillItem : public BaseSkillItem {
public:
  using BaseSkillItem::BaseSkillItem;
  void init() override;
};

// Types 101-115: parameters only.
class PassiveSkillItem : public BaseSkillItem {
public:
  using BaseSkillItem::BaseSkillItem;
  void init() override;
};

// The numbered names of the effect types, by family.
using SkillItem1 = DamageSkillItem;
using SkillItem21 = BuffSkillItem;
using SkillItem41 = DebuffSkillItem;
using SkillItem43 = DotSkillItem;
using SkillItem61 = DispelSkillItem;
using SkillItem81 = HaloSkillItem;
using SkillItem101 = PassiveSkillItem;

class BattleSkill {
public:
  BattleSkill(const SBattleSkillData& data, int64_t casterId, const std::vector<int64_t>& targetIds);
  virtual ~BattleSkill() = default;

  // Any type outside the table makes a plain item that produces nothing.
  static std::unique_ptr<BaseSkillItem> getSkillItem(int64_t casterId, const std::vector<int64_t>& targetIds,
                                                     int skillId, int effectType, int a, int b, int c, int d, int e);

  SBattleSkillData data;
  int64_t casterId;
  std::vector<int64_t> targetIds;
  int group = 0;
  std::vector<std::unique_ptr<BaseSkillItem>> items;

private:
  void init();
};

}  // namespace zarn
