// The activity family: request bytes, what the replies read, and what the
// handlers store in the activity model and raise.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "data/ActivityModel.h"
#include "net/protocol/ActivityCGMessage.h"
#include "net/protocol/ActivityGCMessage.h"
#include "net/protocol/ActivityHandler.h"
#include "net/protocol/ActivityWire.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/ProtocolFixture.h"

namespace zarn {
namespace {

using test::EventRecorder;

// Checks the activity messages from both ends. Requests go out over a connected fixture and are
// compared as whole frames in hex, while reply bodies are turned into readable text by
// test::readReply. The remaining tests push typed values through deliverValues, then look at what
// arrived in the fixture's ActivityModel and which events were recorded. Countdown tests also move
// the fixture's clock, because the model keeps a length together with the time it was stored and
// works out the rest on demand. An EventRecorder has to exist before the delivery whose events it
// should see.
constexpr int64_t kDayMs = 24LL * 3600 * 1000;

// Sets just the id and the badge; the other fields keep their defaults, as the update test looks
// at nothing else.
ActivityInfoData activity(int id, bool state) {
  ActivityInfoData data;
  data.activityId = id;
  data.badge = state;
  return data;
}

class ActivityFamilyTest : public test::ProtocolTest {
protected:
  // Nothing hands this object to the handlers explicitly, yet the deliveries below end up in it,
  // so results are read here. gtest builds a new fixture for each test, so no values carry over
  // between tests.
  ActivityModel activities;
};

TEST_F(ActivityFamilyTest, RequestBytes) {
  // Has to come before the first send; the tests that only deliver replies do without a
  // connection.
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  // A frame is a four-byte length, a two-byte id and the body, low byte first, and the length
  // counts the whole frame. For CG_TOKEN_ACTIVITY_INFO(3) that gives 0A = 4 + 2 + 4 bytes, id
  // 0x0F0E = 3854 and the int 3. The argument 0x0201 makes the byte order visible as 01 02.
  // Arguments differ in width: the merit and star rank requests send two bytes, and a string has a
  // two-byte length in front.
  const Case cases[] = {
      {[] { ActivityCGMessage::CG_ACTIVITY_LIST(); }, "06 00 00 00 0B 0F"},
      {[] { ActivityCGMessage::CG_TOKEN_ACTIVITY_INFO(3); }, "0A 00 00 00 0E 0F 03 00 00 00"},
      {[] { ActivityCGMessage::CG_ACTIVITY_INFO(0x0201); }, "0A 00 00 00 12 0F 01 02 00 00"},
      {[] { ActivityCGMessage::CG_GET_ACTIVITY_REWARD(1, 5); }, "0E 00 00 00 14 0F 01 00 00 00 05 00 00 00"},
      {[] { ActivityCGMessage::CG_DRAW_ONLINE_BOX_BONUS(); }, "06 00 00 00 1A 0F"},
      {[] { ActivityCGMessage::CG_BEGIN_MERIT_ACTIVITY(2); }, "08 00 00 00 24 0F 02 00"},
      {[] { ActivityCGMessage::CG_COMMON_GIFT_CARD("ab"); }, "0A 00 00 00 26 0F 02 00 61 62"},
      {[] { ActivityCGMessage::CG_MISSION_STAR_RANK_LIST(1); }, "08 00 00 00 30 0F 01 00"},
      {[] { ActivityCGMessage::CG_GET_LIMITED_CHARGE_REWARD(); }, "06 00 00 00 36 0F"},
  };
  for (const Case& c : cases) {
    c.send();
    // The expected list has one element, so a frame left over from the row before would not match.
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(ActivityFamilyTest, WhatTheRepliesRead) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  // Strings carry a two-byte length and lists a four-byte count. In the first row 01 00 00 00
  // announces one entry, 04 00 00 00 is its activityId, 01 00 61 the name "a" and 00 00 an empty
  // iconKey. Reply 3875 differs: its eight ints come with no count in front.
  const Case cases[] = {
      {3852, "01 00 00 00 04 00 00 00 01 00 61 00 00 02 00 00 00 03 00 00 00 01",
       "([{activityId=4, name=\"a\", iconKey=\"\", value4=2, value5=3, badge=true}])"},
      {3853, "04 00 00 00 00", "(4, false)"},
      {3855, "01 00 02 00 00 01 0A 00 00 00", "(1, 2, false, true, 10)"},
      {3859,
       "02 00 00 00 01 00 61 01 00 62 01 00 63 01 00 64 05 00 00 00 "
       "01 00 00 00 07 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 00 00 "
       "01 00 00 00 08 09 00 00 00 0A 00 00 00",
       "(2, \"a\", \"b\", \"c\", \"d\", 5, [{destId=7, destState=1, doubleVipLevel=2, destGotNum=3, destReqNum=4, destTitle=\"\", "
       "bonusList=[{kind=8, id=9, count=10}]}])"},
      {3867, "03 00 00 00 FF FF FF FF", "(3, -1)"},
      {3875,
       "01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 07 00 00 00 08 00 00 00",
       "([1, 2, 3, 4, 5, 6, 7, 8])"},
      {3883, "00 00 00 00 00 00 00 00 00 40 01 00 00 00 02 00 00 00 01 00 00 00 00",
       "(\"\", \"\", \"\", 2, 1, 2, true, [])"},
      {3893,
       "01 00 61 01 00 62 01 00 63 04 00 00 00 05 00 00 00 06 00 00 00 01 00 64 01 00 65 09 00 "
       "01 00 00 00 01 00 00 00 00 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 01 00 00 00",
       "(\"a\", \"b\", \"c\", 4, 5, 6, \"d\", \"e\", 9, [{gradeId=1, name=\"\", description=\"\", threshold=2, "
       "value5=3, returnAmount=4}], 1)"},
      {3869, "00 00 00 00 00 00 01 00 02 00 03 00 04 00 05 00 00 00 01 06 00 00 00",
       "(\"\", \"\", \"\", 1, 2, 3, 4, 5, true, 6)"},
      {3887, "00 00 00 00 03 00 00 00 00 00 09 00 00 00 01 00 00 00 01 00 02 00 03 00 04 00",
       "(\"\", \"\", 3, \"\", 9, [{band=1, firstRank=2, lastRank=3, amount=4}])"},
      {3889, "00 00 11 00 01 00 00 00 01 00 00 00 02 00 00 00 00 00 00 00 01 00 72 05 00 00 00",
       "(0, 17, [{rank=1, playerId=2, name=\"r\", stars=5}])"},
  };
  // Eleven of the eighteen replies have a row above; the other seven, such as 3857 and 3885, are
  // delivered by value in the tests below. A reply added to the family breaks this count.
  ASSERT_EQ(ActivityGCMessage::messages().size(), 18u);
  for (const Case& c : cases) EXPECT_EQ(test::readReply(c.id, c.body), c.read) << c.id;
}

TEST_F(ActivityFamilyTest, AnUpdateOverwritesOnlyItsEntryAndIsRaisedEvenForAnUnknownId) {
  // The event's arguments arrive as C varargs, where a bool is promoted to int, so the flag must
  // be read as int too. Reading into two locals fixes the order, id first; two va_arg calls inside
  // one expression could run in either order.
  EventRecorder events({kEventActivityUpdate}, [](int, va_list args) {
    const int id = va_arg(args, int);
    const int flag = va_arg(args, int);
    return std::to_string(id) + "|" + std::to_string(flag);
  });
  activities.saveActivityList({activity(1, false), activity(2, false)});
  // No entry has id 9, so both badges stay false, but the event is still expected in the list at
  // the end.
  deliverValues(3853, 9, true);
  EXPECT_FALSE(activities.getActivityList()[0].badge);
  EXPECT_FALSE(activities.getActivityList()[1].badge);
  deliverValues(3853, 2, true);
  EXPECT_FALSE(activities.getActivityList()[0].badge);
  EXPECT_TRUE(activities.getActivityList()[1].badge);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"3853|9|1", "3853|2|1"}));
}

