// The client-side battle.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class BattleManager : public Singleton<BattleManager> {
public:
  BattleManager() = default;
  ~BattleManager() override = default;

  // Id of the running battle, as the battle-start message gave it.
  int battleId = 0;
  int getBattleId() const { return battleId; }
};

}  // namespace zarn
