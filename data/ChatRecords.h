// What the chat model keeps of each message: the fields of a chat push, in
// the order it carries them, plus the number the model gave it.
#pragma once

#include <cstdint>
#include <string>

#include "data/BaseData.h"

namespace zarn {

// 8 is the view that shows every message; any other scope (world) is kept
// only among all messages.
enum EChatScope : int {
  kChatScopePrivate = 1,
  kChatScopeGuild = 2,
  kChatScopeAlliance = 4,
  kChatScopeAll = 8,
};

struct SChatMsg {
  int seq = 0;
  int scope = 0;
  int16_t code = 0;
  int64_t senderId = 0;
  std::string senderName;
  int64_t secondId = 0;
  std::string text;
  int64_t thirdId = 0;
  std::string thirdText;
  int64_t timeMs = 0;  // milliseconds since the epoch: past 32 bits
};

}  // namespace zarn
