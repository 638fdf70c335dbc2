#include "tools/loopback/ChatReplies.h"

#include "net/protocol/ChatCGMessage.h"
#include "net/protocol/MailCGMessage.h"
#include "net/protocol/MailWire.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {
void installChatReplies(LoopbackGameServer& server, ChatServerState& state) {
  server.on<ChatRequests::CG_CHAT_MSG>(
      [&state](LoopbackGameServer& peer, int scope, const std::string& targetName, long long targetId,
               const std::string& senderName, long long senderId, const std::string& text, bool gm) {
        state.chatTexts.push_back(text);
        state.gmFlags.push_back(gm);
        replyWith(peer, 1054, scope, static_cast<short>(0), senderId, senderName, targetId, text, 0LL,
                  targetName, state.nowMs);
      });
  server.on<ChatRequests::CG_BLACK_LIST>(
      [&state](LoopbackGameServer& peer) { replyWith(peer, 1062, state.blacklist); });
  server.on<ChatRequests::CG_ADDRESSBOOK_LIST>(
      [&state](LoopbackGameServer& peer) { replyWith(peer, 1066, state.friends); });
  server.on<MailRequests::CG_MAIL_LIST>([&state](LoopbackGameServer& peer, short type) {
    replyWith(peer, 1352, type, 0, state.mailLists[type]);
  });
  server.on<MailRequests::CG_READ_MAIL>([&state](LoopbackGameServer& peer, const std::string& uuid) {
    auto found = state.mails.find(uuid);
    if (found == state.mails.end()) return;
    replyWith(peer, 1355, found->second);
  });
  server.on<MailRequests::CG_OPEN_MAIL_PANEL>([&state](LoopbackGameServer& peer) {
    std::vector<KeyValuePairIntData> counts;
    for (const auto& [type, lines] : state.mailLists) {
      counts.emplace_back();
      counts.back().key = type;
      counts.back().value = static_cast<int>(lines.size());
    }
    replyWith(peer, 1363, counts);
  });
}

}  // namespace zarn::loopback
