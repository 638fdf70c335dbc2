/*
 * Fills an item's tip window and handles its source list. setData() copies the item and
 * updateView() derives the rest from that copy: held count, sources, and the fragment and whole
 * pair. Each source becomes an ItemTipsItem cell, which either jumps at once or asks the server
 * whether a mission is open and continues in its handleResponder(). The cells share s_waiting,
 * which marks the one cell whose answer is still expected. Cells ask the tip to close through
 * kEventItemSourceJumped. The side panels wait for onAniOver(), so the item should be set before
 * the opening animation ends.
 */
#include "ui/store/ItemTipsModule.h"

#include <cstdarg>
#include <utility>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/MissionModel.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/WorldTemplates.h"
#include "net/protocol/MissionCGMessage.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "ui/framework/JumpUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/store/StoreUi.h"

namespace zarn {

namespace {

// rfind() with start 0 can match only at the beginning, so the rest of the text is not searched:
// "3805" matches "38", "1380" does not.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

const ItemTemplate* itemRow(int id) {
  const ItemTemplate::Store* items = ItemTemplate::Instance();
  return items ? items->get(id) : nullptr;
}

// An icon pair of the combine view: the long node for long items.
void setupPair(const ItemTemplate& item, plat::Node* root, const std::string& normal, const std::string& longName) {
  ItemModel::setupItemIconBoth(item, root, normal, longName, false, 0, false, false, false);
}

int heldCount(int templateId) {
  ItemModel* items = ItemModel::Instance();
  return items ? items->getItemCount(templateId) : 0;
}

}  // namespace

// --- source cell ---

ItemTipsItem::~ItemTipsItem() {
  // s_waiting is shared by the cells and must not be left pointing at a destroyed one; another
  // cell's wait is left alone.
  if (s_waiting == this) s_waiting = nullptr;
  ResponderManager::remove(this);
}

// No layout is loaded here because its choice depends on the jump string, which arrives with
// setData().
bool ItemTipsItem::init() {
  if (!plat::Layer::init()) return false;
  m_width = kWidth;
  m_height = kHeight;
  return true;
}

void ItemTipsItem::setData(const SItemJumpData& data) {
  m_data = data;
  // A cell can be given new data, possibly with another layout, so the old node goes first.
  if (m_pNode) {
    m_pNode->removeFromParent();
    m_pNode = nullptr;
  }
  const char* path = startsWith(data.jump, "38")                                   ? "csd/panel/common/item_drop_mission_normal.csb"
                     : startsWith(data.jump, "34") || startsWith(data.jump, "22") ? "csd/panel/common/item_drop_expedition.csb"
                                                                                   : "csd/panel/common/item_drop_shopmall.csb";
  m_pNode = store::loadLayout("ItemTipsItem", path);
  if (!m_pNode) return;
  // Rows hang below their grid position.
  m_pNode->setPositionY(-kHeight);
  addChild(m_pNode);
  DisplayUtil::SetButtonEnabled(m_pNode, "btn_1", true, true, false);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_1", [this](plat::Ref* sender) { onUseClick(sender); });
  // The touch also reaches what lies behind the button, so the list can still be dragged by its
  // rows.
  DisplayUtil::setSwallowTouches(m_pNode, "btn_1", false);
  if (data.drop) {
    DisplayUtil::SetTextString(m_pNode, "txt_name", data.drop->missionName);
    DisplayUtil::SetTextString(m_pNode, "txt_npc", data.drop->npcName);
  } else {
    DisplayUtil::SetTextString(m_pNode, "txt_name", LangManager::getStr(StringUtil::Format("jump_type_name_%s", data.jump.c_str())));
  }
}

void ItemTipsItem::listResponder() { m_responderIds = {kEventMissionState}; }

// Sources without the mission prefix jump and close the tip right away. Mission sources send a
// request and leave the rest to handleResponder(), since the mission window may open only if the
// server reports the mission as open.
void ItemTipsItem::onUseClick(plat::Ref* sender) {
  if (!DisplayUtil::ClickCheck(sender, ItemModel::kClickDistance)) return;
  AudioManager::playConfirmBtn();
  if (!startsWith(m_data.jump, ItemTipsModule::kMissionDrop)) {
    // The jump may close the tip and this cell with it.
    plat::RefGuard keep(this);
    JumpUtil::DoJump(m_data.jump, "");
    ResponderManager::dispatch<kEventItemSourceJumped>();
    return;
  }
  // A mission source without a drop record has no mission to ask about, so the tip just closes.
  if (!m_data.drop) {
    ResponderManager::dispatch<kEventItemSourceJumped>();
    return;
  }
  // One cell waits at a time. The earlier one is unregistered, or the next answer would reach it
  // as well.
  if (s_waiting && s_waiting != this) ResponderManager::remove(s_waiting);
  const MissionDropTemplate& drop = *m_data.drop;
  plat::log("ItemTipsItem::onUseClick %d | %d | %d ", drop.missionId, drop.cityId, drop.npcId);
  sendRequest<MissionRequests::CG_MISSION_STATE>(drop.missionId, drop.cityId, drop.npcId);
  ResponderManager::add(this);
  s_waiting = this;
}

// Takes the answer to the request from onUseClick(). Only the open flag is read from the event,
// not which mission it concerns, so s_waiting decides whether the answer belongs to this cell.
void ItemTipsItem::handleResponder(int id, ...) {
  if (id != kEventMissionState) return;
  va_list args;
  va_start(args, id);
  int open = 0;
  readEvent<kEventMissionState>(args, open);
  va_end(args);
  // Unregistered before any check, so one click handles one answer at most, whatever its result.
  ResponderManager::remove(this);
  plat::log("ItemTipsItem:GC_MISSION_STATE %s ", m_data.jump.c_str());
  // Fails when the wait was cancelled in the meantime, for example by clearWaitingCell() when the
  // list was refilled.
  if (s_waiting != this || !startsWith(m_data.jump, ItemTipsModule::kMissionDrop) || !m_data.drop) return;
  s_waiting = nullptr;
  plat::log("ItemTipsItem:GC_MISSION_STATE check");
  if (!open) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("jump_on_show_npc_not_open"));
    return;
  }
  const MissionDropTemplate& drop = *m_data.drop;
  if (MissionModel* missions = MissionModel::Instance()) {
    // The first argument is the hundreds digit of the mission id: 12345 / 100 is 123, and 123 % 10
    // is 3. The target is set before showModule() so that the mission window finds it when it
    // opens.
    missions->setOnShowNpcId((drop.missionId / 100) % 10, drop.missionId, drop.cityId, drop.npcId);
    missions->m_arrowNpcId = drop.npcId;
  }
  if (ModuleManager* windows = ModuleManager::Instance()) windows->showModule(module::kMission);
}

