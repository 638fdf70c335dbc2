#include "data/ChargeModel.h"

namespace zarn {

bool ChargeModel::getMinChargeMoney(ChargeGradeInfoData& out) const {
  out.price = kNoPrice;
  bool found = false;
  for (const ChargeGradeInfoData& grade : m_grades) {
    // Strictly below: of equal prices the first stays.
    if (grade.price < out.price) {
      out = grade;
      found = true;
    }
  }
  return found;
}

bool ChargeModel::getMonthChargeData(ChargeGradeInfoData& out) const {
  for (const ChargeGradeInfoData& grade : m_grades) {
    if (grade.kind == ChargeGradeInfoData::kMonthCard) {
      out = grade;
      return true;
    }
  }
  return false;
}

void ChargeModel::saveFirstChargeBonus(int state, int a, int b) {
  firstChargeState = state;
  firstChargeValue1 = a;
  firstChargeValue2 = b;
}

void ChargeModel::saveGuildCardInfo(int a, int b) {
  guildCardValue1 = a;
  guildCardValue2 = b;
}

}  // namespace zarn
