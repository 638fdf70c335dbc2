// The guild model: paging, the panel request limit, the rights mask, the
// list lookups and what leaving and a dropped connection clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/FakeClock.h"
#include "core/Time.h"
#include "data/GuildModel.h"
#include "data/PlayerModel.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/ui/ImageView.h"
#include "support/SentRequests.h"
#include "support/TestWorld.h"

namespace zarn {
namespace {

GuildTechInfoData tech(int16_t id, int16_t order, const std::string& icon = "a") {
  GuildTechInfoData t;
  t.techId = id;
  t.order = order;
  t.icon = icon;
  return t;
}

GuildMemberData member(int64_t id, const std::string& name) {
  GuildMemberData m;
  m.playerId = id;
  m.name = name;
  return m;
}

// Members are built from top to bottom and destroyed in reverse, so the fake clock, Time and the
// log capture exist before the models and outlive them.
class GuildModelTest : public ::testing::Test {
protected:
  test::FakeClock clock;
  Time time;
  plat::LogCapture log;
  PlayerModel player;
  GuildModel guild;
  test::SentRequests sent;
  std::vector<int> closed;
};

TEST_F(GuildModelTest, PageCountIsTheCeilingAndAtLeastOne) {
  struct Case {
    int total;
    int pages;
  };
  // A page holds 10 guilds, so 10 still fit on one page and 11 need two. Zero and negative totals
  // give one page, while getTotalNum returns the number as it was saved, -15 included.
  const Case cases[] = {{0, 1}, {1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {-15, 1}};
  for (const Case& c : cases) {
    guild.saveGuildListNums(3, c.total);
    EXPECT_EQ(guild.getPageCount(), c.pages) << c.total;
    EXPECT_EQ(guild.getTotalNum(), c.total);
    EXPECT_EQ(guild.getCurPage(), 3);
  }
}

TEST_F(GuildModelTest, PanelRequestsAreLimitedToOnceIn5000Ms) {
  // The clock reads 0 here: a first request at 0 still arms the limit.
  guild.openGuildRequest();
  // One opening sends this pair of requests together, so a single limit covers both.
  const std::vector<short> both{1865, 1908};
  EXPECT_EQ(sent.takeIds(2), both);
  clock.advanceMs(3000);
  guild.openGuildRequest();
  // Exactly 5,000 ms is still refused; the wait must be longer. The refused calls do not start it
  // anew, or the request at 5,001 ms would be held back too.
  clock.advanceMs(2000);  // 5,000 ms after the first
  guild.openGuildRequest();
  EXPECT_TRUE(sent.takeIds().empty());
  clock.advanceMs(1);  // 5,001 ms
  guild.openGuildRequest();
  EXPECT_EQ(sent.takeIds(2), both);

  // Clearing and reset both lift the limit at once: the clock does not move between the remaining
  // calls.
  guild.clearGuildRequest();
  guild.openGuildRequest();
  EXPECT_EQ(sent.takeIds(2), both);
  guild.reset();
  guild.openGuildRequest();
  EXPECT_EQ(sent.takeIds(2), both);
}

TEST_F(GuildModelTest, RightsMaskNeedsEveryBit) {
  struct Case {
    int own;
    int mask;
    bool allowed;
  };
  // Allowed means own & mask equals mask. For 0x4 against 0x6 the result is 0x4, one bit short, so
  // it is refused. A mask of 0 asks for nothing and passes even without rights, and -1 has every
  // bit set.
  const Case cases[] = {
      {0x4, 0x6, false}, {0xE, 0x6, true},       {0x0, 0x0, true},  {0x0, 0x1, false},
      {0x6, 0x6, true},  {-1, 0x40000000, true}, {0x1, 0x2, false},
  };
  for (const Case& c : cases) {
    guild.rightsMask = c.own;
    EXPECT_EQ(guild.selfPurviewMarkCheck(c.mask), c.allowed) << std::hex << c.own << " " << c.mask;
  }
}

TEST_F(GuildModelTest, RemoveMemberTakesTheFirstMatchAndKeepsTheOrder) {
  // Two members share id 2, so removing it once must take "b" and leave "d" to be found under the
  // same id.
  guild.saveGuildMembers({member(1, "a"), member(2, "b"), member(3, "c"), member(2, "d")});
  guild.removeMember(2);
  std::vector<std::string> names;
  for (const GuildMemberData& m : guild.getGuildMembers()) names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "d"}));
  guild.removeMember(99);
  EXPECT_EQ(guild.getGuildMembers().size(), 3u);
  ASSERT_NE(guild.getGuildMemberById(2), nullptr);
  EXPECT_EQ(guild.getGuildMemberById(2)->name, "d");
  EXPECT_EQ(guild.getGuildMemberById(7), nullptr);
}

