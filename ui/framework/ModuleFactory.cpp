#include "ui/framework/ModuleFactory.h"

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

namespace zarn {

void installGameModules(ModuleManager& modules) {
  // Window classes join here as they are built, for example
  //   modules.setBuilder(40, &buildModule<BagModule>);
  modules.setBuilder(module::kTipsAsk, &buildModule<TipsPanelAskModule>);
  modules.setBuilder(module::kTipsInfo, &buildModule<TipsPanelInfoModule>);
  modules.setBuilder(module::kResNotice, &buildModule<TipsResNotice>);
  modules.setBuilder(module::kArrow, &buildModule<ArrowModule>);
  modules.setBuilder(module::kBuyToken, &buildModule<TipsBuyTokenModule>);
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
}

}  // namespace zarn
