// Build switches and login data; filled in by the configuration work.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class GameConfig : public Singleton<GameConfig> {
public:
  GameConfig() = default;
  ~GameConfig() override = default;
  void init() {}
  bool sdkControl = true;
};

}  // namespace zarn
