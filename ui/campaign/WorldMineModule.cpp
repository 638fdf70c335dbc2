/*
 * Runs the window that lists the mine spots of a city's resource points, together with its rows
 * and the small formation chooser. setResDatas stores the points and opens the first tab; showTab
 * picks a point, showSubTab picks a mine group, puts its id in m_key and asks the server for the
 * list. The answer lands in WorldModel and comes back as kEventCityMineList, on which updateView
 * fills the grid if the list's key still equals m_key. An attack goes from the row to the window,
 * which owns the chooser, and the chooser sends the request.
 */
#include "ui/campaign/WorldMineModule.h"

#include <algorithm>
#include <cstdarg>
#include <string>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "core/TimeUtil.h"
#include "data/SoldierModel.h"
#include "data/WorldModel.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/SceneCGMessage.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Touch.h"
#include "platform/ui/Button.h"
#include "ui/campaign/WorldUi.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"

namespace zarn {

namespace {

// The limit holds for both bars, so resource points or mine groups past the fourth get no button.
constexpr int kMaxTabs = 4;

// Both bars use the same paths, so the root node passed along decides which one is meant:
// tabPath(2) is "tab.tab_2" under m_pContentNode for a point and under m_pSubTabs for a group.
std::string tabPath(int n) { return StringUtil::Format("tab.tab_%d", n); }

// The spot is held by the player.
bool ownSpot(const CityMineInfoData& data) { return data.occupierId != 0 && data.occupierId == world_ui::playerId(); }

// A formation's last value: not 0 while it is away.
int awayState(const ArrayInfoData& array) { return array.value15; }

}  // namespace

// --- the window ---

WorldMineModule::WorldMineModule() : BaseTabsModule(module::kWorldMine, false) {}

// The chooser hangs on the panel layer and not below this node, so it has to be taken down here or
// it would outlive the window.
WorldMineModule::~WorldMineModule() {
  ResponderManager::remove(this);
  closeArraySelect();
}

void WorldMineModule::listResponder() { m_responderIds = {kEventCityMineList, kEventAttackMineSuccess}; }

void WorldMineModule::handleResponder(int id, ...) {
  if (id == kEventCityMineList) {
    updateView();
  } else if (id == kEventAttackMineSuccess) {
    // The cached list is dropped first, then showing the current sub-tab again requests it anew.
    // The rows stay empty until the answer arrives.
    if (WorldModel* world = WorldModel::Instance()) world->clearMineList();
    // 0 means that no sub-tab has been opened yet, so there is nothing to reload.
    if (m_curSubTab > 0) showSubTab(m_curSubTab);
  }
}

bool WorldMineModule::init() {
  if (!BaseTabsModule::init()) return false;
  plat::Node* slot = DisplayUtil::GetChildByName(m_pContentNode, "node_content");
  m_pSubTabs = world_ui::loadInto("WorldMineModule", CSDWorldMineSubTabs, slot);
  if (!m_pSubTabs) return false;
  for (int n = 1; n <= kMaxTabs; ++n) {
    // n is captured by value, so each button keeps its own number after the loop has ended.
    DisplayUtil::AddClickEventListener(m_pSubTabs, tabPath(n), [this, n](plat::Ref*) {
      AudioManager::playConfirmBtn();
      showSubTab(n);
    });
    // Hidden until resetSubTabs knows how many groups the point has.
    DisplayUtil::SetNodeVisible(m_pSubTabs, tabPath(n), false);
  }
  m_pListNode = world_ui::loadInto("WorldMineModule", CSDWorldMineModule, slot);
  if (!m_pListNode) return false;
  m_pScroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pListNode, "scroll");
  m_pGrid = guild_ui::makeListGrid<WorldMineGrid>(m_pScroll, this, &WorldMineModule::onRowResize);
  m_drag.attach(m_pGrid, m_pScroll, this);
  for (int n = 1; n <= kMaxTabs; ++n) DisplayUtil::SetNodeVisible(m_pContentNode, tabPath(n), false);
  updateScroll();
  return true;
}

