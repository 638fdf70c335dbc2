// The member, ranking and applicant lists, the member card's rights and
// actions, the month-card gift, the notice editor and the guild log.
#include <gtest/gtest.h>

#include "core/Events.h"
#include "core/ResponderManager.h"
#include <cstdarg>

#include "ui/social/GuildFixture.h"
#include "ui/social/GuildInfoTab.h"
#include "ui/social/GuildLogModule.h"
#include "ui/social/GuildMemberInfoModule.h"
#include "ui/social/GuildMemberLists.h"
#include "ui/social/GuildModule.h"
#include "ui/social/GuildUi.h"

namespace zarn {
namespace {

// Position, level, the flag and the contribution are what the list tests vary, as value5, flag13
// and value10 for the last three. The rest is fixed filler, of which text14 is read back as
// "today" in the member list.
GuildMemberData member(long long id, const std::string& name, int position, int level, bool flag, int contribution) {
  GuildMemberData m;
  m.playerId = id;
  m.name = name;
  m.position = static_cast<int16_t>(position);
  m.value5 = level;
  m.flag13 = flag;
  m.value10 = contribution;
  m.value4 = 3;
  m.value7 = 5000;
  m.value8 = 2;
  m.text14 = "today";
  return m;
}

// What the member card raised for the chat and mail windows.
struct ChatAndMailEvents : IResponder {
  // Registered for exactly as long as the object lives. Without the removal in the destructor the
  // bus would keep a pointer to a dead object after the test.
  ChatAndMailEvents() { ResponderManager::add(this); }
  ~ChatAndMailEvents() override { ResponderManager::remove(this); }
  void listResponder() override { m_responderIds = {kEventPrivateChat, kEventMailReceiver}; }
  // The arguments come untyped, so the id decides how they are read: eventArgs must be given the
  // event that was really raised. The else branch takes anything but a private chat as the mail
  // event, which holds as long as listResponder names just these two. Adding a third id needs its
  // own branch.
  void handleResponder(int id, ...) override {
    va_list args;
    va_start(args, id);
    if (id == kEventPrivateChat) {
      auto [playerId, name] = eventArgs<kEventPrivateChat>(args);
      // Each event becomes one line of text, so a single comparison covers kind, arguments and
      // order.
      seen.push_back("161003|" + std::to_string(playerId) + "|" + name);
    } else {
      auto [playerId, name, title] = eventArgs<kEventMailReceiver>(args);
      seen.push_back("161100|" + std::to_string(playerId) + "|" + name + "|" + title);
    }
    va_end(args);
  }
  std::vector<std::string> seen;
};

class GuildMembersTest : public test::GuildWindowTest {
protected:
  template <typename Grid>
  static std::vector<std::string> column(Grid* grid, const char* path) {
    // Cells are read in grid order, so the result shows the sorting as well as the texts.
    std::vector<std::string> out;
    for (auto* cell : grid->getItems()) out.push_back(textOf(cell, path));
    return out;
  }
  // Returns null when the panel reply did not open a guild window, so tests check the tab before
  // they use it.
  GuildInfoTab* openInfo(int rights, int position = 1) {
    auto* guildWindow = dynamic_cast<GuildModule*>(openGuild(rights, position));
    return guildWindow ? guildWindow->getInfoTab() : nullptr;
  }
  // Opens the card without going through a list row, so a test can pair any member with any rights
  // of the own player. The rights come from the panel reply, so openGuild() or GC_OPEN_GUILD_PANEL
  // has to run first.
  GuildMemberInfoModule* openCard(const GuildMemberData& m) {
    auto* card = dynamic_cast<GuildMemberInfoModule*>(
        world.modules->showModuleInLayer(module::kGuildMemberInfo, LayerManager::PanelLayer()));
    // m is const and often a temporary, so setData() gets a named copy that it may modify.
    GuildMemberData copy = m;
    if (card) card->setData(copy);
    return card;
  }
};

TEST_F(GuildMembersTest, TheMemberAndRankingTabsKeepTheirOwnOrdersAndNumberFromOne) {
  GuildInfoTab* info = openInfo(0);
  ASSERT_NE(info, nullptr);
  // Both tabs are created before the reply, so that one member list has to fill the two grids,
  // each in its own order.
  info->showTab(2);
  info->showTab(3);
  ASSERT_NE(info->getMemberTab(), nullptr);
  ASSERT_NE(info->getRankTab(), nullptr);
  // Equal keys keep the server's order (c before d in both tabs).
  GuildHandler::GC_GUILD_MEMBER_LIST(kGuildId, {member(1, "a", 7, 10, false, 50), member(2, "b", 3, 5, false, 10),
                                                member(3, "c", 3, 9, true, 70), member(4, "d", 3, 9, true, 70),
                                                member(5, "e", 3, 20, false, 10), member(6, "f", 1, 1, false, 0)});
  // Positions rise: f has 1, a has 7. Within position 3, c and d come before e although e has the
  // higher level, 20 against 9. e then comes before b, level 20 against 5, with the same flag and
  // contribution.
  EXPECT_EQ(column(info->getMemberTab()->getGrid(), "txt_name"),
            (std::vector<std::string>{"f", "c", "d", "e", "b", "a"}));
  // The numbers are places in the sorted list, not player ids: f is first and reads 1, although
  // its id is 6.
  EXPECT_EQ(column(info->getMemberTab()->getGrid(), "txt_id"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(column(info->getMemberTab()->getGrid(), "txt_job").front(), "Leader");
  EXPECT_EQ(column(info->getMemberTab()->getGrid(), "txt_1").front(), "today");
  // Ranking goes by contribution, highest first: 70, 70, 50, 10, 10, 0. b stands before e at 10
  // each because the server sent it first; the level, which orders them in the member tab, plays
  // no part here.
  EXPECT_EQ(column(info->getRankTab()->getGrid(), "txt_name"), (std::vector<std::string>{"c", "d", "a", "b", "e", "f"}));
  EXPECT_EQ(column(info->getRankTab()->getGrid(), "txt_1"), (std::vector<std::string>{"70", "70", "50", "10", "10", "0"}));
  // The model keeps the server's order.
  EXPECT_EQ(guild.getGuildMembers().front().name, "a");
  // An expel reply redraws both lists without a request.
  sentIds();
  GuildHandler::GC_GUILD_DISMISS_MEMBER(3, "c");
  // c is gone and the others keep their order. The numbers below close the gap and run from 1 to 5
  // again.
  EXPECT_EQ(column(info->getMemberTab()->getGrid(), "txt_name"), (std::vector<std::string>{"f", "d", "e", "b", "a"}));
  EXPECT_EQ(column(info->getRankTab()->getGrid(), "txt_id"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_TRUE(sentIds().empty());
  // An empty list leaves the grid empty at the top of its view.
  GuildHandler::GC_GUILD_MEMBER_LIST(kGuildId, {});
  EXPECT_TRUE(info->getMemberTab()->getGrid()->getItems().empty());
  EXPECT_EQ(info->getMemberTab()->getGrid()->m_contentHeight, 0);
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(GuildMembersTest, ATapOnAMemberRowOpensItsCardAndADragDoesNot) {
  GuildInfoTab* info = openInfo(0);
  ASSERT_NE(info, nullptr);
  info->showTab(3);
  GuildHandler::GC_GUILD_MEMBER_LIST(kGuildId, {member(9, "Zed", 4, 10, false, 50)});
  plat::Node* button = DisplayUtil::GetChildByName(
      info->getRankTab()->getGrid()->getItems().front()->getChildren().front(), "btn_1");
  ASSERT_NE(button, nullptr);
  // The drag and the tap share this point. The tap that follows opens the card, which proves that
  // the drag did start on the button and was turned down for its movement of 12 and not for
  // missing it.
  const plat::Vec2 centre = plat::ui::worldCentre(button);
  plat::TouchInjector finger;
  finger.drag(centre, plat::Vec2(centre.x, centre.y + 12));
  EXPECT_EQ(window(module::kGuildMemberInfo), nullptr);
  finger.tap(centre);
  auto* card = dynamic_cast<GuildMemberInfoModule*>(window(module::kGuildMemberInfo));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getParent(), LayerManager::PanelLayer());
  EXPECT_EQ(card->getData().name, "Zed");
  EXPECT_EQ(text(card->getContentRoot(), "txt_name"), "Name: Zed");
}

TEST_F(GuildMembersTest, ApplicantButtonsNeedRight8AndSendTheApplicantsId) {
  for (int rights : {0, guild_right::kApplicants}) {
    SCOPED_TRACE(rights);
    // Windows of the previous round are removed and the frame is ended, so the second round opens
    // with its own rights and not on a window made for the first.
    world.modules->removeAllModules();
    test::TestWorld::endFrame();
    GuildInfoTab* info = openInfo(rights);
    ASSERT_NE(info, nullptr);
    info->showTab(4);
    GuildApplicantData applicant;
    applicant.playerId = 0x2002;
    applicant.name = "Newbie";
    applicant.value5 = 8;
    applicant.value6 = 1234;
    GuildHandler::GC_GUILD_APPLICANT_LIST({applicant});
    ASSERT_EQ(info->getApplyTab()->getGrid()->getItems().size(), 1u);
    plat::Node* row = info->getApplyTab()->getGrid()->getItems().front()->getChildren().front();
    // value6 is the number shown here, while txt_id stays empty: applicants are not numbered as
    // the member and ranking rows are.
    EXPECT_EQ(text(row, "txt_num"), "1234");
    EXPECT_EQ(text(row, "txt_id"), "");
    sentIds();
    const bool allowed = rights != 0;
    EXPECT_EQ(enabled(row, "btn_apply"), allowed);
    EXPECT_EQ(enabled(row, "btn_refuse"), allowed);
    // Both buttons are tapped in the round without the right too. The taps' results are ignored,
    // because what counts is whether a request reaches the wire.
    tapIn(row, "btn_apply");
    tapIn(row, "btn_refuse");
    const std::vector<loopback::Frame> frames = wire.take(allowed ? 2 : 0);
    if (!allowed) {
      EXPECT_TRUE(frames.empty());
      continue;
    }
    ASSERT_EQ(frames.size(), 2u);
    // Accepting sends 1874 and refusing 1875, in the order of the taps. The row stays usable after
    // the first tap, since it is the server's reply that changes the list.
    EXPECT_EQ(frames[0].id, 1874);
    EXPECT_EQ(frames[1].id, 1875);
    EXPECT_EQ(frames[0].body, test::wireBody(0x2002LL));
  }
}

TEST_F(GuildMembersTest, AnInvalidApplicantTipsAndAsksAgainOnlyForItsOwnRow) {
  GuildInfoTab* info = openInfo(guild_right::kApplicants);
  ASSERT_NE(info, nullptr);
  info->showTab(4);
  GuildApplicantData first, second;
  first.playerId = 11;
  first.name = "One";
  second.playerId = 12;
  second.name = "Two";
  GuildHandler::GC_GUILD_APPLICANT_LIST({first, second});
  // The first cell is reused for the second applicant.
  GuildHandler::GC_GUILD_APPLICANT_LIST({second});
  sentIds();
  // Applicant 11 was in the first cell before the second list replaced it. A cell that still
  // reacted to its earlier applicant would send a request here.
  GuildHandler::GC_GUILD_APPLICANT_INVALID(11);
  EXPECT_TRUE(sentIds().empty());
  GuildHandler::GC_GUILD_APPLICANT_INVALID(12);
  // One toast after two replies: the one for 11 showed nothing. The one for 12 names its applicant
  // and asks for the list again with 1872.
  EXPECT_EQ(toasts(), std::vector<std::string>{"Two no longer applies"});
  EXPECT_EQ(sentIds(1), std::vector<short>{1872});
}

// --- member card ---

struct CardCase {
  const char* name;
  int rights;
  int ownPosition;
  int memberPosition;
  bool changeJob, expel;
  std::vector<bool> jobs;  // buttons 1..7
};

TEST_F(GuildMembersTest, TheCardsButtonsFollowRightsAndPositions) {
  // A smaller position number ranks higher. With rights 128, 64 and 32 a leader may give a member
  // at position 4 any job but 4, the one he has. Position 3 with right 128 cannot open the job
  // list for a member at 2, yet buttons 3 to 7 are on. Right 512 covers only 4 to 6 here, as 7 is
  // the member's own. Right 32 does not expel an equal, so both right and rank count.
  const std::vector<CardCase> cases = {
      {"no rights", 0, 1, 7, false, false, {false, false, false, false, false, false, false}},
      {"leader with every right", 128 | 64 | 32, 1, 4, true, true, {true, true, true, false, true, true, true}},
      {"right 128 below the member", 128, 3, 2, false, false, {false, false, true, true, true, true, true}},
      {"right 512 over a member", 512, 2, 7, true, false, {false, false, false, true, true, true, false}},
      {"right 32 of an equal", 32, 4, 4, false, false, {false, false, false, false, false, false, false}},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh set of windows per case, so the rights and position in the next panel reply are the
    // ones the card works with.
    world.modules->removeAllModules();
    test::TestWorld::endFrame();
    openGuild(c.rights, c.ownPosition);
    GuildMemberInfoModule* card = openCard(member(0x3003, "Max", c.memberPosition, 30, false, 9));
    ASSERT_NE(card, nullptr);
    plat::Node* root = card->getContentRoot();
    EXPECT_EQ(enabled(root, "btn_change_job"), c.changeJob);
    EXPECT_EQ(enabled(root, "btn_expel"), c.expel);
    // The gift button depends on neither rights nor rank and is there even for a player without
    // any right.
    EXPECT_TRUE(visible(root, "btn_giftcard"));
    // The job buttons are set even while btn_change_job is off and their node is not opened, so
    // they are checked in every case. The vector counts from zero, hence n - 1.
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(enabled(root, "job_node.btn_" + std::to_string(n)), c.jobs[n - 1]) << n;
  }
}

TEST_F(GuildMembersTest, TheOwnCardDisablesEverythingAndAFullPositionCannotBeChosen) {
  // The rights are those of the leader case above, so what is disabled below is due to the card
  // showing the player himself and not to a lack of rights.
  GuildPanelData p = panel(128 | 64 | 32);
  GuildPositionData deputy;
  // value2 is how many hold the position and value3 how many may. Deputy is full at 2 of 2, so its
  // button is off and still shows the count; marshal has 1 of 4 and can be chosen.
  deputy.positionId = 2;
  deputy.value2 = 2;
  deputy.value3 = 2;
  GuildPositionData marshal;
  marshal.positionId = 3;
  marshal.value2 = 1;
  marshal.value3 = 4;
  p.positions = {deputy, marshal};
  GuildHandler::GC_OPEN_GUILD_PANEL(p);
  GuildMemberInfoModule* card = openCard(member(kSelf, "Me", 1, 30, false, 9));
  ASSERT_NE(card, nullptr);
  plat::Node* root = card->getContentRoot();
  for (const char* path : {"btn_mail", "btn_chat", "btn_change_job", "btn_expel"}) EXPECT_FALSE(enabled(root, path)) << path;
  EXPECT_FALSE(visible(root, "btn_giftcard"));
  GuildMemberData other = member(0x3003, "Max", 7, 30, false, 9);
  // The same card changes from the own player to another member, so buttons switched off for the
  // first record have to be worked out anew for the second.
  card->setData(other);
  EXPECT_FALSE(enabled(root, "job_node.btn_2"));
  EXPECT_TRUE(enabled(root, "job_node.btn_3"));
  EXPECT_FALSE(enabled(root, "job_node.btn_7"));  // the member's own position
  auto* job2 = DisplayUtil::GetChildAs<plat::ui::Button>(root, "job_node.btn_2");
  ASSERT_NE(job2, nullptr);
  EXPECT_EQ(job2->getTitleText(), "Deputy 2/2");
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(GuildMembersTest, EachActionSendsItsRequestsInOrder) {
  openGuild(128 | 64 | 32, 1);
  player.getMutableHuman().guildId = kGuildId;
  GuildMemberInfoModule* card = openCard(member(0x3003, "Max", 4, 30, false, 9));
  ASSERT_NE(card, nullptr);
  plat::Node* root = card->getContentRoot();
  // The card sends one request on opening. It is taken here so that the frames below begin with
  // the action's own request.
  EXPECT_EQ(sentIds(1), std::vector<short>{1913});

  EXPECT_TRUE(tapIn(root, "btn_change_job"));
  EXPECT_TRUE(visible(root, "job_node"));
  EXPECT_TRUE(tapIn(root, "job_node.btn_3"));
  EXPECT_FALSE(visible(root, "job_node"));
  // Choosing a job folds the job list away and opens a question. Nothing is sent yet; the requests
  // follow from the Yes answer.
  EXPECT_EQ(ui.calls.back(), "ask|Notice|Make Max Marshal?||OK|Cancel");
  ui.onYes();
  // The change itself goes first, with the member's id and the new position 3. The 1863 and 1865
  // requests come after it, so that what they fetch can already include the change.
  std::vector<loopback::Frame> frames = wire.take(3);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].id, 1884);
  EXPECT_EQ(frames[0].body, test::wireBody(0x3003LL, 3));
  EXPECT_EQ(frames[1].id, 1863);
  EXPECT_EQ(frames[1].body, test::wireBody(kGuildId));
  EXPECT_EQ(frames[2].id, 1865);

  tapIn(root, "btn_change_job");
  EXPECT_TRUE(tapIn(root, "job_node.btn_1"));
  // Button 1 is not an ordinary job change: it has its own question and sends 1883 in place of
  // 1884, followed by the same two requests.
  EXPECT_EQ(ui.calls.back(), "ask|Notice|Hand the leadership to Max?||OK|Cancel");
  ui.onYes();
  EXPECT_EQ(sentIds(3), (std::vector<short>{1883, 1863, 1865}));

  // The member list reply redraws the card from the new record.
  GuildHandler::GC_GUILD_MEMBER_LIST(kGuildId, {member(0x3003, "Max", 2, 31, false, 9)});
  // The card was opened with position 4 and shows 2 after the list reply, so it finds its member
  // again in the new list and does not hold on to the record it was given.
  EXPECT_EQ(card->getData().position, 2);
  EXPECT_EQ(text(root, "txt_job"), "Position: Deputy");

  EXPECT_TRUE(tapIn(root, "btn_expel"));
  EXPECT_EQ(ui.calls.back(), "ask|Notice|Expel Max from the guild?||OK|Cancel");
  ui.onYes();
  // Expelling sends its one request with no refresh after it, and the card closes, as it no longer
  // has a member of the guild to show.
  EXPECT_EQ(sentIds(1), std::vector<short>{1886});
  test::TestWorld::endFrame();
  EXPECT_EQ(window(module::kGuildMemberInfo), nullptr);
}

TEST_F(GuildMembersTest, MailAndChatOpenTheirWindowsByTypeAndRaiseTheirEvents) {
  ChatAndMailEvents events;
  // This recorder is given the two window types the buttons open, and it writes each opening down
  // as a line with the type's number: 84 for the mail window, tapped first, and 6 for the chat.
  test::UiRecorder standIns({module::kChat, module::kMailWrite});
  openGuild(0);
  GuildMemberInfoModule* card = openCard(member(77, "Max", 4, 30, false, 9));
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(tapIn(card->getContentRoot(), "btn_mail"));
  EXPECT_TRUE(tapIn(card->getContentRoot(), "btn_chat"));
  // The mail event has a third argument, the title. It is empty here, which leaves the line ending
  // in a bar.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"161100|77|Max|", "161003|77|Max"}));
  EXPECT_EQ(standIns.calls, (std::vector<std::string>{"module|84", "module|6"}));
}

TEST_F(GuildMembersTest, AGiftOpensTheConfirmWithCardsAndAsksForATopUpWithout) {
  openGuild(0);
  GuildMemberInfoModule* card = openCard(member(77, "Max", 4, 30, false, 9));
  ASSERT_NE(card, nullptr);
  sentIds(1);
  // The reply carries the number of month cards held, and that number decides what btn_giftcard
  // does: with 1 it opens the confirm window, with 0 further down it asks for a top-up.
  GuildHandler::GC_GET_GUILD_MONTH_CARD(1);
  EXPECT_TRUE(tapIn(card->getContentRoot(), "btn_giftcard"));
  BaseUIModule* give = window(module::kGuildCardGive);
  ASSERT_NE(give, nullptr);
  EXPECT_EQ(text(give->getContentRoot(), "txt_player_name"), "Max");
  EXPECT_TRUE(tapIn(give->getChildren().front(), "btn_yes"));
  const std::vector<loopback::Frame> frames = wire.take(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 1915);
  // The gift carries the name as well as the id of the member, taken from the card that opened the
  // confirm window.
  EXPECT_EQ(frames[0].body, test::wireBody(77LL, std::string("Max")));
  test::TestWorld::endFrame();
  EXPECT_EQ(window(module::kGuildCardGive), nullptr);

  // The count is set to 0 by a second reply. The member card is still open from the first gift, so
  // giving one does not close it.
  GuildHandler::GC_GET_GUILD_MONTH_CARD(0);
  EXPECT_TRUE(tapIn(card->getContentRoot(), "btn_giftcard"));
  EXPECT_EQ(window(module::kGuildCardGive), nullptr);
  EXPECT_EQ(ui.calls.back(), "ask|Notice|You hold no guild month card. Top up for one?||OK|Cancel");
  ui.onYes();
  // Yes leads to the charge window, which opens on the third panel layer, and the member card
  // closes behind it.
  EXPECT_EQ(ui.calls.back(), "charge");
  ASSERT_NE(window(module::kCharge), nullptr);
  EXPECT_EQ(window(module::kCharge)->getParent(), LayerManager::PanelLv3Layer());
  test::TestWorld::endFrame();
  EXPECT_EQ(window(module::kGuildMemberInfo), nullptr);
}

// --- notice editor and log ---

TEST_F(GuildMembersTest, EveryNoticeEditStartsFromTheStoredNotice) {
  openGuild(16);
  auto* editor = dynamic_cast<GuildEditDesrModule*>(
      world.modules->showModuleInLayer(module::kGuildEditDesr, LayerManager::PanelLayer()));
  ASSERT_NE(editor, nullptr);
  plat::Node* root = editor->getContentRoot();
  EXPECT_EQ(text(root, "notice.txt_input"), "Welcome");
  plat::ui::EditBox* box = editor->getNoticeBox();
  ASSERT_NE(box, nullptr);
  box->openKeyboard();
  // The keyboard opens with the stored notice, so the insertion is added to "Welcome".
  EXPECT_EQ(box->getText(), "Welcome");
  box->insertText(" one");
  box->closeKeyboard();
  EXPECT_EQ(text(root, "notice.txt_input"), "Welcome one");
  box->openKeyboard();
  // The label already reads "Welcome one", but the box starts from the stored notice again. The
  // first edit is therefore lost, and what is submitted is "Welcome two", not "Welcome one two".
  EXPECT_EQ(box->getText(), "Welcome");
  box->insertText(" two");
  box->closeKeyboard();
  EXPECT_TRUE(tapIn(root, "btn_submit"));
  const std::vector<loopback::Frame> frames = wire.take(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 1870);
  EXPECT_EQ(frames[0].body, test::wireBody(std::string("Welcome two")));
  test::TestWorld::endFrame();
  EXPECT_EQ(window(module::kGuildEditDesr), nullptr);
}

TEST_F(GuildMembersTest, SubmittingWithoutEditingSendsTheStoredNotice) {
  openGuild(16);
  BaseUIModule* editor = world.modules->showModuleInLayer(module::kGuildEditDesr, LayerManager::PanelLayer());
  ASSERT_NE(editor, nullptr);
  // The keyboard was never opened, so the text has to come from the stored notice; sending the
  // unused box instead would wipe the guild's notice.
  EXPECT_TRUE(tapIn(editor->getContentRoot(), "btn_submit"));
  const std::vector<loopback::Frame> frames = wire.take(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].body, test::wireBody(std::string("Welcome")));
}

TEST_F(GuildMembersTest, TheLogListsTheEventsOfItsFirstPage) {
  auto* logWindow =
      dynamic_cast<GuildLogModule*>(world.modules->showModuleInLayer(module::kGuildLog, LayerManager::PanelLayer()));
  ASSERT_NE(logWindow, nullptr);
  const std::vector<loopback::Frame> asked = wire.take(1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].id, 1911);
  EXPECT_EQ(asked[0].body, test::wireBody(short{0}));
  // An empty page is a valid answer: its count of 0 is logged and the grid stays empty.
  GuildHandler::GC_GUILD_EVENT_LIST(0, 1, {});
  EXPECT_TRUE(log.contains("GuildLogData 0"));
  EXPECT_TRUE(logWindow->getGrid()->getItems().empty());
  GuildEventData shortEvent, longEvent;
  shortEvent.text = "Ann joined";
  shortEvent.value3 = 1700000000000LL;
  // Long enough to need more than one line, so that the height comparison below shows rows growing
  // with their text.
  longEvent.text = std::string(400, 'x');
  GuildHandler::GC_GUILD_EVENT_LIST(0, 1, {shortEvent, longEvent});
  EXPECT_TRUE(log.contains("GuildLogData 2"));
  const auto& rows = logWindow->getGrid()->getItems();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->getData().event.text, "Ann joined");
  EXPECT_EQ(text(rows[0]->getChildren().front(), "txt_behavior"), "Ann joined");
  // Only the length of the time text is checked, five characters, and not its value.
  EXPECT_EQ(text(rows[0]->getChildren().front(), "txt_time").size(), 5u);
  EXPECT_LT(rows[0]->getHeight(), rows[1]->getHeight());
  // The rows hold copies: a new list does not reach into the old one.
  GuildHandler::GC_GUILD_EVENT_LIST(0, 1, {longEvent});
  // rows refers to the grid's own list, so it shrinks from two to one with the new page. rows[1]
  // must not be used after this reply.
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

}  // namespace
}  // namespace zarn
