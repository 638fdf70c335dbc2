// The top-up window opened by the registry: its opening requests, cards
// kept by grade id, the offer pages across first-purchase states, taps
// against drags, and the one purchase that may wait for its order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "core/GameConfig.h"
#include "data/ActivityModel.h"
#include "net/protocol/ChargeCGMessage.h"
#include "net/protocol/ChargeHandler.h"
#include "platform/Log.h"
#include "platform/TouchInjector.h"
#include "platform/ui/PageView.h"
#include "support/RecordingSdkHost.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/store/ChargeModule.h"

namespace zarn {
namespace {

// Each grade gets 60 diamonds whatever its price, which is the number the first card is expected
// to show. Fields not set here, such as boughtBefore, keep their defaults.
ChargeGradeInfoData grade(const std::string& id, int type, float price) {
  ChargeGradeInfoData g;
  g.productId = id;
  g.kind = type;
  g.price = price;
  g.diamonds = 60;
  g.title = "title " + id;
  return g;
}

// The members below are built after the base fixture's and destroyed before them, but they outlive
// each test body and its TearDown.
class ChargeModuleTest : public test::StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The recorder's stand-in for 90 gives way to the real window.
    m_modules->setBuilder(module::kCharge, &buildModule<ChargeModule>);
    // Tests pick cards by index, so this order matters: 0 and 1 are type 1, 2 is type 4, and 3 is
    // the type-5 card whose text follows the guild's count.
    grades = {grade("d60", 1, 0.99f), grade("d300", 1, 4.99f), grade("month", 4, 4.99f), grade("guild", 5, 9.99f)};
  }
  // Shows the window, drops its opening requests, then hands the grades straight to the handler as
  // the answer. After this, sentIds() reports only what the test itself causes. The 12 comes back
  // as the days left and the 2 as the type-5 count.
  ChargeModule* open(int firstChargeState = ChargeModel::kNotBought) {
    ChargeModule* window = dynamic_cast<ChargeModule*>(m_modules->showModuleInLayer(module::kCharge, LayerManager::PanelLv3Layer()));
    sentIds();
    ChargeHandler::GC_CHARGE_GRADE(30001, 0, firstChargeState, 12, 2, grades);
    return window;
  }
  // Looks the card up again on each call, since a new grade list may rebuild it; at() throws on a
  // bad index.
  ChargeItem* card(ChargeModule* window, std::size_t i) { return window->getGrid()->getItems().at(i); }
  bool tapCard(ChargeModule* window, std::size_t i) { return plat::ui::tapWidget(card(window, i)->getCardNode(), "bg"); }
  std::size_t pages(ChargeModule* window) {
    return DisplayUtil::FindChildAs<plat::ui::PageView>(window->getContentRoot(), "page_view")->getPageCount();
  }

  std::vector<ChargeGradeInfoData> grades;
  GameConfig config;
  ActivityModel activity;
  test::RecordingSdkHost sdk;
};

TEST_F(ChargeModuleTest, OpeningAsksForGradesGuildCardsAndTheFirstPurchaseOfferOnlyAfterAFirstTopUp) {
  struct Case {
    bool firstChargeDone;
    std::vector<short> sent;
  };
  for (const Case& c : {Case{false, {3451, 1913}}, Case{true, {3451, 1913, 3863}}}) {
    // Set before the window is shown, because the requests go out during opening.
    player.getMutableHuman().firstChargeDone = c.firstChargeDone;
    m_modules->showModuleInLayer(module::kCharge, LayerManager::PanelLv3Layer());
    const std::vector<loopback::Frame> frames = sentFrames(c.sent.size());
    std::vector<short> ids;
    for (const loopback::Frame& f : frames) ids.push_back(f.id);
    EXPECT_EQ(ids, c.sent);
    // Stops here when nothing was sent, as the next line reads the first frame.
    ASSERT_FALSE(frames.empty());
    test::BodyReader body(frames[0]);
    EXPECT_EQ(body.readString(), ChargeCGMessage::chargeGradeJson(config.appId()));
    // The window is removed and the frame ended, so the next case opens from the start and sends
    // its own requests.
    m_modules->getModule(module::kCharge)->remove();
    test::TestWorld::endFrame();
  }
}

