// The shop, VIP and charge models: the tab filter, the lookups and the
// cheapest-offer and month-card searches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ChargeModel.h"
#include "data/ShopModel.h"
#include "data/VipModel.h"

namespace zarn {
namespace {

ShopMallItemListData mallItem(int id, const std::string& tabs) {
  ShopMallItemListData item;
  item.id = id;
  item.tabs = tabs;
  return item;
}

// The default kind of 1 suits the cheapest-offer test, which ignores kind; the month-card test
// passes kinds explicitly because its search depends on them.
ChargeGradeInfoData grade(const std::string& product, float price, int kind = 1) {
  ChargeGradeInfoData g;
  g.productId = product;
  g.price = price;
  g.kind = kind;
  return g;
}

TEST(ShopModelTest, TabFilterIsASubstringTest) {
  ShopModel shop;
  // The filter looks for the text "2" anywhere in tabs, so item 3 with "12" matches although its
  // list has no separate entry "2". Only item 4 with "3" is left out.
  shop.saveShopItems({mallItem(1, "2"), mallItem(2, "1,2"), mallItem(3, "12"), mallItem(4, "3")});
  // Item 9 is stale content: it must be gone from the result, which shows the call replaces the
  // vector instead of appending to it.
  std::vector<ShopMallItemListData> out{mallItem(9, "")};
  shop.getShopItemsByIndex("2", out);
  std::vector<int> ids;
  for (const ShopMallItemListData& item : out) ids.push_back(item.id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
  shop.getShopItemsByIndex("4", out);
  EXPECT_TRUE(out.empty());
}

TEST(ShopModelTest, LookupsGiveTheFirstMatch) {
  ShopModel shop;
  shop.saveShopItems({mallItem(5, "a"), mallItem(5, "b")});
  ASSERT_NE(shop.getShopItem(5), nullptr);
  EXPECT_EQ(shop.getShopItem(5)->tabs, "a");
  EXPECT_EQ(shop.getShopItem(6), nullptr);
  MysticalShopItemData m;
  m.id = 3;
  shop.saveMShopItems({m});
  EXPECT_NE(shop.getMShopItem(3), nullptr);
  EXPECT_EQ(shop.getMShopItem(4), nullptr);
  // Saving an empty list drops the stored items, so id 3, found a moment ago, now gives null.
  shop.saveMShopItems({});
  EXPECT_EQ(shop.getMShopItem(3), nullptr);
}

TEST(VipModelTest, LookupsAndPrivilegeOrder) {
  VipModel vip;
  VipLevelInfoData level;
  level.level = 2;
  level.pointThreshold = 300;
  vip.saveVipLevelInfos({level});
  ASSERT_NE(vip.getVipLevelInfo(2), nullptr);
  EXPECT_EQ(vip.getVipLevelInfo(2)->pointThreshold, 300);
  EXPECT_EQ(vip.getVipLevelInfo(3), nullptr);
  PrivilegeInfoData a, b;
  a.id = 1;
  b.id = 2;
  // Saved in the order 2, 1 on purpose. Id 1 is then expected at index 1, so saving does not sort,
  // and the lookup points into the stored list rather than at a copy.
  vip.savePrivilegeInfos({b, a});
  EXPECT_EQ(vip.getPrivilegeInfo(1), &vip.getPrivilegeInfos()[1]);
  EXPECT_TRUE(VipModel::sortPrivilege(a, b));
  EXPECT_FALSE(VipModel::sortPrivilege(b, a));
  VipShopItemData item;
  item.id = 4;
  vip.saveVipShopItems({item});
  EXPECT_NE(vip.getVipShopItem(4), nullptr);
  EXPECT_EQ(vip.getVipShopItem(1), nullptr);
}

TEST(ChargeModelTest, CheapestOfferIsTheFirstOfEqualPrices) {
  ChargeModel charge;
  ChargeGradeInfoData out;
  // With no grades the search reports false and the price reads 1e10f, so a caller must check the
  // result before using the price.
  EXPECT_FALSE(charge.getMinChargeMoney(out));
  EXPECT_EQ(out.price, 1e10f);

  // The dearer grade comes first, so the search must move on from 6.0 to 0.99. The second 0.99
  // must not replace the first, which needs a strict less-than comparison.
  charge.saveChargeGradeInfos({grade("six", 6.0f), grade("first", 0.99f), grade("second", 0.99f)});
  EXPECT_TRUE(charge.getMinChargeMoney(out));
  EXPECT_EQ(out.productId, "first");
  EXPECT_FLOAT_EQ(out.price, 0.99f);
}

TEST(ChargeModelTest, MonthCardSearch) {
  ChargeModel charge;
  ChargeGradeInfoData out = grade("kept", 3.0f);
  // Kinds 1 and 5 are not month cards, so the search fails and must leave the caller's "kept"
  // record as it was.
  charge.saveChargeGradeInfos({grade("a", 1.0f, 1), grade("b", 2.0f, 5)});
  EXPECT_FALSE(charge.getMonthChargeData(out));
  EXPECT_EQ(out.productId, "kept");
  // Two grades of kind 4 follow one of kind 1: the search skips "a" and stops at "card", never
  // reaching "card2".
  charge.saveChargeGradeInfos({grade("a", 1.0f, 1), grade("card", 30.0f, 4), grade("card2", 30.0f, 4)});
  EXPECT_TRUE(charge.getMonthChargeData(out));
  EXPECT_EQ(out.productId, "card");
}

TEST(ChargeModelTest, FirstChargeAndGuildCardValues) {
  ChargeModel charge;
  charge.saveFirstChargeBonus(1, 20, 30);
  charge.saveGuildCardInfo(4, 5);
  EXPECT_EQ(charge.firstChargeState, 1);
  EXPECT_EQ(charge.firstChargeBonusItemId, 20);
  EXPECT_EQ(charge.firstChargeValue, 30);
  EXPECT_EQ(charge.monthCardDaysLeft, 4);
  EXPECT_EQ(charge.guildMonthCards, 5);
}

}  // namespace
}  // namespace zarn
