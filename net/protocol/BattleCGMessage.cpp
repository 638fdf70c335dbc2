/*
 * Expands the battle request list into the definitions behind BattleCGMessage.
 */
#include "net/protocol/BattleCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(BattleCGMessage, BattleRequests, ZARN_BATTLE_CG_MESSAGES)

}  // namespace zarn
