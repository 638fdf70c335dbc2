// The guild shop tab and the guild technology windows.
#include <gtest/gtest.h>

#include "ui/shell/GuidePanels.h"
#include "data/template/EconomyTemplates.h"
#include "ui/social/GuildFixture.h"
#include "ui/social/GuildFuncTab.h"
#include "ui/social/GuildModule.h"
#include "ui/social/GuildShopTab.h"
#include "ui/social/GuildUi.h"

namespace zarn {
namespace {

// Stock, need and price decide a cell's state. The need is held against the total contribution
// from the guild panel, the price against the coins that come with the store list.
GuildStoreItemData entry(int id, int item, int left, int page, int need, int price) {
  GuildStoreItemData e;
  e.id = id;
  e.value2 = item;
  e.value3 = left;
  e.storePage = page;
  e.value5 = need;
  e.value6 = price;
  return e;
}

// Texts derive from the id, so tech(7, ...) has icon "t7" and name "Tech7", while the description
// is "Armour" for every id. The level need goes into order, the key the list is sorted by. The id,
// level need and level are narrowed to 16 bits, so keep them within that range.
GuildTechInfoData tech(int id, int levelNeed, int contribNeed, int level, int progress, int progressNeed, int effect) {
  GuildTechInfoData t;
  t.techId = static_cast<int16_t>(id);
  t.icon = "t" + std::to_string(id);
  t.text3 = "Tech" + std::to_string(id);
  t.text4 = "Armour";
  t.order = static_cast<int16_t>(levelNeed);
  t.value6 = contribNeed;
  t.value7 = static_cast<int16_t>(level);
  t.value8 = progress;
  t.value10 = progressNeed;
  t.value11 = effect;
  return t;
}

class GuildShopTechTest : public test::GuildWindowTest {
protected:
  // The template table is shared static state. It is emptied and started again, so that item 501
  // is the one added here and an entry for 999 finds no template.
  void SetUp() override {
    GuildWindowTest::SetUp();
    ItemTemplate::Destroy();
    ItemTemplate::Init();
    ItemTemplate crate;
    crate.id = 501;
    crate.name = "Crate";
    crate.desc = "Opens";
    crate.rarityId = 2;
    ItemTemplate::Instance()->add(crate);
  }
  // The base closes down first, so whatever it still has open can look up its items until the end.
  void TearDown() override {
    GuildWindowTest::TearDown();
    ItemTemplate::Destroy();
  }
  // Feeds the panel as a server reply, which opens the guild window, then shows tab 3. The rights
  // and the total contribution come with the panel; the coins do not, they arrive with each store
  // list. Gives null when the window did not open, so callers assert the result.
  GuildShopTab* openShop(int rights, int total) {
    GuildPanelData p = panel(rights);
    p.totalContribution = total;
    GuildHandler::GC_OPEN_GUILD_PANEL(p);
    auto* guildWindow = dynamic_cast<GuildModule*>(window(module::kGuild));
    if (!guildWindow) return nullptr;
    guildWindow->showTab(3);
    return guildWindow->getShopTab();
  }
  // at() throws for an index past the end, so a grid with too few cells fails the test instead of
  // reading invalid memory.
  static plat::Node* cellRoot(GuildShopTab* shop, std::size_t i) {
    return shop->getGrid()->getItems().at(i)->getChildren().front();
  }
};

TEST_F(GuildShopTechTest, ShopPagesDrawFromTheStoredListAndStatesFollowStockAndNeed) {
  GuildShopTab* shop = openShop(guild_right::kShopBuy, 100);
  ASSERT_NE(shop, nullptr);
  // Showing the tab sends a single store request. Reading the ids also consumes them, which lets
  // the page change below expect an empty list.
  EXPECT_EQ(sentIds(1), std::vector<short>{1901});
  // With a total contribution of 100, entry 1 (3 left, need 50) can be bought, entry 2 has no
  // stock, entry 3 needs 500, and entry 4 names an item without a template. Entry 5 is on page 2,
  // hence four cells at first.
  GuildHandler::GC_OPEN_GUILD_STORE(40, {entry(1, 501, 3, 1, 50, 10), entry(2, 501, 0, 1, 50, 10),
                                         entry(3, 501, 3, 1, 500, 10), entry(4, 999, 1, 1, 0, 5),
                                         entry(5, 501, 1, 2, 0, 7)});
  EXPECT_EQ(text(shop->getContentRoot()->getChildByName("guild_shop"), "txt_jtb"), "Guild coins: 40");
  ASSERT_EQ(shop->getGrid()->getItems().size(), 4u);
  plat::Node* open = cellRoot(shop, 0);
  EXPECT_EQ(text(open, "txt_name"), "Crate (3 left)");
  EXPECT_EQ(text(open, "txt_num"), "10 coins");
  EXPECT_TRUE(enabled(open, "btn_buy"));
  EXPECT_FALSE(visible(open, "txt_unable"));
  plat::Node* soldOut = cellRoot(shop, 1);
  // The need of 50 is met here, so the empty stock alone disables the button; it also turns the
  // name red.
  EXPECT_FALSE(enabled(soldOut, "btn_buy"));
  auto* soldName = DisplayUtil::GetChildAs<plat::ui::Text>(soldOut, "txt_name");
  ASSERT_NE(soldName, nullptr);
  EXPECT_EQ(soldName->getTextColor().r, 255);
  EXPECT_EQ(soldName->getTextColor().g, 0);
  plat::Node* locked = cellRoot(shop, 2);
  // Stock is left in this one, and only 500 against 100 locks it. The reason is shown in a label
  // of its own.
  EXPECT_TRUE(visible(locked, "txt_unable"));
  EXPECT_EQ(text(locked, "txt_unable"), "Needs 500 contribution");
  EXPECT_FALSE(enabled(locked, "btn_buy"));
  // No template: price and state, no icon, name or description.
  plat::Node* unknown = cellRoot(shop, 3);
  EXPECT_EQ(text(unknown, "txt_num"), "5 coins");
  EXPECT_FALSE(visible(unknown, "txt_name"));
  EXPECT_FALSE(visible(unknown, "can_do"));
  EXPECT_FALSE(visible(unknown, "item_icon"));
  // Page 2 from the same list, no request; the pooled first cell shows
  // page 2's entry.
  EXPECT_TRUE(tapIn(shop->getContentRoot(), "tab.tab_2"));
  EXPECT_TRUE(sentIds().empty());
  ASSERT_EQ(shop->getGrid()->getItems().size(), 1u);
  EXPECT_EQ(text(cellRoot(shop, 0), "txt_num"), "7 coins");
  // The same pooled cell given an entry without a template hides what it
  // held.
  EXPECT_TRUE(visible(cellRoot(shop, 0), "txt_name"));
  // The new list arrives while page 2 is selected and the page stays selected: cell 0 is read
  // without another tap on the tab. The entry keeps its id and changes its item from 501 to 999.
  GuildHandler::GC_OPEN_GUILD_STORE(40, {entry(5, 999, 1, 2, 0, 7)});
  EXPECT_FALSE(visible(cellRoot(shop, 0), "txt_name"));
  EXPECT_FALSE(visible(cellRoot(shop, 0), "can_do"));
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(GuildShopTechTest, BuyingNeedsTheRightAndEnoughCoins) {
  test::SpGuidePanels spPanels;
  GuildShopTab* shop = openShop(0, 100);
  ASSERT_NE(shop, nullptr);
  GuildHandler::GC_OPEN_GUILD_STORE(40, {entry(1, 501, 3, 1, 0, 10)});
  // A missing right hides the button, whereas missing stock or contribution only disables it.
  EXPECT_FALSE(visible(cellRoot(shop, 0), "btn_buy"));

  // Rights come with the panel, so the windows are removed and the shop is opened again with the
  // right. A frame end lies between, and the old shop pointer is replaced before it is used again.
  world.modules->removeAllModules();
  test::TestWorld::endFrame();
  shop = openShop(guild_right::kShopBuy, 100);
  ASSERT_NE(shop, nullptr);
  // 9 coins against a price of 10: the button can still be tapped, but the tap leads to guide
  // panel 2 and sends nothing. With exactly 10 coins, in the next list, the purchase goes out.
  GuildHandler::GC_OPEN_GUILD_STORE(9, {entry(1, 501, 3, 1, 0, 10)});
  // Drops the store request sent on opening, which would otherwise make the check for no traffic
  // fail.
  sentIds();
  EXPECT_TRUE(tapIn(cellRoot(shop, 0), "btn_buy"));
  EXPECT_EQ(spPanels.ids(), std::vector<int>{2});
  EXPECT_TRUE(sentIds().empty());
  GuildHandler::GC_OPEN_GUILD_STORE(10, {entry(1, 501, 3, 1, 0, 10)});
  EXPECT_TRUE(tapIn(cellRoot(shop, 0), "btn_buy"));
  const std::vector<loopback::Frame> frames = wire.take(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 1903);
  // The body carries the entry's id, 1, and not the item's, 501.
  EXPECT_EQ(frames[0].body, test::wireBody(1));
}

class GuildTechTest : public test::GuildWindowTest {
protected:
  // Goes the player's way: panel, tab 2, then the enter button of the first function cell.
  // Position 1 is the leader. The two construction values are fixed at 30 and 90; the 30 is what a
  // donation is later checked against. A step that finds nothing gives null, so callers assert
  // before use.
  GuildTechModule* openTech(int rights, int position, int level, int total) {
    GuildPanelData p = panel(rights, position);
    p.level = static_cast<int16_t>(level);
    p.totalContribution = total;
    p.techContrib1 = 30;
    p.techContrib2 = 90;
    GuildHandler::GC_OPEN_GUILD_PANEL(p);
    auto* guildWindow = dynamic_cast<GuildModule*>(window(module::kGuild));
    if (!guildWindow) return nullptr;
    guildWindow->showTab(2);
    GuildFuncTab* funcs = guildWindow->getFuncTab();
    if (!funcs || funcs->getGrid()->getItems().empty()) return nullptr;
    if (!tapIn(funcs->getGrid()->getItems().front()->getChildren().front(), "btn_enter")) return nullptr;
    return dynamic_cast<GuildTechModule*>(window(module::kGuildTech));
  }
  // The index counts rows after sorting, not technologies in the order they were sent.
  static plat::Node* row(GuildTechModule* list, std::size_t i) {
    return list->getGrid()->getItems().at(i)->getChildren().front();
  }
};

TEST_F(GuildTechTest, TheListSortsByLevelNeedStablyAndLocksLevelBeforeContribution) {
  GuildTechModule* list = openTech(0, 1, 5, 100);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getParent(), LayerManager::ModuleLayer());
  EXPECT_EQ(sentIds(1), std::vector<short>{1897});
  // The level needs are 9, 3, 3 and 4, so the rows come out as 2, 3, 4, 1. Technologies 2 and 3
  // tie at 3 and keep the order in which they were sent.
  GuildHandler::GC_GUILD_TECH_LIST({tech(1, 9, 500, 0, 0, 10, 0), tech(2, 3, 0, 1, 0, 10, 0), tech(3, 3, 0, 1, 0, 0, 0),
                                    tech(4, 4, 500, 1, 0, 10, 0)});
  ASSERT_EQ(list->getGrid()->getItems().size(), 4u);
  std::vector<int> order;
  for (auto* cell : list->getGrid()->getItems()) order.push_back(cell->getData().techId);
  EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 1}));
  EXPECT_EQ(text(list->getContentRoot(), "txt_tips_1"), "Construction: 30/90");
  EXPECT_EQ(text(list->getContentRoot(), "txt_tips"), "Your contribution: 100");
  // Level and contribution both short: the level lock shows.
  EXPECT_EQ(text(row(list, 3), "txt_lock"), "Needs guild level 9");
  EXPECT_FALSE(visible(row(list, 3), "can_do"));
  // Row 2 is technology 4: guild level 5 covers its need of 4, so the contribution, 100 against
  // 500, is the lock that shows.
  EXPECT_EQ(text(row(list, 2), "txt_lock"), "Needs 500 contribution");
  // Both met, the leader sees the hint; a need of 0 is done, in red.
  EXPECT_FALSE(visible(row(list, 0), "txt_lock"));
  EXPECT_TRUE(visible(row(list, 0), "can_do"));
  // Technologies 2 and 3 differ only in progress need, 10 against 0, and that alone changes the
  // text.
  EXPECT_EQ(text(row(list, 0), "can_do"), "Ready to research");
  EXPECT_EQ(text(row(list, 1), "can_do"), "Fully researched");
  // Without right 8192 only info buttons.
  EXPECT_FALSE(visible(row(list, 0), "btn_upgrade"));
  EXPECT_TRUE(visible(row(list, 0), "btn_info"));
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(GuildTechTest, ANonLeaderSeesNoHint) {
  // Guild level and contribution are those of the previous test, and the technology is its row 0.
  // Only position 2 in place of 1 differs, so the position is what hides the hint.
  GuildTechModule* list = openTech(0, 2, 5, 100);
  ASSERT_NE(list, nullptr);
  GuildHandler::GC_GUILD_TECH_LIST({tech(2, 3, 0, 1, 0, 10, 0)});
  EXPECT_FALSE(visible(row(list, 0), "can_do"));
}

