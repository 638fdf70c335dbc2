// The ranks window and the player card through the registry: the request
// order of tabs and sub-tabs, medals and numbers, the truncated degree, the
// own place lines, the page bar and its clamps, taps against drags to the
// cards, and the card's overloads.
#include "ui/social/RankModule.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "SocialFixture.h"
#include "data/ActivityRecords.h"
#include "data/WorldRecords.h"
#include "net/protocol/RankCGMessage.h"
#include "net/protocol/RankHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/social/PlayerInfoModule.h"
#include "ui/social/RankListTab.h"

namespace zarn {
namespace {

// Gives ranking replies to the handler and checks the ranks window and the player card they feed.
// The window's tabs ask for their own lists, the guild tab holds a second level of tabs, and a tap
// on a row opens a card for it. The builder here makes one development row; its level, value11 and
// text10 are what the card later shows as level, power and guild. Replies can be delivered without
// a matching request, so most tests skip the asking and send the reply straight away.
HumanDevDegreeRankingData devRow(int rank, double degree, const std::string& name = "p") {
  HumanDevDegreeRankingData row;
  row.rank = rank;
  row.devDegree = degree;
  row.playerName = name;
  row.level = 9;
  row.flagId = 3;
  row.value11 = 4200;
  row.text10 = "Owls";
  return row;
}

class RankModuleTest : public test::SocialTest {
protected:
  RankModule* open() { return dynamic_cast<RankModule*>(m_modules->showModule(module::kRank)); }
  std::string textOf(plat::Node* root, const std::string& path) {
    auto* node = DisplayUtil::GetChildAs<plat::ui::Text>(root, path);
    return node ? node->getString() : "<none>";
  }
  // A missing button counts as disabled, so a false result alone does not prove that the button is
  // there.
  static bool enabled(plat::Node* root, const std::string& path) {
    auto* button = DisplayUtil::GetChildAs<plat::ui::Button>(root, path);
    return button && button->isEnabled();
  }
  static bool visible(plat::Node* root, const std::string& path) {
    plat::Node* node = DisplayUtil::GetChildByName(root, path);
    return node && node->isVisible();
  }
};

TEST_F(RankModuleTest, TabsAskForPageZeroInTheOrderTheyAreShown) {
  RankModule* window = open();
  ASSERT_NE(window, nullptr);
  // Nothing is taken from the wire between opening and this switch, so the two ids below cover
  // both steps in order.
  window->showTab(4);
  EXPECT_EQ(sentIds(2), (std::vector<short>{2663, 2661}));
  // Tab 2 sends two requests by itself. Its own place comes in a separate reply and not with the
  // list.
  window->showTab(2);
  EXPECT_EQ(sentIds(2), (std::vector<short>{2653, 2651}));
  window->showTab(3);
  const std::vector<loopback::Frame> guild = wire.take(1);
  ASSERT_EQ(guild.size(), 1u);
  EXPECT_EQ(std::get<0>(*loopback::readRequest<RankRequests::CG_GUILD_DEV_DEGREE_RANKING_LIST>(guild[0])), 0);
  auto* guilds = dynamic_cast<RankGuildAllTab*>(window->getTabView(3));
  ASSERT_NE(guilds, nullptr);
  // The inner tabs of the guild tab ask for their own lists, and here the second one does.
  guilds->showTab(2);
  EXPECT_EQ(sentIds(1), std::vector<short>{2667});
  // Shown again while open: its list is asked for again from page 0.
  m_modules->showModule(module::kRank);
  // Only the list in view is asked for again: the guild tab's second inner tab, and not the
  // window's first tab.
  EXPECT_EQ(sentIds(1), std::vector<short>{2667});
}

TEST_F(RankModuleTest, RowsShowMedalsNumbersAndTheTruncatedDegree) {
  RankModule* window = open();
  // The ranks are out of order on purpose. Rows must appear as sent, and the last argument, 5, is
  // the player's own place.
  RankHandler::GC_HUMAN_DEV_DEGREE_RANKING_LIST(
      0, 0, 6, {devRow(1, 12.9), devRow(3, -0.5), devRow(4, 7), devRow(0, 1), devRow(-1, 2), devRow(2, 3)}, 5);
  auto* tab = dynamic_cast<RankHumanDevTab*>(window->getTabView(1));
  ASSERT_NE(tab, nullptr);
  const auto& items = tab->getGrid()->getItems();
  ASSERT_EQ(items.size(), 6u);
  struct Case {
    bool medal;
    std::string id;
    std::string number;
  };
  // Medals go to ranks 1 to 3 and leave the number text empty; 4, 0 and -1 show their number and
  // no medal. Degrees are cut towards zero, so 12.9 becomes 12, and -0.5 becomes a plain 0 without
  // a minus sign.
  const std::vector<Case> cases = {{true, "", "12"},  {true, "", "0"},   {false, "4", "7"},
                                   {false, "0", "1"}, {false, "-1", "2"}, {true, "", "3"}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    plat::Node* row = items[i]->getCSBNode();
    EXPECT_EQ(visible(row, "rank_his"), cases[i].medal);
    EXPECT_EQ(textOf(row, "txt_id"), cases[i].id);
    EXPECT_EQ(textOf(row, "txt_num"), cases[i].number);
  }
  EXPECT_EQ(textOf(items[0]->getCSBNode(), "txt_level"), m_lang->getFormatStr("array_icon_lv", 9));
  EXPECT_EQ(textOf(tab->getContentRoot(), "txt_myrank"), m_lang->getFormatStr("rank_myself", 5));
}

TEST_F(RankModuleTest, OwnPlaceLines) {
  RankModule* window = open();
  auto* dev = dynamic_cast<RankHumanDevTab*>(window->getTabView(1));
  // A negative own rank means no place and picks a different text. The 0 sent next is treated as a
  // real place.
  RankHandler::GC_HUMAN_DEV_DEGREE_RANKING_LIST(0, 0, 0, {}, -1);
  EXPECT_EQ(textOf(dev->getContentRoot(), "txt_myrank"), text("rank_myself_no"));
  RankHandler::GC_HUMAN_DEV_DEGREE_RANKING_LIST(0, 0, 0, {}, 0);
  EXPECT_EQ(textOf(dev->getContentRoot(), "txt_myrank"), m_lang->getFormatStr("rank_myself", 0));

  window->showTab(3);
  auto* guilds = dynamic_cast<RankGuildAllTab*>(window->getTabView(3));
  auto* guildDev = dynamic_cast<RankGuildDevTab*>(guilds->getTabView(1));
  ASSERT_NE(guildDev, nullptr);
  // Uses -3 to show that -1 is not the only value read as no place. The guild list has its own
  // wording for it.
  RankHandler::GC_GUILD_DEV_DEGREE_RANKING_LIST(0, 0, 0, {}, -3);
  EXPECT_EQ(textOf(guildDev->getContentRoot(), "txt_myrank"), text("rank_myself_guild_no"));

  window->showTab(2);
  auto* power = dynamic_cast<RankHumanTab*>(window->getTabView(2));
  HumanRankingData self;
  self.rank = 17;
  // For this list the own place arrives in its own reply. The list reply after it carries none, so
  // it must not wipe the 17.
  RankHandler::GC_SELF_RANKING({self});
  EXPECT_EQ(textOf(power->getContentRoot(), "txt_myrank"), m_lang->getFormatStr("rank_myself", 17));
  RankHandler::GC_HUMAN_RANKING_LIST(0, 0, {});
  EXPECT_EQ(textOf(power->getContentRoot(), "txt_myrank"), m_lang->getFormatStr("rank_myself", 17))
      << "the list reply leaves the own line";
  // This reply also replaces a place that is already shown.
  RankHandler::GC_HUMAN_RANKING_SEARCH_NO_EXIST();
  EXPECT_EQ(textOf(power->getContentRoot(), "txt_myrank"), text("rank_myself_no"));
}

TEST_F(RankModuleTest, ThePageBarAndItsClamps) {
  RankModule* window = open();
  auto* dev = dynamic_cast<RankHumanDevTab*>(window->getTabView(1));
  plat::Node* root = dev->getContentRoot();
  // A total of 0 still reads as page 1 of 1, with both buttons disabled.
  RankHandler::GC_HUMAN_DEV_DEGREE_RANKING_LIST(0, 0, 0, {}, -1);
  EXPECT_EQ(textOf(root, "txt_page"), m_lang->getFormatStr("num_cur_max_t", 1, 1));
  EXPECT_FALSE(enabled(root, "btn_reward"));
  EXPECT_FALSE(enabled(root, "btn_next"));
  EXPECT_TRUE(dev->getGrid()->getItems().empty());

  std::vector<HumanDevDegreeRankingData> page(12, devRow(5, 1));
  // 30 entries in total make three pages. On the first one only the next button is enabled.
  RankHandler::GC_HUMAN_DEV_DEGREE_RANKING_LIST(0, 0, 30, page, -1);
  EXPECT_EQ(textOf(root, "txt_page"), m_lang->getFormatStr("num_cur_max_t", 1, 3));
  EXPECT_FALSE(enabled(root, "btn_reward"));
  EXPECT_TRUE(enabled(root, "btn_next"));
  sentIds(1);

  // Previous on page 0 (before the bar greys it) asks for page 0 again.
  dev->onPrevClick(nullptr);
  auto asked = sent<RankRequests::CG_HUMAN_DEV_DEGREE_RANKING_LIST>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::make_tuple(short(0), short(0)));
  // Two taps with no reply in between: the page moves on at once, and the label reads 3 of 3
  // before any data has come.
  ASSERT_TRUE(plat::ui::tapWidget(root, "btn_next"));
  ASSERT_TRUE(plat::ui::tapWidget(root, "btn_next"));
  EXPECT_EQ(textOf(root, "txt_page"), m_lang->getFormatStr("num_cur_max_t", 3, 3));
  // Bypasses the button once more, this time at the upper end.
  dev->onNextClick(nullptr);
  asked = sent<RankRequests::CG_HUMAN_DEV_DEGREE_RANKING_LIST>(3);
  ASSERT_EQ(asked.size(), 3u);
  // Requests count pages from 0 and the label counts from 1, so page 3 of 3 is asked for as 2. The
  // third request repeats 2 because the page can't pass the last one.
  EXPECT_EQ(std::get<0>(asked[0]), 1);
  EXPECT_EQ(std::get<0>(asked[1]), 2);
  EXPECT_EQ(std::get<0>(asked[2]), 2) << "next on the last page asks for the last page";
}

TEST_F(RankModuleTest, ATapOpensThePlayerCardAndADragDoesNot) {
  RankModule* window = open();
  RankHandler::GC_HUMAN_DEV_DEGREE_RANKING_LIST(0, 0, 1, {devRow(1, 3, "Amy")}, -1);
  auto* dev = dynamic_cast<RankHumanDevTab*>(window->getTabView(1));
  plat::Node* button = DisplayUtil::GetChildByName(dev->getGrid()->getItems()[0]->getCSBNode(), "btn_1");
  ASSERT_NE(button, nullptr);
  const plat::Vec2 centre = plat::ui::worldCentre(button);
  // A move of 9 units is enough to count as a drag. The tap that follows uses the same point,
  // which shows that the button was hit and the movement made the difference.
  plat::TouchInjector().drag(centre, centre + plat::Vec2(0, 9), 3);
  EXPECT_EQ(m_modules->getModule(module::kPlayerInfo), nullptr);

  tapAt(centre);
  auto* card = m_modules->getModule<PlayerInfoModule>(module::kPlayerInfo);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getParent(), LayerManager::PanelLayer());
  EXPECT_EQ(textOf(card->getContentRoot(), "txt_name"), m_lang->getFormatStr("array_name_with_lv", "Amy", 9));
  // The 4200 is the row's value11, so the card is filled from the row that was tapped.
  EXPECT_EQ(textOf(card->getContentRoot(), "txt_power"), m_lang->getFormatStr("chat_player_power", 4200));
}

