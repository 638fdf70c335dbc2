/*
 * Opens, finds and closes windows by module type. A show call runs the type's builder through
 * build() and records the result in one of three places: m_pSceneModule for the scene, m_pMainFace
 * for the HUD, m_modules for an ordinary window or building popup. The dialogs and the
 * function-open pop-up go on a layer and are recorded nowhere. On closing, the window's destructor
 * calls removeModuleIndex, which drops the record and may raise the no-window event. Showing and
 * removing can call back into this class, so the order of record and call matters throughout.
 */
#include "ui/framework/ModuleManager.h"

#include <utility>

#include "core/AudioManager.h"
#include "core/GameConfig.h"
#include "core/LayerManager.h"
#include "core/PreloadManager.h"
#include "core/ResponderManager.h"
#include "data/BuildingModel.h"
#include "data/GameFuncModel.h"
#include "data/GuildModel.h"
#include "data/PlayerModel.h"
#include "data/UpCheckModel.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "ui/campaign/WorldModule.h"
#include "ui/city/airforce/AirForceInfoModule.h"
#include "ui/city/airforce/AirForceResearchConfirmModule.h"
#include "ui/city/army/PetInfoModule.h"
#include "ui/city/army/SoldierInfoModule.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/city/building/QueueListModule.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPanelInfoModule.h"
#include "ui/shell/GameFuncOpenModule.h"
#include "ui/shell/GameNoticeDetailModule.h"
#include "ui/shell/MainFaceModule.h"

