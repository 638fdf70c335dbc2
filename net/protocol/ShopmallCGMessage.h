// Requests of the shopmall family: the shop mall and the mystical shop.
#pragma once

namespace zarn {

class ShopmallCGMessage {
public:
  // 1751: the shop window's mall tab is shown.
  static void CG_SHOW_SHOPMALL_LIST();
  // 1753: the buy dialog, after its cost check.
  static void CG_BUY_SHOPMALL_ITEM(int offerId, short count);
  // 1755: the shop window's mystical tab is shown.
  static void CG_MYSTICAL_SHOP_PANEL();
  // 1757: the refresh button, always true.
  static void CG_REFRESH_MYSTICAL_SHOP(bool refresh);
  // 1758: the buy dialog, after its cost check.
  static void CG_BUY_MYSTICAL_SHOP_ITEM(int offerId);
};

}  // namespace zarn
