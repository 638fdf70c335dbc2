// The mail windows through the registry: the mail box's tabs, badges, read
// marks, routing and clear-all; the reading window's reply, attachments and
// closing on a deletion; the battle report's fields and resources; the
// writing window's checks, trims, limits, receiver and picker. Replies come
// through the mail handler as the transport would deliver them.
#include "ui/social/MailModule.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "SocialFixture.h"
#include "battle/FightHurtCountUI.h"
#include "net/protocol/MailCGMessage.h"
#include "net/protocol/MailHandler.h"
#include "platform/ui/Text.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/social/ChatAddressView.h"
#include "ui/social/MailDetailModule.h"
#include "ui/social/MailWriteModule.h"

namespace zarn {
namespace {

// Drives the mail box, the two reading windows and the writing window with replies given to the
// mail handler, then checks their nodes and the requests they send. Small builders make list rows
// and mail bodies whose texts contain the mail's id, so a test can tell which mail a window shows.
// A mail's type comes from the list it was saved under, and that type decides which window opens
// and whether a reply is allowed, so lists are stored before mails are opened. The writing tests
// extend the mail box fixture with helpers that type into edit boxes.
constexpr const char* kReport = R"({"result": 1,
  "atk_info": {"name": "Rex", "power": 1200}, "dfd_info": {"name": "Amy", "power": 800},
  "atk_loss": {"armies_total": 50, "armies_loss": 10, "armies_alive": 40},
  "dfd_loss": {"armies_total": 30, "armies_loss": 30, "armies_alive": 0, "defense_loss": 7},
  "reward": {"loss_honor": {"res": 7, "num": 30}, "reward_honor": {"res": 7, "num": 0},
             "reward_res": [{"res": 3, "num": 500}, {"res": 4, "num": 0}]}})";

// The title is derived from the id, so "s1" gives "title s1" and rowTitles can identify rows by
// it. Status 1 is what makes a row show its unread mark.
MailListInfoData row(const std::string& uuid, int status, bool attachment = false) {
  MailListInfoData line;
  line.uuid = uuid;
  line.title = "title " + uuid;
  line.timeText = "12:00";
  line.status = status;
  line.attachmentMark = attachment;
  return line;
}

// value2 and receiverText are what a reply takes as its receiver's id and name, here 7 and "Amy".
// The battle report travels as JSON text in text9 and is left empty for plain mail.
MailInfoData readMail(const std::string& uuid, const std::string& report = "") {
  MailInfoData mail;
  mail.uuid = uuid;
  mail.value2 = 7;
  mail.receiverText = "Amy";
  mail.senderText = "to Rex";
  mail.content = "hello " + uuid;
  mail.text9 = report;
  return mail;
}

class MailModuleTest : public test::SocialTest {
protected:
  MailModule* openBox() {
    auto* box = dynamic_cast<MailModule*>(m_modules->showModule(module::kMail));
    return box;
  }
  std::string textOf(plat::Node* root, const std::string& path) {
    auto* node = DisplayUtil::GetChildAs<plat::ui::Text>(root, path);
    return node ? node->getString() : "<none>";
  }
  // A missing node counts as hidden, so a false result does not prove that the node exists.
  static bool visible(plat::Node* root, const std::string& path) {
    plat::Node* node = DisplayUtil::GetChildByName(root, path);
    return node && node->isVisible();
  }
  // Keeps the grid's own order, so comparisons check the order of the rows as well as their
  // content.
  std::vector<std::string> rowTitles(MailModule* box) {
    std::vector<std::string> out;
    for (MailItem* item : box->getGrid()->getItems()) out.push_back(item->getData().title);
    return out;
  }
};

