/*
 * Writes the values of each activity reply into ActivityModel and then raises the reply's event
 * through ResponderManager. The store comes first, so a responder that reads the model finds the
 * new values. Every handler skips the store when there is no model but still raises its events.
 * Four replies pass their reward steps through the same saveRewardDestList, and two of those also
 * fill the same openActivity, so a later reply can replace what an earlier one left there.
 */
#include "net/protocol/ActivityHandler.h"


#include "core/ResponderManager.h"
#include "data/ActivityModel.h"

namespace zarn {
namespace {

// Looked up again on each call and may be null, so the handlers test the result before they use
// it.
ActivityModel* model() { return ActivityModel::Instance(); }

// Shared by the level-up and power-up replies, which have the same fields but keep separate
// InvestFund objects. All seven fields are overwritten, so none keeps a value from the previous
// reply. The reward steps are not part of the fund; the callers save them separately.
void storeFund(ActivityModel::InvestFund& fund, const std::string& text1, const std::string& text2,
               const std::string& text3, float value1, int value2, int value3, bool flag) {
  fund.text1 = text1;
  fund.text2 = text2;
  fund.text3 = text3;
  fund.value1 = value1;
  fund.value2 = value2;
  fund.value3 = value3;
  fund.flag = flag;
}

// Common store for GC_ACTIVITY_INFO and GC_LIMITED_EXPEND_INFO. The activity id is not stored
// here; it travels with kEventActivityInfo instead.
void storeOpenActivity(ActivityModel& activities, const std::string& text1, const std::string& text2,
                       const std::string& startText, const std::string& endText, int remaining,
                       const std::vector<RewardDestInfoData>& steps) {
  ActivityModel::OpenActivity& open = activities.openActivity;
  open.text1 = text1;
  open.text2 = text2;
  activities.saveRewardDestList(steps);
  open.startText = startText;
  open.endText = endText;
  open.remaining = remaining;
  // Taken together with remaining, which is only right at this moment: a reader has to subtract
  // the time passed since storedTime to learn what is left.
  open.storedTime = ActivityModel::clockNow();
}

}  // namespace

void ActivityHandler::GC_ACTIVITY_LIST(const std::vector<ActivityInfoData>& activities) {
  if (ActivityModel* m = model()) m->saveActivityList(activities);
  ResponderManager::dispatch<kEventActivityList>();
}

void ActivityHandler::GC_ACTIVITY_UPDATE(int activityId, bool flag) {
  if (ActivityModel* m = model()) m->updateActivityList(activityId, flag);
  // The id and flag go out with the event, so a listener can refresh a single entry without
  // searching the model.
  ResponderManager::dispatch<kEventActivityUpdate>(activityId, flag);
}

void ActivityHandler::GC_TOKEN_ACTIVITY_INFO(short value1, short value2, bool flag, bool drawAllowed,
                                             int remaining) {
  if (ActivityModel* m = model()) {
    ActivityModel::TokenActivity& token = m->tokenActivity;
    token.value1 = value1;
    token.value2 = value2;
    token.flag = flag;
    token.drawAllowed = drawAllowed;
    token.remaining = remaining;
    token.storedTime = ActivityModel::clockNow();
  }
  ResponderManager::dispatch<kEventTokenActivityInfo>();
}

void ActivityHandler::GC_DRAW_ACTIVITY_TOKEN(short value1, short value2) {
  if (ActivityModel* m = model()) {
    // A draw changes only these two values. The flags, remaining and storedTime stay as
    // GC_TOKEN_ACTIVITY_INFO left them, so the countdown runs on undisturbed; writing a new
    // storedTime here without a new remaining would lengthen it.
    m->tokenActivity.value1 = value1;
    m->tokenActivity.value2 = value2;
  }
  ResponderManager::dispatch<kEventDrawActivityToken>();
}

void ActivityHandler::GC_ACTIVITY_INFO(int activityId, const std::string& text1, const std::string& text2,
                                       const std::string& startText, const std::string& endText,
                                       int remaining, const std::vector<RewardDestInfoData>& steps) {
  if (ActivityModel* m = model()) storeOpenActivity(*m, text1, text2, startText, endText, remaining, steps);
  // This event names the activity, while GC_LIMITED_EXPEND_INFO fills the same state and raises
  // its own event without an argument. The specific event goes before kEventDataArrived, as in the
  // other handlers that raise both.
  ResponderManager::dispatch<kEventActivityInfo>(activityId);
  ResponderManager::dispatch<kEventDataArrived>();
}

void ActivityHandler::GC_SIGN_DAILY(short days) {
  if (ActivityModel* m = model()) m->signDays = days;
  ResponderManager::dispatch<kEventSignDaily>();
}

void ActivityHandler::GC_DAILY_ONLINE_BOX_INFO(int boxId, int seconds) {
  if (ActivityModel* m = model()) {
    ActivityModel::OnlineGift& gift = m->onlineGift;
    gift.boxId = boxId;
    // Only -1 means that no box is left. With 0 seconds the box is available and its countdown is
    // 0; with -1 available is false and countdownMs becomes -1000, so test available before using
    // the countdown.
    gift.available = seconds != kNoBoxLeft;
    // 64 bits: a countdown of more than 24.8 days overflows an int in ms.
    gift.countdownMs = static_cast<int64_t>(seconds) * 1000;
    gift.storedTime = ActivityModel::clockNow();
  }
  ResponderManager::dispatch<kEventDailyOnlineBoxInfo>();
}

void ActivityHandler::GC_MERIT_ACTIVITY_INFO(const std::array<int, 8>& values) {
  if (ActivityModel* m = model()) {
    ActivityModel::MeritActivity& merit = m->merit;
    // The bound is the size of the model's array, which must not exceed the eight values received.
    // Slots 6 and 7 are read again below, whatever this copy covers.
    for (std::size_t i = 0; i < merit.values.size(); ++i) merit.values[i] = values[i];
    // Seconds become milliseconds, so 90 in slot 6 gives 90000. The cast comes before the
    // multiplication so that the product is worked out in 64 bits.
    merit.countdownMs = static_cast<int64_t>(values[6]) * 1000;
    merit.storedTime = ActivityModel::clockNow();
    merit.rewardsReady = values[7];
  }
  ResponderManager::dispatch<kEventMeritActivityInfo>();
}

void ActivityHandler::GC_FIRST_CHARGE_INFO(const std::string& text1, const std::string& text2,
                                           const std::vector<RewardBonusInfoData>& rewards, int claimState) {
  if (ActivityModel* m = model()) {
    m->firstCharge.text1 = text1;
    m->firstCharge.text2 = text2;
    m->saveRewardBonusList(rewards);
    m->firstCharge.claimState = claimState;
  }
  ResponderManager::dispatch<kEventFirstChargeInfo>();
}

void ActivityHandler::GC_LIFE_LONG_CARD_INFO(const std::string& text1, const std::string& text2,
                                             const std::string& text3, short value1, short value2,
                                             short value3, int claimState) {
  // The values fill the state by position, so their order must match its members. Swapping two of
  // the shorts would still compile and store each in the other's place.
  if (ActivityModel* m = model()) m->lifeLongCard = {text1, text2, text3, value1, value2, value3, claimState};
  ResponderManager::dispatch<kEventLifeLongCardInfo>();
}

void ActivityHandler::GC_INVEST_LEVELUP_INFO(const std::string& text1, const std::string& text2,
                                             const std::string& text3, float value1, int value2, int value3,
                                             bool flag, const std::vector<RewardDestInfoData>& steps) {
  if (ActivityModel* m = model()) {
    storeFund(m->investLevelUp, text1, text2, text3, value1, value2, value3, flag);
    // GC_INVEST_POWERUP_INFO and storeOpenActivity save their steps through this same call, and
    // nothing passed with them tells which reply they came from.
    m->saveRewardDestList(steps);
  }
  ResponderManager::dispatch<kEventInvestLevelupInfo>();
  ResponderManager::dispatch<kEventDataArrived>();
}

void ActivityHandler::GC_INVEST_POWERUP_INFO(const std::string& text1, const std::string& text2,
                                             const std::string& text3, float value1, int value2, int value3,
                                             bool flag, const std::vector<RewardDestInfoData>& steps) {
  if (ActivityModel* m = model()) {
    storeFund(m->investPowerUp, text1, text2, text3, value1, value2, value3, flag);
    m->saveRewardDestList(steps);
  }
  ResponderManager::dispatch<kEventInvestPowerupInfo>();
  ResponderManager::dispatch<kEventDataArrived>();
}

void ActivityHandler::GC_LIMITED_EXPEND_INFO(const std::string& text1, const std::string& text2,
                                             const std::string& startText, const std::string& endText,
                                             int remaining, const std::vector<RewardDestInfoData>& steps) {
  if (ActivityModel* m = model()) storeOpenActivity(*m, text1, text2, startText, endText, remaining, steps);
  ResponderManager::dispatch<kEventLimitedExpendInfo>();
  ResponderManager::dispatch<kEventDataArrived>();
}

void ActivityHandler::GC_LIMITED_CHARGE_INFO(const std::string& text1, const std::string& chargeFrom,
                                             const std::string& chargeTo, int remaining, int value5,
                                             int colorId, const std::string& getFrom,
                                             const std::string& getTo, short value9,
                                             const std::vector<LimitedChargeDestInfoData>& steps,
                                             int claimState) {
  if (ActivityModel* m = model()) {
    // This tab has a state of its own, apart from openActivity, and its steps are a different
    // record type with their own save method. The from and to values are kept as the strings
    // received; only remaining is paired with the clock.
    ActivityModel::LimitedCharge& charge = m->limitedCharge;
    charge.text1 = text1;
    charge.chargeFrom = chargeFrom;
    charge.chargeTo = chargeTo;
    charge.remaining = remaining;
    charge.storedTime = ActivityModel::clockNow();
    charge.value5 = value5;
    charge.colorId = colorId;
    charge.getFrom = getFrom;
    charge.getTo = getTo;
    charge.value9 = value9;
    m->saveLimitedChargeList(steps);
    charge.claimState = claimState;
  }
  ResponderManager::dispatch<kEventLimitedChargeInfo>();
  ResponderManager::dispatch<kEventDataArrived>();
}

void ActivityHandler::GC_MONTH_CARD_INFO(const std::string& text1, const std::string& text2,
                                         const std::string& text3, short value1, short vipPoints,
                                         short diamondsPerDay, short value4, int claimState, bool extraText,
                                         int daysLeft) {
  if (ActivityModel* m = model()) {
    // Positional again: vipPoints and diamondsPerDay are both shorts, so a swap would go unnoticed
    // by the compiler. daysLeft is stored without a clock stamp, unlike the remaining times of
    // other replies.
    m->monthCard = {text1,          text2,  text3,      value1,    vipPoints,
                    diamondsPerDay, value4, claimState, extraText, daysLeft};
  }
  ResponderManager::dispatch<kEventMonthCardInfo>();
}

void ActivityHandler::GC_GUILD_MONTH_CARD_INFO(const std::string& text1, const std::string& text2,
                                               const std::string& text3, short value1, short vipPoints,
                                               short diamondsPerDay, short value4, int claimState,
                                               int daysLeft) {
  if (ActivityModel* m = model()) {
    // Follows the order of monthCard but has no extraText between claimState and daysLeft, so one
    // list cannot be copied to the other unchanged.
    m->guildMonthCard = {text1,          text2,  text3,      value1,  vipPoints,
                         diamondsPerDay, value4, claimState, daysLeft};
  }
  ResponderManager::dispatch<kEventGuildMonthCardInfo>();
}

void ActivityHandler::GC_MISSION_STAR_RANK_INFO(const std::string& text1, const std::string& text2,
                                                int ownRank, const std::string& text3, int remaining,
                                                const std::vector<MissionStarRankBonusInfoData>& bonuses) {
  if (ActivityModel* m = model()) {
    // Brings the player's own rank and the bonuses; the ranking rows come separately, a page at a
    // time, through GC_MISSION_STAR_RANK_LIST.
    ActivityModel::MissionStarRank& rank = m->starRank;
    rank.text1 = text1;
    rank.text2 = text2;
    rank.ownRank = ownRank;
    rank.text3 = text3;
    rank.remaining = remaining;
    rank.storedTime = ActivityModel::clockNow();
    m->saveStarRankBonusInfos(bonuses);
  }
  ResponderManager::dispatch<kEventMissionStarRankInfo>();
  ResponderManager::dispatch<kEventDataArrived>();
}

void ActivityHandler::GC_MISSION_STAR_RANK_LIST(short page, short total,
                                                const std::vector<HumanStarRankData>& rows) {
  if (ActivityModel* m = model()) {
    // The paging gets the number of rows actually received rather than an assumed page size, so a
    // short page is counted as it is. An empty page passes 0 and still raises both events.
    m->updateStarRankPaging(page, total, rows.size());
    m->saveStarsRankingData(rows);
  }
  ResponderManager::dispatch<kEventMissionStarRankList>();
  ResponderManager::dispatch<kEventDataArrived>();
}

}  // namespace zarn
