#include "ui/framework/ModuleFactory.h"

#include <utility>

#include "core/LayerManager.h"
#include "data/BuildingModel.h"
#include "data/GameFuncModel.h"
#include "data/GuildModel.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/QuestModel.h"
#include "data/UpCheckModel.h"
#include "net/protocol/ProtocolUi.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/JumpUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/QuestFinishPopupNotice.h"
#include "ui/framework/TipsBuyTokenModule.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPanelInfoModule.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/framework/TipsResNotice.h"
#include "ui/shell/GuideManager.h"

namespace zarn {

namespace {

// The item pop-ups open through the registry of the moment; each window
// takes its content through the hook its class connects.
template <typename Hook, typename... Args>
void openItemWindow(ModuleType type, plat::Node* layer, Hook ModuleHooks::*hook, const Args&... args) {
  ModuleManager* windows = ModuleManager::Instance();
  BaseUIModule* window = windows ? windows->showModuleInLayer(type, layer) : nullptr;
  if (window && windows->hooks().*hook) (windows->hooks().*hook)(window, args...);
}

void connectItemWindows() {
  ItemModel::Windows& items = ItemModel::windows();
  items.showItemTip = [](const ItemTemplate& item, bool showDrop) {
    openItemWindow(module::kItemTips, LayerManager::SubTopLayer(), &ModuleHooks::setItemTipData, item,
                   showDrop);
  };
  items.showGetAllItems = [](const std::vector<KeyValuePairIntData>& list) {
    openItemWindow(module::kItemGetAll, LayerManager::PanelLv3Layer(), &ModuleHooks::setGetAllItems, list);
  };
  items.showGetAllAirForce = [](const SAirForceDetailTmplData& unit) {
    openItemWindow(module::kItemGetAll, LayerManager::PanelLv3Layer(), &ModuleHooks::setGetAllAirForce, unit);
  };
  items.showGetAllPet = [](const PetTemplate& officer) {
    openItemWindow(module::kItemGetAll, LayerManager::PanelLv3Layer(), &ModuleHooks::setGetAllPet, officer);
  };
  items.showGetAllSoldier = [](const SoldierTemplate& soldier) {
    openItemWindow(module::kItemGetAll, LayerManager::PanelLv3Layer(), &ModuleHooks::setGetAllSoldier,
                   soldier);
  };
  items.isForcedGuideShowing = [] {
    const GuideManager* guide = GuideManager::Instance();
    return guide && guide->getNGuideModule() != nullptr;
  };
}

}  // namespace

void installGameModules(ModuleManager& modules) {
  // Window classes join here as they are built, for example
  //   modules.setBuilder(40, &buildModule<BagModule>);
  // and the models connect their hooks, for example
  //   modules.hooks().isFuncOpened = [](int id, bool tip) { ... };
  modules.setBuilder(module::kTipsAsk, &buildModule<TipsPanelAskModule>);
  modules.setBuilder(module::kTipsInfo, &buildModule<TipsPanelInfoModule>);
  modules.setBuilder(module::kResNotice, &buildModule<TipsResNotice>);
  modules.setBuilder(module::kArrow, &buildModule<ArrowModule>);
  modules.setBuilder(module::kBuyToken, &buildModule<TipsBuyTokenModule>);
  TipsResNotice::setCurrencyIconSetter(&ItemModel::setupCurrencyIcon);

  ModuleHooks& hooks = modules.hooks();
  hooks.isBuildingLocked = [](short buildingId) {
    const BuildingModel* buildings = BuildingModel::Instance();
    const BuildingInfoData* record = buildings ? buildings->getBuildingData(buildingId) : nullptr;
    return record && buildings->isBuildingLocked(*record, true);
  };
  hooks.buyCdQueue = [](int queueType) {
    if (PlayerModel* player = PlayerModel::Instance()) player->buyCdQueue(static_cast<short>(queueType));
  };
  hooks.openGuildRequest = [] {
    if (GuildModel* guild = GuildModel::Instance()) guild->openGuildRequest();
  };
  hooks.isFuncOpened = [](int funcId, bool showTip) {
    const GameFuncModel* funcs = GameFuncModel::Instance();
    return funcs && funcs->isFuncOpened(funcId, showTip);
  };
  hooks.playerLevel = [] {
    const PlayerModel* player = PlayerModel::Instance();
    return player ? static_cast<int>(player->getHuman().level) : 0;
  };
  hooks.initUpgradeMarks = [] {
    if (UpCheckModel* checks = UpCheckModel::Instance()) checks->initAllDatas();
  };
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

  // What the message handlers show goes to these windows.
  ProtocolUi::Hooks& shown = ProtocolUi::hooks();
  shown.showNotice = [](const std::string& text) { TipsPopupNotice::ShowNotice(text); };
  shown.showTipInfo = [](const std::string& title, const std::string& text, const std::string& button) {
    if (ModuleManager* windows = ModuleManager::Instance()) windows->showTipInfoModule(title, text, button);
  };
  shown.showTipInfoThen = [](const std::string& title, const std::string& text, const std::string& button,
                             ProtocolUi::Callback onConfirm) {
    ModuleManager* windows = ModuleManager::Instance();
    BaseUIModule* dialog = windows ? windows->showTipInfoModule(title, text, button) : nullptr;
    if (auto* info = dynamic_cast<TipsPanelInfoModule*>(dialog))
      info->setConfirmCallback(std::move(onConfirm));
  };
  shown.showTipAsk = [](const std::string& title, const std::string& text, const std::string& extra,
                        const std::string& yes, const std::string& no, ProtocolUi::Callback onYes,
                        ProtocolUi::Callback onNo) {
    if (ModuleManager* windows = ModuleManager::Instance()) {
      windows->showTipAskModule(nullptr, title, text, extra, yes, no, std::move(onYes), std::move(onNo));
    }
  };
  shown.showNoticeDetail = [](const std::string& title, const std::string& text, bool fromCity) {
    ModuleManager* windows = ModuleManager::Instance();
    return windows && windows->showNoticeDetail(title, text, fromCity);
  };
  shown.showResNotice = [](int resourceId, int amount) { TipsResNotice::showResNotice(resourceId, amount); };
  shown.showChargeModule = [] {
    if (ModuleManager* windows = ModuleManager::Instance()) {
      windows->showModuleInLayer(module::kCharge, LayerManager::PanelLv3Layer());
    }
  };
  shown.showQueueList = [](int tab) {
    if (ModuleManager* windows = ModuleManager::Instance()) {
      windows->showQueueListModuleInLayer(tab, LayerManager::ModuleLayer());
    }
  };
  shown.showBuyToken = [](int kind, const std::string& key, int interval, int tokenget, int needcost,
                          int buyTimes, int buyTimesMax) {
    ModuleManager* windows = ModuleManager::Instance();
    BaseUIModule* window =
        windows ? windows->showModuleInLayer(module::kBuyToken, LayerManager::TopLayer()) : nullptr;
    if (auto* dialog = dynamic_cast<TipsBuyTokenModule*>(window))
      dialog->setData(kind, key, interval, tokenget, needcost, buyTimes, buyTimesMax);
  };
  shown.showQuestFinishNotice = [](const std::string& text, int kind) {
    QuestFinishPopupNotice::ShowNotice(text, kind);
  };

  connectItemWindows();

  // Windows by type, for the guild family and its model.
  shown.isModuleOpen = [](int type) {
    const ModuleManager* windows = ModuleManager::Instance();
    return windows && windows->getModule(type) != nullptr;
  };
  shown.removeModule = [](int type) {
    if (ModuleManager* windows = ModuleManager::Instance()) windows->removeModule(type);
  };
  shown.removeAllModules = [] {
    if (ModuleManager* windows = ModuleManager::Instance()) windows->removeAllModules();
  };
  shown.showModuleInModuleLayer = [](int type) {
    if (ModuleManager* windows = ModuleManager::Instance()) {
      windows->showModuleInLayer(type, LayerManager::ModuleLayer());
    }
  };
  shown.showModuleInPanelLayer = [](int type) {
    if (ModuleManager* windows = ModuleManager::Instance()) {
      windows->showModuleInLayer(type, LayerManager::PanelLayer());
    }
  };

  shown.showFightModule = [] {
    if (ModuleManager* windows = ModuleManager::Instance()) windows->showFightModule();
  };
}

}  // namespace zarn