TEST_F(RankModuleTest, AGuildRowOpensTheGuildCardThroughTheRegistry) {
  // Has the fixture's ui stand in for the guild card, so opening it is recorded in ui.calls and
  // can be checked without the real window.
  ui.install({module::kGuildInfo});
  RankModule* window = open();
  window->showTab(3);
  GuildDevDegreeRankingData guild;
  guild.rank = 1;
  guild.guildName = "Owls";
  guild.devDegree = 900;
  RankHandler::GC_GUILD_DEV_DEGREE_RANKING_LIST(0, 0, 1, {guild}, 1);
  // The list sits two levels down: the window's tab 3 holds the guild tabs, and their tab 1 is the
  // development list.
  auto* guilds = dynamic_cast<RankGuildAllTab*>(window->getTabView(3));
  auto* dev = dynamic_cast<RankGuildDevTab*>(guilds->getTabView(1));
  ASSERT_EQ(dev->getGrid()->getItems().size(), 1u);
  EXPECT_EQ(textOf(dev->getGrid()->getItems()[0]->getCSBNode(), "txt_num"), "900");
  ASSERT_TRUE(plat::ui::tapWidget(dev->getGrid()->getItems()[0]->getCSBNode(), "btn_1"));
  EXPECT_EQ(ui.calls, std::vector<std::string>{"panel|57"});
}

