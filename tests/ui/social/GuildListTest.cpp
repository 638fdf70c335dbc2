// The guild list and search, the guild card from each kind of row, guild
// creation and the flag picker.
#include <gtest/gtest.h>

#include "data/RankRecords.h"
#include "data/WorldRecords.h"
#include "ui/social/GuildCreateModule.h"
#include "ui/social/GuildFixture.h"
#include "ui/social/GuildListModule.h"

namespace zarn {
namespace {

// Leader and notice are derived from the name ("Iron" gives "Lead Iron" and "About Iron"), so a
// text on screen tells which guild it came from. The numbers are the same for all guilds and
// return in the card's texts, such as 5/20 members.
GuildData guildNamed(const std::string& name, long long id) {
  GuildData g;
  g.guildId = id;
  g.guildName = name;
  g.leaderName = "Lead " + name;
  g.level = 2;
  g.memberCount = 5;
  g.memberLimit = 20;
  g.applyLevelLimit = 12;
  g.devValue = 300;
  g.notice = "About " + name;
  return g;
}

// Row i is guild "G<i>" with id 100 + i, so the second row is G1 with id 101.
std::vector<GuildData> guildsOfPage(int count) {
  std::vector<GuildData> page;
  for (int i = 0; i < count; ++i) page.push_back(guildNamed("G" + std::to_string(i), 100 + i));
  return page;
}

class GuildListTest : public test::GuildWindowTest {
protected:
  GuildListModule* openList() {
    auto* list = dynamic_cast<GuildListModule*>(
        world.modules->showModuleInLayer(module::kGuildList, LayerManager::PanelLayer()));
    return list;
  }
};

TEST_F(GuildListTest, PagesNumberTheirRowsFromOneAndEnableOnlyTheArrowsThatLeadSomewhere) {
  GuildListModule* list = openList();
  ASSERT_NE(list, nullptr);
  // Opening the list asks for page 0 by itself. Pages count from zero on the wire and from one in
  // the label.
  EXPECT_EQ(wire.take(1).at(0).body, test::wireBody(short{0}));
  plat::Node* root = list->getContentRoot();
  struct Case {
    short page, total;
    int rows;
    const char* label;
    bool prev, next;
  };
  // 25 guilds make three pages of ten, the last with five rows. The label is page + 1 over the
  // page count, so page 1 of 25 guilds reads "2/3". An empty list still reads "1/1" and not "1/0",
  // with both arrows off.
  for (const Case& c : {Case{0, 0, 0, "1/1", false, false}, Case{0, 25, 10, "1/3", false, true},
                        Case{1, 25, 10, "2/3", true, true}, Case{2, 25, 5, "3/3", true, false}}) {
    SCOPED_TRACE(c.label);
    GuildHandler::GC_GUILD_LIST(c.page, c.total, guildsOfPage(c.rows));
    EXPECT_EQ(text(root, "txt_page"), c.label);
    EXPECT_EQ(enabled(root, "btn_reward"), c.prev);
    EXPECT_EQ(enabled(root, "btn_next"), c.next);
    const auto& rows = list->getGrid()->getItems();
    // Fatal on purpose, because front() and back() below need the rows to exist; the empty case is
    // skipped for the same reason.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.rows));
    if (c.rows > 0) {
      EXPECT_EQ(text(rows.front()->getChildren().front(), "txt_id"), "1");
      // Numbering starts again on each page: the last row of the second page reads 10, not 20.
      EXPECT_EQ(text(rows.back()->getChildren().front(), "txt_id"), std::to_string(c.rows));
    }
  }
  // On the last page the next arrow asks for the last page again; the
  // previous one for the page before.
  sentIds();
  // The handlers are called directly because btn_next is disabled on the last page, so a tap would
  // not get through. Neither may depend on its sender, which is null here.
  list->onNextClick(nullptr);
  list->onPrevClick(nullptr);
  const std::vector<loopback::Frame> frames = wire.take(2);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].body, test::wireBody(short{2}));
  EXPECT_EQ(frames[1].body, test::wireBody(short{1}));
  // The log holds a line for each layout path that was not found; an empty result means that the
  // code and the layout agree on the names.
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(GuildListTest, AnAppliedGuildShowsNoApplyButtonInThisOrLaterFills) {
  GuildListModule* list = openList();
  ASSERT_NE(list, nullptr);
  GuildHandler::GC_GUILD_LIST(0, 2, guildsOfPage(2));
  GuildListItem* second = list->getGrid()->getItems().at(1);
  plat::Node* row = second->getChildren().front();
  sentIds();
  EXPECT_TRUE(tapIn(row, "btn_apply"));
  const std::vector<loopback::Frame> frames = wire.take(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 1890);
  EXPECT_EQ(frames[0].body, test::wireBody(101LL, std::string("G1")));
  EXPECT_TRUE(visible(row, "btn_apply"));  // the server decides
  // The reply names the guild by name alone, without an id, so the row has to be matched by its
  // name.
  GuildHandler::GC_GUILD_APPLY_JOIN("G1");
  // The node fetched before the reply is read again, so the button must disappear in the existing
  // row, without a new fill.
  EXPECT_FALSE(visible(row, "btn_apply"));
  EXPECT_TRUE(visible(list->getGrid()->getItems().at(0)->getChildren().front(), "btn_apply"));
  // The next fill puts G1 in the first row.
  GuildHandler::GC_GUILD_LIST(0, 1, {guildNamed("G1", 101)});
  // This row showed its button while it held G0. The applied state therefore belongs to the guild
  // and moves with it, and does not stay with the row.
  EXPECT_FALSE(visible(list->getGrid()->getItems().at(0)->getChildren().front(), "btn_apply"));
}

TEST_F(GuildListTest, TheSearchTakesTwelveCharactersAndAnEmptyOneOnlyTips) {
  GuildListModule* list = openList();
  ASSERT_NE(list, nullptr);
  sentIds(1);
  list->onSearchClick(nullptr);
  EXPECT_EQ(toasts(), std::vector<std::string>{"Enter a guild name"});
  EXPECT_TRUE(sentIds().empty());
  plat::ui::EditBox* box = list->getSearchBox();
  ASSERT_NE(box, nullptr);
  // Text passes to the label when the keyboard closes, and the box itself is emptied. The sixteen
  // letters typed here are cut to the first twelve, a to l, and the search sends what the label
  // shows.
  box->openKeyboard();
  box->insertText("abcdefghijklmnop");
  box->closeKeyboard();
  EXPECT_EQ(text(list->getContentRoot(), "input_label"), "abcdefghijkl");
  EXPECT_EQ(box->getText(), "");
  EXPECT_TRUE(tapIn(list->getContentRoot(), "btn_find"));
  const std::vector<loopback::Frame> frames = wire.take(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 1859);
  EXPECT_EQ(frames[0].body, test::wireBody(std::string("abcdefghijkl")));
  // The result replaces the rows; the page label keeps its values.
  GuildHandler::GC_GUILD_LIST(1, 25, guildsOfPage(10));
  // A search reply has no page or total, so "2/3" from the page reply before it (page 1 of 25
  // guilds) has to survive.
  GuildHandler::GC_QUERY_GUILD_BY_NAME({guildNamed("abc", 7)});
  EXPECT_EQ(list->getGrid()->getItems().size(), 1u);
  EXPECT_EQ(text(list->getContentRoot(), "txt_page"), "2/3");
}

// --- the card ---

TEST_F(GuildListTest, ARowOpensTheCardWithItsWholeRecordAndApplyingClosesIt) {
  GuildListModule* list = openList();
  ASSERT_NE(list, nullptr);
  GuildHandler::GC_GUILD_LIST(0, 1, {guildNamed("Iron", 0x501)});
  EXPECT_TRUE(tapIn(list->getGrid()->getItems().at(0)->getChildren().front(), "btn_1"));
  // Fetched through the registry, because the tap on the row is what opened the card.
  auto* card = dynamic_cast<GuildInfoModule*>(window(module::kGuildInfo));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getParent(), LayerManager::PanelLayer());
  plat::Node* root = card->getContentRoot();
  EXPECT_EQ(text(root, "txt_name"), "Guild: Iron");
  EXPECT_EQ(text(root, "txt_leader"), "Leader: Lead Iron");
  EXPECT_EQ(text(root, "txt_count"), "Members: 5/20");
  EXPECT_EQ(text(root, "txt_dev_count"), "Development: 300");
  EXPECT_EQ(text(root, "txt_apply_level"), "Apply from level 12");
  EXPECT_EQ(text(root, "notice.txt_notice"), "About Iron");
  EXPECT_TRUE(visible(root, "btn_apply"));
  sentIds();
  EXPECT_TRUE(tapIn(root, "btn_apply"));
  EXPECT_EQ(sentIds(1), std::vector<short>{1890});
  // The window is looked up after the frame has ended, since the tap only starts the closing.
  test::TestWorld::endFrame();
  EXPECT_EQ(window(module::kGuildInfo), nullptr);
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(GuildListTest, ARankingRowShowsWhatItHasAndOnlyTheQueryReplyFillsTheCard) {
  // The card is opened without a list row, so the ranking record given to setData() is its only
  // source until a reply arrives.
  auto* card = dynamic_cast<GuildInfoModule*>(
      world.modules->showModuleInLayer(module::kGuildInfo, LayerManager::PanelLayer()));
  ASSERT_NE(card, nullptr);
  plat::Node* root = card->getContentRoot();
  WorldWarGuildRankData war;
  war.guildName = "Steel";
  war.level = 6;
  card->setData(war);
  // This record has a guild name but is given no id, so the card asks by name with 1859. The other
  // ranking record below has an id and leads to 1861 instead.
  const std::vector<loopback::Frame> asked = wire.take(1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].id, 1859);
  EXPECT_EQ(text(root, "txt_name"), "Guild: Steel");
  EXPECT_EQ(text(root, "txt_level"), "Lv.6");
  // An unknown leader leaves the whole text empty, without a bare "Leader: ". The apply button
  // also waits for the full record.
  EXPECT_EQ(text(root, "txt_leader"), "");
  EXPECT_FALSE(visible(root, "btn_apply"));
  // A list page reply is no answer to the query.
  GuildHandler::GC_GUILD_LIST(0, 1, {guildNamed("Other", 9)});
  // The list reply carries complete guild records too, so the card must tell the two replies apart
  // and not take whichever guild comes first.
  EXPECT_TRUE(card->isFromRanking());
  EXPECT_EQ(text(root, "txt_leader"), "");
  // An empty answer leaves the partial card.
  GuildHandler::GC_QUERY_GUILD_BY_NAME({});
  EXPECT_TRUE(card->isFromRanking());
  // The first guild of the answer fills it, whatever its name.
  GuildHandler::GC_QUERY_GUILD_BY_NAME({guildNamed("Anything", 44), guildNamed("Steel", 45)});
  EXPECT_FALSE(card->isFromRanking());
  EXPECT_EQ(text(root, "txt_name"), "Guild: Anything");
  EXPECT_TRUE(visible(root, "btn_apply"));

