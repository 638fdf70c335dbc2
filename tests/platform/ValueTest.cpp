/*
 * Checks how a Value converts between kinds, how nested maps and vectors are copied and looked up,
 * and what is left after self-assignment and a move. The conversion test walks a table of inputs
 * and asks four getters for an int, a bool, a double and a string, passing defaults that show up
 * when a conversion gives up. The other two tests build small trees and read them back through
 * chained lookups, so a missing key has to yield a null that can itself be looked into.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/Value.h"

namespace {

using plat::Value;
using plat::ValueMap;
using plat::ValueVector;

struct ConversionCase {
  const char* name;
  Value value;
  int asInt;        // with default -1
  bool asBool;      // with default true
  double asDouble;  // with default -1
  std::string asString;
};

TEST(Value, ScalarConversionsFallBackToTheDefault) {
  const ConversionCase cases[] = {
      {"null", Value(), -1, true, -1, ""},
      {"bool", Value(false), 0, false, 0, "false"},
      {"int", Value(42), 42, true, 42, "42"},
      {"int64 in range", Value(int64_t{-7}), -7, true, -7, "-7"},
      {"int64 too big for int", Value(int64_t{1} << 40), -1, true, 1099511627776.0, "1099511627776"},
      {"double truncates", Value(2.75), 2, true, 2.75, "2.75"},
      {"double zero is false", Value(0.0), 0, false, 0, "0"},
      {"numeric string", Value("17"), 17, true, 17, "17"},
      {"real string", Value("1.5"), 1, true, 1.5, "1.5"},
      {"true string", Value("true"), 1, true, 1, "true"},
      {"junk string", Value("12abc"), -1, true, -1, "12abc"},
      {"empty string", Value(""), -1, true, -1, ""},
      {"map", Value(ValueMap{{"a", Value(1)}}), -1, true, -1, ""},
      {"vector", Value(ValueVector{Value(1)}), -1, true, -1, ""},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.asInt(-1), c.asInt);
    EXPECT_EQ(c.value.asBool(true), c.asBool);
    EXPECT_DOUBLE_EQ(c.value.asDouble(-1), c.asDouble);
    EXPECT_EQ(c.value.asString(), c.asString);
  }
  EXPECT_FALSE(Value("false").asBool(true));
  EXPECT_EQ(Value(int64_t{1} << 40).asInt64(), int64_t{1} << 40);
  // 1e300 is far beyond the int64_t range of about 9.2e18, so the default -3 comes back.
  EXPECT_EQ(Value(1e300).asInt64(-3), -3);
}

TEST(Value, ContainersCopyDeeplyAndLookupsOfMissingKeysAreNull) {
  Value inner(ValueMap{{"x", Value(1)}});
  Value outer(ValueMap{{"inner", inner}, {"list", Value(ValueVector{Value("a"), Value(2.5)})}});
  Value copy = outer;
  EXPECT_EQ(copy, outer);
  // The edit is made in a separate ValueMap that then replaces copy, so x reads 2 there while
  // outer still reads 1.
  ValueMap changed = copy.asValueMap();
  changed["inner"] = Value(ValueMap{{"x", Value(2)}});
  copy = Value(changed);
  EXPECT_EQ(outer["inner"]["x"].asInt(), 1);
  EXPECT_EQ(copy["inner"]["x"].asInt(), 2);
  EXPECT_EQ(outer["list"].asValueVector().size(), 2u);
  EXPECT_TRUE(outer["missing"].isNull());
  EXPECT_TRUE(outer["inner"]["x"]["deeper"].isNull());
  EXPECT_TRUE(Value(3).asValueMap().empty());
}

TEST(Value, AssigningAPartOfItselfKeepsThePart) {
  Value tree(ValueMap{{"child", Value(ValueMap{{"leaf", Value("kept")}})}});
  // The new value is a part of the tree being replaced; dropping the old map before taking the
  // child would lose "leaf".
  tree = tree["child"];
  EXPECT_EQ(tree["leaf"].asString(), "kept");
  Value moved = std::move(tree);
  EXPECT_EQ(moved["leaf"].asString(), "kept");
  EXPECT_TRUE(tree.isNull());  // NOLINT(bugprone-use-after-move): moved-from is defined as null
}

}  // namespace
