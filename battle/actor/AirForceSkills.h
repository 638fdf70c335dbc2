// The five skill slots of an air-force row (paratroops or aircraft) as
// battle skills with their group; slots without an id or a skill row are
// left out.
#pragma once

#include <vector>

#include "battle/skill/SkillData.h"
#include "data/template/ArmyTemplates.h"

namespace zarn {

struct SAirForceSkill {
  int group = 0;
  SBattleSkillData data;
};

template <typename Row>
std::vector<SAirForceSkill> airForceSkillsOf(const Row& row) {
  const int slots[5][3] = {{row.skillId1, row.priority1, row.rate1}, {row.skillId2, row.priority2, row.rate2},
                           {row.skillId3, row.priority3, row.rate3}, {row.skillId4, row.priority4, row.rate4},
                           {row.skillId5, row.priority5, row.rate5}};
  const SoldierSkillTemplate::Store* skills = SoldierSkillTemplate::Instance();
  std::vector<SAirForceSkill> out;
  for (const auto& slot : slots) {
    if (slot[0] == 0) continue;
    const SoldierSkillTemplate* skill = skills ? skills->get(slot[0]) : nullptr;
    if (!skill) continue;
    SAirForceSkill entry;
    entry.group = skill->group;
    entry.data.id = slot[0];
    entry.data.pri = slot[1];
    entry.data.rt = slot[2];
    entry.data.skill = skill;
    out.push_back(entry);
  }
  return out;
}

}  // namespace zarn
