// Requests of the quest family, sent by the quest window.
#pragma once

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_QUEST_CG_MESSAGES(X, CHECKED)           \
  /* The growth quests (first and third tab). */     \
  X(1451, CG_GROWUP_QUEST_LIST)                      \
  /* Claims a finished growth quest. */              \
  X(1455, CG_FINISH_QUEST, int /*questId*/)          \
  /* No caller. */                                   \
  X(1456, CG_QUEST_LOOK, int /*questId*/)            \
  /* The daily quests (second tab). */               \
  X(1457, CG_DAILY_QUEST_LIST)                       \
  /* Claims a finished daily quest. */               \
  X(1460, CG_FINISH_DAILY_QUEST, int /*questId*/)    \
  /* No caller. */                                   \
  X(1461, CG_ACTIVITY_QUEST_LIST)                    \
  /* Claims a finished activity quest. */            \
  X(1464, CG_FINISH_ACTIVITY_QUEST, int /*questId*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(QuestRequests, ZARN_QUEST_CG_MESSAGES)

class QuestCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_QUEST_CG_MESSAGES)
};

}  // namespace zarn
