/*
 * Drives Time with a fake system clock to pin how it turns seconds and microseconds into elapsed
 * 32-bit counts, what happens when those counts wrap, and how it finds the whole-hour time zone.
 * The base is read when a Time is built, so each test sets the fake clock first, builds the Time
 * second and moves the clock last. The zone tests also change the process-wide TZ variable and put
 * it back.
 */
#include "core/Time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/FakeClock.h"

namespace zarn {
namespace {

TEST(TimeTest, InstanceLivesWithTheClock) {
  EXPECT_EQ(Time::Instance(), nullptr);
  {
    Time clock;
    EXPECT_EQ(Time::Instance(), &clock);
  }
  EXPECT_EQ(Time::Instance(), nullptr);
}

TEST(TimeTest, MillisecondsSinceCreation) {
  struct Case {
    long long baseSec, baseUs, nowSec, nowUs;
    uint32_t ms;
    uint32_t us;
  };
  // From 100.500000 to 101.499999 the seconds give 1000 ms and the -1 us left over divides to 0,
  // so the result is 1000 although only 999999 us have passed. From 100.999999 to 101.000000 it is
  // 1000 - 999 = 1.
  const Case cases[] = {
      {100, 0, 100, 0, 0, 0},
      {100, 0, 100, 999, 0, 999},
      {100, 0, 100, 1000, 1, 1000},
      // The microsecond part is divided on its own, truncating toward zero.
      {100, 500000, 101, 499999, 1000, 999999},
      {100, 999999, 101, 0, 1, 1},
      {100, 0, 190, 250000, 90250, 90250000},
      // 2^32 ms after creation the clock has wrapped to 0; microseconds wrap far sooner.
      {0, 0, 4294967, 296000, 0, static_cast<uint32_t>(4294967296000LL)},
      {0, 0, 4294967, 297000, 1, static_cast<uint32_t>(4294967297000LL)},
  };
  for (const Case& c : cases) {
    test::FakeClock fake(c.baseSec, c.baseUs);
    Time clock;
    fake.set(c.nowSec, c.nowUs);
    EXPECT_EQ(clock.getMilliseconds(), c.ms) << c.nowSec << "." << c.nowUs;
    EXPECT_EQ(clock.getMicroseconds(), c.us) << c.nowSec << "." << c.nowUs;
  }
}

TEST(TimeTest, CountdownSurvivesTheWrap) {
  test::FakeClock fake(0, 0);
  Time clock;
  fake.set(4294967, 200000);  // 96 ms before the wrap
  const uint32_t stamp = clock.getMilliseconds();
  const uint32_t remainingAtStamp = 10000;
  fake.advanceMs(3000);
  const uint32_t now = clock.getMilliseconds();
  EXPECT_LT(now, stamp);  // wrapped
  // The stamp is 4294967200 and now is 2904; unsigned 32-bit subtraction wraps the same way as the
  // clock and still gives 3000.
  EXPECT_EQ(now - stamp, 3000u);
  EXPECT_EQ(remainingAtStamp - (now - stamp), 7000u);
}

TEST(TimeTest, ResetTakesTheBaseAgain) {
  test::FakeClock fake(50, 0);
  Time clock;
  fake.advanceMs(1234);
  EXPECT_EQ(clock.getMilliseconds(), 1234u);
  // Set before reset() so that the CPU base becomes 5000 as well; 6500 then reads as 1500 us.
  fake.setCpu(5000);
  clock.reset();
  EXPECT_EQ(clock.getMilliseconds(), 0u);
  fake.setCpu(6500);
  EXPECT_EQ(clock.getMicrosecondsCPU(), 1500);
  EXPECT_FLOAT_EQ(clock.getMillisecondsCPU(), 1.5f);
}

TEST(TimeTest, RealClockStartsAtZeroAndGrows) {
  Time clock;
  const uint32_t first = clock.getMilliseconds();
  EXPECT_LT(first, 1000u);
  EXPECT_GE(clock.getMicroseconds(), first * 1000u);
}

class TimeZoneTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // Kept apart from the text, because an unset TZ and an empty one are different states to
    // restore.
    m_hadTz = tz != nullptr;
    if (tz) m_savedTz = tz;
  }
  void TearDown() override {
    if (m_hadTz) {
      setenv("TZ", m_savedTz.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // The C library takes up a changed TZ for certain only after this call.
    tzset();
  }
  static void useZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

private:
  bool m_hadTz = false;
  std::string m_savedTz;
};

TEST_F(TimeZoneTest, WholeHoursBroughtIntoRange) {
  struct Case {
    const char* tz;
    long long utcSeconds;
    int hours;
  };
  // 1700000000 is 22:13 UTC; 1699956000 is 10:00 UTC.
  const Case cases[] = {
      {"UTC0", 1700000000, 0},    {"JST-9", 1700000000, 9},   {"JST-9", 1699956000, 9},
      {"EST5", 1700000000, -5},   {"EST5", 1699956000, -5},   {"XXX11", 1699956000, -11},
      {"XXX11", 1700000000, -11}, {"YYY-11", 1700000000, 11}, {"YYY-11", 1699956000, 11},
  };
  for (const Case& c : cases) {
    useZone(c.tz);
    test::FakeClock fake(c.utcSeconds, 0);
    Time clock;
    EXPECT_EQ(clock.getTimeZone(), c.hours) << c.tz << " at " << c.utcSeconds;
  }
}

TEST_F(TimeZoneTest, WorkedOutOnce) {
  useZone("UTC0");
  Time clock;
  EXPECT_EQ(clock.getTimeZone(), 0);
  useZone("JST-9");
  // The first answer is kept, which is why the table test above builds a new Time for each row.
  EXPECT_EQ(clock.getTimeZone(), 0);
}

}  // namespace
}  // namespace zarn
