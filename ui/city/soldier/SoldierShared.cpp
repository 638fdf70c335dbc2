/*
 * Helpers without state of their own, used by the windows for accessories and skills. The lookups
 * return null when their table is missing, so callers test one pointer instead of two. updatedUnit
 * and playLevelUp cover the common steps of reacting to an event: finding the changed unit and
 * showing the burst.
 */
#include "ui/city/soldier/SoldierShared.h"

#include "core/StringUtil.h"
#include "core/Events.h"
#include "data/BuildingModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn::soldier {

namespace {
constexpr short kHeadquarters = 1;
}  // namespace

const SoldierTemplate* templateRow(int id) {
  const auto* rows = SoldierTemplate::Instance();
  return rows ? rows->get(id) : nullptr;
}

const AccessoriesTemplate* accessoryRow(int id) {
  const auto* rows = AccessoriesTemplate::Instance();
  return rows ? rows->get(id) : nullptr;
}

const SoldierSkillTemplate* skillRow(int id) {
  const auto* rows = SoldierSkillTemplate::Instance();
  return rows ? rows->get(id) : nullptr;
}

float accessoryBonus(const AccessoriesTemplate& row, int code) {
  switch (code) {
    case 1: return row.addDamage;
    case 2: return row.addArmor;
    case 3: return row.addHp;
    case 4: return row.addAccuracy;
    case 5: return row.addCrit;
    case 6: return row.addAttackSpeedRate;
    case 7: return row.addMoveSpeed;
    case 8: return row.attackRange;
    case 9: return row.addDamageRadius;
    // Zero for an unknown code reads as no bonus, so a caller that skips values of zero or less
    // passes over it.
    default: return 0;
  }
}

bool accessoryOneDecimal(int code) { return code == 1 || code == 6 || code == 9; }

// The two forms treat fractions differently: 2.96 becomes "3.0" with a decimal, because the format
// rounds, but "2" without one, because the cast truncates.
std::string valueText(float value, bool oneDecimal) {
  return oneDecimal ? StringUtil::Format("%1.1f", static_cast<double>(value))
                    : StringUtil::Format("%d", static_cast<int>(value));
}

int headquartersLevel() {
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* record = buildings ? buildings->getBuildingData(kHeadquarters) : nullptr;
  return record ? record->level : -1;
}

const SoldierDetailInfoData* updatedUnit(va_list& args, int64_t shownUuid) {
  int templateId = 0;
  long long uuid = 0;
  // The template id is read merely to get to the uuid behind it; the two must be read in this
  // order. The list is used up by this, so a caller cannot read the same arguments again from it.
  readEvent<kEventSoldierUpdate>(args, templateId, uuid);
  const SoldierModel* model = SoldierModel::Instance();
  return model && uuid == shownUuid ? model->getSoldierDetailInfoByUuid(uuid) : nullptr;
}

void playLevelUp(plat::Node* root, const char* path) {
  plat::Node* effect = DisplayUtil::FindChildByName(root, path);
  if (!effect) return;
  effect->setVisible(true);
  CSBAnimationUtil::playAniOnce(CSBAnimationUtil::LEVEL_UP_SUCCESS, effect, true, 1.0f);
}

}  // namespace zarn::soldier
