// Wire order of the records of the shopmall, vip and charge families.
#pragma once

#include "data/StoreRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

// Members such as value2 and value4 hold their place in the byte order, so they must stay listed
// even where nothing else needs them. The minimum sizes of the listed fields add up to the size
// that bounds a list count of these records.
ZARN_WIRE_RECORD(ShopMallItemListData, id, value2, name, value4, tabs, discount, itemId, itemCount, value9,
                 value10, value11, value12, priceResId, price, formerPrice, remainingStock, boughtCount, text18, purchaseLimit,
                 value20, value21, value22, free)
ZARN_WIRE_RECORD(MysticalShopItemData, id, itemId, itemCount, priceResId, price, formerPrice, discount,
                 buyable)
ZARN_WIRE_RECORD(VipLevelInfoData, level, pointThreshold, rewardItemId, value4)
ZARN_WIRE_RECORD(PrivilegeInfoData, id, description, valueText)
ZARN_WIRE_RECORD(VipShopItemData, id, value2, cost, bought)
ZARN_WIRE_RECORD(ChargeGradeInfoData, productId, title, description, text4, diamonds, bonusDiamonds, boughtBefore,
                 value8, value9, price, kind)

}  // namespace zarn
