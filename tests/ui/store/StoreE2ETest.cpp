// The store windows against the loopback game server: a mall purchase
// through the shop window and its dialog, confirmed by the server's spend
// question, and a top-up paid once however often it was tapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/LayerManager.h"
#include "data/ChargeModel.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/ShopModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/GameServerFixture.h"
#include "platform/TouchInjector.h"
#include "support/RecordingSdkHost.h"
#include "tools/loopback/StoreReplies.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/framework/ModuleManager.h"
#include "ui/store/ChargeModule.h"
#include "ui/store/ShopBuyModule.h"
#include "ui/store/ShopModule.h"

namespace zarn {
namespace {

class StoreE2ETest : public test::GameServerTest {
protected:
  void SetUp() override {
    GameServerTest::SetUp();
    peer.config().roles.resize(1);
    peer.config().human.playerId = 0x1001;
    peer.config().human.name = "Rex";
    ItemTemplate::Destroy();
    ItemTemplate::Init();
    ItemTemplate crate;
    crate.id = 10001;
    crate.name = "Crate";
    ItemTemplate::Instance()->add(crate);
    ShopMallItemListData offer;
    offer.id = 31;
    offer.itemId = 10001;
    offer.tabs = "1";
    offer.price = 50;
    offer.priceResId = 1;
    offer.remainingStock = -1;
    offer.purchaseLimit = 10;
    store.mall = {offer};
    ChargeGradeInfoData small;
    small.productId = "com.game.d60";
    small.title = "60 Diamonds";
    small.diamonds = 60;
    small.price = 0.99f;
    small.kind = 1;
    store.grades = {small};
    store.firstChargeState = 1;
    loopback::installStoreReplies(peer, store);
    // The recorder's stand-in for 90 gives way to the real window.
    testWorld.modules->setBuilder(module::kCharge, &buildModule<ChargeModule>);
    // The login road without the handshake.
    ASSERT_NO_FATAL_FAILURE(connectToGame());
    ASSERT_NO_FATAL_FAILURE(enterGame());
  }
  void TearDown() override {
    ui.reset();
    testWorld.close();
    ItemTemplate::Destroy();
  }
  template <typename T>
  T* window(ModuleType type) {
    return testWorld.modules->getModule<T>(type);
  }
  // Buys three of the offer through the shop window.
  void buyThree() {
    auto* shopWindow =
        dynamic_cast<ShopModule*>(testWorld.modules->showModuleInLayer(module::kShop, LayerManager::PanelLayer()));
    ASSERT_NE(shopWindow, nullptr);
    ASSERT_TRUE(runUntil([&] { return shopWindow->getShopTab()->getGrid()->getItems().size() == 1; }));
    ShopItem* cell = shopWindow->getShopTab()->getGrid()->getItems()[0];
    ASSERT_TRUE(plat::ui::tapWidget(cell->getLayoutNode(), "btn_buy"));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(testWorld.tap(module::kShopBuy, "btn_plus"));
    ASSERT_TRUE(testWorld.tap(module::kShopBuy, "btn_buy"));
  }

  GameConfig config;
  PlayerModel player;
  ItemModel items;
  ShopModel shop;
  ChargeModel charge;
  test::RecordingSdkHost sdk;
  loopback::StoreServerState store;
};

TEST_F(StoreE2ETest, AMallPurchaseOfThreeWaitsForTheSpendAnswer) {
  store.confirmSpend = true;
  test::ShownLines asks{ui, "ask|"};
  ASSERT_NO_FATAL_FAILURE(buyThree());
  ASSERT_TRUE(runUntil([&] { return !asks.empty(); }));
  ASSERT_TRUE(ui.onNo);
  ui.onNo();
  ASSERT_TRUE(runUntil([&] { return store.awaitingAnswer.empty(); }));
  EXPECT_EQ(shop.getShopItem(31)->boughtCount, 0) << "no: nothing bought";

  asks.clear();
  ASSERT_NO_FATAL_FAILURE(buyThree());
  ASSERT_TRUE(runUntil([&] { return !asks.empty(); }));
  ui.onYes();
  ASSERT_TRUE(runUntil([&] { return shop.getShopItem(31)->boughtCount == 3; }));
  EXPECT_EQ(store.lastCount, 3);
  EXPECT_EQ(store.mall[0].boughtCount, 3);
}

TEST_F(StoreE2ETest, ADoubleTappedTopUpIsPaidOnceAndTheBonusPageGoes) {
  config.saveSDKLoginInfo("tok", "nick", "U-42", "ch", "p", "pu");
  sdk.calls.clear();
  auto* top = dynamic_cast<ChargeModule*>(
      testWorld.modules->showModuleInLayer(module::kCharge, LayerManager::PanelLv3Layer()));
  ASSERT_NE(top, nullptr);
  ASSERT_TRUE(runUntil([&] { return top->getGrid()->getItems().size() == 1; }));
  plat::Node* card = top->getGrid()->getItems()[0]->getCardNode();
  ASSERT_TRUE(plat::ui::tapWidget(card, "bg"));
  ASSERT_TRUE(plat::ui::tapWidget(card, "bg"));
  ASSERT_TRUE(runUntil([&] { return !sdk.calls.empty(); }));
  EXPECT_EQ(sdk.calls, std::vector<std::string>{"pay(order-com.game.d60|60 Diamonds|sig|0.99|60|notify|com.game.d60|U-42)"});
  const std::vector<short> ids = peer.receivedIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 3455), 1) << "one purchase for two taps";

  ASSERT_NE(top->getFirstChargeView(), nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(top->getFirstChargeView()->getContent(), "btn_charge"));
  ASSERT_TRUE(runUntil([&] { return top->getFirstChargeView() == nullptr; }));
  EXPECT_EQ(charge.firstChargeState, 0);
}

}  // namespace
}  // namespace zarn
