/*
 * Opens windows the way a player reaches them, and finds, scrolls to and test-presses the controls
 * inside them. Two tables of doors say which button leads to which scene or window, and they also
 * decide what the plain city sweep leaves out. A scene has to be open before the windows over it
 * can be, and the enemies' window before an attack. Scrolling records each view's former place in
 * a ScrollMemory, which the caller restores afterwards. Test presses share one touch id and are
 * cancelled, not lifted, and the checks answer with an empty string for success or with the reason
 * for failure.
 */
#include "tools/host/WindowSweep.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "battle/FightModule.h"
#include "battle/ui/FightAirForceItem.h"
#include "battle/ui/FightFace.h"
#include "core/LayerManager.h"
#include "data/template/EconomyTemplates.h"
#include "data/template/GuideTemplates.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/TouchInjector.h"
#include "platform/ui/PageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UI.h"
#include "tools/host/RoadPlayer.h"
#include "tools/loopback/AccountBook.h"
#include "ui/campaign/MissionModule2.h"
#include "ui/campaign/MissionNpcModule.h"
#include "ui/campaign/WorldModule.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/city/building/QueueListModule.h"
#include "ui/city/officer/PetDetailModule.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/BaseTabsModule.h"
#include "ui/framework/BaseTabsUIModule.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsBuyTokenModule.h"
#include "ui/framework/TipsPanelAskModule.h"
#include "ui/framework/TipsPanelInfoModule.h"
#include "ui/framework/TipsResNotice.h"
#include "ui/shell/GuideManager.h"
#include "ui/shell/MainCityModule.h"
#include "ui/shell/MainFaceModule.h"

