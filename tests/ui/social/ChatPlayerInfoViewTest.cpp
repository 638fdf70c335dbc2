// The chat player card and the address book: the card's buttons by friend
// and black state, what each button sends and changes before the server
// answers, answers for other players, the touch square; the address book's
// tabs, the unblock button and picker mode.
#include "ui/social/ChatPlayerInfoView.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "SocialFixture.h"
#include "data/PlayerRecords.h"
#include "net/protocol/ChatCGMessage.h"
#include "net/protocol/HumanCGMessage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/social/ChatAddressView.h"
#include "ui/social/ChatModule.h"

namespace zarn {
namespace {

// Shared by the record, the friend and black entries and showPlayerInfo, because the card takes an
// answer only when its playerId is the one it was opened for.
constexpr long long kAmy = 7;

QueryHumanInfoData amyRecord() {
  QueryHumanInfoData record;
  record.playerId = kAmy;
  record.name = "Amy";
  record.level = 12;
  record.power = 3400;
  record.guildName = "Owls";
  return record;
}

KeyValuePairLongStringData entry(long long id, const std::string& name) {
  KeyValuePairLongStringData e;
  e.id = id;
  e.name = name;
  return e;
}

class ChatPlayerInfoViewTest : public test::SocialTest {
protected:
  // Opens the card as the chat window does. The chat window's own two requests are taken off the
  // wire first, so what a test reads next starts with the card's query. The card is still hidden
  // on return; a test must call answer() before it looks at buttons or taps them.
  ChatPlayerInfoView* openCard() {
    auto* window = dynamic_cast<ChatModule*>(m_modules->showModule(module::kChat));
    if (!window) return nullptr;
    sentIds(2);  // the address book's two lists
    window->showPlayerInfo(kAmy, "Amy");
    return findOn<ChatPlayerInfoView>(LayerManager::PanelLayer());
  }
  // The event carries a pointer to the record. A temporary such as amyRecord() lives until this
  // call returns, so a listener that wants the data later has to copy it.
  static void answer(const QueryHumanInfoData& record) {
    ResponderManager::dispatch<kEventOtherRoleInfo>(&record);
  }
  // A button that is absent from the layout reads as "hidden" too, so a renamed node looks the
  // same here as one the card has hidden on purpose.
  static std::string title(ChatPlayerInfoView* card, const std::string& path) {
    auto* button = DisplayUtil::GetChildAs<plat::ui::Button>(card->getCSBNode(), path);
    return button && button->isVisible() ? button->getTitleText() : "hidden";
  }
  // Entry i of the result belongs to btn_(i+1), which is the order the expected titles are written
  // in.
  std::vector<std::string> titles(ChatPlayerInfoView* card) {
    std::vector<std::string> out;
    for (int i = 1; i <= 5; ++i) out.push_back(title(card, "btn_" + std::to_string(i)));
    return out;
  }
};

TEST_F(ChatPlayerInfoViewTest, TheButtonsFollowTheFriendAndBlackState) {
  const std::string report = "Report";  // the layout's own title
  struct Case {
    const char* name;
    bool friendOf;
    bool blocked;
    std::vector<std::string> titles;
  };
  // The third button changes its meaning with the state: shield for a stranger, remove friend for
  // a friend, hidden for a blocked friend. The fourth is there for the stranger alone. Mail,
  // private chat and report stay in all three states.
  const std::vector<Case> cases = {
      {"neither", false, false,
       {text("chat_btn_mail"), text("chat_btn_private"), text("chat_btn_shield"), text("chat_btn_addfriend"),
        report}},
      {"friend", true, false,
       {text("chat_btn_mail"), text("chat_btn_private"), text("chat_btn_removefriend"), "hidden", report}},
      {"blocked friend", true, true, {text("chat_btn_mail"), text("chat_btn_private"), "hidden", "hidden", report}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists are written in each round, empty ones included, so that no entry of the previous
    // case leaks into the next.
    chat.saveFriendList(c.friendOf ? std::vector<KeyValuePairLongStringData>{entry(kAmy, "Amy")}
                                   : std::vector<KeyValuePairLongStringData>{});
    chat.saveBlackList(c.blocked ? std::vector<KeyValuePairLongStringData>{entry(kAmy, "Amy")}
                                 : std::vector<KeyValuePairLongStringData>{});
    ChatPlayerInfoView* card = ChatPlayerInfoView::create();
    ASSERT_NE(card, nullptr);
    // Keeps the card alive past remove(), which detaches it from the layer, until the round ends.
    plat::RefGuard keep(card);
    LayerManager::PanelLayer()->addChild(card);
    card->show(kAmy, "Amy");
    // Between show() and the answer the card is on the layer but invisible, so the player does not
    // see a card without data.
    EXPECT_FALSE(card->isVisible());
    answer(amyRecord());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(titles(card), c.titles);
    card->remove();
  }
}

TEST_F(ChatPlayerInfoViewTest, TheCardShowsItsPlayerAndIgnoresAnswersForOthers) {
  ChatPlayerInfoView* card = openCard();
  ASSERT_NE(card, nullptr);
  const auto queries = sent<HumanRequests::CG_QUERY_OTHER_ROLE_INFO>();
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(std::get<0>(queries[0]), kAmy);
  QueryHumanInfoData other = amyRecord();
  // Only the id differs from Amy's record, so the id alone must make the card ignore this answer.
  other.playerId = 99;
  answer(other);
  EXPECT_FALSE(card->isVisible());
  answer(amyRecord());
  auto* name = DisplayUtil::GetChildAs<plat::ui::Text>(card->getCSBNode(), "txt_name");
  EXPECT_EQ(name->getString(), "Amy(LV.12)");
  auto* guild = DisplayUtil::GetChildAs<plat::ui::Text>(card->getCSBNode(), "txt_guild");
  EXPECT_EQ(guild->getString(), m_lang->getFormatStr("chat_player_guild", "Owls"));
  // The point (320, 568) is also the centre from which the touch test below measures its
  // distances.
  EXPECT_FLOAT_EQ(card->getPositionX(), 320);
  EXPECT_FLOAT_EQ(card->getPositionY(), 568);
}

TEST_F(ChatPlayerInfoViewTest, ShieldAndFriendButtonsChangeTheListsAtOnceAndSend) {
  struct Case {
    const char* button;
    short request;
    bool blockedAfter;
    bool friendAfter;
  };
  // With Amy in neither list btn_3 is the shield button and btn_4 adds a friend, so each case
  // moves her into exactly one list.
  for (const Case& c : {Case{"btn_3", 1059, true, false}, Case{"btn_4", 1063, false, true}}) {
    SCOPED_TRACE(c.button);
    // The first case leaves Amy blocked. Without this reset the second would not start from a
    // stranger, and btn_4 is expected with its add title only there.
    chat.saveFriendList({});
    chat.saveBlackList({});
    ChatPlayerInfoView* card = openCard();
    ASSERT_NE(card, nullptr);
    answer(amyRecord());
    // Takes the card's query off the wire, so that frames[0] below is the request of the tapped
    // button.
    sentIds(1);
    ASSERT_TRUE(plat::ui::tapWidget(card->getCSBNode(), c.button));
    // No reply has been dispatched at this point: the lists change with the tap itself and do not
    // wait for the server.
    EXPECT_EQ(chat.isPlayerInBlackList(kAmy), c.blockedAfter);
    EXPECT_EQ(chat.isPlayerInFriendList(kAmy), c.friendAfter);
    const std::vector<loopback::Frame> frames = wire.take(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, c.request);
    EXPECT_EQ(findOn<ChatPlayerInfoView>(LayerManager::PanelLayer()), nullptr) << "the card closes";
    // The chat window goes as well, and the frame is ended, so the next openCard() builds a new
    // window that sends its two requests again.
    m_modules->removeModule(module::kChat);
    test::TestWorld::endFrame();
  }
}

TEST_F(ChatPlayerInfoViewTest, PrivateChatTurnsTheChatWindowAndReportSendsAnEmptyReason) {
  ChatPlayerInfoView* card = openCard();
  answer(amyRecord());
  ASSERT_TRUE(plat::ui::tapWidget(card->getCSBNode(), "btn_2"));
  auto* window = m_modules->getModule<ChatModule>(module::kChat);
  EXPECT_EQ(window->getCurTab(), 4);
  EXPECT_EQ(window->getTargetName(), "Amy");

  card = openCard();
  answer(amyRecord());
  sentIds(1);
  ASSERT_TRUE(plat::ui::tapWidget(card->getCSBNode(), "btn_5"));
  const auto reports = sent<ChatRequests::CG_REPORT_MSG>();
  ASSERT_EQ(reports.size(), 1u);
  // The order is player id, name, reason, and a last value of 0; the reason goes out as an empty
  // string and is not left out.
  EXPECT_EQ(reports[0], std::make_tuple(kAmy, std::string("Amy"), std::string(), 0LL));
}

TEST_F(ChatPlayerInfoViewTest, ATouchOutsideTheSquareClosesTheCardAndOneInsideDoesNot) {
  ChatPlayerInfoView* card = openCard();
  answer(amyRecord());
  // Closing takes the card off its parent, and getParent() is still called on it afterwards, so
  // the test needs its own reference.
  plat::RefGuard keep(card);
  // The first tap lies 140 off on both axes, about 198 from the centre, and counts as inside. The
  // second is only 160 away, along one axis, and counts as outside. So each axis is compared
  // separately, with a limit between 140 and 160; a round area would fail one of the two.
  tapAt(plat::Vec2(320 + 140, 568 + 140));
  EXPECT_NE(card->getParent(), nullptr);
  tapAt(plat::Vec2(320 + 160, 568));
  EXPECT_EQ(card->getParent(), nullptr);
}

TEST_F(ChatPlayerInfoViewTest, TheAddressBookUnblocksAndOpensCards) {
  chat.saveFriendList({entry(kAmy, "Amy"), entry(9, "Cid")});
  chat.saveBlackList({entry(8, "Bob")});
  auto* window = dynamic_cast<ChatModule*>(m_modules->showModule(module::kChat));
  sentIds(2);
  window->showAddressView();
  // The second call must leave the book open: showing is not a toggle.
  window->showAddressView();
  ChatAddressView* book = window->getAddressView();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->getFriendGrid()->getItems().size(), 2u);
  EXPECT_TRUE(book->getFriendGrid()->isVisible());
  EXPECT_FALSE(book->getBlackGrid()->isVisible());

  // A friend's button opens that friend's card.
  ASSERT_TRUE(plat::ui::tapWidget(book->getFriendGrid()->getItems()[1]->getCSBNode(), "btn_apply"));
  // Row 1 is Cid with id 9, since the rows follow the order of the saved list.
  ChatPlayerInfoView* card = findOn<ChatPlayerInfoView>(LayerManager::PanelLayer());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getPlayerId(), 9);
  card->remove();
  sentIds(1);