// --- the tip ---

ItemTipsModule::ItemTipsModule() : BaseUIModule(module::kItemTips) {}

ItemTipsModule::~ItemTipsModule() {
  if (m_pTimeline) {
    // The callback captures this, so it is cleared before the reference taken in init() is
    // released.
    m_pTimeline->clearLastFrameCallFunc();
    m_pTimeline->release();
  }
}

bool ItemTipsModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = store::loadLayout("ItemTipsModule", CSDItemTipsModule);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pContentNode, "panel_close_self", [this](plat::Ref*) {
    AudioManager::playBackBtn();
    plat::RefGuard keep(this);
    remove();
  });
  // Toggles the source list by hand, independently of onAniOver().
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_item.node_drop.btn_drop", [this](plat::Ref*) {
    AudioManager::playConfirmBtn();
    if (plat::Node* view = DisplayUtil::GetChildByName(m_pContentNode, "node_item_drop_view"))
      view->setVisible(!view->isVisible());
  });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_item_combine_view.panel_stop",
                                     [this](plat::Ref*) { onShowCard(); });
  // These start hidden: updateView() picks one of the two icons, and the side panels appear once
  // the opening animation is over or, for the source list, on a click.
  for (const char* path :
       {"node_item_drop_view", "node_item_combine_view", "node_item.icon_item", "node_item.icon_longitem"})
    DisplayUtil::SetNodeVisible(m_pContentNode, path, false);
  m_pGrid = store::makeGrid<ItemTipsGrid>(
      DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "node_item_drop_view.scroll_drop"), 1, 0, 0,
      [this](ItemTipsItem*) { updateScroll(); });
  ResponderManager::add(this);
  m_pTimeline = plat::CSLoader::createTimeline(CSDItemTipsModule);
  if (m_pTimeline) {
    m_pTimeline->retain();
    m_pContentNode->runAction(m_pTimeline);
    // Set before playback starts. The animation runs once and already begins here, not in a show()
    // call.
    m_pTimeline->setLastFrameCallFunc([this] { onAniOver(); });
    m_pTimeline->gotoFrameAndPlay(0, false);
  }
  return true;
}