TEST_F(ActivityFamilyTest, OnlineBoxCountdownIsStampedAndHeldInMilliseconds) {
  EventRecorder events({kEventDailyOnlineBoxInfo});
  // The second value is a number of seconds. -1 is stored as -1000 ms and leaves the box
  // unavailable, rather than being clamped to zero.
  deliverValues(3867, 4, -1);
  EXPECT_EQ(activities.onlineGift.boxId, 4);
  EXPECT_FALSE(activities.onlineGift.available);
  EXPECT_EQ(activities.onlineGift.countdownMs, -1000);

  // Thirty days into the session a thirty-day countdown arrives: both the
  // clock and the milliseconds are past a signed 32-bit count.
  clock.advanceMs(30 * kDayMs);
  // As seconds the countdown is 2,592,000 and fits an int; as milliseconds it is 2,592,000,000,
  // above the signed 32-bit limit of 2,147,483,647. The multiplication by 1000 therefore has to
  // happen in 64 bits.
  const int thirtyDays = static_cast<int>(30 * kDayMs / 1000);
  deliverValues(3867, 5, thirtyDays);
  EXPECT_TRUE(activities.onlineGift.available);
  EXPECT_EQ(activities.onlineGift.countdownMs, 30 * kDayMs);
  // The clock has not moved since the delivery, so the stamp must equal the current time.
  EXPECT_EQ(activities.onlineGift.storedTime, time.getMilliseconds());
  const int64_t left[] = {30 * kDayMs, 20 * kDayMs, kDayMs, 0, -kDayMs};
  // The steps add up: after 0, 10, 29, 30 and 31 days, 30, 20, 1, 0 and -1 days are left. The last
  // pair shows that an expired countdown goes negative instead of stopping at zero.
  const int64_t steps[] = {0, 10 * kDayMs, 19 * kDayMs, kDayMs, kDayMs};
  for (std::size_t i = 0; i < std::size(left); ++i) {
    clock.advanceMs(steps[i]);
    EXPECT_EQ(ActivityModel::msLeft(activities.onlineGift.countdownMs, activities.onlineGift.storedTime),
              left[i])
        << i;
  }
  EXPECT_EQ(events.seen.size(), 2u);
}

