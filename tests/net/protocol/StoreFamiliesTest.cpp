// The shopmall, vip and charge families: request bytes, what the replies
// read, and what the handlers store, show, raise and hand to the SDK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/LangManager.h"
#include "core/ScriptManager.h"
#include "data/ChargeModel.h"
#include "data/ShopModel.h"
#include "data/VipModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/ChargeCGMessage.h"
#include "net/protocol/ChargeGCMessage.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/ProtocolFixture.h"
#include "net/protocol/ShopmallCGMessage.h"
#include "net/protocol/ShopmallGCMessage.h"
#include "net/protocol/StoreWire.h"
#include "net/protocol/VipCGMessage.h"
#include "net/protocol/VipGCMessage.h"
#include "platform/LuaEngine.h"
#include "support/RecordingSdkHost.h"

namespace zarn {
namespace {

using test::EventRecorder;

// Turns an event's int arguments into "a|b|c" after looking up how many that event carries. The
// count must not exceed what was passed, as reading further with va_arg is undefined. A bool
// passed through varargs arrives as an int, so flags show as 1 or 0. Events not named here give an
// empty string and are recorded by id alone.
std::string intArguments(int id, va_list args) {
  const int count = id == kEventBuyShopmallItem                                       ? 7
                    : (id == kEventBuyMysticalShopItem || id == kEventBuyVipShopItem) ? 2
                    : id == kEventVipPrivilege                                        ? 1
                                                                                      : 0;
  std::string out;
  for (int i = 0; i < count; ++i) out += (i ? "|" : "") + std::to_string(va_arg(args, int));
  return out;
}

// Replies are delivered straight to the handlers, and the tests then look at four places: the
// models below, the toasts in ui, the recorded events and the calls made to sdk. Toast texts and
// item names come from the small Lua tables set up here.
class StoreFamiliesTest : public test::ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    scripts.init(plat::LuaEngine::getInstance());
    // The tables must exist before lang.init and ItemTemplate::Init run, because both take their
    // contents from them. Item 10001 is the only one with a name, which the purchase tests use to
    // tell a toast from no toast.
    ASSERT_TRUE(plat::LuaEngine::getInstance()->executeString(R"(
      Lang = { shop_buy_suc = "bought %s", vip_buy_suc = "VIP goods %d bought" }
      TemplateData = { ItemTemplate = { size = 1, [1] = { id = 10001, name = "Gold Crate" } } })"));
    lang.init();
    // The table is static and outlives a fixture, so it is emptied before being filled from this
    // script.
    ItemTemplate::Destroy();
    ItemTemplate::Init();
    // Drops what the setup itself logged, leaving only lines from the test body.
    log.clear();
  }
  void TearDown() override {
    // The templates and the Lua engine are shared by the whole process, so they are taken down
    // here and the next test builds its own.
    ItemTemplate::Destroy();
    plat::LuaEngine::destroyInstance();
  }
  // Writes the values in argument order and delivers them as one reply. The C++ type sets the
  // width, which is why two-byte fields are passed with static_cast<short>: a plain int would take
  // four bytes and shift everything after it.
  template <typename... Values>
  void send(short id, const Values&... values) {
    ByteArray body;
    (writeWire(body, values), ...);
    deliver(id, body);
  }
  static ShopMallItemListData offer(int id, int itemId) {
    ShopMallItemListData item;
    item.id = id;
    item.itemId = itemId;
    return item;
  }

