/*
 * Defines the quest family's replies from the header's list, with QuestHandler as their handler.
 */
#include "net/protocol/QuestGCMessage.h"

#include "net/protocol/QuestHandler.h"
#include "net/protocol/QuestWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(QuestGCMessage, QuestHandler, ZARN_QUEST_GC_MESSAGES)

}  // namespace zarn
