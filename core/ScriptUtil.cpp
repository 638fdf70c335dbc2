/*
 * Moves typed values between C++ and the Lua table on top of the stack. Reads go through
 * pushField, which puts one value above the table; the getter tests it, copies it out and pops it,
 * so the table is on top again for the next read. Writes pass canInsert, push key and value, and
 * store both with lua_rawset. Nested tables exist only as stack slots while they are filled, so
 * each beginInsertTable must be matched by one endInsertTable.
 */
#include "core/ScriptUtil.h"

#include <lua.hpp>

#include <cmath>
#include <cstring>

#include "platform/Log.h"

namespace zarn {
namespace {

const char* const kNumberError = "[ScriptUtil::getNumber] key %s error!!!";

const char* printable(const char* key) { return key ? key : "(null)"; }

// Pushes field key of the table on top; false (nothing pushed) when there is
// no such table to read from.
bool pushField(lua_State* L, const char* key) {
  // The order matters: L is tested before lua_gettop uses it, and the depth before slot -1 is
  // looked at.
  if (!L || !key || lua_gettop(L) < 1 || !lua_istable(L, -1) || !lua_checkstack(L, 1)) return false;
  lua_getfield(L, -1, key);
  // True means one value was pushed, even nil for a missing field, so the caller owes exactly one
  // pop.
  return true;
}

// The number under key; false when it is missing or not a number.
bool readNumber(lua_State* L, const char* key, double& value) {
  if (!pushField(L, key)) return false;
  const bool ok = lua_isnumber(L, -1) != 0;
  if (ok) value = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return ok;
}

// Key and value pushed by the caller; the table sits below them.
bool canInsert(lua_State* L, const char* what, bool hasKey = true) {
  if (!hasKey) {
    plat::log("[ScriptUtil::%s] null key", what);
    return false;
  }
  if (!L || lua_gettop(L) < 1 || !lua_istable(L, -1)) {
    plat::log("[ScriptUtil::%s] no table on top of the stack", what);
    return false;
  }
  // Room for the two slots an insert pushes: the key, then the value or new table.
  if (!lua_checkstack(L, 2)) {
    plat::log("[ScriptUtil::%s] the script stack cannot grow", what);
    return false;
  }
  return true;
}

void pushText(lua_State* L, std::string const& value) { lua_pushlstring(L, value.data(), value.size()); }

}  // namespace

ScriptUtil::LuaStatePtr::~LuaStatePtr() {
  if (m_state) lua_settop(m_state, 0);
}

int32_t ScriptUtil::getInt(lua_State* L, const char* key) {
  double value = 0;
  if (!readNumber(L, key, value)) {
    plat::log(kNumberError, printable(key));
    return 0;
  }
  // Casting a double outside int32 is undefined; the data gets the nearest value.
  if (std::isnan(value)) {
    // NaN compares false with both limits below, so without this branch it would reach the cast.
    plat::log("[ScriptUtil::getInt] key %s out of range!!!", printable(key));
    return 0;
  }
  // The limits are the first whole numbers outside int32, because the cast truncates: 2147483647.9
  // still becomes 2147483647, while 3000000000 saturates to INT32_MAX.
  if (value >= 2147483648.0 || value <= -2147483649.0) {
    plat::log("[ScriptUtil::getInt] key %s out of range!!!", printable(key));
    return value > 0 ? INT32_MAX : INT32_MIN;
  }
  return static_cast<int32_t>(value);
}

float ScriptUtil::getFloat(lua_State* L, const char* key) {
  double value = 0;
  if (!readNumber(L, key, value)) {
    plat::log(kNumberError, printable(key));
    return 0;
  }
  return static_cast<float>(value);
}

int64_t ScriptUtil::getLong(lua_State* L, const char* key) {
  double value = 0;
  if (!readNumber(L, key, value)) {
    plat::log(kNumberError, printable(key));
    return doubleToLong(0.0);
  }
  // This takes the bits, not the numeric value: a plain script number 1 comes back as
  // 4607182418800017408 (0x3FF0000000000000). The field has to hold a number made the way
  // longToDouble makes it.
  return doubleToLong(value);
}

bool ScriptUtil::getBool(lua_State* L, const char* key) {
  bool ok = false;
  bool value = false;
  if (pushField(L, key)) {
    ok = lua_isboolean(L, -1);
    if (ok) value = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
  }
  if (!ok) plat::log("[ScriptUtil::getBool] key %s error!!!", printable(key));
  return value;
}

std::string ScriptUtil::getString(lua_State* L, const char* key) {
  bool ok = false;
  std::string value;
  if (pushField(L, key)) {
    // lua_isstring is true for numbers too; the conversion works on the pushed copy.
    ok = lua_isstring(L, -1) != 0;
    if (ok) {
      size_t length = 0;
      const char* text = lua_tolstring(L, -1, &length);
      // Copied before the pop, since Lua may free the text once it has left the stack.
      if (text) value.assign(text, length);
    }
    lua_pop(L, 1);
  }
  if (!ok) plat::log("[ScriptUtil::getString] key %s error!!!", printable(key));
  return value;
}

double ScriptUtil::longToDouble(int64_t value) {
  double result = 0;
  static_assert(sizeof(result) == sizeof(value), "a double must hold 64 bits");
  // The integer 1 becomes a tiny fraction near 4.9e-324, not 1.0, so script code can carry such a
  // number but not calculate with it.
  std::memcpy(&result, &value, sizeof(result));
  return result;
}

int64_t ScriptUtil::doubleToLong(double value) {
  int64_t result = 0;
  std::memcpy(&result, &value, sizeof(result));
  return result;
}

void ScriptUtil::insertToTable(lua_State* L, int key, double value) {
  if (!canInsert(L, "insertToTable")) return;
  lua_pushinteger(L, key);
  lua_pushnumber(L, value);
  // With key and value pushed the table sits at -3; the raw store skips __newindex and pops both,
  // leaving the table on top.
  lua_rawset(L, -3);
}

void ScriptUtil::insertToTable(lua_State* L, const char* key, double value) {
  if (!canInsert(L, "insertToTable", key != nullptr)) return;
  lua_pushstring(L, key);
  lua_pushnumber(L, value);
  lua_rawset(L, -3);
}

void ScriptUtil::insertToTable(lua_State* L, int key, std::string const& value) {
  if (!canInsert(L, "insertToTable")) return;
  lua_pushinteger(L, key);
  pushText(L, value);
  lua_rawset(L, -3);
}

void ScriptUtil::insertToTable(lua_State* L, const char* key, std::string const& value) {
  if (!canInsert(L, "insertToTable", key != nullptr)) return;
  lua_pushstring(L, key);
  pushText(L, value);
  lua_rawset(L, -3);
}

void ScriptUtil::insertLongToTable(lua_State* L, int key, long long value) {
  insertToTable(L, key, longToDouble(value));
}

void ScriptUtil::insertLongToTable(lua_State* L, const char* key, long long value) {
  insertToTable(L, key, longToDouble(value));
}

void ScriptUtil::beginInsertTable(lua_State* L, int key) {
  if (!canInsert(L, "beginInsertTable")) return;
  lua_pushinteger(L, key);
  // The new table is now on top, so later inserts land in it until endInsertTable; levels can
  // nest.
  lua_newtable(L);
}

void ScriptUtil::beginInsertTable(lua_State* L, const char* key) {
  if (!canInsert(L, "beginInsertTable", key != nullptr)) return;
  lua_pushstring(L, key);
  lua_newtable(L);
}

void ScriptUtil::endInsertTable(lua_State* L) {
  // Expects: table, key, new table.
  if (!L || lua_gettop(L) < 3 || !lua_istable(L, -1) || !lua_istable(L, -3)) {
    plat::log("[ScriptUtil::endInsertTable] no table being built");
    return;
  }
  // Pops the key and the finished table, which leaves the outer table on top for further inserts.
  lua_rawset(L, -3);
}

}  // namespace zarn
