// Chat and mail over a real socket against the loopback game server: a chat
// message goes out and comes back as a push, the mail list arrives and a
// battle-report mail is read and its report parsed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ChatModel.h"
#include "data/MailModel.h"
#include "net/protocol/ChatCGMessage.h"
#include "net/protocol/GameServerFixture.h"
#include "net/protocol/MailCGMessage.h"
#include "tools/loopback/ChatReplies.h"

namespace zarn {
namespace {

using test::EventRecorder;

// Travels as the content of the mail and is parsed at the end of the mail test. The three damage
// values add up to 400 with 250 as the highest, and the report has one loss and one gain.
constexpr const char* kReport = R"({
  "result": 1,
  "atk_info": {"name": "Rex", "power": 1200},
  "dfd_info": {"name": "Amy", "power": 800},
  "reward": {"loss_honor": {"res": 7, "num": 30}, "reward_res": [{"res": 3, "num": 500}]},
  "detail": {"atk_count": [{"tid": 101, "dmg": 100}, {"tid": 102, "dmg": 250}, {"tid": 103, "dmg": 50}]}
})";

class ChatE2ETest : public test::GameServerTest {
protected:
  // The tests fill state after this call and read chatTexts back from it, so the replies and the
  // tests work on the same object.
  void SetUp() override {
    GameServerTest::SetUp();
    loopback::installChatReplies(peer, state);
  }

  ChatModel chat;
  MailModel mail;
  loopback::ChatServerState state;
};

TEST_F(ChatE2ETest, AChatMessageGoesOutAndComesBack) {
  EventRecorder events({kEventChatMsg});
  connectToGame();
  ChatCGMessage::CG_CHAT_MSG(kChatScopeGuild, "", 0, "Rex", 0x1001, "hold the bridge", false);
  ASSERT_TRUE(runUntil([&] { return !events.seen.empty(); }));
  // What the server received is checked apart from what came back, so a failure shows which
  // direction broke.
  EXPECT_EQ(state.chatTexts, std::vector<std::string>{"hold the bridge"});
  ASSERT_EQ(chat.getGuildMsg().size(), 1u);
  const SChatMsg& msg = chat.getGuildMsg()[0];
  EXPECT_EQ(msg.seq, 1);
  EXPECT_EQ(msg.senderId, 0x1001);
  EXPECT_EQ(msg.senderName, "Rex");
  EXPECT_EQ(msg.text, "hold the bridge");
  // The time is the server's, as the request carries none.
  EXPECT_EQ(msg.timeMs, state.nowMs);
  // A guild message is also listed among the alliance's.
  EXPECT_EQ(chat.getAllianceMsg().size(), 1u);
  EXPECT_TRUE(peer.sendsOk());
}

TEST_F(ChatE2ETest, TheAddressBookArrivesOnce) {
  KeyValuePairLongStringData amy;
  amy.id = 7;
  amy.name = "Amy";
  state.friends = {amy};
  // The same player twice, to show that the list is stored as sent; two entries are expected
  // below.
  state.blacklist = {amy, amy};
  EventRecorder events({kEventBlackList, kEventAddressbookList});
  connectToGame();
  chat.reqAddressList();
  // The second call must send nothing: the server sees one pair of requests, 1061 and 1065.
  chat.reqAddressList();
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 2; }));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1062", "1066"}));
  EXPECT_TRUE(chat.isPlayerInFriendList(7));
  EXPECT_EQ(chat.getBlackList().size(), 2u);
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{1061, 1065}));
}

TEST_F(ChatE2ETest, TheMailListArrivesAndABattleReportMailIsRead) {
  MailListInfoData line;
  line.uuid = "m-1";
  line.title = "Battle report";
  line.status = 1;
  line.attachmentMark = true;
  // The key 2 is the mail type that CG_MAIL_LIST(2) asks for and that getMailType gives back.
  state.mailLists[2] = {line};
  MailInfoData report;
  report.uuid = "m-1";
  report.content = kReport;
  report.attachmentValid = true;
  report.attachments.emplace_back();
  report.attachments.back().templateId = 2001;
  report.attachments.back().count = 4;
  state.mails["m-1"] = report;

  EventRecorder events({kEventMailList, kEventReadMail, kEventOpenMailPanel});
  connectToGame();
  MailCGMessage::CG_OPEN_MAIL_PANEL();
  MailCGMessage::CG_MAIL_LIST(2);
  // The list has to be in the model before the mail is read, since reading marks its line there as
  // read.
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 2; }));
  EXPECT_EQ(mail.getMailType("m-1"), 2);
  EXPECT_EQ(mail.getMailListData("m-1")->title, "Battle report");

  MailCGMessage::CG_READ_MAIL("m-1");
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 3; }));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1363", "1352", "1355"}));
  EXPECT_EQ(mail.getMailListData("m-1")->status, MailListInfoData::kStatusRead);
  const MailInfoData* read = mail.getMailData("m-1");
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->attachments.size(), 1u);
  EXPECT_EQ(read->attachments[0].templateId, 2001);
  EXPECT_EQ(read->attachments[0].count, 4);

  SMailBattleData battle;
  MailModel::ParseBattle(read->content, battle);
  EXPECT_EQ(battle.result, 1);
  EXPECT_EQ(battle.atkName, "Rex");
  EXPECT_EQ(battle.dfdPower, 800);
  ASSERT_EQ(battle.allRewards.size(), 2u);
  // A loss is stored as a negative amount, so loss_honor 30 becomes -30 and comes before the gain
  // of 500.
  EXPECT_EQ(battle.allRewards[0].num, -30);
  EXPECT_EQ(battle.allRewards[1].num, 500);
  ASSERT_EQ(battle.atkCounts.size(), 3u);
  // Sum and maximum are taken over all three rows: 100 + 250 + 50 is 400.
  EXPECT_EQ(battle.atkCounts[1].dmgSum, 400);
  EXPECT_EQ(battle.atkCounts[1].dmgMax, 250);
  // Unlike after a full login, the list can be compared whole: only the test's own three requests
  // are in it.
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{1362, 1351, 1353}));
}

}  // namespace
}  // namespace zarn
