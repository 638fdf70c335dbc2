/*
 * Feeds literal inputs to the string helpers and compares whole results, which makes the tables
 * here the record of how edge cases come out: empty text, empty patterns, input that does not
 * parse and lengths at the size limit. Where a test has a table, one loop passes each row to the
 * helper. Helpers that edit in place are checked through the string they were given, and refused
 * input through the captured log.
 */
#include "core/StringUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"

namespace zarn {
namespace {

using Fields = std::vector<std::string>;

TEST(StringUtilTest, FormatIsBoundedTo4095Bytes) {
  EXPECT_EQ(StringUtil::Format("%d-%s", 7, "x"), "7-x");
  EXPECT_EQ(StringUtil::Format("%s", ""), "");
  // 4094 and 4095 bytes come back whole, 4096 loses its last byte, and the longer ones show that
  // the cut stays at 4095 however large the argument is.
  for (std::size_t length : {4094u, 4095u, 4096u, 5000u, 10000u}) {
    const std::string argument(length, 'q');
    const std::string result = StringUtil::Format("%s", argument.c_str());
    EXPECT_EQ(result.size(), std::min<std::size_t>(length, 4095u)) << length;
    EXPECT_EQ(result, argument.substr(0, 4095));
  }
  // A long format as well as a long argument.
  const std::string longFormat = std::string(6000, 'f') + "%d";
  // The cut falls within the 6000 literal bytes, so the number never reaches the result.
  EXPECT_EQ(StringUtil::Format(longFormat.c_str(), 1), std::string(4095, 'f'));

  plat::LogCapture log;
  // A null format gives an empty string and a log line.
  EXPECT_EQ(StringUtil::Format(nullptr), "");
  EXPECT_TRUE(log.contains("[StringUtil]"));
}

TEST(StringUtilTest, Split) {
  struct Case {
    const char* text;
    const char* separators;
    // 0 sets no limit. With a limit of n, the text left after n splits becomes the last field
    // unsplit.
    unsigned maxSplits;
    Fields expected;
  };
  // Each character of separators splits on its own, and empty fields are dropped, so "a, b ,c"
  // with " ," gives three fields. With one split, "a  b  c" gives "a" and "b  c": the whole run of
  // blanks before the second field is skipped, but the later double blank stays in the text.
  const Case cases[] = {
      {"", ",", 0, {}},
      {"a", ",", 0, {"a"}},
      {"a,,b,", ",", 0, {"a", "b"}},
      {",,a,b", ",", 0, {"a", "b"}},
      {",,,", ",", 0, {}},
      {"a b,c", " ,", 0, {"a", "b", "c"}},
      {"a, b ,c", " ,", 0, {"a", "b", "c"}},
      {"a b c", " ", 1, {"a", "b c"}},
      {"a  b  c", " ", 1, {"a", "b  c"}},
      {"a b c", " ", 2, {"a", "b", "c"}},
      {"a b c", " ", 5, {"a", "b", "c"}},
      // Skipping a leading separator uses up a split.
      {",a,b", ",", 1, {"a,b"}},
      {"1|2|3", "|", 0, {"1", "2", "3"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringUtil::Split(c.text, c.separators, c.maxSplits), c.expected)
        << '"' << c.text << "\" max " << c.maxSplits;
  }
}

TEST(StringUtilTest, Replace) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
  };
  const Case cases[] = {
      {"aaa", "a", "aa", "aaaaaa"},  // inserted text is not searched again
      {"abcabc", "bc", "X", "aXaX"},
      {"abc", "abc", "", ""},
      {"abc", "z", "y", "abc"},
      {"abc", "b", "b", "abc"},
      {"abc", "", "x", "abc"},  // an empty pattern changes nothing
      {"", "a", "b", ""},
      {"a.b.c", ".", "/", "a/b/c"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringUtil::Replace(c.text, c.from, c.to), c.expected) << c.text;
  EXPECT_EQ(StringUtil::Replace(std::string("a-b-c"), '-', '+'), "a+b+c");
}

TEST(StringUtilTest, ReplaceRetChangesTheFirstOccurrenceOnly) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    // Tells whether the text was altered, not whether the pattern was found: replacing "b" by "b"
    // gives false.
    bool changed;
    const char* after;
  };
  const Case cases[] = {
      {"a-b-c", "-", "+", true, "a+b-c"},
      {"abc", "z", "+", false, "abc"},
      {"abc", "b", "b", false, "abc"},
      {"abc", "", "x", false, "abc"},
  };
  for (const Case& c : cases) {
    std::string s = c.text;
    EXPECT_EQ(StringUtil::ReplaceRet(s, c.from, c.to), c.changed) << c.text << " " << c.from;
    EXPECT_EQ(s, c.after);
  }
}

