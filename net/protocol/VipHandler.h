// What the vip family's replies do: the VIP model's state, levels,
// privileges and shop, and the purchase result.
#pragma once

#include <string>
#include <vector>

#include "data/StoreRecords.h"

namespace zarn {

class VipHandler {
public:
  // 3752
  static void GC_VIP_INFO(short dailyGrowth, int points, int value, const std::string& expiryText,
                          const std::vector<VipLevelInfoData>& levels);
  // 3755: raises 3755 with (int level).
  static void GC_VIP_PRIVILEGE(short level, const std::vector<PrivilegeInfoData>& privileges);
  // 3757
  static void GC_VIP_SHOP(const std::vector<VipShopItemData>& items);
  // 3759: the toast only for a purchase that went through; raises 3759
  // with (item id, bought as int) either way.
  static void GC_BUY_VIP_SHOP_ITEM(int itemId, bool bought);
};

}  // namespace zarn
