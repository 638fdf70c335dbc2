/*
 * Drives the tutorial: bus events and the stored progress pick a config row, startGuide hands it
 * to one overlay, and endGuide records the finished step, then starts the row that follows it or
 * closes the overlay. Where a step points is worked out by setupGuide, which looks up the
 * overlay's finder id in a table and runs that row against the HUD or an open window. init must
 * fill the table before setupGuide can find a target, and tryToGuide must join the bus before
 * events arrive. Finished ids, trigger lists and flags live in GuideModel, which is saved from
 * here.
 */
#include "ui/shell/GuideManager.h"

#include <cstdio>

#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "data/GameFuncModel.h"
#include "net/protocol/HumanCGMessage.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "battle/FightModule.h"
#include "battle/ui/FightFace.h"
#include "ui/campaign/ExpeditionModule.h"
#include "ui/campaign/ExpeditionShopModule.h"
#include "ui/campaign/MissionModule2.h"
#include "ui/campaign/MissionNpcModule.h"
#include "ui/campaign/QuestModule.h"
#include "ui/campaign/WorldMapBars.h"
#include "ui/campaign/WorldModule.h"
#include "ui/campaign/WorldPlayersModule.h"
#include "ui/city/airforce/AirForceArrayView.h"
#include "ui/city/airforce/AirForceListView.h"
#include "ui/city/airforce/AirForceResearchConfirmModule.h"
#include "ui/city/airforce/KongjunjidiModule.h"
#include "ui/city/army/ArmyModule.h"
#include "ui/city/army/ArrayPickers.h"
#include "ui/city/army/PetManagerModule.h"
#include "ui/city/army/ResearchSoldierTab.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/city/building/JunxiaoModule.h"
#include "ui/city/officer/ChoosePetModule.h"
#include "ui/city/officer/PetManagerTab.h"
#include "ui/city/officer/TechManagerTab.h"
#include "ui/city/soldier/SoldierManagerModule.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/JumpUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GameFuncOpenModule.h"
#include "ui/shell/GuideModule.h"
#include "ui/shell/MainFaceModule.h"
#include "ui/shell/NGuideModule.h"
#include "ui/shell/SpGuideModule.h"
#include "ui/store/ActivityModule.h"
#include "ui/store/ItemGetAllModule.h"
#include "ui/store/ShopModule.h"

