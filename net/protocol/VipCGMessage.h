// Requests of the vip family: the player's VIP state, the privileges of a
// level and the VIP shop.
#pragma once

namespace zarn {

class VipCGMessage {
public:
  // 3751: the VIP window opens; VIP property changes.
  static void CG_VIP_INFO();
  // 3753; no caller.
  static void CG_GET_VIP_BONUS(int value);
  // 3754: the VIP windows, with the browsed level.
  static void CG_VIP_PRIVILEGE(short level);
  // 3756: the VIP window opens (before 3751).
  static void CG_VIP_SHOP();
  // 3758: the VIP shop's buy confirmation.
  static void CG_BUY_VIP_SHOP_ITEM(int itemId);
};

}  // namespace zarn