  // Here text7 shows as the leader, value9 as the development and value10 as the member count.
  // There is no member limit, so the card reads "Members: 17" until the full record turns it into
  // "5/20".
  GuildDevDegreeRankingData dev;
  dev.guildId = 0x777;
  dev.guildName = "Dev";
  dev.text7 = "Boss";
  dev.guildLevel = 3;
  dev.value9 = 900;
  dev.value10 = 17;
  // The card was filled by a query reply just before; new ranking data must make it partial again
  // and clear what this record lacks, such as the notice.
  card->setData(dev);
  const std::vector<loopback::Frame> byId = wire.take(1);
  ASSERT_EQ(byId.size(), 1u);
  EXPECT_EQ(byId[0].id, 1861);
  EXPECT_EQ(byId[0].body, test::wireBody(0x777LL));
  EXPECT_EQ(text(root, "txt_leader"), "Leader: Boss");
  EXPECT_EQ(text(root, "txt_count"), "Members: 17");
  EXPECT_EQ(text(root, "txt_dev_count"), "Development: 900");
  EXPECT_EQ(text(root, "notice.txt_notice"), "");
  GuildHandler::GC_QUERY_GUILD_BY_ID({guildNamed("Dev", 0x777)});
  EXPECT_EQ(text(root, "txt_count"), "Members: 5/20");
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

// --- creation and flag ---

TEST_F(GuildListTest, CreationNeedsOneHundredDiamondsAndSendsTheNameUnchanged) {
  auto* create = dynamic_cast<GuildCreateModule*>(
      world.modules->showModuleInLayer(module::kGuildCreate, LayerManager::PanelLayer()));
  ASSERT_NE(create, nullptr);
  plat::Node* root = create->getContentRoot();
  ASSERT_NE(create->getNameBox(), nullptr);
  EXPECT_EQ(create->getNameBox()->getMaxLength(), 400);
  // Slot 1 holds the diamonds that are checked. 99 is refused with a toast and no request, and
  // exactly 100 is enough.
  player.getMutableHuman().resources.assign(15, 0);
  player.getMutableHuman().resources[1] = 99;
  create->updateView();
  auto* mark = DisplayUtil::GetChildByName(root, "icon_yes");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(tapIn(root, "btn_creat"));
  EXPECT_EQ(toasts(), std::vector<std::string>{"Founding a guild costs 100 diamonds"});
  EXPECT_TRUE(sentIds().empty());
  // updateView() is not called again, so the button has to read the balance at the moment of the
  // tap and not one kept from the last redraw.
  player.getMutableHuman().resources[1] = 100;
  EXPECT_TRUE(tapIn(root, "btn_creat"));
  const std::vector<loopback::Frame> frames = wire.take(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 1851);
  // Nothing was typed, and the empty name still goes out as it is: the window does not check it
  // before sending.
  EXPECT_EQ(frames[0].body, test::wireBody(std::string(), true));
}

TEST_F(GuildListTest, FlagButtonsFollowTheListLengthAndAnyButtonCloses) {
  auto* picker = dynamic_cast<GuildSelectIconModule*>(
      world.modules->showModuleInLayer(module::kGuildSelectIcon, LayerManager::PanelLayer()));
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(sentIds(1), std::vector<short>{1853});
  plat::Node* root = picker->getContentRoot();
  // Until the flag list arrives all ten buttons are off, since there is no value yet that a tap
  // could send.
  for (int n = 1; n <= 10; ++n) EXPECT_FALSE(enabled(root, "scroll.btn_" + std::to_string(n))) << n;
  // The values differ from the button numbers on purpose: btn_2 has to send 42, the second entry's
  // value1, and not 2 or the index 1.
  GuildFlagInfo first, second;
  first.value1 = 41;
  second.value1 = 42;
  GuildHandler::GC_GUILD_FLAG_INFO({first, second});
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(enabled(root, "scroll.btn_" + std::to_string(n)), n <= 2) << n;
  EXPECT_TRUE(tapIn(root, "scroll.btn_2"));
  const std::vector<loopback::Frame> frames = wire.take(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 1855);
  EXPECT_EQ(frames[0].body, test::wireBody(42));
  test::TestWorld::endFrame();
  EXPECT_EQ(window(module::kGuildSelectIcon), nullptr);
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

}  // namespace
}  // namespace zarn
