/*
 * Connects a Lua state to the program: it runs the main script, walks dotted paths to tables, and
 * copies table contents into C++ maps or hands rows to a callback. The static readers fetch the
 * state from the singleton, then run a body function through runProtected, which starts and ends
 * with an empty stack. The bodies use gotoTableFromRoot and leave cleanup to that wrapper.
 * Creating a global table is a pair of calls sharing the same stack, so the begin and end calls
 * must not have a reader between them.
 */
#include "core/ScriptManager.h"

#include <lua.hpp>

#include <vector>

#include "core/ScriptUtil.h"
#include "platform/Log.h"
#include "platform/LuaEngine.h"

namespace zarn {
namespace {

// Empty components are kept, so "A..B" fails instead of reading "A.B".
std::vector<std::string> splitPath(std::string const& path) {
  // Never returned empty: even an empty path yields one empty part, which lets gotoTableFromRoot
  // read parts[0] unchecked.
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type dot = path.find('.', start);
    // For "A.B" the first dot is at 1, giving "A"; the search resumes at 2, finds no dot and takes
    // the rest, "B".
    parts.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

// Pushes field after field from the table on top; restores the stack on failure.
bool walkFields(lua_State* L, std::vector<std::string> const& parts, std::size_t first,
                std::string const& path, int restoreTop) {
  // Each field stays on the stack beneath the next, so the walk needs one slot per remaining part.
  // "A.B.C" from the root has two left after "A" and asks for three slots, one of them spare.
  if (!lua_checkstack(L, static_cast<int>(parts.size() - first) + 1)) {
    plat::log("[ScriptManager] path %s is too deep", path.c_str());
    lua_settop(L, restoreTop);
    return false;
  }
  for (std::size_t i = first; i < parts.size(); ++i) {
    // Index -1 is the table found in the previous round, so each step descends one level. On
    // success the last table is on top with its parents still below it.
    lua_getfield(L, -1, parts[i].c_str());
    if (!lua_istable(L, -1)) {
      plat::log("%s is not a sub table!!!", path.c_str());
      lua_settop(L, restoreTop);
      return false;
    }
  }
  return true;
}

std::string textAt(lua_State* L, int index) {
  // The explicit length preserves text with embedded zero bytes. lua_tolstring turns a number into
  // a string in its stack slot, which is why callers pass a copy of a key that lua_next still
  // needs.
  size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  return text ? std::string(text, length) : std::string();
}

lua_State* instanceState() {
  ScriptManager* manager = ScriptManager::Instance();
  return manager ? manager->getLuaState() : nullptr;
}

// Runs body(L, job) under lua_cpcall: a script error (a strict-globals guard,
// a metamethod that raises) ends the walk with one log line instead of the
// process. Empties the stack before and after.
template <typename Job>
void runProtected(lua_State* L, const char* what, Job& job, int (*body)(lua_State*)) {
  lua_settop(L, 0);
  // The body gets a fresh stack holding only a light userdata pointer to job. The call finishes
  // before this function returns, so job may live in the caller's frame.
  if (lua_cpcall(L, body, &job) != 0) {
    const char* message = lua_tostring(L, -1);
    // An error value that is neither a string nor a number gives a null message.
    std::string line = message ? message : "?";
    for (char& c : line)
      if (c == '\n' || c == '\r') c = ' ';
    plat::log("[ScriptManager] %s stopped by a script error: %s", what, line.c_str());
  }
  lua_settop(L, 0);
}

struct TemplateJob {
  ScriptManager::RowReader reader;
  std::string const* path;
};

int readTemplateBody(lua_State* L) {
  // The pointer must be taken before the next line clears the slot that holds it.
  auto* job = static_cast<TemplateJob*>(lua_touserdata(L, 1));
  lua_settop(L, 0);
  if (!ScriptManager::gotoTableFromRoot(L, *job->path)) return 0;
  const int table = lua_gettop(L);
  int size = ScriptUtil::getInt(L, "size");
  if (size > ScriptManager::kMaxRows) {
    plat::log("[ScriptManager] %s claims %d rows, reading the first %d", job->path->c_str(), size,
              ScriptManager::kMaxRows);
    size = ScriptManager::kMaxRows;
  }
  // Rows are numbered from 1, so a size of 3 reads 1, 2 and 3. A gap is logged and skipped without
  // ending the loop; a size of zero or less reads nothing.
  for (int index = 1; index <= size; ++index) {
    lua_pushinteger(L, index);
    lua_gettable(L, table);
    if (lua_istable(L, -1)) {
      job->reader(L);
    } else {
      plat::log("%s does not have data of index %d!!!", job->path->c_str(), index);
    }
    // Whatever the reader left, the next row starts from the table.
    lua_settop(L, table);
  }
  return 0;
}

int readLangBody(lua_State* L) {
  auto* texts = static_cast<ScriptManager::LangMap*>(lua_touserdata(L, 1));
  lua_settop(L, 0);
  if (!ScriptManager::gotoTableFromRoot(L, "Lang")) return 0;
  const int table = lua_gettop(L);
  // A nil key tells lua_next to begin the traversal.
  lua_pushnil(L);
  while (lua_next(L, table) != 0) {
    // lua_isstring is true for numbers, which count as texts.
    if (lua_isstring(L, -2) && lua_isstring(L, -1)) {
      // Converting the key in place would break lua_next: read a copy.
      lua_pushvalue(L, -2);
      std::string key = textAt(L, -1);
      lua_pop(L, 1);
      // emplace keeps an existing text, including one the caller's map already held. The number 1
      // and the string "1" both become "1", and the one visited first wins. Converting the value
      // in place is harmless because lua_next needs only the key.
      texts->emplace(std::move(key), textAt(L, -1));
    } else {
      plat::log("ScriptManager::readLangData invalid data exist!!!");
    }
    // Drops the value and leaves the key, from which lua_next continues.
    lua_pop(L, 1);
  }
  return 0;
}

int readCSBLangBody(lua_State* L) {
  auto* layouts = static_cast<ScriptManager::CSBLangMap*>(lua_touserdata(L, 1));
  lua_settop(L, 0);
  if (!ScriptManager::gotoTableFromRoot(L, "CSB_NODE_LANG")) return 0;
  const int table = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, table) != 0) {
    if (!lua_isstring(L, -2) || !lua_istable(L, -1)) {
      plat::log("ScriptManager::readCSBLangData 2 invalid data exist!!!");
      lua_pop(L, 1);
      continue;
    }
    lua_pushvalue(L, -2);
    // operator[] creates the layout's entry even if its table turns out to be empty, and reuses
    // the entry if the name is already present.
    ScriptManager::LangMap& children = (*layouts)[textAt(L, -1)];
    lua_pop(L, 1);
    // With the key copy popped, the layout's own table is on top again. Its absolute index stays
    // valid while the inner traversal pushes and pops.
    const int inner = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, inner) != 0) {
      if (lua_isstring(L, -2) && lua_isstring(L, -1)) {
        lua_pushvalue(L, -2);
        std::string child = textAt(L, -1);
        lua_pop(L, 1);
        children.emplace(std::move(child), textAt(L, -1));
      } else {
        plat::log("ScriptManager::readCSBLangData 1 invalid data exist!!!");
      }
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }
  return 0;
}

}  // namespace

