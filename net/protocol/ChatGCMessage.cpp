/*
 * Generates the reading of the chat messages and hands them to ChatHandler.
 */
#include "net/protocol/ChatGCMessage.h"

#include "net/protocol/ChatHandler.h"
#include "net/protocol/SharedRecords.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(ChatGCMessage, ChatHandler, ZARN_CHAT_GC_MESSAGES)

}  // namespace zarn
