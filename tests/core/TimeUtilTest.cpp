/*
 * Pins the time helpers in three groups: durations and dates put through a caller's printf-style
 * format, the CheckCd cool-down, and calendar time from the wall clock. A caller's format is
 * checked before use, and a refused one gives an empty string and a log line. CheckCd works on a
 * stamp that the caller owns and on the current Time object, so its tests build a fake clock and
 * then a Time. Local dates are tested under a fixed zone that the fixture sets and restores.
 */
#include "core/TimeUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/FakeClock.h"
#include "platform/Log.h"

namespace zarn {
namespace {

TEST(TimeUtilTest, GetFormatStrDoesNotWrapHours) {
  struct Case {
    unsigned long ms;
    const char* expected;
  };
  // 90061000 ms is 90061 s, or 25 h (90000 s) plus 61 s. Milliseconds are cut, not rounded: 59999
  // still shows 59 seconds.
  const Case cases[] = {
      {90061000, "25:01:01"}, {0, "00:00:00"},       {999, "00:00:00"},        {59999, "00:00:59"},
      {3600000, "01:00:00"},  {3599999, "00:59:59"}, {360000000, "100:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeUtil::GetFormatStr(c.ms), c.expected) << c.ms;
  EXPECT_EQ(TimeUtil::GetFormatStr("%d h %d m %d s", 90061000), "25 h 1 m 1 s");
  EXPECT_EQ(TimeUtil::GetFormatStrOfSeconds("%02d:%02d:%02d", 90061), "25:01:01");
  EXPECT_EQ(TimeUtil::GetFormatStrOfSeconds("%dh%dm%ds", 61), "0h1m1s");
  // The escaped percent takes no value, and a format may use fewer values than the three on offer.
  EXPECT_EQ(TimeUtil::GetFormatStrOfSeconds("100%% %d", 7200), "100% 2");
}

TEST(TimeUtilTest, CallerFormatsThatTakeMoreThanIntsAreRefused) {
  plat::LogCapture log;
  // Each of these would make printf read or write something other than the three ints passed: a
  // pointer, a wider type, a fourth value, or a width taken from the arguments. "%d %" ends in the
  // middle of a conversion.
  for (const char* fmt : {"%s", "%d %d %d %d", "%ld", "%n", "%*d", "%f", "%d %", "%.2s"}) {
    EXPECT_EQ(TimeUtil::GetFormatStr(fmt, 1000), "") << fmt;
  }
  EXPECT_EQ(TimeUtil::GetFormatStr(nullptr, 1000), "");
  // This call offers two values and the full format six, so the limit on conversions differs by
  // method.
  EXPECT_EQ(TimeUtil::GetLocalTimeOfHourMinFormat("%d %d %d", 0), "");
  EXPECT_EQ(TimeUtil::GetLocalTimeOfFullFormat("%d%d%d%d%d%d%s", 0), "");
  // Eight formats in the loop and the three calls after it, with at least one line each.
  EXPECT_GE(log.count("[TimeUtil]"), 11u);
  // Flags, widths and short lengths of int conversions are fine.
  EXPECT_EQ(TimeUtil::GetFormatStr("%-3d|%+d|%hx", 3600000 * 3 + 61000), "3  |+1|1");
}

TEST(TimeUtilTest, LongFormatsAreCutAt4095Bytes) {
  const std::string longText(10000, 't');
  // The conversions lie beyond the cut but still have to pass the format check.
  const std::string fmt = longText + "%02d:%02d:%02d";
  const std::string result = TimeUtil::GetFormatStr(fmt.c_str(), 1000);
  EXPECT_EQ(result, longText.substr(0, 4095));
  EXPECT_EQ(TimeUtil::GetLocalTimeOfFullFormat(fmt.c_str(), 0).size(), 4095u);
  // This method offers only two values, so it would refuse the format with three.
  const std::string twoValues = longText + "%02d:%02d";
  EXPECT_EQ(TimeUtil::GetLocalTimeOfMSFormat(twoValues.c_str(), 0).size(), 4095u);
  EXPECT_EQ(TimeUtil::GetFormatStrOfSeconds(fmt.c_str(), 1).size(), 4095u);
}

TEST(TimeUtilTest, CheckCd) {
  test::FakeClock fake(1000, 0);
  Time clock;
  struct Step {
    long long advanceMs;
    bool allowed;
  };
  // Cool-down of 1,000 ms; the first press comes 5 s after start.
  const Step steps[] = {{5000, true}, {0, false},   {500, false}, {500, false},
                        {1, true},    {999, false}, {1001, true}};
  unsigned long last = 0;
  for (const Step& s : steps) {
    fake.advanceMs(s.advanceMs);
    const unsigned long before = last;
    EXPECT_EQ(TimeUtil::CheckCd(last, 1000), s.allowed) << "at " << clock.getMilliseconds();
    // A refused press leaves the stamp alone, so repeated tapping does not prolong the wait.
    EXPECT_EQ(last, s.allowed ? clock.getMilliseconds() : before);
  }
}

// A button's stamp starts at 0: its first tap passes however soon after
// the clock's start it comes, and the cool-down runs from that tap.
TEST(TimeUtilTest, CheckCdLetsTheFirstTapPassRightAtTheStart) {
  for (const long long firstAtMs : {0LL, 1LL, 300LL}) {
    SCOPED_TRACE(firstAtMs);
    test::FakeClock fake(1000, 0);
    Time clock;
    fake.advanceMs(firstAtMs);
    unsigned long last = 0;
    EXPECT_TRUE(TimeUtil::CheckCd(last, 300));
    fake.advanceMs(1);
    // This also holds when the first tap came at clock 0, the same value as a stamp never used.
    EXPECT_FALSE(TimeUtil::CheckCd(last, 300)) << "the second within the cool-down";
  }
}

TEST(TimeUtilTest, CheckCdAcrossTheClockWrap) {
  test::FakeClock fake(0, 0);
  Time clock;
  fake.set(4294967, 0);  // 296 ms before the wrap
  unsigned long last = 0;
  ASSERT_TRUE(TimeUtil::CheckCd(last, 1000));
  fake.advanceMs(500);  // wrapped: now is below last
  // The clock now reads 204 and the stamp is 4294967000. The difference has to be taken in 32 bits
  // to give 500; in a 64-bit unsigned long it would be huge and let the press through.
  EXPECT_FALSE(TimeUtil::CheckCd(last, 1000));
  fake.advanceMs(501);
  EXPECT_TRUE(TimeUtil::CheckCd(last, 1000));
}

TEST(TimeUtilTest, CheckCdWithoutAClockRefuses) {
  plat::LogCapture log;
  unsigned long last = 0;
  // No Time object is alive here, and even a cool-down of 0 is refused.
  EXPECT_FALSE(TimeUtil::CheckCd(last, 0));
  EXPECT_TRUE(log.contains("[TimeUtil] CheckCd"));
}

TEST(TimeUtilTest, CalendarTimeFollowsTheWallClock) {
  test::FakeClock fake(1700000000, 999999);
  // The result is in milliseconds but has whole-second precision: the 999999 us are dropped.
  EXPECT_EQ(TimeUtil::getCurTime(), 1700000000000LL);
  EXPECT_EQ(TimeUtil::getTimeFromCurTime(-500), 1699999999500LL);
}

class LocalTimeTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    m_hadTz = tz != nullptr;
    if (tz) m_savedTz = tz;
    // Japan has no daylight saving time, so the expected hours hold on every machine and date used
    // here.
    setenv("TZ", "JST-9", 1);
    tzset();
  }
  void TearDown() override {
    if (m_hadTz) {
      setenv("TZ", m_savedTz.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

private:
  bool m_hadTz = false;
  std::string m_savedTz;
};

TEST_F(LocalTimeTest, LocalTimeFormats) {
  // 1700000000 s is 2023-11-14 22:13:20 UTC, 07:13:20 on the 15th in Tokyo.
  const long long ms = 1700000000123LL;
  EXPECT_EQ(TimeUtil::GetLocalTimeOfFullFormat("%04d-%02d-%02d %02d:%02d:%02d", ms), "2023-11-15 07:13:20");
  EXPECT_EQ(TimeUtil::GetLocalTimeOfHourMinFormat("%02d:%02d", ms), "07:13");
  // Gives hours and minutes despite its name; minutes and seconds would be 13:20.
  EXPECT_EQ(TimeUtil::GetLocalTimeOfMSFormat("%02d:%02d", ms), "07:13");
  EXPECT_EQ(TimeUtil::GetLocalTimeOfFullFormat("%04d-%02d-%02d %02d:%02d:%02d", 0), "1970-01-01 09:00:00");
}

TEST(TimeUtilTest, GetReadableStrIsUtcAndBounded) {
  const unsigned long long ns = 1700000000ULL * 1000000000ULL + 999999999ULL;
  EXPECT_EQ(TimeUtil::GetReadableStr(ns, "%Y-%m-%d %H:%M:%S"), "2023-11-14 22:13:20");
  // Text that does not fit is dropped whole, unlike the printf-style formats above, which are cut.
  EXPECT_EQ(TimeUtil::GetReadableStr(ns, std::string(300, 'x')), "");  // does not fit 255
  EXPECT_EQ(TimeUtil::GetReadableStr(ns, std::string(255, 'x')), std::string(255, 'x'));
}

}  // namespace
}  // namespace zarn