TEST_F(MailModuleTest, EachTabAsksForItsTypeAndShowsOnlyItsOwnList) {
  MailModule* box = openBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(sentIds(2), (std::vector<short>{1362, 1351}));
  // Pairs of tab and requested mail type; the two numbers differ in each pair. Tab 1 comes last so
  // that the box is on type 4 when the replies below arrive.
  const std::vector<std::pair<int, short>> tabs = {{2, 8}, {3, 2}, {4, 1}, {1, 4}};
  for (const auto& [tab, type] : tabs) {
    box->showTab(tab);
    const auto lists = sent<MailRequests::CG_MAIL_LIST>();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(std::get<0>(lists[0]), type) << "tab " << tab;
  }
  // The box is on tab 1, which shows type 4, so a list of type 8 must leave the grid empty.
  MailHandler::GC_MAIL_LIST(8, 0, {row("c1", 1)});
  EXPECT_TRUE(rowTitles(box).empty()) << "another type's list changes nothing";
  MailHandler::GC_MAIL_LIST(4, 0, {row("s1", 1), row("s2", 2)});
  EXPECT_EQ(rowTitles(box), (std::vector<std::string>{"title s1", "title s2"}));
  // The same tab pressed again asks again.
  box->showTab(1);
  EXPECT_EQ(sent<MailRequests::CG_MAIL_LIST>().size(), 1u);
}

TEST_F(MailModuleTest, BadgesFollowTheUnreadPropertiesOnly) {
  // Set before the box opens, so the badge has to be right on the first draw, without any event.
  player.systemMailUnread = 3;
  MailModule* box = openBox();
  plat::Node* view = box->getMailView();
  EXPECT_TRUE(visible(view, "tab.tab_1.node_notice"));
  EXPECT_EQ(textOf(view, "tab.tab_1.node_notice.txt_num"), "3");
  EXPECT_FALSE(visible(view, "tab.tab_2.node_notice"));

  // Both counts change without an event. The 0x20 event must leave the old badges standing, and
  // the 0x40000000 event then updates tab 1 and tab 4 together.
  player.systemMailUnread = 0;
  player.privateMailUnread = 2;
  ResponderManager::dispatch<kEventPropertyChanged>(0x20);
  EXPECT_TRUE(visible(view, "tab.tab_1.node_notice")) << "another bit changes nothing";
  ResponderManager::dispatch<kEventPropertyChanged>(0x40000000);
  EXPECT_FALSE(visible(view, "tab.tab_1.node_notice"));
  EXPECT_TRUE(visible(view, "tab.tab_4.node_notice"));
  EXPECT_EQ(textOf(view, "tab.tab_4.node_notice.txt_num"), "2");
}

TEST_F(MailModuleTest, ARowOpensItsReadingWindowByTypeAndTurnsReadOnTheAnswer) {
  MailModule* box = openBox();
  MailHandler::GC_MAIL_LIST(4, 0, {row("s1", 1)});
  // Saved straight into the store under type 8. Tab 2 can then show the row later without waiting
  // for a list reply.
  mail.saveMailList(8, 0, {row("c1", 1)});
  MailItem* item = box->getGrid()->getItems()[0];
  EXPECT_TRUE(visible(item->getCSBNode(), "img_unread"));
  // Takes the requests sent on opening, so that only the read request is counted after the tap.
  sentIds(2);

  ASSERT_TRUE(plat::ui::tapWidget(item->getCSBNode(), "btn_info"));
  auto* plain = m_modules->getModule<MailDetailModule>(module::kMailDetail);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->getMailId(), "s1");
  const auto reads = sent<MailRequests::CG_READ_MAIL>();
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(std::get<0>(reads[0]), "s1");
  // Sending the read request does not change the row; the mark goes only when the answer arrives.
  EXPECT_TRUE(visible(item->getCSBNode(), "img_unread"));
  MailHandler::GC_READ_MAIL(readMail("s1"));
  EXPECT_FALSE(visible(item->getCSBNode(), "img_unread"));
  EXPECT_EQ(textOf(plain->getContentRoot(), "node_content.txt"), "hello s1");
  EXPECT_EQ(textOf(plain->getContentRoot(), "node_send.txt_receive"), "Amy");
  EXPECT_TRUE(sentIds().empty()) << "no new list request";

  plain->remove();
  box->showTab(2);
  sentIds(1);
  // The same button opens a different window here because c1 was saved as type 8, while s1 was
  // type 4.
  ASSERT_TRUE(plat::ui::tapWidget(box->getGrid()->getItems()[0]->getCSBNode(), "btn_info"));
  auto* combat = m_modules->getModule<CombatMailDetailModule>(module::kCombatMailDetail);
  ASSERT_NE(combat, nullptr);
  EXPECT_EQ(combat->getMailId(), "c1");
}

