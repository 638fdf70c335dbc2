// The language texts of the sample script for tests whose world has no
// script host of its own: a script engine owned by the test (freed last)
// and the managers that read the texts.
#pragma once

#include "core/LangManager.h"
#include "core/ResManager.h"
#include "core/ScriptManager.h"
#include "platform/LuaEngine.h"

namespace zarn::test {

struct ScriptTexts {
  ScriptTexts() {
    script.init(plat::LuaEngine::getInstance());
    lang.init();
  }
  ~ScriptTexts() = default;
  ResManager resources;
  ScriptManager script;
  LangManager lang;
};

// Declared before the texts, so the engine goes after them.
struct LuaOwner {
  ~LuaOwner() { plat::LuaEngine::destroyInstance(); }
};

}  // namespace zarn::test
