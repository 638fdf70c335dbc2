// The records a skill cast produces and the battle's effect stores hold:
// damage orders, buffs, debuffs, dispels, halos and passives, with the
// numbering of their kinds.
#pragma once

#include <cstdint>

namespace zarn {

// The first five numbers agree with EDebuffEffectType and then part: 6 is a shield here but damage
// over time there. A kind therefore has a meaning only together with the record that holds it.
enum EBuffEffectType {
  kBuffDmg = 1,
  kBuffASpd = 2,
  kBuffArmor = 3,
  kBuffHit = 4,
  kBuffCrt = 5,
  kBuffShield = 6,
  kBuffAbsorb = 7,
  kBuffReduceDmg = 8,
  kBuffImmunity = 9,
  kBuffSkillOnCrt = 10,
  kBuffSkillOnHit = 11,
};

enum EDebuffEffectType {
  kDebuffDmg = 1,
  kDebuffASpd = 2,
  kDebuffArmor = 3,
  kDebuffHit = 4,
  kDebuffCrt = 5,
  kDebuffDot = 6,
  kDebuffSilence = 7,
  kDebuffTSpd = 8,
  kDebuffMSpd = 9,
  kDebuffComa = 10,
};

// Not the buff order: 1 is kHaloAmr here, while 1 in EBuffEffectType is kBuffDmg, so a halo kind
// must not be used as a buff kind.
enum EHaloType {
  kHaloAmr = 1,
  kHaloDmg = 2,
  kHaloHit = 3,
  kHaloCrt = 4,
  kHaloReduceCityDmg = 5,
};

enum EPassiveTriggerType {
  kTriggerNone = 0,
  kTriggerDeath = 2,
  kTriggerDebuffed = 5,
  kTriggerLowHp = 6,
};

struct SkillDamage {
  int64_t casterId = 0;
  int64_t targetId = 0;
  int skillId = 0;
  int addDmg = 0;
  int addDmgRatio = 0;
  int dmgRatio = 0;
};

struct SkillToNextSkillData {
  int64_t casterId = 0;
  int64_t targetId = 0;
  int skillId = 0;
  int value = 0;
  int updateType = 0;
};

// A default kind of 0 matches no EBuffEffectType value, so a record needs its kind set before it
// stands for any effect. Unlike SkillDebuff, it carries an active flag, which starts true.
struct SkillBuff {
  int64_t casterId = 0;
  int64_t targetId = 0;
  int skillId = 0;
  int effectType = 0;
  float duration = 0;
  float startTime = 0;
  int value = 0;
  int value2 = 0;
  bool active = true;
  int kind = 0;
};

struct SkillDebuff {
  int64_t casterId = 0;
  int64_t targetId = 0;
  int skillId = 0;
  int effectType = 0;
  float duration = 0;
  float startTime = 0;
  int value = 0;
  int value2 = 0;  // damage over time: the tick interval in whole seconds
  int tickDamage = 0;
  int ticksDone = 0;
  int kind = 0;
};

// BaseSkillItem holds one by value, so items of other families carry one too; mode tells a filled
// dispel from the default.
struct SkillDispel {
  int64_t casterId = 0;
  int64_t targetId = 0;
  int skillId = 0;
  int count = 0;
  float delay = 0;
  int mode = 0;  // 1-4; 0 none
};

struct SkillHalo {
  int64_t casterId = 0;
  int64_t targetId = 0;
  int skillId = 0;
  int value = 0;
  int kind = 0;
};

// effectType stands before skillId here, the reverse of the buff and debuff records, which matters
// to a positional initializer.
struct SkillPassive {
  int64_t casterId = 0;
  int64_t targetId = 0;
  int effectType = 0;
  int skillId = 0;
  int value1 = 0;
  int value2 = 0;
  int value3 = 0;
  int value4 = 0;
  int kind = 0;
  int trigger = 0;
};

}  // namespace zarn
