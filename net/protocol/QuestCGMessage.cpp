#include "net/protocol/QuestCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void QuestCGMessage::CG_GROWUP_QUEST_LIST() { sendRequest(1451); }

void QuestCGMessage::CG_FINISH_QUEST(int questId) { sendRequest(1455, questId); }

void QuestCGMessage::CG_QUEST_LOOK(int questId) { sendRequest(1456, questId); }

void QuestCGMessage::CG_DAILY_QUEST_LIST() { sendRequest(1457); }

void QuestCGMessage::CG_FINISH_DAILY_QUEST(int questId) { sendRequest(1460, questId); }

void QuestCGMessage::CG_ACTIVITY_QUEST_LIST() { sendRequest(1461); }

void QuestCGMessage::CG_FINISH_ACTIVITY_QUEST(int questId) { sendRequest(1464, questId); }

}  // namespace zarn