TEST_F(RankModuleTest, ThePlayerCardOverloads) {
  auto* card = dynamic_cast<PlayerInfoModule*>(m_modules->showModuleInLayer(module::kPlayerInfo, LayerManager::PanelLayer()));
  ASSERT_NE(card, nullptr);
  plat::Node* root = card->getContentRoot();
  HumanRankingData power;
  power.playerName = "Amy";
  power.level = 4;
  power.rankValue = 900;
  // An empty guild name gives the text for having no guild.
  power.text9 = "";
  card->setData(power);
  EXPECT_EQ(textOf(root, "txt_guild"), text("player_guild_no"));
  EXPECT_EQ(textOf(root, "txt_power"), m_lang->getFormatStr("chat_player_power", 900));
  HumanStarsRankingData stars;
  stars.playerName = "Bob";
  // Two blanks are not empty and are not trimmed, so they are shown as a guild name.
  stars.text10 = "  ";
  stars.value11 = 77;
  card->setData(stars);
  EXPECT_EQ(textOf(root, "txt_guild"), m_lang->getFormatStr("chat_player_guild", "  "));
  WorldWarHumanRankData war;
  war.name = "Cid";
  // The row types keep power and guild under different fields: rankValue and text9, value11 and
  // text10, or value7 and text8 as here. Each overload has to map its own.
  war.value7 = 55;
  war.text8 = "Hawks";
  card->setData(war);
  EXPECT_EQ(textOf(root, "txt_power"), m_lang->getFormatStr("chat_player_power", 55));
  EXPECT_EQ(textOf(root, "txt_guild"), m_lang->getFormatStr("chat_player_guild", "Hawks"));

  // A mission-star row hides what it does not carry.
  HumanStarRankData starRow;
  starRow.name = "Dan";
  // This row has no level to show, so the name line falls back to 0, while power, guild and flag
  // are hidden and not left with the previous row's values.
  card->setData(starRow);
  EXPECT_EQ(textOf(root, "txt_name"), m_lang->getFormatStr("array_name_with_lv", "Dan", 0));
  EXPECT_FALSE(visible(root, "txt_power"));
  EXPECT_FALSE(visible(root, "txt_guild"));
  EXPECT_FALSE(visible(root, "img_flag"));
  // The same card is filled again with a complete row, so what the star row hid must come back.
  card->setData(devRow(1, 1, "Eve"));
  EXPECT_TRUE(visible(root, "txt_power"));

  // The tap closes the card, and its parent is read afterwards, so the guard keeps the object
  // alive until then.
  plat::RefGuard keep(card);
  ASSERT_TRUE(m_testWorld.tap(module::kPlayerInfo, "panel_stop"));
  EXPECT_EQ(card->getParent(), nullptr);
}

}  // namespace
}  // namespace zarn
