// The world-war ranks through the match window: the request order of the
// two tabs, rows without medals, the own place lines, the page bar and its
// clamps, and a row's tap to the player or guild card.
#include "ui/campaign/WorldWarRankModule.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "net/protocol/SceneCGMessage.h"
#include "ui/campaign/WorldMatchModule.h"

namespace zarn {
namespace {

// Opens the rank window through the match window's two buttons, then plays the server's part by
// calling the scene handlers with rows, and checks the rendered tabs and the requests sent. Tab 1
// lists players and tab 2 guilds. Reading the sent requests also uses them up, so each check sees
// only what went out since the last read; several calls here exist just for that. The player's own
// place is not in the reply but in world.worldWar, so it has to be set before the handler runs.
class WorldWarRankModuleTest : public test::WorldWindowTest {
protected:
  static WorldWarHumanRankData humanRow(int rank) {
    WorldWarHumanRankData row;
    row.rank = rank;
    row.allianceId = 2;
    row.flagId = 3;
    row.name = "r" + std::to_string(rank);
    row.level = 9;
    // Gives a score that differs from the rank yet follows from it: rank 1 must show 999.
    row.score = 1000 - rank;
    return row;
  }
  WorldWarRankModule* openFromMatch(bool guild) {
    auto* match = dynamic_cast<WorldMatchModule*>(m_modules->showModule(module::kWorldMatch));
    EXPECT_NE(match, nullptr);
    // EXPECT does not stop the helper, so the null case has to leave before the buttons are
    // called.
    if (!match) return nullptr;
    // Takes the match window's own request off the record, so that later checks start with those
    // of the rank window.
    sentIds(1);
    if (guild)
      match->onGuildRankClick(nullptr);
    else
      match->onHumanRankClick(nullptr);
    return dynamic_cast<WorldWarRankModule*>(m_modules->getModule(module::kWorldWarRank));
  }
  std::vector<short> humanPages() {
    std::vector<short> out;
    for (const auto& [page] : sent<SceneRequests::CG_WORLD_WAR_HUMAN_RANK>(0)) out.push_back(page);
    return out;
  }
};

TEST_F(WorldWarRankModuleTest, TheGuildButtonAsksForThePlayersFirstThenTheGuilds) {
  WorldWarRankModule* window = openFromMatch(true);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getCurTab(), 2);
  // The players' request goes first even though the window ends up on the guild tab.
  EXPECT_EQ(sentIds(2), (std::vector<short>{1177, 1179}));
}

TEST_F(WorldWarRankModuleTest, RowsOwnPlaceAndPageBar) {
  // A rank of -1 stands for no place, and the own line then shows the rank_myself_no text.
  world.worldWar.rank = -1;
  WorldWarRankModule* window = openFromMatch(false);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(humanPages(), std::vector<short>{0});
  auto* tab = dynamic_cast<WorldWarRankHumanTab*>(window->getTabView(1));
  ASSERT_NE(tab, nullptr);
  plat::Node* root = tab->getContentRoot();

  // An empty ranking still counts as one page: the label reads 1 of 1, not 1 of 0.
  SceneHandler::GC_WORLD_WAR_HUMAN_RANK(0, 0, {});
  EXPECT_EQ(textOf(root, "txt_myrank"), text("rank_myself_no"));
  EXPECT_EQ(textOf(root, "txt_page"), m_lang->getFormatStr("num_cur_max_t", 1, 1));
  // btn_reward mirrors btn_next: it is off on page 0 and on at the last page. With a single page
  // both are off.
  EXPECT_FALSE(enabled(root, "btn_reward"));
  EXPECT_FALSE(enabled(root, "btn_next"));
  tab->onPrevClick(nullptr);
  EXPECT_EQ(humanPages(), std::vector<short>{0}) << "previous on page 0 asks for page 0 again";

  std::vector<WorldWarHumanRankData> rows;
  for (int r = 1; r <= 3; ++r) rows.push_back(humanRow(r));
  world.worldWar.rank = 5;
  // The total of 40 sets the page bar, while the three rows passed are what the grid shows. The
  // two need not agree.
  SceneHandler::GC_WORLD_WAR_HUMAN_RANK(0, 40, rows);
  const auto& items = tab->getGrid()->getItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(textOf(items[0]->getNode(), "txt_id"), "1");
  EXPECT_FALSE(visible(items[0]->getNode(), "rank_his")) << "no medals here";
  EXPECT_EQ(textOf(items[0]->getNode(), "txt_num"), "999");
  EXPECT_EQ(textOf(items[0]->getNode(), "txt_level"), m_lang->getFormatStr("array_icon_lv", 9));
  EXPECT_EQ(textOf(root, "txt_myrank"), m_lang->getFormatStr("rank_myself", 5));
  EXPECT_FALSE(enabled(root, "btn_reward"));
  EXPECT_TRUE(enabled(root, "btn_next"));

  // Pages count from 0, so the last is pageCount - 1. Reading it from the model keeps the page
  // size out of the test, and the check below makes sure there is a next page at all.
  const int last = world.worldWar.humanRanking.pageCount - 1;
  ASSERT_GT(last, 0);
  for (int i = 0; i < last; ++i) tab->onNextClick(nullptr);
  // Throws away the requests of the loop above, leaving only the click on the last page for the
  // final check.
  humanPages();
  SceneHandler::GC_WORLD_WAR_HUMAN_RANK(static_cast<short>(last), 40, rows);
  EXPECT_TRUE(enabled(root, "btn_reward"));
  EXPECT_FALSE(enabled(root, "btn_next"));
  tab->onNextClick(nullptr);
  EXPECT_EQ(humanPages(), std::vector<short>{static_cast<short>(last)}) << "next on the last page asks for it again";
}

TEST_F(WorldWarRankModuleTest, ATapOpensThePlayerOrGuildCardAndADragDoesNot) {
  // Both tabs run in one test, so the pass ends by removing the modules and running a frame; the
  // second pass then opens everything anew.
  for (bool guild : {false, true}) {
    SCOPED_TRACE(guild ? "guild tab" : "player tab");
    WorldWarRankModule* window = openFromMatch(guild);
    ASSERT_NE(window, nullptr);
    const ModuleType card = guild ? module::kGuildInfo : module::kPlayerInfo;
    plat::Node* row = nullptr;
    if (guild) {
      WorldWarGuildRankData data;
      data.rank = 1;
      data.guildName = "g1";
      SceneHandler::GC_WORLD_WAR_GUILD_RANK(0, 1, {data});
      auto* tab = dynamic_cast<WorldWarRankGuildTab*>(window->getTabView(2));
      ASSERT_NE(tab, nullptr);
      ASSERT_EQ(tab->getGrid()->getItems().size(), 1u);
      row = tab->getGrid()->getItems()[0]->getNode();
    } else {
      SceneHandler::GC_WORLD_WAR_HUMAN_RANK(0, 1, {humanRow(1)});
      auto* tab = dynamic_cast<WorldWarRankHumanTab*>(window->getTabView(1));
      ASSERT_NE(tab, nullptr);
      ASSERT_EQ(tab->getGrid()->getItems().size(), 1u);
      row = tab->getGrid()->getItems()[0]->getNode();
    }
    const plat::Vec2 centre = plat::ui::worldCentre(DisplayUtil::FindChildByName(row, "btn_1"));
    // The limit is tighter than in the scout report, where 12 units still count as a tap.
    plat::TouchInjector().drag(centre, centre + plat::Vec2(0, 10));
    EXPECT_EQ(m_modules->getModule(card), nullptr) << "a drag of 10 units is no tap";
    // The same row is tapped after the drag, which shows that a cancelled tap leaves it usable.
    ASSERT_TRUE(plat::ui::tapWidget(row, "btn_1"));
    EXPECT_NE(m_modules->getModule(card), nullptr);
    m_modules->removeAllModules();
    m_testWorld.frame();
  }
}

}  // namespace
}  // namespace zarn
