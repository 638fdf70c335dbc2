// A settable wall and processor clock for Time, installed while it lives.
#pragma once

#include "core/Time.h"

namespace zarn::test {

class FakeClock {
public:
  explicit FakeClock(long long seconds = 1700000000, long long microseconds = 0)
      : m_now{seconds, microseconds} {
    Time::setWallClock([this] { return m_now; });
    Time::setCpuClock([this] { return m_cpu; });
  }
  ~FakeClock() {
    Time::setWallClock(nullptr);
    Time::setCpuClock(nullptr);
  }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  void set(long long seconds, long long microseconds) { m_now = WallTime{seconds, microseconds}; }
  // Moves on by ms, carrying into seconds.
  void advanceMs(long long ms) {
    long long us = m_now.microseconds + ms * 1000;
    m_now.seconds += us / 1000000;
    m_now.microseconds = us % 1000000;
  }
  void setCpu(long long microseconds) { m_cpu = microseconds; }
  const WallTime& now() const { return m_now; }

private:
  WallTime m_now;
  long long m_cpu = 0;
};

}  // namespace zarn::test
