/*
 * Look-ups fetch a table through Instance(), test it for null, then either follow ids from row to
 * row or walk getAll() to search by another column. The two icon methods share the helpers below
 * and differ only in the buff id they pass on. Results are copied out, so callers hold no pointer
 * into a table.
 */
#include "data/template/TemplateDataUtil.h"

#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"

namespace zarn {
namespace {

// The skill's effect row, or null.
const SoldierSkillEffectTemplate* effectRowOfSkill(int skillId) {
  const auto* skills = SoldierSkillTemplate::Instance();
  const SoldierSkillTemplate* skill = skills ? skills->get(skillId) : nullptr;
  const auto* effects = SoldierSkillEffectTemplate::Instance();
  // The skill's effectType serves as the row id of the effect table here, unlike effectType1 to
  // effectType5 in that row, which are the kinds getSkillEffectData compares.
  return skill && effects ? effects->get(skill->effectType) : nullptr;
}

// The icon of a buff row; 0 for buff id 0 even when a row 0 exists.
int buffIconOf(int buffId) {
  if (buffId == 0) return 0;
  const auto* buffs = SkillBuffTemplate::Instance();
  const SkillBuffTemplate* buff = buffs ? buffs->get(buffId) : nullptr;
  return buff ? buff->buffIcon : 0;
}

}  // namespace

SSkillEffectData TemplateDataUtil::getSkillEffectData(int effectRowId, int kind) {
  const auto* effects = SoldierSkillEffectTemplate::Instance();
  const SoldierSkillEffectTemplate* row = effects ? effects->get(effectRowId) : nullptr;
  if (!row) return {};
  const SSkillEffectData slots[] = {
      {row->effectType1, row->attackEffect1, row->hurtEffect1},
      {row->effectType2, row->attackEffect2, row->hurtEffect2},
      {row->effectType3, row->attackEffect3, row->hurtEffect3},
      {row->effectType4, row->attackEffect4, row->hurtEffect4},
      {row->effectType5, row->attackEffect5, row->hurtEffect5},
  };
  // Slot order decides between duplicates: with kinds 4, 7, 7 a search for 7 returns the second
  // triple. Kind 0 matches the first slot whose type is 0.
  for (const SSkillEffectData& slot : slots)
    if (slot.effectType == kind) return slot;
  return {};
}

void TemplateDataUtil::getFireAndDieSounds(int category, int type, std::string& attackSound,
                                           std::string& dieSound) {
  const auto* sounds = SoundTemplate::Instance();
  if (!sounds) return;
  // Stopping at the first match gives the lowest id only while getAll() walks the rows in
  // ascending id order.
  for (const auto& [id, row] : sounds->getAll()) {
    if (row.category == category && row.type == type) {
      attackSound = row.attackSound;
      dieSound = row.dieSound;
      return;
    }
  }
}

void TemplateDataUtil::getBuffIconBySkillId(int skillId, int& icon) {
  const SoldierSkillEffectTemplate* effect = effectRowOfSkill(skillId);
  // Unlike the sounds above, icon is written on every path, so an old value does not survive a
  // failed look-up.
  icon = effect ? buffIconOf(effect->buffId) : 0;
}

void TemplateDataUtil::getDebuffIconBySkillId(int skillId, int& icon) {
  const SoldierSkillEffectTemplate* effect = effectRowOfSkill(skillId);
  icon = effect ? buffIconOf(effect->debuffId) : 0;
}

int TemplateDataUtil::getAirforceOpenNeedLevel(int kind, int count) {
  const auto* levels = AirforceOpenLevelTemplate::Instance();
  if ((kind != 1 && kind != 2) || !levels) return kNoOpenLevel;
  int level = kNoOpenLevel;
  // The row id is itself the base level. With rows 3, 5 and 8 opening 1, 2 and 2 slots, a count of
  // 2 gives 5. The explicit minimum makes the result independent of row order.
  for (const auto& [id, row] : levels->getAll()) {
    const int open = kind == 1 ? row.borneCount : row.planeCount;
    if (open >= count && id < level) level = id;
  }
  return level;
}

int TemplateDataUtil::getBaseIdOfAirforce(int id) {
  const auto* borne = AirBorneTemplate::Instance();
  // An id present in both tables resolves as airborne, and a found row ends the search even if its
  // baseTmplId is 0.
  if (const AirBorneTemplate* row = borne ? borne->get(id) : nullptr) return row->baseTmplId;
  const auto* planes = AirPlaneTemplate::Instance();
  if (const AirPlaneTemplate* row = planes ? planes->get(id) : nullptr) return row->baseTmplId;
  return 0;
}

}  // namespace zarn
