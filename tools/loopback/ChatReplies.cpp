#include "tools/loopback/ChatReplies.h"

#include "net/ByteArray.h"
#include "net/protocol/ChatCGMessage.h"
#include "net/protocol/MailCGMessage.h"
#include "net/protocol/MailWire.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {
namespace {

void sendList(LoopbackGameServer& server, short id, const std::vector<KeyValuePairLongStringData>& players) {
  ByteArray body;
  writeWire(body, players);
  server.send(id, bytesOf(body));
}

}  // namespace

void installChatReplies(LoopbackGameServer& server, ChatServerState& state) {
  server.on<ChatRequests::CG_CHAT_MSG>(
      [&state](LoopbackGameServer& peer, int scope, const std::string& targetName, long long targetId,
               const std::string& senderName, long long senderId, const std::string& text, bool gm) {
        state.chatTexts.push_back(text);
        state.gmFlags.push_back(gm);
        ByteArray body;
        writeWire(body, scope);
        writeWire(body, static_cast<short>(0));
        writeWire(body, senderId);
        writeWire(body, senderName);
        writeWire(body, targetId);
        writeWire(body, text);
        writeWire(body, 0LL);
        writeWire(body, targetName);
        writeWire(body, state.nowMs);
        peer.send(1054, bytesOf(body));
      });
  server.on<ChatRequests::CG_BLACK_LIST>(
      [&state](LoopbackGameServer& peer) { sendList(peer, 1062, state.blacklist); });
  server.on<ChatRequests::CG_ADDRESSBOOK_LIST>(
      [&state](LoopbackGameServer& peer) { sendList(peer, 1066, state.friends); });
  server.on<MailRequests::CG_MAIL_LIST>([&state](LoopbackGameServer& peer, short type) {
    ByteArray body;
    writeWire(body, type);
    writeWire(body, 0);
    writeWire(body, state.mailLists[type]);
    peer.send(1352, bytesOf(body));
  });
  server.on<MailRequests::CG_READ_MAIL>([&state](LoopbackGameServer& peer, const std::string& uuid) {
    auto found = state.mails.find(uuid);
    if (found == state.mails.end()) return;
    ByteArray body;
    writeWire(body, found->second);
    peer.send(1355, bytesOf(body));
  });
  server.on<MailRequests::CG_OPEN_MAIL_PANEL>([&state](LoopbackGameServer& peer) {
    std::vector<KeyValuePairIntData> counts;
    for (const auto& [type, lines] : state.mailLists) {
      counts.emplace_back();
      counts.back().key = type;
      counts.back().value = static_cast<int>(lines.size());
    }
    ByteArray body;
    writeWire(body, counts);
    peer.send(1363, bytesOf(body));
  });
}

}  // namespace zarn::loopback
