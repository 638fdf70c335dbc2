// The chat model: lists by scope with their trim, the sequence numbers, the
// address-book request once per login, and the friend and black lists.
#include "data/ChatModel.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "core/ResponderManager.h"
#include "data/ModelFixture.h"
#include "support/SentRequests.h"

namespace zarn {
namespace {

// Records 1054 with the message it points at.
class ChatLog : public IResponder {
public:
  void listResponder() override { m_responderIds = {kEventChatMsg}; }
  void handleResponder(int id, ...) override {
    va_list args;
    va_start(args, id);
    // Variadic arguments carry no type, so this must name the same pointer type that the sender of
    // the event passes.
    const SChatMsg* msg = va_arg(args, const SChatMsg*);
    va_end(args);
    // Stores a copy, so the tests do not depend on how long the sender's message lives. A null
    // pointer is recorded as a default message, which keeps the number of calls right.
    seen.push_back(msg ? *msg : SChatMsg{});
  }
  std::vector<SChatMsg> seen;
};

class ChatModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResponderManager::add(&m_events);
    ResponderManager::add(&m_msgs);
  }
  // Only scope and text vary. The ids 11, 12 and 13 differ so that two swapped fields would fail
  // the field checks.
  void say(int scope, const std::string& text = "hi") {
    m_chat.saveChatMsg(scope, 3, 11, "Rex", 12, text, 13, "third", 1700000000123LL);
  }

  // Members are built in this order and destroyed in reverse, so the bus exists before the
  // receivers and the model and outlives them.
  ResponderManager m_bus;
  test::EventLog m_events{{kEventFriendListChanged, kEventBlackListChanged}, {}};
  ChatLog m_msgs;
  ChatModel m_chat;
  test::SentRequests m_sent;
};

TEST_F(ChatModelTest, AMessageKeepsEveryFieldAndReachesItsReceiversOnce) {
  say(kChatScopePrivate, "psst");
  // A private message goes into two lists, the full one and the private one, yet it is announced
  // once.
  ASSERT_EQ(m_msgs.seen.size(), 1u);
  const SChatMsg& msg = m_msgs.seen[0];
  EXPECT_EQ(msg.seq, 1);
  EXPECT_EQ(msg.scope, 1);
  EXPECT_EQ(msg.code, 3);
  EXPECT_EQ(msg.senderId, 11);
  EXPECT_EQ(msg.senderName, "Rex");
  EXPECT_EQ(msg.secondId, 12);
  EXPECT_EQ(msg.text, "psst");
  EXPECT_EQ(msg.thirdId, 13);
  EXPECT_EQ(msg.thirdText, "third");
  // Milliseconds since the epoch do not fit 32 bits.
  EXPECT_EQ(msg.timeMs, 1700000000123LL);
  EXPECT_EQ(m_chat.getPrivateMsg().size(), 1u);
  EXPECT_EQ(m_chat.getMsgList().size(), 1u);
}

TEST_F(ChatModelTest, EachScopeLandsInItsLists) {
  struct Case {
    int scope;
    std::size_t alliance, guild, priv;
  };
  // A guild message is also put in the alliance list, but an alliance message stays out of the
  // guild list. The full list takes every row, even those that reach no other list.
  const Case cases[] = {
      {kChatScopePrivate, 0, 0, 1},
      {kChatScopeGuild, 1, 1, 0},
      {kChatScopeAlliance, 1, 0, 0},
      {kChatScopeAll, 0, 0, 0},
      {16, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scope);
    m_chat.reset();
    say(c.scope);
    EXPECT_EQ(m_chat.getMsgList().size(), 1u);
    // The addresses are compared because the world view is the full list itself, so the two cannot
    // drift apart.
    EXPECT_EQ(&m_chat.getWorldMsg(), &m_chat.getMsgList());
    EXPECT_EQ(m_chat.getAllianceMsg().size(), c.alliance);
    EXPECT_EQ(m_chat.getGuildMsg().size(), c.guild);
    EXPECT_EQ(m_chat.getPrivateMsg().size(), c.priv);
  }
}

