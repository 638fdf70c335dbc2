#include "ui/framework/ModuleFactory.h"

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
#include "ui/store/ActivityModule.h"
#include "ui/shell/LoginModule.h"
#include "ui/shell/NetErrorModule.h"
#include "ui/shell/NetRequestModule.h"
#include "ui/shell/PCLoginModule.h"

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
  modules.setBuilder(module::kLogin, &buildModule<LoginModule>);
  modules.setBuilder(module::kPCLogin, &buildModule<PCLoginModule>);
  modules.setBuilder(module::kNetError, &buildModule<NetErrorModule>);
  modules.setBuilder(module::kNetRequest, &buildModule<NetRequestModule>);
  modules.setBuilder(module::kActivity, &buildModule<ActivityModule>);
}

}  // namespace zarn
