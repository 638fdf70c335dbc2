// The one conversion of a number from outside (server JSON or server text)
// into an integer: truncated toward zero and held to the target type's
// range, so no value from the wire can wrap or hit undefined behaviour.
#pragma once

#include <rapidjson/document.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace zarn {

// NaN gives 0; infinities and values beyond the range give its ends.
template <typename T>
T checkedInt(double value) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "an integer type");
  if (std::isnan(value)) return 0;
  // Both ends as doubles: the lower is exact; the upper may round up to a
  // power of two, which the >= below still treats as out of range.
  constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
  constexpr double high = static_cast<double>(std::numeric_limits<T>::max());
  if (value <= low) return std::numeric_limits<T>::min();
  if (value >= high) return std::numeric_limits<T>::max();
  return static_cast<T>(value);
}

// A wider (or differently signed) integer, held to the range.
template <typename T, typename From, typename = std::enable_if_t<std::is_integral_v<From>>>
T checkedInt(From value) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "an integer type");
  using Limits = std::numeric_limits<T>;
  if constexpr (std::is_signed_v<From>) {
    if (value < 0) {
      if constexpr (std::is_signed_v<T>) {
        return static_cast<int64_t>(value) < static_cast<int64_t>(Limits::min()) ? Limits::min()
                                                                                   : static_cast<T>(value);
      } else {
        return 0;
      }
    }
  }
  const uint64_t magnitude = static_cast<uint64_t>(value);
  return magnitude > static_cast<uint64_t>(Limits::max()) ? Limits::max() : static_cast<T>(value);
}

// A JSON value: integers exactly, other numbers as doubles, anything that is
// not a number 0.
template <typename T>
T checkedInt(const rapidjson::Value& value) {
  if (value.IsInt64()) return checkedInt<T>(value.GetInt64());
  if (value.IsUint64()) return checkedInt<T>(value.GetUint64());
  if (value.IsNumber()) return checkedInt<T>(value.GetDouble());
  return 0;
}

// A text that reads whole as a number (blanks around allowed); anything else 0.
template <typename T>
T checkedInt(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  if (end == start) return 0;
  while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
  return *end == '\0' ? checkedInt<T>(value) : T(0);
}

}  // namespace zarn
