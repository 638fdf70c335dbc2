// Requests of the battle family: the scrambled report of a fought battle
// and the cancellation of a skipped one.
#pragma once

#include <vector>

namespace zarn {

class BattleCGMessage {
public:
  // 4052: BattleManager::endBattle with the report's scrambled bytes.
  static void CG_BATTLE_END(const std::vector<unsigned char>& report);
  // 4053: BattleManager::cancelBattle.
  static void CG_BATTLE_CANCEL();
};

}  // namespace zarn