TEST_F(ChargeModuleTest, ACardKeepsItsLayoutWhileItsGradeIdStays) {
  ChargeModule* window = open();
  ASSERT_EQ(window->getGrid()->getItems().size(), 4u);
  plat::Node* first = card(window, 0)->getCardNode();
  EXPECT_EQ(textOf(first, "fnt_zuanshi"), "60");
  EXPECT_TRUE(shown(first, "node_first"));
  EXPECT_EQ(textOf(card(window, 3)->getCardNode(), "txt_count"), m_lang->getFormatStr("charge_had_count", 2));
  // The first grade changes its type but not its id, so its card must stay; the second changes its
  // id, so its card must be replaced.
  grades[0].kind = 4;  // same id, another type
  grades[0].boughtBefore = true;
  grades[1].productId = "d301";  // another id
  plat::Node* second = card(window, 1)->getCardNode();
  // Holds the old node through the update. If it were freed, the new card could be given the same
  // address and the inequality check below would fail by chance.
  plat::RefGuard keepSecond(second);
  ChargeHandler::GC_CHARGE_GRADE(30001, 0, 2, 12, 2, grades);
  EXPECT_EQ(card(window, 0)->getCardNode(), first) << "kept";
  EXPECT_TRUE(shown(first, "node_give")) << "still drawn as its layout";
  EXPECT_NE(card(window, 1)->getCardNode(), second) << "rebuilt";
  // Type-5 cards follow the guild's own count, on both of its answers.
  guild.guildMonthCardCount = 7;
  // No new grade list is sent: the event alone has to take the text from 2 to 7.
  ResponderManager::dispatch<kEventGetGuildMonthCard>();
  EXPECT_EQ(textOf(card(window, 3)->getCardNode(), "txt_count"), m_lang->getFormatStr("charge_had_count", 7));
}

TEST_F(ChargeModuleTest, PagesFollowTheFirstPurchaseState) {
  struct Case {
    int state;
    std::size_t pages;
    bool dots;
    const char* title;
  };
  // States 2 and 1 both have the first-purchase page beside the month card page, with the dots and
  // the first title; state 0 has one page, no dots and the second title.
  for (const Case& c : {Case{2, 2, true, "charge_head_title1"}, Case{1, 2, true, "charge_head_title1"},
                        Case{0, 1, false, "charge_head_title2"}}) {
    SCOPED_TRACE(c.state);
    ChargeModule* window = open(c.state);
    EXPECT_EQ(pages(window), c.pages);
    EXPECT_EQ(shown(window->getContentRoot(), "node_light"), c.dots);
    EXPECT_EQ(textOf(window->getContentRoot(), "txt_title"), m_lang->getStr(c.title));
    window->remove();
    test::TestWorld::endFrame();
  }
  // Collecting the bonus (3454 with 0) takes the first-purchase page away.
  ChargeModule* window = open(1);
  ASSERT_NE(window->getFirstChargeView(), nullptr);
  EXPECT_TRUE(shown(window->getFirstChargeView()->getContent(), "node_getreward"));
  // In state 1 this button collects the bonus with 3453. In state 2 the same button asks for a
  // purchase with 3455, as the next test shows.
  ASSERT_TRUE(plat::ui::tapWidget(window->getFirstChargeView()->getContent(), "btn_charge"));
  EXPECT_EQ(sentIds(), std::vector<short>{3453});
  ChargeHandler::GC_GET_FC_BONUS(0);
  // The view is gone as soon as the handler returns, so a pointer taken before the answer must not
  // be used after it.
  EXPECT_EQ(window->getFirstChargeView(), nullptr);
  EXPECT_EQ(pages(window), 1u);
  auto* view = DisplayUtil::FindChildAs<plat::ui::PageView>(window->getContentRoot(), "page_view");
  // The month card page moves up to index 0 once the page before it is removed.
  EXPECT_EQ(view->getPage(0), window->getMonthCardView());
  EXPECT_EQ(textOf(window->getMonthCardView()->getContent(), "txt_day"), m_lang->getFormatStr("charge_left_day", 12));
}