TEST_F(GuildModelTest, TechnologyUpdatesOverwriteOnlyAndSortByOrder) {
  guild.saveTechList({tech(5, 3), tech(6, 1), tech(7, 2)});
  // Both the order and the icon change. With order 9 technology 6 sorts last; had the old order 1
  // been kept, it would sort first.
  GuildTechInfoData changed = tech(6, 9, "new");
  EXPECT_TRUE(guild.updateTechInfo(changed));
  ASSERT_NE(guild.getTechByid(6), nullptr);
  EXPECT_EQ(guild.getTechByid(6)->icon, "new");
  // An unknown id is reported with false and not added, so the list keeps its three entries.
  EXPECT_FALSE(guild.updateTechInfo(tech(8, 0)));
  EXPECT_EQ(guild.getTechList().size(), 3u);
  EXPECT_EQ(guild.getTechByid(8), nullptr);

  // A copy is sorted, which gives 7 (order 2), 5 (order 3), 6 (order 9). The comparison is a
  // static function, so it can be passed to std::sort directly.
  std::vector<GuildTechInfoData> sorted = guild.getTechList();
  std::sort(sorted.begin(), sorted.end(), &GuildModel::compairTechInfo);
  EXPECT_EQ(sorted[0].techId, 7);
  EXPECT_EQ(sorted[2].techId, 6);
}

TEST_F(GuildModelTest, StorePagesAndLookups) {
  std::vector<GuildStoreItemData> items(4);
  for (int i = 0; i < 4; ++i) {
    items[i].id = 10 + i;
    // Ids 10 to 13 alternate between pages 1 and 2, so page 2 holds 11 and 13.
    items[i].storePage = i % 2 + 1;
  }
  guild.saveStoreItems(items);
  // Starts with one blank entry, so the size check also proves that old content is thrown away.
  std::vector<GuildStoreItemData> out(1);
  guild.getStoreItemsById(2, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].id, 11);
  EXPECT_EQ(out[1].id, 13);
  guild.getStoreItemsById(9, out);
  EXPECT_TRUE(out.empty());

  GuildPositionData p;
  p.positionId = 4;
  p.value2 = 7;
  guild.saveGuildPositionInfo({p});
  ASSERT_NE(guild.getGuildPositionInfoById(4), nullptr);
  EXPECT_EQ(guild.getGuildPositionInfoById(4)->value2, 7);
  EXPECT_EQ(guild.getGuildPositionInfoById(5), nullptr);
}

TEST_F(GuildModelTest, ApplyListIsAnExactMatch) {
  guild.addApplyGuild("Iron");
  EXPECT_TRUE(guild.isInApplyList("Iron"));
  EXPECT_FALSE(guild.isInApplyList("iron"));
  EXPECT_FALSE(guild.isInApplyList("Iro"));
  EXPECT_FALSE(guild.isInApplyList(""));
}

TEST_F(GuildModelTest, QuitForgetsTheGuildAndClosesItsWindows) {
  // Leaving a guild closes windows, so this test alone needs a world with windows and layers. As a
  // local it is gone before the fixture's models are destroyed.
  test::TestWorld world(test::TestWorld::kWindows | test::TestWorld::kLayers);
  const std::vector<ModuleType> guildTypes{56, 59, 62, 68, 69, 70, 71, 72, 73};
  test::UiRecorder ui(guildTypes);
  // Each window has to be open first, or its removal could not be recorded.
  for (ModuleType type : guildTypes) ASSERT_NE(world.modules->showModule(type), nullptr) << type;
  player.getMutableHuman().guildId = 77;
  player.getMutableHuman().guildName = "Iron";
  guild.addApplyGuild("Steel");
  guild.doQuit();
  for (const std::string& line : ui.calls)
    if (line.rfind("remove|", 0) == 0) closed.push_back(std::stoi(line.substr(7)));
  test::TestWorld::endFrame();
  EXPECT_TRUE(world.modules->getModuleTypes().empty());
  EXPECT_EQ(player.getHuman().guildId, 0);
  EXPECT_EQ(player.getHuman().guildName, "");
  EXPECT_TRUE(guild.getApplyGuilds().empty());
  EXPECT_EQ(closed, (std::vector<int>{56, 59, 62, 68, 69, 70, 71, 72, 73}));
}

