// The top-up offers with the first-charge and guild month-card values, as
// the charge family sends them; the top-up and activity windows read them.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "data/StoreRecords.h"

namespace zarn {

class ChargeModel : public Singleton<ChargeModel> {
public:
  // Above any real price: the cheapest-offer search starts from it.
  static constexpr float kNoPrice = 1e10f;

  ChargeModel() = default;
  ~ChargeModel() override = default;

  void saveChargeGradeInfos(const std::vector<ChargeGradeInfoData>& grades) { m_grades = grades; }
  const std::vector<ChargeGradeInfoData>& getChargeGradeInfos() const { return m_grades; }

  // out becomes the first of the cheapest offers; false (out's price left
  // at kNoPrice) when there is none.
  bool getMinChargeMoney(ChargeGradeInfoData& out) const;
  // The first month-card offer; false (out unchanged) when there is none.
  bool getMonthChargeData(ChargeGradeInfoData& out) const;

  void saveFirstChargeBonus(int state, int a, int b);
  void saveGuildCardInfo(int a, int b);

  // 1: the bonus is ready to collect; 2: the first purchase is still open.
  int firstChargeState = 0;
  int firstChargeValue1 = 0;
  int firstChargeValue2 = 0;
  int guildCardValue1 = 0;
  int guildCardValue2 = 0;

private:
  std::vector<ChargeGradeInfoData> m_grades;
};

}  // namespace zarn
