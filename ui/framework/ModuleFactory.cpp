#include "ui/framework/ModuleFactory.h"

#include "DebugTools.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsBuyTokenModule.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPanelInfoModule.h"
#include "ui/framework/TipsResNotice.h"
#include "ui/campaign/WorldCityModule.h"
#include "ui/campaign/WorldMatchModule.h"
#include "ui/campaign/WorldModule.h"
#include "ui/campaign/WorldPlayersModule.h"
#include "ui/campaign/WorldScoutModule.h"
#include "ui/campaign/WorldWarRankModule.h"
#include "ui/social/GuildCreateModule.h"
#include "ui/social/GuildFuncTab.h"
#include "ui/social/GuildHelloModule.h"
#include "ui/social/GuildListModule.h"
#include "ui/social/GuildLogModule.h"
#include "ui/social/GuildMemberInfoModule.h"
#include "ui/social/GuildModule.h"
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

namespace zarn {

void installGameModules(ModuleManager& modules) {
  // Window classes join here as they are built, for example
  //   modules.setBuilder(40, &buildModule<BagModule>);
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
  modules.setBuilder(module::kChat, &buildModule<ChatModule>);
  modules.setBuilder(module::kMail, &buildModule<MailModule>);
  modules.setBuilder(module::kMailDetail, &buildModule<MailDetailModule>);
  modules.setBuilder(module::kCombatMailDetail, &buildModule<CombatMailDetailModule>);
  modules.setBuilder(module::kMailWrite, &buildModule<MailWriteModule>);
  modules.setBuilder(module::kRank, &buildModule<RankModule>);
  modules.setBuilder(module::kPlayerInfo, &buildModule<PlayerInfoModule>);
  modules.setBuilder(module::kWorld, &buildModule<WorldModule>);
  modules.setBuilder(module::kWorldCity, &buildModule<WorldCityModule>);
  modules.setBuilder(module::kWorldPlayers, &buildModule<WorldPlayersModule>);
  modules.setBuilder(module::kWorldRevenge, &buildModule<WorldRevengeModule>);
  modules.setBuilder(module::kWorldScout, &buildModule<WorldScoutModule>);
  modules.setBuilder(module::kWorldMatch, &buildModule<WorldMatchModule>);
  modules.setBuilder(module::kWorldWarRank, &buildModule<WorldWarRankModule>);
  modules.setBuilder(module::kWorldWarPlayerReward, &buildModule<WorldWarPlayerRewardModule>);
  modules.setBuilder(module::kWorldWarGuildReward, &buildModule<WorldWarGuildRewardModule>);
#if ZARN_DEBUG_TOOLS
  // Only while the configuration's debug switch is on.
  modules.setBuilder(module::kGM, []() -> BaseUIModule* {
    return gmConsoleAvailable() ? buildModule<GMModule>() : nullptr;
  });
#endif
}

}  // namespace zarn