// One sub-tab bar serves every point. Switching tabs changes its labels and visibility in
// resetSubTabs, not the node.
plat::Node* WorldMineModule::getTabView(int) { return m_pSubTabs; }

plat::Node* WorldMineModule::createTabView(int) { return m_pSubTabs; }

void WorldMineModule::setResDatas(const std::vector<CityResourcePointData>& points) {
  // m_points is still empty when the window gets its first data, so a list left in the model from
  // before is dropped here.
  if (m_points.empty()) {
    if (WorldModel* world = WorldModel::Instance()) world->clearMineList();
  }
  m_points = points;
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("world_mine_title"));
  for (int n = 1; n <= kMaxTabs; ++n) {
    // Tabs count from 1 and the vector from 0. With two points, tabs 1 and 2 show m_points[0] and
    // m_points[1], and tabs 3 and 4 are hidden.
    const bool shown = n <= static_cast<int>(m_points.size());
    DisplayUtil::SetNodeVisible(m_pContentNode, tabPath(n), shown);
    if (shown) DisplayUtil::SetButtonTxt(m_pContentNode, tabPath(n), m_points[n - 1].name);
  }
  showTab(1);
}

void WorldMineModule::showTab(int tab) {
  // Choosing the open tab again changes nothing, so its current sub-tab stays.
  if (tab == m_curTab) return;
  // showSubTab finds its groups through m_curTab, which is not assigned in this class, so the base
  // call has to come first.
  BaseTabsModule::showTab(tab);
  resetSubTabs(tab);
  showSubTab(1);
}

void WorldMineModule::resetSubTabs(int tab) {
  if (tab < 1 || tab > static_cast<int>(m_points.size())) return;
  const std::vector<CityMineGroupData>& groups = m_points[tab - 1].mineGroups;
  for (int n = 1; n <= kMaxTabs; ++n) {
    const bool shown = n <= static_cast<int>(groups.size());
    DisplayUtil::SetNodeVisible(m_pSubTabs, tabPath(n), shown);
    if (shown) DisplayUtil::SetTextString(m_pSubTabs, tabPath(n) + ".txt", groups[n - 1].name);
  }
}

void WorldMineModule::setSubTabSelected(int subTab, bool selected) {
  if (subTab < 1 || subTab > kMaxTabs) return;
  // Selection is shown by disabling the button, which is why the one left behind must be enabled
  // again.
  DisplayUtil::SetButtonEnabled(m_pSubTabs, tabPath(subTab), !selected, true, false);
}

// The pointer leads into m_points and must not be kept past the next setResDatas, which replaces
// the vector.
const std::vector<CityMineGroupData>* WorldMineModule::currentGroups() const {
  if (m_curTab < 1 || m_curTab > static_cast<int>(m_points.size())) return nullptr;
  return &m_points[m_curTab - 1].mineGroups;
}

// Selects a mine group by its 1-based number and requests its spots. Unlike showTab it does its
// work again for the sub-tab already open, which the reload after an attack relies on.
void WorldMineModule::showSubTab(int subTab) {
  if (subTab < 1 || subTab > kMaxTabs) return;
  if (m_curSubTab != 0 && m_curSubTab != subTab) setSubTabSelected(m_curSubTab, false);
  m_curSubTab = subTab;
  const std::vector<CityMineGroupData>* groups = currentGroups();
  // The check above only covers the number of buttons, so a number may pass it and still have no
  // group, for instance 1 on a point with an empty group list.
  if (groups && subTab <= static_cast<int>(groups->size())) {
    m_key = (*groups)[subTab - 1].groupId;
    if (WorldModel* world = WorldModel::Instance()) world->requestMineList(m_key);
  } else {
    // A point without that group lists nothing and asks for nothing.
    m_key = 0;
  }
  setSubTabSelected(subTab, true);
  // The rows of the group left behind go at once: their attack would name
  // the new group.
  updateView();
}

