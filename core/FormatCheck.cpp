/*
 * Turns a printf-style format and a list of tagged arguments into text, and refuses a format that
 * does not match them. The main loop copies plain runs, has each conversion parsed, maps it to the
 * one argument kind it may read, and only then formats that piece as text or number. Output grows
 * piece by piece up to kMax, while why doubles as the failure flag: a failing step fills it, and
 * the output is then cleared.
 */
#include "core/FormatCheck.h"

#include <cstdio>
#include <vector>

#include "core/StringUtil.h"

namespace zarn {
namespace {

constexpr std::size_t kMax = StringUtil::kMaxFormatLength;
// Widths and precisions above the output bound only make padding that is
// cut anyway; refusing them keeps every piece inside one small buffer.
constexpr unsigned kMaxField = static_cast<unsigned>(kMax);

enum Length { kNoLength, kHH, kH, kL, kLL, kJ, kZ, kT, kBigL };

struct Spec {
  // 0 stands for a plain conversion, which takes the next argument in turn.
  unsigned position = 0;  // 1-based when numbered
  std::string flags;
  bool hasWidth = false;
  unsigned width = 0;
  // Kept apart from the value because %.f, a point without digits, means precision 0 and not the
  // default.
  bool hasPrecision = false;
  unsigned precision = 0;
  Length length = kNoLength;
  char conversion = 0;
};

bool isFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads digits at p; false when the number passes limit.
bool readNumber(const char*& p, unsigned limit, unsigned& value) {
  value = 0;
  for (; isDigit(*p); ++p) {
    value = value * 10 + static_cast<unsigned>(*p - '0');
    if (value > limit) return false;
  }
  return true;
}

// Parses the conversion after '%' (p points past it); p ends past the
// conversion character. False with the reason on a malformed one.
bool parseSpec(const char*& p, Spec& spec, std::string& why) {
  // A leading "n$" numbers the argument; anything else is read again as flags and width.
  const char* start = p;
  unsigned position = 0;
  // For %2$s the 2 is a position; for %5d no '$' follows, so p goes back and 5 is read as a width.
  // A leading 0 is not tried, since positions start at 1: in %05d it is a flag.
  if (isDigit(*p) && *p != '0' && readNumber(p, kMaxField, position) && *p == '$') {
    spec.position = position;
    ++p;
  } else {
    p = start;
  }
  for (; isFlag(*p); ++p)
    if (spec.flags.find(*p) == std::string::npos) spec.flags.push_back(*p);
  if (*p == '*') {
    why = "'*' width is not supported";
    return false;
  }
  if (isDigit(*p)) {
    spec.hasWidth = true;
    if (!readNumber(p, kMaxField, spec.width)) {
      why = "width too large";
      return false;
    }
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      why = "'*' precision is not supported";
      return false;
    }
    spec.hasPrecision = true;
    if (!readNumber(p, kMaxField, spec.precision)) {
      why = "precision too large";
      return false;
    }
  }
  switch (*p) {
    case 'h':
      ++p;
      spec.length = kH;
      if (*p == 'h') {
        ++p;
        spec.length = kHH;
      }
      break;
    case 'l':
      ++p;
      spec.length = kL;
      if (*p == 'l') {
        ++p;
        spec.length = kLL;
      }
      break;
    case 'j':
      ++p, spec.length = kJ;
      break;
    case 'z':
      ++p, spec.length = kZ;
      break;
    case 't':
      ++p, spec.length = kT;
      break;
    case 'L':
      ++p, spec.length = kBigL;
      break;
    default:
      break;
  }
  // For "%5" p now stands on the closing NUL. Taking that as the conversion would move p past the
  // end, and the loop in format would read on beyond the string.
  if (!*p) {
    why = "the format ends inside a conversion";
    return false;
  }
  spec.conversion = *p++;
  return true;
}

bool isIntConversion(char c) { return c == 'd' || c == 'i' || c == 'o' || c == 'u' || c == 'x' || c == 'X'; }
bool isFloatConversion(char c) {
  return c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G' || c == 'a' || c == 'A';
}

// The kind of argument the conversion reads, kNone when it is not supported.
FormatArg::Kind wantedKind(const Spec& spec) {
  const char c = spec.conversion;
  if (isIntConversion(c)) {
    switch (spec.length) {
      case kNoLength:
      case kHH:
      case kH:
        return FormatArg::kInt32;
      // These five count as 64-bit whatever the platform's long or size_t, because appendNumber
      // prints every kInt64 with ll. %ld therefore refuses a 32-bit argument.
      case kL:
      case kLL:
      case kJ:
      case kZ:
      case kT:
        return FormatArg::kInt64;
      default:
        return FormatArg::kNone;
    }
  }
  if (c == 'c') return spec.length == kNoLength ? FormatArg::kInt32 : FormatArg::kNone;
  if (isFloatConversion(c)) {
    return (spec.length == kNoLength || spec.length == kL) ? FormatArg::kDouble : FormatArg::kNone;
  }
  if (c == 's') return spec.length == kNoLength ? FormatArg::kText : FormatArg::kNone;
  return FormatArg::kNone;
}

const char* kindName(FormatArg::Kind kind) {
  switch (kind) {
    case FormatArg::kInt32:
      return "a 32-bit integer";
    case FormatArg::kInt64:
      return "a 64-bit integer";
    case FormatArg::kDouble:
      return "a floating-point number";
    case FormatArg::kText:
      return "a text";
    default:
      return "nothing";
  }
}

void append(std::string& out, const char* bytes, std::size_t length) {
  if (out.size() >= kMax) return;
  // Only what still fits is copied: with kMax - 3 bytes in out, a piece of 10 adds 3. The test
  // above keeps this subtraction from wrapping.
  const std::size_t room = kMax - out.size();
  out.append(bytes, length < room ? length : room);
}

void appendFill(std::string& out, std::size_t count, char c) {
  if (out.size() >= kMax) return;
  const std::size_t room = kMax - out.size();
  out.append(count < room ? count : room, c);
}

// Texts are padded by hand: the view need not end in a NUL. Like printf, the
// text stops at its first NUL.
void appendText(std::string& out, const Spec& spec, std::string_view text) {
  std::size_t length = text.find('\0');
  if (length == std::string_view::npos) length = text.size();
  // The precision cuts first and the width is measured against the cut length, both in bytes:
  // %-6.3s of "abcdef" gives "abc" and three blanks.
  if (spec.hasPrecision && spec.precision < length) length = spec.precision;
  const std::size_t pad = spec.hasWidth && spec.width > length ? spec.width - length : 0;
  const bool left = spec.flags.find('-') != std::string::npos;
  if (!left) appendFill(out, pad, ' ');
  append(out, text.data(), length);
  if (left) appendFill(out, pad, ' ');
}

// One number through snprintf, with a conversion rebuilt from checked parts
// and the exact C type that conversion reads.
void appendNumber(std::string& out, const Spec& spec, const FormatArg& arg) {
  // For %2$05d the rebuilt form is %05d: the position is dropped because snprintf gets just one
  // argument.
  std::string conv = "%" + spec.flags;
  if (spec.hasWidth) conv += std::to_string(spec.width);
  if (spec.hasPrecision) conv += "." + std::to_string(spec.precision);
  char buffer[kMax + 1];
  int written = 0;
  const char c = spec.conversion;
  if (arg.kind == FormatArg::kDouble) {
    conv += c;
    written = std::snprintf(buffer, sizeof(buffer), conv.c_str(), arg.number);
  } else if (arg.kind == FormatArg::kInt64) {
    // Replaces the length letters of the format to match the casts to 64-bit types below, so %ld
    // and %zd print through the same call.
    conv += "ll";
    conv += c;
    if (c == 'd' || c == 'i') {
      written = std::snprintf(buffer, sizeof(buffer), conv.c_str(), static_cast<long long>(arg.bits));
    } else {
      written =
          std::snprintf(buffer, sizeof(buffer), conv.c_str(), static_cast<unsigned long long>(arg.bits));
    }
  } else {
    // h and hh are kept because they narrow the value when it is printed: %hhu of 300 gives 44.
    if (spec.length == kH) conv += "h";
    if (spec.length == kHH) conv += "hh";
    conv += c;
    if (c == 'd' || c == 'i' || c == 'c') {
      written = std::snprintf(buffer, sizeof(buffer), conv.c_str(), static_cast<int>(arg.bits));
    } else {
      // Signedness is not part of the kind check, so -1 under %u is accepted and prints its low 32
      // bits, 4294967295.
      written = std::snprintf(buffer, sizeof(buffer), conv.c_str(), static_cast<unsigned>(arg.bits));
    }
  }
  if (written <= 0) return;
  const std::size_t length = static_cast<std::size_t>(written);
  // snprintf reports the length the full result would have, so it is capped at what the buffer
  // really holds. Going by length also keeps the NUL byte that %c of 0 writes.
  append(out, buffer, length < kMax ? length : kMax);
}

}  // namespace