// One row is unread and one is not, and the clearing takes both.
TEST_F(MailModuleTest, ClearingATabAsksThenDeletesLocallyAndAsksForTheList) {
  MailModule* box = openBox();
  MailHandler::GC_MAIL_LIST(4, 0, {row("s1", 1), row("s2", 2)});
  sentIds(2);
  ASSERT_TRUE(plat::ui::tapWidget(box->getMailView(), "btn_del"));
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0], "ask|" + text("tip_title") + "|" + text("mail_clear_tips") + "|" + text("tip_title") +
                             "|" + text("confirm") + "|" + text("cancel"));
  // Nothing is sent while the question is open.
  EXPECT_TRUE(sentIds().empty());
  ui.onYes();
  // Type 0 means the store no longer knows the mail. It is gone before any server answer, yet the
  // request below still carries both ids, so they have to be collected before the local deletion.
  EXPECT_EQ(mail.getMailType("s1"), 0);
  // The order matters: the deletion goes first and the list request second, so the list is asked
  // for only after the server has been told to delete.
  const std::vector<loopback::Frame> frames = wire.take(2);
  ASSERT_EQ(frames.size(), 2u);
  const auto deleted = loopback::readRequest<MailRequests::CG_DEL_ALL_MAIL>(frames[0]);
  ASSERT_TRUE(deleted);
  EXPECT_EQ(std::get<0>(*deleted), (std::vector<std::string>{"s1", "s2"}));
  EXPECT_EQ(frames[1].id, 1351);

  // An empty tab still asks and sends an empty list.
  box->onClearMails(nullptr);
  ui.onYes();
  const std::vector<loopback::Frame> again = wire.take(2);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(std::get<0>(*loopback::readRequest<MailRequests::CG_DEL_ALL_MAIL>(again[0])),
            std::vector<std::string>{});
}

TEST_F(MailModuleTest, ReplyOnlyToPrivateMail) {
  // Type 2 and type 1 stand for a mail that can't be answered and one that can. The type is known
  // only from these saved lists, because the mail body does not carry it.
  mail.saveMailList(2, 0, {row("g1", 1)});
  mail.saveMailList(1, 0, {row("p1", 1)});
  MailHandler::GC_READ_MAIL(readMail("g1"));
  MailHandler::GC_READ_MAIL(readMail("p1"));
  auto* reading = dynamic_cast<MailDetailModule*>(m_modules->showModule(module::kMailDetail));
  // The refusal is a toast, and no writing window may open behind it.
  reading->setMailId("g1");
  reading->onReply(nullptr);
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{text("mail_reply_tip1")});
  EXPECT_EQ(m_modules->getModule(module::kMailWrite), nullptr);

  // The same window is pointed at another mail, so the reply has to use the current id and not the
  // one it was first given.
  reading->setMailId("p1");
  reading->onReply(nullptr);
  auto* writing = m_modules->getModule<MailWriteModule>(module::kMailWrite);
  ASSERT_NE(writing, nullptr);
  // The 7 is the mail's value2, so the writing window starts with a receiver id as well as a name.
  EXPECT_EQ(writing->getReceiverId(), 7);
  EXPECT_EQ(writing->getReceiverName(), "Amy");
  EXPECT_EQ(writing->getTitleBox()->getText(), text("mail_reply_title"));
}

