// Requests of the chat family: chat messages in four scopes (GM commands
// among them), the black list and address book, and reports of players.
#pragma once

#include <string>

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_CHAT_CG_MESSAGES(X, CHECKED)                                                                \
  /* The chat window (target empty and 0 outside private chat), or the GM console (scope 1, no */        \
  /* target, gm true). */                                                                                \
  X(1053, CG_CHAT_MSG, int /*scope*/, const std::string& /*targetName*/, long long /*targetId*/,         \
    const std::string& /*senderName*/, long long /*senderId*/, const std::string& /*text*/, bool /*gm*/) \
  /* Block a player from the player card. */                                                             \
  X(1059, CG_SHIELD_MSG, long long /*playerId*/)                                                         \
  /* Unblock from a black-list cell. */                                                                  \
  X(1060, CG_UNSHIELD_MSG, long long /*playerId*/)                                                       \
  /* ChatModel / MailModel::reqAddressList, once each per login. */                                      \
  X(1061, CG_BLACK_LIST)                                                                                 \
  /* Add a friend from the player card. */                                                               \
  X(1063, CG_ADD_ADDRESSBOOK, long long /*playerId*/)                                                    \
  /* Remove a friend from the player card. */                                                            \
  X(1064, CG_REMOVE_ADDRESSBOOK, long long /*playerId*/)                                                 \
  /* Right after 1061. */                                                                                \
  X(1065, CG_ADDRESSBOOK_LIST)                                                                           \
  /* The player card's report button (empty reason, 0). */                                               \
  X(1067, CG_REPORT_MSG, long long /*playerId*/, const std::string& /*playerName*/,                      \
    const std::string& /*reason*/, long long /*value*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(ChatRequests, ZARN_CHAT_CG_MESSAGES)

class ChatCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_CHAT_CG_MESSAGES)
};

}  // namespace zarn
