// What the chat family's replies do: every chat push goes to the chat
// model, which files, trims and announces it; the friend and black lists
// replace the model's.
#pragma once

#include <string>
#include <vector>

#include "data/BaseData.h"

namespace zarn {

class ChatHandler {
public:
  // 1054: ChatModel::saveChatMsg, which raises 1054.
  static void GC_CHAT_MSG(int scope, short code, long long senderId, const std::string& senderName,
                          long long secondId, const std::string& text, long long thirdId,
                          const std::string& thirdText, long long timeMs);
  // 1056: the fields are dropped; raises 1056.
  static void GC_VOICE_CHAT(int, long long, const std::string&, long long, const std::string&, long long,
                            unsigned char);
  // 1062: the black list; raises 1062.
  static void GC_BLACK_LIST(const std::vector<KeyValuePairLongStringData>& players);
  // 1066: the address book; raises 1066.
  static void GC_ADDRESSBOOK_LIST(const std::vector<KeyValuePairLongStringData>& players);
};

}  // namespace zarn
