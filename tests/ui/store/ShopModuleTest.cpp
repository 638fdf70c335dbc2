// The shop window and its buy dialog opened by the registry: sub-tabs and
// their requests, sold-out and limit marks, the dialog's count bounds,
// press, hold and cancel on the frame clock, and the purchase it sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "net/protocol/ShopmallHandler.h"
#include "platform/TouchInjector.h"
#include "platform/ui/ScrollView.h"
#include "ui/store/ShopBuyModule.h"
#include "ui/store/ShopModule.h"

namespace zarn {
namespace {

// Puts goods into the shop model, opens the shop window or its buy dialog through the module
// manager, and compares cells, counts and sent requests with what was stored. Server answers are
// played by saving a list to the model where needed and calling the ShopmallHandler function
// directly, after which the open windows redraw. Dialog tests either tap a cell's buy button or
// skip the shop and hand a record straight to the dialog. Holding a button is driven by the touch
// injector together with frames of a chosen length, so the step counts follow from the simulated
// time. A closed dialog is gone only after the frame has ended.
ShopMallItemListData goods(int id, int itemId, const std::string& tabs, int stock = -1, int bought = 0,
                           int limit = 100) {
  ShopMallItemListData g;
  g.id = id;
  g.itemId = itemId;
  g.name = "goods " + std::to_string(id);
  g.tabs = tabs;
  g.price = 10;
  g.priceResId = 1;
  g.remainingStock = stock;
  g.boughtCount = bought;
  g.purchaseLimit = limit;
  return g;
}

class ShopModuleTest : public test::StoreTest {
protected:
  // Resource 1 is the one goods() prices in, at 10 each. A balance of 35 therefore covers three
  // pieces but not four.
  void SetUp() override {
    StoreTest::SetUp();
    addItem(501, "Crate");
    addItem(502, "Shield");
    player.getMutableHuman().resources.assign(20, 0);
    player.getMutableHuman().resources[1] = 35;
  }
  ShopModule* openShop() {
    auto* shop = dynamic_cast<ShopModule*>(m_modules->showModuleInLayer(module::kShop, LayerManager::PanelLayer()));
    return shop;
  }
  // Gives the goods ids in cell order for the mall sub-tab now shown, so a comparison checks both
  // the filter and the order.
  std::vector<int> listed(ShopModule* window) {
    std::vector<int> ids;
    for (ShopItem* cell : window->getShopTab()->getGrid()->getItems()) ids.push_back(cell->getData().id);
    return ids;
  }
  // The record is set after the window has been shown, and its count starts at 1. A failed opening
  // gives null and skips setData.
  ShopBuyModule* openDialog(const ShopMallItemListData& record) {
    auto* dialog = dynamic_cast<ShopBuyModule*>(m_modules->showModuleInLayer(module::kShopBuy, LayerManager::PanelLayer()));
    if (dialog) dialog->setData(record);
    return dialog;
  }
  // The injector takes world positions, so the middle of the node, half its width and height in
  // its own space, is converted first. The path must name an existing node, since it is used
  // without a null check.
  plat::Vec2 centreOf(ShopBuyModule* dialog, const char* path) {
    plat::Node* node = plat::findByPath(dialog->getContentRoot(), path);
    const plat::Size size = node->getContentSize();
    return node->convertToWorldSpace(plat::Vec2(size.width / 2, size.height / 2));
  }
};

TEST_F(ShopModuleTest, SubTabsListGoodsByTabTextAndEachShowingAsksAgain) {
  // Each character of the tab text names one sub-tab: "13" puts goods 1 on sub-tabs 1 and 3, while
  // the empty text keeps goods 3 off the three lists read below.
  shop.saveShopItems({goods(1, 501, "13"), goods(2, 502, "2"), goods(3, 501, ""), goods(4, 502, "1")});
  ShopModule* window = openShop();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(sentIds(), std::vector<short>{1751});
  EXPECT_EQ(listed(window), (std::vector<int>{1, 4})) << "drawn from the model at once";
  // Goods 2 and 4 both sell item 502, but goods 2 belongs to sub-tab 2. The lookup by item id
  // therefore finds goods 4 among the cells shown.
  EXPECT_EQ(window->getItem(502)->getData().id, 4);
  EXPECT_NE(plat::findByPath(window->getItem(502), "Node.btn_buy"), nullptr) << "where the tutorial looks";
  EXPECT_EQ(window->getItem(999), nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(window->getShopTab()->getContentRoot(), "tab.tab_3"));
  EXPECT_EQ(listed(window), (std::vector<int>{1}));
  ASSERT_TRUE(plat::ui::tapWidget(window->getShopTab()->getContentRoot(), "tab.tab_2"));
  EXPECT_EQ(listed(window), (std::vector<int>{2}));
  // This is the window's own tab row, not the mall's sub-tabs above. Changing the window tab sends
  // a request, 1755 here and 1751 on the way back; the sub-tab taps before it sent none, or this
  // exact comparison would fail.
  ASSERT_TRUE(tap(module::kShop, "tab.tab_2"));
  EXPECT_EQ(sentIds(), std::vector<short>{1755});
  ASSERT_TRUE(tap(module::kShop, "tab.tab_1"));
  EXPECT_EQ(sentIds(), std::vector<short>{1751});
  // Sub-tab 2 was open when the mall was left, so showing it again resets the choice.
  EXPECT_EQ(window->getShopTab()->getCurTab(), 1) << "back on sub-tab 1";
  // A list that arrives later redraws the mall.
  shop.saveShopItems({goods(5, 501, "1")});
  ShopmallHandler::GC_SHOW_SHOPMALL_LIST(shop.getShopItems());
  EXPECT_EQ(listed(window), (std::vector<int>{5}));
}

TEST_F(ShopModuleTest, GetItemIsNullBeforeTheMallWasShown) {
  // Created without the module manager, so the mall has never been shown and there is no grid to
  // search; getItem must answer null instead of reaching into it.
  auto* window = plat::createAndInit<ShopModule>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getItem(501), nullptr);
}

TEST_F(ShopModuleTest, SoldOutAndLimitMarksAndWhetherTheCellOpensTheDialog) {
  struct Case {
    const char* name;
    int stock, bought, limit;
    bool soldOut, limitMark;
  };
  // Sold out means no stock or a reached limit: 3 bought of 3 is enough even with unlimited stock.
  // The limit mark depends on the stock alone, hidden for -1 and shown for 0 and 5.
  const Case cases[] = {
      {"unlimited, limit reached", -1, 3, 3, true, false},
      {"no stock left", 0, 0, 10, true, true},
      {"stock and limit left", 5, 1, 10, false, true},
      {"unlimited and open", -1, 0, 10, false, false},
  };
  std::vector<ShopMallItemListData> list;
  // The goods are saved in the order of the cases, so the cell at index i belongs to case i.
  for (int i = 0; i < 4; ++i)
    list.push_back(goods(i + 1, 501, "1", cases[i].stock, cases[i].bought, cases[i].limit));
  shop.saveShopItems(list);
  ShopModule* window = openShop();
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    ShopItem* cell = window->getShopTab()->getGrid()->getItems().at(i);
    EXPECT_EQ(shown(cell->getLayoutNode(), "icon_soldout"), c.soldOut);
    EXPECT_EQ(shown(cell->getLayoutNode(), "node_limit"), c.limitMark);
    // The tap itself lands on a sold-out cell too; what differs is that no dialog follows.
    ASSERT_TRUE(plat::ui::tapWidget(cell->getLayoutNode(), "btn_buy"));
    auto* dialog = m_modules->getModule<ShopBuyModule>(module::kShopBuy);
    EXPECT_EQ(dialog != nullptr, !c.soldOut);
    // An opened dialog has to be gone before the next cell is tapped, or the lookup would find
    // this one and take it for the next.
    if (dialog) {
      dialog->remove();
      test::TestWorld::endFrame();
    }
  }
}

