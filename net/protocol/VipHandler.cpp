/*
 * Puts the vip replies into VipModel first and dispatches the matching event afterwards. Without a
 * model the data is dropped, but the event is still raised, so a listener can't take it as proof
 * that the model exists.
 */
#include "net/protocol/VipHandler.h"

#include "core/ResponderManager.h"
#include "data/ModelUi.h"
#include "data/VipModel.h"

namespace zarn {

void VipHandler::GC_VIP_INFO(short dailyGrowth, int points, int value, const std::string& expiryText,
                             const std::vector<VipLevelInfoData>& levels) {
  if (VipModel* vip = VipModel::Instance()) {
    vip->dailyGrowth = dailyGrowth;
    vip->vipPoints = points;
    vip->barValue = value;
    vip->expiryText = expiryText;
    vip->saveVipLevelInfos(levels);
  }
  ResponderManager::dispatch<kEventVipInfo>();
}

void VipHandler::GC_VIP_PRIVILEGE(short level, const std::vector<PrivilegeInfoData>& privileges) {
  if (VipModel* vip = VipModel::Instance()) vip->savePrivilegeInfos(privileges);
  // The level travels only in the event; the model receives the privileges without it.
  ResponderManager::dispatch<kEventVipPrivilege>(static_cast<int>(level));
}

void VipHandler::GC_VIP_SHOP(const std::vector<VipShopItemData>& items) {
  if (VipModel* vip = VipModel::Instance()) vip->saveVipShopItems(items);
  ResponderManager::dispatch<kEventVipShop>();
}

void VipHandler::GC_BUY_VIP_SHOP_ITEM(int itemId, bool bought) {
  VipModel* vip = VipModel::Instance();
  // A missing model and an unknown item id both end as null here, which skips the flag but not the
  // toast or event. A refusal writes false over the stored flag.
  if (VipShopItemData* item = vip ? vip->getVipShopItem(itemId) : nullptr) item->bought = bought;
  // A refused purchase is no success to announce.
  if (bought) ModelUi::showFormatTip("vip_buy_suc", itemId);
  ResponderManager::dispatch<kEventBuyVipShopItem>(itemId, bought ? 1 : 0);
}

}  // namespace zarn
