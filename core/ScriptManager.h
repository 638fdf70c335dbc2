// The bridge to the Lua tables.
#pragma once

#include "core/Singleton.h"

namespace plat {
class LuaEngine;
}

namespace zarn {

class ScriptManager : public Singleton<ScriptManager> {
public:
  ScriptManager() = default;
  ~ScriptManager() override = default;
  void init(plat::LuaEngine* engine) { (void)engine; }
};

}  // namespace zarn
