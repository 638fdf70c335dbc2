/*
 * Stores what the server says about top-ups and carries one purchase at a time from request to
 * payment. requestCharge sends the product and records it with the time; onChargeOrder checks the
 * reply against that record before the SDK opens the payment. Both measure the wait through
 * isPurchasePending, and a lost connection ends it early.
 */
#include "data/ChargeModel.h"

#include "app/MolvexSDKBridge.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "net/protocol/ChargeCGMessage.h"
#include "platform/Log.h"

namespace zarn {

ChargeModel::~ChargeModel() {
  if (m_listening) ResponderManager::remove(this);
}

bool ChargeModel::getMinChargeMoney(ChargeGradeInfoData& out) const {
  // With no offers, out keeps this price and its other fields stay untouched.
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

void ChargeModel::saveFirstChargeBonus(int state, int bonusItemId, int value) {
  firstChargeState = state;
  firstChargeBonusItemId = bonusItemId;
  firstChargeValue = value;
}

void ChargeModel::saveGuildCardInfo(int daysLeft, int cards) {
  monthCardDaysLeft = daysLeft;
  guildMonthCards = cards;
}

// An expired wait reads as false here but leaves m_pending set, which lets onChargeOrder tell a
// late order from one nobody asked for. With the default 30000 ms, 29999 ms still waits and 30000
// ms does not.
bool ChargeModel::isPurchasePending() const {
  if (!m_pending) return false;
  const auto waited = std::chrono::steady_clock::now() - m_requestedAt;
  return waited < std::chrono::milliseconds(orderWaitMs);
}

bool ChargeModel::requestCharge(const std::string& productId) {
  if (isPurchasePending()) {
    plat::log("[ChargeModel] a purchase already waits for its order");
    return false;
  }
  // A lost link ends the wait: the order of a dropped link never comes.
  if (!m_listening && ResponderManager::Instance()) {
    // Joined once, at the first purchase that finds the bus; without one the purchase still goes
    // ahead.
    ResponderManager::add(this);
    m_listening = true;
  }
  // A purchase that never left waits for nothing.
  if (!sendRequest<ChargeRequests::CG_CHARGE_REQUEST>(productId)) {
    plat::log("[ChargeModel] the purchase could not be sent");
    return false;
  }
  m_pending = true;
  m_pendingProduct = productId;
  m_requestedAt = std::chrono::steady_clock::now();
  return true;
}

void ChargeModel::onChargeOrder(const std::string& a, const std::string& b, const std::string& c, float price,
                                int n, const std::string& d, const std::string& e) {
  if (!m_pending) {
    plat::log("[ChargeModel] a payment order nobody asked for was dropped");
    return;
  }
  // Taken before m_pending falls, since isPurchasePending is false from then on.
  const bool inTime = isPurchasePending();
  // The server echoes the product it was asked for last; another product's
  // order leaves this purchase waiting for its own.
  if (inTime && e != m_pendingProduct) {
    plat::log("[ChargeModel] a payment order for another product was dropped");
    return;
  }
  // Cleared before the SDK call, so a repeated order is dropped as unasked for.
  m_pending = false;
  if (!inTime) {
    plat::log("[ChargeModel] a payment order came after its wait and was dropped");
    return;
  }
  MolvexSDKBridge::sdkPay(a.c_str(), b.c_str(), c.c_str(), price, n, d.c_str(), e.c_str());
}

void ChargeModel::listResponder() { m_responderIds = {kEventDisconnected}; }

void ChargeModel::handleResponder(int id, ...) {
  if (id == kEventDisconnected) m_pending = false;
}

}  // namespace zarn
