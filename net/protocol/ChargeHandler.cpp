/*
 * Passes the charge replies to ChargeModel. Offers and first-charge values are stored and then
 * announced by an event, so listeners read the new values; a payment order goes straight to the
 * model and raises nothing here. Without a model the first two replies still raise their events,
 * while the order is dropped with a log line.
 */
#include "net/protocol/ChargeHandler.h"

#include "core/ResponderManager.h"
#include "data/ChargeModel.h"
#include "platform/Log.h"

namespace zarn {

void ChargeHandler::GC_CHARGE_GRADE(int bonusItemId, int value, int firstChargeState, short monthCardDaysLeft,
                                    short guildMonthCards,
                                    const std::vector<ChargeGradeInfoData>& grades) {
  if (ChargeModel* charge = ChargeModel::Instance()) {
    charge->saveChargeGradeInfos(grades);
    // The order changes here: the state comes third in the message but is the first argument of
    // the model's method.
    charge->saveFirstChargeBonus(firstChargeState, bonusItemId, value);
    charge->saveGuildCardInfo(monthCardDaysLeft, guildMonthCards);
  }
  ResponderManager::dispatch<kEventChargeGrade>();
}

void ChargeHandler::GC_GET_FC_BONUS(int firstChargeState) {
  if (ChargeModel* charge = ChargeModel::Instance()) charge->firstChargeState = firstChargeState;
  ResponderManager::dispatch<kEventGetFcBonus>();
}

void ChargeHandler::GC_CHARGE_REQUEST(const std::string& a, const std::string& b, const std::string& c,
                                      float price, int n, const std::string& d, const std::string& e) {
  ChargeModel* charge = ChargeModel::Instance();
  if (!charge) {
    plat::log("[ChargeHandler] a payment order without a charge model was dropped");
    return;
  }
  charge->onChargeOrder(a, b, c, price, n, d, e);
}

}  // namespace zarn
