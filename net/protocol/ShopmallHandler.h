// What the shopmall family's replies do: the shop model's offers, the
// purchase results with their toasts, and the events the shop window
// redraws on.
#pragma once

#include <vector>

#include "data/StoreRecords.h"

namespace zarn {

class ShopmallHandler {
public:
  // 1752
  static void GC_SHOW_SHOPMALL_LIST(const std::vector<ShopMallItemListData>& items);
  // 1754: the offer's changed values; raises 1754 with the seven ints.
  static void GC_BUY_SHOPMALL_ITEM(int offerId, int remainingStock, int boughtCount, int purchaseLimit, int value20,
                                   int value21, int value22, bool free);
  // 1756
  static void GC_MYSTICAL_SHOP_PANEL(short refreshCount, short value,
                                     const std::vector<MysticalShopItemData>& items);
  // 1759: raises 1759 with (offer id, sold out as int) whether or not the
  // model holds the offer.
  static void GC_BUY_MYSTICAL_SHOP_ITEM(int offerId, bool buyable);
};

}  // namespace zarn
