/*
 * Answers chat, address book, player card and mail requests out of one ChatServerState. The
 * handlers hold that state by reference, so it must live as long as the server can call them, and
 * a test may change it between requests. Changes to the friends and the black list send nothing
 * back; they show when the list is next asked for.
 */
#include "tools/loopback/ChatReplies.h"

#include <algorithm>

#include "net/protocol/ChatCGMessage.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/HumanWire.h"
#include "net/protocol/MailCGMessage.h"
#include "net/protocol/MailWire.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {

namespace {

// Drops each entry with this id; an id the list lacks leaves it unchanged.
void erasePlayer(std::vector<KeyValuePairLongStringData>& list, long long id) {
  list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.id == id; }),
             list.end());
}

// Erasing first keeps an id from standing in the list twice: adding 5 to {5, 7} gives {7, 5}. An
// id missing from state.players is still added, with the entry's default name.
void addPlayer(std::vector<KeyValuePairLongStringData>& list, const ChatServerState& state, long long id) {
  erasePlayer(list, id);
  KeyValuePairLongStringData entry;
  entry.id = id;
  auto known = state.players.find(id);
  if (known != state.players.end()) entry.name = known->second.name;
  list.push_back(entry);
}

}  // namespace

void installChatReplies(LoopbackGameServer& server, ChatServerState& state) {
  server.on<ChatRequests::CG_CHAT_MSG>(
      [&state](LoopbackGameServer& peer, int scope, const std::string& targetName, long long targetId,
               const std::string& senderName, long long senderId, const std::string& text, bool gm) {
        // Text and flag are pushed together, so the same index in both lists belongs to one
        // message.
        state.chatTexts.push_back(text);
        state.gmFlags.push_back(gm);
        reply<&ChatHandler::GC_CHAT_MSG>(peer, scope, short{0}, senderId, senderName, targetId, text, 0LL,
                                         targetName, state.nowMs);
      });
  server.on<ChatRequests::CG_BLACK_LIST>(
      [&state](LoopbackGameServer& peer) { reply<&ChatHandler::GC_BLACK_LIST>(peer, state.blacklist); });
  server.on<ChatRequests::CG_ADDRESSBOOK_LIST>(
      [&state](LoopbackGameServer& peer) { reply<&ChatHandler::GC_ADDRESSBOOK_LIST>(peer, state.friends); });
  server.on<ChatRequests::CG_SHIELD_MSG>(
      [&state](LoopbackGameServer&, long long id) { addPlayer(state.blacklist, state, id); });
  server.on<ChatRequests::CG_UNSHIELD_MSG>(
      [&state](LoopbackGameServer&, long long id) { erasePlayer(state.blacklist, id); });
  server.on<ChatRequests::CG_ADD_ADDRESSBOOK>(
      [&state](LoopbackGameServer&, long long id) { addPlayer(state.friends, state, id); });
  server.on<ChatRequests::CG_REMOVE_ADDRESSBOOK>(
      [&state](LoopbackGameServer&, long long id) { erasePlayer(state.friends, id); });
  server.on<HumanRequests::CG_QUERY_OTHER_ROLE_INFO>([&state](LoopbackGameServer& peer, long long id) {
    auto found = state.players.find(id);
    if (found != state.players.end()) reply<&HumanHandler::GC_OTHER_ROLE_INFO>(peer, found->second);
  });
  server.on<MailRequests::CG_MAIL_LIST>([&state](LoopbackGameServer& peer, short type) {
    // operator[] adds an empty list for a type not yet held. Asking for type 3 therefore gets an
    // empty answer, and later panel answers count type 3 with 0.
    reply<&MailHandler::GC_MAIL_LIST>(peer, type, 0, state.mailLists[type]);
  });
  server.on<MailRequests::CG_READ_MAIL>([&state](LoopbackGameServer& peer, const std::string& uuid) {
    auto found = state.mails.find(uuid);
    if (found == state.mails.end()) return;
    reply<&MailHandler::GC_READ_MAIL>(peer, found->second);
  });
  server.on<MailRequests::CG_OPEN_MAIL_PANEL>([&state](LoopbackGameServer& peer) {
    std::vector<KeyValuePairIntData> counts;
    // Counts all lines of a type, read or not, in ascending order of type.
    for (const auto& [type, lines] : state.mailLists) {
      counts.emplace_back();
      counts.back().key = type;
      counts.back().value = static_cast<int>(lines.size());
    }
    reply<&MailHandler::GC_OPEN_MAIL_PANEL>(peer, counts);
  });
}

}  // namespace zarn::loopback