  // Unblocking the last blocked player empties the list and keeps the tab.
  ASSERT_TRUE(plat::ui::tapWidget(book->getCSBNode(), "tab.tab_2"));
  EXPECT_EQ(book->getCurTab(), 2);
  ASSERT_EQ(book->getBlackGrid()->getItems().size(), 1u);
  ASSERT_TRUE(plat::ui::tapWidget(book->getBlackGrid()->getItems()[0]->getCSBNode(), "btn_del"));
  // The row is gone with no server reply dispatched, just as the card's shield button adds to the
  // black list at once.
  EXPECT_TRUE(book->getBlackGrid()->getItems().empty());
  EXPECT_FALSE(chat.isPlayerInBlackList(8));
  EXPECT_EQ(book->getCurTab(), 2);
  const auto unblocks = sent<ChatRequests::CG_UNSHIELD_MSG>();
  ASSERT_EQ(unblocks.size(), 1u);
  EXPECT_EQ(std::get<0>(unblocks[0]), 8);

  // The close button asks the chat window to take the book away.
  ASSERT_TRUE(plat::ui::tapWidget(book->getCSBNode(), "btn_close"));
  EXPECT_EQ(window->getAddressView(), nullptr);
}

TEST_F(ChatPlayerInfoViewTest, APrivateTargetClosesTheAddressBook) {
  auto* window = dynamic_cast<ChatModule*>(m_modules->showModule(module::kChat));
  window->showAddressView();
  ASSERT_NE(window->getAddressView(), nullptr);
  // Raised directly and not through the card's btn_2, so the closing depends on the event and not
  // on who sent it.
  ResponderManager::dispatch<kEventPrivateChat>(kAmy, "Amy");
  EXPECT_EQ(window->getAddressView(), nullptr);
}

}  // namespace
}  // namespace zarn
