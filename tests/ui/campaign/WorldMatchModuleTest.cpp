// The world-war overview and its reward tables through the registry: a war
// running, not open and over, ranks, the eleven-row rule of the reward
// buttons and tables, and the columns of each table.
#include "ui/campaign/WorldMatchModule.h"

#include <gtest/gtest.h>

#include <memory>

#include "../../core/FakeClock.h"
#include "WorldFixture.h"
#include "core/Time.h"

namespace zarn {
namespace {

// War replies go straight to the handler and time comes from a fake clock, so a countdown can be
// moved to an exact second.
class WorldMatchModuleTest : public test::WorldWindowTest {
protected:
  void SetUp() override {
    WorldWindowTest::SetUp();
    // Time is built on top of the base world and released before that world is torn down.
    m_time = std::make_unique<Time>();
  }
  void TearDown() override {
    m_time.reset();
    WorldWindowTest::TearDown();
  }
  WorldMatchModule* open() {
    auto* window = dynamic_cast<WorldMatchModule*>(m_modules->showModule(module::kWorldMatch));
    EXPECT_NE(window, nullptr);
    return window;
  }
  // Row 0 is the player's own and the others have ranks 10, 20, 30 and so on. The two number
  // columns start at 100 and 200, so a table that swaps them shows it at once.
  static std::vector<WorldWarHumanBonusData> humanRows(int count, int ownRank = 3) {
    std::vector<WorldWarHumanBonusData> rows;
    for (int i = 0; i < count; ++i) {
      WorldWarHumanBonusData row;
      row.rank = i == 0 ? ownRank : i * 10;
      row.secondNumber = 100 + i;
      row.firstNumber = 200 + i;
      rows.push_back(row);
    }
    return rows;
  }
  // Row 0 is the own guild and row i has rank i. The value columns start at 10, 20 and 30 to keep
  // them apart.
  static std::vector<WorldWarGuildBonusData> guildRows(int count, int ownRank = 4) {
    std::vector<WorldWarGuildBonusData> rows;
    for (int i = 0; i < count; ++i) {
      WorldWarGuildBonusData row;
      row.rank = i == 0 ? ownRank : i;
      row.value2 = 10 + i;
      row.value3 = 20 + i;
      row.value4 = 30 + i;
      rows.push_back(row);
    }
    return rows;
  }
  // The rank given here is the player's place in the running war, while ownRank goes into row 0 of
  // both reward tables. The guild's score of 900 and rank of 8 are fixed. Eleven rows are the
  // default because that is the number at which the reward buttons work.
  void reply(int secondsLeft, int rank, std::size_t human = 11, std::size_t guild = 11, int ownRank = 3) {
    SceneHandler::GC_WORLD_WAR_INFO("", 30, 7, secondsLeft, 1500, rank, humanRows(static_cast<int>(human), ownRank),
                                    900, 8, guildRows(static_cast<int>(guild), ownRank));
  }
  plat::Node* root(WorldMatchModule* window) { return window->getContentRoot(); }