void WorldMineModule::updateView() {
  const WorldModel* world = WorldModel::Instance();
  if (!world || !m_pGrid) return;
  const auto& list = world->getCityMines();
  // The model holds one list, and it may belong to another group. If m_key has become 12 while the
  // list still has key 11, the grid is emptied until the list for 12 is there.
  if (m_key != 0 && list.key == m_key)
    m_pGrid->setDatas(list.entries);
  else
    m_pGrid->setDatas({});
  // The grid's height follows its rows, so the layout is redone after each change of data.
  updateScroll();
}

void WorldMineModule::updateScroll() {
  if (!m_pGrid) return;
  const WorldModel* world = WorldModel::Instance();
  // Without a group there is nothing further to load, whatever the model says about its last list.
  const bool more = m_key != 0 && world && world->hasMineInfo();
  world_ui::placeGrid(m_pGrid, m_pScroll, m_drag.placeLoading(m_pGrid->m_contentHeight, more));
}

bool WorldMineModule::onTouchBegan(plat::Touch*, plat::Event*) {
  const WorldModel* world = WorldModel::Instance();
  return m_drag.began(m_key != 0 && world && world->hasMineInfo());
}

void WorldMineModule::onTouchMove(plat::Touch*, plat::Event*) {
  m_drag.moved([this] {
    // The same call as in showSubTab fetches further spots. Only the group id is passed, so the
    // window keeps no page number.
    if (WorldModel* world = WorldModel::Instance()) world->requestMineList(m_key);
  });
}

void WorldMineModule::onTouchCancelled(plat::Touch*, plat::Event*) { m_drag.ended(); }

// Replaces a chooser that is still open, so there is at most one at a time.
void WorldMineModule::showArraySelect(float y, bool free, int key, const std::string& mineId) {
  closeArraySelect();
  auto* view = plat::createAndInit<WorldArraySelectView>();
  if (!view) return;
  // The chooser can remove itself from its parent. This reference keeps m_pArraySelect valid after
  // that, until closeArraySelect releases it.
  view->retain();
  m_pArraySelect = view;
  DisplayUtil::AddChild(LayerManager::PanelLayer(), view);
  view->setData(free, key, mineId);
  // The height is held between 265 and 1136: 100 becomes 265, 700 stays, 1300 becomes 1136. The
  // chooser's touch box reaches 265 below its origin, so at the lower limit the box ends at 0.
  view->setPosition(300, std::clamp(y, kSelectMinY, kSelectMaxY));
}

// A chooser that closed itself is still retained but has no parent, and that is how it is told
// from an open one.
WorldArraySelectView* WorldMineModule::getArraySelect() const {
  return m_pArraySelect && m_pArraySelect->getParent() ? m_pArraySelect : nullptr;
}

void WorldMineModule::closeArraySelect() {
  if (!m_pArraySelect) return;
  m_pArraySelect->removeFromParent();
  m_pArraySelect->release();
  m_pArraySelect = nullptr;
}

// --- a mine spot ---

WorldMineItem::~WorldMineItem() { ResponderManager::remove(this); }

bool WorldMineItem::init() {
  if (!initRow("WorldMineItem", CSDWorldMineItem)) return false;
  wireButton("btn_leave", [this](plat::Ref* s) { onBtnLeave(s); });
  // Each row listens for itself, so a change to one spot redraws that row without rebuilding the
  // list.
  ResponderManager::add(this);
  return true;
}