namespace zarn {

namespace {

// The popup a building shows; 0 for none.
struct BuildingEntry {
  short buildingId;
  ModuleType type;
};
// Several ids may share a type, so the table reads one way only: 15, 16 and 17 all give
// kZhubichang, and a type does not tell which building it was opened for.
constexpr BuildingEntry kBuildingTypes[] = {
    {1, module::kSilingbu},        {2, module::kJungongchang},  {7, module::kJunxiao},
    {10, module::kBingying},       {11, module::kWeixiuchang},  {12, module::kKeyan},
    {14, module::kKongjunjidi},    {15, module::kZhubichang},   {16, module::kZhubichang},
    {17, module::kZhubichang},     {18, module::kYeliangchang}, {19, module::kYeliangchang},
    {20, module::kYeliangchang},   {21, module::kLianyouchang}, {22, module::kLianyouchang},
    {23, module::kLianyouchang},   {24, module::kNongtian},     {25, module::kNongtian},
    {26, module::kNongtian},       {27, module::kZhanhao},      {28, module::kZhanhao},
    {29, module::kJiqiangdiaobao}, {30, module::kGuidaopao},    {31, module::kYaosaopao},
    {37, module::kZhanjian},       {38, module::kJuntuan},      {39, module::kShop},
};
constexpr short kBuildQueueBuilding = 32;
constexpr short kGuildBuilding = 38;
constexpr short kShopBuilding = 39;
constexpr int kShopFunc = 163;
constexpr int kBuildQueueType = 1;
constexpr int kNoticeFromCityLevel = 5;

// Both ends count, so a window type numbered between them is treated as a building popup and
// showModuleInLayer will not build it.
bool isBuildingPopupType(ModuleType type) {
  return type >= module::kFirstBuilding && type <= module::kLastBuilding;
}

bool isLoginType(ModuleType type) { return type == module::kLogin || type == module::kPCLogin; }

// The player has a record of the building and it is locked (the check shows
// its own tip).
bool isBuildingLocked(short buildingId) {
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* record = buildings ? buildings->getBuildingData(buildingId) : nullptr;
  // A missing model or record answers false, so the caller goes on to open the popup.
  return record && buildings->isBuildingLocked(*record, true);
}

int playerLevel() {
  const PlayerModel* player = PlayerModel::Instance();
  // Without a player the level is 0, below kNoticeFromCityLevel, so city notices stay closed.
  return player ? static_cast<int>(player->getHuman().level) : 0;
}

}  // namespace

// The types listed here bypass m_modules: they share m_pSceneModule, so one of them at most is
// current.
ModuleManager::ModuleManager()
    : m_sceneTypes{module::kLogin,   module::kMainCity,   module::kWorld,
                   module::kMission, module::kExpedition, module::kPCLogin} {
  installGameModules(*this);
}

ModuleManager::~ModuleManager() {
  m_modules.clear();
  m_pSceneModule = nullptr;
  m_pMainFace = nullptr;
}

void ModuleManager::setBuilder(ModuleType type, Builder builder) {
  // An empty function must not be stored: build() calls whatever it finds in the table, and
  // calling an empty std::function throws.
  if (builder) {
    m_builders[type] = std::move(builder);
  } else {
    m_builders.erase(type);
  }
}

bool ModuleManager::hasBuilder(ModuleType type) const { return m_builders.count(type) != 0; }

std::vector<ModuleType> ModuleManager::getBuilderTypes() const {
  std::vector<ModuleType> types;
  types.reserve(m_builders.size());
  for (const auto& entry : m_builders) types.push_back(entry.first);
  return types;
}

bool ModuleManager::isSceneType(ModuleType type) const {
  for (ModuleType scene : m_sceneTypes)
    if (scene == type) return true;
  return false;
}

std::vector<ModuleType> ModuleManager::getModuleTypes() const {
  std::vector<ModuleType> types;
  types.reserve(m_modules.size());
  for (const auto& entry : m_modules) types.push_back(entry.first);
  return types;
}

void ModuleManager::playPanelOpen() { AudioManager::playPanelOpen(); }

// The caller name serves the log lines alone. The result is autoreleased and not yet recorded, so
// the caller must get it onto a layer before the pool is drained, or it is freed.
BaseUIModule* ModuleManager::build(ModuleType type, const char* caller) {
  auto found = m_builders.find(type);
  if (found == m_builders.end()) {
    plat::log("[%s] no window of type %d to open", caller, type);
    return nullptr;
  }
  // A copy: the builder may replace builders while it runs.
  Builder builder = found->second;
  // A counter rather than a flag, because a builder may open another window: nested builds go 0,
  // 1, 2, 1, 0, and removeModuleIndex skips its empty check until the outermost one is done.
  ++m_building;
  BaseUIModule* module = builder();
  --m_building;
  if (module && module->getModuleType() != type) {
    // Its destructor would look for it under its own type; the pool frees it.
    plat::log("[%s] the window built for type %d has type %d", caller, type, module->getModuleType());
    return nullptr;
  }
  return module;
}

// The layer is ignored for a scene type and the HUD, which have their own places, and for an open
// window that still has a parent.
BaseUIModule* ModuleManager::showModuleInLayer(ModuleType type, plat::Node* layer) {
  if (isSceneType(type)) return showSceneModule(type);
  if (type == module::kMainFace) return showMainFace();

  auto open = m_modules.find(type);
  if (open != m_modules.end()) {
    BaseUIModule* module = open->second;
    playPanelOpen();
    DisplayUtil::setToTop(module);
    // show() runs again on a window that is already open, so window classes must bear repeated
    // calls.
    module->show();
    // Closed earlier in this frame but not yet freed: it goes back on a layer.
    if (!module->getParent()) DisplayUtil::AddChild(layer, module);
    return module;
  }

  // Tested after the lookup, so a building popup that is already open can still be raised here.
  // Building a new one is refused because it needs an id and a tab, which showBuildingModule gives
  // it; the info dialog gets its text in showTipInfoModule.
  if (isBuildingPopupType(type) || type == module::kTipsInfo) {
    plat::log("[ModuleManager::showModuleInLayer] type %d is not opened here", type);
    return nullptr;
  }
  BaseUIModule* module = build(type, "ModuleManager::showModuleInLayer");
  if (!module) return nullptr;
  DisplayUtil::setToTop(module);
  // Recorded before show(), so code that show() runs can find the window, and a request for the
  // same type from there raises it instead of building a second.
  m_modules[type] = module;
  module->show();
  // A window that placed itself during show() keeps that place.
  if (!module->getParent()) {
    if (!layer) plat::log("[ModuleManager::showModuleInLayer] no layer for type %d", type);
    DisplayUtil::AddChild(layer, module);
  }
  playPanelOpen();
  showMainFaceCityBtn(type);
  return module;
}

BaseUIModule* ModuleManager::showModule(ModuleType type) {
  // Either login type leads to the one the configuration picks: asking for kPCLogin opens kLogin
  // while sdkControl() is true.
  if (isLoginType(type)) return showLoginModule();
  return showModuleInLayer(type, LayerManager::ModuleLayer());
}

BaseUIModule* ModuleManager::showLoginModule() {
  GameConfig* config = GameConfig::Instance();
  const bool sdk = !config || config->sdkControl();
  // Goes straight to showModuleInLayer: showModule would send a login type back here without end.
  return showModuleInLayer(sdk ? module::kLogin : module::kPCLogin, LayerManager::ModuleLayer());
}

BaseUIModule* ModuleManager::showSceneModule(ModuleType type) {
  if (BaseUIModule* old = m_pSceneModule) {
    // Cleared before remove(), so whatever the closing sets off sees no current scene. The old
    // scene goes before the new type is checked or built, so a wrong type or a failed build leaves
    // none.
    m_pSceneModule = nullptr;
    m_sceneType = 0;
    old->remove();
  }
  if (!isSceneType(type)) {
    plat::log("[ModuleManager::showSceneModule] module is not scene module!!!");
    return nullptr;
  }
  BaseUIModule* scene = build(type, "ModuleManager::showSceneModule");
  // The login screens stand without the HUD, so it is closed, even when the build above gave null.
  if (isLoginType(type)) {
    if (BaseUIModule* face = m_pMainFace) {
      m_pMainFace = nullptr;
      face->remove();
    }
  }
  if (scene) {
    // Kept through the closing below, which raises events others may act on.
    plat::RefGuard keep(scene);
    // Set before removeAllModules, whose event receivers may ask for the current scene and must
    // get the new one.
    m_pSceneModule = scene;
    m_sceneType = type;
    removeAllModules();
    if (plat::Layer* battle = LayerManager::BattleLayer()) battle->removeAllChildren();
    DisplayUtil::AddChild(LayerManager::SceneLayer(), scene);
    scene->show();
    // Comes last, when the scene is on its layer and shown, so the HUD adapts to the finished
    // scene.
    updateMainFace();
  }
  // Reads the member again, not the local pointer: code run by the closing or by show() may have
  // replaced or removed the scene.
  return m_pSceneModule;
}

BaseUIModule* ModuleManager::showMainFace() {
  // Unlike an ordinary window, an open HUD is not raised but closed and built anew.
  if (BaseUIModule* old = m_pMainFace) {
    m_pMainFace = nullptr;
    old->remove();
  }
  BaseUIModule* face = build(module::kMainFace, "ModuleManager::showMainFace");
  if (face) {
    m_pMainFace = face;
    // The HUD places itself on its layer.
    face->show();
  }
  return m_pMainFace;
}

void ModuleManager::updateMainFace() {
  // The cast gives null both without a HUD and for a HUD of another class, so either case does
  // nothing.
  if (auto* face = dynamic_cast<MainFaceModule*>(m_pMainFace)) face->updateForModule(getCureSceneModuleType());
}

BaseUIModule* ModuleManager::getModule(ModuleType type) const {
  if (isSceneType(type)) {
    // A scene type that is not current gives null: in the main city, getModule(kWorld) finds
    // nothing.
    return m_pSceneModule && m_pSceneModule->getModuleType() == type ? m_pSceneModule : nullptr;
  }
  if (type == module::kMainFace) return m_pMainFace;
  // A window removed earlier in the frame is still found here until it is freed, since its entry
  // goes in its destructor.
  auto found = m_modules.find(type);
  return found == m_modules.end() ? nullptr : found->second;
}

BaseUIModule* ModuleManager::GetFightModule() {
  ModuleManager* self = Instance();
  return self ? self->getModule(module::kFight) : nullptr;
}

// The pointer decides, not m_sceneType: removeModule and removeModuleIndex clear the pointer and
// leave the old number behind.
int ModuleManager::getCureSceneModuleType() const { return m_pSceneModule ? m_sceneType : -1; }

void ModuleManager::removeModule(ModuleType type) {
  if (m_pSceneModule && m_pSceneModule->getModuleType() == type) {
    BaseUIModule* scene = m_pSceneModule;
    m_pSceneModule = nullptr;
    scene->remove();
    return;
  }
  // getModule(4) is the HUD again: one remove() is enough.
  if (type == module::kMainFace) {
    if (m_pMainFace) m_pMainFace->remove();
    return;
  }
  // The entry is not erased here; the destructor does that through removeModuleIndex. Opening the
  // type again before then puts the same window back on a layer.
  if (BaseUIModule* module = getModule(type)) module->remove();
}

// The window is being destroyed when this runs, so its address is compared and no method of it is
// called.
void ModuleManager::removeModuleIndex(ModuleType type, const BaseUIModule* module) {
  auto found = m_modules.find(type);
  if (found != m_modules.end() && found->second == module) {
    m_modules.erase(found);
  } else if (type == module::kMainFace && m_pMainFace == module) {
    m_pMainFace = nullptr;
  }
  // A scene freed without the registry (its layer emptied): forget it too.
  if (module && m_pSceneModule == module) m_pSceneModule = nullptr;
  // Runs even when no record matched, so closing an unrecorded dialog can also raise the no-window
  // event.
  if (m_building == 0) checkModuleMapEmpty();
}

void ModuleManager::removeAllModules() {
  // By key, looked up again after each window: a freed window raises events
  // whose receivers may open or close windows.
  auto it = m_modules.begin();
  while (it != m_modules.end()) {
    const ModuleType type = it->first;
    BaseUIModule* module = it->second;
    if (type == module::kQuest) {
      // The quest window keeps its entry, so the next request for it calls show() on the same
      // window instead of building one.
      module->setVisible(false);
    } else {
      // Erased first, so its destructor finds nothing to erase.
      m_modules.erase(it);
      module->removeFromParent();
    }
    // Finds the next higher type whether or not this entry still exists. With 3, 7 and 9 open,
    // closing 7 leads on to 9; a window that a receiver opens as 5 meanwhile is passed over and
    // stays open.
    it = m_modules.upper_bound(type);
  }
  // Raised without looking at the table, even when it was empty from the start. Destructors in the
  // loop may have raised it already, so receivers must bear it more than once.
  ResponderManager::dispatch<kEventNoModuleLeft>();
}

void ModuleManager::checkModuleMapEmpty() {
  // Empty here means that nothing left counts: a table holding the arrow, the resource notice and
  // a hidden quest window still raises the event, while a visible quest window holds it back.
  for (const auto& [type, module] : m_modules) {
    if (type == module::kQuest && !module->isVisible()) continue;
    if (!isTypeEffectWorldBtn(type)) continue;
    return;
  }
  ResponderManager::dispatch<kEventNoModuleLeft>();
}

bool ModuleManager::isTypeEffectWorldBtn(ModuleType type) {
  return type != module::kArrow && type != module::kResNotice;
}

void ModuleManager::showMainFaceCityBtn(ModuleType type) {
  // The scene pointer is tested first because m_sceneType may still name a scene that is gone. In
  // scenes other than the main city and the world, no button changes.
  if (!isTypeEffectWorldBtn(type) || !m_pSceneModule) return;
  if (m_sceneType == module::kMainCity) {
    if (auto* face = getModule<MainFaceModule>(module::kMainFace)) face->showWorldBtn(false);
  } else if (m_sceneType == module::kWorld) {
    if (auto* world = getModule<WorldModule>(module::kWorld)) world->showBottomWorldBtn(true);
  }
}

ModuleType ModuleManager::getBuildingModuleType(short buildingId) {
  for (const BuildingEntry& entry : kBuildingTypes)
    if (entry.buildingId == buildingId) return entry.type;
  return 0;
}

BuildingBaseModule* ModuleManager::getBuildingModuleByBID(short buildingId) const {
  const ModuleType type = getBuildingModuleType(buildingId);
  // Ids that share a type share the answer: with the popup open for building 15, asking for 16
  // returns that same popup.
  return type == 0 ? nullptr : getModule<BuildingBaseModule>(type);
}

BuildingBaseModule* ModuleManager::showBuildingModule(ModuleType type, short buildingId, int tab,
                                                      plat::Node* layer) {
  // An open popup of the type is closed rather than raised, as it may belong to another building:
  // ids 15 and 16 use the same type. This happens before the type check, so it is closed even if
  // nothing new opens.
  auto open = m_modules.find(type);
  if (open != m_modules.end()) {
    BaseUIModule* old = open->second;
    // Erased here: the old popup may be freed only at the end of the frame,
    // after the new one took the entry.
    m_modules.erase(open);
    old->remove();
  }
  // kJuntuan stands in the building table, but its building, 38, is served by
  // GuildModel::openGuildRequest, so no popup is built for it here.
  if (!isBuildingPopupType(type) || type == module::kJuntuan) {
    plat::log("[ModuleManager::showBuildingModule] type %d is not a building popup", type);
    return nullptr;
  }
  BaseUIModule* built = build(type, "ModuleManager::showBuildingModule");
  if (!built) return nullptr;
  auto* popup = dynamic_cast<BuildingBaseModule*>(built);
  if (!popup) {
    plat::log("[ModuleManager::showBuildingModule] the window of type %d is no building popup", type);
    // Not recorded yet, so its destructor will match no entry.
    return nullptr;
  }
  m_modules[type] = popup;
  // The id must be in place before show() runs, and the tab is chosen once the window has been
  // shown.
  popup->setBuildingId(buildingId);
  popup->show();
  popup->showTab(tab);
  if (!popup->getParent()) {
    DisplayUtil::AddChild(layer, popup);
    DisplayUtil::setToTop(popup);
  }
  // No open sound is played in this function; the overload that takes just a building id plays it.
  showMainFaceCityBtn(type);
  return popup;
}

BuildingBaseModule* ModuleManager::showBuildingModule(ModuleType type, short buildingId, int tab) {
  return showBuildingModule(type, buildingId, tab, LayerManager::ModuleLayer());
}

BuildingBaseModule* ModuleManager::showBuildingModule(short buildingId, plat::Node* layer) {
  if (!layer) layer = LayerManager::ModuleLayer();
  if (isBuildingLocked(buildingId)) {
    playPanelOpen();
    return nullptr;
  }
  // Stays null for ids 32, 38 and 39, even when the shop window opens, so a null result does not
  // prove that nothing happened.
  BuildingBaseModule* popup = nullptr;
  switch (buildingId) {
    case kBuildQueueBuilding:
      if (PlayerModel* player = PlayerModel::Instance()) {
        player->buyCdQueue(kBuildQueueType);
      } else {
        plat::log("[ModuleManager::showBuildingModule] no player model to buy a queue");
      }
      break;
    case kGuildBuilding:
      if (GuildModel* guild = GuildModel::Instance()) {
        guild->openGuildRequest();
      } else {
        plat::log("[ModuleManager::showBuildingModule] no guild model to ask");
      }
      break;
    case kShopBuilding: {
      const GameFuncModel* funcs = GameFuncModel::Instance();
      // The shop goes on the panel layer whatever layer the caller passed. The true asks the check
      // to show its own tip when the function is closed.
      if (funcs && funcs->isFuncOpened(kShopFunc, true))
        showModuleInLayer(module::kShop, LayerManager::PanelLayer());
      break;
    }
    default:
      // An id missing from the table gives type 0 and opens nothing.
      if (ModuleType type = getBuildingModuleType(buildingId))
        popup = showBuildingModule(type, buildingId, 1, layer);
      break;
  }
  // Reached by every case above, so the sound plays even when no popup opened.
  playPanelOpen();
  return popup;
}

void ModuleManager::enterScene() {
  ModuleManager* self = Instance();
  if (!self) return;
  AudioManager::playCommonBGMusic();
  if (UpCheckModel* checks = UpCheckModel::Instance()) checks->initAllDatas();
  // The HUD comes before the main city because showSceneModule ends by fitting the existing HUD to
  // the new scene. It survives the closing of windows there, as it is not in m_modules.
  self->showModule(module::kMainFace);
  PreloadManager* preload = PreloadManager::Instance();
  if (preload && preload->getMainCityState() == PreloadManager::kLoaded) {
    self->showModule(module::kMainCity);
  } else if (preload) {
    // Its end opens the main city.
    preload->loadMainCityRes();
  } else {
    plat::log("[ModuleManager::enterScene] no preloader for the main city");
  }
}

BaseUIModule* ModuleManager::showFightModule() {
  PreloadManager* preload = PreloadManager::Instance();
  if (!preload) {
    plat::log("[ModuleManager::showFightModule] no preloader for the battle");
    return nullptr;
  }
  if (preload->getFightState() != PreloadManager::kLoaded) {
    // Its end calls this again.
    preload->loadFightRes();
    return nullptr;
  }
  // Without this test showModule would raise the running battle and call its show() again.
  if (getModule(module::kFight)) {
    plat::log("[ModuleManager::showFightModule] fight module has been exist!!!");
    return nullptr;
  }
  // kFight is not a scene type: the scene beneath stays current, and changing the scene closes the
  // battle with the other registered windows.
  return showModule(module::kFight);
}

bool ModuleManager::showNoticeDetail(const std::string& title, const std::string& text, bool fromCity) {
  if (fromCity) {
    // A notice from the city needs the main city as current scene and at least level 5: level 4 is
    // turned away, 5 passes. Other notices skip both conditions.
    if (getCureSceneModuleType() != module::kMainCity || playerLevel() < kNoticeFromCityLevel) return false;
  }
  // Keeps the notice being read: showModule would raise the open window and the new text would
  // replace it.
  if (getModule(module::kNoticeDetail)) return false;
  BaseUIModule* window = showModule(module::kNoticeDetail);
  if (!window) return false;
  if (auto* notice = dynamic_cast<GameNoticeDetailModule*>(window)) {
    notice->setFromNoticeQueue(fromCity);
    notice->setNoticeContent(title, text);
  }
  return true;
}

BaseUIModule* ModuleManager::showQueueListModuleInLayer(int tab, plat::Node* layer) {
  BaseUIModule* window = showModuleInLayer(module::kQueueList, layer);
  // Applies to a list that was already open too, so the call can switch its tab.
  if (auto* list = dynamic_cast<QueueListModule*>(window)) list->showTab(tab);
  return window;
}

BaseUIModule* ModuleManager::showQueueListModule(int tab) {
  return showQueueListModuleInLayer(tab, LayerManager::ModuleLayer());
}

BaseUIModule* ModuleManager::showSoldierInfoModule(const SoldierTemplate* row, plat::Node* layer) {
  if (!row) return nullptr;
  BaseUIModule* window = showModuleInLayer(module::kSoldierInfo, layer);
  // An open tip is raised and refilled, so another row replaces the shown one. The data arrives
  // after show(), here and in the three functions below, so show() in these classes cannot count
  // on it.
  if (auto* tip = dynamic_cast<SoldierInfoModule*>(window)) tip->setData(*row);
  return window;
}

BaseUIModule* ModuleManager::showAirForceInfoModule(const SAirForceDetailTmplData& unit, plat::Node* layer) {
  BaseUIModule* window = showModuleInLayer(module::kAirForceInfo, layer);
  if (auto* tip = dynamic_cast<AirForceInfoModule*>(window)) tip->setData(unit);
  return window;
}

BaseUIModule* ModuleManager::showAirForceResearchConfirmModule(const AirForceInfoData& record, plat::Node* layer) {
  BaseUIModule* window = showModuleInLayer(module::kAirForceResearchConfirm, layer);
  if (auto* confirm = dynamic_cast<AirForceResearchConfirmModule*>(window)) confirm->setData(record);
  return window;
}

BaseUIModule* ModuleManager::showPetInfoModule(const PetTemplate& row, plat::Node* layer) {
  BaseUIModule* window = showModuleInLayer(module::kPetInfo, layer);
  if (auto* tip = dynamic_cast<PetInfoModule*>(window)) tip->setData(row);
  return window;
}

BaseUIModule* ModuleManager::showTipInfoModule(const std::string& title, const std::string& text,
                                               const std::string& buttonText) {
  playPanelOpen();
  BaseUIModule* dialog = build(module::kTipsInfo, "ModuleManager::showTipInfoModule");
  if (!dialog) return nullptr;
  // The dialog is not recorded, so several can be open at once and neither getModule nor
  // removeAllModules reaches them. It is filled before show(), unlike the tips above.
  DisplayUtil::AddChild(LayerManager::TopLayer(), dialog);
  DisplayUtil::setToTop(dialog);
  if (auto* info = dynamic_cast<TipsPanelInfoModule*>(dialog)) {
    info->setContentText(title, text, buttonText);
    info->setConfirmCallback([] {});
  }
  dialog->show();
  return dialog;
}

BaseUIModule* ModuleManager::showTipAskModule(plat::Node* owner, const std::string& title,
                                              const std::string& text, const std::string& extra,
                                              const std::string& yesText, const std::string& noText,
                                              std::function<void()> onYes, std::function<void()> onNo) {
  playPanelOpen();
  BaseUIModule* dialog = build(module::kTipsAsk, "ModuleManager::showTipAskModule");
  // When the build fails, both callbacks are dropped unrun, so a caller that waits for an answer
  // must check for null.
  if (!dialog) return nullptr;
  DisplayUtil::AddChild(LayerManager::TopLayer(), dialog);
  DisplayUtil::setToTop(dialog);
  if (auto* ask = dynamic_cast<TipsPanelAskModule*>(dialog)) {
    ask->setContentText(title, text, extra, yesText, noText);
    ask->setOnYes(std::move(onYes));
    ask->setOnNo(std::move(onNo));
    ask->setOwner(owner);
  }
  dialog->show();
  return dialog;
}

BaseUIModule* ModuleManager::showGameFuncOpenModule() {
  ModuleManager* self = Instance();
  GameFuncModel* funcs = GameFuncModel::Instance();
  // Without a window class for it the queue is kept for when there is one.
  if (!self || !funcs || !self->hasBuilder(kFuncOpenBuilder)) return nullptr;
  // The row is taken after the checks above, so a missing registry, model or builder costs no
  // queued row.
  const GameFuncOpenTemplate* row = funcs->popCurOpenData();
  if (!row) return nullptr;
  plat::log("[ModuleManager::showGameFuncOpenModule ]");
  // build() compares types here as well, so the pop-up class must report kNone as its module type.
  // It is not recorded, and a second call does not raise the first pop-up but builds one for the
  // next row.
  BaseUIModule* popup = self->build(kFuncOpenBuilder, "ModuleManager::showGameFuncOpenModule");
  if (!popup) return nullptr;
  DisplayUtil::AddChild(LayerManager::PanelLv3Layer(), popup);
  DisplayUtil::setToTop(popup);
  if (auto* opened = dynamic_cast<GameFuncOpenModule*>(popup)) opened->setData(row);
  popup->show();
  return popup;
}

}  // namespace zarn
