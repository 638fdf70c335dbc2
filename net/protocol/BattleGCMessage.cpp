/*
 * Defines BattleGCMessage from its message list, with BattleHandler as receiver.
 */
#include "net/protocol/BattleGCMessage.h"

#include "net/protocol/BattleHandler.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(BattleGCMessage, BattleHandler, ZARN_BATTLE_GC_MESSAGES)

}  // namespace zarn