void WorldMineItem::setData(const CityMineInfoData& data) {
  // The button handlers and the update event work on this copy, not on the record in the model.
  m_data = data;
  const std::string alliance = std::to_string(data.allianceId);
  DisplayUtil::SetImg(m_pNode, "img_listbg", "world_listbg_" + alliance + ".png");
  DisplayUtil::SetImg(m_pNode, "icon_camp_2", "icon_camp_" + alliance + ".png");
  DisplayUtil::SetTextString(m_pNode, "txt_name", LangManager::getFormatStr("world_mine_name", data.occupierName, data.level));
  DisplayUtil::SetTextString(m_pNode, "txt_power", LangManager::getFormatStr("world_mine_power", data.power));
  // A time already run out shows as 0, not as a huge unsigned count.
  DisplayUtil::SetTextString(
      m_pNode, "txt_protect",
      TimeUtil::GetFormatStr(LangManager::getStr("world_mine_protect").c_str(),
                             static_cast<unsigned long>(std::max(data.protectTime, 0))));
  DisplayUtil::SetTextString(m_pNode, "txt_prod", world_ui::num(data.outputPerHour) + "/h");
  DisplayUtil::SetTextString(m_pNode, "txt_get", LangManager::getFormatStr("world_mine_exploitation", data.exploited));
  DisplayUtil::SetTextString(m_pNode, "txt_token", world_ui::num(data.tokens));
  showLoot(data.resources, "txt_res", "icon_res");
  const bool own = ownSpot(data);
  DisplayUtil::SetNodeVisible(m_pNode, "btn_attack", !own);
  DisplayUtil::SetNodeVisible(m_pNode, "btn_leave", own);
  // An occupierId of 0 marks a free spot: it offers the attack but shows no power, protection or
  // scouting. A spot held by another player shows all of these.
  const bool occupied = data.occupierId != 0;
  DisplayUtil::SetNodeVisible(m_pNode, "txt_power", occupied);
  DisplayUtil::SetNodeVisible(m_pNode, "txt_protect", occupied);
  DisplayUtil::SetNodeVisible(m_pNode, "btn_sweep", occupied);
}

void WorldMineItem::listResponder() { m_responderIds = {kEventCityMineUpdate}; }

void WorldMineItem::handleResponder(int id, ...) {
  if (id != kEventCityMineUpdate) return;
  va_list args;
  va_start(args, id);
  const char* mineId = nullptr;
  readEvent<kEventCityMineUpdate>(args, mineId);
  va_end(args);
  // The event reaches the other rows as well, so each one compares the id with its own. The null
  // test has to come first, because a std::string must not be compared with a null pointer.
  if (!mineId || m_data.mineId != mineId) return;
  WorldModel* world = WorldModel::Instance();
  if (const CityMineInfoData* record = world ? world->getCityMineById(m_data.mineId) : nullptr) {
    // Copied so that the redraw does not depend on the model's record staying in place.
    const CityMineInfoData copy = *record;
    setData(copy);
  }
}

void WorldMineItem::onBtnAttack(plat::Ref*) {
  AudioManager::playConfirmBtn();
  // Having exactly the cost is enough. With a cost of 3 and 2 tokens left, the purchase request
  // goes out and no chooser opens.
  if (world_ui::playerAttackTokens() < m_data.tokens) {
    HumanCGMessage::CG_BUY_ATOKEN();
    return;
  }
  // The row's data is not asked for its group. The window supplies the key and also owns the
  // chooser, so without the window there is no attack.
  const ModuleManager* modules = ModuleManager::Instance();
  auto* window = modules ? modules->getModule<WorldMineModule>(module::kWorldMine) : nullptr;
  if (!window) return;
  // The chooser lives on another layer, so the row's origin is turned into world coordinates
  // before its height is passed on.
  const plat::Vec2 origin = convertToWorldSpace(plat::Vec2(0, 0));
  window->showArraySelect(origin.y, m_data.occupierId == 0, window->getKey(), m_data.mineId);
}

void WorldMineItem::onBtnSweep(plat::Ref*) {
  AudioManager::playConfirmBtn();
  if (!world_ui::worldIsScene()) return;
  // The scout window is opened before the request goes out, so that it is already there when the
  // answer comes.
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showModule(module::kWorldScout);
  SceneCGMessage::CG_SCOUT_MINE(m_data.mineId);
}

void WorldMineItem::onBtnLeave(plat::Ref*) {
  AudioManager::playConfirmBtn();
  // Only the request is sent. The row keeps its look until an event brings new data.
  SceneCGMessage::CG_DROP_MINE_SPOT(m_data.mineId);
}

// --- the formation chooser ---