namespace zarn {
namespace {

using Where = GuideFinder::Where;
using Ready = GuideFinder::Ready;

// May be null, so the helpers below test it and quietly do nothing without a window manager.
ModuleManager* windows() { return ModuleManager::Instance(); }

MainFaceModule* hud() {
  ModuleManager* m = windows();
  return m ? m->getModule<MainFaceModule>(module::kMainFace) : nullptr;
}

void openModule(ModuleType type) {
  if (ModuleManager* m = windows()) m->showModule(type);
}

void openBuilding(ModuleType type, short building, int tab) {
  if (ModuleManager* m = windows()) m->showBuildingModule(type, building, tab);
}

void removeAll() {
  if (ModuleManager* m = windows()) m->removeAllModules();
}

// The unnamed arguments match GuideFinder::prepare. Used by the rows whose buttons sit inside
// scroll_btns, to put the strip at position 0 before they are pointed at.
void scrollHud(int, int) {
  if (MainFaceModule* face = hud()) face->resetScrollBtnsPos(0);
}

// Opens the HUD's activity panel, then closes every open window.
void openActivityPanel(int, int) {
  if (MainFaceModule* face = hud()) face->setActivityNodeState(true);
  removeAll();
}

// A battle panel counts only while it exists and is visible.
plat::Node* shownPanel(plat::Node* panel) { return panel && panel->isVisible() ? panel : nullptr; }

// The finder's arguments name this window's open form.
std::function<void(int, int)> opens(ModuleType type) {
  // The type is captured by value because the function is kept in the table long after this call
  // returns.
  return [type](int, int) { openModule(type); };
}

std::function<void(int, int)> opensBuilding(ModuleType type, short building, int tab) {
  return [type, building, tab](int, int) { openBuilding(type, building, tab); };
}

// A plain function pointer, so the lambdas given to on<T> must capture nothing; what they need
// comes in through a1 and a2.
template <typename T>
using Operation = plat::Node* (*)(T* window, int a1, int a2);

// An operation of a window of class T; a window of another class finds nothing.
template <typename T>
std::function<plat::Node*(BaseUIModule*, int, int)> on(Operation<T> op) {
  // The cast also turns a null window into null, so an operation can use its window without a
  // test.
  return [op](BaseUIModule* window, int a1, int a2) -> plat::Node* {
    auto* typed = dynamic_cast<T*>(window);
    return typed ? op(typed, a1, a2) : nullptr;
  };
}

// Only once the window's opening animation is over.
template <typename T>
std::function<plat::Node*(BaseUIModule*, int, int)> afterAnimation() {
  // Null while the animation runs leaves a kFound row not ready, so the step waits instead of
  // pointing at a moving button.
  return on<T>([](T* window, int, int) -> plat::Node* {
    return window->isAniOver() ? window->getContentRoot() : nullptr;
  });
}

// The building number that the kJunxiao rows also open with.
constexpr short kAcademyBuilding = 7;

// The finder argument is an int but the manager takes a short, so building ids must fit in a
// short.
BaseUIModule* buildingWindow(int building) {
  ModuleManager* m = windows();
  return m ? m->getBuildingModuleByBID(static_cast<short>(building)) : nullptr;
}

void openBuildingById(short building) {
  if (ModuleManager* m = windows()) m->showBuildingModule(building, LayerManager::ModuleLayer());
}

bool visible(const plat::Node* node) { return node && node->isVisible(); }

}  // namespace

// The bus may already be gone when this singleton is destroyed.
GuideManager::~GuideManager() {
  if (ResponderManager::Instance()) ResponderManager::remove(this);
}

// Keep this list in step with the switch below: an id listed without a case is ignored, and a case
// without its id here is not subscribed to.
void GuideManager::listResponder() {
  m_responderIds = {kEventLoadNewbieGuideData, kEventBuildingLevel, kEventEnemyBeaten, kEventCityStars,
                    kEventPetHireable,        kEventSoldierResearchable};
}

// Each case reads the arguments in the types its event was sent with, then asks the model for a
// chain matching those values. No match leaves row null and nothing starts. The progress event
// carries nothing that is read here, so its case ends the argument list itself and leaves early.
void GuideManager::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  GuideModel* model = GuideModel::Instance();
  const GuideConfigRow* row = nullptr;
  int first = 0;
  int second = 0;
  switch (id) {
    case kEventLoadNewbieGuideData:
      va_end(args);
      doGuide();
      return;
    case kEventBuildingLevel:
      readEvent<kEventBuildingLevel>(args, first, second);
      // Runs whether or not a chain matches: the function data is updated first, then the pop-up
      // for newly opened functions is asked for.
      if (GameFuncModel* funcs = GameFuncModel::Instance()) funcs->updateCurFuncOpenData(first, second, true);
      ModuleManager::showGameFuncOpenModule();
      if (model) row = model->getType2Guide(first, second);
      break;
    case kEventEnemyBeaten:
      readEvent<kEventEnemyBeaten>(args, first);
      if (model) row = model->getType3Guide(first);
      break;
    case kEventCityStars:
      readEvent<kEventCityStars>(args, first, second);
      if (model) row = model->getType4Guide(first, second);
      break;
    case kEventPetHireable:
      readEvent<kEventPetHireable>(args, first);
      if (model) row = model->getType6Guide(first);
      break;
    case kEventSoldierResearchable:
      readEvent<kEventSoldierResearchable>(args, first);
      if (model) row = model->getType7Guide(first);
      break;
    default:
      break;
  }
  va_end(args);
  // A match goes to the overlay even when another step is on it; there is no queue here.
  if (row) startGuide(*row);
}

// Later calls return at once, so the table stays as the first call built it.
void GuideManager::init() {
  if (isInited) return;
  isInited = true;
  guideFinders.clear();
  addFinders();
}

// Leaves the finder table and the model's isGuideStarted as they are. Until that flag is cleared
// elsewhere, tryToGuide does nothing, so the new connection's start depends on it.
void GuideManager::reset() {
  closeOverlay();
  if (ResponderManager::Instance()) ResponderManager::remove(this);
}

void GuideManager::tryToGuide() {
  GuideModel* model = GuideModel::Instance();
  if (!model || model->isGuideStarted) return;
  model->initDatas();
  // Joined before the request below goes out, so the reply event finds a listener.
  if (ResponderManager::Instance()) ResponderManager::add(this);
  model->isGuideStarted = true;
  // The overlay goes up without a step and covers the wait. doGuide later gives it a row or closes
  // it, and onProgressTimeout closes it when no reply comes.
  showGuide();
  sendRequest<HumanRequests::CG_LOAD_NEWBIE_GUIDE_DATA>();
}

// Three outcomes: a player with no finished step starts at row 1001, one who stopped inside the
// first line resumes it, and anyone else has the line marked finished and the overlay closed. A
// missing config row also drops to the last outcome, so the player is not left behind an empty
// overlay.
void GuideManager::doGuide() {
  GuideModel* model = GuideModel::Instance();
  if (!model) return;
  model->curGuideConfig = nullptr;
  if (model->finishedGuideIds.empty()) {
    model->curGuideConfig = GuideModel::getGuideConfig(1001);
    if (model->curGuideConfig) {
      // Folds the activity panel before the first step; the finders that need it open it
      // themselves.
      if (MainFaceModule* face = hud()) face->setActivityNodeState(false);
      startGuide(*model->curGuideConfig);
      return;
    }
  } else {
    // endGuide appends, so the last id is the step finished most recently. The list is not empty
    // in this branch, which back() requires.
    const GuideConfigRow* last = GuideModel::getGuideConfig(model->finishedGuideIds.back());
    if (last && last->guildType == GuideModel::kTypeFirstLine && !model->isType1GuideFinished) {
      plat::log("[recover guide->id = %d]", last->id);
      if (const GuideConfigRow* next = GuideModel::getGuideConfig(last->nextStepId)) {
        // A step may depend on a window that was open before the connection ended, so its row can
        // name an earlier step to restart from. If 1005 was finished last, its next is 1006 and
        // 1006 has reverseStepId 1004, the player resumes at 1004; with no row for that id, at
        // 1006.
        const GuideConfigRow* resume = GuideModel::getGuideConfig(next->reverseStepId);
        startGuide(resume ? *resume : *next);
        return;
      }
    }
  }
  // Reached when there is nothing to resume. The test keeps an already finished line from being
  // saved again at each login.
  if (!model->isType1GuideFinished) {
    model->setIsType1GuideFinished(true);
    model->saveData();
  }
  closeOverlay();
  ResponderManager::dispatch<kEventTutorialNotResumed>();
}

