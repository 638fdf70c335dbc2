/*
 * Files each chat message into a list of all messages and into the lists its scope belongs to,
 * then announces it on the bus. The friend and black lists share one set of helpers, and their
 * single-player edits each dispatch a change event. reset empties everything for the next login
 * without dispatching anything.
 */
#include "data/ChatModel.h"

#include <algorithm>

#include "core/ResponderManager.h"
#include "net/protocol/ChatCGMessage.h"

namespace zarn {
namespace {

// The 31st message drops the 5 oldest and leaves 26, so a full list is next trimmed five messages
// later.
void storeTrimmed(std::vector<SChatMsg>& list, const SChatMsg& msg) {
  list.push_back(msg);
  if (list.size() > ChatModel::kMaxMsgs) list.erase(list.begin(), list.begin() + ChatModel::kTrimMsgs);
}

bool holds(const std::vector<KeyValuePairLongStringData>& list, int64_t playerId) {
  return std::any_of(list.begin(), list.end(),
                     [playerId](const KeyValuePairLongStringData& entry) { return entry.id == playerId; });
}

// Duplicates are not checked: a player added twice has two entries, and one removal leaves the
// other, so holds still finds the player.
void append(std::vector<KeyValuePairLongStringData>& list, int64_t playerId, const std::string& name) {
  KeyValuePairLongStringData entry;
  entry.id = playerId;
  entry.name = name;
  list.push_back(entry);
}

void removeFirst(std::vector<KeyValuePairLongStringData>& list, int64_t playerId) {
  auto found = std::find_if(list.begin(), list.end(), [playerId](const KeyValuePairLongStringData& entry) {
    return entry.id == playerId;
  });
  if (found != list.end()) list.erase(found);
}

}  // namespace

void ChatModel::saveChatMsg(int scope, short code, int64_t senderId, const std::string& senderName,
                            int64_t secondId, const std::string& text, int64_t thirdId,
                            const std::string& thirdText, int64_t timeMs) {
  SChatMsg msg;
  // The first message after a reset gets 1. The copies in the different lists share the number.
  msg.seq = ++m_seq;
  msg.scope = scope;
  msg.code = code;
  msg.senderId = senderId;
  msg.senderName = senderName;
  msg.secondId = secondId;
  msg.text = text;
  msg.thirdId = thirdId;
  msg.thirdText = thirdText;
  msg.timeMs = timeMs;

  storeTrimmed(m_allMsgs, msg);
  // A guild message lands in three lists: all, alliance and guild. isMsgValidInScope must follow
  // the same rule, or a view would disagree with its list.
  if (scope == kChatScopeAlliance || scope == kChatScopeGuild) storeTrimmed(m_allianceMsgs, msg);
  if (scope == kChatScopeGuild) storeTrimmed(m_guildMsgs, msg);
  if (scope == kChatScopePrivate) storeTrimmed(m_privateMsgs, msg);
  // The receivers get the local copy, which no store during the dispatch
  // can move.
  const SChatMsg* sent = &msg;
  ResponderManager::dispatch<kEventChatMsg>(sent);
}

// The scopes are compared as whole values, not as bits. A guild message (2) passes in the alliance
// view (4), but an alliance message does not pass in the guild view.
bool ChatModel::isMsgValidInScope(int msgScope, EChatScope view) {
  return msgScope == view || view == kChatScopeAll ||
         (msgScope == kChatScopeGuild && view == kChatScopeAlliance);
}

void ChatModel::reqAddressList() {
  if (m_addressRequested) return;
  // Stays set whatever becomes of the two requests; reset is what allows another try.
  m_addressRequested = true;
  ChatCGMessage::CG_BLACK_LIST();
  ChatCGMessage::CG_ADDRESSBOOK_LIST();
}

bool ChatModel::isPlayerInFriendList(int64_t playerId) const { return holds(m_friends, playerId); }

bool ChatModel::isPlayerInBlackList(int64_t playerId) const { return holds(m_blacklist, playerId); }

void ChatModel::addPlayerInFriendList(int64_t playerId, const std::string& name) {
  append(m_friends, playerId, name);
  // Sent after the change, so receivers that read the list see the new entry.
  ResponderManager::dispatch<kEventFriendListChanged>();
}

void ChatModel::addPlayerInBlackList(int64_t playerId, const std::string& name) {
  append(m_blacklist, playerId, name);
  ResponderManager::dispatch<kEventBlackListChanged>();
}

void ChatModel::removePlayerInFriendList(int64_t playerId) {
  removeFirst(m_friends, playerId);
  // Goes out even when the player was not in the list.
  ResponderManager::dispatch<kEventFriendListChanged>();
}

void ChatModel::removePlayerInBlackList(int64_t playerId) {
  removeFirst(m_blacklist, playerId);
  ResponderManager::dispatch<kEventBlackListChanged>();
}

void ChatModel::reset() {
  m_addressRequested = false;
  m_seq = 0;
  m_allMsgs.clear();
  m_allianceMsgs.clear();
  m_guildMsgs.clear();
  m_privateMsgs.clear();
  m_friends.clear();
  m_blacklist.clear();
}

}  // namespace zarn
