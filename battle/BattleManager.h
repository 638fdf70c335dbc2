// The client-side battle.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class BattleManager : public Singleton<BattleManager> {
public:
  BattleManager() = default;
  ~BattleManager() override = default;
};

}  // namespace zarn
