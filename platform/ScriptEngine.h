// The engine's script-engine registry: the game registers its script engine
// here and removes it on shutdown.
#pragma once

#include <string>

namespace plat {

class ScriptEngine {
public:
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;
  // Leaves the registry if it is the registered engine.
  virtual ~ScriptEngine();

  virtual bool executeString(const std::string& code) = 0;
  virtual bool executeScriptFile(const std::string& path) = 0;

protected:
  ScriptEngine() = default;
};

// Main thread.
class ScriptEngineManager {
public:
  static ScriptEngineManager* getInstance();
  // Deletes the registry and the engine it holds.
  static void destroyInstance();
  ~ScriptEngineManager();

  // Takes ownership; a different engine registered before is deleted.
  void setScriptEngine(ScriptEngine* engine);
  ScriptEngine* getScriptEngine() const { return m_engine; }
  // Deletes the registered engine.
  void removeScriptEngine();

private:
  friend class ScriptEngine;
  ScriptEngineManager() = default;
  static void forget(ScriptEngine* engine);

  ScriptEngine* m_engine = nullptr;
};

}  // namespace plat
