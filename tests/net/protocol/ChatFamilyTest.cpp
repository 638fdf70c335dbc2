// The chat family: request bytes, what each reply reads, and what the
// replies leave in the chat model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ChatModel.h"
#include "data/MailModel.h"
#include "net/protocol/ChatCGMessage.h"
#include "net/protocol/ChatGCMessage.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/ProtocolFixture.h"
#include "net/protocol/SharedRecords.h"

namespace zarn {
namespace {

using test::EventRecorder;
using test::HexBody;

// Checks chat traffic in both directions: request functions are compared with the bytes they put
// on the wire, and raw reply bodies go through deliver() to see which events rise and what the
// ChatModel then holds. A test that looks at outgoing frames has to connect() first; delivering a
// reply needs no connection. Decoding alone is checked through readReply(), without the model.
// Numbers are little-endian and strings are led by a two-byte length.
class ChatFamilyTest : public test::ProtocolTest {
protected:
  // Writes the fields of 1054 in wire order, each as wide as its argument's type. A plain 7 would
  // take four bytes instead of two and shift what follows, hence the cast; the LL suffixes make
  // the ids eight bytes.
  void chatBody(ByteArray& body, int scope, const std::string& text, long long timeMs) {
    writeWire(body, scope);
    writeWire(body, static_cast<short>(7));
    writeWire(body, 0x1001LL);
    writeWire(body, "Rex");
    writeWire(body, 0x2002LL);
    writeWire(body, text);
    writeWire(body, 0x3003LL);
    writeWire(body, "extra");
    writeWire(body, timeMs);
  }

