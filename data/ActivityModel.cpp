/*
 * Finds and flags activities by id, works out how many pages the star ranking has and measures
 * time on the client clock. A countdown needs its stamp from clockNow(), because elapsedMs()
 * subtracts that stamp from the same clock.
 */
#include "data/ActivityModel.h"

#include <cmath>

#include "core/Time.h"

namespace zarn {

const ActivityInfoData* ActivityModel::getActivityInfoData(int id) const {
  for (const ActivityInfoData& activity : m_activities)
    if (activity.activityId == id) return &activity;
  return nullptr;
}

void ActivityModel::updateActivityList(int id, bool state) {
  for (ActivityInfoData& activity : m_activities) {
    if (activity.activityId == id) {
      activity.badge = state;
      return;
    }
  }
}

void ActivityModel::updateStarRankPaging(short page, short total, std::size_t rows) {
  // Only page 0 sets the size, since a later page may be a short last one; an empty page 0 keeps
  // the size already known.
  if (page == 0 && rows > 0) starRank.pageSize = static_cast<int>(rows);
  starRank.page = page;
  starRank.total = total;
  if (starRank.pageSize <= 0) {
    starRank.pageCount = 1;
    return;
  }
  // 45 entries at 20 a page give 2.25, rounded up to 3 pages; integer division would drop the last
  // page.
  const double pages = std::ceil(static_cast<double>(total) / starRank.pageSize);
  // A negative total from the server pages like an empty ranking.
  starRank.pageCount = pages < 1 ? 1 : static_cast<int>(pages);
}

uint32_t ActivityModel::clockNow() {
  const Time* clock = Time::Instance();
  return clock ? clock->getMilliseconds() : 0;
}

int64_t ActivityModel::elapsedMs(uint32_t storedTime) {
  // The subtraction wraps in 32 bits before it is widened: a stamp of 4294967290 read at clock 10
  // gives 16, not a negative number.
  return static_cast<uint32_t>(clockNow() - storedTime);
}

void ActivityModel::reset() {
  m_activities.clear();
  m_rewardDests.clear();
  m_rewardBonuses.clear();
  m_starBonuses.clear();
  m_starRanking.clear();
  m_limitedCharges.clear();
  onlineGift = OnlineGift();
  tokenActivity = TokenActivity();
  openActivity = OpenActivity();
  signDays = -1;
  firstCharge = FirstCharge();
  monthCard = MonthCard();
  guildMonthCard = GuildMonthCard();
  merit = MeritActivity();
  lifeLongCard = LifeLongCard();
  investLevelUp = InvestFund();
  investPowerUp = InvestFund();
  starRank = MissionStarRank();
  limitedCharge = LimitedCharge();
  m_onlineBoxCd = 0;
}

}  // namespace zarn
