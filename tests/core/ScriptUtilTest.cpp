/*
 * Checks the column getters and table writers of ScriptUtil against a live Lua state. The getters
 * read from the table on top of the stack, so SetUp puts a sample row there above a marker, and
 * tests confirm that both are still in place after each read. A refused read gives the type's zero
 * value and one log line naming the column. The writers are tested by building a table, reading it
 * back natively and asserting on it from a script.
 */
#include "core/ScriptUtil.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "platform/Log.h"

namespace zarn {
namespace {

// One column per conversion to test, such as a number inside a padded text, a value too large for
// an int and a NaN. The doubled backslash leaves an escape for Lua to decode, giving a text with a
// zero byte inside.
const char* const kRow =
    "Row = { n = 12.9, neg = -3.7, numtext = ' 42 ', word = 'abc', yes = true, no = false, one = 1,"
    " seven = 7, big = 1e12, nan = 0/0, sub = {}, nul = 'a\\0b' }";

// The row on top, with a marker below it that no getter may touch.
class ScriptUtilTest : public test::ScriptFixture {
protected:
  void SetUp() override {
    ScriptFixture::SetUp();
    load(kRow);
    lua_pushstring(state(), "marker");
    lua_getglobal(state(), "Row");
  }
  void expectStackUntouched() {
    // A fatal check, since the lines after it read fixed stack positions. It leaves only this
    // helper, not the calling test.
    ASSERT_EQ(lua_gettop(state()), 2);
    EXPECT_STREQ(lua_tostring(state(), 1), "marker");
    EXPECT_TRUE(lua_istable(state(), 2));
  }
};

TEST_F(ScriptUtilTest, GetIntTruncatesAndGivesZeroWithTheLineOtherwise) {
  struct Case {
    const char* key;
    int32_t expected;
    const char* logged;  // null: nothing
  };
  // Truncation goes toward zero, so 12.9 gives 12 and -3.7 gives -3. A column that is no number is
  // refused by getNumber; one that does not fit is caught by getInt, which clamps 1e12 to the
  // largest int and turns NaN into 0.
  const Case cases[] = {
      {"n", 12, nullptr},
      {"neg", -3, nullptr},
      {"numtext", 42, nullptr},
      {"word", 0, "[ScriptUtil::getNumber] key word error!!!"},
      {"missing", 0, "[ScriptUtil::getNumber] key missing error!!!"},
      {"yes", 0, "[ScriptUtil::getNumber] key yes error!!!"},
      {"sub", 0, "[ScriptUtil::getNumber] key sub error!!!"},
      {"big", INT32_MAX, "[ScriptUtil::getInt] key big out of range!!!"},
      {"nan", 0, "[ScriptUtil::getInt] key nan out of range!!!"},
  };
  for (const Case& c : cases) {
    plat::LogCapture log;
    EXPECT_EQ(ScriptUtil::getInt(state(), c.key), c.expected) << c.key;
    if (c.logged) {
      EXPECT_EQ(log.lines(), std::vector<std::string>{c.logged}) << c.key;
    } else {
      EXPECT_TRUE(log.lines().empty()) << c.key;
    }
    expectStackUntouched();
  }
}

TEST_F(ScriptUtilTest, FloatLongBoolAndStringColumns) {
  plat::LogCapture log;
  EXPECT_FLOAT_EQ(ScriptUtil::getFloat(state(), "n"), 12.9f);
  EXPECT_FLOAT_EQ(ScriptUtil::getFloat(state(), "numtext"), 42.f);
  // A long column carries its integer as the bit pattern of a double, so the result for 12.9 is
  // that pattern, not 12.
  EXPECT_EQ(ScriptUtil::getLong(state(), "n"), ScriptUtil::doubleToLong(12.9));
  EXPECT_TRUE(ScriptUtil::getBool(state(), "yes"));
  EXPECT_FALSE(ScriptUtil::getBool(state(), "no"));
  EXPECT_EQ(ScriptUtil::getString(state(), "word"), "abc");
  EXPECT_EQ(ScriptUtil::getString(state(), "seven"), "7");
  EXPECT_EQ(ScriptUtil::getString(state(), "n"), "12.9");
  // The explicit length is needed on both sides; a plain C string would end at the zero byte.
  EXPECT_EQ(ScriptUtil::getString(state(), "nul"), std::string("a\0b", 3));
  EXPECT_TRUE(log.lines().empty());
  expectStackUntouched();

  struct Refused {
    // Returns true when the getter gave its zero value, so getters of different types fit in one
    // table.
    std::function<bool()> zeroValue;
    const char* logged;
  };
  lua_State* L = state();
  const Refused refused[] = {
      {[&] { return ScriptUtil::getFloat(L, "word") == 0.f; }, "[ScriptUtil::getNumber] key word error!!!"},
      {[&] { return ScriptUtil::getLong(L, "missing") == ScriptUtil::doubleToLong(0.0); },
       "[ScriptUtil::getNumber] key missing error!!!"},
      // A number 1 in a bool column is not a bool.
      {[&] { return !ScriptUtil::getBool(L, "one"); }, "[ScriptUtil::getBool] key one error!!!"},
      {[&] { return !ScriptUtil::getBool(L, "word"); }, "[ScriptUtil::getBool] key word error!!!"},
      {[&] { return !ScriptUtil::getBool(L, "missing"); }, "[ScriptUtil::getBool] key missing error!!!"},
      {[&] { return ScriptUtil::getString(L, "yes").empty(); }, "[ScriptUtil::getString] key yes error!!!"},
      {[&] { return ScriptUtil::getString(L, "sub").empty(); }, "[ScriptUtil::getString] key sub error!!!"},
      {[&] { return ScriptUtil::getString(L, "missing").empty(); },
       "[ScriptUtil::getString] key missing error!!!"},
  };
  for (const Refused& r : refused) {
    log.clear();
    EXPECT_TRUE(r.zeroValue()) << r.logged;
    EXPECT_EQ(log.lines(), std::vector<std::string>{r.logged});
    expectStackUntouched();
  }
}

TEST_F(ScriptUtilTest, NothingToReadFromGivesZeroValuesWithoutTouchingTheStack) {
  // Now three values are on the stack: the marker, the row and this number.
  lua_pushinteger(state(), 5);  // not a table on top
  plat::LogCapture log;
  EXPECT_EQ(ScriptUtil::getInt(state(), "n"), 0);
  EXPECT_EQ(ScriptUtil::getString(state(), "word"), "");
  EXPECT_FALSE(ScriptUtil::getBool(state(), "yes"));
  EXPECT_EQ(lua_gettop(state()), 3);
  lua_settop(state(), 0);
  EXPECT_EQ(ScriptUtil::getInt(state(), "n"), 0);
  EXPECT_EQ(lua_gettop(state()), 0);
  EXPECT_EQ(ScriptUtil::getInt(nullptr, "n"), 0);
  EXPECT_EQ(ScriptUtil::getInt(state(), nullptr), 0);
  // Three reads with a number on top, one on an empty stack, one with a null state and one with a
  // null key.
  EXPECT_EQ(log.count("error!!!"), 6u);
}

TEST_F(ScriptUtilTest, WritersBuildTablesAndLongsKeepEveryBit) {
  lua_State* L = state();
  lua_settop(L, 0);
  // Its bits form a finite double with the largest finite exponent. Converting the value
  // numerically instead would lose the low bits, as a double holds only 53 significant ones.
  const int64_t id = 0x7FEFFFFFFFFFFF01LL;
  lua_newtable(L);
  ScriptUtil::insertToTable(L, 1, 2.5);
  ScriptUtil::insertToTable(L, "name", std::string("x\0y", 3));
  ScriptUtil::insertToTable(L, 2, std::string("second"));
  ScriptUtil::insertToTable(L, "rate", 0.5);
  ScriptUtil::insertLongToTable(L, "id", id);
  ScriptUtil::insertLongToTable(L, 3, INT64_MIN);
  // Pushes a child table, so the writes that follow go into it until endInsertTable stores it in
  // its parent and pops it. Each begin needs its end, or the depth below would not be 1.
  ScriptUtil::beginInsertTable(L, "child");
  ScriptUtil::insertToTable(L, 1, std::string("c"));
  ScriptUtil::endInsertTable(L);
  ScriptUtil::beginInsertTable(L, 4);
  ScriptUtil::endInsertTable(L);
  ASSERT_EQ(lua_gettop(L), 1);
  EXPECT_EQ(ScriptUtil::getLong(L, "id"), id);
  lua_rawgeti(L, -1, 3);
  // The lowest integer has only the sign bit set, which as a double is negative zero, so the sign
  // of zero must survive the trip.
  EXPECT_EQ(ScriptUtil::doubleToLong(lua_tonumber(L, -1)), INT64_MIN);
  lua_pop(L, 1);
  EXPECT_EQ(ScriptUtil::getString(L, "name"), std::string("x\0y", 3));
  lua_setglobal(L, "Built");
  run("assert(Built[1] == 2.5 and Built[2] == 'second' and Built.rate == 0.5 and Built.child[1] == 'c'"
      " and type(Built[4]) == 'table' and type(Built[3]) == 'number')");

  plat::LogCapture log;
  // Their bits spell a NaN, which the script engine would fold into its one NaN.
  lua_newtable(L);
  // All exponent bits are set and the fraction is not zero, which makes a NaN: -1 has every bit
  // set, and -4503599627370495 is 0xFFF0000000000001.
  for (const int64_t lost : {int64_t{-1}, int64_t{-4503599627370495LL}, int64_t{INT64_MAX}}) {
    EXPECT_FALSE(ScriptUtil::crossesIntact(lost)) << lost;
    ScriptUtil::insertLongToTable(L, "lost", lost);
  }
  EXPECT_EQ(log.count("cannot cross into the script intact"), 3u);
  lua_getfield(L, -1, "lost");
  // A refused value is not written at all, so the script sees a missing key and not a damaged
  // number.
  EXPECT_TRUE(lua_isnil(L, -1));
  lua_settop(L, 0);
  // One step from the refused values: -4503599627370496 is 0xFFF0000000000000, negative infinity,
  // and the next is positive infinity. Infinities have a zero fraction and come through unchanged.
  for (const int64_t kept :
       {int64_t{0}, int64_t{-4503599627370496LL}, int64_t{0x7FF0000000000000LL}, INT64_MIN}) {
    EXPECT_TRUE(ScriptUtil::crossesIntact(kept)) << kept;
  }

  log.clear();
  lua_pushinteger(L, 1);
  ScriptUtil::insertToTable(L, "k", 1.0);
  ScriptUtil::beginInsertTable(L, 1);
  ScriptUtil::endInsertTable(L);
  // Without a table on top the writers only log, one line each. The refused begin pushes nothing,
  // and the end after it must not pop the number.
  EXPECT_EQ(lua_gettop(L), 1);
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(ScriptUtilTest, LuaStatePtrEmptiesTheStackOnLeavingItsScope) {
  {
    // On leaving the scope the guard clears the whole stack, including the marker and row from
    // SetUp, so create one only where nothing below is still needed.
    ScriptUtil::LuaStatePtr guard(state());
    EXPECT_EQ(guard.get(), state());
    lua_pushnil(guard);
  }
  EXPECT_EQ(lua_gettop(state()), 0);
  // A null state is accepted, both here and when the guard is destroyed at the end of the test.
  ScriptUtil::LuaStatePtr none(nullptr);
}

}  // namespace
}  // namespace zarn
