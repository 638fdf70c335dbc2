// The bridge to the Lua tables: runs the main script once, then walks the
// global tables it built (configuration tables, language texts) through the
// Lua C API. Used on the preloader's worker thread during the game-data step
// while nothing else touches the state; no locks.
#pragma once

#include <string>
#include <unordered_map>

#include "core/Singleton.h"

struct lua_State;

namespace plat {
class LuaEngine;
}

namespace zarn {

class ScriptManager : public Singleton<ScriptManager> {
public:
  // Reads one row; the row's table is on top of the stack.
  using RowReader = void (*)(lua_State*);
  // Text key -> text.
  using LangMap = std::unordered_map<std::string, std::string>;
  // Layout name -> (child path -> text key).
  using CSBLangMap = std::unordered_map<std::string, LangMap>;

  // Main script, under the script directory prefix.
  static constexpr const char* kMainScript = "script/main.lua";
  // Beyond any real table; keeps a wrong "size" from looping for ages.
  static constexpr int kMaxRows = 1000000;

  ScriptManager() = default;
  ~ScriptManager() override = default;

  // Keeps the engine and its state, registers the engine's bindings and
  // runs the main script.
  void init(plat::LuaEngine* engine);
  void start() {}
  // Null before init or when the engine has no state.
  lua_State* getLuaState() const { return m_state; }
  plat::LuaEngine* getEngine() const { return m_engine; }

  // Walk a dotted path ("TemplateData.ItemTemplate") from the globals or from
  // the table on top. On success the reached table is on top, with the tables
  // walked through below it; on failure (logged) the stack is as it was.
  static bool gotoTableFromRoot(lua_State* L, std::string const& path);
  static bool gotoTableFromTable(lua_State* L, std::string const& path);
  // Pushes element index of the table on top; on failure (logged) pops it again.
  static bool gotoTableOfIndex(lua_State* L, int index);

  // The loaders below use the instance's state, run in protected mode (a
  // script error stops the walk with one log line instead of ending the
  // process) and leave the stack empty.
  // Calls rowReader for rows 1 .. "size" of the table at path, in order.
  static void readTemplateData(RowReader rowReader, std::string const& path);
  // The global Lang; keys already in texts keep their text.
  static void readLangData(LangMap& texts);
  // The global CSB_NODE_LANG; pairs already present are kept.
  static void readCSBLangData(CSBLangMap& layouts);

  // Empties the stack and pushes a new table; null without a state.
  lua_State* beginCreateGlobalTable();
  // Stores the table on top as the global name and empties the stack.
  bool endCreateGlobalTable(const char* name);

private:
  plat::LuaEngine* m_engine = nullptr;
  lua_State* m_state = nullptr;
};

}  // namespace zarn
