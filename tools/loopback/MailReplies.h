// The mail replies of the loopback game server that change its state:
// sending (1356 -> 1357, refused for a receiver it does not know),
// deleting one mail (1358 -> 1359) or a list of them (1360, no answer) and
// taking attachments (1354, no answer). The lists and mails are those of
// the chat state, which the reading replies serve.
#pragma once

#include <string>

namespace zarn::loopback {

class LoopbackGameServer;
struct ChatServerState;

// The texts of 1357.
inline constexpr const char* kMailSentText = "Mail sent";
inline constexpr const char* kMailNoReceiverText = "No such player";

void installMailReplies(LoopbackGameServer& server, ChatServerState& state);

}  // namespace zarn::loopback