TEST_F(ActivityFamilyTest, MeritKeepsSixValuesAndCountsDownFromTheSeventh) {
  clock.advanceMs(40 * kDayMs);
  // The first six ints are kept as sent, the seventh is a countdown in seconds and the eighth
  // lands in rewardsReady. Twenty-five days make 2,160,000,000 ms, just past a signed 32-bit
  // count.
  deliverValues(3875, std::array<int, 8>{-1, 2, 3, 4, 5, 60, 25 * 24 * 3600, 1});
  EXPECT_EQ(activities.merit.values, (std::array<int, 6>{-1, 2, 3, 4, 5, 60}));
  EXPECT_EQ(activities.merit.countdownMs, 25 * kDayMs);
  EXPECT_EQ(activities.merit.rewardsReady, 1);
  clock.advanceMs(24 * kDayMs);
  EXPECT_EQ(ActivityModel::msLeft(activities.merit.countdownMs, activities.merit.storedTime), kDayMs);
}

TEST_F(ActivityFamilyTest, OpenActivityAndLimitedSpendingShareTheirStateAndTellTheWaitingWindow) {
  // Only kEventActivityInfo has its argument read, since asking va_arg for an argument that was
  // not passed is undefined. For the others the formatter returns an empty text, and the recorder
  // then notes the bare id.
  EventRecorder events(
      {kEventActivityInfo, kEventLimitedExpendInfo, kEventDataArrived},
      [](int id, va_list args) { return id == kEventActivityInfo ? std::to_string(va_arg(args, int)) : ""; });
  std::vector<RewardDestInfoData> steps(2);
  steps[1].destId = 12;
  clock.advanceMs(1500);
  // The leading 77 is not kept with the texts here but comes back as the argument of event 3859.
  // The 3600 is stored unchanged in remaining, unlike the online box countdown, which is converted
  // to milliseconds.
  deliverValues(3859, 77, std::string("a"), std::string("b"), std::string("from"), std::string("to"), 3600,
                steps);
  EXPECT_EQ(activities.openActivity.text1, "a");
  EXPECT_EQ(activities.openActivity.text2, "b");
  EXPECT_EQ(activities.openActivity.startText, "from");
  EXPECT_EQ(activities.openActivity.endText, "to");
  EXPECT_EQ(activities.openActivity.remaining, 3600);
  EXPECT_EQ(activities.openActivity.storedTime, time.getMilliseconds());
  ASSERT_EQ(activities.getRewardDestList().size(), 2u);
  EXPECT_EQ(activities.getRewardDestList()[1].destId, 12);

  // Same fields as 3859 but without the leading id, written into the same openActivity. The empty
  // list must replace the two steps stored before, or the first activity's rewards would show
  // under the second.
  deliverValues(3891, std::string("c"), std::string("d"), std::string("e"), std::string("f"), 5,
                std::vector<RewardDestInfoData>());
  EXPECT_EQ(activities.openActivity.text1, "c");
  EXPECT_EQ(activities.openActivity.endText, "f");
  EXPECT_TRUE(activities.getRewardDestList().empty());
  EXPECT_EQ(events.seen, (std::vector<std::string>{"3859|77", "100020", "3891", "100020"}));
}