TEST_F(MailModuleTest, TakingAnAttachmentShowsAtOnceAndAnyDeletionCloses) {
  MailModule* box = openBox();
  MailHandler::GC_MAIL_LIST(4, 0, {row("s1", 1, true), row("s2", 1)});
  MailItem* item = box->getGrid()->getItems()[0];
  EXPECT_TRUE(visible(item->getCSBNode(), "txt_get"));
  MailInfoData gift = readMail("s1");
  // The mail needs the flag and at least one attachment entry here; the grid then shows one cell
  // per entry.
  gift.attachmentValid = true;
  gift.attachments.emplace_back();
  gift.attachments.back().templateId = 2001;
  gift.attachments.back().count = 3;
  auto* reading = dynamic_cast<MailDetailModule*>(m_modules->showModule(module::kMailDetail));
  reading->setMailId("s1");
  MailHandler::GC_READ_MAIL(gift);
  plat::Node* root = reading->getContentRoot();
  EXPECT_TRUE(visible(root, "node_item"));
  EXPECT_TRUE(visible(root, "btn_get"));
  ASSERT_NE(reading->getItemGrid(), nullptr);
  EXPECT_EQ(reading->getItemGrid()->getItems().size(), 1u);
  // Clears earlier requests off the wire so that the single take request can be counted.
  sentIds(2);

  // No answer is delivered after this tap. The button, the received text and the row in the mail
  // box behind all change on the client's side first.
  ASSERT_TRUE(m_testWorld.tap(module::kMailDetail, "btn_get"));
  EXPECT_FALSE(visible(root, "btn_get"));
  EXPECT_TRUE(visible(root, "node_item.txt_received"));
  EXPECT_FALSE(visible(item->getCSBNode(), "txt_get")) << "the row is marked before the answer";
  const auto takes = sent<MailRequests::CG_GET_MAIL_ATTACHMENT>();
  ASSERT_EQ(takes.size(), 1u);
  EXPECT_EQ(std::get<0>(takes[0]), "s1");

  ASSERT_TRUE(m_testWorld.tap(module::kMailDetail, "node_btn_normal.btn_del"));
  EXPECT_EQ(sent<MailRequests::CG_DEL_MAIL>().size(), 1u);
  // Unlike the attachment, a deletion is not shown ahead of the answer.
  EXPECT_NE(reading->getParent(), nullptr) << "it waits for the answer";
  // The answer names s2 while the window shows s1. It closes all the same, and the list drops only
  // s2.
  MailHandler::GC_DEL_MAIL("s2");
  EXPECT_EQ(reading->getParent(), nullptr);
  EXPECT_EQ(rowTitles(box), std::vector<std::string>{"title s1"});
}

// Uses the report text at the top, in which one honor entry and one resource have the amount 0, so
// that the dropping of zero amounts can be seen.
TEST_F(MailModuleTest, TheBattleReportShowsBothSidesAndTheNonZeroResources) {
  mail.saveMailList(8, 0, {row("c1", 1), row("c2", 1)});
  auto* report = dynamic_cast<CombatMailDetailModule*>(m_modules->showModule(module::kCombatMailDetail));
  ASSERT_NE(report, nullptr);
  report->setMailId("c1");
  // The window shows c1, so an answer for c2 must not fill it even though it carries a valid
  // report.
  MailHandler::GC_READ_MAIL(readMail("c2", kReport));
  EXPECT_EQ(report->getBattleData().atkName, "") << "another mail's answer is not shown";
  MailHandler::GC_READ_MAIL(readMail("c1", kReport));
  plat::Node* root = report->getContentRoot();
  EXPECT_EQ(textOf(root, "txt_info"), "hello c1");
  EXPECT_EQ(textOf(root, "txt_name_1"), "Rex");
  EXPECT_EQ(textOf(root, "txt_power_1"), "1200");
  EXPECT_EQ(textOf(root, "txt_name_2"), "Amy");
  // The left side is the attacker, with 10 of 50 lost. The right side is the defender, with 0 of
  // 30 alive, and a zero is still written out there.
  EXPECT_EQ(textOf(root, "node_left.txt_dead"), m_lang->getFormatStr("mail_combat_army_dead", 10));
  EXPECT_EQ(textOf(root, "node_right.txt_survival"), m_lang->getFormatStr("mail_combat_army_alive", 0));
  EXPECT_EQ(textOf(root, "node_right.txt_defenseloss"), m_lang->getFormatStr("mail_combat_defense", 7));
  // Four amounts go in and two come out. The lost honor of 30 becomes -30 under resource 7, the
  // honor reward of 0 is dropped, resource 3 keeps 500 and resource 4 with 0 is dropped. Honor
  // comes before the other resources.
  ASSERT_EQ(report->getResources().size(), 2u);
  EXPECT_EQ(report->getResources()[0].res, 7);
  EXPECT_EQ(report->getResources()[0].num, -30);
  EXPECT_EQ(report->getResources()[1].res, 3);
  EXPECT_EQ(report->getResources()[1].num, 500);

  // A report that does not parse shows empty fields, not the last mail's.
  report->setMailId("c2");
  // The text is not valid JSON. Names become empty, the power reads 0, the result returns from 1
  // to 0 and the resource list is emptied, so nothing of the first report is left over.
  MailHandler::GC_READ_MAIL(readMail("c2", "{not json"));
  EXPECT_EQ(textOf(root, "txt_name_1"), "");
  EXPECT_EQ(textOf(root, "txt_power_1"), "0");
  EXPECT_TRUE(report->getResources().empty());
  EXPECT_EQ(report->getBattleData().result, 0);
}

