// Text helpers on byte strings: no character set is assumed and case changes
// touch ASCII letters only.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

namespace zarn {

class StringUtil {
public:
  // Largest result of every printf-style helper, in bytes.
  static constexpr std::size_t kMaxFormatLength = 4095;

  // printf-style; a longer result is cut at kMaxFormatLength bytes.
  static std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static std::string FormatV(const char* fmt, va_list args) __attribute__((format(printf, 1, 0)));

  static bool IsHex(char const& c);
  // The whole text (leading blanks allowed) reads as a number, nothing after.
  static bool IsNumber(std::string const& text);
  static bool Equal(std::string const& a, std::string const& b, bool caseSensitive = true);
  // The prefix itself is never lower-cased, only the text's head when asked.
  static bool StartWith(std::string const& text, std::string const& prefix, bool lowerText = true);
  static bool EndWith(std::string const& text, std::string const& suffix);

  // Drops tabs, CR, LF and blanks from the chosen ends.
  static void Trim(std::string& s, bool left = true, bool right = true);
  static void LowerCase(std::string& s);
  static void UpperCase(std::string& s);
  static void CleanOut(std::string& s, char c);
  static std::string Replace(std::string const& s, char from, char to);
  // Every occurrence, left to right; inserted text is not searched again.
  static std::string Replace(std::string const& s, std::string const& from, std::string const& to);
  // The first occurrence in place; false when from equals to or is not there.
  static bool ReplaceRet(std::string& s, std::string const& from, std::string const& to);
  // Runs of separators count as one and make no empty fields; with maxSplits
  // above 0 the last field holds the unsplit rest.
  static std::vector<std::string> Split(std::string const& text, std::string const& separators = "\t\n ",
                                        unsigned maxSplits = 0);

  // Each reads from the start of the text after leading blanks and gives the
  // default when nothing can be read.
  static int32_t ParseInt(std::string const& text, int32_t defaultValue = 0);
  static int32_t ParseI32(std::string const& text, int32_t defaultValue = 0);
  static int16_t ParseI16(std::string const& text, int16_t defaultValue = 0);
  static int64_t ParseI64(std::string const& text, int64_t defaultValue = 0);
  static uint16_t ParseUI16(std::string const& text, uint16_t defaultValue = 0);
  static uint32_t ParseUI32(std::string const& text, uint32_t defaultValue = 0);
  static uint64_t ParseUI64(std::string const& text, uint64_t defaultValue = 0);
  static long ParseLong(std::string const& text, long defaultValue = 0);
  // Hexadecimal.
  static uint16_t ParseWord(std::string const& text, uint16_t defaultValue = 0);
  static uint32_t ParseDword(std::string const& text, uint32_t defaultValue = 0);
  static int64_t ParseHexI64(std::string const& text, int64_t defaultValue = 0);
  static float ParseFloat(std::string const& text, float defaultValue = 0);
  static float ParseReal(std::string const& text, float defaultValue = 0);
  static double ParseDouble(std::string const& text, double defaultValue = 0);
  // The code of the first non-blank character.
  static int8_t ParseI8(std::string const& text, int8_t defaultValue = 0);
  static uint8_t ParseUI8(std::string const& text, uint8_t defaultValue = 0);
  // true/yes/1 and false/no/0 in any case; anything else gives the default.
  static bool ParseBool(std::string const& text, bool defaultValue = false);

  // A hex digit's value; any other character counts 15.
  static int HexToDecimal(char const& c);
  // Six hex digits at offset as red, green, blue; a text too short for them
  // leaves the colour as it was.
  static void ParseColor3B(std::string const& s, int offset, unsigned char& r, unsigned char& g,
                           unsigned char& b);
  // Eight lower-case hex digits, most significant first.
  static std::string Hex2Char(unsigned value);
};

}  // namespace zarn