TEST_F(ChargeModuleTest, TheFirstPurchasePageSellsTheEarliestOfTheCheapestGrades) {
  // "b" and "c" share the lowest price of 0.99, and the tie goes to "b", which stands earlier. The
  // list is replaced before open(), which sends it.
  grades = {grade("a", 1, 4.99f), grade("b", 1, 0.99f), grade("c", 4, 0.99f)};
  ChargeModule* window = open(2);
  FirstChargeView* first = window->getFirstChargeView();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getGrade().productId, "b");
  ASSERT_TRUE(plat::ui::tapWidget(first->getContent(), "btn_charge"));
  const std::vector<loopback::Frame> frames = sentFrames(1);
  ASSERT_EQ(frames.size(), 1u);
  test::BodyReader body(frames[0]);
  EXPECT_EQ(frames[0].id, 3455);
  EXPECT_EQ(body.readString(), "b");
}

TEST_F(ChargeModuleTest, ADragOverACardBuysNothing) {
  ChargeModule* window = open();
  auto* bg = DisplayUtil::FindChildAs<plat::ui::Widget>(card(window, 0)->getCardNode(), "bg");
  ASSERT_NE(bg, nullptr);
  // The finger starts inside the card's background and moves 30 units up, so the same touch
  // without movement would count as a tap on the card.
  const plat::Vec2 at = bg->convertToWorldSpace(plat::Vec2(100, 100));
  plat::TouchInjector finger;
  finger.drag(at, plat::Vec2(at.x, at.y + 30));
  EXPECT_TRUE(sentIds().empty());
  EXPECT_FALSE(charge.isPurchasePending());
}

