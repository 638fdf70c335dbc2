/*
 * Passes battle documents to BattleManager, then opens the fight screen or raises the result
 * event. A missing manager is logged and does not stop that second step.
 */
#include "net/protocol/BattleHandler.h"

#include "battle/BattleManager.h"
#include "core/ResponderManager.h"
#include "platform/Log.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

void BattleHandler::GC_BATTLE_START(const std::string& info, const std::string& attackTroop,
                                    const std::string& defendTroop) {
  if (BattleManager* battle = BattleManager::Instance()) {
    // Only kRefused keeps the screen closed; any other outcome of startBattle falls through to
    // showFightModule.
    if (battle->startBattle(info, attackTroop, defendTroop) == BattleManager::Start::kRefused) return;
  } else {
    plat::log("[BattleHandler::GC_BATTLE_START] no battle manager");
  }
  if (ModuleManager* windows = ModuleManager::Instance()) windows->showFightModule();
}

void BattleHandler::GC_BATTLE_RESULT(const std::string& result) {
  if (BattleManager* battle = BattleManager::Instance()) {
    battle->doBattleResult(result);
  } else {
    plat::log("[BattleHandler::GC_BATTLE_RESULT] no battle manager");
  }
  // Raised after doBattleResult, so listeners are told once the manager has the result.
  ResponderManager::dispatch<kEventBattleResult>();
}

}  // namespace zarn
