// The read-only tip of one soldier type. An owned type shows the owned
// soldier's current rank, level, count, values and skills; any other type
// the values of the template it was given.
#pragma once

#include "data/template/ArmyTemplates.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

struct SoldierDetailInfoData;

class SoldierInfoModule : public BaseUIModule {
public:
  static constexpr const char* CSDSoldierInfoModule = "csd/panel/common/army_tips.csb";
  // Skill slot nodes "skill_1".."skill_5" of the layout.
  static constexpr int kSkillSlots = 5;

  SoldierInfoModule();
  ~SoldierInfoModule() override = default;

  void listResponder() override {}
  void handleResponder(int, ...) override {}
  void show() override;
  void remove() override;
  bool init() override;
  void setData(const SoldierTemplate& given);

  // Fills skill slot `slot` from skill (hidden for null). The unlock level
  // is the shown template's openNeedBodyLevel of the skill's own index
  // (1..5), so a missing skill before it does not shift its level.
  void updateSkillInfo(const SoldierSkillTemplate* skill, int slot, int index, bool notOwned, int level,
                       const SoldierTemplate* shown);
  void onClose();

  const SoldierTemplate& getData() const { return m_data; }

private:
  static int openLevelOf(const SoldierTemplate* shown, int index);
  void fillHeader(const SoldierTemplate& shown, const SoldierDetailInfoData* owned);
  void fillSkills(const SoldierTemplate& shown, const SoldierDetailInfoData* owned);

  SoldierTemplate m_data;
};

}  // namespace zarn
