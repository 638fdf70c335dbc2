/*
 * Binds the player message table to PlayerHandler, with PlayerWire.h giving the record layouts.
 */
#include "net/protocol/PlayerGCMessage.h"

#include "net/protocol/PlayerHandler.h"
#include "net/protocol/PlayerWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(PlayerGCMessage, PlayerHandler, ZARN_PLAYER_GC_MESSAGES)

}  // namespace zarn
