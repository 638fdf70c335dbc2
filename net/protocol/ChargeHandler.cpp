#include "net/protocol/ChargeHandler.h"

#include "app/MolvexSDKBridge.h"
#include "core/ResponderManager.h"
#include "data/ChargeModel.h"

namespace zarn {

void ChargeHandler::GC_CHARGE_GRADE(int a, int b, int firstChargeState, short cardValue1, short cardValue2,
                                    const std::vector<ChargeGradeInfoData>& grades) {
  if (ChargeModel* charge = ChargeModel::Instance()) {
    charge->saveChargeGradeInfos(grades);
    charge->saveFirstChargeBonus(firstChargeState, a, b);
    charge->saveGuildCardInfo(cardValue1, cardValue2);
  }
  ResponderManager::dispatch<kEventChargeGrade>();
}

void ChargeHandler::GC_GET_FC_BONUS(int firstChargeState) {
  if (ChargeModel* charge = ChargeModel::Instance()) charge->firstChargeState = firstChargeState;
  ResponderManager::dispatch<kEventGetFcBonus>();
}

void ChargeHandler::GC_CHARGE_REQUEST(const std::string& a, const std::string& b, const std::string& c,
                                      float price, int n, const std::string& d, const std::string& e) {
  MolvexSDKBridge::sdkPay(a.c_str(), b.c_str(), c.c_str(), price, n, d.c_str(), e.c_str());
}

}  // namespace zarn
