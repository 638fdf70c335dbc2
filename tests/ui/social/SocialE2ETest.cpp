// The chat and mail windows end to end over a real socket against the
// loopback game server: lines in two channels go out and come back into
// the tabs that admit them; a combat mail is listed, opened and its report
// drawn; a mail to a friend picked in the address book is sent, and the
// window closes on the server's success and stays on a refusal; a ranking
// is paged from the server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "battle/FightHurtCountUI.h"
#include "core/FakeClock.h"
#include "core/Time.h"
#include "data/ChatModel.h"
#include "data/MailModel.h"
#include "data/PlayerModel.h"
#include "data/RankModel.h"
#include "net/MsgManager.h"
#include "platform/Log.h"
#include "platform/TouchInjector.h"
#include "support/TestWorld.h"
#include "tools/loopback/ChatReplies.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/MailReplies.h"
#include "tools/loopback/RankReplies.h"
#include "ui/social/ChatAddressView.h"
#include "ui/social/ChatItem.h"
#include "ui/social/ChatModule.h"
#include "ui/social/MailDetailModule.h"
#include "ui/social/MailModule.h"
#include "ui/social/MailWriteModule.h"
#include "ui/social/RankListTab.h"
#include "ui/social/RankModule.h"

namespace zarn {
namespace {

// Runs the chat, mail and rank windows against a game server living in the same process and on the
// same thread, joined by a real TCP connection. Each test fills the server's state first, then
// opens a window, taps or types, and calls runUntil, which lets client and server take turns until
// a condition holds. The checks read both ends: what the window or its model shows, and what the
// server recorded as received.
constexpr long long kSelfId = 0x1001;
// An upper bound, not a delay: accept and runUntil both use it, and runUntil returns as soon as
// its condition holds.
constexpr int kWaitMs = 3000;

// The server hands this out as text9 of the mail. The mail test relies on its numbers:
// loss_honor's 12 is listed as -12, the reward_res entry with num 0 gets no row, so one resource
// remains, and the single entries in atk_count and def_count give one line in each damage grid.
constexpr const char* kReport = R"({"result": 2,
  "atk_info": {"name": "Rex", "power": 1500}, "dfd_info": {"name": "Amy", "power": 900},
  "atk_loss": {"armies_total": 40, "armies_loss": 25, "armies_alive": 15},
  "dfd_loss": {"armies_total": 20, "armies_loss": 5, "armies_alive": 15, "defense_loss": 3},
  "reward": {"loss_honor": {"res": 7, "num": 12}, "reward_res": [{"res": 4, "num": 0}]},
  "detail": {"atk_count": [{"tid": 101, "dmg": 40}], "def_count": [{"tid": 201, "dmg": 90}]}})";

class SocialE2ETest : public test::WorldTest {
protected:
  SocialE2ETest()
      : WorldTest(test::TestWorld::kConfig | test::TestWorld::kResources | test::TestWorld::kWindows |
                  test::TestWorld::kLayers | test::TestWorld::kProcesses | test::TestWorld::kBus |
                  test::TestWorld::kLang | test::TestWorld::kAudio) {}

  // Reply handlers are installed before the client connects, so no request can arrive unanswered.
  // A failed ASSERT here makes gtest skip the test body, while TearDown still runs.
  void SetUp() override {
    WorldTest::SetUp();
    ui.install();
    HumanInfoData& human = player.getMutableHuman();
    human.playerId = kSelfId;
    human.name = "Rex";
    human.guildId = 55;
    loopback::installChatReplies(peer, state);
    loopback::installMailReplies(peer, state);
    loopback::installRankReplies(peer, rankState);
    transport.registerGCMessages();
    // The server has to listen before its port can be read. The client's connect then completes
    // against the listen backlog, which is why accept can follow it on the same thread.
    ASSERT_TRUE(peer.listen());
    transport.setIP("127.0.0.1");
    transport.setPort(peer.port());
    ASSERT_TRUE(transport.connect());
    // Set only once connected. From here on processMsg must not wait for data, because the same
    // thread also has to pump the server that would send it.
    transport.setNonBlocking(true);
    ASSERT_TRUE(peer.accept(kWaitMs));
  }
  void TearDown() override {
    ui.reset();
    WorldTest::TearDown();
  }

  // Frames, server pumps and client polls in turn until done() holds.
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    // done() is tested before the deadline, so a condition that already holds costs no frame, and
    // the result of the last round still counts even if time ran out during it.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // The order lets one round carry a whole exchange: the frame can send a request, the pump
      // answers it, processMsg handles the reply, and collect runs after that.
      m_testWorld.frame();
      peer.pump(2);
      transport.processMsg();
      ui.collect();
    }
    return true;
  }

  static std::vector<std::string> shown(const ChatModule* window) {
    std::vector<std::string> out;
    for (const ChatItem* item : window->shownItems()) out.push_back(item->getMsg().text);
    return out;
  }

  static void type(plat::ui::EditBox* box, const std::string& typed) {
    box->openKeyboard();
    box->setText(typed);
    box->closeKeyboard();
  }

  test::FakeClock clock;
  Time time;
  ChatModel chat;
  MailModel mail;
  PlayerModel player;
  RankModel ranks;
  MsgManager transport;
  loopback::RankServerState rankState;
  loopback::ChatServerState state;
  loopback::LoopbackGameServer peer;
  test::UiRecorder ui;
  // Keep this below ui: members are built in declaration order and this one is handed ui.
  test::ShownLines toasts{ui, "notice|"};
};

