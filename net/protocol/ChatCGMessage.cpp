#include "net/protocol/ChatCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void ChatCGMessage::CG_CHAT_MSG(int scope, const std::string& targetName, long long targetId,
                                const std::string& senderName, long long senderId, const std::string& text,
                                bool gm) {
  sendRequest(1053, scope, targetName, targetId, senderName, senderId, text, gm);
}

void ChatCGMessage::CG_SHIELD_MSG(long long playerId) { sendRequest(1059, playerId); }

void ChatCGMessage::CG_UNSHIELD_MSG(long long playerId) { sendRequest(1060, playerId); }

void ChatCGMessage::CG_BLACK_LIST() { sendRequest(1061); }

void ChatCGMessage::CG_ADD_ADDRESSBOOK(long long playerId) { sendRequest(1063, playerId); }

void ChatCGMessage::CG_REMOVE_ADDRESSBOOK(long long playerId) { sendRequest(1064, playerId); }

void ChatCGMessage::CG_ADDRESSBOOK_LIST() { sendRequest(1065); }

void ChatCGMessage::CG_REPORT_MSG(long long playerId, const std::string& playerName,
                                  const std::string& reason, long long value) {
  sendRequest(1067, playerId, playerName, reason, value);
}

}  // namespace zarn
