// The expedition shop through the registry: its entries' stock, price and
// buy button, the score check before a purchase, the purchase reply, the
// tutorial's finder and a pooled cell that takes an unknown item.
#include "ui/campaign/ExpeditionShopModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../framework/UiFixture.h"
#include "CampaignFixture.h"
#include "data/ExpeditionModel.h"
#include "data/SoldierModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/ExpeditionHandler.h"
#include "platform/ui/Button.h"
#include "support/SentRequests.h"
#include "ui/shell/GuideManager.h"
#include "ui/shell/GuidePanels.h"

namespace zarn {
namespace {

using test::missedPaths;
using test::shown;
using test::textOf;

// The arguments run id, item, price, remaining, limit. A limit of -1 marks an entry without a
// stock limit, whose cell shows no stock line.
ExpeditionShopItemInfoData entry(int id, int itemId, int price, int remaining, int limit) {
  ExpeditionShopItemInfoData e;
  e.id = id;
  e.itemId = itemId;
  e.price = price;
  e.remaining = remaining;
  e.limit = limit;
  return e;
}

class ExpeditionShopModuleTest : public test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    ItemTemplate::Init();
  }
  // The base fixture goes down first, so the item table outlives the windows that read from it.
  void TearDown() override {
    UiTest::TearDown();
    ItemTemplate::Destroy();
  }
  // ASSERT_NE cannot be used in a function that returns a value, so a failure is only recorded
  // here and each caller asserts the pointer again before using it.
  ExpeditionShopModule* openShop() {
    auto* shop = dynamic_cast<ExpeditionShopModule*>(m_modules->showModule(module::kExpeditionShop));
    EXPECT_NE(shop, nullptr);
    return shop;
  }
  // A cell without the button also gives false, so an expected false alone does not prove that the
  // button exists.
  static bool buyEnabled(ExpeditionShopItem* cell) {
    auto* buy = DisplayUtil::FindChildAs<plat::ui::Button>(cell->getCellNode(), "btn_buy");
    return buy && buy->isEnabled();
  }

  test::SentRequests m_sent;
  ExpeditionModel m_expedition;
  SoldierModel m_soldiers;
  GuideManager m_guide;
  plat::LogCapture m_log;
};

TEST_F(ExpeditionShopModuleTest, EntriesShowStockAndPriceAndTheScoreDecidesThePurchase) {
  test::SpGuidePanels spPanels;
  ExpeditionShopModule* shop = openShop();
  ASSERT_NE(shop, nullptr);
  // Taking the ids also empties the record, so the check after the tap sees only the frames of the
  // purchase.
  EXPECT_EQ(test::takeSentIds(m_sent), std::vector<short>{4159});
  // The score of 50 equals the first entry's price exactly, which makes the tap below test the
  // boundary.
  ExpeditionHandler::GC_EXPEDITION_SHOW_SHOP(
      50, {entry(1, 10001, 50, 3, -1), entry(2, 20001, 60, 0, 5), entry(3, 10001, 10, 2, 4)});
  ASSERT_EQ(shop->getGrid()->getItems().size(), 3u);
  EXPECT_EQ(textOf(shop->getContentRoot(), "txt_num"), "Score: 50");
  ExpeditionShopItem* unlimited = shop->getGrid()->getItems()[0];
  ExpeditionShopItem* soldOut = shop->getGrid()->getItems()[1];
  EXPECT_FALSE(shown(unlimited->getCellNode(), "txt_limit"));
  EXPECT_TRUE(buyEnabled(unlimited));
  EXPECT_TRUE(shown(soldOut->getCellNode(), "txt_limit"));
  EXPECT_EQ(textOf(soldOut->getCellNode(), "txt_limit"), "Stock 0/5");
  EXPECT_FALSE(buyEnabled(soldOut));
  EXPECT_EQ(textOf(unlimited->getCellNode(), "txt_name"), "Gold Crate");
  EXPECT_EQ(textOf(unlimited->getCellNode(), "txt_num"), "50 score");
  EXPECT_NE(unlimited->getItemNode(), nullptr);
  // Two entries of one item: the finder gives the first.
  EXPECT_EQ(shop->getShopItem(10001), unlimited);
  EXPECT_EQ(shop->getShopItem(777), nullptr);

  // A score equal to the price buys; one below opens the help.
  ASSERT_TRUE(plat::ui::tapWidget(unlimited->getCellNode(), "btn_buy"));
  std::vector<loopback::Frame> frames = test::takeSent(m_sent);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 4161);
  // The body holds 1 and 1 and not the item 10001, which entry 3 sells too, so the item could not
  // tell the two apart.
  EXPECT_EQ(frames[0].body, test::wireBody(1, 1));
  // The reply is for entry 3, although entry 1 was tapped: the stock is updated by the entry's id,
  // here to 1 of 4, and the score falls to 40.
  ExpeditionHandler::GC_EXPEDITION_SHOP_BUY(3, 1, 4, 40);
  EXPECT_EQ(textOf(shop->getContentRoot(), "txt_num"), "Score: 40");
  EXPECT_EQ(textOf(shop->getGrid()->getItems()[2]->getCellNode(), "txt_limit"), "Stock 1/4");
  unlimited->onBuy();
  // The score of 40 is now below the price of 50, so the purchase ends in the help panel and no
  // request goes out.
  EXPECT_EQ(spPanels.ids(), std::vector<int>{3});
  EXPECT_EQ(test::takeSentIds(m_sent), std::vector<short>{});
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});
}

TEST_F(ExpeditionShopModuleTest, APooledCellThatTakesAnUnknownItemHidesTheOldItem) {
  ExpeditionShopModule* shop = openShop();
  ASSERT_NE(shop, nullptr);
  ExpeditionHandler::GC_EXPEDITION_SHOW_SHOP(100, {entry(1, 10001, 5, 1, 1)});
  ExpeditionShopItem* cell = shop->getGrid()->getItems()[0];
  ASSERT_NE(cell->getItemNode(), nullptr);
  ExpeditionHandler::GC_EXPEDITION_SHOW_SHOP(100, {entry(9, 424242, 5, 1, 1)});
  // The same pointer proves that the cell was reused. A new cell would never have held the old
  // icon, and the checks below would prove nothing.
  ASSERT_EQ(shop->getGrid()->getItems()[0], cell);
  EXPECT_FALSE(shown(cell->getCellNode(), "txt_name"));
  EXPECT_FALSE(shown(cell->getCellNode(), "txt_desc"));
  EXPECT_EQ(cell->getItemNode(), nullptr);
  plat::Node* icons = DisplayUtil::FindChildByName(cell->getCellNode(), "node_item");
  ASSERT_NE(icons, nullptr);
  // Clearing the cell's pointer is not enough, the icon has to leave its parent node as well.
  EXPECT_EQ(icons->getChildrenCount(), 0u);
  // The price comes from the entry and not from the item's template, so it stays readable.
  EXPECT_EQ(textOf(cell->getCellNode(), "txt_num"), "5 score");
}

}  // namespace
}  // namespace zarn
