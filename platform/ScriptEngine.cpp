/*
 * Keeps one registry, made on first use, that owns at most one script engine. Either side may go
 * first: an engine's destructor takes it out of the registry through forget, and the registry
 * clears its pointer before deleting the engine.
 */
#include "platform/ScriptEngine.h"

namespace plat {
namespace {

ScriptEngineManager* g_instance = nullptr;

}  // namespace

ScriptEngine::~ScriptEngine() { ScriptEngineManager::forget(this); }

ScriptEngineManager* ScriptEngineManager::getInstance() {
  if (!g_instance) g_instance = new ScriptEngineManager();
  return g_instance;
}

void ScriptEngineManager::destroyInstance() {
  ScriptEngineManager* manager = g_instance;
  delete manager;
  g_instance = nullptr;
}

ScriptEngineManager::~ScriptEngineManager() { removeScriptEngine(); }

void ScriptEngineManager::setScriptEngine(ScriptEngine* engine) {
  // Setting the registered engine again must not delete it.
  if (engine == m_engine) return;
  removeScriptEngine();
  m_engine = engine;
}

void ScriptEngineManager::removeScriptEngine() {
  // Cleared first so the engine's destructor finds nothing to forget.
  ScriptEngine* engine = m_engine;
  m_engine = nullptr;
  delete engine;
}

void ScriptEngineManager::forget(ScriptEngine* engine) {
  if (g_instance && g_instance->m_engine == engine) g_instance->m_engine = nullptr;
}

}  // namespace plat
