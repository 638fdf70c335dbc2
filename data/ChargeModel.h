// The top-up offers with the first-purchase and month-card values, as the
// charge family sends them, and the one road every real-money purchase
// takes: at most one purchase waits for its payment order at a time.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "core/IResponder.h"
#include "core/Singleton.h"
#include "data/StoreRecords.h"

namespace zarn {

class ChargeModel : public Singleton<ChargeModel>, public IResponder {
public:
  // Above any real price: the cheapest-offer search starts from it.
  static constexpr float kNoPrice = 1e10f;
  // First-purchase states.
  enum FirstChargeState { kBonusTaken = 0, kBonusWaiting = 1, kNotBought = 2 };
  // How long a purchase waits for its order before a new tap may buy again.
  static constexpr int kOrderWaitMs = 30000;

  ChargeModel() = default;
  ~ChargeModel() override;

  void saveChargeGradeInfos(const std::vector<ChargeGradeInfoData>& grades) { m_grades = grades; }
  const std::vector<ChargeGradeInfoData>& getChargeGradeInfos() const { return m_grades; }

  // out becomes the first of the cheapest offers; false (out's price left
  // at kNoPrice) when there is none.
  bool getMinChargeMoney(ChargeGradeInfoData& out) const;
  // The first month-card offer; false (out unchanged) when there is none.
  bool getMonthChargeData(ChargeGradeInfoData& out) const;

  void saveFirstChargeBonus(int state, int bonusItemId, int value);
  void saveGuildCardInfo(int monthCardDaysLeft, int guildMonthCards);

  // --- the purchase road ---
  // Sends the purchase of the product (3455) unless one already waits for
  // its order; false when nothing was sent (then nothing waits).
  bool requestCharge(const std::string& productId);
  // A payment order (3456): to the publisher SDK only while a purchase
  // waits for it and its last string names the product waited for; any
  // other is dropped with one log line, never its fields.
  void onChargeOrder(const std::string& a, const std::string& b, const std::string& c, float price, int n,
                     const std::string& d, const std::string& e);
  // True from the purchase until its order, a lost link or the wait's end.
  bool isPurchasePending() const;
  // The wait, shortened by tests.
  int orderWaitMs = kOrderWaitMs;

  void listResponder() override;
  void handleResponder(int id, ...) override;

  int firstChargeState = kBonusTaken;
  int firstChargeBonusItemId = 0;
  int firstChargeValue = 0;  // stored, not shown
  int monthCardDaysLeft = 0;
  int guildMonthCards = 0;

private:
  std::vector<ChargeGradeInfoData> m_grades;
  bool m_pending = false;
  std::string m_pendingProduct;
  bool m_listening = false;
  std::chrono::steady_clock::time_point m_requestedAt;
};

}  // namespace zarn
