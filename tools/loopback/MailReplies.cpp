/*
 * Registers the handlers for the mail requests that write to the shared chat state. A mail lives
 * there twice under one uuid: its contents in mails, its line in a list of mailLists, and the
 * handlers keep both in step. They hold the state by reference, so it must outlive them.
 */
#include "tools/loopback/MailReplies.h"

#include <algorithm>
#include <vector>

#include "net/protocol/MailCGMessage.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/ChatReplies.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {

namespace {

// A receiver the server knows: by id when one was given, else by name.
bool knows(const ChatServerState& state, long long id, const std::string& name) {
  // A non-zero id decides alone: when it is unknown, a matching name does not help.
  if (id != 0) return state.players.count(id) != 0;
  return std::any_of(state.players.begin(), state.players.end(),
                     [&name](const auto& player) { return player.second.name == name; });
}

// Erases the mail and its line in whichever lists hold it, so no line is left pointing at a
// missing mail. An unknown uuid changes nothing.
void eraseMail(ChatServerState& state, const std::string& uuid) {
  state.mails.erase(uuid);
  for (auto& [type, lines] : state.mailLists)
    lines.erase(std::remove_if(lines.begin(), lines.end(), [&uuid](const auto& l) { return l.uuid == uuid; }),
                lines.end());
}

}  // namespace

void installMailReplies(LoopbackGameServer& server, ChatServerState& state) {
  server.on<MailRequests::CG_SEND_MAIL>([&state](LoopbackGameServer& peer, long long receiverId,
                                                 const std::string& receiverName, const std::string& title,
                                                 const std::string& text) {
    // Recorded before the receiver is checked, so sentMails also holds the refused ones.
    state.sentMails.push_back({receiverId, receiverName, title, text});
    const bool known = knows(state, receiverId, receiverName);
    reply<&MailHandler::GC_SEND_MAIL>(peer, known, std::string(known ? kMailSentText : kMailNoReceiverText));
  });
  server.on<MailRequests::CG_DEL_MAIL>([&state](LoopbackGameServer& peer, const std::string& uuid) {
    eraseMail(state, uuid);
    reply<&MailHandler::GC_DEL_MAIL>(peer, uuid);
  });
  server.on<MailRequests::CG_DEL_ALL_MAIL>(
      [&state](LoopbackGameServer&, const std::vector<std::string>& uuids) {
        for (const std::string& uuid : uuids) eraseMail(state, uuid);
      });
  server.on<MailRequests::CG_GET_MAIL_ATTACHMENT>([&state](LoopbackGameServer&, const std::string& uuid) {
    state.takenAttachments.push_back(uuid);
    auto found = state.mails.find(uuid);
    // The mail and its line stay readable; only their attachment marks go down.
    if (found != state.mails.end()) found->second.attachmentValid = false;
    for (auto& [type, lines] : state.mailLists)
      for (MailListInfoData& line : lines)
        if (line.uuid == uuid) line.attachmentMark = false;
  });
}

}  // namespace zarn::loopback
