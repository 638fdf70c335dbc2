// Requests of the battle family: the scrambled report of a fought battle
// and the cancellation of a skipped one.
#pragma once

#include <vector>

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_BATTLE_CG_MESSAGES(X, CHECKED)                            \
  /* BattleManager::endBattle with the report's scrambled bytes. */    \
  X(4052, CG_BATTLE_END, const std::vector<unsigned char>& /*report*/) \
  /* BattleManager::cancelBattle. */                                   \
  X(4053, CG_BATTLE_CANCEL)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(BattleRequests, ZARN_BATTLE_CG_MESSAGES)

class BattleCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_BATTLE_CG_MESSAGES)
};

}  // namespace zarn