TEST_F(ShopModuleTest, AReusedCellWithoutATemplateClearsItsIconAndTheMysticalName) {
  MysticalShopItemData known;
  known.id = 1;
  known.itemId = 501;
  known.buyable = true;
  shop.saveMShopItems({known});
  ShopModule* window = openShop();
  ASSERT_TRUE(tap(module::kShop, "tab.tab_2"));
  ShopmallHandler::GC_MYSTICAL_SHOP_PANEL(4, 0, shop.getMShopItems());
  MShopItem* cell = window->getMShopTab()->getGrid()->getItems().at(0);
  EXPECT_EQ(textOf(cell->getLayoutNode(), "txt_name"), "Crate");
  EXPECT_TRUE(shown(cell->getLayoutNode(), "item_icon"));
  EXPECT_EQ(textOf(window->getMShopTab()->getContentRoot(), "node_guide.txt_refresh"), "4");
  // Copying the first record keeps id 1, so only the missing template and the buyable flag change
  // between the two answers.
  MysticalShopItemData unknown = known;
  unknown.itemId = 999;
  unknown.buyable = false;
  shop.saveMShopItems({unknown});
  ShopmallHandler::GC_MYSTICAL_SHOP_PANEL(4, 0, shop.getMShopItems());
  // The same pointer proves the cell was refilled and not rebuilt. That is why the empty name and
  // hidden icon matter: whatever is not cleared would still show the crate.
  EXPECT_EQ(window->getMShopTab()->getGrid()->getItems().at(0), cell) << "the same cell";
  EXPECT_EQ(textOf(cell->getLayoutNode(), "txt_name"), "");
  EXPECT_FALSE(shown(cell->getLayoutNode(), "item_icon"));
  EXPECT_TRUE(shown(cell->getLayoutNode(), "icon_soldout"));
  // The unbuyable cell answers with a notice and opens no dialog.
  test::ShownLines toasts{ui, "notice|"};
  ASSERT_TRUE(plat::ui::tapWidget(cell->getLayoutNode(), "btn_buy"));
  EXPECT_EQ(toasts, std::vector<std::string>{m_lang->getStr("shop_reserve_not_enough")});
  EXPECT_EQ(m_modules->getModule<ShopBuyModule>(module::kShopBuy), nullptr);
}