TEST_F(MailModuleTest, TheBattleReportLaysItsResourcesAndOpensTheDamageReport) {
  // Four resources are the smallest number that needs a second row. The two attacker entries share
  // tid and camp but differ in hp, which shows that they are listed separately and not merged.
  const std::string report = R"({"result": 0,
    "atk_info": {"name": "Rex", "power": 1}, "dfd_info": {"name": "Amy", "power": 2},
    "reward": {"reward_res": [{"res": 3, "num": 5}, {"res": 4, "num": 6}, {"res": 5, "num": 7},
                              {"res": 6, "num": 8}]},
    "detail": {"atk_count": [{"tid": 1, "camp": 1, "num": 10, "atk_type": 1, "dmg": 50, "hp": 350, "tot_hp": 1000},
                             {"tid": 1, "camp": 1, "num": 10, "atk_type": 1, "dmg": 100, "hp": 0, "tot_hp": 1000}],
               "def_count": [{"tid": 9, "camp": 2, "num": 4, "atk_type": 1, "dmg": 0, "hp": 400, "tot_hp": 400}]}})";
  mail.saveMailList(8, 0, {row("c1", 1)});
  auto* window = dynamic_cast<CombatMailDetailModule*>(m_modules->showModule(module::kCombatMailDetail));
  ASSERT_NE(window, nullptr);
  window->setMailId("c1");
  MailHandler::GC_READ_MAIL(readMail("c1", report));

  // Three to a row, centred on its holder.
  FightResultResGrid* grid = window->getResGrid();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->getItems().size(), 4u);
  // Neighbours lie one cell width plus a gap of 80 apart.
  EXPECT_FLOAT_EQ(grid->getItems()[1]->getPositionX(), FightResultResItem::kWidth + 80);
  EXPECT_FLOAT_EQ(grid->getItems()[3]->getPositionX(), 0);
  EXPECT_LT(grid->getItems()[3]->getPositionY(), 0) << "the fourth starts a second row";
  // Shifting left by half the width and up by half the height puts the middle of the content on
  // the holder's origin, as rows grow downwards from the grid's own origin.
  EXPECT_FLOAT_EQ(grid->getPositionX(), -grid->m_contentWidth * 0.5f);
  EXPECT_FLOAT_EQ(grid->getPositionY(), grid->m_contentHeight * 0.5f);
  EXPECT_EQ(textOf(grid->getItems()[2]->getLayoutNode(), "txt"), "7");

  ASSERT_TRUE(m_testWorld.tap(module::kCombatMailDetail, "btn_details"));
  // Looked up on the layer itself, as this window is not fetched through the module registry here.
  auto* damage = findOn<FightHurtCountUI>(LayerManager::BattleLayer());
  ASSERT_NE(damage, nullptr) << "the damage report opens on the battle layer";
  ASSERT_EQ(damage->getAtkGrid()->getItems().size(), 2u);
  ASSERT_EQ(damage->getDefGrid()->getItems().size(), 1u);
  plat::Node* first = damage->getAtkGrid()->getItems()[0]->getLayoutNode();
  // Ten units with 1,000 hit points in total make 100 each. The 350 left are 3.5 units, rounded up
  // to 4 still standing, so 6 are lost.
  EXPECT_EQ(textOf(first, "txt_hp_num"), "-6") << "10 - ceil(3.5)";
  plat::Node* second = damage->getAtkGrid()->getItems()[1]->getLayoutNode();
  // With no hit points left nothing is standing, so the loss is the full 10.
  EXPECT_EQ(textOf(second, "txt_hp_num"), "-10");
  // 400 of 400 hit points left means 4 of 4 standing. The node is looked up and must exist, but it
  // is hidden and does not show a zero.
  EXPECT_FALSE(DisplayUtil::FindChildByName(damage->getDefGrid()->getItems()[0]->getLayoutNode(), "txt_hp_num")->isVisible())
      << "nothing lost, no loss text";

  // Closing the damage report must not take the mail window under it along.
  damage->onClose(nullptr);
  EXPECT_EQ(findOn<FightHurtCountUI>(LayerManager::BattleLayer()), nullptr);
  EXPECT_NE(window->getParent(), nullptr) << "the mail stays";
}

