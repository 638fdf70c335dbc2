// Requests of the charge family: the top-up offers, the first-charge bonus
// and the purchase of an offer.
#pragma once

#include <string>

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_CHARGE_CG_MESSAGES(X, CHECKED)                    \
  /* The JSON object {"app_id": ...}. */                       \
  X(3451, CG_CHARGE_GRADE, const std::string& /*json*/)        \
  /* The first-charge view when the bonus is ready. */         \
  X(3453, CG_GET_FC_BONUS)                                     \
  /* Buying an offer by its product id. */                     \
  X(3455, CG_CHARGE_REQUEST, const std::string& /*productId*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(ChargeRequests, ZARN_CHARGE_CG_MESSAGES)

class ChargeCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_CHARGE_CG_MESSAGES)

  // CG_CHARGE_GRADE as the top-up window sends it, with the application id
  // of the configuration, escaped as a JSON string.
  static void sendChargeGrade();
  static std::string chargeGradeJson(const std::string& appId);
};

}  // namespace zarn