TEST(StringUtilTest, ParseBool) {
  struct Case {
    const char* text;
    bool defaultValue;
    bool expected;
  };
  // The whole text must match, in either case, or the default is returned. " yes", "yesno" and "2"
  // are paired with a false default, so that trimming, matching a prefix or taking a non-zero
  // number as true would fail the row.
  const Case cases[] = {
      {"true", false, true},  {"TRUE", false, true},   {"Yes", false, true}, {"YES", false, true},
      {"1", false, true},     {"false", true, false},  {"No", true, false},  {"0", true, false},
      {"maybe", true, true},  {"maybe", false, false}, {"", true, true},     {"2", false, false},
      {" yes", false, false}, {"yesno", false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(StringUtil::ParseBool(c.text, c.defaultValue), c.expected) << c.text;
}

TEST(StringUtilTest, StartWithAndEndWith) {
  struct Case {
    const char* text;
    const char* affix;
    // Passed to StartWith only; the ends column holds whatever this flag is.
    bool lowerText;
    bool starts;
    bool ends;
  };
  // An empty affix matches at neither end, and an affix longer than the text is simply no match.
  const Case cases[] = {
      {"Hello", "he", true, true, false},
      {"Hello", "HE", true, false, false},  // the prefix is not lower-cased
      {"Hello", "He", false, true, false},
      {"Hello", "he", false, false, false},
      {"Hello", "", true, false, false},
      {"Hi", "Hit", true, false, false},
      {"Hello", "hello", true, true, false},
      {"Hello", "llo", true, false, true},
      {"Hello", "Hello", false, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringUtil::StartWith(c.text, c.affix, c.lowerText), c.starts) << c.text << " " << c.affix;
    EXPECT_EQ(StringUtil::EndWith(c.text, c.affix), c.ends) << c.text << " " << c.affix;
  }
}

TEST(StringUtilTest, NumberParsersReadTheHeadOrGiveTheDefault) {
  // Leading blanks are skipped and anything after the number is ignored. The default comes back
  // when no number is found or when it does not fit the type: 40000 is above the 16-bit maximum of
  // 32767, so ParseI16 gives 3.
  EXPECT_EQ(StringUtil::ParseInt("", 9), 9);
  EXPECT_EQ(StringUtil::ParseInt("  42abc", 9), 42);
  EXPECT_EQ(StringUtil::ParseInt("abc", 9), 9);
  EXPECT_EQ(StringUtil::ParseInt("-17"), -17);
  EXPECT_EQ(StringUtil::ParseInt("99999999999", 9), 9);  // out of range
  EXPECT_EQ(StringUtil::ParseI32("12"), 12);
  EXPECT_EQ(StringUtil::ParseI16("-300"), -300);
  EXPECT_EQ(StringUtil::ParseI16("40000", 3), 3);
  EXPECT_EQ(StringUtil::ParseI64("-9000000000"), -9000000000LL);
  EXPECT_EQ(StringUtil::ParseUI16("65535"), 65535);
  EXPECT_EQ(StringUtil::ParseUI32("4000000000"), 4000000000u);
  // Above the signed 64-bit maximum, so this value fails if it is read through a signed type.
  EXPECT_EQ(StringUtil::ParseUI64("18000000000000000000"), 18000000000000000000ULL);
  // Does not fit 32 bits, so this line needs a platform with a 64-bit long.
  EXPECT_EQ(StringUtil::ParseLong("123456789012"), 123456789012L);
  // These three read base 16 without a 0x prefix; "xyz" holds no hex digit at its head and gives
  // the default.
  EXPECT_EQ(StringUtil::ParseWord("ff"), 0xff);
  EXPECT_EQ(StringUtil::ParseDword("DEADBEEF"), 0xDEADBEEFu);
  EXPECT_EQ(StringUtil::ParseHexI64("1a2b3c4d5e"), 0x1a2b3c4d5eLL);
  EXPECT_EQ(StringUtil::ParseWord("xyz", 5), 5);
  EXPECT_FLOAT_EQ(StringUtil::ParseFloat("2.5x"), 2.5f);
  EXPECT_FLOAT_EQ(StringUtil::ParseReal("-0.25"), -0.25f);
  EXPECT_FLOAT_EQ(StringUtil::ParseFloat("nope", 1.5f), 1.5f);
  EXPECT_DOUBLE_EQ(StringUtil::ParseDouble("1e3"), 1000.0);
  // The 8-bit parsers return the code of the first character after any blanks.
  EXPECT_EQ(StringUtil::ParseI8("  A"), 'A');
  EXPECT_EQ(StringUtil::ParseUI8("7"), '7');  // a character, not a number
  EXPECT_EQ(StringUtil::ParseUI8("", 4), 4);
}

TEST(StringUtilTest, IsNumber) {
  struct Case {
    const char* text;
    bool expected;
  };
  // Unlike the parsers above, the number must reach the end of the text: leading blanks pass, a
  // trailing blank or letter does not.
  const Case cases[] = {{"12", true},   {"  -3.5", true}, {"1e3", true}, {"12a", false},
                        {"12 ", false}, {"", false},      {"abc", false}};
  for (const Case& c : cases) EXPECT_EQ(StringUtil::IsNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(StringUtilTest, EditingInPlace) {
  std::string blanks = " \t\r\n ";
  StringUtil::Trim(blanks);
  EXPECT_EQ(blanks, "");
  std::string both = "\t a b \n";
  StringUtil::Trim(both);
  EXPECT_EQ(both, "a b");
  std::string leftOnly = "  x  ";
  StringUtil::Trim(leftOnly, true, false);
  EXPECT_EQ(leftOnly, "x  ");
  std::string rightOnly = "  x  ";
  StringUtil::Trim(rightOnly, false, true);
  EXPECT_EQ(rightOnly, "  x");

  // The z is not a hex digit, so it ends the \x89 escape; a letter from a to f there would be read
  // as part of it.
  std::string mixed = "AbC\xc3\x89z";
  StringUtil::LowerCase(mixed);
  EXPECT_EQ(mixed, "abc\xc3\x89z");  // bytes of 128 and above stay
  StringUtil::UpperCase(mixed);
  EXPECT_EQ(mixed, "ABC\xc3\x89Z");

  std::string dashes = "-a-b--";
  // Removes the character everywhere, not only at the ends as Trim does with blanks.
  StringUtil::CleanOut(dashes, '-');
  EXPECT_EQ(dashes, "ab");

  // The last argument is true for a case-sensitive comparison.
  EXPECT_TRUE(StringUtil::Equal("AbC", "aBc", false));
  EXPECT_FALSE(StringUtil::Equal("AbC", "aBc", true));
  EXPECT_TRUE(StringUtil::Equal("abc", "abc", true));
}

TEST(StringUtilTest, HexHelpers) {
  EXPECT_TRUE(StringUtil::IsHex('a'));
  EXPECT_TRUE(StringUtil::IsHex('F'));
  EXPECT_TRUE(StringUtil::IsHex('9'));
  EXPECT_FALSE(StringUtil::IsHex('g'));
  EXPECT_EQ(StringUtil::HexToDecimal('0'), 0);
  EXPECT_EQ(StringUtil::HexToDecimal('b'), 11);
  EXPECT_EQ(StringUtil::HexToDecimal('C'), 12);
  // A character that is not a hex digit gives 15 too, the same as 'f', so only IsHex tells the two
  // apart.
  EXPECT_EQ(StringUtil::HexToDecimal('z'), 15);
  // Always eight lower-case digits, padded with zeros on the left.
  EXPECT_EQ(StringUtil::Hex2Char(0x1a2bU), "00001a2b");
  EXPECT_EQ(StringUtil::Hex2Char(0xFFFFFFFFU), "ffffffff");

  unsigned char r = 1, g = 2, b = 3;
  // The offset of 1 steps over the '#'; from there, two digits are read for each channel.
  StringUtil::ParseColor3B("#ff8001", 1, r, g, b);
  EXPECT_EQ(r, 0xff);
  EXPECT_EQ(g, 0x80);
  EXPECT_EQ(b, 0x01);

  plat::LogCapture log;
  // The text has 7 characters and a colour needs 6 digits, so offset 2 is one digit short; the
  // others lie before the start and past the end.
  for (int offset : {-1, 2, 100}) {
    r = g = b = 9;
    StringUtil::ParseColor3B("#ff8001", offset, r, g, b);
    EXPECT_EQ(r + g + b, 27) << offset;  // left as they were
  }
  // One line for each refused offset.
  EXPECT_EQ(log.count("[StringUtil] ParseColor3B"), 3u);
}

}  // namespace
}  // namespace zarn