// Without a guide layer, or when the overlay fails to initialise, showGuide leaves the pointer
// null and the step is dropped without being recorded as finished.
void GuideManager::startGuide(const GuideConfigRow& row) {
  showGuide();
  if (!m_pNGuideModule) return;
  plat::log("startGuide:id= %d ,targetA= %s", row.id, row.targetA.c_str());
  m_pNGuideModule->setData(row);
}

void GuideManager::endGuide(const GuideConfigRow& done) {
  GuideModel* model = GuideModel::Instance();
  if (!model) return;
  // The row may live in the overlay that the next lines replace or close.
  const GuideConfigRow row = done;
  // Recorded before the next step starts, because doGuide resumes from the last id in this list.
  model->finishedGuideIds.push_back(row.id);
  // A triggered row leaves its list once done, so the same event does not start it again.
  // First-line rows have no such list and fall to the default.
  switch (row.guildType) {
    case GuideModel::kTypeBuildingLevel: model->removeType2Guide(row.id); break;
    case GuideModel::kTypeEnemyBeaten: model->removeType3Guide(row.id); break;
    case GuideModel::kTypeStarTotal: model->removeType4Guide(row.id); break;
    case GuideModel::kTypePetAvailable: model->removeType6Guide(row.id); break;
    case GuideModel::kTypeSoldierAvailable: model->removeType7Guide(row.id); break;
    default: break;
  }
  // A nextStepId without a row ends the chain. For the first line this also sets the finished
  // flag, which stops doGuide from resuming it.
  if (const GuideConfigRow* next = GuideModel::getGuideConfig(row.nextStepId)) {
    startGuide(*next);
  } else {
    if (row.guildType == GuideModel::kTypeFirstLine && !model->isType1GuideFinished)
      model->setIsType1GuideFinished(true);
    closeOverlay();
  }
  // Saved last, so the finished id and the first-line flag go out together.
  model->saveData();
}

// Reuses the overlay when there is one, so there is at most one held here. On failure the pointer
// stays null, which callers must test.
void GuideManager::showGuide() {
  if (m_pNGuideModule) {
    m_pNGuideModule->setVisible(true);
    return;
  }
  LayerManager* layers = LayerManager::Instance();
  plat::Node* layer = layers ? layers->guideLayer() : nullptr;
  if (!layer) return;
  auto* overlay = new NGuideModule();
  // Nothing else holds the overlay yet, so a failed one is deleted directly rather than released.
  if (!overlay->init()) {
    delete overlay;
    return;
  }
  // From here the layer's child list keeps the overlay alive. m_pNGuideModule owns nothing and has
  // to be cleared when the overlay goes.
  overlay->autorelease();
  layer->addChild(overlay);
  m_pNGuideModule = overlay;
}

void GuideManager::removeGuide() { closeOverlay(); }

// The pointer is cleared before remove runs, so code called from it already sees no overlay and
// cannot close it twice.
void GuideManager::closeOverlay() {
  NGuideModule* overlay = m_pNGuideModule;
  m_pNGuideModule = nullptr;
  if (overlay) overlay->remove();
}

// Neither marks the first line finished nor leaves the bus: a late reply still reaches doGuide,
// which can put up a new overlay.
void GuideManager::onProgressTimeout() {
  plat::log("[GuideManager] no tutorial progress arrived; the overlay is removed");
  closeOverlay();
}

bool GuideManager::setupGuide(NGuideModule* overlay) {
  // Starts true so that a step whose finder id has no row, such as 35, is shown without a target
  // instead of waiting forever.
  bool ready = true;
  plat::Node* target = nullptr;
  if (const GuideFinder* finder = getFinder(overlay->getFinderId()))
    target = runFinder(*finder, ready, overlay->getTargetArg1(), overlay->getTargetArg2());
  // Set even when null, so a target from an earlier run is not kept after its window closed.
  overlay->setTarget(target);
  return ready;
}

// Uses find because indexing the map would add an empty row for an unknown id.
const GuideFinder* GuideManager::getFinder(int id) const {
  auto it = guideFinders.find(id);
  return it == guideFinders.end() ? nullptr : &it->second;
}

