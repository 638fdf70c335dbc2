/*
 * Expands the guild reply list into parsers that call GuildHandler.
 */
#include "net/protocol/GuildGCMessage.h"

#include "net/protocol/GuildHandler.h"
#include "net/protocol/GuildWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(GuildGCMessage, GuildHandler, ZARN_GUILD_GC_MESSAGES)

}  // namespace zarn
