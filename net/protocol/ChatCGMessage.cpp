/*
 * Generates the chat family's request builders, one per listed row.
 */
#include "net/protocol/ChatCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(ChatCGMessage, ChatRequests, ZARN_CHAT_CG_MESSAGES)

}  // namespace zarn
