/*
 * Defines the quest family's requests from the list in its header.
 */
#include "net/protocol/QuestCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(QuestCGMessage, QuestRequests, ZARN_QUEST_CG_MESSAGES)

}  // namespace zarn
