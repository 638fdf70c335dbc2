// Calls script functions by name from native code: debug helpers, not used
// by the game itself.
#pragma once

struct lua_State;

namespace zarn {

class LuaFuncList {
public:
  // Pushes one value (a table, say) for a "t" argument.
  using Pusher = void (*)(lua_State*);

  // Calls the global script function in protected mode. The signature has
  // one character per argument, then ">" and one per result. Arguments:
  // "b" bool (passed as int), "d" or "f" double, "i" int, "s" const char*,
  // "t" a Pusher. Results: "i" int*, "d" double*, "s" std::string*; a
  // result of the wrong type leaves its destination untouched. The stack is
  // empty afterwards. An unknown argument character stops the call before
  // anything runs: the arguments after it cannot be read safely.
  static void callLua(const char* function, const char* signature, ...);

  // "lua_printTable" with the name.
  static void lua_printTable(const char* name);
  // "lua_testArgs" with a debug text, pushHumanInfo and 100.
  static void lua_testArg();
  // Pushes nothing; callLua passes nil in its place.
  static void pushHumanInfo(lua_State* L);
};

// Room for native functions offered to scripts; none yet.
class CppFuncList {
public:
  static void sample() {}
};

}  // namespace zarn