TEST_F(ActivityFamilyTest, AFundsPriceKeepsItsDecimals) {
  // A detour through int would turn 12.9 into 12 and 0.01 into 0, and 1e20 does not fit an int at
  // all. The comparison is exact because the float should arrive bit for bit.
  for (float sent : {12.9f, -3.7f, 1e20f, 0.01f}) {
    deliverValues(3883, std::string("t1"), std::string("t2"), std::string("t3"), sent, 2, 3, true,
                  std::vector<RewardDestInfoData>(1));
    EXPECT_EQ(activities.investLevelUp.value1, sent);
  }
  EXPECT_EQ(activities.investLevelUp.text3, "t3");
  EXPECT_EQ(activities.investLevelUp.value3, 3);
  EXPECT_TRUE(activities.investLevelUp.flag);
  EXPECT_EQ(activities.investPowerUp.text1, "");  // the other fund stays
  // The same layout under 3885 fills the other fund, and the level-up texts from the last round of
  // the loop must survive it.
  deliverValues(3885, std::string("p"), std::string(), std::string(), 7.5f, 0, 0, false,
                std::vector<RewardDestInfoData>());
  EXPECT_EQ(activities.investPowerUp.text1, "p");
  EXPECT_EQ(activities.investPowerUp.value1, 7.5f);
  EXPECT_EQ(activities.investLevelUp.text1, "t1");
}

TEST_F(ActivityFamilyTest, StarRankingPagesFromTheFirstPageSize) {
  EventRecorder events({kEventMissionStarRankList, kEventDataArrived});
  // The values are the page, the total number of ranked players and this page's entries. Eight
  // entries on page 0 set the page size, and 17 players over 8 round up to 3 pages.
  deliverValues(3889, short{0}, short{17}, std::vector<HumanStarRankData>(8));
  EXPECT_EQ(activities.starRank.pageSize, 8);
  EXPECT_EQ(activities.starRank.pageCount, 3);
  // Page 2 is the last one and holds the single player left after 16. Taking the page size from it
  // would give 17 pages, so only the list is replaced and the size stays 8.
  deliverValues(3889, short{2}, short{17}, std::vector<HumanStarRankData>(1));
  EXPECT_EQ(activities.starRank.pageSize, 8);
  EXPECT_EQ(activities.starRank.page, 2);
  EXPECT_EQ(activities.starRank.pageCount, 3);
  EXPECT_EQ(activities.getStarsRankingData().size(), 1u);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"3889", "100020", "3889", "100020"}));
}

