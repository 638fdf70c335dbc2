/*
 * Expands the guild request list into the definitions of GuildCGMessage's senders.
 */
#include "net/protocol/GuildCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(GuildCGMessage, GuildRequests, ZARN_GUILD_CG_MESSAGES)

}  // namespace zarn
