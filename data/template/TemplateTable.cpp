/*
 * Forwards the typed reads that readColumns picks by ColumnKind to ScriptUtil, so the template
 * header needs no ScriptUtil include.
 */
#include "data/template/TemplateTable.h"

#include "core/ScriptUtil.h"

namespace zarn::detail {

int readIntColumn(lua_State* L, const char* key) { return ScriptUtil::getInt(L, key); }
float readFloatColumn(lua_State* L, const char* key) { return ScriptUtil::getFloat(L, key); }
std::string readStringColumn(lua_State* L, const char* key) { return ScriptUtil::getString(L, key); }
bool readBoolColumn(lua_State* L, const char* key) { return ScriptUtil::getBool(L, key); }
// Negative and fractional numbers count as true too; only zero gives false.
bool readNumberAsBoolColumn(lua_State* L, const char* key) { return ScriptUtil::getFloat(L, key) != 0.0f; }

}  // namespace zarn::detail
