// The store windows against the loopback game server: a mall purchase
// through the shop window and its dialog, confirmed by the server's spend
// question, and a top-up paid once however often it was tapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/DesktopSdkHost.h"
#include "app/SdkHost.h"
#include "core/GameConfig.h"
#include "core/LayerManager.h"
#include "data/CLoginModel.h"
#include "data/ChargeModel.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/ShopModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/GameServerFixture.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Text.h"
#include "ui/framework/DisplayUtil.h"
#include "support/RecordingSdkHost.h"
#include "support/TestPaths.h"
#include "tools/loopback/AccountBook.h"
#include "tools/loopback/ActivityReplies.h"
#include "tools/loopback/StoreReplies.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/framework/ModuleManager.h"
#include "ui/store/BagModule.h"
#include "ui/store/ChargeModule.h"
#include "ui/store/GachaModule.h"
#include "ui/store/ShopBuyModule.h"
#include "ui/store/ShopModule.h"

namespace zarn {
namespace {

// Runs the store windows, the client models and a loopback game server in one process, with real
// requests and answers between them. SetUp fills the server's state, installs its replies and
// enters the game; the tests then tap widgets and call runUntil until the answer shows in the
// models, the windows or the server state. Nothing may be checked straight after a tap if it
// depends on the server, because the answer arrives only while the loop runs. Payments go from the
// charge model to the current SDK host, a recorder by default and the desktop host in the last
// test.
class StoreE2ETest : public test::GameServerTest {
protected:
  void SetUp() override {
    GameServerTest::SetUp();
    peer.config().roles.resize(1);
    // The player id and the 1000 diamonds are set both here, for the login, and in the store state
    // below. The two have to agree, since purchases are charged on the store's side and checked on
    // the player's.
    peer.config().human.playerId = 0x1001;
    peer.config().human.name = "Rex";
    peer.config().human.resources.assign(15, 0);
    peer.config().human.resources[1] = 1000;
    // The item table is shared by the whole process, so it is rebuilt to hold just the crate that
    // the offer and the draws refer to.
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
    // Three pieces cost 150 of the 1000 diamonds. Stock is unlimited and the limit of 10 leaves
    // room for them.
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
    store.playerId = 0x1001;
    store.diamonds = 1000;
    // The store keeps a pointer to the bag state, so bought and drawn items land there. The member
    // is declared before the store and is therefore destroyed after it.
    store.bag = &bagState;
    GachaInfoData free;
    free.key1 = 2;
    free.key2 = 1;
    free.showcaseItemId = 10001;
    // The three offers share key1 2 and differ in key2: 1 is free, 2 costs 280 and 3 costs 2500.
    // Each starts as a copy of the free one, so the price has to be set again.
    GachaInfoData paid = free;
    paid.key2 = 2;
    paid.price = 280;
    GachaInfoData ten = free;
    ten.key2 = 3;
    ten.price = 2500;
    store.gacha = {free, paid, ten};
    // Each draw gives two crates, so the number in the bag tells how many draws were made.
    KeyValuePairIntData crates;
    crates.key = 10001;
    crates.value = 2;
    store.drawGives = {crates};
    // The tests still change the store after this call, for instance confirmSpend or the grades,
    // and the replies follow the changed state.
    loopback::installStoreReplies(peer, store);
    // The recorder's stand-in for 90 gives way to the real window.
    testWorld.modules->setBuilder(module::kCharge, &buildModule<ChargeModule>);
    // The login road without the handshake.
    ASSERT_NO_FATAL_FAILURE(connectToGame());
    ASSERT_NO_FATAL_FAILURE(enterGame());
  }
  // The item table is destroyed last, once the interface and the world that draw from it have been
  // closed.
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
    // Returns as soon as the buy button has been tapped, so callers must wait for the question or
    // the answer themselves.
    auto* shopWindow =
        dynamic_cast<ShopModule*>(testWorld.modules->showModuleInLayer(module::kShop, LayerManager::PanelLayer()));
    ASSERT_NE(shopWindow, nullptr);
    // The list comes from the server, so there is no cell to tap until its answer has arrived.
    ASSERT_TRUE(runUntil([&] { return shopWindow->getShopTab()->getGrid()->getItems().size() == 1; }));
    ShopItem* cell = shopWindow->getShopTab()->getGrid()->getItems()[0];
    ASSERT_TRUE(plat::ui::tapWidget(cell->getLayoutNode(), "btn_buy"));
    // The dialog starts at 1, so two presses make three.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(testWorld.tap(module::kShopBuy, "btn_plus"));
    ASSERT_TRUE(testWorld.tap(module::kShopBuy, "btn_buy"));
  }

