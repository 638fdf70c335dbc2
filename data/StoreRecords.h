// Records of the store families as the server sends them: shop-mall and
// mystical-shop goods, VIP levels, privileges and VIP goods, and top-up
// offers. Fields keep the server's order; unnamed ones carry their place.
#pragma once

#include <cstdint>
#include <string>

#include "data/BaseData.h"

namespace zarn {

// One shop-mall offer.
struct ShopMallItemListData : BaseData {
  int32_t id = 0;
  int32_t value2 = 0;
  std::string name;
  uint8_t value4 = 0;
  std::string tabs;      // the mall tabs the offer appears on
  int32_t discount = 0;  // a badge when at least 1
  int32_t itemId = 0;
  int32_t itemCount = 0;
  int32_t value9 = 0;
  int32_t value10 = 0;
  int32_t value11 = 0;
  int32_t value12 = 0;
  int32_t priceResId = 0;
  int32_t price = 0;
  int32_t formerPrice = 0;  // struck through when above 0
  // This and the fields below change with each purchase.
  int32_t remainingStock = 0;  // -1 unlimited, 0 none left
  int32_t boughtCount = 0;
  std::string text18;
  int32_t purchaseLimit = 0;  // purchases allowed
  int32_t value20 = 0;
  int32_t value21 = 0;
  int32_t value22 = 0;
  bool free = false;
};

// One mystical-shop offer.
struct MysticalShopItemData : BaseData {
  int32_t id = 0;
  int32_t itemId = 0;
  int32_t itemCount = 0;
  int32_t priceResId = 0;
  int32_t price = 0;
  int32_t formerPrice = 0;
  int32_t discount = 0;
  bool buyable = false;  // false once bought
};

struct VipLevelInfoData : BaseData {
  int32_t level = 0;
  int32_t pointThreshold = 0;  // points that reach the level
  int32_t rewardItemId = 0;
  int32_t value4 = 0;
};

struct PrivilegeInfoData : BaseData {
  int32_t id = 0;
  std::string description;  // with colour markup
  std::string valueText;    // "-1", "0", "0%" or empty: not listed
};

// One VIP shop entry; its id is the VIP level it belongs to.
struct VipShopItemData : BaseData {
  int32_t id = 0;
  int32_t value2 = 0;
  int32_t cost = 0;
  bool bought = false;  // overwritten by each purchase answer
};

// One top-up offer.
struct ChargeGradeInfoData : BaseData {
  static constexpr int32_t kMonthCard = 4;

  std::string productId;  // what buying it sends
  std::string title;        // cards other than diamond grades
  std::string description;  // likewise
  std::string text4;
  int32_t diamonds = 0;
  int32_t bonusDiamonds = 0;
  bool boughtBefore = false;  // the first-purchase bonus of the grade is used up
  float value8 = 0.0f;
  int32_t value9 = 0;
  float price = 0.0f;
  int32_t kind = 0;  // the offer's layout; 4 the month card
};

}  // namespace zarn
