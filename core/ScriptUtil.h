// Typed reads of one field of the Lua table on top of the stack (a row of a
// configuration table), and writers for building script tables from native
// code. Getters raise no Lua error of their own (a row's metamethods may:
// the loaders call them inside a protected walk) and leave the stack as they
// found it.
#pragma once

#include <cstdint>
#include <string>

struct lua_State;

namespace zarn {

class ScriptUtil {
public:
  // Empties the state's stack when it goes out of scope.
  class LuaStatePtr {
  public:
    explicit LuaStatePtr(lua_State* L) : m_state(L) {}
    ~LuaStatePtr();
    LuaStatePtr(const LuaStatePtr&) = delete;
    LuaStatePtr& operator=(const LuaStatePtr&) = delete;
    lua_State* get() const { return m_state; }
    operator lua_State*() const { return m_state; }

  private:
    lua_State* m_state;
  };

  // A missing field or one of the wrong kind gives the zero value and one
  // log line naming the key.
  // A number (or a text that reads as one) truncated toward zero; values
  // outside int32 saturate and are logged.
  static int32_t getInt(lua_State* L, const char* key);
  static float getFloat(lua_State* L, const char* key);
  // The bit pattern of the script number (see longToDouble).
  static int64_t getLong(lua_State* L, const char* key);
  // A script boolean only: a number 1 is not accepted.
  static bool getBool(lua_State* L, const char* key);
  // A text, or a number as its text.
  static std::string getString(lua_State* L, const char* key);

  // 64-bit integers cross into the script as the double with the same bits,
  // so none are lost on the way there and back.
  static double longToDouble(int64_t value);
  static int64_t doubleToLong(double value);

  // Each stores key and value raw into the table on top of the stack.
  static void insertToTable(lua_State* L, int key, double value);
  static void insertToTable(lua_State* L, const char* key, double value);
  static void insertToTable(lua_State* L, int key, std::string const& value);
  static void insertToTable(lua_State* L, const char* key, std::string const& value);
  static void insertLongToTable(lua_State* L, int key, long long value);
  static void insertLongToTable(lua_State* L, const char* key, long long value);
  // Pushes the key and a new table to fill; endInsertTable stores it into
  // the table below.
  static void beginInsertTable(lua_State* L, int key);
  static void beginInsertTable(lua_State* L, const char* key);
  static void endInsertTable(lua_State* L);
};

}  // namespace zarn
