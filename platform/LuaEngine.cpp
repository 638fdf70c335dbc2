/*
 * Hosts one Lua state in which require, dofile and loadfile share their steps with
 * executeScriptFile: check the path, read the bytes, decipher them if signed, then compile.
 * readScript and loadChunk are the common parts. Lua functions reach the engine through a raw
 * pointer kept as a closure upvalue, so the state must not outlive the engine, and the destructor
 * closes it. Entry points called from C++ record the stack top and restore it, so a failed script
 * leaves nothing behind.
 */
#include "platform/LuaEngine.h"

#include <lua.hpp>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/ScriptCipher.h"

namespace plat {
namespace {

LuaEngine* g_instance = nullptr;

// Lua messages may span lines; the log takes one line per failure.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

bool endsWith(const std::string& text, const std::string& tail) {
  // The size test comes first, since the subtraction would wrap for a text shorter than the tail.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

int luaPrint(lua_State* L) {
  const int n = lua_gettop(L);
  std::string line;
  // tostring stays above the arguments for the whole loop. Each round calls a copy of it, so
  // __tostring metamethods apply, and pops the result to bring it back to the top.
  lua_getglobal(L, "tostring");
  for (int i = 1; i <= n; ++i) {
    lua_pushvalue(L, -1);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    if (i > 1) line.push_back('\t');
    if (text) line.append(text, length);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  // The text is passed as an argument, not as the format, so a percent sign in script output
  // prints as it is.
  plat::logTag("lua", "%s", line.c_str());
  return 0;
}

int luaLog(lua_State* L) {
  const char* text = luaL_checkstring(L, 1);
  plat::log("%s", text);
  return 0;
}

}  // namespace

LuaEngine* LuaEngine::getInstance() {
  if (!g_instance) g_instance = new LuaEngine();
  return g_instance;
}

// The destructor clears the global, so a repeated call deletes null, which does nothing, and a
// later getInstance builds a new engine.
void LuaEngine::destroyInstance() {
  LuaEngine* engine = g_instance;
  delete engine;
}

LuaEngine::LuaEngine() {
  m_state = luaL_newstate();
  // Without a state the engine object still exists; the methods that use the state test m_state
  // and return early.
  if (!m_state) {
    plat::log("[LuaEngine] cannot create the Lua state");
    return;
  }
  luaL_openlibs(m_state);

  // `require` finds modules only through our searcher, which reads under the
  // resource root through FileUtils and deciphers; the standard file and C
  // searchers (package.path, package.cpath) go, so nothing outside the
  // game's resources loads. The preload searcher stays first.
  lua_getglobal(m_state, "package");
  // Lua 5.1 and LuaJIT name this table loaders, Lua 5.2 and later searchers; an absent name yields
  // nil and is skipped.
  for (const char* field : {"loaders", "searchers"}) {
    lua_getfield(m_state, -1, field);
    if (lua_istable(m_state, -1)) {
      // Clears from the end down to slot 2: with four entries, 4, 3 and 2 go and the preload
      // searcher in 1 stays. Ours then takes slot 2, leaving no gap, since require stops at the
      // first empty slot.
      for (int i = static_cast<int>(lua_objlen(m_state, -1)); i >= 2; --i) {
        lua_pushnil(m_state);
        lua_rawseti(m_state, -2, i);
      }
      lua_pushlightuserdata(m_state, this);
      lua_pushcclosure(m_state, &LuaEngine::searchLoader, 1);
      lua_rawseti(m_state, -2, 2);
    }
    lua_pop(m_state, 1);
  }
  // No native library loads at all: loadlib goes, and so does LuaJIT's ffi,
  // whose ffi.load would do the same.
  lua_pushnil(m_state);
  lua_setfield(m_state, -2, "loadlib");
  // LuaJIT offers ffi as a preload entry, and require also answers from the table of loaded
  // modules, which the registry keeps as _LOADED, so both places are cleared.
  lua_getfield(m_state, -1, "preload");
  if (lua_istable(m_state, -1)) {
    lua_pushnil(m_state);
    lua_setfield(m_state, -2, "ffi");
  }
  lua_settop(m_state, 0);
  lua_getfield(m_state, LUA_REGISTRYINDEX, "_LOADED");
  if (lua_istable(m_state, -1)) {
    lua_pushnil(m_state);
    lua_setfield(m_state, -2, "ffi");
  }
  lua_settop(m_state, 0);
  // dofile and loadfile read as require does: resource paths, deciphered.
  lua_pushlightuserdata(m_state, this);
  lua_pushcclosure(m_state, &LuaEngine::loadFileFunction, 1);
  lua_setglobal(m_state, "loadfile");
  lua_pushlightuserdata(m_state, this);
  lua_pushcclosure(m_state, &LuaEngine::doFileFunction, 1);
  lua_setglobal(m_state, "dofile");
}

LuaEngine::~LuaEngine() {
  if (m_state) lua_close(m_state);
  m_state = nullptr;
  if (g_instance == this) g_instance = nullptr;
}

void LuaEngine::addSearchPath(const std::string& path) {
  // Folders are compared without trailing slashes, so "src/" and "src" count as one. Adding a
  // known folder again keeps its old place.
  std::string clean = path;
  while (!clean.empty() && clean.back() == '/') clean.pop_back();
  if (!FileUtils::isSafeRelativePath(clean)) {
    plat::log("[LuaEngine] refused search path \"%s\"", path.c_str());
    return;
  }
  for (const std::string& existing : m_searchPaths)
    if (existing == clean) return;
  // Newest first: adding "base" and then "patch" makes require try "patch" before "base".
  m_searchPaths.insert(m_searchPaths.begin(), clean);
  if (!m_state) return;

  const std::string pattern = FileUtils::getInstance()->getResourceRoot() + clean + "/?.lua;";
  const int top = lua_gettop(m_state);
  lua_getglobal(m_state, "package");
  lua_getfield(m_state, -1, "path");
  const char* current = lua_tostring(m_state, -1);
  const std::string updated = pattern + (current ? current : "");
  lua_pop(m_state, 1);
  lua_pushlstring(m_state, updated.data(), updated.size());
  lua_setfield(m_state, -2, "path");
  lua_settop(m_state, top);
}

void LuaEngine::setXXTEAKeyAndSign(const char* key, int keyLen, const char* sign, int signLen) {
  // Key and signature go together: a bad half clears both rather than leaving an earlier pair in
  // force.
  if (!key || keyLen <= 0 || !sign || signLen <= 0) {
    plat::log("[LuaEngine] enciphered scripts need a key and a signature");
    cleanupXXTEAKeyAndSign();
    return;
  }
  // The lengths are explicit, so either value may contain zero bytes.
  m_key.assign(key, static_cast<std::size_t>(keyLen));
  m_sign.assign(sign, static_cast<std::size_t>(signLen));
}

void LuaEngine::cleanupXXTEAKeyAndSign() {
  m_key.clear();
  m_sign.clear();
}

void LuaEngine::registerExtensions() {
  if (!m_state) return;
  const int top = lua_gettop(m_state);
  lua_pushcfunction(m_state, &luaPrint);
  lua_setglobal(m_state, "print");
  lua_newtable(m_state);
  lua_pushcfunction(m_state, &luaLog);
  lua_setfield(m_state, -2, "log");
  lua_setglobal(m_state, "plat");
  lua_settop(m_state, top);
}

bool LuaEngine::loadChunk(const std::string& bytes, const std::string& chunkName, std::string& error) {
  error.clear();
  if (!m_state) {
    error = "no Lua state";
    return false;
  }
  // Points at the bytes to compile, so an unsigned script is not copied.
  const std::string* code = &bytes;
  std::string plain;
  if (ScriptCipher::hasSignature(bytes, m_sign)) {
    // The signature is cut off first, as the enciphered data starts right after it.
    if (!ScriptCipher::decipher(bytes.substr(m_sign.size()), m_key, plain)) {
      error = "cannot decipher " + chunkName + ": wrong key or damaged file";
      return false;
    }
    code = &plain;
  }
  if (luaL_loadbuffer(m_state, code->data(), code->size(), chunkName.c_str()) != 0) {
    // Lua leaves the message on the stack, where it may be collected once popped, so it is copied
    // out first.
    const char* message = lua_tostring(m_state, -1);
    error = message ? message : "load error";
    lua_pop(m_state, 1);
    return false;
  }
  return true;
}

// Expects the function that loadChunk pushed on top of the stack. It runs without arguments and
// its results are dropped; a script error stops at the protected call and becomes a log line.
bool LuaEngine::runLoadedChunk(const std::string& what) {
  if (lua_pcall(m_state, 0, 0, 0) != 0) {
    const char* message = lua_tostring(m_state, -1);
    plat::log("[LuaEngine] error running %s: %s", what.c_str(), oneLine(message ? message : "?").c_str());
    lua_pop(m_state, 1);
    return false;
  }
  return true;
}

bool LuaEngine::executeString(const std::string& code) {
  if (!m_state) {
    plat::log("[LuaEngine] no Lua state");
    return false;
  }
  const int top = lua_gettop(m_state);
  std::string error;
  bool ok = false;
  // In a chunk name, a leading = shows the rest as it stands in messages, while the @ used for
  // files marks a file name.
  if (!loadChunk(code, "=string", error))
    plat::log("[LuaEngine] cannot load string: %s", oneLine(error).c_str());
  else
    ok = runLoadedChunk("string");
  lua_settop(m_state, top);
  return ok;
}

bool LuaEngine::readScript(const std::string& path, std::string& bytes, std::string& foundPath) const {
  FileUtils* files = FileUtils::getInstance();
  // "main.lua" is tried first, then "main.luac". A candidate that exists but cannot be read also
  // gives way to the next.
  std::vector<std::string> candidates{path};
  if (endsWith(path, ".lua")) candidates.push_back(path + "c");
  for (const std::string& candidate : candidates) {
    if (files->isFileExist(candidate) && files->getContents(candidate, bytes)) {
      foundPath = candidate;
      return true;
    }
  }
  return false;
}

bool LuaEngine::executeScriptFile(const std::string& path) {
  if (!m_state) {
    plat::log("[LuaEngine] no Lua state");
    return false;
  }
  if (!FileUtils::isSafeRelativePath(path)) {
    plat::log("[LuaEngine] refused script path \"%s\"", path.c_str());
    return false;
  }
  std::string bytes;
  std::string found;
  if (!readScript(path, bytes, found)) {
    plat::log("[LuaEngine] script not found: %s", path.c_str());
    return false;
  }
  const int top = lua_gettop(m_state);
  std::string error;
  bool ok = false;
  if (!loadChunk(bytes, "@" + found, error))
    plat::log("[LuaEngine] cannot load %s: %s", found.c_str(), oneLine(error).c_str());
  else
    ok = runLoadedChunk(found);
  lua_settop(m_state, top);
  return ok;
}

// loadfile(path): the chunk as a function, or nil and the reason.
int LuaEngine::loadFileFunction(lua_State* L) {
  // Drops extra arguments and fills a missing one with nil, so index 1 is the path slot.
  lua_settop(L, 1);
  return loadResourceChunk(L) ? 1 : 2;
}

// dofile(path): runs the chunk and returns what it returns; a chunk that
// does not load is an error, as with the standard dofile.
int LuaEngine::doFileFunction(lua_State* L) {
  lua_settop(L, 1);
  // lua_error raises the value on top, here the reason. The helper has returned and its strings
  // are destroyed, so the jump skips no destructor.
  if (!loadResourceChunk(L)) return lua_error(L);
  lua_call(L, 0, LUA_MULTRET);
  // Index 1 still holds the path, so a chunk returning two values leaves a top of 3 and the count
  // is 2.
  return lua_gettop(L) - 1;
}

bool LuaEngine::loadResourceChunk(lua_State* L) {
  auto* engine = static_cast<LuaEngine*>(lua_touserdata(L, lua_upvalueindex(1)));
  const char* name = lua_tostring(L, 1);
  std::string error;
  if (!name) {
    error = "a script is loaded by its resource path";
  } else if (!FileUtils::isSafeRelativePath(name)) {
    plat::log("[LuaEngine] refused script path \"%s\"", name);
    error = std::string("refused script path '") + name + "'";
  } else {
    std::string bytes;
    std::string found;
    if (!engine->readScript(name, bytes, found)) {
      error = std::string("script not found: ") + name;
    } else if (engine->loadChunk(bytes, "@" + found, error)) {
      return true;
    }
  }
  lua_pushnil(L);
  lua_pushlstring(L, error.data(), error.size());
  return false;
}

// package.loaders entry: finds "a.b" as "a/b.lua" (or ".luac") under each
// search path, then through FileUtils' own search paths.
int LuaEngine::searchLoader(lua_State* L) {
  // Every C++ object lives in findModule, so none is alive when lua_error
  // unwinds.
  return findModule(L) ? 1 : lua_error(L);
}

bool LuaEngine::findModule(lua_State* L) {
  auto* engine = static_cast<LuaEngine*>(lua_touserdata(L, lua_upvalueindex(1)));
  const char* name = lua_tostring(L, 1);
  if (!name) {
    // A string result tells require that this searcher found nothing; it goes on and adds the text
    // to its final error.
    lua_pushstring(L, "\n\tmodule name is not a string");
    return true;
  }
  // "ui.menu" becomes "ui/menu". The path check follows the swap because a name such as ".menu"
  // turns into "/menu" only then.
  std::string relative = name;
  for (char& c : relative)
    if (c == '.') c = '/';
  if (!FileUtils::isSafeRelativePath(relative)) {
    lua_pushfstring(L, "\n\trefused module name '%s'", name);
    return true;
  }
  std::vector<std::string> prefixes = engine->m_searchPaths;
  // The empty prefix goes last: with the search path "src", "ui.menu" is looked for as
  // "src/ui/menu.lua" and then as "ui/menu.lua", each with its ".luac" fallback.
  prefixes.push_back(std::string());
  std::string tried;
  for (const std::string& prefix : prefixes) {
    const std::string base = (prefix.empty() ? "" : prefix + "/") + relative + ".lua";
    std::string bytes;
    std::string found;
    if (!engine->readScript(base, bytes, found)) {
      tried += "\n\tno file '" + base + "' under the resource root";
      continue;
    }
    std::string error;
    if (!engine->loadChunk(bytes, "@" + found, error)) {
      // A broken or undecipherable module is an error, not "not found".
      lua_pushlstring(L, error.data(), error.size());
      return false;
    }
    return true;
  }
  lua_pushlstring(L, tried.data(), tried.size());
  return true;
}

}  // namespace plat
