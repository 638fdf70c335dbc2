/*
 * Turns short strings from game data into opened windows and guide arrows. Init fills two tables
 * from number to handler and must run before the first jump, since an id without an entry is
 * dropped silently. DoJump queues the work on the main thread, where RunJump splits the string at
 * ";", takes the first field as the id and hands the rest to the handler. Most of the work is in
 * small factory functions that build these handlers. A handler typically opens its window and then
 * calls DoArrow, which reads the arrow string in the same way.
 */
#include "ui/framework/JumpUtil.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "core/LayerManager.h"
#include "core/StringUtil.h"
#include "data/ActivityModel.h"
#include "data/GameFuncModel.h"
#include "data/GuildModel.h"
#include "data/MissionModel.h"
#include "data/SoldierModel.h"
#include "data/WorldModel.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/SceneCGMessage.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "ui/campaign/QuestModule.h"
#include "ui/campaign/WorldModule.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/city/soldier/SoldierManagerModule.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/BaseTabsUIModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/MainCityModule.h"

namespace zarn {

namespace {

using Fields = JumpUtil::Fields;
using JumpHandler = JumpUtil::JumpHandler;
using ArrowHandler = JumpUtil::ArrowHandler;

// Building popups by what they are.
constexpr ModuleType kFactoryPopup = module::kJungongchang;
constexpr ModuleType kAcademyPopup = module::kJunxiao;
constexpr ModuleType kRepairPopup = module::kWeixiuchang;
constexpr ModuleType kInstitutePopup = module::kKeyan;
constexpr ModuleType kAirBasePopup = module::kKongjunjidi;

constexpr int kActivityTabOfJump19 = 5;
constexpr int kMissionDifficultyHard = 2;
constexpr int kMissionDifficultyNormal = 1;
// Written to the world model in place of a city id when the jump means the player's own city.
constexpr int kOwnCity = -1;

enum class Layer { Module, Panel };

ModuleManager* windows() { return ModuleManager::Instance(); }

// Handlers store the enum and come here when they run, so the table built by Init holds no layer
// pointers that could go stale.
plat::Node* layerOf(Layer layer) {
  return layer == Layer::Panel ? static_cast<plat::Node*>(LayerManager::PanelLayer())
                               : static_cast<plat::Node*>(LayerManager::ModuleLayer());
}

// Fields past the end read as absent.
const std::string* field(const Fields& args, std::size_t index) {
  return index < args.size() ? &args[index] : nullptr;
}
// Indexes count from 0 after the id has been removed: in "28;105" the 105 is index 0. The fallback
// serves an absent field and is also handed to the parser.
int intArg(const Fields& args, std::size_t index, int fallback) {
  const std::string* text = field(args, index);
  return text ? StringUtil::ParseInt(*text, fallback) : fallback;
}
short shortArg(const Fields& args, std::size_t index, short fallback) {
  const std::string* text = field(args, index);
  return text ? StringUtil::ParseI16(*text, fallback) : fallback;
}

// GameFuncModel shows its own tip when the function is closed.
bool gateOpen(int funcId) {
  const GameFuncModel* funcs = GameFuncModel::Instance();
  // A missing model counts as closed, so a gated jump does nothing rather than slip past its gate.
  if (!funcs) {
    plat::log("[JumpUtil] no game function model for gate %d", funcId);
    return false;
  }
  return funcs->isFuncOpened(funcId, true);
}

// Shows the main city only when another scene is current, so a jump made from the city does not
// show it again.
void cityFirst() {
  ModuleManager* modules = windows();
  if (modules && modules->getCureSceneModuleType() != module::kMainCity)
    modules->showModule(module::kMainCity);
}

BaseUIModule* openWindow(ModuleType type, Layer layer) {
  ModuleManager* modules = windows();
  return modules ? modules->showModuleInLayer(type, layerOf(layer)) : nullptr;
}

// Scenes, and windows on the module layer.
BaseUIModule* showByType(ModuleType type) {
  ModuleManager* modules = windows();
  return modules ? modules->showModule(type) : nullptr;
}

BaseUIModule* openBuilding(ModuleType type, short buildingId, int tab) {
  ModuleManager* modules = windows();
  return modules ? modules->showBuildingModule(type, buildingId, tab, layerOf(Layer::Module)) : nullptr;
}

BaseUIModule* openBuildingById(short buildingId) {
  ModuleManager* modules = windows();
  return modules ? modules->showBuildingModule(buildingId, layerOf(Layer::Module)) : nullptr;
}

// Looks a window up without showing it. Callers take null to mean that it is not there and skip
// their step.
BaseUIModule* openModule(ModuleType type) {
  ModuleManager* modules = windows();
  return modules ? modules->getModule(type) : nullptr;
}

// A null popup or one of another class fails the cast and is left as it is.
void showPopupTab(BaseUIModule* popup, int tab) {
  if (auto* building = dynamic_cast<BuildingBaseModule*>(popup)) building->showTab(tab);
}

// --- handler shapes of the table ---

JumpHandler gated(int funcId, JumpHandler inner) {
  // With the gate closed, the inner handler does not run at all, so the arrow step is skipped
  // along with the window.
  return [funcId, inner = std::move(inner)](const Fields& args, const Fields& arrow) {
    if (gateOpen(funcId)) inner(args, arrow);
  };
}

// Opens a window, optionally after it works on it, then the arrow step.
JumpHandler window(ModuleType type, Layer layer, bool city = false,
                   std::function<void(BaseUIModule*, const Fields&)> then = nullptr) {
  // Captures by value, because the handler lives in the table long after this call has returned.
  return [=](const Fields& args, const Fields& arrow) {
    if (city) cityFirst();
    BaseUIModule* opened = openWindow(type, layer);
    // The extra step needs a window and is skipped on null, while the arrow step below runs either
    // way. It comes first so that a tab it selects is already showing when the arrow looks for its
    // target.
    if (opened && then) then(opened, args);
    JumpUtil::DoArrow(opened, arrow);
  };
}

// Building id and tab are fixed when the table is filled; the arguments of the jump string are
// ignored.
JumpHandler building(ModuleType type, short buildingId, int tab, bool city = false) {
  return [=](const Fields&, const Fields& arrow) {
    if (city) cityFirst();
    JumpUtil::DoArrow(openBuilding(type, buildingId, tab), arrow);
  };
}

// The popup of the building in argument 1, on tab 1, then maybe another tab.
JumpHandler buildingById(short fallbackId, int thenTab) {
  return [=](const Fields& args, const Fields& arrow) {
    BaseUIModule* popup = openBuildingById(shortArg(args, 0, fallbackId));
    // A thenTab of 0 keeps the tab the popup opened on. With jumps[5], "5" opens building 27 and
    // goes to tab 2, and "5;9" does the same with building 9.
    if (popup && thenTab) showPopupTab(popup, thenTab);
    JumpUtil::DoArrow(popup, arrow);
  };
}

JumpHandler scene(ModuleType type) {
  return [=](const Fields&, const Fields& arrow) { JumpUtil::DoArrow(showByType(type), arrow); };
}

JumpHandler queueList(int tab) {
  return [=](const Fields&, const Fields& arrow) {
    ModuleManager* modules = windows();
    BaseUIModule* list = modules ? modules->showQueueListModuleInLayer(tab, layerOf(Layer::Module)) : nullptr;
    JumpUtil::DoArrow(list, arrow);
  };
}

// Something that opens nothing itself, then the arrow with no node.
JumpHandler action(std::function<void(const Fields&)> run) {
  return [run = std::move(run)](const Fields& args, const Fields& arrow) {
    run(args);
    JumpUtil::DoArrow(nullptr, arrow);
  };
}

// Switches a guild window that is already there to tab 1, and otherwise asks the model to open
// one. requestGuild differs in that it asks the model without looking for the window.
void openGuild() {
  if (auto* guild = dynamic_cast<BaseTabsUIModule*>(openModule(module::kGuild))) {
    guild->showTab(1);
  } else if (GuildModel* model = GuildModel::Instance()) {
    model->openGuildRequest();
  } else {
    plat::log("[JumpUtil] no guild model to ask");
  }
}

void requestGuild() {
  if (GuildModel* model = GuildModel::Instance()) {
    model->openGuildRequest();
  } else {
    plat::log("[JumpUtil] no guild model to ask");
  }
}

// The campaign map shows that enemy's city next.
JumpHandler mission(int difficulty) {
  return [=](const Fields& args, const Fields& arrow) {
    const int city = intArg(args, 0, 0);
    const int npc = intArg(args, 1, 0);
    if (MissionModel* model = MissionModel::Instance()) {
      // Set before the scene is shown, so the target is in the model by then. The second value is
      // the city id without its last digit: "24;123;4" passes difficulty 1, then 12, 123 and 4.
      // Absent fields become 0.
      model->setOnShowNpcId(difficulty, city / 10, city, npc);
    } else {
      plat::log("[JumpUtil] no mission model for city %d", city);
    }
    JumpUtil::DoArrow(showByType(module::kMission), arrow);
  };
}

JumpHandler worldMap(bool ownCity) {
  return [=](const Fields& args, const Fields& arrow) {
    // For the own city the arguments are not read, so a city id in the string has no effect.
    const int city = ownCity ? kOwnCity : intArg(args, 0, 0);
    if (WorldModel* world = WorldModel::Instance()) {
      world->m_showCityId = city;
    } else {
      plat::log("[JumpUtil] no world model for city %d", city);
    }
    showByType(module::kWorld);
    // The arrow gets no node here; the arrow handlers in the table find their targets themselves.
    JumpUtil::DoArrow(nullptr, arrow);
  };
}

void showSoldier(BaseUIModule* opened, const Fields& args) {
  auto* manager = dynamic_cast<SoldierManagerModule*>(opened);
  if (!manager) return;
  // Stays 0 when the argument is absent, the model is missing or no matching soldier is found.
  // setData is called in all these cases, so it must accept 0.
  int64_t uuid = 0;
  const SoldierModel* soldiers = SoldierModel::Instance();
  if (soldiers && field(args, 0)) {
    if (const SoldierDetailInfoData* owned = soldiers->getSoldierDetailInfoByTmpId(intArg(args, 0, 0), true))
      uuid = owned->uuid;
  }
  manager->setData(uuid);
}

void showTabsTab(BaseUIModule* opened, int tab) {
  if (auto* tabs = dynamic_cast<BaseTabsUIModule*>(opened)) tabs->showTab(tab);
}

// --- arrows ---

void point(plat::Node* target, float dx, float dy) {
  // The arrow window's opening must not free the target under us.
  plat::RefGuard keep(target);
  // Showing the arrow window comes before setData, which needs the live window. A null target
  // still opens it and is passed on.
  if (auto* arrow = dynamic_cast<ArrowModule*>(showByType(module::kArrow))) arrow->setData(target, dx, dy, 0);
}

// Null for a null view as well as for a missed path, so callers can pass getTabView's result
// straight in.
plat::Node* tabViewChild(plat::Node* view, const std::string& path) {
  return view ? DisplayUtil::GetChildByName(view, path) : nullptr;
}

// The path's last name ends with argument 1, "1" when absent.
ArrowHandler armyArrow(const char* pathPrefix) {
  // Captures the pointer, not a copy of the text, so the prefix must be a string literal or live
  // as long as the table.
  return [pathPrefix](plat::Node*, const Fields& args) {
    auto* army = dynamic_cast<BaseTabsUIModule*>(openModule(module::kArmy));
    if (!army) return;
    const std::string* which = field(args, 0);
    // Arrow "1;3" gives "Node.node_officer.img_crew_3", and a bare "1" ends in "img_crew_1".
    const std::string path = pathPrefix + (which ? *which : std::string("1"));
    point(tabViewChild(army->getTabView(1), path), 0, 20);
  };
}

ArrowHandler popupArrow(ModuleType type, const char* path, float dx, float dy) {
  // The path is captured as a pointer too, so it must outlive the table. The popup has to be open
  // already, and the path is searched below tab view 3, whichever tab is showing.
  return [=](plat::Node*, const Fields&) {
    auto* popup = dynamic_cast<BuildingBaseModule*>(openModule(type));
    if (popup) point(tabViewChild(popup->getTabView(3), path), dx, dy);
  };
}

ArrowHandler bottomBarArrow(int button) {
  return [button](plat::Node*, const Fields&) {
    auto* world = dynamic_cast<WorldModule*>(openModule(module::kWorld));
    if (!world) return;
    // Only leaves the button number with the bar instead of opening the arrow window here. A null
    // bar is skipped and the request is lost.
    if (WorldBottomUI* bar = world->getBottomUI()) bar->setArrowType(button);
  };
}

ArrowHandler queueArrow() {
  return [](plat::Node*, const Fields&) {
    if (BaseUIModule* list = openModule(module::kQueueList))
      point(list->getContentNode("btn_buyqueue"), 0, 10);
  };
}

// Marks arrow ids that are known but show nothing; DoArrow ends the same way for an id without an
// entry.
void nothing(plat::Node*, const Fields&) {}

template <typename Handler>
void fill(std::map<int, Handler>& table, std::initializer_list<int> ids, const Handler& handler) {
  // Each id gets its own copy of the handler, and an entry already under that id is replaced.
  for (int id : ids) table[id] = handler;
}

// The numbers are the ids used in jump strings, so renumbering an entry changes what existing
// strings do. There is no entry for 4, 7, 35 or 38, nor for 0, the value RunJump falls back to
// when the id does not parse.
void fillJumps(std::map<int, JumpHandler>& jumps) {
  jumps[1] = window(module::kVip, Layer::Panel);
  jumps[2] = window(module::kArmy, Layer::Module);
  jumps[3] = buildingById(1, 0);
  jumps[5] = buildingById(27, 2);
  jumps[6] = queueList(1);
  jumps[8] = window(module::kSoldierManager, Layer::Module, false, &showSoldier);
  jumps[9] = building(kFactoryPopup, 2, 2);
  jumps[10] = building(kFactoryPopup, 2, 2, true);
  jumps[11] = action([](const Fields&) { HumanCGMessage::CG_BUY_TOKEN(); });
  fill(jumps, {12, 36, 37}, action([](const Fields&) { openGuild(); }));
  jumps[13] = gated(kFuncJump13, building(kAcademyPopup, 7, 2, true));
  jumps[14] = building(kAcademyPopup, 7, 3);
  jumps[15] = gated(kFuncJump15, building(kInstitutePopup, 12, 2, true));
  jumps[16] = building(kAirBasePopup, 14, 3);
  jumps[17] = gated(kFuncJump17, building(kAirBasePopup, 14, 2, true));
  jumps[18] = window(module::kChat, Layer::Module);
  jumps[19] = [](const Fields& args, const Fields& arrow) {
    // The tab is stored before the window opens, so the window can already find it while it is
    // being built.
    if (ActivityModel* activities = ActivityModel::Instance()) activities->m_showTab = kActivityTabOfJump19;
    // Builds the handler and runs it on the spot, which reuses the window and arrow steps after
    // the extra work above.
    window(module::kActivity, Layer::Panel)(args, arrow);
  };
  jumps[20] = [](const Fields& args, const Fields& arrow) {
    // The list is requested before the window opens; the window does not wait for an answer here.
    SceneCGMessage::CG_REVENGE_LIST();
    window(module::kWorldRevenge, Layer::Module)(args, arrow);
  };
  jumps[21] = gated(kFuncJump21, building(kRepairPopup, 11, 2));
  // Ends without the arrow step, so an arrow given with this jump is dropped.
  jumps[22] = gated(kFuncExpedition, [](const Fields&, const Fields&) { showByType(module::kExpedition); });
  jumps[23] = gated(kFuncHardMission, mission(kMissionDifficultyHard));
  jumps[24] = mission(kMissionDifficultyNormal);
  jumps[25] = scene(module::kMission);
  // Works only while the main city is the current scene; elsewhere it returns before closing
  // anything. It has no arrow step either.
  jumps[26] = [](const Fields& args, const Fields&) {
    const short buildingId = shortArg(args, 0, 1);
    ModuleManager* modules = windows();
    if (!modules || modules->getCureSceneModuleType() != module::kMainCity) return;
    modules->removeAllModules();
    // Looked up again: closing the windows raised events.
    auto* city = modules->getModule<MainCityModule>(module::kMainCity);
    if (!city) return;
    // Keeps the city alive through both calls below, even if one of them leads to its removal.
    plat::RefGuard keep(city);
    city->setScale(1.0f);
    city->setPosByBuilding(buildingId, true);
  };
  // Jump 27 is gated and goes to the player's own city; 28 has no gate and takes the city from the
  // string.
  jumps[27] = gated(kFuncWorldMap, worldMap(true));
  jumps[28] = worldMap(false);
  fill(jumps, {29, 30}, gated(kFuncShopMall, window(module::kShop, Layer::Panel)));
  jumps[31] = action([](const Fields&) { requestGuild(); });
  // Opens the same window as 29 and 30 but without their gate; 33 has the gate and also selects
  // tab 2.
  jumps[32] = window(module::kShop, Layer::Panel);
  jumps[33] = gated(kFuncShopMall, window(module::kShop, Layer::Panel, false,
                                          [](BaseUIModule* shop, const Fields&) { showTabsTab(shop, 2); }));
  jumps[34] = gated(kFuncExpeditionShop, window(module::kExpeditionShop, Layer::Panel));
  jumps[39] = gated(kFuncQuestTab2,
                    window(module::kQuest, Layer::Module, false, [](BaseUIModule* quests, const Fields&) {
                      if (auto* quest = dynamic_cast<QuestModule*>(quests)) quest->showTab(2);
                    }));
  // Written out because buildingById would let the string choose the building; here it is always
  // building 1 on tab 2.
  jumps[40] = gated(kFuncHeadquartersTab, [](const Fields&, const Fields& arrow) {
    BaseUIModule* popup = openBuildingById(1);
    if (popup) showPopupTab(popup, 2);
    JumpUtil::DoArrow(popup, arrow);
  });
  jumps[41] = window(module::kActivity, Layer::Panel);
  jumps[42] = window(module::kGachaSoldier, Layer::Panel, true);
  jumps[43] = gated(kFuncPetGacha, window(module::kGachaPet, Layer::Panel, true));
  jumps[44] = queueList(3);
  jumps[45] = gated(kFuncResourceLevy, window(module::kResourceLevy, Layer::Module));
}

// Arrow ids are a separate series from jump ids. A handler here either points at a node of an open
// window or leaves a mark in a model, and none of them uses the node it is given.
void fillArrows(std::map<int, ArrowHandler>& arrows) {
  arrows[1] = armyArrow("Node.node_officer.img_crew_");
  arrows[2] = armyArrow("Node.tab_node.tab.tab_");
  arrows[3] = popupArrow(kAirBasePopup, "Node.node_airforce.place_1", 0, 20);
  // Looks in tab view 3, the tab that jumps[16] opens on this popup.
  arrows[4] = [](plat::Node*, const Fields& args) {
    const int city = intArg(args, 0, 0);
    // Nothing is drawn here; the city id is left in the world model. Arrow "4;105" stores 105, and
    // a bare "4" stores 0.
    if (WorldModel* world = WorldModel::Instance()) world->m_arrowCityId = city;
  };
  fill(arrows, {5, 6, 12}, ArrowHandler(&nothing));
  // Fits jumps[14], which opens this popup on tab 3. The offset puts the arrow 45 to the side and
  // 10 lower than the target point.
  arrows[7] = popupArrow(kAcademyPopup, "Node.node_officer", 45, -10);
  arrows[8] = bottomBarArrow(3);
  arrows[9] = bottomBarArrow(2);
  arrows[15] = bottomBarArrow(1);
  arrows[10] = [](plat::Node*, const Fields&) {
    if (WorldModel* world = WorldModel::Instance()) world->m_arrowAtRevenge = true;
  };
  arrows[11] = [](plat::Node*, const Fields&) {
    if (GuildModel* guild = GuildModel::Instance()) guild->m_arrowAtDailyReward = true;
  };
  fill(arrows, {13, 14}, queueArrow());
  arrows[16] = [](plat::Node*, const Fields& args) {
    if (MissionModel* missions = MissionModel::Instance()) missions->m_arrowNpcId = intArg(args, 0, 0);
  };
}

}  // namespace

void JumpUtil::Init() {
  // Cleared first, so a repeated Init leaves no entry from an earlier fill.
  s_funcMap.clear();
  s_arrowMap.clear();
  fillJumps(s_funcMap);
  fillArrows(s_arrowMap);
}

// The strings are captured by value because the caller's own may be gone when the task runs. An
// empty jump drops the arrow as well.
void JumpUtil::DoJump(const std::string& jump, const std::string& arrow) {
  if (jump.empty()) return;
  // A jump may close every window, the caller's among them, so it runs once
  // the caller (an event handler, a button, the tutorial) has returned.
  plat::runOnMainThread([jump, arrow] { RunJump(jump, arrow); });
}

void JumpUtil::RunJump(const std::string& jump, const std::string& arrow) {
  if (jump.empty()) return;
  Fields args = StringUtil::Split(jump, ";");
  if (args.empty()) return;
  const int id = StringUtil::ParseInt(args.front(), 0);
  // Removing the id makes the first argument index 0 for the handlers: "24;123;4" becomes id 24
  // with "123" and "4".
  args.erase(args.begin());
  // An empty arrow string becomes an empty list, which DoArrow takes as no arrow wanted.
  const Fields arrowFields = arrow.empty() ? Fields{} : StringUtil::Split(arrow, ";");
  auto found = s_funcMap.find(id);
  // An unknown id ends the whole request, including its arrow.
  if (found == s_funcMap.end()) return;
  // A copy: a handler may reach Init again through what it opens.
  const JumpHandler handler = found->second;
  handler(args, arrowFields);
}

// Takes the fields by value because it removes the id from them, while the handlers pass on a
// const list. The window must be open by now, since arrow handlers only look windows up.
void JumpUtil::DoArrow(plat::Node* node, Fields arrowFields) {
  if (arrowFields.empty()) return;
  const int id = StringUtil::ParseInt(arrowFields.front(), 0);
  arrowFields.erase(arrowFields.begin());
  auto found = s_arrowMap.find(id);
  if (found == s_arrowMap.end()) return;
  // Copied for the same reason as in RunJump: showing the arrow window could lead back to Init,
  // which clears this table.
  const ArrowHandler handler = found->second;
  handler(node, arrowFields);
}

}  // namespace zarn
