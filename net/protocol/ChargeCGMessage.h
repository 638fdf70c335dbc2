// Requests of the charge family: the top-up offers, the first-charge bonus
// and the purchase of an offer.
#pragma once

#include <string>

namespace zarn {

class ChargeCGMessage {
public:
  // 3451: the JSON object {"app_id": ...}.
  static void CG_CHARGE_GRADE(const std::string& json);
  // 3451 as the top-up window sends it, with the application id of the
  // configuration, escaped as a JSON string.
  static void sendChargeGrade();
  static std::string chargeGradeJson(const std::string& appId);
  // 3453: the first-charge view when the bonus is ready.
  static void CG_GET_FC_BONUS();
  // 3455: buying an offer by its product id.
  static void CG_CHARGE_REQUEST(const std::string& productId);
};

}  // namespace zarn
