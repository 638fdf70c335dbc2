/*
 * Formats, compares, edits, splits and parses byte strings without keeping state between calls.
 * The parsers, apart from ParseBool and ParseColor3B, are thin wrappers over parseWith, so the
 * target type and number base decide what is accepted, and a failed read comes back as the
 * caller's default. Editing methods that take a non-const reference work in place; the others
 * return a new string. Case changes rest on ASCII-only helpers, which leave the bytes of
 * multi-byte UTF-8 characters alone.
 */
#include "core/StringUtil.h"

#include <cstdio>
#include <sstream>

#include "platform/Log.h"

namespace zarn {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string lowered(std::string s) {
  StringUtil::LowerCase(s);
  return s;
}

template <typename T>
T parseWith(std::string const& text, T defaultValue, std::ios_base& (*base)(std::ios_base&) = std::dec) {
  std::istringstream stream(text);
  T value{};
  stream >> base >> value;
  // Reading stops at the first character that does not fit, so "12abc" gives 12 for an integer
  // type. Empty text, or a number too large for T, sets the fail bit and gives the default:
  // "70000" read as int16_t returns defaultValue, not a wrapped number.
  return stream.fail() ? defaultValue : value;
}

}  // namespace

std::string StringUtil::Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string result = FormatV(fmt, args);
  va_end(args);
  return result;
}

std::string StringUtil::FormatV(const char* fmt, va_list args) {
  if (!fmt) {
    plat::log("[StringUtil] Format of a null format");
    return std::string();
  }
  char buffer[kMaxFormatLength + 1];
  int written = std::vsnprintf(buffer, sizeof(buffer), fmt, args);
  if (written < 0) {
    plat::log("[StringUtil] Format failed for \"%s\"", fmt);
    return std::string();
  }
  // vsnprintf returns the length the full text would have had, not what it stored: for 5000 bytes
  // the buffer holds 4095 and a terminator, so the length is capped before the copy.
  std::size_t length = static_cast<std::size_t>(written);
  return std::string(buffer, length < kMaxFormatLength ? length : kMaxFormatLength);
}