// Inherits the mail box fixture for its lookup helpers. Its own tests are registered under this
// name, and those of the base fixture are not run again.
class MailWriteModuleTest : public MailModuleTest {
protected:
  MailWriteModule* openWriter() { return dynamic_cast<MailWriteModule*>(m_modules->showModule(module::kMailWrite)); }
  // insertText adds to what the box already holds and respects its length limit. Closing the
  // keyboard ends the edit, which is when the window takes the new text.
  static void type(plat::ui::EditBox* box, const std::string& typed) {
    box->openKeyboard();
    box->insertText(typed);
    box->closeKeyboard();
  }
  // Replaces the whole text, so a second call does not add to the first. The keyboard is still
  // opened and closed around it, so the window sees a finished edit.
  void writeText(MailWriteModule* writer, const std::string& typed) {
    plat::ui::EditBox* box = writer->getTextBox();
    box->openKeyboard();
    box->setText(typed);
    box->closeKeyboard();
  }
};

// The checks run receiver, title, then text, and the first failure stops the send. Each failed try
// therefore gives exactly one toast.
TEST_F(MailWriteModuleTest, TheChecksComeInOrderAndTrailingBlanksGo) {
  MailWriteModule* writer = openWriter();
  ASSERT_NE(writer, nullptr);
  sentIds(2);
  writer->onSend(nullptr);
  EXPECT_EQ(toasts.back(), text("mail_reply_tip3"));
  type(writer->getReceiverBox(), "Amy");
  writer->onSend(nullptr);
  EXPECT_EQ(toasts.back(), text("mail_reply_tip4"));
  // Three blanks count as an empty title, so the same tip comes a second time.
  type(writer->getTitleBox(), "   ");
  writer->onSend(nullptr);
  writer->getTitleBox()->setText("  Hi ");
  // A text of line breaks alone is treated as empty too.
  writeText(writer, "\n\n");
  writer->onSend(nullptr);
  EXPECT_EQ(toasts.texts(), (std::vector<std::string>{text("mail_reply_tip3"), text("mail_reply_tip4"),
                                                       text("mail_reply_tip4"), text("mail_reply_tip5")}));
  EXPECT_TRUE(sentIds().empty());

  writeText(writer, " come over \t\n");
  writer->onSend(nullptr);
  const auto mails = sent<MailRequests::CG_SEND_MAIL>();
  ASSERT_EQ(mails.size(), 1u);
  // Only the end is trimmed: "  Hi " keeps its two leading blanks, and the text loses its blank,
  // tab and line break at the end. The id is 0 because the name was typed and not picked from the
  // friends.
  EXPECT_EQ(mails[0], std::make_tuple(0LL, std::string("Amy"), std::string("  Hi"), std::string(" come over")));
}