void ItemTipsModule::listResponder() { m_responderIds = {kEventItemSourceJumped}; }

void ItemTipsModule::handleResponder(int id, ...) {
  if (id != kEventItemSourceJumped) return;
  // remove() may release the last reference to the tip while this method is still running.
  plat::RefGuard keep(this);
  remove();
}

void ItemTipsModule::setData(const ItemTemplate& item) {
  m_item = item;
  // Keeps onAniOver() from opening the source list by itself unless the flag is switched on after
  // this call.
  m_showDrop = false;
  updateView();
}

void ItemTipsModule::updateView() {
  plat::Node* root = m_pContentNode;
  DisplayUtil::SetNodeVisible(root, "node_item_drop_view", false);
  DisplayUtil::SetTextString(root, "node_item.txt_name", m_item.name);
  DisplayUtil::SetTextString(root, "node_item.txt_desc", m_item.desc);
  const bool isLong = ItemModel::isLongIconItem(m_item);
  DisplayUtil::SetNodeVisible(root, "node_item.icon_longitem", isLong);
  DisplayUtil::SetNodeVisible(root, "node_item.icon_item", !isLong);
  ItemModel::setupItemIcon(m_item, DisplayUtil::GetChildByName(root, "node_item"),
                           isLong ? "icon_longitem" : "icon_item", false, 0, false, false, false);
  DisplayUtil::SetTextString(root, "node_item.txt_count", LangManager::getFormatStr("had_count", heldCount(m_item.id)));

  std::vector<SItemJumpData> sources;
  // Unused jump fields are empty and skipped. One field may add several rows, or none, when it
  // names mission drops.
  for (const std::string* jump : {&m_item.jump1, &m_item.jump2, &m_item.jump3, &m_item.jump4})
    if (!jump->empty()) addItemJumpData(m_item.id, *jump, sources);
  DisplayUtil::SetNodeVisible(root, "node_item.node_drop", !sources.empty());
  if (!sources.empty()) {
    // The cells are about to get new rows; an answer still on its way must not be applied to a row
    // it was not asked for.
    ItemTipsItem::clearWaitingCell();
    if (m_pGrid) m_pGrid->setDatas(sources);
    updateScroll();
  }

  m_combine = false;
  const ItemTemplate* fragment = nullptr;
  const ItemTemplate* whole = nullptr;
  // The pair is found from either end: a fragment looks up the item it builds, and an item of the
  // two sub-bags looks up its fragment. Each branch sets the second pointer only if the lookup
  // succeeded, so both are set or the panel stays off.
  if (m_item.identityTypeId == ItemModel::kThirdBag) {
    const FragmentMappingTemplate* mapping = ItemModel::getItemIdByFragmentId(m_item.id);
    whole = mapping ? itemRow(mapping->itemId) : nullptr;
    if (whole) fragment = &m_item;
  } else if (m_item.typeId == ItemModel::kSubBag22 || m_item.typeId == ItemModel::kSubBag23) {
    fragment = itemRow(ItemModel::getFragmentItemId(m_item.id));
    if (fragment) whole = &m_item;
  }
  if (fragment && whole) {
    m_combine = true;
    plat::Node* view = DisplayUtil::GetChildByName(root, "node_item_combine_view");
    setupPair(*fragment, view, "icon_item_1", "icon_longitem_1");
    setupPair(*whole, view, "icon_item_2", "icon_longitem_2");
    // Compares fragments held with fragments needed: 12 held of a fragmentNumber of 30 passes 12
    // and 30 to the text.
    DisplayUtil::SetTextString(view, "txt_num",
                               LangManager::getFormatStr("num_cur_max_t", heldCount(fragment->id), fragment->fragmentNumber));
  }
}

