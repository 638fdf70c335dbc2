#include "ui/framework/ModuleFactory.h"

#include "ui/city/army/BuildArmyModule.h"
#include "ui/city/army/PetInfoModule.h"
#include "ui/city/army/ResearchSoldierTab.h"
#include "ui/city/army/SoldierInfoModule.h"
#include "ui/city/army/SoldierRecycle.h"
#include "ui/city/army/SoldierRepair.h"
#include "ui/city/building/DefenseBuildingModules.h"
#include "ui/city/building/QueueListModule.h"
#include "ui/city/building/ResourceBuildingModules.h"
#include "ui/city/building/ResourceLevyModule.h"
#include "ui/city/building/SilingbuModule.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsBuyTokenModule.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPanelInfoModule.h"
#include "ui/framework/TipsResNotice.h"

namespace zarn {

void installGameModules(ModuleManager& modules) {
  // Window classes join here as they are built, for example
  //   modules.setBuilder(40, &buildModule<BagModule>);
  modules.setBuilder(module::kTipsAsk, &buildModule<TipsPanelAskModule>);
  modules.setBuilder(module::kTipsInfo, &buildModule<TipsPanelInfoModule>);
  modules.setBuilder(module::kResNotice, &buildModule<TipsResNotice>);
  modules.setBuilder(module::kArrow, &buildModule<ArrowModule>);
  modules.setBuilder(module::kBuyToken, &buildModule<TipsBuyTokenModule>);
  modules.setBuilder(module::kSilingbu, &buildModule<SilingbuModule>);
  modules.setBuilder(module::kZhanhao, &buildModule<ZhanhaoModule>);
  modules.setBuilder(module::kJiqiangdiaobao, &buildModule<JiqiangdiaobaoModule>);
  modules.setBuilder(module::kGuidaopao, &buildModule<GuidaopaoModule>);
  modules.setBuilder(module::kYaosaopao, &buildModule<YaosaopaoModule>);
  modules.setBuilder(module::kZhubichang, &buildModule<ZhubichangModule>);
  modules.setBuilder(module::kZhanjian, &buildModule<ZhanjianModule>);
  modules.setBuilder(module::kYeliangchang, &buildModule<YeliangchangModule>);
  modules.setBuilder(module::kLianyouchang, &buildModule<LianyouchangModule>);
  modules.setBuilder(module::kNongtian, &buildModule<NongtianModule>);
  modules.setBuilder(module::kQueueList, &buildModule<QueueListModule>);
  modules.setBuilder(module::kQueueTips, &buildModule<QueueTipsModule>);
  modules.setBuilder(module::kResDetail, &buildModule<ResDetailModule>);
  modules.setBuilder(module::kResourceLevy, &buildModule<ResourceLevyModule>);
  modules.setBuilder(module::kJungongchang, &buildModule<JungongchangModule>);
  modules.setBuilder(module::kBingying, &buildModule<BingyingModule>);
  modules.setBuilder(module::kArmyRecycle, &buildModule<ArmyRecycleModule>);
  modules.setBuilder(module::kWeixiuchang, &buildModule<WeixiuchangModule>);
  modules.setBuilder(module::kArmyRepair, &buildModule<ArmyRepairModule>);
  modules.setBuilder(module::kArmyDisband, &buildModule<ArmyDisbandModule>);
  modules.setBuilder(module::kBuildArmy, &buildModule<BuildArmyModule>);
  modules.setBuilder(module::kPetInfo, &buildModule<PetInfoModule>);
  modules.setBuilder(module::kSoldierInfo, &buildModule<SoldierInfoModule>);
}

}  // namespace zarn