  // The top-up window with its grade, whose card gets two taps in a row.
  void openTopUpAndTapTwice(ChargeModule*& top) {
    // The window is handed back through the reference because the ASSERT macros need a function
    // that returns void.
    top = dynamic_cast<ChargeModule*>(
        testWorld.modules->showModuleInLayer(module::kCharge, LayerManager::PanelLv3Layer()));
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(runUntil([&] { return top->getGrid()->getItems().size() == 1; }));
    plat::Node* card = top->getGrid()->getItems()[0]->getCardNode();
    // The loop does not run between the two taps, so the second one arrives while the first
    // purchase is still waiting for its order.
    ASSERT_TRUE(plat::ui::tapWidget(card, "bg"));
    ASSERT_TRUE(plat::ui::tapWidget(card, "bg"));
  }

  // These models are built before SetUp connects and live through the whole test, so the tests can
  // read from them what the server's answers changed.
  GameConfig config;
  PlayerModel player;
  ItemModel items;
  CLoginModel clogin;
  ShopModel shop;
  ChargeModel charge;
  test::RecordingSdkHost sdk;
  loopback::ItemServerState bagState;
  loopback::StoreServerState store;
};

TEST_F(StoreE2ETest, AMallPurchaseOfThreeWaitsForTheSpendAnswer) {
  store.confirmSpend = true;
  // The bag is opened before the shop, so it has to take up the purchase while it lies beneath
  // another window.
  auto* bag = dynamic_cast<BagModule*>(testWorld.modules->showModule(module::kBag));
  ASSERT_NE(bag, nullptr);
  test::ShownLines asks{ui, "ask|"};
  ASSERT_NO_FATAL_FAILURE(buyThree());
  ASSERT_TRUE(runUntil([&] { return !asks.empty(); }));
  ASSERT_TRUE(ui.onNo);
  // The answer is given by calling the callback the question left with the interface; no is tried
  // first, so the later purchase starts from an unchanged offer.
  ui.onNo();
  // The server has to have taken the refusal before the bought count means anything; until then a
  // 0 would prove nothing.
  ASSERT_TRUE(runUntil([&] { return store.awaitingAnswer.empty(); }));
  EXPECT_EQ(shop.getShopItem(31)->boughtCount, 0) << "no: nothing bought";

  // The first question is cleared, or the next wait would end at once on the old line.
  asks.clear();
  ASSERT_NO_FATAL_FAILURE(buyThree());
  ASSERT_TRUE(runUntil([&] { return !asks.empty(); }));
  ui.onYes();
  // The purchase count and the bag are waited for together, because one may be updated before the
  // other.
  ASSERT_TRUE(runUntil([&] { return shop.getShopItem(31)->boughtCount == 3 && !bag->getGrid()->getItems().empty(); }));
  EXPECT_EQ(store.lastCount, 3);
  EXPECT_EQ(store.mall[0].boughtCount, 3);
  // The bag beneath and the diamonds shown follow the server.
  EXPECT_EQ(bag->getGrid()->getItems()[0]->getData().item.count, 3);
  // Three at 50 are charged once. The refused purchase took nothing, so 850 remain, and the shop's
  // own text below must show the same.
  EXPECT_EQ(player.getResource(1), 1000 - 150);
  auto* shopWindow = window<ShopModule>(module::kShop);
  ASSERT_NE(shopWindow, nullptr);
  auto* diamonds = DisplayUtil::FindChildAs<plat::ui::Text>(shopWindow->getShopTab()->getContentRoot(),
                                                          "node_guide.txt_zuanshi");
  ASSERT_NE(diamonds, nullptr);
  EXPECT_EQ(diamonds->getString(), "850");
}

TEST_F(StoreE2ETest, ADoubleTappedTopUpIsPaidOnceAndTheBonusPageGoes) {
  config.saveSDKLoginInfo("tok", "nick", "U-42", "ch", "p", "pu");
  // Whatever the login recorded is dropped, so the first call seen below is the payment.
  sdk.calls.clear();
  ChargeModule* top = nullptr;
  ASSERT_NO_FATAL_FAILURE(openTopUpAndTapTwice(top));
  ASSERT_TRUE(runUntil([&] { return !sdk.calls.empty(); }));
  // The single line ties the parts together: the server's order, title, signature and price, the
  // product asked for, and the user id U-42 from the saved login.
  EXPECT_EQ(sdk.calls, std::vector<std::string>{"pay(order-com.game.d60|60 Diamonds|sig|0.99|60|notify|com.game.d60|U-42)"});
  const std::vector<short> ids = peer.receivedIds();
  // 3455 is the purchase request. Counting it at the server shows that the second tap was stopped
  // before sending, not just that the SDK was called once.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 3455), 1) << "one purchase for two taps";

  ASSERT_NE(top->getFirstChargeView(), nullptr);
  // The bonus page's button asks for the first-purchase reward; the page may go only when the
  // server's answer has set the state to 0.
  ASSERT_TRUE(plat::ui::tapWidget(top->getFirstChargeView()->getContent(), "btn_charge"));
  ASSERT_TRUE(runUntil([&] { return top->getFirstChargeView() == nullptr; }));
  EXPECT_EQ(charge.firstChargeState, 0);
}

// Every sample product, each grade of the sample accounts and both funds
// of the sample activities, bought through the one purchase road: the
// server's own order reaches the SDK with the product it was asked for.
// An order for another product that comes while one waits is dropped
// without a field in the log, and the purchase still takes its own.
TEST_F(StoreE2ETest, EverySampleGradeAndFundIsPaidByItsOwnOrderOnly) {
  loopback::AccountBook book;
  std::string error;
  ASSERT_TRUE(loopback::loadAccountBook(std::string(ZARN_ASSETS_DIR) + "/ServerAccounts.xml", book, error)) << error;
  // The grade from SetUp is removed so that only the grades of the sample accounts are on sale.
  store.grades.clear();
  for (const loopback::Account& account : book.accounts)
    for (const ChargeGradeInfoData& grade : account.grades) store.grades.push_back(grade);
  ASSERT_FALSE(store.grades.empty());
  // Funds are not grades, so the server is told about them separately; without this it would have
  // no order to give for their products.
  store.otherProducts = loopback::fundProducts(loopback::sampleActivityState());
  std::vector<std::string> products;
  for (const ChargeGradeInfoData& grade : store.grades) products.push_back(grade.productId);
  for (const auto& fund : store.otherProducts) products.push_back(fund.productId);
  config.saveSDKLoginInfo("tok", "nick", "U-9", "ch", "p", "pu");
  plat::LogCapture captured;
  for (std::size_t i = 0; i < products.size(); ++i) {
    const std::string& product = products[i];
    // The foreign order names the next product in the list, and the last one wraps round to the
    // first, so it is a product the server really knows.
    const std::string& other = products[(i + 1) % products.size()];
    SCOPED_TRACE(product);
    sdk.calls.clear();
    ASSERT_TRUE(charge.requestCharge(product));
    // Ahead of the server's answer: an order naming another product.
    loopback::replyWith(peer, 3456, std::string("ORD-other"), std::string("n"), std::string("SIG-other"), 9.99f, 1,
                        std::string("notify"), other);
    ASSERT_TRUE(runUntil([&] { return !sdk.calls.empty(); }));
    // Exactly one payment: the foreign order was read first and must not have reached the SDK.
    ASSERT_EQ(sdk.calls.size(), 1u);
    // A result of 0 from rfind with start 0 means the line begins with this text, so the order
    // paid is the one made for this product.
    EXPECT_EQ(sdk.calls[0].rfind("pay(order-" + product + "|", 0), 0u) << sdk.calls[0];
    EXPECT_NE(sdk.calls[0].find("|notify|" + product + "|U-9)"), std::string::npos) << sdk.calls[0];
    // The purchase must be settled here, or the next product's request would be refused as still
    // waiting.
    EXPECT_FALSE(charge.isPurchasePending());
  }
  EXPECT_TRUE(captured.contains("[ChargeModel] a payment order for another product was dropped"));
  // The log may say that an order was dropped, but not its number, signature or price, nor the
  // user id.
  for (const std::string& line : captured.lines())
    for (const char* field : {"ORD-other", "SIG-other", "9.99", "U-9"}) EXPECT_EQ(line.find(field), std::string::npos) << line;
  const std::vector<short> ids = peer.receivedIds();
  // One request went out per product, so the dropped orders caused no second try.
  EXPECT_EQ(static_cast<std::size_t>(std::count(ids.begin(), ids.end(), 3455)), products.size());
}

// A purchase whose request could not go out waits for nothing: the next
// tap may buy at once.
TEST_F(StoreE2ETest, APurchaseThatCouldNotBeSentIsNotLeftWaiting) {
  // The connection is cut before the request, so sending fails inside requestCharge and no answer
  // can ever clear a pending purchase.
  transport.disconnect();
  plat::LogCapture captured;
  EXPECT_FALSE(charge.requestCharge("com.game.d60"));
  EXPECT_FALSE(charge.isPurchasePending());
  EXPECT_TRUE(captured.contains("[ChargeModel] the purchase could not be sent"));
  EXPECT_FALSE(captured.contains("already waits")) << "a second tap is not refused as waiting";
  // This one fails as well, since there is still no connection. What counts is the log: it must
  // fail at sending again and not because the first is thought to be waiting.
  EXPECT_FALSE(charge.requestCharge("com.game.d60"));
  EXPECT_FALSE(captured.contains("already waits"));
}

TEST_F(StoreE2ETest, AFreeOfficerDrawThenAgainAsThePaidDraw) {
  auto* bag = dynamic_cast<BagModule*>(testWorld.modules->showModule(module::kBag));
  ASSERT_NE(bag, nullptr);
  auto* draw = dynamic_cast<GachaModule*>(testWorld.modules->showModuleInLayer(module::kGachaPet, LayerManager::PanelLayer()));
  ASSERT_NE(draw, nullptr);
  // The offers come from the server; the buy button has something to draw only after they have
  // arrived.
  ASSERT_TRUE(runUntil([&] { return draw->getOffer1() != nullptr; }));
  ASSERT_TRUE(testWorld.tap(module::kGachaPet, "node_1.btn_buy"));
  // The network loop alone does not move the animations, so each round also runs a frame of the
  // world. The result window and the turning cards depend on both.
  const auto framesUntil = [&](const std::function<bool()>& done) {
    return runUntil([&] {
      testWorld.frame();
      return done();
    });
  };
  GachaGetModule* result = nullptr;
  // The condition also stores the window, so result is valid once the wait has succeeded.
  ASSERT_TRUE(framesUntil([&] { return (result = window<GachaGetModule>(module::kGachaGet)) != nullptr; }));
  // Each entry is key1 and key2 of the offer drawn: 2 and 1 is the free officer draw.
  EXPECT_EQ(store.draws, (std::vector<std::pair<int, int>>{{2, 1}}));
  // The first card has to be turned before again is tapped. The list may still be empty in the
  // early rounds, so that is checked before its first entry is read.
  ASSERT_TRUE(framesUntil([&] {
    const std::vector<GachaItem*> cards = result->shownCards();
    return !cards.empty() && cards[0]->isTurned();
  }));
  EXPECT_EQ(result->getDrawMode(), 2) << "again is the paid draw";
  EXPECT_EQ(draw->getOffer1()->key2, 2) << "the free draw cools down";
  // The buttons sit in the child that was added to the result window last, so they are searched
  // from there.
  ASSERT_TRUE(plat::ui::tapWidget(result->getChildren().back(), "node.btn_buy"));
  // The free draw costs nothing, so only the second one, at 280, is taken off and 720 remain.
  ASSERT_TRUE(framesUntil([&] { return store.draws.size() == 2 && player.getResource(1) == 1000 - 280; }));
  EXPECT_EQ(store.draws.back(), (std::pair<int, int>{2, 2}));
  // Two draws of two crates make four.
  ASSERT_TRUE(framesUntil([&] { return !bag->getGrid()->getItems().empty() &&
                                       bag->getGrid()->getItems()[0]->getData().item.count == 4; }));
}

TEST_F(StoreE2ETest, TheDesktopSdkPaysThroughTheNotifyAddressAndTheServerCredits) {
  loopback::PaymentNotifyHttp notify;
  // Port 0 lets the system choose a free port; the real number is read back when the account file
  // is written.
  ASSERT_TRUE(notify.listen(0));
  // A notification for a product makes the server credit the order, which is how the payment gets
  // back to the game connection.
  notify.setHandler([this](const std::string& product) { return loopback::creditOrder(peer, store, product); });
  // The order prefix and the signature are given unusual texts so that the searches at the end
  // cannot match something unrelated.
  store.orderPrefix = "ORD-77a1-";
  store.signature = "SIG-5e9c";
  store.playerId = 0x1001;
  // The server now holds 40 while the player still has the 1000 from the login, so the expected
  // 160 can come only from the server's new total.
  store.diamonds = 40;
  {
    // The block closes the stream, and so writes the file out, before the desktop host is created.
    std::ofstream account(testWorld.scratch / DesktopSdkHost::accountFileName());
    account << "<account userId=\"UID-31d\" notifyUrl=\"http://127.0.0.1:" << notify.port() << "/pay\"/>";
  }
  DesktopSdkHost desktop;
  // The host is a local object, so the recorder has to be put back before this test ends and the
  // pointer would be left hanging.
  setLocalSdkHost(&desktop);
  config.saveSDKLoginInfo("TOK-8b", "nick", "UID-31d", "ch", "p", "pu");
  plat::LogCapture captured;
  ChargeModule* top = nullptr;
  ASSERT_NO_FATAL_FAILURE(openTopUpAndTapTwice(top));
  // The notify server and the main-thread queue are served from this same loop. Without pumping
  // both, the payment would be sent and never answered.
  const auto until = [&](const std::function<bool()>& done) {
    return runUntil([&] {
      notify.pump(1);
      plat::drainMainThreadQueue();
      return done();
    });
  };
  // 40 held, 60 bought and, on a grade's first purchase, 60 given.
  ASSERT_TRUE(until([&] { return store.credited == 1 && player.getResource(1) == 160; }));
  EXPECT_TRUE(player.getHuman().firstChargeDone);
  ASSERT_TRUE(until([&] { return charge.firstChargeState == 1; }));
  // An order nobody asked for is not paid.
  loopback::replyWith(peer, 3456, std::string("ORD-x"), std::string("n"), std::string("SIG-x"), 1.0f, 1,
                      std::string("d"), std::string("com.game.d60"));
  // The unasked order names a product that is on sale and was bought before, so it can be refused
  // only because no purchase waits for it.
  ASSERT_TRUE(until([&] { return captured.contains("nobody asked for"); }));
  // The first-purchase bonus: 3453, answered by 3454 with state 0.
  ASSERT_NE(top->getFirstChargeView(), nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(top->getFirstChargeView()->getContent(), "btn_charge"));
  ASSERT_TRUE(until([&] { return top->getFirstChargeView() == nullptr; }));
  // Still one credit and one notification after two taps and the extra order.
  EXPECT_EQ(store.credited, 1);
  EXPECT_EQ(notify.answered(), 1);
  setLocalSdkHost(&sdk);
  for (const std::string& line : captured.lines())
    for (const char* secret : {"ORD-77a1", "SIG-5e9c", "UID-31d", "TOK-8b", "/pay"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  for (const auto& file : std::filesystem::recursive_directory_iterator(testWorld.scratch)) {
    // The account file is left out because the test wrote it itself. The other files in the
    // scratch folder must hold neither the order number nor the signature.
    if (!file.is_regular_file() || file.path().filename() == DesktopSdkHost::accountFileName()) continue;
    std::ifstream in(file.path());
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* secret : {"ORD-77a1", "SIG-5e9c"})
      EXPECT_EQ(content.find(secret), std::string::npos) << file.path();
  }
}

}  // namespace
}  // namespace zarn