TEST_F(SocialE2ETest, ChatLinesOnTwoChannelsShowInTheTabsThatAdmitThem) {
  auto* window = dynamic_cast<ChatModule*>(m_modules->showModule(module::kChat));
  ASSERT_NE(window, nullptr);
  type(window->getEditBox(), "hello world");
  ASSERT_TRUE(m_testWorld.tap(module::kChat, "node_content.chat_view.btn_send"));
  ASSERT_TRUE(runUntil([&] { return shown(window).size() == 1; }));

  window->showTab(3);
  type(window->getEditBox(), "guild rally");
  ASSERT_TRUE(m_testWorld.tap(module::kChat, "node_content.chat_view.btn_send"));
  ASSERT_TRUE(runUntil([&] { return chat.getGuildMsg().size() == 1; }));
  m_testWorld.frame();

  EXPECT_EQ(state.chatTexts, (std::vector<std::string>{"hello world", "guild rally"}));
  EXPECT_EQ(state.gmFlags, (std::vector<bool>{false, false}));
  // The guild line is admitted by tabs 1 to 3, the other line by tab 1 alone. Tab 4 comes last and
  // expects nothing, so lines left over from tab 3 would be noticed.
  const std::vector<std::pair<int, std::vector<std::string>>> tabs = {
      {1, {"hello world", "guild rally"}}, {2, {"guild rally"}}, {3, {"guild rally"}}, {4, {}}};
  for (const auto& [tab, lines] : tabs) {
    window->showTab(tab);
    m_testWorld.frame();
    EXPECT_EQ(shown(window), lines) << "tab " << tab;
  }
  EXPECT_TRUE(window->shownItems().empty() || window->shownItems().front()->isSelf());
}

TEST_F(SocialE2ETest, ACombatMailIsListedOpenedAndItsReportDrawn) {
  MailListInfoData line;
  line.uuid = "c1";
  line.title = "Attack on the ridge";
  line.status = 1;
  // The window's tab 2 is filled from the list the server keeps under 8, so the two numbers differ
  // on purpose.
  state.mailLists[8] = {line};
  MailInfoData report;
  report.uuid = "c1";
  report.content = "Your troops attacked Amy.";
  report.text9 = kReport;
  state.mails["c1"] = report;

  auto* box = dynamic_cast<MailModule*>(m_modules->showModule(module::kMail));
  ASSERT_NE(box, nullptr);
  box->showTab(2);
  ASSERT_TRUE(runUntil([&] { return box->getGrid()->getItems().size() == 1; }));
  MailItem* row = box->getGrid()->getItems()[0];
  EXPECT_EQ(row->getData().title, "Attack on the ridge");
  ASSERT_TRUE(plat::ui::tapWidget(row->getCSBNode(), "btn_info"));
  auto* detail = m_modules->getModule<CombatMailDetailModule>(module::kCombatMailDetail);
  ASSERT_NE(detail, nullptr);
  // The window exists right after the tap, but its report comes with a later reply; the attacker's
  // name stays empty until then.
  ASSERT_TRUE(runUntil([&] { return !detail->getBattleData().atkName.empty(); }));
  EXPECT_EQ(row->getData().status, MailListInfoData::kStatusRead);
  EXPECT_EQ(detail->getBattleData().dfdName, "Amy");
  EXPECT_EQ(detail->getBattleData().dfdDefenseLoss, 3);
  ASSERT_EQ(detail->getResources().size(), 1u);
  EXPECT_EQ(detail->getResources()[0].num, -12);

  // The battle's damage report, with the report's own unit lines.
  ASSERT_TRUE(m_testWorld.tap(module::kCombatMailDetail, "btn_details"));
  // Found by class among the battle layer's children rather than through the module registry; if
  // there were several, the last one would be taken.
  FightHurtCountUI* damage = nullptr;
  for (plat::Node* child : LayerManager::BattleLayer()->getChildren())
    if (auto* found = dynamic_cast<FightHurtCountUI*>(child)) damage = found;
  ASSERT_NE(damage, nullptr);
  EXPECT_EQ(damage->getAtkGrid()->getItems().size(), 1u);
  EXPECT_EQ(damage->getDefGrid()->getItems().size(), 1u);
  damage->remove();

  const std::vector<short> ids = peer.receivedIds();
  EXPECT_NE(std::find(ids.begin(), ids.end(), 1353), ids.end());
}