  ScriptManager scripts;
  LangManager lang;
  GameConfig config;
  ShopModel shop;
  VipModel vip;
  ChargeModel charge;
  test::RecordingSdkHost sdk;
};

TEST_F(StoreFamiliesTest, RequestBytes) {
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  // Lengths count the whole frame. Buying a mall item has a four-byte id and a two-byte count, so
  // 6 + 4 + 2 = 12, or 0x0C. Strings carry a two-byte length first: 02 00 70 31 is "p1".
  const Case cases[] = {
      {[] { ShopmallCGMessage::CG_SHOW_SHOPMALL_LIST(); }, "06 00 00 00 D7 06"},
      {[] { ShopmallCGMessage::CG_BUY_SHOPMALL_ITEM(7, 2); }, "0C 00 00 00 D9 06 07 00 00 00 02 00"},
      {[] { ShopmallCGMessage::CG_REFRESH_MYSTICAL_SHOP(true); }, "07 00 00 00 DD 06 01"},
      {[] { ShopmallCGMessage::CG_BUY_MYSTICAL_SHOP_ITEM(3); }, "0A 00 00 00 DE 06 03 00 00 00"},
      {[] { VipCGMessage::CG_VIP_INFO(); }, "06 00 00 00 A7 0E"},
      {[] { VipCGMessage::CG_VIP_PRIVILEGE(1); }, "08 00 00 00 AA 0E 01 00"},
      {[] { VipCGMessage::CG_BUY_VIP_SHOP_ITEM(5); }, "0A 00 00 00 AE 0E 05 00 00 00"},
      {[] { ChargeCGMessage::CG_GET_FC_BONUS(); }, "06 00 00 00 7D 0D"},
      {[] { ChargeCGMessage::CG_CHARGE_REQUEST("p1"); }, "0A 00 00 00 7F 0D 02 00 70 31"},
      {[] { ChargeCGMessage::CG_CHARGE_GRADE("{}"); }, "0A 00 00 00 7B 0D 02 00 7B 7D"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(StoreFamiliesTest, ChargeGradeRequestCarriesTheAppIdAsAJsonString) {
  EXPECT_EQ(ChargeCGMessage::chargeGradeJson("1004"), R"({"app_id":"1004"})");
  // A quote in the configured id stays inside the string.
  EXPECT_EQ(ChargeCGMessage::chargeGradeJson("a\"}"), R"({"app_id":"a\"}"})");
}

TEST_F(StoreFamiliesTest, WhatRepliesRead) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  // Reply 1756 opens with two shorts before its list, and each offer ends in a one-byte flag. In
  // 3456 the fourth value is a float, 00 00 C0 3F for 1.5, between strings of one letter each.
  const Case cases[] = {
      {1756,
       "02 00 05 00 01 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 07 "
       "00 00 00 01",
       "(2, 5, [{id=1, itemId=2, itemCount=3, priceResId=4, price=5, formerPrice=6, discount=7, "
       "buyable=true}])"},
      {3755, "03 00 01 00 00 00 04 00 00 00 00 00 01 00 62", "(3, [{id=4, description=\"\", valueText=\"b\"}])"},
      {3456, "01 00 61 01 00 62 01 00 63 00 00 C0 3F 02 00 00 00 01 00 64 01 00 65",
       "(\"a\", \"b\", \"c\", 1.5, 2, \"d\", \"e\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(test::readReply(c.id, c.body), c.read) << c.id;
  // These totals have to follow when a reply is added to or removed from a family.
  EXPECT_EQ(ShopmallGCMessage::messages().size(), 4u);
  EXPECT_EQ(VipGCMessage::messages().size(), 4u);
  EXPECT_EQ(ChargeGCMessage::messages().size(), 3u);
}

TEST_F(StoreFamiliesTest, MallPurchaseUpdatesTheOfferAndRaisesSevenInts) {
  EventRecorder events({kEventShowShopmallList, kEventBuyShopmallItem}, intArguments);
  ShopMallItemListData known = offer(1, 10001);
  // The purchase reply carries no tabs, so this value shows later that the stored offer was
  // changed in place and not replaced.
  known.tabs = "1,2";
  send(1752, std::vector<ShopMallItemListData>{known, offer(2, 555)});
  ASSERT_EQ(shop.getShopItems().size(), 2u);
  // The values are the offer id, six ints and the free flag. Of the ints, 11, 12 and 13 land in
  // stock, bought count and limit, and 16 in value22.
  send(1754, 1, 11, 12, 13, 14, 15, 16, true);
  const ShopMallItemListData* stored = shop.getShopItem(1);
  EXPECT_EQ(stored->remainingStock, 11);
  EXPECT_EQ(stored->boughtCount, 12);
  EXPECT_EQ(stored->purchaseLimit, 13);
  EXPECT_EQ(stored->value22, 16);
  EXPECT_TRUE(stored->free);
  EXPECT_EQ(stored->tabs, "1,2");
  send(1754, 2, 0, 0, 0, 0, 0, 0, false);  // an item the table lacks: no toast
  send(1754, 9, 1, 2, 3, 4, 5, 6, false);  // an unknown offer
  // One toast for three replies: the other two have no item name to show, but their events are
  // still raised.
  EXPECT_EQ(ui.calls, std::vector<std::string>{"notice|bought Gold Crate"});
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1752", "1754|1|11|12|13|14|15|16", "1754|2|0|0|0|0|0|0",
                                                   "1754|9|1|2|3|4|5|6"}));
}

TEST_F(StoreFamiliesTest, MysticalShopPanelAndPurchase) {
  EventRecorder events({kEventMysticalShopPanel, kEventBuyMysticalShopItem}, intArguments);
  MysticalShopItemData crate;
  crate.id = 4;
  crate.itemId = 10001;
  send(1756, static_cast<short>(3), static_cast<short>(8), std::vector<MysticalShopItemData>{crate});
  EXPECT_EQ(shop.refreshCount, 3);
  EXPECT_EQ(shop.mysticalValue, 8);
  send(1759, 7, true);  // not held: no toast, still raised
  EXPECT_TRUE(ui.calls.empty());
  send(1759, 4, true);
  // The flag in the reply is stored on the held offer, and the toast takes its name from the item
  // table by the offer's itemId, not its id.
  EXPECT_TRUE(shop.getMShopItem(4)->buyable);
  EXPECT_EQ(ui.calls, std::vector<std::string>{"notice|bought Gold Crate"});
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1756", "1759|7|1", "1759|4|1"}));
}

TEST_F(StoreFamiliesTest, VipShopToastOnlyForAPurchaseThatWentThrough) {
  EventRecorder events({kEventVipShop, kEventBuyVipShopItem}, intArguments);
  VipShopItemData item;
  item.id = 2;
  send(3757, std::vector<VipShopItemData>{item});
  // A refused purchase shows nothing but still raises its event with 0, so a listener must look at
  // the flag.
  send(3759, 2, false);
  EXPECT_FALSE(vip.getVipShopItem(2)->bought);
  EXPECT_TRUE(ui.calls.empty());
  send(3759, 2, true);
  EXPECT_TRUE(vip.getVipShopItem(2)->bought);
  send(3759, 9, true);  // unknown item, bought: the toast still shows
  // This text is filled with the shop id from the reply, which is why it needs neither a held item
  // nor an item template.
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"notice|VIP goods 2 bought", "notice|VIP goods 9 bought"}));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"3757", "3759|2|0", "3759|2|1", "3759|9|1"}));
}