TEST_F(ChargeModuleTest, OnePurchaseWaitsAtATimeAndOnlyItsOrderIsPaid) {
  // The saved "UID-9" is expected back as the last part of the pay call.
  config.saveSDKLoginInfo("tok", "nick", "UID-9", "ch", "p", "pu");
  ChargeModule* window = open();
  // Two taps in one frame, then a tap on another card: one request.
  ASSERT_TRUE(tapCard(window, 0));
  ASSERT_TRUE(tapCard(window, 0));
  ASSERT_TRUE(tapCard(window, 1));
  // The first tap sets the pending purchase, and until it is settled the second tap and the one on
  // the other card send nothing.
  EXPECT_EQ(sentIds(), std::vector<short>{3455});
  EXPECT_TRUE(charge.isPurchasePending());
  plat::LogCapture log;
  // The first order matches the waiting "d60" and is paid, which ends the wait. The same order
  // again finds nothing waiting, so it is logged and not paid a second time.
  ChargeHandler::GC_CHARGE_REQUEST("ORDER-1", "60 Diamonds", "SIG-1", 0.99f, 60, "NOTIFY-1", "d60");
  ChargeHandler::GC_CHARGE_REQUEST("ORDER-1", "60 Diamonds", "SIG-1", 0.99f, 60, "NOTIFY-1", "d60");
  EXPECT_EQ(sdk.calls, std::vector<std::string>{"pay(ORDER-1|60 Diamonds|SIG-1|0.99|60|NOTIFY-1|d60|UID-9)"});
  EXPECT_EQ(log.lines().size(), 1u) << "the duplicate, once";
  // Once paid, the next tap buys again.
  ASSERT_TRUE(tapCard(window, 1));
  // The earlier 3455 was already taken by the previous sentIds(), so this one belongs to the new
  // tap.
  EXPECT_EQ(sentIds(), std::vector<short>{3455});
  // The lines may name neither the order, its signature, its notify value, the user nor the price,
  // so new log text on this path has to leave them out.
  for (const std::string& line : log.lines())
    for (const char* secret : {"ORDER-1", "SIG-1", "NOTIFY-1", "UID-9", "0.99"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(ChargeModuleTest, UnrequestedLateAndLostOrdersAreDroppedWithOneLineEach) {
  ChargeModule* window = open();
  // The first name has no branch below: it sends the order without any tap. The passes share one
  // window and one charge model, so each sets up the wait it needs.
  for (const char* name : {"nobody asked", "after the wait", "after a lost link"}) {
    SCOPED_TRACE(name);
    const std::string c = name;
    if (c == "after the wait") {
      // With a wait of 0 the purchase has expired by the time it is asked about, without moving a
      // clock.
      charge.orderWaitMs = 0;
      ASSERT_TRUE(tapCard(window, 0));
    } else if (c == "after a lost link") {
      // Puts the normal wait back. With the 0 left from the pass before, the purchase would expire
      // by itself and the disconnect would prove nothing.
      charge.orderWaitMs = ChargeModel::kOrderWaitMs;
      ASSERT_TRUE(tapCard(window, 0));
      ResponderManager::dispatch<kEventDisconnected>();
    }
    EXPECT_FALSE(charge.isPurchasePending());
    // A new capture in each pass, so the count of one line belongs to this order alone; sdk.calls,
    // by contrast, gathers over all passes and must stay empty throughout.
    plat::LogCapture log;
    ChargeHandler::GC_CHARGE_REQUEST("ORDER-2", "x", "SIG-2", 1.0f, 1, "n", "e");
    EXPECT_TRUE(sdk.calls.empty());
    EXPECT_EQ(log.lines().size(), 1u);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("ORDER-2"), std::string::npos) << line;
  }
}

TEST_F(ChargeModuleTest, TheRewardStripShowsFiveRewardsAndSkipsUnknownKinds) {
  // The kind-5 reward below refers to this template by its id.
  ItemTemplate& crate = addItem(10001, "Crate");
  (void)crate;
  auto reward = [](int kind, int id, int count) {
    RewardBonusInfoData r;
    r.kind = static_cast<uint8_t>(kind);
    r.id = id;
    r.count = count;
    return r;
  };
  ChargeModule* window = open();
  plat::Node* strip = DisplayUtil::GetChildByName(window->getContentRoot(), "node_charge_first_item");
  // Hidden by hand first, so that the check below can tell a slot left alone from one that was
  // drawn.
  DisplayUtil::SetNodeVisible(strip, "item_2", false);
  // Each reward keeps the slot of its place in the list: the unknown kind 9 in second place
  // doesn't pull the third reward forward into item_2. With three rewards, item_4 is hidden.
  activity.saveRewardBonusList({reward(5, 10001, 2), reward(9, 1, 1), reward(1, 1, 100)});
  activity.firstCharge.claimState = 1;
  // The data is stored before the event, since the event is what makes the strip redraw.
  ResponderManager::dispatch<kEventFirstChargeInfo>();
  EXPECT_TRUE(shown(strip, "item_1"));
  EXPECT_FALSE(shown(strip, "item_2")) << "an unknown kind leaves its slot";
  EXPECT_TRUE(shown(strip, "item_3"));
  EXPECT_FALSE(shown(strip, "item_4"));
  EXPECT_EQ(textOf(strip, "btn_get"), m_lang->getStr("get"));
  ASSERT_TRUE(tap(module::kCharge, "node_charge_first_item.btn_get"));
  EXPECT_EQ(sentIds(), std::vector<short>{3865});
  // Seven rewards for five slots: the fifth is shown, and the last two must be passed over without
  // a slot.
  activity.saveRewardBonusList(std::vector<RewardBonusInfoData>(7, reward(1, 1, 5)));
  ResponderManager::dispatch<kEventFirstChargeInfo>();
  EXPECT_TRUE(shown(strip, "item_5"));
}

}  // namespace
}  // namespace zarn