TEST_F(SocialE2ETest, AMailToAPickedFriendIsSentAndTheWindowClosesOnSuccessOnly) {
  KeyValuePairLongStringData amy;
  amy.id = 7;
  amy.name = "Amy";
  state.friends = {amy};
  QueryHumanInfoData amyCard;
  amyCard.playerId = 7;
  amyCard.name = "Amy";
  state.players[7] = amyCard;

  auto* box = dynamic_cast<MailModule*>(m_modules->showModule(module::kMail));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(box->getMailView(), "btn_write"));
  auto* writer = m_modules->getModule<MailWriteModule>(module::kMailWrite);
  ASSERT_NE(writer, nullptr);
  // The address book's rows are checked straight after the tap, with no wait, so the friend list
  // must have arrived before the book opens.
  ASSERT_TRUE(runUntil([&] { return chat.isPlayerInFriendList(7); }));
  ASSERT_TRUE(m_testWorld.tap(module::kMailWrite, "node_send.btn_contact"));
  ChatAddressView* book = writer->getAddressView();
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->getFriendGrid()->getItems().size(), 1u);
  ASSERT_TRUE(plat::ui::tapWidget(book->getFriendGrid()->getItems()[0]->getCSBNode(), "btn_apply"));
  EXPECT_EQ(writer->getAddressView(), nullptr);
  writer->getTitleBox()->setText("Truce");
  type(writer->getTextBox(), "Shall we talk?");

  // First to a name the server does not know: refused, the window stays.
  plat::RefGuard keep(writer);
  // A name typed by hand goes out with receiverId 0, although Amy had just been picked, so the
  // server has only the name to go by.
  writer->getReceiverBox()->openKeyboard();
  writer->getReceiverBox()->setText("Nobody");
  writer->getReceiverBox()->closeKeyboard();
  ASSERT_TRUE(m_testWorld.tap(module::kMailWrite, "node_btn_send.btn_send"));
  ASSERT_TRUE(runUntil([&] { return !toasts.empty(); }));
  EXPECT_EQ(toasts.back(), loopback::kMailNoReceiverText);
  EXPECT_NE(writer->getParent(), nullptr);

  // Puts id, name and title back but leaves the text alone, which is why the second mail still
  // carries the words typed earlier.
  writer->setReplyInfo(7, "Amy", "Truce");
  ASSERT_TRUE(m_testWorld.tap(module::kMailWrite, "node_btn_send.btn_send"));
  // The window counts as closed once it has no parent. The guard taken above keeps the object
  // alive so that it can still be asked.
  ASSERT_TRUE(runUntil([&] { return writer->getParent() == nullptr; }));
  // The refused mail is counted too: it reached the server, so the refusal was not a check made by
  // the client.
  ASSERT_EQ(state.sentMails.size(), 2u);
  EXPECT_EQ(state.sentMails[0].receiverId, 0);
  EXPECT_EQ(state.sentMails[0].receiverName, "Nobody");
  EXPECT_EQ(state.sentMails[1].receiverId, 7);
  EXPECT_EQ(state.sentMails[1].receiverName, "Amy");
  EXPECT_EQ(state.sentMails[1].title, "Truce");
  EXPECT_EQ(state.sentMails[1].text, "Shall we talk?");
  EXPECT_EQ(toasts.back(), loopback::kMailSentText);
}

TEST_F(SocialE2ETest, ARankingIsPagedFromTheServer) {
  // Thirty rows at 12 a page make pages of 12, 12 and 6, starting at p1, p13 and p25. Pages count
  // from 0, so the last is page 2.
  for (int i = 0; i < 30; ++i) {
    HumanDevDegreeRankingData row;
    row.rank = i + 1;
    row.playerName = "p" + std::to_string(i + 1);
    row.devDegree = 1000 - i + 0.75;
    rankState.humanDev.push_back(row);
  }
  rankState.ownDevRank = 21;
  auto* window = dynamic_cast<RankModule*>(m_modules->showModule(module::kRank));
  ASSERT_NE(window, nullptr);
  auto* tab = dynamic_cast<RankHumanDevTab*>(window->getTabView(1));
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(runUntil([&] { return tab->getGrid()->getItems().size() == 12; }));
  EXPECT_EQ(ranks.getPageState(kRankListHumanDev).pageCount, 3);
  const auto firstName = [&] { return tab->getGrid()->getItems()[0]->getData().playerName; };
  for (const char* expected : {"p13", "p25", "p25"}) {
    // The third click happens on the last page, where the first row is p25 already, so the name
    // alone would pass at once. Requiring the server's count to grow proves that this click was
    // sent as well.
    const std::size_t before = peer.receivedIds().size();
    tab->onNextClick(nullptr);
    ASSERT_TRUE(runUntil([&] { return peer.receivedIds().size() > before && firstName() == expected; }))
        << expected;
  }
  EXPECT_EQ(tab->getGrid()->getItems().size(), 6u);
  EXPECT_EQ(ranks.getPageState(kRankListHumanDev).page, 2);
  EXPECT_EQ(ranks.getPageState(kRankListHumanDev).ownRank, 21);
}

}  // namespace
}  // namespace zarn
