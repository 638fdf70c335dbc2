// Requests of the chat family: chat messages in four scopes (GM commands
// among them), the black list and address book, and reports of players.
#pragma once

#include <string>

namespace zarn {

class ChatCGMessage {
public:
  // 1053: the chat window (target empty and 0 outside private chat), or the
  // GM console (scope 1, no target, gm true).
  static void CG_CHAT_MSG(int scope, const std::string& targetName, long long targetId,
                          const std::string& senderName, long long senderId, const std::string& text,
                          bool gm);
  // 1059: block a player from the player card.
  static void CG_SHIELD_MSG(long long playerId);
  // 1060: unblock from a black-list cell.
  static void CG_UNSHIELD_MSG(long long playerId);
  // 1061: ChatModel / MailModel::reqAddressList, once each per login.
  static void CG_BLACK_LIST();
  // 1063: add a friend from the player card.
  static void CG_ADD_ADDRESSBOOK(long long playerId);
  // 1064: remove a friend from the player card.
  static void CG_REMOVE_ADDRESSBOOK(long long playerId);
  // 1065: right after 1061.
  static void CG_ADDRESSBOOK_LIST();
  // 1067: the player card's report button (empty reason, 0).
  static void CG_REPORT_MSG(long long playerId, const std::string& playerName, const std::string& reason,
                            long long value);
};

}  // namespace zarn