void ScriptManager::init(plat::LuaEngine* engine) {
  m_engine = engine;
  m_state = engine ? engine->getLuaState() : nullptr;
  if (!engine) {
    plat::log("[ScriptManager] init without a Lua engine");
    return;
  }
  if (m_state) {
    // Done before the main script runs, so the script can use the extensions.
    engine->registerExtensions();
    lua_settop(m_state, 0);
  }
  // The engine logs a missing or failing script itself.
  engine->executeScriptFile(kMainScript);
}

bool ScriptManager::gotoTableFromRoot(lua_State* L, std::string const& path) {
  if (!L) return false;
  const int top = lua_gettop(L);
  const std::vector<std::string> parts = splitPath(path);
  if (!lua_checkstack(L, 1)) {
    plat::log("[ScriptManager] path %s is too deep", path.c_str());
    return false;
  }
  lua_getglobal(L, parts[0].c_str());
  if (!lua_istable(L, -1)) {
    plat::log("%s is not a exist global table!!!", parts[0].c_str());
    lua_settop(L, top);
    return false;
  }
  // Starts at part 1 because part 0 is the global already pushed. Passing top lets a failure
  // deeper down remove that global too.
  return walkFields(L, parts, 1, path, top);
}

bool ScriptManager::gotoTableFromTable(lua_State* L, std::string const& path) {
  if (!L) return false;
  const int top = lua_gettop(L);
  // The count is tested first because index -1 refers to nothing on an empty stack.
  if (top < 1 || !lua_istable(L, -1)) {
    plat::log("%s is not a sub table!!!", path.c_str());
    return false;
  }
  return walkFields(L, splitPath(path), 0, path, top);
}