// Readiness and target are separate results. A kAlways row can be ready with no target, and a
// hidden button can be returned while not ready. The row's side effects happen again on each call,
// so prepare, open and found must bear being repeated.
plat::Node* GuideManager::runFinder(const GuideFinder& f, bool& ready, int a1, int a2) {
  // Decided before the early returns, so each of them leaves a defined value: true for kAlways,
  // false for the rest.
  ready = f.ready == Ready::kAlways;
  // Runs before the search, so a panel opened or a strip scrolled here is already in place when
  // the path is looked up.
  if (f.prepare) f.prepare(a1, a2);
  if (f.where == Where::kNoTarget) return nullptr;
  plat::Node* target = nullptr;
  // HUD rows use neither type, lookup nor open; the HUD is fetched directly.
  if (f.where == Where::kHudBottom || f.where == Where::kHudTop) {
    MainFaceModule* face = hud();
    if (!face) return nullptr;
    target = DisplayUtil::FindChildByName(f.where == Where::kHudTop ? face->getTopNode() : face->getBottomNode(),
                                          f.path);
  } else {
    ModuleManager* m = windows();
    // A lookup wins over type, which is why the rows that have one carry kNone.
    BaseUIModule* window = f.lookup ? f.lookup(a1) : m ? m->getModule(f.type) : nullptr;
    if (!window) {
      // The window is not searched in the same call; a later run finds it open and goes on.
      // Without an open function the row simply waits.
      if (f.open) f.open(a1, a2);
      return nullptr;
    }
    switch (f.where) {
      case Where::kContent: target = window->getContentNode(f.path); break;
      case Where::kBackground: target = window->getBgNode(f.path); break;
      case Where::kWindow: target = DisplayUtil::FindChildByName(window, f.path); break;
      case Where::kOperation: {
        plat::Node* base = f.operation ? f.operation(window, a1, a2) : nullptr;
        // With an empty path the operation's node is itself the target, as in row 68. With a path,
        // as in row 8, the button is searched for below it; a null base skips the search.
        target = base && *f.path ? DisplayUtil::FindChildByName(base, f.path) : base;
        break;
      }
      default: break;
    }
    // Tested before the null-target return below, so a list that arrived empty can still make the
    // step ready.
    if (f.readyIn && f.readyIn(window)) ready = true;
  }
  if (!target) return nullptr;
  // The row's rule has the last word once a target exists: kFoundVisible and kFoundEnabledButton
  // overwrite ready, so a target that is hidden, disabled or not a button makes the step wait.
  switch (f.ready) {
    case Ready::kAlways: break;
    case Ready::kFound: ready = true; break;
    case Ready::kFoundVisible: ready = target->isVisible(); break;
    case Ready::kFoundEnabledButton: {
      auto* button = dynamic_cast<plat::ui::Button*>(target);
      ready = button && button->isEnabled() && button->isVisible();
      break;
    }
  }
  // Skipped when the step is ready without a target, since the return above comes first.
  if (ready && f.found) f.found(a1, a2);
  return target;
}

// Does nothing while a forced step is on screen. The flag is saved before the window is asked for,
// so the tip counts as shown even if the window does not open.
void GuideManager::showFirstFailedSpGuide() {
  if (getNGuideModule()) return;
  GuideModel* model = GuideModel::Instance();
  if (model) {
    model->isFirstFailedTipShow = true;
    model->saveData();
  }
  ModuleManager* m = windows();
  if (!m) return;
  if (auto* menu = dynamic_cast<GuideModule*>(m->showModuleInLayer(module::kGuide, LayerManager::BattleLayer())))
    menu->setType(1);
}

void GuideManager::showSpGuide(int id) {
  plat::log("[GuideManager] special help %d", id);
  ModuleManager* m = windows();
  if (!m) return;
  auto* panel = dynamic_cast<SpGuideModule*>(m->showModuleInLayer(module::kSpGuide, LayerManager::PanelLayer()));
  const auto* table = HelpSpecialFuncTemplate::Instance();
  // May be null for an unknown id or a missing table; the panel is still opened and gets the null
  // row.
  const HelpSpecialFuncTemplate* row = table ? table->get(id) : nullptr;
  if (!panel) return;
  // Holds the panel until open returns, in case it closes itself meanwhile.
  plat::RefGuard keep(panel);
  panel->open(id, row);
}

// A second row with the same id replaces the first.
void GuideManager::add(GuideFinder finder) {
  const int id = finder.id;
  guideFinders[id] = std::move(finder);
}

