// printf-style formatting of formats that come from data (translations,
// configuration): every conversion is checked against the arguments actually
// given, in number and kind, before anything is formatted, so a wrong
// translation can never read past the arguments or misread one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace zarn {

// One argument as the checker sees it. Holds a view of a caller's text, so
// it lives only for the call it was made for.
struct FormatArg {
  // Int32 covers everything printf promotes to int (bool, char, short, int,
  // enums of that size); Int64 the 64-bit integers.
  enum Kind { kNone, kInt32, kInt64, kDouble, kText };

  Kind kind = kNone;
  bool isUnsigned = false;
  uint64_t bits = 0;  // integers, sign-extended or zero-extended to 64 bits
  double number = 0;
  std::string_view text;
  bool nullText = false;

  template <typename T>
  static FormatArg of(const T& value);
};

class FormatCheck {
public:
  // What to make of arguments that no conversion uses.
  enum class Unused { kRefuse, kAllow };

  // fmt applied to the arguments, cut at StringUtil::kMaxFormatLength bytes.
  // False (out empty, the reason in why) when a conversion is unsupported
  // (%n, %p, '*', wide texts, long double ...), does not fit its argument,
  // names an argument that is not there, mixes numbered and plain forms, or
  // (with kRefuse) an argument is left unused. Numbered conversions
  // ("%2$s") let a translation reorder its arguments.
  static bool format(const char* fmt, const FormatArg* args, std::size_t count, Unused unused,
                     std::string& out, std::string& why);

  template <typename... Args>
  static bool format(const char* fmt, Unused unused, std::string& out, std::string& why,
                     const Args&... args) {
    const FormatArg list[sizeof...(Args) + 1] = {FormatArg::of(args)...};
    return format(fmt, list, sizeof...(Args), unused, out, why);
  }
};

template <typename T>
FormatArg FormatArg::of(const T& value) {
  using D = std::decay_t<T>;
  FormatArg arg;
  if constexpr (std::is_enum_v<D>) {
    return of(static_cast<std::underlying_type_t<D>>(value));
  } else if constexpr (std::is_integral_v<D>) {
    static_assert(sizeof(D) <= 8, "no conversion takes integers wider than 64 bits");
    arg.kind = sizeof(D) <= 4 ? kInt32 : kInt64;
    arg.isUnsigned = std::is_unsigned_v<D> && !std::is_same_v<D, bool>;
    if constexpr (std::is_signed_v<D>) {
      arg.bits = static_cast<uint64_t>(static_cast<int64_t>(value));
    } else {
      arg.bits = static_cast<uint64_t>(value);
    }
  } else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) {
    arg.kind = kDouble;
    arg.number = value;
  } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
    arg.kind = kText;
    if (value) {
      arg.text = value;
    } else {
      arg.nullText = true;
    }
  } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
    arg.kind = kText;
    arg.text = value;
  } else {
    static_assert(!sizeof(D), "format arguments are numbers and texts only");
  }
  return arg;
}

}  // namespace zarn
