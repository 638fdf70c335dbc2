#include "core/TimeUtil.h"

#include <cstdint>
#include <ctime>

#include "core/FormatCheck.h"
#include "core/Time.h"
#include "platform/Log.h"

namespace zarn {
namespace {

// Callers' formats often come from the language table; a format that takes
// anything but the ints given (a %s in a translated text, say) is refused.
template <typename... Ints>
std::string formatInts(const char* fmt, Ints... values) {
  if (!fmt) {
    plat::log("[TimeUtil] null format");
    return std::string();
  }
  std::string out;
  std::string why;
  if (!FormatCheck::format(fmt, FormatCheck::Unused::kAllow, out, why, values...)) {
    plat::log("[TimeUtil] format \"%.64s\" refused: %s", fmt, why.c_str());
    return std::string();
  }
  return out;
}

std::string hoursMinutesSeconds(const char* fmt, unsigned long long hours, unsigned long long totalSeconds) {
  return formatInts(fmt, static_cast<int>(hours), static_cast<int>((totalSeconds % 3600) / 60),
                    static_cast<int>(totalSeconds % 60));
}

bool localTime(long long ms, std::tm& out) {
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  if (!localtime_r(&seconds, &out)) {
    plat::log("[TimeUtil] cannot convert the time %lld", ms);
    return false;
  }
  return true;
}

std::string hourMinute(const char* fmt, long long ms) {
  std::tm t{};
  if (!localTime(ms, t)) return std::string();
  return formatInts(fmt, t.tm_hour, t.tm_min);
}

}  // namespace

long long TimeUtil::getCurTime() { return Time::now().seconds * 1000; }

long long TimeUtil::getTimeFromCurTime(long long offsetMs) { return getCurTime() + offsetMs; }

bool TimeUtil::CheckCd(unsigned long& last, unsigned long cdMs) {
  Time* clock = Time::Instance();
  if (!clock) {
    plat::log("[TimeUtil] CheckCd without a clock");
    return false;
  }
  const uint32_t now = clock->getMilliseconds();
  // A stamp of 0 was never pressed: the first tap passes even in the clock's
  // first cool-down. The clock is 32 bits wide: the difference must wrap
  // with it.
  const uint32_t passed = now - static_cast<uint32_t>(last);
  if (last != 0 && passed <= cdMs) return false;
  // Kept off 0, which would read as never pressed.
  last = now != 0 ? now : 1;
  return true;
}

std::string TimeUtil::GetFormatStr(unsigned long ms) { return GetFormatStr("%02d:%02d:%02d", ms); }

std::string TimeUtil::GetFormatStr(const char* fmt, unsigned long ms) {
  return hoursMinutesSeconds(fmt, ms / 3600000ULL, ms / 1000ULL);
}

std::string TimeUtil::GetFormatStrOfSeconds(const char* fmt, unsigned long seconds) {
  return hoursMinutesSeconds(fmt, seconds / 3600ULL, seconds);
}

std::string TimeUtil::GetLocalTimeOfHourMinFormat(const char* fmt, long long ms) {
  return hourMinute(fmt, ms);
}

std::string TimeUtil::GetLocalTimeOfMSFormat(const char* fmt, long long ms) { return hourMinute(fmt, ms); }

std::string TimeUtil::GetLocalTimeOfFullFormat(const char* fmt, long long ms) {
  std::tm t{};
  if (!localTime(ms, t)) return std::string();
  return formatInts(fmt, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

std::string TimeUtil::GetReadableStr(unsigned long long t, std::string const& fmt) {
  const std::time_t seconds = static_cast<std::time_t>(t / 1000000000ULL);
  std::tm utc{};
  if (!gmtime_r(&seconds, &utc)) {
    plat::log("[TimeUtil] cannot convert the time %llu", t);
    return std::string();
  }
  char buffer[256];
  const std::size_t length = std::strftime(buffer, sizeof(buffer), fmt.c_str(), &utc);
  return std::string(buffer, length);
}

}  // namespace zarn