// The table: one row per finder id (35 and 41 have none).
void GuideManager::addFinders() {
  // Returns the entry inside the map, not the local row, so callers can fill in the functions
  // afterwards. Map entries do not move when others are added, so a pointer such as quest stays
  // usable while later rows go in.
  auto row = [this](int id, ModuleType type, Where where, const char* path, Ready ready = Ready::kFound) {
    GuideFinder f;
    f.id = id;
    f.type = type;
    f.where = where;
    f.path = path;
    f.ready = ready;
    add(f);
    return &guideFinders[id];
  };
  using namespace module;
  row(1, kMainFace, Where::kHudBottom, "node_bottom.scroll_btns.btn_array", Ready::kAlways)->prepare = scrollHud;
  row(2, kMainFace, Where::kHudBottom, "node_bottom.scroll_btns.btn_quest", Ready::kAlways)->prepare = scrollHud;
  // The panel is opened first, and the step then waits until the button is visible.
  row(3, kMainFace, Where::kHudTop, "node_activity.btn_3", Ready::kFoundVisible)->prepare = openActivityPanel;
  // With a1 = 12 the jump string is "26;12"; 0 means no jump. The longest int still fits the 32
  // bytes. The row is ready at once and leaves no target.
  row(4, kNone, Where::kNoTarget, "", Ready::kAlways)->prepare = [](int a1, int) {
    if (a1 == 0) return;
    char jump[32];
    std::snprintf(jump, sizeof jump, "26;%d", a1);
    JumpUtil::DoJump(jump, "");
  };
  // Closes the open windows once the button is found, so they do not lie over it.
  row(5, kMainFace, Where::kHudBottom, "node_bottom.btn_world")->found = [](int, int) { removeAll(); };
  row(6, kMainFace, Where::kHudBottom, "node_bottom.btn_mission");
  GuideFinder* quest = row(7, kQuest, Where::kOperation, "btn_goto");
  quest->open = opens(kQuest);
  quest->operation = on<QuestModule>([](QuestModule* w, int a1, int) { return w->getQuestItemNode(a1); });
  // Shares row 7's operation but has no open: it waits for the quest window rather than bringing
  // it up.
  row(8, kQuest, Where::kOperation, "btn_finish")->operation = quest->operation;
  row(9, kJungongchang, Where::kWindow, "Layer.tab.tab_2")->open = opensBuilding(kJungongchang, 2, 1);
  row(10, kJungongchang, Where::kWindow, "Layer.tab.tab_3")->open = opensBuilding(kJungongchang, 2, 1);
  row(11, kArmy, Where::kWindow, "Layer.tab.tab_1")->open = opens(kArmy);
  row(12, kArmy, Where::kWindow, "Layer.tab.tab_2")->open = opens(kArmy);
  row(13, kArmy, Where::kWindow, "Layer.tab.tab_3")->open = opens(kArmy);
  // The battle result and deployment panels are the battle screen's.
  const auto resultWindow = on<FightModule>([](FightModule* w, int, int) { return shownPanel(w->getResultUI()); });
  row(14, kFight, Where::kOperation, "Layer.button.btn_home")->operation = resultWindow;
  row(15, kFight, Where::kOperation, "Layer.button.btn_close")->operation = resultWindow;
  // Like other rows without open, this one stays not ready until the player or an earlier step
  // opens the window.
  row(16, kMission, Where::kWindow, "Layer.node_token.btn_token");
  // Waits for the attack button to be enabled as well as visible, so the player is not sent to a
  // button that cannot be pressed.
  row(17, kMission, Where::kOperation, "btn_attack", Ready::kFoundEnabledButton)->operation =
      on<MissionModule2>([](MissionModule2* w, int, int) -> plat::Node* {
        // The marker of a map still loading is the last map's.
        if (w->isMapLoading()) return nullptr;
        MissionMapCity* cities = w->getCityLayer();
        return cities ? cities->getMarker() : nullptr;
      });
  // Rows 18 and 19, and others below without an operation, get theirs at the end of this function.
  // Until then they find nothing.
  row(18, kArmy, Where::kOperation, "")->open = opens(kArmy);
  row(19, kArmy, Where::kOperation, "")->open = opens(kArmy);
  row(20, kWorld, Where::kOperation, "Node.btn_city")->operation =
      on<WorldModule>([](WorldModule* w, int a1, int) -> plat::Node* { return w->getCityBtn(a1); });
  // Once the city's button exists, the map is moved to that city so the target comes into view.
  // Set by index because the chained assignment above already used the returned pointer.
  guideFinders[20].found = [](int a1, int) {
    ModuleManager* m = windows();
    if (auto* world = m ? m->getModule<WorldModule>(module::kWorld) : nullptr) world->setPosToCity(a1);
  };
  // The bar's layout holds the buttons; not while the bar slides in, as its
  // buttons are still moving.
  auto bottomBar = on<WorldModule>([](WorldModule* w, int, int) -> plat::Node* {
    WorldBottomUI* bar = w->getBottomUI();
    return visible(bar) && bar->isReady() ? bar->getNode() : nullptr;
  });
  row(21, kWorld, Where::kOperation, "btn_1")->operation = bottomBar;
  row(22, kWorld, Where::kOperation, "btn_2")->operation = bottomBar;
  row(23, kWorld, Where::kOperation, "btn_3")->operation = bottomBar;
  row(24, kKongjunjidi, Where::kWindow, "Layer.tab.tab_2")->open = opensBuilding(kKongjunjidi, 14, 1);
  row(25, kKongjunjidi, Where::kWindow, "Layer.tab.tab_3");
  row(26, kKongjunjidi, Where::kOperation, "");
  row(27, kKongjunjidi, Where::kOperation, "Node.btn_set");
  row(28, kExpedition, Where::kOperation, "btn_attack")->operation =
      on<ExpeditionModule>([](ExpeditionModule* w, int, int) -> plat::Node* {
        plat::Node* map = w->getMissionMap();
        return visible(map) ? map : nullptr;
      });
  row(29, kExpedition, Where::kOperation, "btn")->operation =
      on<ExpeditionModule>([](ExpeditionModule* w, int, int) -> plat::Node* {
        plat::Node* box = w->getBonusBox();
        return visible(box) ? box : nullptr;
      });
  row(30, kExpedition, Where::kContent, "btn_shop");
  row(31, kArmy, Where::kOperation, "Node.btn_creat");
  row(32, kBuildArmy, Where::kContent, "btn_upgrade");
  row(33, kChooseArmy, Where::kOperation, "Node.btn_up");
  // Shared by rows 34 and 71, which look for different buttons in the same cell.
  auto soldierCell = on<JungongchangModule>(
      [](JungongchangModule* w, int a1, int) -> plat::Node* { return w->getRSoldierItem(a1); });
  GuideFinder* factory = row(34, kJungongchang, Where::kOperation, "Node.btn_get");
  // Opens with tab 2, where rows 9 and 10 open the same building with tab 1.
  factory->open = opensBuilding(kJungongchang, 2, 2);
  factory->operation = soldierCell;
  // Serves any building popup: with a1 = 7 the lookup gives building 7's window, the operation its
  // tab 1 view, and the path the upgrade button there. The cast to the base class accepts each
  // derived window.
  GuideFinder* upgrade = row(36, kNone, Where::kOperation, "Layer.btn_upgrade");
  upgrade->lookup = buildingWindow;
  upgrade->operation = on<BuildingBaseModule>(
      [](BuildingBaseModule* w, int, int) -> plat::Node* { return w->getTabView(1); });
  row(37, kAccessoryBlueprint, Where::kContent, "btn_upgrade");
  row(38, kMissionNpc, Where::kOperation, "Node.btn_attack")->operation =
      on<MissionNpcModule>([](MissionNpcModule* w, int a1, int) -> plat::Node* { return w->getMissionNpc(a1); });
  row(39, kKongjunjidi, Where::kOperation, "Node.btn_upgrade");
  row(40, kSoldierDetail, Where::kContent, "btn_get");
  row(42, kArmy, Where::kOperation, "Node.btn_get");
  row(43, kPetDetail, Where::kContent, "btn_get");
  row(44, kSoldierManager, Where::kContent, "Node.btn_lantu");
  row(45, kChooseCrew, Where::kOperation, "Node.btn_up");
  row(46, kExpeditionNpc, Where::kContent, "btn_challenge");
  row(47, kExpeditionArray, Where::kContent, "btn_battle");
  row(48, kExpeditionBonus, Where::kOperation, "node_bg.btn_yes")->operation =
      afterAnimation<ExpeditionBonusModule>();
  row(49, kWorldCity, Where::kContent, "move_node.btn_move");
  // Ready once the list arrived, even when it is empty (no target then).
  GuideFinder* players = row(50, kWorldPlayers, Where::kOperation, "Node.btn_attack");
  players->operation = on<WorldPlayersModule>([](WorldPlayersModule* w, int, int) -> plat::Node* {
    return w->isLoaded() ? w->getFirstItem() : nullptr;
  });
  players->readyIn = [](BaseUIModule* w) {
    auto* list = dynamic_cast<WorldPlayersModule*>(w);
    return list && list->isLoaded();
  };
  row(51, kMissionNpc, Where::kContent, "btn_getreward");
  row(52, kFight, Where::kOperation, "Layer.btn_start")->operation =
      on<FightModule>([](FightModule* w, int, int) { return shownPanel(w->getArrayFace()); });
  // Ready at once, with nothing to point at and nothing to prepare.
  row(53, kNone, Where::kNoTarget, "", Ready::kAlways);
  row(54, kAirForceResearchConfirm, Where::kOperation, "btn_research");
  row(55, kAirForceResearchConfirm, Where::kContent, "btn_close");
  row(56, kPetDetail, Where::kBackground, "btn_close");
  // When the popup of building a1 is gone, open brings it back, so a later run has a close button
  // to point at instead of waiting without end.
  GuideFinder* close = row(57, kNone, Where::kContent, "btn_close");
  close->lookup = buildingWindow;
  close->open = [](int a1, int) { openBuildingById(static_cast<short>(a1)); };
  // These two keep their close button in the frame around the content.
  row(58, kWorldCity, Where::kBackground, "btn_close");
  row(59, kKeyan, Where::kWindow, "Layer.tab.tab_2")->open = opensBuilding(kKeyan, 12, 2);
  row(60, kKeyan, Where::kOperation, "Node.btn_upgrade");
  // The same target and open call as row 9, under a second id.
  row(61, kJungongchang, Where::kWindow, "Layer.tab.tab_2")->open = opensBuilding(kJungongchang, 2, 1);
  row(62, kArmy, Where::kOperation, "Node.btn_upgrade");
  row(63, kSoldierManager, Where::kBackground, "btn_close");
  row(64, kJunxiao, Where::kWindow, "Layer.tab.tab_2")->open = opensBuilding(kJunxiao, 7, 1);
  row(65, kJunxiao, Where::kOperation, "Node.btn_upgrade");
  // Unlike rows 3 and 93 it does not wait for the button: the step is ready even when btn_4 is
  // hidden or not found.
  row(66, kMainFace, Where::kHudTop, "node_activity.btn_4", Ready::kAlways)->prepare = openActivityPanel;
  row(67, kActivity, Where::kOperation, "Node.bg")->operation =
      on<ActivityModule>([](ActivityModule* w, int a1, int) { return w->getActivityBtn(a1); });
  row(68, kActivity, Where::kOperation, "")->operation =
      on<ActivityModule>([](ActivityModule* w, int a1, int a2) -> plat::Node* {
        if (!w->getActivityBtn(a1)) return nullptr;  // the list is not filled yet
        // The tab must be shown before its button is asked for. With a1 = 2 and a2 = 3, tab 2 is
        // shown and getActivityItemGetBtn(2, 3) is the target itself, as the path is empty.
        w->showTab(a1);
        return w->getActivityItemGetBtn(a1, a2);
      });
  row(69, kItemGetAll, Where::kContent, "node_bg.btn_yes");
  row(70, kActivity, Where::kContent, "btn_close");
  row(71, kJungongchang, Where::kOperation, "Node.btn_upgrade")->operation = soldierCell;
  row(72, kArmy, Where::kOperation, "Node.btn_upgrade");
  row(73, kJunxiao, Where::kWindow, "Layer.tab.tab_3")->open = opensBuilding(kJunxiao, 7, 1);
  row(74, kJunxiao, Where::kOperation, "Node.click_node");
  row(75, kChoosePet, Where::kOperation, "Node.btn_ok");
  row(76, kJunxiao, Where::kOperation, "Node.size");
  row(77, kJunxiao, Where::kOperation, "");
  // Row 57 with the building fixed: both functions ignore the finder arguments and use the
  // academy's number.
  GuideFinder* academy = row(78, kNone, Where::kContent, "btn_close");
  academy->lookup = [](int) { return buildingWindow(kAcademyBuilding); };
  academy->open = [](int, int) { openBuildingById(kAcademyBuilding); };
  row(79, kTechDetail, Where::kContent, "btn_upgrade");
  row(80, kPetManager, Where::kOperation, "btn_upgrade");
  row(81, kPetDetail, Where::kContent, "btn_upgrade");
  row(82, kMainFace, Where::kHudBottom, "node_bottom.btn_maincity");
  row(83, kSoldierManager, Where::kOperation, "btn_upgrade");
  row(84, kSoldierDetail, Where::kContent, "btn_upgrade");
  row(85, kExpeditionShop, Where::kOperation, "Node.btn_buy")->operation =
      on<ExpeditionShopModule>([](ExpeditionShopModule* w, int a1, int) -> plat::Node* { return w->getShopItem(a1); });
  row(86, kExpeditionShop, Where::kWindow, "Layer.btn_close");
  row(87, kExpedition, Where::kContent, "btn_close");
  row(88, kKongjunjidi, Where::kOperation, "Node.btn_upgrade");
  row(89, kAirForceResearchConfirm, Where::kOperation, "btn_upgrade");
  row(90, kMissionNpc, Where::kContent, "btn_close");
  row(91, kMission, Where::kOperation, "")->operation =
      on<MissionModule2>([](MissionModule2* w, int a1, int) -> plat::Node* {
        MissionMapCity* cities = w->getCityLayer();
        return cities ? cities->getCityNode(a1) : nullptr;
      });
  // Opens the mission window when needed, unlike the other rows of that window.
  GuideFinder* card = row(92, kMission, Where::kOperation, "Node.icon_select");
  card->open = opens(kMission);
  card->operation = on<MissionModule2>(
      [](MissionModule2* w, int a1, int) -> plat::Node* { return w->getMissionCard(a1); });
  row(93, kMainFace, Where::kHudTop, "node_activity.btn_shopmall", Ready::kFoundVisible)->prepare =
      openActivityPanel;
  row(94, kShop, Where::kOperation, "Node.btn_buy")->operation =
      on<ShopModule>([](ShopModule* w, int a1, int) -> plat::Node* { return w->getItem(a1); });
  row(95, kShopBuy, Where::kContent, "btn_buy");
  row(96, kShop, Where::kContent, "btn_close");
  row(97, kPetManager, Where::kOperation, "btn_addexp");
  row(98, kPetAllocateExp, Where::kContent, "btn_addexp");
  row(99, kPetAllocateExp, Where::kContent, "btn_close");
  row(100, kAccessoryUpgradeInfo, Where::kContent, "btn_upgrade");
  row(101, kAccessoryUpgradeInfo, Where::kContent, "btn_close");
  row(102, kAccessoryBlueprint, Where::kContent, "btn_close");
  // This pop-up is reached through its own static pointer instead of the window manager. Null
  // means it is not up, and with no open function the step waits for it.
  GuideFinder* funcOpen = row(103, kNone, Where::kOperation, "panel_stop");
  funcOpen->lookup = [](int) -> BaseUIModule* { return GameFuncOpenModule::pInstance; };
  funcOpen->operation = afterAnimation<GameFuncOpenModule>();
  // Three ids with one behaviour, so separate steps can each name their own finder.
  for (int id : {104, 105, 106})
    row(id, kItemGetAll, Where::kOperation, "node_bg.btn_yes")->operation = afterAnimation<ItemGetAllModule>();

  // The army, officer, technology and air-force windows' own rows.
  const auto armyButton = on<ArmyModule>([](ArmyModule* w, int a1, int) -> plat::Node* { return w->getBtnArmy(a1); });
  // Each index from here on must be an id added above: indexing a missing one would silently
  // create an empty row, which getFinder would then return.
  guideFinders[18].operation = armyButton;
  guideFinders[19].operation = on<ArmyModule>([](ArmyModule* w, int a1, int) -> plat::Node* { return w->getBtnPet(a1); });
  // Rows 31 and 62 look for different buttons in the troop row chosen by a1.
  const auto troopRow = on<ArmyModule>([](ArmyModule* w, int a1, int) -> plat::Node* { return w->getRSoldierItem(a1); });
  guideFinders[31].operation = troopRow;
  guideFinders[62].operation = troopRow;
  const auto officerRow = on<ArmyModule>([](ArmyModule* w, int a1, int) -> plat::Node* { return w->getPetItem(a1); });
  guideFinders[42].operation = officerRow;
  guideFinders[72].operation = officerRow;
  // Row 26 has an empty path, so the set button is the target itself; row 27 searches for btn_set
  // below the set item.
  guideFinders[26].operation =
      on<KongjunjidiModule>([](KongjunjidiModule* w, int a1, int) -> plat::Node* { return w->getSetButton(a1); });
  guideFinders[27].operation =
      on<KongjunjidiModule>([](KongjunjidiModule* w, int a1, int) -> plat::Node* { return w->getSetItem(a1); });
  // Rows 39 and 88 carry the same path too, so they find the same button for the same a1.
  const auto researchRow =
      on<KongjunjidiModule>([](KongjunjidiModule* w, int a1, int) -> plat::Node* { return w->getResearchItem(a1); });
  guideFinders[39].operation = researchRow;
  guideFinders[88].operation = researchRow;
  guideFinders[33].operation =
      on<ChooseArmyModule>([](ChooseArmyModule* w, int a1, int) -> plat::Node* { return w->getChooseArmyItem(a1); });
  guideFinders[45].operation =
      on<ChooseCrewModule>([](ChooseCrewModule* w, int a1, int) -> plat::Node* { return w->getChoosePetItem(a1); });
  guideFinders[75].operation =
      on<ChoosePetModule>([](ChoosePetModule* w, int a1, int) -> plat::Node* { return w->getChoosePetItem(a1); });
  guideFinders[60].operation = on<KeyanModule>([](KeyanModule* w, int a1, int) -> plat::Node* { return w->getTechItem(a1); });
  guideFinders[65].operation = on<JunxiaoModule>([](JunxiaoModule* w, int a1, int) -> plat::Node* { return w->getPetItem(a1); });
  guideFinders[74].operation = on<JunxiaoModule>([](JunxiaoModule* w, int a1, int) -> plat::Node* { return w->getTrainingPetBtn(a1); });
  guideFinders[76].operation = on<JunxiaoModule>([](JunxiaoModule* w, int a1, int) -> plat::Node* { return w->getTrainingModeItem(a1); });
  // Row 77 has an empty path, so this button is the target itself, while rows 65, 74 and 76 search
  // below what their operations return.
  guideFinders[77].operation = on<JunxiaoModule>([](JunxiaoModule* w, int a1, int) -> plat::Node* { return w->getTrainingBtn(a1); });
  // The operation supplies the window's content, and the row's path then picks the research or the
  // upgrade button in it.
  const auto researchLayout = on<AirForceResearchConfirmModule>(
      [](AirForceResearchConfirmModule* w, int, int) -> plat::Node* { return w->getContent(); });
  guideFinders[54].operation = researchLayout;
  guideFinders[89].operation = researchLayout;
  // Rows 80 and 97 search the officer window's panel layout, for the upgrade and the experience
  // button. A null layout keeps them waiting.
  const auto officerPanel =
      on<PetManagerModule>([](PetManagerModule* w, int, int) -> plat::Node* { return w->getPanelLayout(); });
  guideFinders[80].operation = officerPanel;
  guideFinders[97].operation = officerPanel;
  guideFinders[83].operation =
      on<SoldierManagerModule>([](SoldierManagerModule* w, int, int) -> plat::Node* { return w->getPanelLayout(); });
}

}  // namespace zarn