  ChatModel chat;
};

TEST_F(ChatFamilyTest, RequestBytes) {
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  // A frame is a four-byte length that counts itself, a two-byte id and the body. For
  // CG_REPORT_MSG that is 6 for the header, 8 for the 7, 3 for "a", 2 for the empty string and 8
  // for the 0: 27, or 1B.
  const Case cases[] = {
      // A GM command: scope 1, no target, the last byte 1.
      {[] { ChatCGMessage::CG_CHAT_MSG(1, "", 0, "Rex", 0x1001, "!gold", true); },
       "29 00 00 00 1D 04 01 00 00 00 00 00 00 00 00 00 00 00 00 00 03 00 52 65 78 01 10 00 00 00 00 00 00 "
       "05 00 21 67 6F 6C 64 01"},
      {[] { ChatCGMessage::CG_SHIELD_MSG(5); }, "0E 00 00 00 23 04 05 00 00 00 00 00 00 00"},
      {[] { ChatCGMessage::CG_UNSHIELD_MSG(-1); }, "0E 00 00 00 24 04 FF FF FF FF FF FF FF FF"},
      {[] { ChatCGMessage::CG_BLACK_LIST(); }, "06 00 00 00 25 04"},
      {[] { ChatCGMessage::CG_ADD_ADDRESSBOOK(2); }, "0E 00 00 00 27 04 02 00 00 00 00 00 00 00"},
      {[] { ChatCGMessage::CG_REMOVE_ADDRESSBOOK(3); }, "0E 00 00 00 28 04 03 00 00 00 00 00 00 00"},
      {[] { ChatCGMessage::CG_ADDRESSBOOK_LIST(); }, "06 00 00 00 29 04"},
      {[] { ChatCGMessage::CG_REPORT_MSG(7, "a", "", 0); },
       "1B 00 00 00 2B 04 07 00 00 00 00 00 00 00 01 00 61 00 00 00 00 00 00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(ChatFamilyTest, WhatEachReplyReads) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  // The last eight bytes of 1054 are 0x18BCFE56800, which is 1700000000000. The final FF of 1056
  // reads as 255 and not -1, since that byte is unsigned. A list is a four-byte count followed by
  // its records.
  const Case cases[] = {
      {1054,
       "02 00 00 00 07 00 01 00 00 00 00 00 00 00 01 00 61 02 00 00 00 00 00 00 00 02 00 68 69 03 00 00 00 "
       "00 00 00 00 00 00 00 68 E5 CF 8B 01 00 00",
       "(2, 7, 1, \"a\", 2, \"hi\", 3, \"\", 1700000000000)"},
      {1056,
       "01 00 00 00 02 00 00 00 00 00 00 00 01 00 61 03 00 00 00 00 00 00 00 00 00 04 00 00 00 00 00 00 00 "
       "FF",
       "(1, 2, \"a\", 3, \"\", 4, 255)"},
      {1062, "01 00 00 00 09 00 00 00 00 00 00 00 01 00 62", "([{id=9, name=\"b\"}])"},
      {1066, "00 00 00 00", "([])"},
  };
  // Ties the table to the family: a reply added without a case here fails the test before a body
  // is read.
  ASSERT_EQ(ChatGCMessage::messages().size(), std::size(cases));
  for (const Case& c : cases) EXPECT_EQ(test::readReply(c.id, c.body), c.read) << c.id;
}

TEST_F(ChatFamilyTest, AGuildMessageReachesTheModelOnceWithItsMillisecondTime) {
  EventRecorder events({kEventChatMsg});
  ByteArray body;
  // Scope 2 has to show in both the guild and the alliance view. The time ends in 123 so that a
  // cut to whole seconds would be noticed.
  chatBody(body, 2, "hello guild", 1700000000123LL);
  deliver(1054, body);
  EXPECT_EQ(events.seen, std::vector<std::string>{"1054"});
  ASSERT_EQ(chat.getMsgList().size(), 1u);
  EXPECT_EQ(chat.getGuildMsg().size(), 1u);
  EXPECT_EQ(chat.getAllianceMsg().size(), 1u);
  EXPECT_TRUE(chat.getPrivateMsg().empty());
  const SChatMsg& msg = chat.getGuildMsg()[0];
  EXPECT_EQ(msg.code, 7);
  EXPECT_EQ(msg.senderId, 0x1001);
  EXPECT_EQ(msg.senderName, "Rex");
  EXPECT_EQ(msg.secondId, 0x2002);
  EXPECT_EQ(msg.text, "hello guild");
  EXPECT_EQ(msg.thirdId, 0x3003);
  EXPECT_EQ(msg.thirdText, "extra");
  EXPECT_EQ(msg.timeMs, 1700000000123LL);
}

TEST_F(ChatFamilyTest, AShortChatPushIsDroppedAndStoresNothing) {
  EventRecorder events({kEventChatMsg});
  ByteArray whole;
  chatBody(whole, 8, "x", 1);
  // With a one-letter text the body is 53 bytes; passing 52 leaves seven of the eight time bytes.
  // The fields before it are complete, yet none of them may reach the model.
  deliver(1054, HexBody(whole, whole.size() - 1));
  EXPECT_TRUE(events.seen.empty());
  EXPECT_TRUE(chat.getMsgList().empty());
}

TEST_F(ChatFamilyTest, VoiceChatRaisesItsEventAndStoresNothing) {
  EventRecorder events({kEventChatMsg, kEventVoiceChat});
  deliver(1056,
          "01 00 00 00 02 00 00 00 00 00 00 00 01 00 61 03 00 00 00 00 00 00 00 00 00 04 00 00 00 00 00 00 "
          "00 01");
  EXPECT_EQ(events.seen, std::vector<std::string>{"1056"});
  EXPECT_TRUE(chat.getMsgList().empty());
}

TEST_F(ChatFamilyTest, FullListsReplaceTheModelsLists) {
  EventRecorder events({kEventBlackList, kEventAddressbookList});
  // Seeds that the replies must wipe out: merging would leave three friends instead of two, and
  // one blocked player instead of none.
  chat.addPlayerInFriendList(1, "old");
  chat.addPlayerInBlackList(2, "old");
  deliver(1066, "02 00 00 00 05 00 00 00 00 00 00 00 01 00 61 06 00 00 00 00 00 00 00 01 00 62");
  deliver(1062, "00 00 00 00");
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1066", "1062"}));
  ASSERT_EQ(chat.getFriendList().size(), 2u);
  EXPECT_EQ(chat.getFriendList()[1].id, 6);
  EXPECT_EQ(chat.getFriendList()[1].name, "b");
  EXPECT_FALSE(chat.isPlayerInFriendList(1));
  EXPECT_TRUE(chat.getBlackList().empty());
}

TEST_F(ChatFamilyTest, BothModelsAskForTheAddressBookOnceEachOverTheWire) {
  connect();
  MailModel mail;
  // Three calls end in four frames, two pairs of 1061 and then 1065. A pair for each call would
  // make six.
  chat.reqAddressList();
  mail.reqAddressList();
  chat.reqAddressList();
  EXPECT_EQ(sentFrames(4), (std::vector<std::string>{"06 00 00 00 25 04", "06 00 00 00 29 04",
                                                     "06 00 00 00 25 04", "06 00 00 00 29 04"}));
}

}  // namespace
}  // namespace zarn