TEST_F(GuildModelTest, PanelFillsThePlayerRecordAndTheLists) {
  GuildPanelData panel;
  // This id needs 33 bits, so passing it through a 32-bit integer on the way would change it.
  panel.guildId = 0x123456789LL;
  panel.guildName = "Iron";
  panel.rightsMask = 0x6;
  panel.contribution = 40;
  panel.totalContribution = 90;
  // The three lists get different sizes, so one stored in the place of another would fail the
  // checks.
  panel.positions.resize(2);
  panel.moneyBonus.resize(1);
  panel.itemBonus.resize(3);
  guild.savePanelInfo(panel);
  EXPECT_EQ(player.getHuman().guildId, 0x123456789LL);
  EXPECT_EQ(player.getHuman().guildName, "Iron");
  EXPECT_TRUE(guild.selfPurviewMarkCheck(0x4));
  EXPECT_EQ(guild.contribution, 40);
  EXPECT_EQ(guild.totalContribution, 90);
  EXPECT_EQ(guild.getGuildPositionInfo().size(), 2u);
  EXPECT_EQ(guild.getMoneyBonus().size(), 1u);
  EXPECT_EQ(guild.getItemBonus().size(), 3u);
}

TEST_F(GuildModelTest, ResetClearsEverythingAndRestoresThePageSize) {
  guild.saveGuildListNums(2, 35);
  guild.saveGuildMembers({member(1, "a")});
  guild.addApplyGuild("Iron");
  guild.rightsMask = 7;
  guild.notice = "hi";
  guild.m_arrowAtDailyReward = true;
  guild.reset();
  EXPECT_EQ(guild.getPageSize(), 10);
  // 0 marks that no list has been saved since the reset; saveGuildListNums itself gives at least
  // 1, even for an empty list.
  EXPECT_EQ(guild.getPageCount(), 0);
  EXPECT_EQ(guild.getTotalNum(), 0);
  EXPECT_TRUE(guild.getGuildMembers().empty());
  EXPECT_TRUE(guild.getApplyGuilds().empty());
  EXPECT_EQ(guild.rightsMask, 0);
  EXPECT_EQ(guild.notice, "");
  EXPECT_FALSE(guild.m_arrowAtDailyReward);
}

TEST_F(GuildModelTest, TechIconsAndTheirCell) {
  std::string file;
  // The icon can be given as text or as a number, and both forms build the same kind of file name.
  GuildModel::getTechItemIcon("fire", file);
  EXPECT_EQ(file, "guildtech_fire.jpg");
  GuildModel::getTechItemIcon(12, file);
  EXPECT_EQ(file, "guildtech_12.jpg");

  plat::Node* cell = plat::Node::create();
  // Holds the cell until the release below; its children stay alive through it. The final drain
  // then frees what create() left in the pool.
  cell->retain();
  plat::Node* frame = plat::Node::create();
  frame->setName("item_icon");
  cell->addChild(frame);
  plat::ui::ImageView* image = plat::ui::ImageView::create();
  // The image has the same name as the frame around it, so setupTechIcon has to reach the inner
  // one and not stop at the first match.
  image->setName("item_icon");
  frame->addChild(image);
  plat::Node* count = plat::Node::create();
  count->setName("txt_count");
  frame->addChild(count);
  GuildModel::setupTechIcon(tech(1, 1, "fire"), cell);
  EXPECT_EQ(image->getTextureFile(), "guildtech_fire.jpg");
  EXPECT_FALSE(count->isVisible());
  GuildModel::setupTechIcon(tech(1, 1), nullptr);  // no cell: nothing

  // The icon name is the server's: one that is no plain name loads nothing.
  for (const char* icon : {"../../etc/passwd", "a/b", "", "x.png"}) {
    // file still holds a name from the calls above on the first pass, so an empty result shows
    // that a refused icon overwrites it.
    GuildModel::getTechItemIcon(icon, file);
    EXPECT_EQ(file, "") << icon;
    // Takes off the fire texture set earlier; otherwise a refused icon that leaves the image alone
    // would look like one that loaded something.
    image->loadTexture("");
    GuildModel::setupTechIcon(tech(1, 1, icon), cell);
    EXPECT_EQ(image->getTextureFile(), "") << icon;
  }
  EXPECT_TRUE(log.contains("[GuildModel] technology icon \"a/b\" refused"));
  cell->release();
  plat::AutoreleasePool::getInstance().drain();
}

}  // namespace
}  // namespace zarn
