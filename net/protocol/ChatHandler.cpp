/*
 * Forwards chat messages and the two player lists to ChatModel. Each list is stored before its
 * event is raised, so a listener finds the new one in the model.
 */
#include "net/protocol/ChatHandler.h"

#include "core/ResponderManager.h"
#include "data/ChatModel.h"

namespace zarn {

void ChatHandler::GC_CHAT_MSG(int scope, short code, long long senderId, const std::string& senderName,
                              long long secondId, const std::string& text, long long thirdId,
                              const std::string& thirdText, long long timeMs) {
  if (ChatModel* chat = ChatModel::Instance())
    chat->saveChatMsg(scope, code, senderId, senderName, secondId, text, thirdId, thirdText, timeMs);
}

// The unnamed parameters have to stay although nothing uses them: the message is read according to
// what this handler takes.
void ChatHandler::GC_VOICE_CHAT(int, long long, const std::string&, long long, const std::string&, long long,
                                unsigned char) {
  ResponderManager::dispatch<kEventVoiceChat>();
}

// An empty list is passed on like any other, and the event follows even when there is no model.
void ChatHandler::GC_BLACK_LIST(const std::vector<KeyValuePairLongStringData>& players) {
  if (ChatModel* chat = ChatModel::Instance()) chat->saveBlackList(players);
  ResponderManager::dispatch<kEventBlackList>();
}

void ChatHandler::GC_ADDRESSBOOK_LIST(const std::vector<KeyValuePairLongStringData>& players) {
  if (ChatModel* chat = ChatModel::Instance()) chat->saveFriendList(players);
  ResponderManager::dispatch<kEventAddressbookList>();
}

}  // namespace zarn
