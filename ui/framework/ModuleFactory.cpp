/*
 * Fills a registry's builder table with one construct-and-init function per window class. It works
 * on the reference it is given, because the registry's constructor calls it. No window is built
 * here: a builder runs when its type is shown.
 */
#include "ui/framework/ModuleFactory.h"

#include "battle/FightModule.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsBuyTokenModule.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPanelInfoModule.h"
#include "ui/framework/TipsResNotice.h"
#include "ui/shell/LoginModule.h"
#include "ui/shell/NetErrorModule.h"
#include "ui/shell/NetRequestModule.h"
#include "ui/shell/PCLoginModule.h"

namespace zarn {

// The key must equal what the class returns from getModuleType(): ModuleManager::build gives null
// for a window that reports another type. Setting a type twice keeps the later builder.
void installGameModules(ModuleManager& modules) {
  // Window classes join here as they are built, for example
  //   modules.setBuilder(40, &buildModule<BagModule>);
  modules.setBuilder(module::kTipsAsk, &buildModule<TipsPanelAskModule>);
  modules.setBuilder(module::kTipsInfo, &buildModule<TipsPanelInfoModule>);
  modules.setBuilder(module::kResNotice, &buildModule<TipsResNotice>);
  modules.setBuilder(module::kArrow, &buildModule<ArrowModule>);
  modules.setBuilder(module::kBuyToken, &buildModule<TipsBuyTokenModule>);
  modules.setBuilder(module::kLogin, &buildModule<LoginModule>);
  modules.setBuilder(module::kPCLogin, &buildModule<PCLoginModule>);
  modules.setBuilder(module::kNetError, &buildModule<NetErrorModule>);
  modules.setBuilder(module::kNetRequest, &buildModule<NetRequestModule>);
  modules.setBuilder(module::kFight, &buildModule<FightModule>);
}

}  // namespace zarn