TEST_F(StoreFamiliesTest, VipInfoAndPrivileges) {
  EventRecorder events({kEventVipInfo, kEventVipPrivilege}, intArguments);
  // A negative value checks that the first field is read as a signed short; unsigned it would come
  // out as 65531.
  send(3752, static_cast<short>(-5), 1200, 3, std::string("2 days"), std::vector<VipLevelInfoData>(15));
  EXPECT_EQ(vip.dailyGrowth, -5);
  EXPECT_EQ(vip.vipPoints, 1200);
  EXPECT_EQ(vip.barValue, 3);
  EXPECT_EQ(vip.expiryText, "2 days");
  EXPECT_EQ(vip.getVipLevelInfos().size(), 15u);
  send(3755, static_cast<short>(4), std::vector<PrivilegeInfoData>(2));
  EXPECT_EQ(vip.getPrivilegeInfos().size(), 2u);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"3752", "3755|4"}));
}

TEST_F(StoreFamiliesTest, ChargeGradesStoreTheListFirstAndRaiseAfterAll) {
  // Starting at -1, which neither a list size nor the delivered state equals, shows whether the
  // callback ran at all.
  int seenGrades = -1;
  int seenState = -1;
  // Runs while the event is being raised and notes what the model holds at that moment. Checking
  // after the delivery could not tell whether a listener would have seen the new grades or the old
  // ones.
  EventRecorder events({kEventChargeGrade, kEventGetFcBonus}, [&](int id, va_list) {
    if (id == kEventChargeGrade) {
      seenGrades = static_cast<int>(charge.getChargeGradeInfos().size());
      seenState = charge.firstChargeState;
    }
    return std::string();
  });
  std::vector<ChargeGradeInfoData> grades(2);
  grades[1].productId = "p";
  // The grade with kind 4 is the one getMonthChargeData finds and copies out. It sits second, so
  // returning the first entry would fail the test.
  grades[1].kind = 4;
  send(3452, 10, 20, 1, static_cast<short>(3), static_cast<short>(4), grades);
  EXPECT_EQ(seenGrades, 2);
  EXPECT_EQ(seenState, 1);
  EXPECT_EQ(charge.firstChargeBonusItemId, 10);
  EXPECT_EQ(charge.firstChargeValue, 20);
  EXPECT_EQ(charge.monthCardDaysLeft, 3);
  EXPECT_EQ(charge.guildMonthCards, 4);
  ChargeGradeInfoData card;
  EXPECT_TRUE(charge.getMonthChargeData(card));
  EXPECT_EQ(card.productId, "p");
  // Updates the first-charge state alone, from 1 to 2.
  send(3454, 2);
  EXPECT_EQ(charge.firstChargeState, 2);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"3452", "3454"}));
}

TEST_F(StoreFamiliesTest, PaymentOrderGoesToTheSdkInOrderAndNotToTheLog) {
  EventRecorder events({3456});
  // The user id is not part of the order reply; it is taken from this saved login and passed to
  // the SDK as the last argument.
  config.saveSDKLoginInfo("tok", "nick", "SECRET-UID", "ch", "p", "pu");
  // The order answers a purchase of its product.
  ASSERT_NO_FATAL_FAILURE(connect());
  ASSERT_TRUE(charge.requestCharge("prod-x"));
  // The purchase request may have logged on its own account, and only lines written while handling
  // the order are to be searched.
  log.clear();
  send(3456, std::string("order-77"), std::string("Diamonds"), std::string("sig-abc"), 6.5f, 600,
       std::string("cb-url"), std::string("prod-x"));
  // The first seven arguments are the reply's values in wire order. 6.5 has an exact float form,
  // so it prints back unchanged.
  EXPECT_EQ(sdk.calls,
            std::vector<std::string>{"pay(order-77|Diamonds|sig-abc|6.5|600|cb-url|prod-x|SECRET-UID)"});
  EXPECT_TRUE(events.seen.empty());
  // Every line is searched for each value, the price and the product id included, so a new log
  // statement that prints the order fails here.
  for (const std::string& line : log.lines()) {
    for (const char* secret : {"order-77", "sig-abc", "SECRET-UID", "cb-url", "prod-x", "6.5"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace zarn