// Turns one jump string into list rows. Other kinds give a single row with a null drop, which
// setData() of the cell takes as the sign to name the row by its jump type. Mission drops give one
// row per chosen mission, all with the same jump string.
void ItemTipsModule::addItemJumpData(int itemId, const std::string& jump, std::vector<SItemJumpData>& out) {
  if (!startsWith(jump, kMissionDrop)) {
    out.push_back({jump, nullptr});
    return;
  }
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* hq = buildings ? buildings->getBuildingData(BuildingModel::kHeadquarters) : nullptr;
  // Which drops count as reached depends on the headquarters level, so without that building no
  // mission rows are added.
  if (!hq) return;
  std::vector<MissionDropTemplate*> open;
  std::vector<MissionDropTemplate*> locked;
  ItemModel::getMissionDropData(itemId, hq->level, open, locked);
  // An item that no mission drops itself may still be gained through its fragment, so the
  // fragment's missions are listed instead.
  if (open.empty() && locked.empty()) {
    const int fragmentId = ItemModel::getFragmentItemId(itemId);
    if (fragmentId > 0) ItemModel::getMissionDropData(fragmentId, hq->level, open, locked);
  }
  std::vector<const MissionDropTemplate*> chosen;
  const std::size_t total = open.size() + locked.size();
  if (total <= static_cast<std::size_t>(kMaxMissionSources)) {
    chosen.assign(open.begin(), open.end());
    chosen.insert(chosen.end(), locked.begin(), locked.end());
  } else {
    // The highest reached drops, then the nearest locked ones.
    const std::size_t fromOpen = std::min(open.size(), locked.empty() ? std::size_t{3} : std::size_t{2});
    // Taken from the end, which relies on both lists running from lowest to highest. With five
    // open and four locked drops, the open ones at index 3 and 4 are kept, then locked ones follow
    // from index 0 until the limit. With none locked, up to three open ones are kept.
    chosen.assign(open.end() - static_cast<std::ptrdiff_t>(fromOpen), open.end());
    for (std::size_t i = 0; i < locked.size() && chosen.size() < static_cast<std::size_t>(kMaxMissionSources); ++i)
      chosen.push_back(locked[i]);
  }
  // Rows hold pointers to the drop templates, not copies, so the templates must outlive the list.
  for (const MissionDropTemplate* drop : chosen) out.push_back({jump, drop});
}

void ItemTipsModule::updateScroll() {
  store::hangGrid(DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "node_item_drop_view.scroll_drop"),
                  m_pGrid);
}

// The source list opens only if node_drop is visible, which updateView() grants just when there
// are sources. m_combine is likewise the result of the last updateView().
void ItemTipsModule::onAniOver() {
  plat::Node* drop = DisplayUtil::GetChildByName(m_pContentNode, "node_item.node_drop");
  if (m_showDrop && drop && drop->isVisible())
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_item_drop_view", true);
  if (m_combine) DisplayUtil::SetNodeVisible(m_pContentNode, "node_item_combine_view", true);
}

// Opens the information window for relatedId. Officers are looked up first, so an id present in
// both tables opens the officer window; an id in neither leaves the tip open.
void ItemTipsModule::onShowCard() {
  ModuleManager* windows = ModuleManager::Instance();
  const int related = m_item.relatedId;
  plat::log("[ItemTipsModule::onShowPet]%d", related);
  const PetTemplate::Store* pets = PetTemplate::Instance();
  ModuleType type = module::kNone;
  if (pets && pets->get(related)) {
    type = module::kPetInfo;
  } else {
    plat::log("[ItemTipsModule::onShowSoldier]%d", related);
    const SoldierTemplate::Store* soldiers = SoldierTemplate::Instance();
    if (soldiers && soldiers->get(related)) type = module::kSoldierInfo;
  }
  if (type == module::kNone) return;
  // Held across both the opening of the other window and remove(), as either may let go of the
  // tip.
  plat::RefGuard keep(this);
  // The registry logs the information windows it cannot build yet.
  if (windows) windows->showModuleInLayer(type, LayerManager::PanelLayer());
  remove();
}

}  // namespace zarn
