// The client clock as a record's stored time keeps it.
#pragma once

#include <cstdint>

#include "core/Time.h"

namespace zarn {

// Wraps with the clock after 24.8 days; countdowns take differences, so the
// wrap does them no harm. 0 while there is no clock.
inline int32_t storedTimeNow() {
  const Time* clock = Time::Instance();
  return clock ? static_cast<int32_t>(clock->getMilliseconds()) : 0;
}

}  // namespace zarn
