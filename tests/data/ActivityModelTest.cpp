/*
 * Exercises the activity model's own logic: finding and updating list entries by id, working out
 * ranking pages, counting down against a wrapping 32-bit clock, and resetting. Each test runs on a
 * fresh model, but the model also has a static field and reads the shared clock, which the base
 * fixture supplies as m_clock. The paging test is one sequence: what a page teaches the model
 * carries over to the next step.
 */
#include "data/ActivityModel.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/ModelFixture.h"

namespace zarn {
namespace {

ActivityInfoData activity(int id, bool state) {
  ActivityInfoData data;
  data.activityId = id;
  data.badge = state;
  return data;
}

class ActivityModelTest : public test::ModelTest {
protected:
  ActivityModel m_activities;
};

TEST_F(ActivityModelTest, UpdateSetsOnlyTheFirstMatchingStateAndIgnoresUnknownIds) {
  // Id 2 is there twice, so that stopping at the first match can be told from updating both.
  m_activities.saveActivityList({activity(1, false), activity(2, false), activity(2, false)});
  m_activities.updateActivityList(9, true);
  for (const ActivityInfoData& a : m_activities.getActivityList()) EXPECT_FALSE(a.badge);

  m_activities.updateActivityList(2, true);
  EXPECT_FALSE(m_activities.getActivityList()[0].badge);
  EXPECT_TRUE(m_activities.getActivityList()[1].badge);
  EXPECT_FALSE(m_activities.getActivityList()[2].badge);
  // The lookup also stops at the first match and points at the stored element itself, not at a
  // copy.
  EXPECT_EQ(m_activities.getActivityInfoData(2), &m_activities.getActivityList()[1]);
  EXPECT_EQ(m_activities.getActivityInfoData(3), nullptr);
}

TEST_F(ActivityModelTest, StarRankingPaging) {
  struct Step {
    short page;
    short total;
    std::size_t rows;
    int pageSize;
    int pageCount;
  };
  // The page size is learned from the row count of a non-empty page 0 and then kept. The page
  // count is the total divided by that size, rounded up and at least 1: 17 / 8 gives 3 and 16 / 8
  // gives 2. Each step starts from the state the last one left, so the order of the rows matters.
  const Step steps[] = {
      {1, 17, 8, 0, 1},                    // no page 0 with rows yet: one page whatever the total
      {0, 17, 0, 0, 1},                    // an empty page 0 sets nothing
      {0, 17, 8, 8, 3}, {2, 17, 1, 8, 3},  // a shorter later page keeps the size
      {0, 0, 0, 8, 1},                     // no rows at all: still one page
      {0, 16, 8, 8, 2}, {0, -5, 8, 8, 1},  // a negative total pages like an empty one
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "page " << s.page << " total " << s.total << " rows " << s.rows);
    m_activities.updateStarRankPaging(s.page, s.total, s.rows);
    EXPECT_EQ(m_activities.starRank.page, s.page);
    EXPECT_EQ(m_activities.starRank.total, s.total);
    EXPECT_EQ(m_activities.starRank.pageSize, s.pageSize);
    EXPECT_EQ(m_activities.starRank.pageCount, s.pageCount);
  }
}

TEST_F(ActivityModelTest, CountdownsRunAcrossThirtyDays) {
  constexpr int64_t kDayMs = 24LL * 3600 * 1000;
  // The app has run for 30 days: the clock is past what a signed 32-bit
  // millisecond count holds.
  m_clock.advanceMs(30 * kDayMs);
  const uint32_t stored = ActivityModel::clockNow();
  // 2592000000 is above the signed limit of 2147483647 but below 2^32, so it is stored without
  // wrapping.
  EXPECT_EQ(stored, static_cast<uint32_t>(30 * kDayMs));
  const int64_t countdown = 30 * kDayMs;  // a 30-day countdown, over 2^31 ms

  EXPECT_EQ(ActivityModel::msLeft(countdown, stored), countdown);
  m_clock.advanceMs(29 * kDayMs);  // the clock wraps on the way
  // The clock stands at 59 days, 5097600000 ms, which wraps to 802632704. The unsigned difference
  // to the stamp is still 29 days, which leaves one. This works as long as less than 2^32 ms,
  // about 49 days, pass after the stamp.
  EXPECT_EQ(ActivityModel::msLeft(countdown, stored), kDayMs);
  m_clock.advanceMs(kDayMs + 1000);
  // An overdue countdown goes below zero instead of stopping there, so callers can see how late it
  // is.
  EXPECT_EQ(ActivityModel::msLeft(countdown, stored), -1000);
}

TEST_F(ActivityModelTest, ResetRestoresEveryStartValue) {
  // Every field checked below is first moved off its start value, or a reset that skipped it would
  // go unnoticed.
  m_activities.saveActivityList({activity(1, true)});
  m_activities.saveRewardDestList(std::vector<RewardDestInfoData>(2));
  m_activities.saveRewardBonusList(std::vector<RewardBonusInfoData>(2));
  m_activities.saveStarRankBonusInfos(std::vector<MissionStarRankBonusInfoData>(2));
  m_activities.saveStarsRankingData(std::vector<HumanStarRankData>(2));
  m_activities.saveLimitedChargeList(std::vector<LimitedChargeDestInfoData>(2));
  m_activities.onlineGift.countdownMs = 5;
  m_activities.tokenActivity.flag = false;
  m_activities.signDays = 3;
  m_activities.merit.values = {1, 2, 3, 4, 5, 6};
  m_activities.investPowerUp.text1 = "x";
  m_activities.starRank.pageSize = 8;
  m_activities.limitedCharge.claimState = 1;
  // Static, so it belongs to no single model and would carry over into later tests if reset() left
  // it.
  ActivityModel::m_onlineBoxCd = 40;

  m_activities.reset();
  EXPECT_TRUE(m_activities.getActivityList().empty());
  EXPECT_TRUE(m_activities.getRewardDestList().empty());
  EXPECT_TRUE(m_activities.getRewardBonusList().empty());
  EXPECT_TRUE(m_activities.getStarRankBonusInfos().empty());
  EXPECT_TRUE(m_activities.getStarsRankingData().empty());
  EXPECT_TRUE(m_activities.getLimitedChargeList().empty());
  EXPECT_EQ(m_activities.onlineGift.countdownMs, 0);
  EXPECT_TRUE(m_activities.tokenActivity.flag);
  EXPECT_EQ(m_activities.signDays, -1);
  // Some start values are not zero: here the first and fourth are -1. The outer parentheses keep
  // the macro from splitting the braced list at its commas.
  EXPECT_EQ(m_activities.merit.values, (std::array<int, 6>{-1, 0, 0, -1, 0, 0}));
  EXPECT_EQ(m_activities.investPowerUp.text1, "");
  EXPECT_EQ(m_activities.starRank.pageSize, 0);
  EXPECT_EQ(m_activities.limitedCharge.claimState, 0);
  EXPECT_EQ(ActivityModel::m_onlineBoxCd, 0);
}

}  // namespace
}  // namespace zarn
