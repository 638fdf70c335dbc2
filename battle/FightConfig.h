// Battle constants.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class FightConfig : public Singleton<FightConfig> {
public:
  FightConfig() = default;
  ~FightConfig() override = default;
  void init() {}
};

}  // namespace zarn
