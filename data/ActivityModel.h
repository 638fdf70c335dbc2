// The timed activities: the activity list, the reward steps of the open
// activity, the first-charge rewards, the mission-star ranking with its
// rewards, the limited top-up steps, and the state of every activity tab,
// which the activity handlers write directly. Remaining times are kept in
// 64 bits with the client clock at arrival, so a month-long countdown in
// milliseconds neither overflows nor loses its base.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/ActivityRecords.h"

namespace zarn {

class ActivityModel : public Singleton<ActivityModel> {
public:
  // The online gift (3867).
  struct OnlineGift {
    int boxId = 0;
    bool available = false;   // another box is still to come
    int64_t countdownMs = 0;  // the server's seconds times 1,000
    uint32_t storedTime = 0;  // Time::getMilliseconds() at arrival
  };
  // The timed-token draw (3855, the two values also 3857).
  struct TokenActivity {
    int16_t value1 = 0;
    int16_t value2 = 0;
    bool flag = true;
    bool drawAllowed = false;
    int64_t remaining = 0;
    uint32_t storedTime = 0;
  };
  // The open activity (3859, 3891).
  struct OpenActivity {
    std::string text1;
    std::string text2;
    std::string startText;
    std::string endText;
    int64_t remaining = 0;
    uint32_t storedTime = 0;
  };
  // First top-up (3864).
  struct FirstCharge {
    std::string text1;
    std::string text2;
    int claimState = 0;  // 0, 1 or 2
  };
  // Month card (3869).
  struct MonthCard {
    std::string text1;
    std::string text2;
    std::string text3;
    int16_t value1 = 0;
    int16_t vipPoints = 0;
    int16_t diamondsPerDay = 0;
    int16_t value4 = 0;
    int claimState = 0;
    bool extraText = false;
    int daysLeft = 0;
  };
  // Guild month card (3872).
  struct GuildMonthCard {
    std::string text1;
    std::string text2;
    std::string text3;
    int16_t value1 = 0;
    int16_t vipPoints = 0;
    int16_t diamondsPerDay = 0;
    int16_t value4 = 0;
    int claimState = 0;
    int daysLeft = 0;
  };
  // Merit activity (3875): values 1-3 and 4-6 describe the two kinds; the
  // tab shows the kind whose first value is not -1.
  struct MeritActivity {
    std::array<int, 6> values{{-1, 0, 0, -1, 0, 0}};
    int64_t countdownMs = 0;  // the server's seconds times 1,000
    uint32_t storedTime = 0;
    int rewardsReady = 0;
  };
  // Life-long card (3880).
  struct LifeLongCard {
    std::string text1;
    std::string text2;
    std::string text3;
    int16_t value1 = 0;
    int16_t value2 = 0;
    int16_t value3 = 0;
    int claimState = 0;
  };
  // The growth fund (3883) and the power fund (3885).
  struct InvestFund {
    std::string text1;
    std::string text2;
    std::string text3;
    float value1 = 0;  // the price, kept with its decimals as sent
    int value2 = 0;
    int value3 = 0;
    bool flag = false;
  };
  // Mission-star ranking (3887, paging from 3889).
  struct MissionStarRank {
    std::string text1;
    std::string text2;
    std::string text3;
    int ownRank = 0;
    int64_t remaining = 0;
    uint32_t storedTime = 0;
    int pageSize = 0;  // rows of the first page 0 that held any
    int16_t page = 0;
    int16_t total = 0;
    int pageCount = 0;
  };
  // Limited top-up (3893).
  struct LimitedCharge {
    std::string text1;
    std::string chargeFrom;  // the top-up period
    std::string chargeTo;
    std::string getFrom;  // the claim period
    std::string getTo;
    int64_t remaining = 0;
    uint32_t storedTime = 0;
    int value5 = 0;
    int colorId = 0;
    int value9 = 0;
    int claimState = 0;  // 1: the get button is active
  };

  ActivityModel() = default;
  ~ActivityModel() override = default;

  // Each save replaces its list with copies in the order received.
  void saveActivityList(const std::vector<ActivityInfoData>& list) { m_activities = list; }
  void saveRewardDestList(const std::vector<RewardDestInfoData>& list) { m_rewardDests = list; }
  void saveRewardBonusList(const std::vector<RewardBonusInfoData>& list) { m_rewardBonuses = list; }
  void saveStarRankBonusInfos(const std::vector<MissionStarRankBonusInfoData>& list) { m_starBonuses = list; }
  void saveStarsRankingData(const std::vector<HumanStarRankData>& list) { m_starRanking = list; }
  void saveLimitedChargeList(const std::vector<LimitedChargeDestInfoData>& list) { m_limitedCharges = list; }

  const std::vector<ActivityInfoData>& getActivityList() const { return m_activities; }
  const std::vector<RewardDestInfoData>& getRewardDestList() const { return m_rewardDests; }
  const std::vector<RewardBonusInfoData>& getRewardBonusList() const { return m_rewardBonuses; }
  const std::vector<MissionStarRankBonusInfoData>& getStarRankBonusInfos() const { return m_starBonuses; }
  const std::vector<HumanStarRankData>& getStarsRankingData() const { return m_starRanking; }
  const std::vector<LimitedChargeDestInfoData>& getLimitedChargeList() const { return m_limitedCharges; }

  // The first activity of that id, or null; valid until the next save.
  const ActivityInfoData* getActivityInfoData(int id) const;
  // Sets the state of the first activity of that id; nothing when absent.
  void updateActivityList(int id, bool state);

  // The ranking paging of one 3889 reply: page size from the first page 0
  // with rows, then the page, the total and the page count (at least 1).
  void updateStarRankPaging(short page, short total, std::size_t rows);

  // The client clock, as the stored times keep it; 0 while there is none.
  static uint32_t clockNow();
  // Milliseconds since a stored time, read in unsigned 32-bit arithmetic
  // so the clock's wrap does no harm.
  static int64_t elapsedMs(uint32_t storedTime);
  // A countdown in milliseconds minus what passed since it was stored;
  // negative once it has run out.
  static int64_t msLeft(int64_t countdownMs, uint32_t storedTime) {
    return countdownMs - elapsedMs(storedTime);
  }

  void reset();

  OnlineGift onlineGift;
  TokenActivity tokenActivity;
  OpenActivity openActivity;
  int16_t signDays = -1;  // daily sign-in (3862)
  FirstCharge firstCharge;
  MonthCard monthCard;
  GuildMonthCard guildMonthCard;
  MeritActivity merit;
  LifeLongCard lifeLongCard;
  InvestFund investLevelUp;
  InvestFund investPowerUp;
  MissionStarRank starRank;
  LimitedCharge limitedCharge;

  // The online-gift countdown the HUD shares.
  static inline int64_t m_onlineBoxCd = 0;
  // The activity tab a jump asked for; the activity window opens it when
  // the list arrives (at least 1) and sets it back to 0.
  int32_t m_showTab = 0;

private:
  std::vector<ActivityInfoData> m_activities;
  std::vector<RewardDestInfoData> m_rewardDests;
  std::vector<RewardBonusInfoData> m_rewardBonuses;
  std::vector<MissionStarRankBonusInfoData> m_starBonuses;
  std::vector<HumanStarRankData> m_starRanking;
  std::vector<LimitedChargeDestInfoData> m_limitedCharges;
};

}  // namespace zarn
