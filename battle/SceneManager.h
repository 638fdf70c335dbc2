// The current battle scene.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class SceneManager : public Singleton<SceneManager> {
public:
  SceneManager() = default;
  ~SceneManager() override = default;
};

}  // namespace zarn