WorldArraySelectView::~WorldArraySelectView() {
  // Null when init failed before the listener was made. Otherwise it must be unregistered, since
  // its callback captures this view.
  if (!m_pTouchListener) return;
  if (plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher())
    events->removeEventListener(m_pTouchListener);
  m_pTouchListener->release();
}

bool WorldArraySelectView::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = world_ui::loadInto("WorldArraySelectView", CSDWorldArraySelectView, this);
  if (!m_pNode) return false;
  m_pTouchListener = plat::EventListenerTouchOneByOne::create();
  m_pTouchListener->setSwallowTouches(false);
  m_pTouchListener->onTouchBegan = [this](plat::Touch* t, plat::Event* e) { return onTouchBegan(t, e); };
  // The destructor still needs the listener, so the view holds a reference of its own.
  m_pTouchListener->retain();
  if (plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher())
    events->addEventListenerWithSceneGraphPriority(m_pTouchListener, this);
  return true;
}

// Stores what the attack request will need and labels the three buttons. If formation 1 is the
// main force, 2 is opened with value15 at 0 and 3 is not opened, only button 2 can be chosen.
void WorldArraySelectView::setData(bool free, int key, const std::string& mineId) {
  m_free = free;
  m_key = key;
  m_mineId = mineId;
  const SoldierModel* soldiers = SoldierModel::Instance();
  for (int i = 1; i <= kFormations; ++i) {
    const std::string path = StringUtil::Format("btn_%d", i);
    const ArrayInfoData* array = soldiers ? soldiers->getOpenedArrayByIdx(i) : nullptr;
    const char* state = "world_array_state_idle";
    bool idle = false;
    // The order matters. Without a SoldierModel each array is null, so this branch also keeps the
    // next one from using a null model. The main force is reported as such even while it is away.
    if (!array)
      state = "world_array_state_null";
    else if (i == soldiers->getMainArrayIndex())
      state = "world_array_main_force";
    else if (awayState(*array) != 0)
      state = "world_array_state_expedition";
    else
      idle = true;
    DisplayUtil::SetButtonTxt(m_pNode, path, LangManager::getFormatStr("world_array_btn_txt", i, LangManager::getStr(state)));
    if (idle) {
      DisplayUtil::SetButtonState(m_pNode, path, true, false, 0.1f);
      DisplayUtil::AddClickEventListener(m_pNode, path, [this, i](plat::Ref*) { onChoose(i); });
    } else {
      guild_ui::setButtonOn(m_pNode, path, false);
    }
  }
}

void WorldArraySelectView::onChoose(int formation) {
  AudioManager::playConfirmBtn();
  const SoldierModel* soldiers = SoldierModel::Instance();
  // Idle only means opened, not the main force and not away. Whether the formation has any
  // soldiers is checked here, on the tap, and an empty one leads to the guide.
  if (!soldiers || soldiers->isArrayEmpty(formation)) {
    if (GuideManager* guide = GuideManager::Instance()) guide->showSpGuide(6);
  } else {
    // The free flag is the state of the spot when the chooser was opened, not at the moment of
    // this tap.
    SceneCGMessage::CG_ATTACK_MINE_SPOT(m_free, m_key, m_mineId, formation);
  }
  close();
}

bool WorldArraySelectView::onTouchBegan(plat::Touch* touch, plat::Event*) {
  if (!touch) return false;
  const plat::Vec2 at = convertToNodeSpace(touch->getLocation());
  // The box hangs down from the view's origin. A touch at (50, -100) is inside and leaves the view
  // open; one at (250, -100) closes it.
  const bool inside = at.x >= 0 && at.x <= 200 && at.y >= -265 && at.y <= 0;
  if (!inside) close();
  // Never claimed: the buttons under the touch still get it.
  return false;
}

void WorldArraySelectView::close() {
  // This runs inside the view's own callbacks. The guard keeps the object alive until the method
  // returns, even if the parent held the last other reference.
  plat::RefGuard keep(this);
  removeFromParent();
}

}  // namespace zarn
