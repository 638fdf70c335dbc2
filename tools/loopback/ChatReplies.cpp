#include "tools/loopback/ChatReplies.h"

#include "net/ByteArray.h"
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
  server.on(1053, [&state](const Frame& frame, LoopbackGameServer& peer) {
    int scope = 0;
    std::string targetName, senderName, text;
    long long targetId = 0, senderId = 0;
    bool gm = false;
    if (!readRequestValues(frame, scope, targetName, targetId, senderName, senderId, text, gm)) return;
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
  server.on(1061,
            [&state](const Frame&, LoopbackGameServer& peer) { sendList(peer, 1062, state.blacklist); });
  server.on(1065, [&state](const Frame&, LoopbackGameServer& peer) { sendList(peer, 1066, state.friends); });
  server.on(1351, [&state](const Frame& frame, LoopbackGameServer& peer) {
    short type = 0;
    if (!readRequestValues(frame, type)) return;
    ByteArray body;
    writeWire(body, type);
    writeWire(body, 0);
    writeWire(body, state.mailLists[type]);
    peer.send(1352, bytesOf(body));
  });
  server.on(1353, [&state](const Frame& frame, LoopbackGameServer& peer) {
    std::string uuid;
    if (!readRequestValues(frame, uuid)) return;
    auto found = state.mails.find(uuid);
    if (found == state.mails.end()) return;
    ByteArray body;
    writeWire(body, found->second);
    peer.send(1355, bytesOf(body));
  });
  server.on(1362, [&state](const Frame&, LoopbackGameServer& peer) {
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
