#include "ui/framework/ModuleFactory.h"

#include "ui/framework/ArrowModule.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsBuyTokenModule.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPanelInfoModule.h"
#include "ui/framework/TipsResNotice.h"
#include "ui/shell/GameFuncOpenModule.h"
#include "ui/shell/GameNoticeDetailModule.h"
#include "ui/shell/GameNoticeModule.h"
#include "ui/shell/MainCityModule.h"
#include "ui/shell/MainFaceModule.h"
#include "ui/shell/SettingModule.h"
#include "ui/shell/UpCheckModule.h"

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
}

}  // namespace zarn
