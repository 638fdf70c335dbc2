/*
 * Judges whether an owned soldier has a skill to raise, with one flag for level and one for
 * resources. setData stores the uuid and row id, runs the tests and then subscribes to resource
 * changes. The tests look the soldier up again and stop at the first skill that passes, so the two
 * flags may rest on different skills.
 */
#include "data/upcheck/SoldierSkillUpData.h"

#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"

namespace zarn {

namespace {

const SoldierSkillTemplate* skillRow(int id) {
  const auto* table = SoldierSkillTemplate::Instance();
  return table ? table->get(id) : nullptr;
}

// The five resources in test order.
constexpr int kSkillResources[5] = {1, 3, 6, 4, 5};

}  // namespace

SoldierSkillUpData::SoldierSkillUpData(const SoldierDetailInfoData* soldier)
    : BaseUpData(kFamilySkill, kKindSkill, false, true, false) {
  setData(soldier);
}

const SoldierDetailInfoData* SoldierSkillUpData::getTarget() const {
  const SoldierModel* soldiers = SoldierModel::Instance();
  return m_uuid && soldiers ? soldiers->getSoldierDetailInfoByUuid(m_uuid) : nullptr;
}

const SoldierTemplate* SoldierSkillUpData::getCurrent() const {
  const auto* table = SoldierTemplate::Instance();
  return m_currentId && table ? table->get(m_currentId) : nullptr;
}

void SoldierSkillUpData::setData(const SoldierDetailInfoData* soldier) {
  kind = kKindSkill;
  removeEvents();
  m_uuid = soldier ? soldier->uuid : 0;
  const auto* table = SoldierTemplate::Instance();
  const SoldierTemplate* row = soldier && table ? table->get(soldier->templateId) : nullptr;
  m_currentId = row ? row->id : 0;
  if (row) m_baseId = row->baseTempId;
  if (!row) {
    levelOk = resOk = false;
    return;
  }
  updateLevel();
  updateItem();
  updateRes();
  addEvents();
}

void SoldierSkillUpData::updateLevel() {
  // Both the row id and the uuid must still resolve; otherwise the flag stays false.
  const SoldierDetailInfoData* soldier = getCurrent() ? getTarget() : nullptr;
  levelOk = false;
  if (!soldier) return;
  for (const SoldierSkillInfoData& skill : soldier->skills) {
    if (!skill.open || soldier->level < skill.openLevel) continue;
    const SoldierSkillTemplate* row = skillRow(skill.skillId);
    // Both level bounds are inclusive: a soldier at level 10 passes an open skill with openLevel 5
    // and nextNeedLevel 10.
    if (row && soldier->level >= row->nextNeedLevel) {
      levelOk = true;
      return;
    }
  }
}

void SoldierSkillUpData::updateRes() {
  const SoldierDetailInfoData* soldier = getCurrent() ? getTarget() : nullptr;
  resOk = false;
  if (!soldier) return;
  for (const SoldierSkillInfoData& skill : soldier->skills) {
    const SoldierSkillTemplate* row = skillRow(skill.skillId);
    if (!row) continue;
    // One skill has to meet the five costs by itself; amounts are not added up across skills.
    if (resPasses(1, row->needDiamond) && resPasses(3, row->needGold) && resPasses(6, row->needIronmine) &&
        resPasses(4, row->needFood) && resPasses(5, row->needFueloil)) {
      resOk = true;
      return;
    }
  }
}

// Subscribes to the five resources whatever the skills cost, so no soldier record is needed here.
void SoldierSkillUpData::addEvents() {
  for (int resId : kSkillResources) listenRes(resId);
}

}  // namespace zarn