TEST_F(ShopModuleTest, TheCountStaysWithinStockLimitAndCap) {
  struct Case {
    const char* name;
    int stock, limit, bought;
    int presses;
    int count;
    std::vector<std::string> toasts;
  };
  // The count starts at 1 and is bounded by the stock, by limit minus bought, and by 100,
  // whichever is lowest, but never falls below 1. With stock 5 and limit 3, the first two presses
  // reach 3 and the third is refused with a toast. Stock 1 and stock 2, both with one purchase
  // left, stop at 1 but give different toasts.
  const std::vector<Case> cases = {
      {"stock 5 of limit 10 stops silently", 5, 10, 0, 7, 5, {}},
      {"limit 3 below stock 5", 5, 3, 0, 3, 3, {"limit_buy_tip"}},
      {"stock 1, limit 3, bought 2", 1, 3, 2, 1, 1, {"left_count_not_enough"}},
      {"stock 2, limit 3, bought 2", 2, 3, 2, 1, 1, {"limit_buy_tip"}},
      {"unlimited, limit 200: the cap", -1, 200, 0, 120, 100, {}},
      {"no stock: the bound 0 still leaves 1", 0, 3, 0, 2, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopBuyModule* dialog = openDialog(goods(1, 501, "1", c.stock, c.bought, c.limit));
    test::ShownLines toasts{ui, "notice|"};
    // Notices shown while the dialog opened are dropped, so only those caused by the presses are
    // compared.
    toasts.clear();
    for (int i = 0; i < c.presses; ++i) ASSERT_TRUE(tap(module::kShopBuy, "btn_plus"));
    EXPECT_EQ(dialog->getCount(), c.count);
    std::vector<std::string> expected;
    for (const std::string& key : c.toasts) expected.push_back(m_lang->getStr(key));
    EXPECT_EQ(toasts, expected);
    ASSERT_TRUE(tap(module::kShopBuy, "btn_reduce"));
    // Minus takes one off but stops at 1: 5 becomes 4, while a count of 1 stays.
    EXPECT_EQ(dialog->getCount(), std::max(c.count - 1, 1));
    auto* buy = DisplayUtil::FindChildAs<plat::ui::Button>(dialog->getContentRoot(), "btn_buy");
    // With no stock the count still reads 1, so the disabled button is what prevents the purchase.
    EXPECT_EQ(buy->isEnabled(), c.stock != 0) << "nothing to buy with no stock";
    dialog->remove();
    test::TestWorld::endFrame();
  }
  ShopBuyModule* dialog = openDialog(goods(1, 501, "1", -1, 0, 200));
  // Nothing has been bought, so both numbers are 200. The text gives the purchase limit, not the
  // cap of 100 on a single count.
  EXPECT_EQ(textOf(dialog->getContentRoot(), "txt_limit"), m_lang->getFormatStr("shop_buy_limit", 200, 200));
}

TEST_F(ShopModuleTest, APressStepsOnceAHoldStepsEachIntervalAndACancelStops) {
  ShopBuyModule* dialog = openDialog(goods(1, 501, "1", -1, 0, 100));
  plat::TouchInjector finger;
  // A press shorter than one interval: one step on release.
  finger.press(centreOf(dialog, "btn_plus"));
  // Five frames of 0.02 s make 0.1 s, too short for a repeat, so the release supplies the single
  // step from 1 to 2.
  frames(5, 0.02f);
  finger.release();
  EXPECT_EQ(dialog->getCount(), 2);
  // Held for 1.0 s: five repeats, nothing more on release.
  finger.press(centreOf(dialog, "btn_plus"));
  // One repeat each 0.2 s gives five in 1.0 s, taking 2 to 7. A further step on release would give
  // 8 and a price of 80.
  frames(10, 0.1f);
  finger.release();
  EXPECT_EQ(dialog->getCount(), 7);
  EXPECT_EQ(textOf(dialog->getContentRoot(), "txt_price"), "70");
  // A cancelled hold stops where it is, without a step.
  finger.press(centreOf(dialog, "btn_reduce"));
  // Two repeats fit into 0.4 s, so 7 becomes 5 before the cancel.
  frames(4, 0.1f);
  finger.cancel();
  const int afterCancel = dialog->getCount();
  EXPECT_EQ(afterCancel, 5);
  // Another second passes without a touch; a repeat left running by the cancel would lower the
  // count here.
  frames(10, 0.1f);
  EXPECT_EQ(dialog->getCount(), afterCancel);
  // Holding minus at 1 keeps 1.
  finger.press(centreOf(dialog, "btn_reduce"));
  // Four seconds are far more than the four steps from 5 down to 1, so the lower bound is met
  // while the repeat is still running.
  frames(40, 0.1f);
  finger.release();
  EXPECT_EQ(dialog->getCount(), 1);
}

TEST_F(ShopModuleTest, ADialogClosedWhileItsRepeatRunsStopsIt) {
  ShopBuyModule* dialog = openDialog(goods(1, 501, "1", -1, 0, 100));
  plat::TouchInjector finger;
  finger.press(centreOf(dialog, "btn_plus"));
  frames(3, 0.1f);
  // The finger is still down when the dialog goes. The frames after it and the late release must
  // not reach the removed dialog, so its pointer is not used again.
  dialog->remove();
  test::TestWorld::endFrame();
  EXPECT_EQ(m_modules->getModule<ShopBuyModule>(module::kShopBuy), nullptr);
  frames(10, 0.1f);
  finger.release();
}

TEST_F(ShopModuleTest, BuyingSendsTheCountAndAnAnswerThatReachesTheLimitDisablesBuy) {
  shop.saveShopItems({goods(1, 501, "1", -1, 0, 3)});
  ShopModule* window = openShop();
  ShopItem* cell = window->getShopTab()->getGrid()->getItems().at(0);
  ASSERT_TRUE(plat::ui::tapWidget(cell->getLayoutNode(), "btn_buy"));
  ShopBuyModule* dialog = m_modules->getModule<ShopBuyModule>(module::kShopBuy);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(tap(module::kShopBuy, "btn_plus"));
  ASSERT_TRUE(tap(module::kShopBuy, "btn_plus"));
  // Two presses give a count of 3, and 3 times 10 is 30.
  EXPECT_EQ(textOf(dialog->getContentRoot(), "txt_price"), "30");
  auto* price = DisplayUtil::FindChildAs<plat::ui::Text>(dialog->getContentRoot(), "txt_price");
  EXPECT_EQ(price->getTextColor().r, 255);
  EXPECT_EQ(price->getTextColor().g, 255) << "35 diamonds cover 30";
  // Empties the record of sent ids before the answer is played.
  sentIds();
  // An answer while open: the count is back to 1, and with the limit reached
  // nothing can be sent.
  ShopmallHandler::GC_BUY_SHOPMALL_ITEM(1, -1, 3, 3, 0, 0, 0, false);
  EXPECT_EQ(dialog->getCount(), 1);
  auto* buy = DisplayUtil::FindChildAs<plat::ui::Button>(dialog->getContentRoot(), "btn_buy");
  EXPECT_FALSE(buy->isEnabled());
  EXPECT_TRUE(shown(cell->getLayoutNode(), "icon_soldout")) << "the cell redraws from the model";
  dialog->remove();
  test::TestWorld::endFrame();
  // Saving the goods with nothing bought undoes the reached limit, so the dialog opened next can
  // buy again.
  shop.saveShopItems({goods(1, 501, "1", -1, 0, 3)});
  ShopBuyModule* again = openDialog(*shop.getShopItem(1));
  ASSERT_TRUE(tap(module::kShopBuy, "btn_plus"));
  ASSERT_TRUE(tap(module::kShopBuy, "btn_plus"));
  ASSERT_TRUE(tap(module::kShopBuy, "btn_buy"));
  // The local name hides the fixture's frames() helper until the end of this test.
  const std::vector<loopback::Frame> frames = sentFrames(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 1753);
  test::BodyReader body(frames[0]);
  // The reader consumes the body in order: first the goods id as an int, then the count as a
  // short.
  EXPECT_EQ(body.readInt(), 1);
  EXPECT_EQ(body.readShort(), 3);
  // The dialog is looked up only after the frame has ended, when its closing has taken effect.
  test::TestWorld::endFrame();
  (void)again;
  EXPECT_EQ(m_modules->getModule<ShopBuyModule>(module::kShopBuy), nullptr) << "buying closes the dialog";
}

}  // namespace
}  // namespace zarn