bool StringUtil::IsHex(char const& c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool StringUtil::IsNumber(std::string const& text) {
  std::istringstream stream(text);
  double value = 0;
  stream >> value;
  // The end is reached only if the number ran to the last character: "12" passes, "12 " and "12px"
  // do not, and empty text already fails the read.
  return !stream.fail() && stream.eof();
}

bool StringUtil::Equal(std::string const& a, std::string const& b, bool caseSensitive) {
  if (caseSensitive) return a == b;
  return lowered(a) == lowered(b);
}

bool StringUtil::StartWith(std::string const& text, std::string const& prefix, bool lowerText) {
  if (prefix.empty() || prefix.size() > text.size()) return false;
  std::string head = text.substr(0, prefix.size());
  if (lowerText) LowerCase(head);
  return head == prefix;
}

bool StringUtil::EndWith(std::string const& text, std::string const& suffix) {
  // The size test also keeps the unsigned subtraction below from wrapping around.
  if (suffix.empty() || suffix.size() > text.size()) return false;
  return text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void StringUtil::Trim(std::string& s, bool left, bool right) {
  // The right end goes first, so when both ends are asked for, an all-blank text is already empty
  // before the left pass.
  if (right) {
    std::size_t end = s.size();
    while (end > 0 && isBlank(s[end - 1])) --end;
    s.erase(end);
  }
  if (left) {
    std::size_t begin = 0;
    while (begin < s.size() && isBlank(s[begin])) ++begin;
    s.erase(0, begin);
  }
}

void StringUtil::LowerCase(std::string& s) {
  for (char& c : s) c = lowerAscii(c);
}

void StringUtil::UpperCase(std::string& s) {
  for (char& c : s) c = upperAscii(c);
}

void StringUtil::CleanOut(std::string& s, char c) {
  std::string kept;
  kept.reserve(s.size());
  for (char ch : s)
    if (ch != c) kept.push_back(ch);
  s.swap(kept);
}

std::string StringUtil::Replace(std::string const& s, char from, char to) {
  std::string result = s;
  for (char& c : result)
    if (c == from) c = to;
  return result;
}

std::string StringUtil::Replace(std::string const& s, std::string const& from, std::string const& to) {
  // An empty pattern would match everywhere without moving on.
  if (from.empty() || from == to) return s;
  std::string result;
  std::size_t pos = 0;
  for (;;) {
    std::size_t found = s.find(from, pos);
    if (found == std::string::npos) break;
    result.append(s, pos, found - pos);
    result.append(to);
    // Goes on behind the match, so matches never overlap: replacing "aa" by "b" in "aaa" gives
    // "ba".
    pos = found + from.size();
  }
  result.append(s, pos, std::string::npos);
  return result;
}

bool StringUtil::ReplaceRet(std::string& s, std::string const& from, std::string const& to) {
  if (from.empty() || from == to) return false;
  std::size_t found = s.find(from);
  if (found == std::string::npos) return false;
  // One match per call; a caller looping until false would not finish if to contains from, as with
  // "a" to "aa".
  s.replace(found, from.size(), to);
  return true;
}

std::vector<std::string> StringUtil::Split(std::string const& text, std::string const& separators,
                                           unsigned maxSplits) {
  std::vector<std::string> fields;
  if (text.empty()) return fields;
  std::size_t pos = 0;
  unsigned counter = 0;
  // Every round moves pos forward or stops, so this ends within text.size() rounds.
  while (pos != std::string::npos && pos < text.size()) {
    std::size_t found = text.find_first_of(separators, pos);
    // Only a separator at the very start of the text gets here, as later rounds begin on a
    // non-separator.
    if (found == pos) {
      pos = found + 1;
    } else if (found == std::string::npos || (maxSplits != 0 && counter == maxSplits)) {
      // The rest goes in whole: "a b c" split at blanks with maxSplits 1 gives "a" and "b c".
      fields.push_back(text.substr(pos));
      break;
    } else {
      fields.push_back(text.substr(pos, found - pos));
      pos = found + 1;
    }
    // Skips the whole run, so "a,,b" split at commas gives two fields; after trailing separators
    // this is npos and ends the loop.
    pos = text.find_first_not_of(separators, pos);
    ++counter;
  }
  return fields;
}

int32_t StringUtil::ParseInt(std::string const& text, int32_t defaultValue) {
  return parseWith<int32_t>(text, defaultValue);
}

int32_t StringUtil::ParseI32(std::string const& text, int32_t defaultValue) {
  return parseWith<int32_t>(text, defaultValue);
}

int16_t StringUtil::ParseI16(std::string const& text, int16_t defaultValue) {
  return parseWith<int16_t>(text, defaultValue);
}

int64_t StringUtil::ParseI64(std::string const& text, int64_t defaultValue) {
  return parseWith<int64_t>(text, defaultValue);
}

uint16_t StringUtil::ParseUI16(std::string const& text, uint16_t defaultValue) {
  return parseWith<uint16_t>(text, defaultValue);
}

uint32_t StringUtil::ParseUI32(std::string const& text, uint32_t defaultValue) {
  return parseWith<uint32_t>(text, defaultValue);
}

uint64_t StringUtil::ParseUI64(std::string const& text, uint64_t defaultValue) {
  return parseWith<uint64_t>(text, defaultValue);
}

long StringUtil::ParseLong(std::string const& text, long defaultValue) {
  return parseWith<long>(text, defaultValue);
}

uint16_t StringUtil::ParseWord(std::string const& text, uint16_t defaultValue) {
  // Base 16 also takes a 0x prefix: "ff" and "0xff" both give 255. "10000" is 65536, one more than
  // the type holds, and gives the default.
  return parseWith<uint16_t>(text, defaultValue, std::hex);
}

uint32_t StringUtil::ParseDword(std::string const& text, uint32_t defaultValue) {
  return parseWith<uint32_t>(text, defaultValue, std::hex);
}

int64_t StringUtil::ParseHexI64(std::string const& text, int64_t defaultValue) {
  return parseWith<int64_t>(text, defaultValue, std::hex);
}

float StringUtil::ParseFloat(std::string const& text, float defaultValue) {
  return parseWith<float>(text, defaultValue);
}

float StringUtil::ParseReal(std::string const& text, float defaultValue) {
  return parseWith<float>(text, defaultValue);
}

double StringUtil::ParseDouble(std::string const& text, double defaultValue) {
  return parseWith<double>(text, defaultValue);
}

int8_t StringUtil::ParseI8(std::string const& text, int8_t defaultValue) {
  // With signed char the stream reads one character instead of a number: "7" gives 55, its ASCII
  // code.
  return parseWith<signed char>(text, defaultValue);
}

uint8_t StringUtil::ParseUI8(std::string const& text, uint8_t defaultValue) {
  return parseWith<unsigned char>(text, defaultValue);
}

bool StringUtil::ParseBool(std::string const& text, bool defaultValue) {
  // Nothing is trimmed, so " true" gives the default.
  const std::string word = lowered(text);
  if (word == "true" || word == "yes" || word == "1") return true;
  if (word == "false" || word == "no" || word == "0") return false;
  return defaultValue;
}

int StringUtil::HexToDecimal(char const& c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 15;
}

void StringUtil::ParseColor3B(std::string const& s, int offset, unsigned char& r, unsigned char& g,
                              unsigned char& b) {
  // The negative case is tested first, as the cast would turn it into a huge number. "#ff8000"
  // with offset 1 needs 1 + 6 = 7 characters and has them.
  if (offset < 0 || s.size() < static_cast<std::size_t>(offset) + 6) {
    plat::log("[StringUtil] ParseColor3B: no six digits at %d of \"%s\"", offset, s.c_str());
    return;
  }
  const char* p = s.c_str() + offset;
  auto pair = [](const char* d) {
    // Two digits reach at most 15 * 16 + 15 = 255, so the cast loses nothing; "ff8000" gives 255,
    // 128 and 0.
    return static_cast<unsigned char>(HexToDecimal(d[0]) * 16 + HexToDecimal(d[1]));
  };
  r = pair(p);
  g = pair(p + 2);
  b = pair(p + 4);
}

std::string StringUtil::Hex2Char(unsigned value) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out(8, '0');
  // Fills from the right, taking the lowest four bits each time: 255 gives "000000ff".
  for (int i = 7; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    value >>= 4;
  }
  return out;
}

}  // namespace zarn
