// What the charge family's replies do: the top-up offers with the
// first-charge and guild-card values, and the payment order, which goes to
// the publisher's payment service untouched.
#pragma once

#include <string>
#include <vector>

#include "data/StoreRecords.h"

namespace zarn {

class ChargeHandler {
public:
  // 3452: the list first, then the first-charge and card values; raises
  // 3452 after all three.
  static void GC_CHARGE_GRADE(int bonusItemId, int value, int firstChargeState, short monthCardDaysLeft,
                              short guildMonthCards,
                              const std::vector<ChargeGradeInfoData>& grades);
  // 3454
  static void GC_GET_FC_BONUS(int firstChargeState);
  // 3456: the seven values in order to the charge model, which hands them
  // to MolvexSDKBridge::sdkPay when a purchase awaits them. Payment data
  // never reach the log.
  static void GC_CHARGE_REQUEST(const std::string& a, const std::string& b, const std::string& c, float price,
                                int n, const std::string& d, const std::string& e);
};

}  // namespace zarn