// args must hold at least count elements, since they are read by index. On failure why names the
// first problem met, reading the format from left to right.
bool FormatCheck::format(const char* fmt, const FormatArg* args, std::size_t count, Unused unused,
                         std::string& out, std::string& why) {
  out.clear();
  why.clear();
  if (!fmt) {
    why = "null format";
    return false;
  }
  std::vector<bool> used(count, false);
  std::size_t next = 0;
  bool numbered = false;
  bool plain = false;
  const char* p = fmt;
  while (*p) {
    if (*p != '%') {
      const char* run = p;
      while (*p && *p != '%') ++p;
      append(out, run, static_cast<std::size_t>(p - run));
      continue;
    }
    ++p;
    // The bare pair takes no argument and counts as neither numbered nor plain. %5% is not such a
    // pair: it goes to parseSpec and ends as an unsupported conversion.
    if (*p == '%') {
      append(out, "%", 1);
      ++p;
      continue;
    }
    Spec spec;
    if (!parseSpec(p, spec, why)) break;
    const FormatArg::Kind wanted = wantedKind(spec);
    if (wanted == FormatArg::kNone) {
      why = std::string("unsupported conversion '%") + spec.conversion + "'";
      break;
    }
    (spec.position ? numbered : plain) = true;
    // The two forms count separately: in "%2$s %s" the plain one would take argument 1, not the
    // one after 2.
    if (numbered && plain) {
      why = "numbered and plain conversions are mixed";
      break;
    }
    const std::size_t index = spec.position ? spec.position - 1 : next++;
    if (index >= count) {
      why = "argument " + std::to_string(index + 1) + " is missing (" + std::to_string(count) + " given)";
      break;
    }
    const FormatArg& arg = args[index];
    if (arg.kind != wanted) {
      why = "argument " + std::to_string(index + 1) + " should be " + kindName(wanted) + ", it is " +
            kindName(arg.kind);
      break;
    }
    if (arg.kind == FormatArg::kText && arg.nullText) {
      why = "argument " + std::to_string(index + 1) + " is a null text";
      break;
    }
    used[index] = true;
    if (arg.kind == FormatArg::kText) {
      appendText(out, spec, arg.text);
    } else {
      appendNumber(out, spec, arg);
    }
  }
  if (why.empty() && unused == Unused::kRefuse) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!used[i]) {
        why = "argument " + std::to_string(i + 1) + " is not used";
        break;
      }
    }
  }
  if (!why.empty()) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace zarn
