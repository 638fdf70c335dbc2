// The chat and mail replies of the loopback game server: chat messages are
// echoed back as pushes, the address book and black list come from the
// state, and mail lists and full mails are served from it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/MailRecords.h"
#include "data/PlayerRecords.h"

namespace zarn::loopback {

class LoopbackGameServer;

struct ChatServerState {
  // The time an echoed message carries, in milliseconds.
  long long nowMs = 1700000000000LL;
  std::vector<KeyValuePairLongStringData> friends;
  std::vector<KeyValuePairLongStringData> blacklist;
  // Mail list lines by mail type, and the full mails by uuid.
  std::map<short, std::vector<MailListInfoData>> mailLists;
  std::map<std::string, MailInfoData> mails;
  // Every 1053 as the server read it: the text and the GM flag.
  std::vector<std::string> chatTexts;
  std::vector<bool> gmFlags;
  // The players' cards (717 -> 718) by id; they also name the players
  // that friend requests and mail may reach.
  std::map<long long, QueryHumanInfoData> players;
  // Every 1356 as read: receiver id, receiver name, title, text.
  struct SentMail {
    long long receiverId = 0;
    std::string receiverName;
    std::string title;
    std::string text;
  };
  std::vector<SentMail> sentMails;
  // The uuids of 1354, in order.
  std::vector<std::string> takenAttachments;
};

// 1053 -> 1054, 1061 -> 1062, 1065 -> 1066, 1351 -> 1352, 1353 -> 1355 (a
// uuid the state does not hold gets no answer), 1362 -> 1363; the address
// book's changes 1059, 1060, 1063 and 1064 change the state without an
// answer; 717 -> 718 for a player of the state (no answer otherwise).
void installChatReplies(LoopbackGameServer& server, ChatServerState& state);

}  // namespace zarn::loopback