namespace zarn::sweep {
namespace {

// A touch id no test or road uses, so a press here never meets theirs.
constexpr int kSweepTouch = 9;
// The account the way into the city logs in with, and its headquarters.
constexpr const char* kSweepAccount = "tester";
// The building type openEveryScene() looks for in the account's buildings.
constexpr short kHeadquarters = 1;
constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 1136;

// The windows a scene opens over itself, each by a button on one of the
// scene's parts.
enum ScenePart { kSceneContent, kWorldTop, kWorldBottom, kCityMarker };
// The path is followed from the node that scenePart() returns for the part, not from the scene's
// root.
struct OverSceneDoor {
  ModuleType type;
  ModuleType scene;
  ScenePart part;
  const char* path;
};
// The order of rows within a scene is the order overSceneTypes() returns. A row here also takes
// its window out of cityWindowTypes(), because isSweptAway() asks this table.
constexpr OverSceneDoor kOverSceneDoors[] = {
    {module::kMissionNpc, module::kMission, kCityMarker, "btn_attack"},
    {module::kWorldCity, module::kWorld, kWorldBottom, "btn_1"},
    {module::kWorldPlayers, module::kWorld, kWorldBottom, "btn_2"},
    {module::kWorldMine, module::kWorld, kWorldBottom, "btn_3"},
    {module::kWorldRevenge, module::kWorld, kWorldTop, "btn_revenge"},
    {module::kWorldMatch, module::kWorld, kWorldTop, "btn_score"},
    {module::kExpeditionRule, module::kExpedition, kSceneContent, "btn_info"},
    {module::kExpeditionShop, module::kExpedition, kSceneContent, "btn_shop"},
};

// Null means the type has no door here; otherwise the pointer is into the constant table and stays
// valid.
const OverSceneDoor* doorOver(ModuleType type) {
  for (const OverSceneDoor& door : kOverSceneDoors)
    if (door.type == type) return &door;
  return nullptr;
}

// 0 when the window opens over the city.
ModuleType sceneOf(ModuleType type) {
  // Since 0 stands for the city, a scene named in the table must have a type other than 0.
  const OverSceneDoor* door = doorOver(type);
  return door ? door->scene : 0;
}

// Gives null when the scene is of another class than the part belongs to, or when that part does
// not exist yet, so callers test the result before tapping.
plat::Node* scenePart(BaseUIModule* scene, ScenePart part) {
  if (part == kSceneContent) return scene->getContentRoot();
  if (auto* world = dynamic_cast<WorldModule*>(scene)) {
    if (part == kWorldTop && world->getTopUI()) return world->getTopUI()->getNode();
    if (part == kWorldBottom && world->getBottomUI()) return world->getBottomUI()->getNode();
  }
  if (auto* missions = dynamic_cast<MissionModule2*>(scene))
    if (part == kCityMarker && missions->getCityLayer()) return missions->getCityLayer()->getMarker();
  return nullptr;
}

bool isSweptAway(ModuleType type) {
  switch (type) {
    case module::kMainCity:    // the scene under everything
    case module::kMainFace:    // the HUD over it, swept as it stands
    case module::kLogin:       // the login screens have the login scene
    case module::kPCLogin:
    case module::kFight:       // the battle HUD needs a battle
    case module::kWorld:       // scenes of their own, in place of the city
    case module::kMission:
    case module::kExpedition:
    case module::kNetRequest:  // the request veil: no control, only a wait
      return true;
    // Negative types are left out too. As an example of the second test, kWorldCity has the world
    // as its scene and is therefore not opened over the city.
    default:
      // Those a scene opens over itself are swept there.
      return type < 0 || sceneOf(type) != 0;
  }
}

// The scenes' buttons on the HUD: on its bottom bar, or in the top node's
// activity group.
struct SceneDoor {
  ModuleType type;
  bool onTop;
  const char* path;
};
// hudSceneTypes() returns the scenes in this order, and the flag picks the node each path starts
// from: the HUD's top node or its bottom one.
constexpr SceneDoor kSceneDoors[] = {
    {module::kWorld, false, "node_bottom.btn_world"},
    {module::kMission, false, "node_bottom.btn_mission"},
    {module::kExpedition, true, "node_activity.btn_3"},
};

// The lower edges belong to the screen and the upper ones do not: x = 0 is on it, x = 640 is off.
bool onScreen(const plat::Vec2& point) {
  return point.x >= 0 && point.y >= 0 && point.x < kScreenWidth && point.y < kScreenHeight;
}

// The casts cut towards zero, so a point at (12.8, -0.5) reads as (12, 0) although onScreen()
// refuses it.
std::string at(const plat::Vec2& point) {
  return "(" + std::to_string(static_cast<int>(point.x)) + ", " + std::to_string(static_cast<int>(point.y)) + ")";
}

// One hidden parent is enough to hide a node whose own flag says visible. A null node counts as
// shown.
bool shownToTheTop(const plat::Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

// The first clipping parent (a scroll view's list, a clipping panel) the
// point lies outside of; null when it is inside every one.
const plat::Node* clipperOf(const plat::Node* node, const plat::Vec2& point) {
  // Starts at the parent, so a node is never reported as clipped by itself, and the innermost
  // clipper is the one returned.
  for (const plat::Node* up = node->getParent(); up; up = up->getParent()) {
    auto* layout = dynamic_cast<const plat::ui::Layout*>(up);
    if (!layout || !layout->isClippingEnabled()) continue;
    const plat::Size& size = up->getContentSize();
    // The point is in world space; in the parent's own space it can be held against the content
    // size, wherever the parent stands and however it is scaled.
    plat::Vec2 local = up->convertToNodeSpace(point);
    if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height) return up;
  }
  return nullptr;
}

// Moves the scroll view so that the point comes to the middle of its box,
// as far as its content goes; false when it cannot move that way.
bool scrollTowards(plat::ui::ScrollView* scroll, plat::Node* node, const plat::Vec2& point, ScrollMemory& memory) {
  // Noted before anything moves. The -1 marks a view that is put back by position; a page view
  // gets its page number instead.
  ScrollMemory::Place place{scroll, scroll->getInnerContainerPosition(), -1};
  // Asked first because a page view is a scroll view as well, but is moved by whole pages.
  if (auto* pages = dynamic_cast<plat::ui::PageView*>(scroll)) {
    const std::vector<plat::ui::Widget*> list = pages->getPages();
    for (std::size_t i = 0; i < list.size(); ++i) {
      const plat::Node* up = node;
      while (up && up != list[i]) up = up->getParent();
      // A page that does not hold the node is passed over, and so is the current one, since
      // turning to it would change nothing.
      if (!up || i == pages->getCurrentPageIndex()) continue;
      place.page = static_cast<int>(pages->getCurrentPageIndex());
      memory.places.push_back(place);
      pages->setCurrentPageIndex(i);
      return true;
    }
    return false;
  }
  const plat::Size& size = scroll->getContentSize();
  const plat::Size& inner = scroll->getInnerContainerSize();
  const plat::Vec2 local = scroll->convertToNodeSpace(point);
  plat::Vec2 target = place.position;
  const plat::ui::ScrollView::Direction direction = scroll->getDirection();
  // The shift puts the point in the middle, then is held between the content's far end and 0. For
  // a height of 400, content of 1000, position -600 and a point at local y -100, the target is
  // -600 + 200 + 100 = -300, inside -600 to 0, and the point lands at 200. Content smaller than
  // the box has a range of 0 to 0 and stays put.
  if (direction == plat::ui::ScrollView::Direction::HORIZONTAL || direction == plat::ui::ScrollView::Direction::BOTH)
    target.x = std::min(0.0f, std::max(std::min(0.0f, size.width - inner.width), target.x + size.width / 2 - local.x));
  if (direction == plat::ui::ScrollView::Direction::VERTICAL || direction == plat::ui::ScrollView::Direction::BOTH)
    target.y =
        std::min(0.0f, std::max(std::min(0.0f, size.height - inner.height), target.y + size.height / 2 - local.y));
  // At the end of its content the view would come back to the same place. Saying false here lets
  // bringIntoView() try the next view outwards instead of spending its rounds on this one.
  if (target.distance(place.position) < 0.5f) return false;
  memory.places.push_back(place);
  scroll->setInnerContainerPosition(target);
  return true;
}

bool isControl(const plat::Node* node) {
  auto* widget = dynamic_cast<const plat::ui::Widget*>(node);
  if (!widget || !widget->isTouchEnabled()) return false;
  // Containers take touches to scroll or to stop them; they are no control.
  if (dynamic_cast<const plat::ui::Layout*>(node)) return false;
  // A greyed-out parent rules out its children as well, even where their own flag is on.
  return widget->isEnabled() && widget->isAncestorsEnabled();
}

void collect(plat::Node* node, const std::string& path, std::vector<Control>& out) {
  // Leaves the whole branch, so nothing below a hidden node is listed.
  if (!node->isVisible()) return;
  if (isControl(node)) {
    const plat::Size& size = node->getContentSize();
    // A control without an area is not listed, but its children are still visited.
    if (size.width > 0 && size.height > 0) out.push_back({node, path});
  }
  // Calling Node's own getChildren() bypasses any override in a widget class, so inner containers
  // are walked and named too. The root adds no name: a button b in panel a gets the path "a.b".
  for (plat::Node* child : node->Node::getChildren())
    collect(child, path.empty() ? child->getName() : path + "." + child->getName(), out);
}

// Asks the node itself, then its children from the last to the first, and stops at the first one
// that holds the sweep's touch. Null when none in this branch does.
plat::Node* claimerBelow(plat::Node* node) {
  plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher();
  if (events->isTouchClaimedBy(kSweepTouch, node)) return node;
  // The topmost claimer in drawing order: children after their parent.
  const std::vector<plat::Node*>& children = node->Node::getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (plat::Node* found = claimerBelow(*it)) return found;
  return nullptr;
}

}  // namespace

void openEveryScene(loopback::AccountBook& book) {
  // The expedition's function opens with the headquarters at level 10.
  constexpr int16_t kExpeditionLevel = 10;
  // Levels are only raised: a headquarters at 3 goes to 10, one at 12 stays at 12. Other accounts
  // and other buildings keep theirs.
  for (loopback::Account& account : book.accounts) {
    if (account.name != kSweepAccount) continue;
    for (BuildingInfoData& building : account.buildings)
      if (building.buildingType == kHeadquarters) building.level = std::max<int16_t>(building.level, kExpeditionLevel);
  }
}

std::vector<ModuleType> cityWindowTypes() {
  std::vector<ModuleType> out;
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return out;
  for (ModuleType type : modules->getBuilderTypes())
    if (!isSweptAway(type)) out.push_back(type);
  // Sorted, so the sweep's order does not depend on how the builders were registered.
  std::sort(out.begin(), out.end());
  return out;
}

// Many windows open by their type alone; those treated separately here need a text, a place or a
// row of data before they have anything to show. The result can be null, and it can also be a
// dialog that the manager does not list under the type.
BaseUIModule* openInCity(ModuleType type) {
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return nullptr;
  if (type == module::kTipsAsk)
    return modules->showTipAskModule(nullptr, "Title", "A question", "Title", "Yes", "No", nullptr, nullptr);
  if (type == module::kTipsInfo) return modules->showTipInfoModule("Title", "A notice", "OK");
  if (type >= module::kFirstBuilding && type <= module::kLastBuilding) return modules->showBuildingModule(type, 1, 1);
  if (type == module::kSpGuide) {
    // The tutorial opens it for a special-help row: the first of the table.
    const HelpSpecialFuncTemplate::Store* rows = HelpSpecialFuncTemplate::Instance();
    GuideManager* guide = GuideManager::Instance();
    // Without a row there is nothing to hand to the guide, and begin() of an empty table must not
    // be read.
    if (!rows || !guide || rows->getAll().empty()) return nullptr;
    guide->showSpGuide(rows->getAll().begin()->first);
    return modules->getModule(type);
  }
  // If this gives null, the casts below give null as well and their steps are passed over.
  BaseUIModule* window = modules->showModule(type);
  if (auto* list = dynamic_cast<QueueListModule*>(window)) list->showTab(2);
  if (auto* token = dynamic_cast<TipsBuyTokenModule*>(window)) token->setData(1, "k", 3600, 1, 10, 0, 5);
  if (auto* arrow = dynamic_cast<ArrowModule*>(window)) arrow->setData(LayerManager::TopLayer(), 0, 0, 0);
  // An officer's page opens from its row, with the row's officer.
  if (auto* officer = dynamic_cast<PetDetailModule*>(window)) {
    const PetTemplate::Store* rows = PetTemplate::Instance();
    // The first officer in the table serves as the example; with an empty table the page stays
    // without one.
    if (rows && !rows->getAll().empty()) officer->setData(rows->getAll().begin()->second);
  }
  if (type == module::kResNotice) TipsResNotice::showResNotice(1, 10);
  return window;
}

std::vector<ModuleType> hudSceneTypes() {
  std::vector<ModuleType> out;
  for (const SceneDoor& door : kSceneDoors) out.push_back(door.type);
  return out;
}

// Taps the scene's button on the HUD and returns the scene if it is registered afterwards. Null
// covers a missing HUD, a type without a door, a button that could not be tapped and a scene that
// did not come up.
BaseUIModule* openSceneFromHud(ModuleType type) {
  ModuleManager* modules = ModuleManager::Instance();
  auto* face = modules ? modules->getModule<MainFaceModule>(module::kMainFace) : nullptr;
  if (!face) return nullptr;
  for (const SceneDoor& door : kSceneDoors) {
    if (door.type != type) continue;
    if (!plat::ui::tapWidget(door.onTop ? face->getTopNode() : face->getBottomNode(), door.path)) return nullptr;
    // The mission map asks first when the main formation is not full: the
    // player goes on.
    if (!modules->getModule(type)) answerDialogs();
    return modules->getModule(type);
  }
  return nullptr;
}

std::vector<ModuleType> overSceneTypes(ModuleType scene) {
  std::vector<ModuleType> out;
  for (const OverSceneDoor& door : kOverSceneDoors)
    if (door.scene == scene) out.push_back(door.type);
  return out;
}

// Needs the scene to be open already. byButton is written only once the scene's part is found, so
// on an early null it still holds the caller's value.
BaseUIModule* openOverScene(ModuleType type, bool& byButton) {
  ModuleManager* modules = ModuleManager::Instance();
  const OverSceneDoor* door = doorOver(type);
  BaseUIModule* scene = modules && door ? modules->getModule(door->scene) : nullptr;
  plat::Node* part = scene ? scenePart(scene, door->part) : nullptr;
  if (!part) return nullptr;
  byButton = plat::ui::tapWidget(part, door->path);
  // The window is still shown when its button cannot be tapped, and byButton tells the caller
  // which way it came.
  if (!byButton) modules->showModule(type);
  return modules->getModule(type);
}

bool attackLastEnemy() {
  ModuleManager* modules = ModuleManager::Instance();
  auto* enemies = modules ? modules->getModule<MissionNpcModule>(module::kMissionNpc) : nullptr;
  // The enemies' window has to be open for this, which is why SheetRun leaves it standing before
  // the battle.
  if (!enemies || !enemies->getGrid() || enemies->getGrid()->getItems().empty()) return false;
  if (!plat::ui::tapWidget(enemies->getGrid()->getItems().back()->getRowNode(), "btn_attack")) return false;
  // The attack may bring up a question first, and saying yes lets it go on.
  answerDialogs();
  return true;
}

// Taps yes on the question and notice panels that are direct children of the top layer, and
// returns how many taps worked.
int answerDialogs() {
  plat::Layer* top = LayerManager::TopLayer();
  if (!top) return 0;
  std::vector<BaseUIModule*> dialogs;
  // Gathered before the first tap, because an answered dialog may leave the layer and change the
  // list being walked.
  for (plat::Node* child : top->getChildren())
    if (dynamic_cast<TipsPanelAskModule*>(child) || dynamic_cast<TipsPanelInfoModule*>(child))
      dialogs.push_back(static_cast<BaseUIModule*>(child));
  int answered = 0;
  for (BaseUIModule* dialog : dialogs) {
    // The tap can take the dialog off its layer, so this reference keeps it alive until the tap
    // has returned.
    plat::RefGuard keep(dialog);
    if (plat::ui::tapWidget(dialog->getContentRoot(), "btn_yes")) ++answered;
  }
  return answered;
}

std::vector<plat::Node*> partsOf(BaseUIModule* window) {
  std::vector<plat::Node*> parts;
  if (!window) return parts;
  // The window comes first, then those pieces that stand outside its own node tree and would be
  // missed by a walk below it.
  parts.push_back(window);
  if (auto* world = dynamic_cast<WorldModule*>(window)) {
    if (world->getTopUI()) parts.push_back(world->getTopUI());
    if (world->getBottomUI()) parts.push_back(world->getBottomUI());
  }
  if (auto* missions = dynamic_cast<MissionModule2*>(window))
    if (missions->getStoryPanel() && missions->getStoryPanel()->getParent()) parts.push_back(missions->getStoryPanel());
  // The battle's faces and its air-support hint stand on the battle layer.
  if (auto* fight = dynamic_cast<FightModule*>(window)) {
    for (plat::Node* part : {static_cast<plat::Node*>(fight->getArrayFace()),
                             static_cast<plat::Node*>(fight->getFightFace()),
                             static_cast<plat::Node*>(fight->getAirForceTip())})
      if (part) parts.push_back(part);
  }
  return parts;
}

std::vector<int> tabsOf(BaseUIModule* window) {
  std::vector<int> tabs;
  plat::Node* root = window ? window->getContentRoot() : nullptr;
  const bool tabbed = dynamic_cast<BaseTabsModule*>(window) || dynamic_cast<BaseTabsUIModule*>(window) ||
                      dynamic_cast<BuildingBaseModule*>(window);
  // Tabs are numbered from 1 to 4, and those missing or hidden are skipped: with tab 3 hidden the
  // result is 1, 2, 4.
  for (int tab = 1; tabbed && root && tab <= 4; ++tab) {
    plat::Node* button = DisplayUtil::FindChildByName(root, "tab.tab_" + std::to_string(tab));
    if (button && button->isVisible()) tabs.push_back(tab);
  }
  // A window without tabs gives a single 0, so a loop over the result still runs once; showTab()
  // ignores that 0.
  if (tabs.empty()) tabs.push_back(0);
  return tabs;
}

void showTab(BaseUIModule* window, int tab) {
  if (tab <= 0) return;
  if (auto* popup = dynamic_cast<BuildingBaseModule*>(window)) {
    popup->showTab(tab);
  } else if (auto* tabs = dynamic_cast<BaseTabsModule*>(window)) {
    tabs->showTab(tab);
  } else if (auto* ui = dynamic_cast<BaseTabsUIModule*>(window)) {
    ui->showTab(tab);
  }
}

std::string windowName(const BaseUIModule* window) {
  if (!window) return "none";
  // Taken from the object and not the pointer, so the name is that of the real class behind the
  // base.
  const char* mangled = typeid(*window).name();
  int status = 0;
  // The demangled text is allocated with malloc, hence free as the deleter. If demangling fails,
  // the raw name is used.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  const std::size_t colon = name.rfind("::");
  // Keeps what follows the last "::", so zarn::FightModule becomes FightModule.
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::vector<Control> controlsBelow(plat::Node* root) {
  std::vector<Control> out;
  // The walk looks only downwards, so a hidden parent above the root has to be ruled out here.
  if (root && shownToTheTop(root)) collect(root, "", out);
  return out;
}

void ScrollMemory::restore() {
  // Goes backwards because one view may have been moved several times: the place noted first is
  // applied last and wins. The views are plain pointers and must still exist at this point.
  for (auto it = places.rbegin(); it != places.rend(); ++it) {
    if (auto* pages = it->page >= 0 ? dynamic_cast<plat::ui::PageView*>(it->view) : nullptr) {
      pages->setCurrentPageIndex(static_cast<std::size_t>(it->page));
    } else {
      it->view->setInnerContainerPosition(it->position);
    }
  }
  places.clear();
}

// Returns an empty string once the node's centre is on the screen and inside each clipping parent,
// otherwise the reason it is not. Moves made before a failure remain in the memory, so the caller
// restores in both cases.
std::string bringIntoView(plat::Node* node, ScrollMemory& memory) {
  // Nested views take a few rounds: the inner one first, then the outer.
  for (int round = 0; round < 8; ++round) {
    // Worked out anew each round, because the last scroll has moved the node.
    const plat::Vec2 centre = plat::ui::worldCentre(node);
    const plat::Node* clipper = clipperOf(node, centre);
    if (!clipper && onScreen(centre)) return "";
    bool moved = false;
    bool anyScroll = false;
    // From the inside out, with at most one view moved per round; a view that can go no further
    // passes the turn to the next one.
    for (plat::Node* up = node->getParent(); up && !moved; up = up->getParent()) {
      auto* scroll = dynamic_cast<plat::ui::ScrollView*>(up);
      if (!scroll) continue;
      anyScroll = true;
      moved = scrollTowards(scroll, node, centre, memory);
    }
    if (moved) continue;
    const std::string where = clipper ? "outside " + scenePath(clipper) : "off the screen at " + at(centre);
    return anyScroll ? where + ", where its scroll views go no further" : where + ", in no scroll view";
  }
  return "still moving after every scroll";
}

// Lists the nodes that are picked by their window's hit test: the city's buildings and the mission
// map's cities. Other windows give an empty list. These are checked with pressPicked(), because
// the window takes the touch for them.
std::vector<Control> hitTestedNodesOf(BaseUIModule* window) {
  std::vector<Control> out;
  if (auto* city = dynamic_cast<MainCityModule*>(window)) {
    plat::Node* layer = city->getNodeLayer();
    std::vector<short> types;
    for (const auto& entry : city->getClickAreas()) types.push_back(entry.first);
    // Sorted by building type, so the list has the same order on each run.
    std::sort(types.begin(), types.end());
    for (short type : types) {
      plat::Node* building = layer ? layer->getChildByName(city->getClickAreas().at(type).spriteName) : nullptr;
      if (building && building->isVisible()) out.push_back({building, scenePath(building)});
    }
  }
  if (auto* missions = dynamic_cast<MissionModule2*>(window)) {
    const MissionMapCity* map = missions->getCityLayer();
    // The shorter of the two lists sets the limit: 12 slots with 9 cities in the record give 9,
    // and the slots beyond have no city.
    const std::size_t cities = map ? std::min(map->getSlots().size(), map->getRecord().cities.size()) : 0;
    for (std::size_t i = 0; i < cities; ++i)
      if (map->getSlots()[i]->isVisible()) out.push_back({map->getSlots()[i], scenePath(map->getSlots()[i])});
  }
  return out;
}

// Presses where the node stands and returns an empty string if its window takes the touch and the
// hit test picks this very node. Otherwise the text tells what took the touch or was picked
// instead.
std::string pressPicked(BaseUIModule* window, plat::Node* node) {
  plat::Vec2 point;
  if (auto* city = dynamic_cast<MainCityModule*>(window)) {
    for (const auto& entry : city->getClickAreas()) {
      if (entry.second.spriteName != node->getName()) continue;
      // Moves the city to the building first; the centre converted on the next line is then its
      // place on screen after that move.
      city->setPosByBuilding(entry.first, false);
      point = city->getNodeLayer()->convertToWorldSpace(entry.second.centre);
    }
  } else if (node->getParent()) {
    // A node's position is given in its parent's space, so the parent does the conversion.
    point = node->getParent()->convertToWorldSpace(node->getPosition());
  }
  if (!onScreen(point)) return "nothing: off the screen at " + at(point);
  plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher();
  plat::TouchInjector finger(kSweepTouch);
  finger.press(point);
  const plat::Node* taker = nullptr;
  bool windowTook = false;
  for (const plat::Node* claimer : events->getTouchClaimers(kSweepTouch)) {
    if (!taker) taker = claimer;
    // A claim by the node or by a parent above it counts as the window's, while the first claimer
    // is kept for the report in case none of them matches.
    for (const plat::Node* up = node; up && !windowTook; up = up->getParent()) windowTook = up == claimer;
  }
  // Asked while the finger is still down, and only if the window got the touch.
  const plat::Node* picked = windowTook ? road::RoadPlayer::pickedByHitTest(window, point) : nullptr;
  // Cancelled and not lifted, so that the press does not count as a tap and the window stays as it
  // is for the next check.
  finger.cancel();
  if (!windowTook) return taker ? scenePath(taker) : "nothing";
  if (picked != node) return "its window, whose hit test picks " + (picked ? scenePath(picked) : "nothing") + " at " + at(point);
  return "";
}

// For controls that take their own touch. An empty string means the node claimed the press at its
// centre; otherwise the path of the node that did, or "nothing".
std::string pressAndCancel(plat::Node* node) {
  plat::Director* director = plat::Director::getInstance();
  plat::TouchInjector finger(kSweepTouch);
  finger.press(plat::ui::worldCentre(node));
  std::string taker;
  // The claim is read before the cancel below, while the touch is still held.
  if (!director->getEventDispatcher()->isTouchClaimedBy(kSweepTouch, node)) {
    plat::Node* scene = director->getRunningScene();
    plat::Node* claimer = scene ? claimerBelow(scene) : nullptr;
    taker = claimer ? scenePath(claimer) : "nothing";
  }
  finger.cancel();
  return taker;
}

std::string scenePath(const plat::Node* node) {
  std::string path;
  // Stops at the node without a parent, so the scene itself is not named. A button btn in an
  // unnamed node of panel gives "panel.?.btn"; a null or detached node gives an empty path.
  for (; node && node->getParent(); node = node->getParent()) {
    const std::string name = node->getName().empty() ? "?" : node->getName();
    path = path.empty() ? name : name + "." + path;
  }
  return path;
}

}  // namespace zarn::sweep
