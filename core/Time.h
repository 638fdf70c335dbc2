// The client clock: milliseconds since the clock was made, the one clock every
// countdown and the keep-alive use. Its time sources can be replaced, so tests
// drive a clock instead of sleeping.
#pragma once

#include <cstdint>
#include <functional>

#include "core/Singleton.h"

namespace zarn {

// A time of day as the platform gives it: seconds and microseconds since 1970.
struct WallTime {
  long long seconds = 0;
  long long microseconds = 0;
};

class Time : public Singleton<Time> {
public:
  using WallClock = std::function<WallTime()>;
  // Processor time used by the process, in microseconds.
  using CpuClock = std::function<long long()>;

  Time();
  ~Time() override = default;

  // Replace where the time comes from, for every clock; an empty function
  // restores the platform's. The base is not taken again: call reset() or
  // make the clock afterwards.
  static void setWallClock(WallClock clock);
  static void setCpuClock(CpuClock clock);
  // The current time of day from the wall clock in use.
  static WallTime now();

  // Wall time since creation; take differences in unsigned 32-bit
  // arithmetic so they survive the wrap.
  uint32_t getMilliseconds() const;
  uint32_t getMicroseconds() const;
  // Processor time used since creation.
  float getMillisecondsCPU() const;
  long long getMicrosecondsCPU() const;
  // Local offset from UTC in whole hours, -12 .. 12; worked out once.
  int getTimeZone();
  // Takes both bases again.
  void reset();

private:
  WallTime m_baseWall;
  long long m_baseCpu = 0;
  bool m_timeZoneKnown = false;
  int m_timeZone = 0;
};

}  // namespace zarn
