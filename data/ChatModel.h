// The chat messages since login, sorted by scope into short lists, and the
// player's friend and black lists. The chat handler stores every push here;
// the chat window and the HUD's chat line read the lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/BaseData.h"
#include "data/ChatRecords.h"

namespace zarn {

class ChatModel : public Singleton<ChatModel> {
public:
  // A list that grows past kMaxMsgs loses its kTrimMsgs oldest.
  static constexpr std::size_t kMaxMsgs = 30;
  static constexpr std::size_t kTrimMsgs = 5;

  ChatModel() = default;
  ~ChatModel() override = default;

  void saveChatMsg(int scope, short code, int64_t senderId, const std::string& senderName, int64_t secondId,
                   const std::string& text, int64_t thirdId, const std::string& thirdText, int64_t timeMs);

  // Both give every message, oldest first.
  const std::vector<SChatMsg>& getMsgList() const { return m_allMsgs; }
  const std::vector<SChatMsg>& getWorldMsg() const { return m_allMsgs; }
  const std::vector<SChatMsg>& getAllianceMsg() const { return m_allianceMsgs; }
  const std::vector<SChatMsg>& getGuildMsg() const { return m_guildMsgs; }
  const std::vector<SChatMsg>& getPrivateMsg() const { return m_privateMsgs; }

  // Guild messages show in the alliance view too.
  static bool isMsgValidInScope(int msgScope, EChatScope view);

  // The black list, then the address book: once per login.
  void reqAddressList();

  void saveFriendList(const std::vector<KeyValuePairLongStringData>& list) { m_friends = list; }
  void saveBlackList(const std::vector<KeyValuePairLongStringData>& list) { m_blacklist = list; }
  const std::vector<KeyValuePairLongStringData>& getFriendList() const { return m_friends; }
  const std::vector<KeyValuePairLongStringData>& getBlackList() const { return m_blacklist; }
  bool isPlayerInFriendList(int64_t playerId) const;
  bool isPlayerInBlackList(int64_t playerId) const;
  // The windows change the lists right after their request, without
  // waiting for the server; the next full list replaces them.
  void addPlayerInFriendList(int64_t playerId, const std::string& name);
  void addPlayerInBlackList(int64_t playerId, const std::string& name);
  void removePlayerInFriendList(int64_t playerId);
  void removePlayerInBlackList(int64_t playerId);

  void reset();

private:
  int m_seq = 0;
  bool m_addressRequested = false;
  std::vector<SChatMsg> m_allMsgs;
  std::vector<SChatMsg> m_allianceMsgs;
  std::vector<SChatMsg> m_guildMsgs;
  std::vector<SChatMsg> m_privateMsgs;
  std::vector<KeyValuePairLongStringData> m_friends;
  std::vector<KeyValuePairLongStringData> m_blacklist;
};

}  // namespace zarn