TEST_F(ActivityFamilyTest, TabStatesTakeTheirValuesInWireOrder) {
  deliverValues(3855, short{1}, short{2}, false, true, 30);
  // 3857 carries just the two shorts; the flags and the remaining time from 3855 have to stay as
  // they were.
  deliverValues(3857, short{5}, short{6});
  EXPECT_EQ(activities.tokenActivity.value1, 5);
  EXPECT_EQ(activities.tokenActivity.value2, 6);
  EXPECT_FALSE(activities.tokenActivity.flag);
  EXPECT_TRUE(activities.tokenActivity.drawAllowed);
  EXPECT_EQ(activities.tokenActivity.remaining, 30);

  deliverValues(3862, short{4});
  EXPECT_EQ(activities.signDays, 4);

  deliverValues(3864, std::string("a"), std::string("b"), std::vector<RewardBonusInfoData>(3), 2);
  EXPECT_EQ(activities.firstCharge.text2, "b");
  EXPECT_EQ(activities.firstCharge.claimState, 2);
  EXPECT_EQ(activities.getRewardBonusList().size(), 3u);

  deliverValues(3880, std::string("a"), std::string("b"), std::string("c"), short{1}, short{2}, short{3}, 4);
  EXPECT_EQ(activities.lifeLongCard.text3, "c");
  EXPECT_EQ(activities.lifeLongCard.value3, 3);
  EXPECT_EQ(activities.lifeLongCard.claimState, 4);

  // The four shorts differ, so a swapped pair would show: the second is vipPoints and the third
  // diamondsPerDay. The bool goes into extraText, and the final int into daysLeft.
  deliverValues(3869, std::string("a"), std::string("b"), std::string("c"), short{1}, short{2}, short{3},
                short{4}, 0, true, 6);
  EXPECT_EQ(activities.monthCard.vipPoints, 2);
  EXPECT_EQ(activities.monthCard.diamondsPerDay, 3);
  EXPECT_EQ(activities.monthCard.value4, 4);
  EXPECT_TRUE(activities.monthCard.extraText);
  EXPECT_EQ(activities.monthCard.daysLeft, 6);

  // The guild card has no bool between its two closing ints, so claimState is followed directly by
  // daysLeft.
  deliverValues(3872, std::string("a"), std::string("b"), std::string("g"), short{1}, short{2}, short{3},
                short{4}, 2, 9);
  EXPECT_EQ(activities.guildMonthCard.text3, "g");
  EXPECT_EQ(activities.guildMonthCard.claimState, 2);
  EXPECT_EQ(activities.guildMonthCard.daysLeft, 9);

  // The third text comes after ownRank on the wire, not next to the first two.
  deliverValues(3887, std::string("a"), std::string("b"), 3, std::string("c"), 60,
                std::vector<MissionStarRankBonusInfoData>(2));
  EXPECT_EQ(activities.starRank.text3, "c");
  EXPECT_EQ(activities.starRank.ownRank, 3);
  EXPECT_EQ(activities.starRank.remaining, 60);
  EXPECT_EQ(activities.getStarRankBonusInfos().size(), 2u);

  deliverValues(3893, std::string("a"), std::string("b"), std::string("c"), 40, 5, 6, std::string("d"),
                std::string("e"), short{9}, std::vector<LimitedChargeDestInfoData>(2), 1);
  const ActivityModel::LimitedCharge& charge = activities.limitedCharge;
  // Joining the four texts checks their order in one go: b and c come before the ints, d and e
  // after them.
  EXPECT_EQ(charge.chargeFrom + charge.chargeTo + charge.getFrom + charge.getTo, "bcde");
  EXPECT_EQ(charge.remaining, 40);
  EXPECT_EQ(charge.colorId, 6);
  EXPECT_EQ(charge.value9, 9);
  EXPECT_EQ(charge.claimState, 1);
  EXPECT_EQ(activities.getLimitedChargeList().size(), 2u);
}

}  // namespace
}  // namespace zarn
