// What the activity family's replies and pushes do: each stores its values
// in the activity model's state for its tab (a remaining time together with
// the client clock at arrival) and raises its id; replies a waiting window
// stands for also raise 100020.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/ActivityRecords.h"

namespace zarn {

class ActivityHandler {
public:
  // The online box's seconds when no box is left.
  static constexpr int kNoBoxLeft = -1;

  // 3852
  static void GC_ACTIVITY_LIST(const std::vector<ActivityInfoData>& activities);
  // 3853 with (int activity id, bool flag), also for an id not in the list
  static void GC_ACTIVITY_UPDATE(int activityId, bool flag);
  // 3855
  static void GC_TOKEN_ACTIVITY_INFO(short value1, short value2, bool flag, bool drawAllowed, int remaining);
  // 3857
  static void GC_DRAW_ACTIVITY_TOKEN(short value1, short value2);
  // 3859 with (int activity id), then 100020
  static void GC_ACTIVITY_INFO(int activityId, const std::string& text1, const std::string& text2,
                               const std::string& startText, const std::string& endText, int remaining,
                               const std::vector<RewardDestInfoData>& steps);
  // 3862
  static void GC_SIGN_DAILY(short days);
  // 3867: seconds -1 means no box is left
  static void GC_DAILY_ONLINE_BOX_INFO(int boxId, int seconds);
  // 3875: six values of the two kinds, the seconds left, the rewards ready
  static void GC_MERIT_ACTIVITY_INFO(const std::array<int, 8>& values);
  // 3864
  static void GC_FIRST_CHARGE_INFO(const std::string& text1, const std::string& text2,
                                   const std::vector<RewardBonusInfoData>& rewards, int claimState);
  // 3880
  static void GC_LIFE_LONG_CARD_INFO(const std::string& text1, const std::string& text2,
                                     const std::string& text3, short value1, short value2, short value3,
                                     int claimState);
  // 3883, then 100020
  static void GC_INVEST_LEVELUP_INFO(const std::string& text1, const std::string& text2,
                                     const std::string& text3, float value1, int value2, int value3,
                                     bool flag, const std::vector<RewardDestInfoData>& steps);
  // 3885, then 100020
  static void GC_INVEST_POWERUP_INFO(const std::string& text1, const std::string& text2,
                                     const std::string& text3, float value1, int value2, int value3,
                                     bool flag, const std::vector<RewardDestInfoData>& steps);
  // 3891, then 100020: the same state as 3859
  static void GC_LIMITED_EXPEND_INFO(const std::string& text1, const std::string& text2,
                                     const std::string& startText, const std::string& endText, int remaining,
                                     const std::vector<RewardDestInfoData>& steps);
  // 3893, then 100020
  static void GC_LIMITED_CHARGE_INFO(const std::string& text1, const std::string& chargeFrom,
                                     const std::string& chargeTo, int remaining, int value5, int colorId,
                                     const std::string& getFrom, const std::string& getTo, short value9,
                                     const std::vector<LimitedChargeDestInfoData>& steps, int claimState);
  // 3869
  static void GC_MONTH_CARD_INFO(const std::string& text1, const std::string& text2, const std::string& text3,
                                 short value1, short vipPoints, short diamondsPerDay, short value4,
                                 int claimState, bool extraText, int daysLeft);
  // 3872
  static void GC_GUILD_MONTH_CARD_INFO(const std::string& text1, const std::string& text2,
                                       const std::string& text3, short value1, short vipPoints,
                                       short diamondsPerDay, short value4, int claimState, int daysLeft);
  // 3887, then 100020
  static void GC_MISSION_STAR_RANK_INFO(const std::string& text1, const std::string& text2, int ownRank,
                                        const std::string& text3, int remaining,
                                        const std::vector<MissionStarRankBonusInfoData>& bonuses);
  // 3889, then 100020
  static void GC_MISSION_STAR_RANK_LIST(short page, short total, const std::vector<HumanStarRankData>& rows);
};

}  // namespace zarn