TEST_F(MailWriteModuleTest, TheBoxesTakeTheirLimits) {
  MailWriteModule* writer = openWriter();
  EXPECT_EQ(writer->getTitleBox()->getMaxLength(), 30);
  EXPECT_EQ(writer->getReceiverBox()->getMaxLength(), 30);
  EXPECT_EQ(writer->getTextBox()->getMaxLength(), 1024);
  // Typing 40 characters leaves 30, so the limit cuts the text and does not refuse it.
  type(writer->getTitleBox(), std::string(40, 'x'));
  EXPECT_EQ(writer->getTitleBox()->getText(), std::string(30, 'x'));
}

TEST_F(MailWriteModuleTest, APickedFriendFillsTheReceiverAndARenameResetsItsId) {
  KeyValuePairLongStringData amy;
  amy.id = 7;
  amy.name = "Amy";
  // The friend is stored before the picker opens, so its list is filled from the start.
  chat.saveFriendList({amy});
  MailWriteModule* writer = openWriter();
  writer->onAddress(nullptr);
  // The second call must not stack another picker; the count on the panel layer below proves there
  // is one.
  writer->onAddress(nullptr);
  ChatAddressView* book = writer->getAddressView();
  ASSERT_NE(book, nullptr);
  int books = 0;
  for (plat::Node* child : LayerManager::PanelLayer()->getChildren()) books += dynamic_cast<ChatAddressView*>(child) != nullptr;
  EXPECT_EQ(books, 1);
  EXPECT_FALSE(visible(book->getCSBNode(), "tab.tab_2"));
  ASSERT_EQ(book->getFriendGrid()->getItems().size(), 1u);
  ChatAddressFriendItem* cell = book->getFriendGrid()->getItems()[0];
  // The chat address view is reused here in a picking mode, with its second tab hidden.
  EXPECT_TRUE(cell->isPicker());

  // Picking does three things at once: it closes the picker, drops the writer's pointer to it, and
  // fills in the id together with the name.
  ASSERT_TRUE(plat::ui::tapWidget(cell->getCSBNode(), "btn_apply"));
  EXPECT_EQ(writer->getAddressView(), nullptr);
  EXPECT_EQ(writer->getReceiverId(), 7);
  EXPECT_EQ(writer->getReceiverBox()->getText(), "Amy");

  type(writer->getReceiverBox(), "");  // retyping the same name keeps the id
  EXPECT_EQ(writer->getReceiverId(), 7);
  writer->getReceiverBox()->openKeyboard();
  // setText is used because insertText would add to "Amy". The id 7 belongs to the old name, so a
  // different name has to reset it to 0, or the mail would carry the id of one player and the name
  // of another.
  writer->getReceiverBox()->setText("Amos");
  writer->getReceiverBox()->closeKeyboard();
  EXPECT_EQ(writer->getReceiverId(), 0);
  EXPECT_EQ(writer->getReceiverName(), "Amos");
}

TEST_F(MailWriteModuleTest, OnlyTheServersSuccessCloses) {
  MailWriteModule* writer = openWriter();
  // The success reply closes the window, and the test still asks for its parent afterwards. The
  // guard holds a reference so that the object is alive for that check.
  plat::RefGuard keep(writer);
  // The server's own text is shown as the toast, and the draft stays open for another try.
  MailHandler::GC_SEND_MAIL(false, "no such player");
  EXPECT_NE(writer->getParent(), nullptr);
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{"no such player"});
  MailHandler::GC_SEND_MAIL(true, "sent");
  EXPECT_EQ(writer->getParent(), nullptr);
}

}  // namespace
}  // namespace zarn
