#include "ui/framework/ModuleFactory.h"

#include <utility>

#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPanelInfoModule.h"
#include "ui/framework/TipsResNotice.h"

namespace zarn {

void installGameModules(ModuleManager& modules) {
  // Window classes join here as they are built, for example
  //   modules.setBuilder(40, &buildModule<BagModule>);
  // and the models connect their hooks, for example
  //   modules.hooks().isFuncOpened = [](int id, bool tip) { ... };
  modules.setBuilder(module::kTipsAsk, &buildModule<TipsPanelAskModule>);
  modules.setBuilder(module::kTipsInfo, &buildModule<TipsPanelInfoModule>);
  modules.setBuilder(module::kResNotice, &buildModule<TipsResNotice>);
  // The item model connects the notices' currency icon here:
  //   TipsResNotice::setCurrencyIconSetter(&ItemModel::setupCurrencyIcon);

  ModuleHooks& hooks = modules.hooks();
  hooks.setTipInfoContent = [](BaseUIModule* dialog, const std::string& title, const std::string& text,
                               const std::string& buttonText) {
    auto* info = dynamic_cast<TipsPanelInfoModule*>(dialog);
    if (!info) return;
    info->setContentText(title, text, buttonText);
    info->setConfirmCallback([] {});
  };
  hooks.setTipAskContent = [](BaseUIModule* dialog, const std::string& title, const std::string& text,
                              const std::string& extra, const std::string& yesText, const std::string& noText,
                              std::function<void()> onYes, std::function<void()> onNo) {
    auto* ask = dynamic_cast<TipsPanelAskModule*>(dialog);
    if (!ask) return;
    ask->setContentText(title, text, extra, yesText, noText);
    ask->setOnYes(std::move(onYes));
    ask->setOnNo(std::move(onNo));
  };
}

}  // namespace zarn