bool ScriptManager::gotoTableOfIndex(lua_State* L, int index) {
  if (!L) return false;
  const int top = lua_gettop(L);
  if (top < 1 || !lua_istable(L, -1) || !lua_checkstack(L, 1)) {
    plat::log("Index %d of current table is not a table!!!", index);
    return false;
  }
  lua_pushinteger(L, index);
  // The pushed index is now on top, which puts the table at -2; lua_gettable replaces the index
  // with the value found.
  lua_gettable(L, -2);
  if (!lua_istable(L, -1)) {
    plat::log("Index %d of current table is not a table!!!", index);
    lua_settop(L, top);
    return false;
  }
  return true;
}

void ScriptManager::readTemplateData(RowReader rowReader, std::string const& path) {
  lua_State* L = instanceState();
  if (!L || !rowReader) {
    plat::log("[ScriptManager] cannot read %s: no script state or row reader", path.c_str());
    return;
  }
  TemplateJob job{rowReader, &path};
  runProtected(L, path.c_str(), job, &readTemplateBody);
}

void ScriptManager::readLangData(LangMap& texts) {
  lua_State* L = instanceState();
  if (!L) {
    plat::log("[ScriptManager] cannot read Lang: no script state");
    return;
  }
  runProtected(L, "Lang", texts, &readLangBody);
}

void ScriptManager::readCSBLangData(CSBLangMap& layouts) {
  lua_State* L = instanceState();
  if (!L) {
    plat::log("[ScriptManager] cannot read CSB_NODE_LANG: no script state");
    return;
  }
  runProtected(L, "CSB_NODE_LANG", layouts, &readCSBLangBody);
}

lua_State* ScriptManager::beginCreateGlobalTable() {
  if (!m_state) {
    plat::log("[ScriptManager] beginCreateGlobalTable without a script state");
    return nullptr;
  }
  // Discards whatever the stack held, so the new table sits at index 1. The caller fills it
  // through the returned state.
  lua_settop(m_state, 0);
  lua_newtable(m_state);
  return m_state;
}

bool ScriptManager::endCreateGlobalTable(const char* name) {
  if (!m_state || !name) {
    plat::log("[ScriptManager] endCreateGlobalTable without a script state or name");
    return false;
  }
  // Only the top value is published, so the caller must have popped everything it pushed above the
  // table. On failure the stack is cleared and no global is set.
  if (lua_gettop(m_state) < 1 || !lua_istable(m_state, -1)) {
    plat::log("[ScriptManager] endCreateGlobalTable of %s: no table on top", name);
    lua_settop(m_state, 0);
    return false;
  }
  lua_setglobal(m_state, name);
  lua_settop(m_state, 0);
  return true;
}

}  // namespace zarn
