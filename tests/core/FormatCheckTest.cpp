/*
 * Checks a printf-style formatter that compares the format with the types of its arguments before
 * giving any output. A call either succeeds with the text and an empty reason, or fails with empty
 * output and a reason. The helpers formatted() and refusal() check that contract on each use, so
 * the tests compare only the text or the reason.
 */
#include "core/FormatCheck.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/StringUtil.h"

namespace zarn {
namespace {

using Unused = FormatCheck::Unused;

// Formats and expects success. On failure the reason is printed with the format, which tells which
// case of a longer test broke.
std::string formatted(const char* fmt, const std::vector<FormatArg>& args, Unused unused = Unused::kRefuse) {
  std::string out;
  std::string why;
  EXPECT_TRUE(FormatCheck::format(fmt, args.data(), args.size(), unused, out, why)) << fmt << ": " << why;
  EXPECT_EQ(why, "");
  return out;
}

// Why it was refused; empty when it was not.
std::string refusal(const char* fmt, const std::vector<FormatArg>& args, Unused unused = Unused::kRefuse) {
  // Starts with text in it, so that finding it empty afterwards proves a refusal clears the output
  // and does not merely leave it alone.
  std::string out = "untouched";
  std::string why;
  EXPECT_FALSE(FormatCheck::format(fmt, args.data(), args.size(), unused, out, why)) << fmt;
  EXPECT_EQ(out, "") << fmt;
  return why;
}

template <typename T>
std::string one(const char* fmt, const T& value) {
  // FormatArg::of records the type along with the value, and that type is what the conversion is
  // checked against.
  return formatted(fmt, {FormatArg::of(value)});
}

// The conversion is rebuilt from checked parts; its output must still be
// exactly what printf makes of the same format and value.
#define EXPECT_LIKE_PRINTF(fmt, value) EXPECT_EQ(one(fmt, value), StringUtil::Format(fmt, value)) << fmt

TEST(FormatCheckTest, NumbersComeOutAsPrintfWouldPrintThem) {
  EXPECT_LIKE_PRINTF("%5d|", -42);
  EXPECT_LIKE_PRINTF("%-5x|", 255);
  EXPECT_LIKE_PRINTF("%#o", 8);
  EXPECT_LIKE_PRINTF("%#X", 48879u);
  // printf narrows the promoted int itself.
  EXPECT_EQ(one("%hhd", 300), "44");
  EXPECT_EQ(one("%hu", 70000), "4464");
  // Only the width of an integer has to match, not its sign. So -1 passes for %u and an unsigned
  // value passes for %d, each printed as the same bits read the other way.
  EXPECT_LIKE_PRINTF("%u", -1);
  EXPECT_LIKE_PRINTF("%d", 4000000000u);
  EXPECT_LIKE_PRINTF("% d", 7);
  EXPECT_LIKE_PRINTF("%+.3d", 7);
  EXPECT_LIKE_PRINTF("%c", 'A');
  // The smallest 64-bit value has no positive counterpart, so code that negated it to print the
  // digits would fail here.
  EXPECT_LIKE_PRINTF("%lld", static_cast<long long>(INT64_MIN));
  EXPECT_LIKE_PRINTF("%llu", static_cast<unsigned long long>(UINT64_MAX));
  EXPECT_LIKE_PRINTF("%lx", static_cast<long>(-1));
  EXPECT_LIKE_PRINTF("%zu", sizeof(int));
  EXPECT_LIKE_PRINTF("%+.3e", 12345.678);
  EXPECT_LIKE_PRINTF("%05.1f", 3.14159);
  EXPECT_LIKE_PRINTF("%g", 0.0001);
  EXPECT_LIKE_PRINTF("%lf", 2.5);
  EXPECT_LIKE_PRINTF("%A", 1.0);
  // Precision 0 prints none of the text, leaving only the bar.
  EXPECT_LIKE_PRINTF("%.0s|", "abc");
  EXPECT_LIKE_PRINTF("%-6s|", "ab");
  EXPECT_LIKE_PRINTF("%6.2s|", "abc");
  // A float and a bool are accepted where printf takes their promoted types, double and int.
  EXPECT_EQ(one("%f", 1.5f), "1.500000");
  EXPECT_EQ(one("%d", true), "1");
}

TEST(FormatCheckTest, TextsAndLiterals) {
  const std::string name = "Ann";
  // The view covers only "Bob" and has no NUL after it, so reading past its length would print
  // "Bobby".
  const std::string_view view = std::string_view("Bobby").substr(0, 3);
  EXPECT_EQ(formatted("%s and %s met %d times: 100%%",
                      {FormatArg::of(name), FormatArg::of(view), FormatArg::of(2)}),
            "Ann and Bob met 2 times: 100%");
  EXPECT_EQ(formatted("no conversions", {}), "no conversions");
  EXPECT_EQ(formatted("", {}), "");
  // Like printf, a text stops at its first NUL; %c of 0 writes one.
  EXPECT_EQ(one("[%s]", std::string("ab\0cd", 5)), "[ab]");
  // The expected string is built with an explicit length, because a literal would end at the NUL
  // and compare as empty.
  EXPECT_EQ(one("%c", 0), std::string(1, '\0'));
}

TEST(FormatCheckTest, NumberedConversionsReorderAndRepeat) {
  // The number before $ picks the argument, and the flags and width follow it: %3$05d prints the
  // third argument, 7, as 00007. An argument used twice counts as used.
  EXPECT_EQ(formatted("%2$s before %1$s, %2$s again (%3$05d)",
                      {FormatArg::of("one"), FormatArg::of("two"), FormatArg::of(7)}),
            "two before one, two again (00007)");
}

TEST(FormatCheckTest, RefusesWhatDoesNotFitTheArguments) {
  const long long big = 1LL << 40;
  struct Case {
    const char* fmt;
    std::vector<FormatArg> args;
    const char* why;
  };
  // Each reason is matched as a part of the full message, so some rows give only the words that
  // matter for them.
  const std::vector<Case> cases = {
      {"%d %d", {FormatArg::of(1)}, "argument 2 is missing (1 given)"},
      {"%d", {FormatArg::of(1), FormatArg::of(2)}, "argument 2 is not used"},
      {"done", {FormatArg::of(1)}, "argument 1 is not used"},
      {"%s", {FormatArg::of(5)}, "argument 1 should be a text, it is a 32-bit integer"},
      {"%d", {FormatArg::of("five")}, "argument 1 should be a 32-bit integer, it is a text"},
      {"%d", {FormatArg::of(big)}, "should be a 32-bit integer, it is a 64-bit integer"},
      {"%ld", {FormatArg::of(5)}, "should be a 64-bit integer, it is a 32-bit integer"},
      {"%f", {FormatArg::of(5)}, "should be a floating-point number"},
      {"%d", {FormatArg::of(5.0)}, "it is a floating-point number"},
      {"%c", {FormatArg::of("x")}, "should be a 32-bit integer"},
      {"%s", {FormatArg::of(static_cast<const char*>(nullptr))}, "argument 1 is a null text"},
      {"%n", {FormatArg::of(5)}, "unsupported conversion '%n'"},
      {"%p", {FormatArg::of(5)}, "unsupported conversion '%p'"},
      {"%ls", {FormatArg::of("x")}, "unsupported conversion '%s'"},
      {"%lc", {FormatArg::of(5)}, "unsupported conversion '%c'"},
      {"%Lf", {FormatArg::of(5.0)}, "unsupported conversion '%f'"},
      {"%hf", {FormatArg::of(5.0)}, "unsupported conversion '%f'"},
      {"%y", {FormatArg::of(5)}, "unsupported conversion '%y'"},
      {"%*d", {FormatArg::of(5), FormatArg::of(5)}, "'*' width is not supported"},
      {"%.*s", {FormatArg::of(5), FormatArg::of("x")}, "'*' precision is not supported"},
      {"%d %", {FormatArg::of(5)}, "the format ends inside a conversion"},
      {"%-08.", {FormatArg::of(5)}, "the format ends inside a conversion"},
      {"%1$d %d", {FormatArg::of(1), FormatArg::of(2)}, "numbered and plain conversions are mixed"},
      {"%d %2$d", {FormatArg::of(1), FormatArg::of(2)}, "numbered and plain conversions are mixed"},
      {"%3$d", {FormatArg::of(1), FormatArg::of(2)}, "argument 3 is missing (2 given)"},
      {"%2$d", {FormatArg::of(1), FormatArg::of(2)}, "argument 1 is not used"},
      {"%4096d", {FormatArg::of(1)}, "width too large"},
      {"%.99999999999d", {FormatArg::of(1)}, "precision too large"},
      // The refusal comes from the whole format, even past a correct start.
      {"%d items, %s", {FormatArg::of(1), FormatArg::of(2)}, "argument 2 should be a text"},
  };
  for (const Case& c : cases) {
    // Besides the reason, refusal() checks in each row that the output was cleared, even where the
    // format began correctly.
    EXPECT_NE(refusal(c.fmt, c.args).find(c.why), std::string::npos)
        << c.fmt << " -> " << refusal(c.fmt, c.args);
  }
  std::string out;
  std::string why;
  // A null format is refused before anything else, so the null argument list with count 0 does no
  // harm.
  EXPECT_FALSE(FormatCheck::format(nullptr, nullptr, 0, Unused::kRefuse, out, why));
  EXPECT_EQ(why, "null format");
}

TEST(FormatCheckTest, UnusedArgumentsMayBeAllowed) {
  const std::vector<FormatArg> three = {FormatArg::of(1), FormatArg::of(2), FormatArg::of(3)};
  EXPECT_EQ(formatted("%d:%d", three, Unused::kAllow), "1:2");
  EXPECT_EQ(formatted("none", three, Unused::kAllow), "none");
  // Allowing unused arguments does not excuse missing ones: four conversions with three arguments
  // are still refused.
  EXPECT_EQ(refusal("%d%d%d%d", three, Unused::kAllow), "argument 4 is missing (3 given)");
}

TEST(FormatCheckTest, OutputIsCutAt4095Bytes) {
  const std::string longText(10000, 'x');
  const std::string fmt = longText + "%d";
  // The literal text alone fills the 4095 bytes, so the number at its end is checked but does not
  // appear.
  EXPECT_EQ(formatted(fmt.c_str(), {FormatArg::of(7)}), longText.substr(0, 4095));
  EXPECT_EQ(one("%s", longText), longText.substr(0, 4095));
  // A width of 4095 is still accepted, while the refusal cases show 4096 is not. With "ab" in
  // front the result would be 4097 bytes and is cut.
  EXPECT_EQ(one("ab%4095d", 7).size(), 4095u);
  EXPECT_EQ(one("%-4095s|", std::string("a")).size(), 4095u);
  // 1e300 has 301 digits before the point, so with 4095 decimals the full text would far exceed
  // the limit.
  EXPECT_EQ(one("%.4095f", 1e300).size(), 4095u);
  // Cut, yet still checked to the end.
  const std::string wrong = longText + "%s";
  // The wrong %s stands after 10000 characters, well past the cut, and must still cause a refusal.
  EXPECT_NE(refusal(wrong.c_str(), {FormatArg::of(7)}), "");
}

TEST(FormatCheckTest, TheTemplateFormTakesTheArgumentsAsTheyAre) {
  std::string out;
  std::string why;
  const std::string text = "t";
  const char buffer[] = "arr";
  enum Small { kThree = 3 };
  // Strings, arrays and literals all count as texts. The enum and the uint16_t are taken as 32-bit
  // integers and the int64_t as a 64-bit one, which is why they need %d, %u and %lld.
  EXPECT_TRUE(FormatCheck::format("%s %s %s %d %u %lld %.1f", Unused::kRefuse, out, why, text, buffer, "lit",
                                  kThree, static_cast<uint16_t>(65535), static_cast<int64_t>(-5), 0.25f));
  // 0.25 is exact in binary and lies halfway between 0.2 and 0.3, so rounding to even gives 0.2.
  EXPECT_EQ(out, "t arr lit 3 65535 -5 0.2");
  EXPECT_TRUE(FormatCheck::format("plain", Unused::kRefuse, out, why));
  EXPECT_EQ(out, "plain");
  // An empty argument list is checked like any other, so a conversion without a value is refused.
  EXPECT_FALSE(FormatCheck::format("%d", Unused::kRefuse, out, why));
  EXPECT_EQ(why, "argument 1 is missing (0 given)");
}

}  // namespace
}  // namespace zarn
