/*
 * Calls Lua functions from C++ through a signature string and checks what arrives on both sides.
 * Characters before '>' say how each argument is pushed, and those after it say how each result is
 * read into the pointer passed for it. Every failure is expected to log a line, and the table of
 * failures also checks that the Lua stack is left empty and the output variable untouched.
 */
#include "core/LuaFuncList.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "ScriptFixture.h"
#include "platform/Log.h"

namespace zarn {
namespace {

// describe has one parameter for each argument kind and returns a text, a number and an integer;
// fail and text serve the failure cases.
const char* const kFunctions = R"(
function describe(b, d, i, s, t) return tostring(b) .. " " .. d .. " " .. i .. " " .. s .. " " .. t.x, d * 2, i + 1 end
function fail() error("boom") end
function text() return "abc" end
function lua_printTable(name) Printed = name end
function lua_testArgs(s, t, i) Tested = s .. "|" .. type(t) .. "|" .. i end
NotAFunction = 5
)";

// Passed for the 't' argument and leaves exactly one value on the stack, a table with x = "px";
// lua_setfield pops the string again.
void pushPoint(lua_State* L) {
  lua_newtable(L);
  lua_pushstring(L, "px");
  lua_setfield(L, -2, "x");
}

class LuaFuncListTest : public test::ScriptFixture {
protected:
  void SetUp() override {
    ScriptFixture::SetUp();
    load(kFunctions);
  }
  // Gives "<nil>" for a value without text, since a string cannot be built from a null pointer. It
  // clears the whole stack, not only the value it read.
  std::string global(const char* name) {
    lua_getglobal(state(), name);
    const char* text = lua_tostring(state(), -1);
    std::string value = text ? text : "<nil>";
    lua_settop(state(), 0);
    return value;
  }
};

TEST_F(LuaFuncListTest, PassesArgumentsAndReadsResults) {
  std::string words;
  double twice = 0;
  int next = 0;
  plat::LogCapture log;
  LuaFuncList::callLua("describe", "bdisT>sdi", 1, 1.25, 7, "txt", &pushPoint, &words, &twice, &next);
  // "T" is no argument character: the call stops before anything runs.
  EXPECT_EQ(words, "");
  // The message quotes the signature from the rejected character onwards, not from its start.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[LuaFuncList::callLua] invalide sig T>sdi"});
  log.clear();
  // The 1 for 'b' arrives as true, 1.25 comes back doubled as 2.5, and 7 comes back as 8.
  LuaFuncList::callLua("describe", "bdist>sdi", 1, 1.25, 7, "txt", &pushPoint, &words, &twice, &next);
  EXPECT_EQ(words, "true 1.25 7 txt px");
  EXPECT_EQ(twice, 2.5);
  EXPECT_EQ(next, 8);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(lua_gettop(state()), 0);

  LuaFuncList::lua_printTable("Army");
  EXPECT_EQ(global("Printed"), "Army");
  // pushHumanInfo pushes nothing; nil keeps the 100 in its place.
  LuaFuncList::lua_testArg();
  EXPECT_EQ(global("Tested"), "lua_testArgs from native code|nil|100");
  CppFuncList::sample();
}

TEST_F(LuaFuncListTest, FailuresLogAndLeaveTheStackEmpty) {
  // A value no case would produce, so a write through the pointer would show.
  int untouched = -5;
  struct Case {
    const char* function;
    const char* signature;
    const char* logged;
  };
  // Error code 2 is Lua's runtime error, raised by error("boom"). The text "abc" cannot be read as
  // an integer, so the last case fails after the function itself succeeded.
  const Case cases[] = {
      {"missing", "", "[LuaFuncList::callLua] 'missing' not a Lua function"},
      {"NotAFunction", "", "[LuaFuncList::callLua] 'NotAFunction' not a Lua function"},
      {"fail", "", "[LuaFuncList::callLua] call function fail failed, errorcode 2"},
      {"text", ">q", "[LuaFuncList::callLua] invalide returned sig q"},
      {"text", ">i", "[LuaFuncList::callLua] result 1 of text has the wrong type"},
  };
  for (const Case& c : cases) {
    plat::LogCapture log;
    // The pointer is passed even where the signature names no result; surplus variadic arguments
    // are simply not read.
    LuaFuncList::callLua(c.function, c.signature, &untouched);
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.logged}) << c.function;
    EXPECT_EQ(lua_gettop(state()), 0) << c.function;
  }
  EXPECT_EQ(untouched, -5);
  plat::LogCapture log;
  LuaFuncList::callLua(nullptr, "");
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace zarn