  // The clock is declared before Time, so it is in place when Time is made and outlives it.
  test::FakeClock clock;
  std::unique_ptr<Time> m_time;
};

// Two separate time steps are checked: one between the receipt and the first drawing, and one that
// brings the count exactly to zero.
TEST_F(WorldMatchModuleTest, ARunningWarCountsDownFromItsReceiptAndHidesAtZero) {
  WorldMatchModule* window = open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(sentIds(1), std::vector<short>{1175});
  EXPECT_FALSE(visible(root(window), "node_player.txt_countdown"));
  // The war has 90 seconds left, and -1 means that the player has no rank yet.
  reply(90, -1);
  // Drawn later than received: the count starts at the receipt.
  clock.advanceMs(1000);
  m_testWorld.frame(1.0f);
  EXPECT_TRUE(visible(root(window), "node_player.node_score"));
  EXPECT_EQ(textOf(root(window), "node_player.node_score.txt_myscore_num"), "1500");
  EXPECT_EQ(textOf(root(window), "node_player.node_score.txt_myrank_num"), text("rank_no"));
  EXPECT_EQ(textOf(root(window), "node_guild.node_score.txt_myrank_num"), "8");
  // One second has passed since the receipt, so 90 - 1 = 89 seconds are left, shown as 00:01:29. A
  // count begun at the drawing would show 00:01:30.
  const std::string left = m_lang->getFormatStr("left_time_1", "00:01:29");
  EXPECT_EQ(textOf(root(window), "node_player.txt_countdown"), left);
  EXPECT_EQ(textOf(root(window), "node_guild.txt_countdown"), left);
  EXPECT_FALSE(visible(root(window), "node_player.txt_not_open"));
  EXPECT_EQ(textOf(root(window), "txt_tips"), m_lang->getFormatStr("world_war_rank_open_tip", 30, 7));

  // Together with the first second this makes 90, so the count stands at exactly 0, the first
  // value at which it must be hidden.
  clock.advanceMs(89000);
  m_testWorld.frame(1.0f);
  EXPECT_FALSE(visible(root(window), "node_player.txt_countdown"));
  EXPECT_FALSE(visible(root(window), "node_guild.txt_countdown"));
  EXPECT_TRUE(visible(root(window), "node_player.node_score")) << "everything else stays";
  EXPECT_TRUE(enabled(root(window), "node_player.btn_reward"));
}

TEST_F(WorldMatchModuleTest, OnlyANegativeRankIsUnranked) {
  // The cases lie on both sides of the border: -1 gives the text for no rank, while 0 is printed
  // as a number like 1.
  for (const auto& [rank, shown] : {std::pair<int, std::string>{-1, text("rank_no")}, {0, "0"}, {1, "1"}}) {
    WorldMatchModule* window = open();
    ASSERT_NE(window, nullptr);
    reply(90, rank);
    EXPECT_EQ(textOf(root(window), "node_player.node_score.txt_myrank_num"), shown) << rank;
    // The window is closed and a frame run, so the next case starts with a newly built one and
    // can't pass on an old text.
    m_modules->removeModule(module::kWorldMatch);
    m_testWorld.frame();
  }
}

TEST_F(WorldMatchModuleTest, NotOpenAndOverShowTheNotOpenTexts) {
  WorldMatchModule* window = open();
  // With no seconds left the war counts as not open, and the score gives way to the text that says
  // so.
  reply(0, 0);
  EXPECT_TRUE(visible(root(window), "node_player.txt_not_open"));
  EXPECT_TRUE(visible(root(window), "node_guild.txt_not_open"));
  EXPECT_FALSE(visible(root(window), "node_player.node_score"));
  // A war that ended while the reply waited is not counted down again.
  m_modules->showModule(module::kWorldMatch);
  // Two seconds are left at the receipt and five pass, so the war is over by 2 - 5 = -3 seconds
  // when the event below makes the window draw the stored reply again.
  reply(2, 0);
  clock.advanceMs(5000);
  m_modules->showModule(module::kWorldMatch);
  ResponderManager::dispatch<kEventWorldWarInfo>();
  // Zero and a negative number both mean that it is over, so the test accepts either.
  EXPECT_LE(window->getCountdown(), 0);
  EXPECT_TRUE(visible(root(window), "node_player.txt_not_open"));
  EXPECT_FALSE(visible(root(window), "node_player.txt_countdown"));
}

// The rule is exactly eleven rows, not at least eleven: 10 and 12 both turn the button off. The
// cases with 10/11 and 11/10 show that players and guilds are judged apart.
TEST_F(WorldMatchModuleTest, TheElevenRowRuleOfTheRewardButtons) {
  WorldMatchModule* window = open();
  struct Case {
    std::size_t human;
    std::size_t guild;
    bool humanOn;
    bool guildOn;
  };
  for (const Case& c : {Case{10, 11, false, true}, Case{12, 12, false, false}, Case{11, 10, true, false}}) {
    SCOPED_TRACE(std::to_string(c.human) + "/" + std::to_string(c.guild));
    m_modules->showModule(module::kWorldMatch);
    reply(60, 1, c.human, c.guild);
    EXPECT_EQ(enabled(root(window), "node_player.btn_reward"), c.humanOn);
    EXPECT_EQ(enabled(root(window), "node_guild.btn_reward"), c.guildOn);
    // On the guild side the tip takes the place of the score, so the two are checked as opposites.
    EXPECT_EQ(visible(root(window), "node_guild.txt_tips"), !c.guildOn);
    EXPECT_EQ(visible(root(window), "node_guild.node_score"), c.guildOn);
  }
  // 10 guild rows: the reward button only tells.
  window->onGuildRewardClick(nullptr);
  // The handler was called directly because the last case left the button disabled. It has to
  // refuse by itself: no window opens and a toast gives the reason.
  EXPECT_EQ(m_modules->getModule(module::kWorldWarGuildReward), nullptr);
  EXPECT_EQ(toasts.back(), text("world_war_not_in_guild_tip"));
}

TEST_F(WorldMatchModuleTest, RewardTablesFillTheirColumnsFromElevenRowsOnly) {
  WorldMatchModule* window = open();
  // Eleven rows fill both tables. An own rank of -1 puts the text for no rank in the first line.
  reply(60, 1, 11, 11, -1);
  ASSERT_TRUE(m_testWorld.tap(module::kWorldMatch, "node_player.btn_reward"));
  BaseUIModule* players = m_modules->getModule(module::kWorldWarPlayerReward);
  ASSERT_NE(players, nullptr);
  plat::Node* p = players->getContentRoot();
  EXPECT_EQ(textOf(p, "scroll.node_item.txt_rank"), text("world_war_rank_your_no"));
  EXPECT_EQ(textOf(p, "scroll.node_item.txt_1"), "200") << "the third value";
  EXPECT_EQ(textOf(p, "scroll.node_item.txt_2"), "100");
  // This is row 10 of humanRows: its rank is 10 * 10 = 100 and its first number is 200 + 10 = 210.
  EXPECT_EQ(textOf(p, "scroll.node_item.node_10.txt_id"), "100");
  EXPECT_EQ(textOf(p, "scroll.node_item.node_10.txt_1"), "210");

  window->onGuildRewardClick(nullptr);
  BaseUIModule* guilds = m_modules->getModule(module::kWorldWarGuildReward);
  ASSERT_NE(guilds, nullptr);
  plat::Node* g = guilds->getContentRoot();
  EXPECT_EQ(textOf(g, "scroll.node_item.txt_rank"), text("world_war_rank_guild_your_no"));
  // Here the columns keep the order of the record: value2 is 10, value3 is 20 and value4 is 30 in
  // row 0. In row 3 the second column is 20 + 3 = 23.
  EXPECT_EQ(textOf(g, "scroll.node_item.txt_1"), "10");
  EXPECT_EQ(textOf(g, "scroll.node_item.txt_3"), "30");
  EXPECT_EQ(textOf(g, "scroll.node_item.node_3.txt_2"), "23");

  // Rank 0 formats; twelve rows draw nothing.
  reply(60, 1, 11, 12, 0);
  // Showing an open window again draws it from the latest reply, so the roots taken above can
  // still be used.
  m_modules->showModule(module::kWorldWarPlayerReward);
  EXPECT_EQ(textOf(p, "scroll.node_item.txt_rank"), m_lang->getFormatStr("world_war_rank_your_rank", 0));
  m_modules->showModule(module::kWorldWarGuildReward);
  // Twelve guild rows are not drawn, so the text of the earlier reply stays. Had they been drawn,
  // the own rank of 0 would have been formatted as a number.
  EXPECT_EQ(textOf(g, "scroll.node_item.txt_rank"), text("world_war_rank_guild_your_no"));
}

}  // namespace
}  // namespace zarn
