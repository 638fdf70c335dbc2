#include "ui/framework/ModuleFactory.h"

#include "DebugTools.h"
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
#include "ui/campaign/ExpeditionArrayModule.h"
#include "ui/campaign/ExpeditionModule.h"
#include "ui/campaign/ExpeditionNpcModule.h"
#include "ui/campaign/ExpeditionShopModule.h"
#include "ui/campaign/MissionModule2.h"
#include "ui/campaign/MissionNpcModule.h"
#include "ui/campaign/MissionSweepModule.h"
#include "ui/campaign/QuestDetailModule.h"
#include "ui/campaign/QuestModule.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsBuyTokenModule.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPanelInfoModule.h"
#include "ui/framework/TipsResNotice.h"
#include "ui/social/GuildCreateModule.h"
#include "ui/social/GuildFuncTab.h"
#include "ui/social/GuildHelloModule.h"
#include "ui/social/GuildListModule.h"
#include "ui/social/GuildLogModule.h"
#include "ui/social/GuildMemberInfoModule.h"
#include "ui/social/GuildModule.h"
#include "ui/shell/LoginModule.h"
#include "ui/shell/NetErrorModule.h"
#include "ui/shell/NetRequestModule.h"
#include "ui/shell/PCLoginModule.h"
#include "ui/social/ChatModule.h"
#include "ui/social/MailDetailModule.h"
#include "ui/social/MailModule.h"
#include "ui/social/MailWriteModule.h"
#include "ui/social/PlayerInfoModule.h"
#include "ui/social/RankModule.h"
#if ZARN_DEBUG_TOOLS
#include "ui/social/GMAccess.h"
#include "ui/social/GMModule.h"
#endif
#include "ui/shell/GameFuncOpenModule.h"
#include "ui/shell/GameNoticeDetailModule.h"
#include "ui/shell/GameNoticeModule.h"
#include "ui/shell/MainCityModule.h"
#include "ui/shell/MainFaceModule.h"
#include "ui/shell/SettingModule.h"
#include "ui/shell/UpCheckModule.h"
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
  modules.setBuilder(ModuleManager::kFuncOpenBuilder, &buildModule<GameFuncOpenModule>);
  modules.setBuilder(module::kMainCity, &buildModule<MainCityModule>);
  modules.setBuilder(module::kMainFace, &buildModule<MainFaceModule>);
  modules.setBuilder(module::kSetting, &buildModule<SettingModule>);
  modules.setBuilder(module::kUpCheck, &buildModule<UpCheckModule>);
  modules.setBuilder(module::kGameNotice, &buildModule<GameNoticeModule>);
  modules.setBuilder(module::kNoticeDetail, &buildModule<GameNoticeDetailModule>);
  modules.setBuilder(module::kTipsAsk, &buildModule<TipsPanelAskModule>);
  modules.setBuilder(module::kTipsInfo, &buildModule<TipsPanelInfoModule>);
  modules.setBuilder(module::kResNotice, &buildModule<TipsResNotice>);
  modules.setBuilder(module::kArrow, &buildModule<ArrowModule>);
  modules.setBuilder(module::kBuyToken, &buildModule<TipsBuyTokenModule>);
  modules.setBuilder(module::kGuild, &buildModule<GuildModule>);
  modules.setBuilder(module::kGuildInfo, &buildModule<GuildInfoModule>);
  modules.setBuilder(module::kGuildHello, &buildModule<GuildHelloModule>);
  modules.setBuilder(module::kGuildLog, &buildModule<GuildLogModule>);
  modules.setBuilder(module::kGuildList, &buildModule<GuildListModule>);
  modules.setBuilder(module::kGuildCreate, &buildModule<GuildCreateModule>);
  modules.setBuilder(module::kGuildSelectIcon, &buildModule<GuildSelectIconModule>);
  modules.setBuilder(module::kGuildEditDesr, &buildModule<GuildEditDesrModule>);
  modules.setBuilder(module::kGuildMemberInfo, &buildModule<GuildMemberInfoModule>);
  modules.setBuilder(module::kGuildTechUpgrade, &buildModule<GuildTechUpgradeModule>);
  modules.setBuilder(module::kGuildTechInfo, &buildModule<GuildTechInfoModule>);
  modules.setBuilder(module::kGuildTech, &buildModule<GuildTechModule>);
  modules.setBuilder(module::kGuildRight, &buildModule<GuildRightModule>);
  modules.setBuilder(module::kGuildCardGive, &buildModule<GuildCardGiveModule>);
  modules.setBuilder(module::kLogin, &buildModule<LoginModule>);
  modules.setBuilder(module::kPCLogin, &buildModule<PCLoginModule>);
  modules.setBuilder(module::kNetError, &buildModule<NetErrorModule>);
  modules.setBuilder(module::kNetRequest, &buildModule<NetRequestModule>);
  modules.setBuilder(module::kChat, &buildModule<ChatModule>);
  modules.setBuilder(module::kMail, &buildModule<MailModule>);
  modules.setBuilder(module::kMailDetail, &buildModule<MailDetailModule>);
  modules.setBuilder(module::kCombatMailDetail, &buildModule<CombatMailDetailModule>);
  modules.setBuilder(module::kMailWrite, &buildModule<MailWriteModule>);
  modules.setBuilder(module::kRank, &buildModule<RankModule>);
  modules.setBuilder(module::kPlayerInfo, &buildModule<PlayerInfoModule>);
#if ZARN_DEBUG_TOOLS
  // Only while the configuration's debug switch is on.
  modules.setBuilder(module::kGM, []() -> BaseUIModule* {
    return gmConsoleAvailable() ? buildModule<GMModule>() : nullptr;
  });
#endif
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
  modules.setBuilder(module::kMission, &buildModule<MissionModule2>);
  modules.setBuilder(module::kMissionNpc, &buildModule<MissionNpcModule>);
  modules.setBuilder(module::kMissionSweep, &buildModule<MissionSweepModule>);
  modules.setBuilder(module::kQuest, &buildModule<QuestModule>);
  modules.setBuilder(module::kExpedition, &buildModule<ExpeditionModule>);
  modules.setBuilder(module::kExpeditionNpc, &buildModule<ExpeditionNpcModule>);
  modules.setBuilder(module::kExpeditionArray, &buildModule<ExpeditionArrayModule>);
  modules.setBuilder(module::kExpeditionChooseCrew, &buildModule<ExpeditionChooseCrewModule>);
  modules.setBuilder(module::kExpeditionChooseSoldier, &buildModule<ExpeditionChooseSoldierModule>);
  modules.setBuilder(module::kExpeditionRule, &buildModule<ExpeditionRuleModule>);
  modules.setBuilder(module::kExpeditionShop, &buildModule<ExpeditionShopModule>);
  modules.setBuilder(module::kExpeditionBonus, &buildModule<ExpeditionBonusModule>);
  modules.setBuilder(module::kQuestDetail, &buildModule<QuestDetailModule>);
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