TEST_F(ChatModelTest, AListPastThirtyDropsItsFiveOldestAndNumbersGoOn) {
  for (int i = 1; i <= 30; ++i) say(kChatScopeAll, std::to_string(i));
  EXPECT_EQ(m_chat.getMsgList().size(), 30u);
  say(kChatScopeAll, "31");
  // The 31st message takes the list past 30, the five oldest go and 31 - 5 = 26 stay, with "6" now
  // in front. Sequence numbers do not follow the position, so the last is still 31.
  ASSERT_EQ(m_chat.getMsgList().size(), 26u);
  EXPECT_EQ(m_chat.getMsgList().front().text, "6");
  EXPECT_EQ(m_chat.getMsgList().back().seq, 31);
  EXPECT_TRUE(m_chat.getAllianceMsg().empty());
  EXPECT_TRUE(m_chat.getGuildMsg().empty());
  EXPECT_TRUE(m_chat.getPrivateMsg().empty());

  // Each list trims on its own.
  for (int i = 0; i < 31; ++i) say(kChatScopeGuild);
  EXPECT_EQ(m_chat.getGuildMsg().size(), 26u);
  EXPECT_EQ(m_chat.getAllianceMsg().size(), 26u);
  // Starting at 26, four pushes reach 30 and the fifth makes 31, which trims back to 26. Thirty
  // pushes are six such rounds, and the 31st leaves 27.
  EXPECT_EQ(m_chat.getMsgList().size(), 27u);  // from 26, back to 26 every fifth push

  m_chat.reset();
  EXPECT_TRUE(m_chat.getMsgList().empty());
  say(kChatScopeAll);
  // Reset also restarts the numbering, so a sequence number is unique only between two resets.
  EXPECT_EQ(m_chat.getMsgList().back().seq, 1);
}

TEST_F(ChatModelTest, GuildMessagesShowInTheAllianceViewButNotTheOtherWay) {
  struct Case {
    int msgScope;
    EChatScope view;
    bool shown;
  };
  // The rule is one-way: 2 shows in the alliance view, but 4 does not show in the guild view.
  // Message scopes are written as bare numbers, so a renumbered enum would be noticed here.
  const Case cases[] = {
      {2, kChatScopeAlliance, true}, {4, kChatScopeGuild, false}, {1, kChatScopePrivate, true},
      {16, kChatScopeAll, true},     {1, kChatScopeGuild, false}, {4, kChatScopeAlliance, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChatModel::isMsgValidInScope(c.msgScope, c.view), c.shown) << c.msgScope << " in " << c.view;
}

TEST_F(ChatModelTest, TheAddressBookIsAskedForOncePerLogin) {
  m_chat.reqAddressList();
  m_chat.reqAddressList();
  // The black list, then the address book.
  EXPECT_EQ(m_sent.takeIds(2), (std::vector<short>{1061, 1065}));
  // Reset lifts the once-only guard, so the next call sends both requests again.
  m_chat.reset();
  m_chat.reqAddressList();
  EXPECT_EQ(m_sent.takeIds(2), (std::vector<short>{1061, 1065}));
}

TEST_F(ChatModelTest, FriendAndBlackListsChangeLocallyAndTellTheirWindows) {
  KeyValuePairLongStringData amy;
  amy.id = 5;
  amy.name = "Amy";
  m_chat.saveFriendList({amy});
  EXPECT_TRUE(m_chat.isPlayerInFriendList(5));
  EXPECT_FALSE(m_chat.isPlayerInBlackList(5));

  m_chat.addPlayerInFriendList(5, "Amy");  // no check for a duplicate
  EXPECT_EQ(m_chat.getFriendList().size(), 2u);
  // With two entries for id 5, a removal takes out just one of them.
  m_chat.removePlayerInFriendList(5);
  EXPECT_EQ(m_chat.getFriendList().size(), 1u);
  m_chat.removePlayerInFriendList(99);  // no such entry: still told
  // One add and two removals make three; saveFriendList does not send this event.
  EXPECT_EQ(m_events.count(kEventFriendListChanged), 3u);

  // This id does not fit in 32 bits and its low half is just 1, so an id narrowed on storing would
  // no longer equal the one looked up.
  m_chat.addPlayerInBlackList(0x7000000000000001LL, "Bob");
  EXPECT_TRUE(m_chat.isPlayerInBlackList(0x7000000000000001LL));
  m_chat.removePlayerInBlackList(0x7000000000000001LL);
  EXPECT_FALSE(m_chat.isPlayerInBlackList(0x7000000000000001LL));
  EXPECT_EQ(m_events.count(kEventBlackListChanged), 2u);

  m_chat.reset();
  EXPECT_TRUE(m_chat.getFriendList().empty());
  EXPECT_TRUE(m_chat.getBlackList().empty());
}

}  // namespace
}  // namespace zarn
