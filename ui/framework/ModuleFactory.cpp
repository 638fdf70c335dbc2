#include "ui/framework/ModuleFactory.h"

#include "core/LayerManager.h"
#include "data/ItemModel.h"
#include "data/QuestModel.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/JumpUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsBuyTokenModule.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPanelInfoModule.h"
#include "ui/framework/TipsResNotice.h"
#include "ui/framework/WindowTargets.h"
#include "ui/shell/GuideManager.h"

namespace zarn {

namespace {

// The item pop-ups open through the registry of the moment and take their
// content when the window there is one that does.
template <typename Target, typename... Args>
void openItemWindow(ModuleType type, plat::Node* layer, const Args&... args) {
  ModuleManager* windows = ModuleManager::Instance();
  BaseUIModule* window = windows ? windows->showModuleInLayer(type, layer) : nullptr;
  if (auto* target = dynamic_cast<Target*>(window)) target->setData(args...);
}

void connectItemWindows() {
  ItemModel::Windows& items = ItemModel::windows();
  items.showItemTip = [](const ItemTemplate& item, bool showDrop) {
    ModuleManager* windows = ModuleManager::Instance();
    BaseUIModule* window = windows ? windows->showModuleInLayer(module::kItemTips, LayerManager::SubTopLayer())
                                   : nullptr;
    if (auto* tip = dynamic_cast<ItemTipsTarget*>(window)) {
      tip->setData(item);
      tip->setShowDrop(showDrop);
    }
  };
  items.showGetAllItems = [](const std::vector<KeyValuePairIntData>& list) {
    openItemWindow<ItemGetAllTarget>(module::kItemGetAll, LayerManager::PanelLv3Layer(), list);
  };
  items.showGetAllAirForce = [](const SAirForceDetailTmplData& unit) {
    openItemWindow<ItemGetAllTarget>(module::kItemGetAll, LayerManager::PanelLv3Layer(), unit);
  };
  items.showGetAllPet = [](const PetTemplate& officer) {
    openItemWindow<ItemGetAllTarget>(module::kItemGetAll, LayerManager::PanelLv3Layer(), officer);
  };
  items.showGetAllSoldier = [](const SoldierTemplate& soldier) {
    openItemWindow<ItemGetAllTarget>(module::kItemGetAll, LayerManager::PanelLv3Layer(), soldier);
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
  modules.setBuilder(module::kTipsAsk, &buildModule<TipsPanelAskModule>);
  modules.setBuilder(module::kTipsInfo, &buildModule<TipsPanelInfoModule>);
  modules.setBuilder(module::kResNotice, &buildModule<TipsResNotice>);
  modules.setBuilder(module::kArrow, &buildModule<ArrowModule>);
  modules.setBuilder(module::kBuyToken, &buildModule<TipsBuyTokenModule>);

  connectItemWindows();
}

}  // namespace zarn
