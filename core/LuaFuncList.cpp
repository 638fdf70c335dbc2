/*
 * Calls a global Lua function with arguments and results described by a signature string. callLua
 * pushes the function, pushArguments takes the values up to ">", a protected call runs, and
 * readResults takes the output pointers from the same argument list. The signature's characters
 * must therefore match the passed values in order and type. Failures are only logged; the caller
 * gets no return code.
 */
#include "core/LuaFuncList.h"

#include <lua.hpp>

#include <cstdarg>
#include <cstring>
#include <string>

#include "core/ScriptManager.h"
#include "core/ScriptUtil.h"
#include "platform/Log.h"

namespace zarn {
namespace {

// Pushes the arguments of the signature up to ">" (or its end); false
// (logged) when one cannot be pushed. sig ends on the ">" or the end.
bool pushArguments(lua_State* L, const char*& sig, va_list& args) {
  for (; *sig && *sig != '>'; ++sig) {
    // Checked before each argument, so a Pusher also finds LUA_MINSTACK free slots for its
    // temporaries.
    if (!lua_checkstack(L, LUA_MINSTACK)) {
      plat::log("[LuaFuncList::callLua] too many arguments");
      return false;
    }
    switch (*sig) {
      case 'b':
        // A bool passed through "..." is promoted to int, and a float to double, so va_arg has to
        // ask for those types.
        lua_pushboolean(L, va_arg(args, int));
        break;
      case 'd':
      case 'f':
        lua_pushnumber(L, va_arg(args, double));
        break;
      case 'i':
        lua_pushnumber(L, va_arg(args, int));
        break;
      case 's': {
        // A null text still takes its place as nil, which keeps the later arguments in position.
        const char* text = va_arg(args, const char*);
        if (text) {
          lua_pushstring(L, text);
        } else {
          lua_pushnil(L);
        }
        break;
      }
      case 't': {
        LuaFuncList::Pusher push = va_arg(args, LuaFuncList::Pusher);
        // With before = 3 the stack is set to 4: a Pusher that pushed nothing gets a nil there,
        // and one that pushed three values keeps only its first.
        const int before = lua_gettop(L);
        if (push) push(L);
        // Exactly one value, so the arguments after it keep their places.
        lua_settop(L, before + 1);
        break;
      }
      default:
        plat::log("[LuaFuncList::callLua] invalide sig %s", sig);
        return false;
    }
  }
  return true;
}

void readResults(lua_State* L, const char* function, const char* results, int count, va_list& args) {
  // The results are the top count values, first one deepest: for "id" the indexes are -2, then -1.
  int index = -count;
  for (const char* r = results; *r; ++r, ++index) {
    bool fits = true;
    switch (*r) {
      case 'i': {
        // The pointer is taken even if the value turns out not to fit, otherwise the next result
        // would land in this destination.
        int* out = va_arg(args, int*);
        fits = lua_isnumber(L, index) != 0;
        if (fits && out) *out = static_cast<int>(lua_tointeger(L, index));
        break;
      }
      case 'd': {
        double* out = va_arg(args, double*);
        fits = lua_isnumber(L, index) != 0;
        if (fits && out) *out = lua_tonumber(L, index);
        break;
      }
      case 's': {
        std::string* out = va_arg(args, std::string*);
        // Lua counts numbers as strings here, so a number is accepted and converted. The length is
        // passed on so that text with zero bytes inside is not cut.
        fits = lua_isstring(L, index) != 0;
        if (fits && out) {
          size_t length = 0;
          const char* text = lua_tolstring(L, index, &length);
          out->assign(text ? text : "", text ? length : 0);
        }
        break;
      }
      default:
        // The destination's type is unknown, so nothing after it is read.
        plat::log("[LuaFuncList::callLua] invalide returned sig %s", r);
        return;
    }
    if (!fits)
      plat::log("[LuaFuncList::callLua] result %d of %s has the wrong type", count + index + 1, function);
  }
}

}  // namespace

void LuaFuncList::callLua(const char* function, const char* signature, ...) {
  ScriptManager* manager = ScriptManager::Instance();
  lua_State* L = manager ? manager->getLuaState() : nullptr;
  if (!L || !function || !signature) {
    plat::log("[LuaFuncList::callLua] no script state, function or signature");
    return;
  }
  ScriptUtil::LuaStatePtr emptyOnReturn(L);
  // Leftover values would be counted as arguments below.
  lua_settop(L, 0);
  lua_getglobal(L, function);
  if (!lua_isfunction(L, -1)) {
    plat::log("[LuaFuncList::callLua] '%s' not a Lua function", function);
    return;
  }
  va_list args;
  va_start(args, signature);
  const char* sig = signature;
  // The list goes by reference, so readResults can go on from where the arguments ended.
  if (pushArguments(L, sig, args)) {
    // The stack holds the function and its arguments: "sti" leaves 4 values, so 3 arguments.
    const int argCount = lua_gettop(L) - 1;
    // For "si>d" this is "d", one result. Without ">" sig rests on the terminator and the count is
    // 0.
    const char* results = *sig == '>' ? sig + 1 : sig;
    const int resultCount = static_cast<int>(std::strlen(results));
    if (!lua_checkstack(L, resultCount)) {
      plat::log("[LuaFuncList::callLua] too many arguments");
    } else {
      // Lua pads with nil or drops extras to return exactly resultCount values, which the negative
      // indexes of readResults rely on.
      const int code = lua_pcall(L, argCount, resultCount, 0);
      if (code != 0) {
        plat::log("[LuaFuncList::callLua] call function %s failed, errorcode %d", function, code);
      } else {
        readResults(L, function, results, resultCount, args);
      }
    }
  }
  va_end(args);
}

void LuaFuncList::lua_printTable(const char* name) { callLua("lua_printTable", "s", name); }

void LuaFuncList::lua_testArg() {
  callLua("lua_testArgs", "sti", "lua_testArgs from native code", &LuaFuncList::pushHumanInfo, 100);
}

void LuaFuncList::pushHumanInfo(lua_State* L) { (void)L; }

}  // namespace zarn
