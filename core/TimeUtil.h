// Duration and date formatting for countdowns, lists and chat, and the
// cool-down check that keeps a button from sending twice in quick succession.
#pragma once

#include <string>

namespace zarn {

class TimeUtil {
public:
  // Calendar time in whole seconds, times 1000.
  static long long getCurTime();
  static long long getTimeFromCurTime(long long offsetMs);
  // False while less than cdMs has passed since last; otherwise last := now.
  // A last of 0 (never pressed) always passes.
  static bool CheckCd(unsigned long& last, unsigned long cdMs);

  // "%02d:%02d:%02d" of hours (not wrapped at 24), minutes and seconds.
  static std::string GetFormatStr(unsigned long ms);
  // The caller's formats below often come from the language table, so each
  // must take only int conversions (at most the values given) or the result
  // is empty; results are cut at 4,095 bytes.
  static std::string GetFormatStr(const char* fmt, unsigned long ms);
  static std::string GetFormatStrOfSeconds(const char* fmt, unsigned long seconds);
  // Hour and minute of the local time of ms since 1970; empty when it cannot
  // be converted.
  static std::string GetLocalTimeOfHourMinFormat(const char* fmt, long long ms);
  static std::string GetLocalTimeOfMSFormat(const char* fmt, long long ms);
  // Year, month (1-12), day, hour, minute, second of the local time.
  static std::string GetLocalTimeOfFullFormat(const char* fmt, long long ms);
  // strftime of the UTC time t / 1,000,000,000 s, at most 255 characters.
  static std::string GetReadableStr(unsigned long long t, std::string const& fmt);
};

}  // namespace zarn
