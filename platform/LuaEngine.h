// The Lua host: one LuaJIT state with the standard libraries, scripts found
// through FileUtils under the resource root, and enciphered script files.
// `require`, `dofile` and `loadfile` load only from there (besides
// package.preload): the standard searchers of package.path and
// package.cpath, package.loadlib and the ffi library are removed.
//
// No locking is done inside: the state may be used from one worker thread
// (the preloader's) while the main thread keeps off it; the caller
// sequences all access.
#pragma once

#include <string>
#include <vector>

#include "platform/ScriptEngine.h"

struct lua_State;

namespace plat {

class LuaEngine : public ScriptEngine {
public:
  // Created on first use, with the state.
  static LuaEngine* getInstance();
  // Closes the state (also leaves the script-engine registry).
  static void destroyInstance();
  ~LuaEngine() override;

  // Null only when the state could not be created.
  lua_State* getLuaState() const { return m_state; }

  // A folder relative to the resource root where `require` looks first
  // (module "a.b" -> "<folder>/a/b.lua", then ".luac"); also prepended to
  // package.path for scripts that read it (require does not). Unsafe
  // folders are refused.
  void addSearchPath(const std::string& path);
  const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

  // False on a load or run error, logged as one bracketed line.
  bool executeString(const std::string& code) override;
  // The path goes through FileUtils; "x.lua" falls back to "x.luac".
  bool executeScriptFile(const std::string& path) override;

  // Files starting with the signature are deciphered with the key before
  // they run; a file that does not decipher is refused. The key is the
  // caller's (a build setting) and is never logged.
  void setXXTEAKeyAndSign(const char* key, int keyLen, const char* sign, int signLen);
  void cleanupXXTEAKeyAndSign();
  bool isXXTEAEnabled() const { return !m_sign.empty(); }

  // The engine's bindings: `print` goes to the platform log under the tag
  // "lua", and `plat.log(text)` writes one game log line.
  void registerExtensions();

  // Loads (deciphering when signed) and pushes the chunk as a function;
  // false with the error message in `error`, nothing pushed.
  bool loadChunk(const std::string& bytes, const std::string& chunkName, std::string& error);

private:
  LuaEngine();
  bool readScript(const std::string& path, std::string& bytes, std::string& foundPath) const;
  bool runLoadedChunk(const std::string& what);
  static int searchLoader(lua_State* L);
  static int loadFileFunction(lua_State* L);
  static int doFileFunction(lua_State* L);
  // Pushes the chunk named by argument 1 (true), or nil and the reason.
  static bool loadResourceChunk(lua_State* L);
  // Pushes the loaded module, or a "not found" text (true); an error message (false).
  static bool findModule(lua_State* L);

  lua_State* m_state = nullptr;
  std::vector<std::string> m_searchPaths;
  std::string m_key;
  std::string m_sign;
};

}  // namespace plat