TEST_F(GuildTechTest, TheDonationWindowFormatsChecksAThirdAndRedrawsOnItsOwnUpdate) {
  GuildTechModule* list = openTech(guild_right::kTechDonate, 1, 5, 100);
  ASSERT_NE(list, nullptr);
  // Both need level 1, so the order sent is kept: row 0 is technology 7 and row 1 technology 2.
  GuildHandler::GC_GUILD_TECH_LIST({tech(7, 1, 0, 2, 45, 90, 250), tech(2, 1, 0, 0, 0, 0, 99)});
  EXPECT_TRUE(visible(row(list, 0), "btn_upgrade"));
  EXPECT_FALSE(visible(row(list, 0), "btn_info"));
  EXPECT_TRUE(tapIn(row(list, 0), "btn_upgrade"));
  auto* donate = dynamic_cast<GuildTechUpgradeModule*>(window(module::kGuildTechUpgrade));
  ASSERT_NE(donate, nullptr);
  plat::Node* root = donate->getContentRoot();
  // For this technology the effect of 250 is in hundredths of a percent step: 250 / 100 is 2.5, of
  // which only the 2 is shown.
  EXPECT_EQ(text(root, "txt_desc"), "Armour +2%");
  EXPECT_EQ(text(root, "node_exp.txt_expbar"), "45/90");
  EXPECT_EQ(text(root, "txt_num"), "Donation: 22");
  EXPECT_EQ(text(root, "txt_name"), "Tech7 Lv.2");
  // Clears what opening the windows sent, so that the two frames taken below belong to the
  // donation.
  sentIds();
  // 30 construction points against a third of 90: enough.
  EXPECT_TRUE(tapIn(root, "btn_donation"));
  const std::vector<loopback::Frame> frames = wire.take(2);
  // The donation names the technology by its id, 7, and is followed by request 1865; the order of
  // the two is checked as well.
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].id, 1900);
  EXPECT_EQ(frames[0].body, test::wireBody(7));
  EXPECT_EQ(frames[1].id, 1865);
  // Another technology's update leaves the window alone; a need of 93
  // asks 31: not enough.
  GuildHandler::GC_GUILD_TECH_UPDATE(tech(2, 1, 0, 0, 0, 0, 0));
  EXPECT_EQ(text(root, "node_exp.txt_expbar"), "45/90");
  GuildHandler::GC_GUILD_TECH_UPDATE(tech(7, 1, 0, 2, 0, 93, 250));
  // The window redraws in place from the update, with no second setData call. The construction
  // points stay at the panel's 30, one short of the 31 now asked.
  EXPECT_EQ(text(root, "node_exp.txt_expbar"), "0/93");
  EXPECT_TRUE(tapIn(root, "btn_donation"));
  EXPECT_EQ(toasts(), std::vector<std::string>{"Not enough construction points"});
  // The refusal is decided on the client: a toast and no frame.
  EXPECT_TRUE(sentIds().empty());
  // The window is removed and the frame ended before the second one opens; otherwise the lookup by
  // type could find the window for technology 7.
  donate->remove();
  test::TestWorld::endFrame();
  // A level-0 technology shows its description as it is; a need of 0 a
  // full bar.
  EXPECT_TRUE(tapIn(row(list, 1), "btn_upgrade"));
  // Fetched anew, since the earlier pointer belongs to the window that was removed.
  donate = dynamic_cast<GuildTechUpgradeModule*>(window(module::kGuildTechUpgrade));
  ASSERT_NE(donate, nullptr);
  EXPECT_EQ(text(donate->getContentRoot(), "txt_desc"), "Armour");
  EXPECT_EQ(text(donate->getContentRoot(), "node_exp.txt_expbar"), "0/0");
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(GuildTechTest, OtherTechnologiesShowTheirEffectAsAWholeNumberInTheInfoWindow) {
  GuildTechModule* list = openTech(0, 1, 5, 100);
  ASSERT_NE(list, nullptr);
  GuildHandler::GC_GUILD_TECH_LIST({tech(3, 1, 0, 2, 5, 10, 250)});
  EXPECT_TRUE(tapIn(row(list, 0), "btn_info"));
  // The info window is the same class as the donation window, registered under another module
  // type. The type decides that the donation button and amount are hidden and that the description
  // carries no effect.
  auto* info = dynamic_cast<GuildTechUpgradeModule*>(window(module::kGuildTechInfo));
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(visible(info->getContentRoot(), "btn_donation"));
  EXPECT_FALSE(visible(info->getContentRoot(), "txt_num"));
  EXPECT_EQ(text(info->getContentRoot(), "txt_desc"), "Armour");
  // Opened directly because rights of 0 leave the row without an upgrade button to tap. setData
  // then does what the tap would have done.
  world.modules->showModuleInLayer(module::kGuildTechUpgrade, LayerManager::PanelLayer());
  auto* donate = dynamic_cast<GuildTechUpgradeModule*>(window(module::kGuildTechUpgrade));
  ASSERT_NE(donate, nullptr);
  GuildTechInfoData t = tech(3, 1, 0, 2, 5, 10, 250);
  donate->setData(t);
  // The same effect of 250 that read as 2% for technology 7 stands undivided for technology 3.
  EXPECT_EQ(text(donate->getContentRoot(), "txt_desc"), "Armour +250");
}

}  // namespace
}  // namespace zarn
