#include "ui/framework/ModuleFactory.h"

#include "ui/framework/ArrowModule.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsBuyTokenModule.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPanelInfoModule.h"
#include "ui/framework/TipsResNotice.h"
#include "ui/store/BagModule.h"
#include "ui/store/ChargeModule.h"
#include "ui/store/GachaModule.h"
#include "ui/store/ItemGetAllModule.h"
#include "ui/store/ItemTipsModule.h"
#include "ui/store/ShopBuyModule.h"
#include "ui/store/ShopModule.h"
#include "ui/store/VipModule.h"

namespace zarn {

void installGameModules(ModuleManager& modules) {
  // Window classes join here as they are built, for example
  //   modules.setBuilder(40, &buildModule<BagModule>);
  modules.setBuilder(module::kTipsAsk, &buildModule<TipsPanelAskModule>);
  modules.setBuilder(module::kTipsInfo, &buildModule<TipsPanelInfoModule>);
  modules.setBuilder(module::kResNotice, &buildModule<TipsResNotice>);
  modules.setBuilder(module::kArrow, &buildModule<ArrowModule>);
  modules.setBuilder(module::kBuyToken, &buildModule<TipsBuyTokenModule>);
  modules.setBuilder(module::kItemTips, &buildModule<ItemTipsModule>);
  modules.setBuilder(module::kItemGetAll, &buildModule<ItemGetAllModule>);
  modules.setBuilder(module::kCharge, &buildModule<ChargeModule>);
  modules.setBuilder(module::kBag, &buildModule<BagModule>);
  modules.setBuilder(module::kGachaPet, &buildModule<GachaPetModule>);
  modules.setBuilder(module::kGachaSoldier, &buildModule<GachaSoldierModule>);
  modules.setBuilder(module::kGachaGet, &buildModule<GachaGetModule>);
  modules.setBuilder(module::kVip, &buildModule<VipModule>);
  modules.setBuilder(module::kVipPrivilege, &buildModule<VipPrivilegeModule>);
  modules.setBuilder(module::kShop, &buildModule<ShopModule>);
  modules.setBuilder(module::kShopBuy, &buildModule<ShopBuyModule>);
}

}  // namespace zarn
