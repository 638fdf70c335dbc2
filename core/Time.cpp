/*
 * Measures elapsed wall and processor time from a base taken at construction or the last reset,
 * and works out the local offset from UTC in hours. Readings pass through now and cpuNow, which
 * prefer a clock installed by a setter and otherwise ask the platform. The installed clocks are
 * shared by all Time objects, so after changing one, call reset to take base and reading from the
 * same source.
 */
#include "core/Time.h"

#include <sys/time.h>

#include <ctime>

#include "platform/Log.h"

namespace zarn {
namespace {

WallTime platformWallTime() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  return WallTime{static_cast<long long>(tv.tv_sec), static_cast<long long>(tv.tv_usec)};
}

// clock() counts in microseconds on POSIX (CLOCKS_PER_SEC is 1,000,000).
long long platformCpuTime() { return static_cast<long long>(std::clock()); }

Time::WallClock& wallClock() {
  static Time::WallClock clock;
  return clock;
}

Time::CpuClock& cpuClock() {
  static Time::CpuClock clock;
  return clock;
}

long long cpuNow() { return cpuClock() ? cpuClock()() : platformCpuTime(); }

}  // namespace

Time::Time() { reset(); }

void Time::setWallClock(WallClock clock) { wallClock() = std::move(clock); }

void Time::setCpuClock(CpuClock clock) { cpuClock() = std::move(clock); }

WallTime Time::now() { return wallClock() ? wallClock()() : platformWallTime(); }

void Time::reset() {
  m_baseWall = now();
  m_baseCpu = cpuNow();
}

uint32_t Time::getMilliseconds() const {
  const WallTime t = now();
  // Signed 64-bit first, then cut to 32 bits: the wrap is modular.
  long long ms = (t.seconds - m_baseWall.seconds) * 1000 + (t.microseconds - m_baseWall.microseconds) / 1000;
  // The microsecond part may be negative: from 10 s 900000 us to 12 s 100000 us is 2000 - 800 =
  // 1200.
  return static_cast<uint32_t>(ms);
}

uint32_t Time::getMicroseconds() const {
  const WallTime t = now();
  long long us = (t.seconds - m_baseWall.seconds) * 1000000 + (t.microseconds - m_baseWall.microseconds);
  return static_cast<uint32_t>(us);
}

float Time::getMillisecondsCPU() const { return static_cast<float>(cpuNow() - m_baseCpu) / 1000.0f; }

long long Time::getMicrosecondsCPU() const { return cpuNow() - m_baseCpu; }

int Time::getTimeZone() {
  if (m_timeZoneKnown) return m_timeZone;
  const std::time_t seconds = static_cast<std::time_t>(now().seconds);
  std::tm local{};
  std::tm utc{};
  int offset = 0;
  if (localtime_r(&seconds, &local) && gmtime_r(&seconds, &utc)) {
    offset = local.tm_hour - utc.tm_hour;
  } else {
    plat::log("[Time] getTimeZone: cannot convert %lld", static_cast<long long>(seconds));
  }
  // Local and UTC hours can fall on different days: 1 against 17 gives -16, folded to 8.
  if (offset < -12) offset += 24;
  if (offset > 12) offset -= 24;
  m_timeZone = offset;
  // The first answer is kept, so a later zone or daylight-saving change does not show.
  m_timeZoneKnown = true;
  return m_timeZone;
}

}  // namespace zarn
