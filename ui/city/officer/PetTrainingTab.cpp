/*
 * Runs officer training: a strip of slots, a panel for one officer, and a list of training modes.
 * Two ids drive it: m_selected, the officer whose running training is shown, and the static
 * tempAddPet, an officer picked but not yet started. Taps on slots and modes travel as events to
 * PetTrainingTab::handleResponder, which updates these ids and redraws through updateView (strip
 * and panel) or updateSelectedView (panel alone). Start and stop send a request followed by a
 * request for the training list, and the screen is redrawn when kEventPetTrainingList arrives. A
 * one second timer refreshes the time left.
 */
#include "ui/city/officer/PetTrainingTab.h"

#include <algorithm>
#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "core/Time.h"
#include "core/TimeUtil.h"
#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/PetModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/PetCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Scheduler.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Widget.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/officer/OfficerShared.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/shell/GuideManager.h"

namespace zarn {

namespace {

// Given to ClickCheck as the distance a touch may move and still count as a tap, so dragging the
// strip or the mode list doesn't pick anything.
constexpr float kTapDistance = 8;
// A single bit, tested against the mask that comes with kEventPropertyChanged.
constexpr int kPropertyOpenedSlots = 0x40000;
constexpr int kGold = 3;
constexpr int kFood = 4;

// A tap, or any touch while a forced tutorial step is shown.
bool tapped(plat::Ref* sender) {
  const GuideManager* guide = GuideManager::Instance();
  return (guide && guide->getNGuideModule()) || DisplayUtil::ClickCheck(sender, kTapDistance);
}

// Null for id 0, which stands for "no officer" throughout this code, so callers can pass
// m_selected or tempAddPet unchecked. The record belongs to PetModel: use it within the call and
// keep the id, not the pointer.
const PetTrainingData* trainingOf(int64_t officerId) {
  const PetModel* pets = PetModel::Instance();
  return pets && officerId != 0 ? pets->getPetTrainingDataByUuid(officerId) : nullptr;
}

const PetData* ownedOf(int64_t officerId) {
  const PetModel* pets = PetModel::Instance();
  return pets && officerId != 0 ? pets->getPetDataByUuid(officerId) : nullptr;
}

const TrainingModelTemplate* modeRow(int id) {
  const auto* rows = TrainingModelTemplate::Instance();
  return rows ? rows->get(id) : nullptr;
}

void openPicker() {
  if (ModuleManager* modules = ModuleManager::Instance())
    modules->showModuleInLayer(module::kChoosePet, LayerManager::PanelLayer());
}

// The caller owns the va_start and va_end around this call. Each event is read through its own
// readEvent instance, so the argument type matches what was dispatched. For an id not listed here
// nothing is read and the result is 0.
int64_t readOfficerId(int id, va_list& args) {
  long long officerId = 0;
  if (id == kEventOfficerSelect) readEvent<kEventOfficerSelect>(args, officerId);
  if (id == kEventOfficerPicked) readEvent<kEventOfficerPicked>(args, officerId);
  if (id == kEventOfficerSlotHighlight) readEvent<kEventOfficerSlotHighlight>(args, officerId);
  return officerId;
}

// Takes milliseconds. The clamp has to come before the cast, since a negative value turned into
// unsigned long would show as an enormous time.
std::string leftTimeText(int64_t ms) {
  return LangManager::getFormatStr("left_time_1", TimeUtil::GetFormatStr(static_cast<unsigned long>(std::max<int64_t>(ms, 0))));
}

}  // namespace

// The record holds the seconds that were left when it was stored, and the clock reading of that
// moment. With remaining 60, stored at 1000 and now 31000, passed is 30000 and 30000 ms are left.
// Across a wrap, stored 4294967000 and now 704 still give a passed of 1000.
int64_t officer::trainingMsLeft(const PetTrainingData& record) {
  const Time* clock = Time::Instance();
  const uint32_t now = clock ? clock->getMilliseconds() : 0;
  // Unsigned difference: right across a wrap of the 32-bit clock.
  const uint32_t passed = now - static_cast<uint32_t>(record.storedTime);
  // Widened before multiplying, because more than about 2.1 million seconds times 1000 would
  // overflow 32 bits. The subtraction is signed, so an overdue training goes below zero and is
  // clamped to 0.
  return std::max<int64_t>(static_cast<int64_t>(record.remaining) * 1000 - passed, 0);
}

// --- PetTrainingIcon ---

PetTrainingIcon::~PetTrainingIcon() { ResponderManager::remove(this); }

bool PetTrainingIcon::init() {
  if (!IGridItem::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDPetTrainingIcon);
  if (!m_pNode) {
    plat::log("[PetTrainingIcon] create csd node of %s failed!!!", CSDPetTrainingIcon);
    return false;
  }
  addChild(m_pNode);
  DisplayUtil::AddClickEventListener(m_pNode, "click_node", [this](plat::Ref* sender) { onMeClick(sender); });
  // Lets the touch through to what lies beneath, so a drag that begins on a slot can still scroll
  // the strip. onMeClick filters such drags out with tapped.
  DisplayUtil::setSwallowTouches(m_pNode, "click_node", false);
  m_width = 102;
  m_height = 102;
  ResponderManager::add(this);
  return true;
}

// Draws one slot. The templateId tells three kinds apart: the two marker values for a free and a
// locked slot, and otherwise the officer's template. All parts are hidden first, so a reused icon
// shows just what its new kind switches on.
void PetTrainingIcon::setData(const PetTrainingData& record) {
  m_data = record;
  // True only once an officer template has been found. showSelected and the officer part of
  // onMeClick depend on it, so a slot with an unknown template stays blank and doesn't open
  // anything.
  m_hasRow = false;
  for (const char* hidden : {"selected", "training", "icon_lock_2", "txt_lock", "officer_head", "btn_add_crew"})
    DisplayUtil::SetNodeVisible(m_pNode, hidden, false);
  // Named by what the slot holds, so a finger (or a road) finds the first
  // free or locked one.
  setName(record.templateId == officer::kEmptySlot    ? "slot_free"
          : record.templateId == officer::kLockedSlot ? "slot_locked"
                                                      : "slot_officer");
  if (record.templateId == officer::kEmptySlot) {
    DisplayUtil::SetNodeVisible(m_pNode, "btn_add_crew", true);
    return;
  }
  if (record.templateId == officer::kLockedSlot) {
    DisplayUtil::SetNodeVisible(m_pNode, "icon_lock_2", true);
    return;
  }
  const PetTemplate* row = officer::petRow(record.templateId);
  if (!row) return;
  m_hasRow = true;
  DisplayUtil::SetNodeVisible(m_pNode, "officer_head", true);
  officer::setHead(m_pNode, "officer_head.officer_head", row->photo);
  PetModel::setupIconYuan(m_pNode, "officer_head.icon_yuan", row->rarityId);
  // Follows the stored remaining time, not the ticking one, so the mark changes when the slot is
  // filled again and not in between.
  DisplayUtil::SetNodeVisible(m_pNode, "training", record.remaining > 0);
}

void PetTrainingIcon::listResponder() { m_responderIds = {kEventOfficerSelect, kEventOfficerSlotHighlight}; }

void PetTrainingIcon::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  const int64_t officerId = readOfficerId(id, args);
  va_end(args);
  if (id == kEventOfficerSelect || id == kEventOfficerSlotHighlight) showSelected(officerId);
}

void PetTrainingIcon::showSelected(int64_t officerId) {
  // Every officer slot compares the event's id with its own, so one event both marks the new slot
  // and unmarks the old one. Free and locked slots are left out, whatever id their record carries.
  if (m_hasRow) DisplayUtil::SetNodeVisible(m_pNode, "selected", officerId == m_data.id);
}

// Turns a tap into a request, the picker or an event, according to what the slot holds. The icon
// changes no selection itself; the tab does that when it receives the event.
void PetTrainingIcon::onMeClick(plat::Ref* sender) {
  if (!tapped(sender)) return;
  // The strip may be rebuilt under the click.
  plat::RefGuard keep(this);
  ResponderManager::dispatch<kEventArrowButton>();
  if (m_data.templateId == officer::kLockedSlot) {
    PetCGMessage::CG_ADD_TRAINING_QUEUE();
    return;
  }
  if (m_data.templateId == officer::kEmptySlot) {
    openPicker();
    return;
  }
  if (!m_hasRow) return;
  // Passed as long long because readOfficerId reads that type back from the variable arguments,
  // and the two ends must agree.
  const long long officerId = m_data.id;
  if (trainingOf(m_data.id)) {
    ResponderManager::dispatch<kEventOfficerSelect>(officerId);
  } else if (m_data.id != PetTrainingTab::tempAddPet) {
    // An officer in the strip with neither a record nor pending status. This happens when a
    // running officer is selected after a pick: the picked slot stays in the strip until the next
    // rebuild, and tapping it makes it pending again.
    ResponderManager::dispatch<kEventOfficerPicked>(officerId);
  } else {
    // Tapping the officer that is already pending reopens the picker, so the player can choose
    // another one.
    openPicker();
  }
}

// --- MPetTrainingItem ---

MPetTrainingItem::~MPetTrainingItem() { ResponderManager::remove(this); }

bool MPetTrainingItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDMPetTrainingItem);
  if (!m_pNode) {
    plat::log("[MPetTrainingItem] create csd node of %s failed!!!", CSDMPetTrainingItem);
    return false;
  }
  m_width = 608;
  m_height = 127;
  // The layout's own size replaces the defaults when it has such a node. This must come before
  // setPosition, which uses the height.
  if (plat::Node* size = DisplayUtil::FindChildByName(m_pNode, "size")) {
    m_width = size->getContentSize().width;
    m_height = size->getContentSize().height;
  }
  m_pNode->setPosition(0, -m_height);
  addChild(m_pNode);
  // The box must not toggle on its own touch: its tick is set from code, so that one mode at a
  // time is marked.
  if (auto* box = DisplayUtil::FindChildAs<plat::ui::Widget>(m_pNode, "checkbox_mode")) box->setTouchEnabled(false);
  DisplayUtil::AddClickEventListener(m_pNode, "size", [this](plat::Ref* sender) { onSizeClick(sender); });
  ResponderManager::add(this);
  return true;
}

// Shows one mode with its price, duration and gain. An officerId of 0 makes it a choice on offer;
// any other id is the officer training in this mode, whose row is ticked and shows the total
// experience.
void MPetTrainingItem::setData(const PetTrainingItemData& pair) {
  m_data = pair;
  DisplayUtil::SetCheckBoxValue(m_pNode, "checkbox_mode", false);
  int gold = 0;
  int food = 0;
  int expPerMin = 1;
  const BuildingModel* buildings = BuildingModel::Instance();
  // Prices and experience per minute depend on the academy's level. Without an academy or a row
  // for its level, both costs stay 0, so a mode priced from them shows no price, and the gain is
  // worked out from 1 per minute.
  const BuildingInfoData* academy = buildings ? buildings->getBuildingData(PetModel::kMilitaryAcademy) : nullptr;
  const auto* levels = TrainingLevelTemplate::Instance();
  if (const TrainingLevelTemplate* costs = academy && levels ? levels->get(academy->level) : nullptr) {
    gold = costs->goldCost;
    food = costs->foodCost;
    expPerMin = costs->expPerMin;
  }
  for (const char* hidden : {"node_gold", "node_food", "node_res"}) DisplayUtil::SetNodeVisible(m_pNode, hidden, false);
  const TrainingModelTemplate* mode = modeRow(pair.modeId);
  m_hasMode = mode != nullptr;
  if (mode) {
    DisplayUtil::SetTextString(m_pNode, "txt_mode", mode->name);
    // For cost type 1 the ratio is itself the amount shown. For the others it multiplies the
    // level's base cost: gold 200 with ratio 1.5 shows 300.
    if (mode->costType == 1) {
      DisplayUtil::SetNodeVisible(m_pNode, "node_res", true);
      DisplayUtil::SetTextString(m_pNode, "node_res.txt_other", StringUtil::Format("%1.0f", mode->costRatio));
    } else if (gold > 0) {
      DisplayUtil::SetNodeVisible(m_pNode, "node_gold", true);
      DisplayUtil::SetTextString(m_pNode, "node_gold.txt_gold", StringUtil::Format("%1.0f", gold * mode->costRatio));
      ItemModel::setupCurrencyIcon(m_pNode, "node_gold.icon_res_gold", kGold);
      if (food > 0) {
        DisplayUtil::SetNodeVisible(m_pNode, "node_food", true);
        DisplayUtil::SetTextString(m_pNode, "node_food.txt_food", StringUtil::Format("%1.0f", food * mode->costRatio));
      }
    } else if (food > 0) {
      // A price in food alone takes the gold node and swaps its icon. That is why the gold case
      // sets its icon too: a reused row may still carry the food one.
      DisplayUtil::SetNodeVisible(m_pNode, "node_gold", true);
      DisplayUtil::SetTextString(m_pNode, "node_gold.txt_gold", StringUtil::Format("%1.0f", food * mode->costRatio));
      ItemModel::setupCurrencyIcon(m_pNode, "node_gold.icon_res_gold", kFood);
    }
    // trainingTime is in minutes, so 30 becomes 1800000 ms. The cast comes first to keep long
    // times from overflowing a 32-bit product.
    const int64_t ms = static_cast<int64_t>(mode->trainingTime) * 60000;
    DisplayUtil::SetTextString(m_pNode, "txt_time", TimeUtil::GetFormatStr(static_cast<unsigned long>(std::max<int64_t>(ms, 0))));
    // Emptied here because it is filled again only for a running training, and a reused row could
    // hold an old total.
    DisplayUtil::SetTextString(m_pNode, "txt_total", "");
    // expRatio is a percentage of the level's rate: 150 with 20 per minute gives 30.
    DisplayUtil::SetTextString(m_pNode, "txt_speed",
                               LangManager::getFormatStr("pet_training_exp_get", mode->expRatio * expPerMin / 100));
  }
  if (const PetTrainingData* running = trainingOf(pair.officerId)) {
    DisplayUtil::SetTextString(m_pNode, "txt_total", LangManager::getFormatStr("pet_training_exp_total", int(running->expTotal)));
    DisplayUtil::SetCheckBoxValue(m_pNode, "checkbox_mode", true);
  }
}

bool MPetTrainingItem::isTicked() const {
  auto* box = DisplayUtil::FindChildAs<plat::ui::CheckBox>(m_pNode, "checkbox_mode");
  return box && box->isSelected();
}

void MPetTrainingItem::listResponder() { m_responderIds = {kEventModeChosen}; }

// Makes the rows act as a radio group: each one ticks or clears its own box by comparing the
// chosen mode with its own.
void MPetTrainingItem::handleResponder(int id, ...) {
  if (id != kEventModeChosen) return;
  va_list args;
  va_start(args, id);
  int modeId = 0;
  readEvent<kEventModeChosen>(args, modeId);
  va_end(args);
  DisplayUtil::SetCheckBoxValue(m_pNode, "checkbox_mode", modeId == m_data.modeId);
}

// A row on offer doesn't tick itself. It announces its mode, the rows update their boxes from that
// event, and the tab remembers the mode for onStart. A running row, or one without a mode
// template, just keeps its tick.
void MPetTrainingItem::onSizeClick(plat::Ref* sender) {
  if (!tapped(sender)) return;
  if (m_data.officerId != 0 || !m_hasMode) {
    DisplayUtil::SetCheckBoxValue(m_pNode, "checkbox_mode", true);
    return;
  }
  ResponderManager::dispatch<kEventModeChosen>(m_data.modeId);
}

// --- PetTrainingTab ---

PetTrainingTab* PetTrainingTab::create() { return plat::createAndInit<PetTrainingTab>(); }

PetTrainingTab::~PetTrainingTab() { ResponderManager::remove(this); }

bool PetTrainingTab::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDMPetTrainingTab);
  if (!m_pNode) {
    plat::log("[PetTrainingTab] create csd node of %s failed!!!", CSDMPetTrainingTab);
    return false;
  }
  addChild(m_pNode);
  officer::setNameShadow(m_pNode, "intraining_node.txt_armyname");
  m_pSlotGrid = building::makeListGrid<PetTrainingIconGrid>();
  // Together these settings lay the slots out as a single strip. They are made before updateView
  // gives the grid its first data.
  m_pSlotGrid->m_rowMode = false;
  m_pSlotGrid->m_rows = 1;
  m_pSlotGrid->m_hGap = 3;
  m_pModeGrid = building::makeListGrid<PetTrainingModeGrid>();
  DisplayUtil::AddChildToNode(m_pNode, "ScrollView_1", m_pSlotGrid);
  DisplayUtil::AddChildToNode(m_pNode, "ScrollView_2", m_pModeGrid);
  for (const char* button : {"btn_info", "btn_training", "btn_stop", "intraining_node.btn_addexp"})
    DisplayUtil::SetButtonEnabled(m_pNode, button, true, false, false);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [this](plat::Ref*) { onInfo(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_training", [this](plat::Ref*) { onStart(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_stop", [this](plat::Ref*) { onStop(); });
  DisplayUtil::AddClickEventListener(m_pNode, "intraining_node.btn_addexp", [this](plat::Ref*) { onAddExp(); });
  // Nothing is filled in yet: panel and buttons stay hidden until updateView or updateSelectedView
  // decides which of them apply.
  for (const char* hidden : {"intraining_node", "btn_training", "btn_stop"})
    DisplayUtil::SetNodeVisible(m_pNode, hidden, false);
  schedule([this](float dt) { onCountDown(dt); }, 1.0f, plat::Scheduler::REPEAT_FOREVER, 0, "PetTrainingTab");
  ResponderManager::add(this);
  return true;
}

// Builds the strip in a fixed order: running trainings, the pending officer if there is one, free
// slots up to the opened count, then locked ones up to the maximum. With 2 trainings, 3 opened and
// 5 in all, that is 2 officers, 1 free and 2 locked; a pending officer would take the free one.
void PetTrainingTab::updateView() {
  std::vector<PetTrainingData> list;
  std::vector<const PetTrainingData*> records;
  const PetModel* pets = PetModel::Instance();
  if (pets) pets->getPetTrainingDatas(records);
  for (const PetTrainingData* record : records) list.push_back(*record);
  const PlayerModel* player = PlayerModel::Instance();
  const int opened = player ? player->openedTrainSlots : 0;
  const int maximum = player ? player->maxTrainSlots : 0;

  // Remembered now because the branches below may clear tempAddPet, while the highlight event is
  // still due once the strip exists.
  const bool hadPending = tempAddPet != 0;
  if (const PetData* pending = ownedOf(tempAddPet)) {
    // The officer is training already, so it becomes the selection instead of getting a second
    // slot.
    if (trainingOf(pending->id)) {
      TipsPopupNotice::ShowNotice(LangManager::getStr("pet_intraining_chosed"));
      m_selected = pending->id;
      tempAddPet = 0;
    } else if (static_cast<int>(list.size()) < opened) {
      // A temporary record that exists in this list and not in the model, so the picked officer is
      // drawn like the others. That is why trainingOf finds nothing for it, which onMeClick relies
      // on. No mode is attached yet, hence -1.
      PetTrainingData slot;
      slot.id = pending->id;
      slot.templateId = pending->templateId;
      slot.level = pending->level;
      slot.exp = pending->exp;
      slot.expNeed = pending->expNeed;
      slot.modeId = -1;
      list.push_back(slot);
    } else {
      tempAddPet = 0;
      TipsPopupNotice::ShowNotice(LangManager::getStr("pet_training_slot_not_enough"));
    }
  }
  // Kept so that handleResponder can tell a real change in opened slots from a repeated notice.
  m_opened = opened;
  m_max = maximum;
  while (static_cast<int>(list.size()) < opened) {
    list.emplace_back();
    list.back().templateId = officer::kEmptySlot;
  }
  while (static_cast<int>(list.size()) < maximum) {
    list.emplace_back();
    list.back().templateId = officer::kLockedSlot;
  }
  m_pSlotGrid->setDatas(list);
  // Reads the content size the grid has after setDatas, so this can't move above it.
  if (auto* scroll = DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pNode, "ScrollView_1")) {
    m_pSlotGrid->setPosition(0, 0);
    scroll->setInnerContainerSize(plat::Size(m_pSlotGrid->m_contentWidth, m_pSlotGrid->m_contentHeight));
  }
  // Filling a slot hides its selection mark, so the event has to follow setDatas. If the pick was
  // dropped, it carries 0.
  if (hadPending) ResponderManager::dispatch<kEventOfficerSlotHighlight>(static_cast<long long>(tempAddPet));
  // With nothing selected or pending, the first entry is taken, so a running training shows up
  // without a tap.
  if (m_selected == 0 && tempAddPet == 0 && !list.empty()) m_selected = list.front().id;
  updateSelectedView();
}

void PetTrainingTab::showOfficer(int32_t exp, int32_t expNeed, const PetTemplate* row) {
  officer::setExpBar(m_pNode, "intraining_node.expbar_node.expbar", exp, expNeed);
  DisplayUtil::SetTextString(m_pNode, "intraining_node.expbar_node.txt_expbar",
                             LangManager::getFormatStr("exp_txt_1", int(exp), int(expNeed)));
  // The experience bar is already updated at this point; without a template the name and colour
  // are left as they were.
  if (!row) return;
  DisplayUtil::SetTextString(m_pNode, "intraining_node.txt_armyname", row->name);
  DisplayUtil::SetTextColor(m_pNode, "intraining_node.txt_armyname", SoldierModel::getColorByQuality(row->rarityId));
}

// Chooses among three states. A pending officer gets all the modes and the start button, a running
// one gets its times, its single mode and the stop button, and with neither there is a tip and an
// empty mode list. Both buttons are hidden first, so at most one of them shows.
void PetTrainingTab::updateSelectedView() {
  DisplayUtil::SetNodeVisible(m_pNode, "btn_training", false);
  DisplayUtil::SetNodeVisible(m_pNode, "btn_stop", false);
  if (const PetData* pending = ownedOf(tempAddPet)) {
    showInTrainingNode(true, false);
    showAllModes();
    DisplayUtil::SetNodeVisible(m_pNode, "btn_training", true);
    showOfficer(pending->exp, pending->expNeed, officer::petRow(pending->templateId));
    return;
  }
  // No owned officer is pending at this point. An id the model no longer knows has to be dropped,
  // or onCountDown would keep returning early.
  tempAddPet = 0;
  std::vector<PetTrainingItemData> modes;
  if (const PetTrainingData* record = trainingOf(m_selected)) {
    showInTrainingNode(true, true);
    showOfficer(record->exp, record->expNeed, officer::petRow(record->templateId));
    DisplayUtil::SetTextString(m_pNode, "intraining_node.txt_level", LangManager::getFormatStr("array_icon_lv", int(record->level)));
    DisplayUtil::SetTextString(m_pNode, "intraining_node.txt_level_to",
                               LangManager::getFormatStr("array_icon_lv", int(record->level) + 1));
    DisplayUtil::SetTextString(m_pNode, "intraining_node.txt_left_time",
                               leftTimeText(static_cast<int64_t>(record->remaining) * 1000));
    // The officer's id in the pair is what makes the row a running one: ticked and no longer a
    // choice.
    modes.push_back({record->id, record->modeId});
    DisplayUtil::SetNodeVisible(m_pNode, "btn_stop", true);
  } else {
    showInTrainingNode(false, true);
  }
  setModes(modes);
}

// An empty list clears the rows. The fit comes second because it depends on the new content.
void PetTrainingTab::setModes(const std::vector<PetTrainingItemData>& modes) {
  m_pModeGrid->setDatas(modes);
  building::fitGridInScroll(DisplayUtil::FindChildByName(m_pNode, "ScrollView_2"), m_pModeGrid);
}

void PetTrainingTab::showInTrainingNode(bool shown, bool running) {
  DisplayUtil::SetNodeVisible(m_pNode, "intraining_node", shown);
  DisplayUtil::SetNodeVisible(m_pNode, "txt_training_tip", !shown);
  if (!shown) return;
  // These parts describe a training in progress, so they are hidden for a pending officer, which
  // has no time left or next level to show yet.
  for (const char* part : {"intraining_node.txt_stats", "intraining_node.txt_left_time", "intraining_node.txt_level_Copy_0",
                           "intraining_node.txt_level_to", "intraining_node.Text_141", "intraining_node.btn_addexp"})
    DisplayUtil::SetNodeVisible(m_pNode, part, running);
}

void PetTrainingTab::showAllModes() {
  std::vector<PetTrainingItemData> modes;
  if (const auto* rows = TrainingModelTemplate::Instance())
    for (const auto& entry : rows->getAll()) modes.push_back({0, entry.second.id});
  setModes(modes);
  // Sent after the rows exist, so the first one gets its tick. The tab receives it too and stores
  // the mode, so onStart has a choice even if the player taps none. Every call resets the choice
  // to the first mode.
  if (!modes.empty()) ResponderManager::dispatch<kEventModeChosen>(modes.front().modeId);
}

void PetTrainingTab::onCountDown(float) {
  // While an officer is pending the panel shows that one, and the time left of another must not be
  // written into it.
  if (m_selected == 0 || tempAddPet != 0) return;
  if (const PetTrainingData* record = trainingOf(m_selected))
    DisplayUtil::SetTextString(m_pNode, "intraining_node.txt_left_time", leftTimeText(officer::trainingMsLeft(*record)));
}

// kEventOfficerSlotHighlight is left out: the tab sends it for the slot icons to mark themselves
// and has no use for it itself.
void PetTrainingTab::listResponder() {
  m_responderIds = {kEventPetTrainingList, kEventPropertyChanged, kEventOfficerSelect, kEventModeChosen,
                    kEventOfficerPicked};
}

// Each branch reads its own argument type and ends the argument list once, before it redraws or
// dispatches anything further.
void PetTrainingTab::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventPetTrainingList) {
    va_end(args);
    updateView();
    // updateView has refilled the strip and thereby cleared the marks, so the running officer's
    // slot is marked again.
    if (trainingOf(m_selected)) ResponderManager::dispatch<kEventOfficerSlotHighlight>(static_cast<long long>(m_selected));
    return;
  }
  if (id == kEventPropertyChanged) {
    int mask = 0;
    readEvent<kEventPropertyChanged>(args, mask);
    va_end(args);
    const PlayerModel* player = PlayerModel::Instance();
    // The event covers many properties, so the strip is rebuilt only if the bit is set and the
    // count really differs from the one last drawn.
    if ((mask & kPropertyOpenedSlots) && player && player->openedTrainSlots != m_opened) updateView();
    return;
  }
  if (id == kEventModeChosen) {
    int modeId = 0;
    readEvent<kEventModeChosen>(args, modeId);
    va_end(args);
    m_modeId = modeId;
    return;
  }
  const int64_t officerId = readOfficerId(id, args);
  va_end(args);
  // Redraws the panel alone, since the icons mark themselves from the same event. Selecting the
  // same officer again does nothing.
  if (id == kEventOfficerSelect && officerId != m_selected) {
    m_selected = officerId;
    tempAddPet = 0;
    updateSelectedView();
  } else if (id == kEventOfficerPicked) {
    // Cleared so that a later tap on the officer selected before counts as a change: with 7
    // selected and 9 picked, tapping 7 compares it with 0 and goes through.
    m_selected = 0;
    tempAddPet = officerId;
    updateView();
  }
}

// Turns the pending officer into the selected one before the requests go out. When the list
// arrives, updateView finds its record and shows it running; if there is no record, the panel
// shows the tip. If the officer is no longer owned, nothing is sent and the view is reset.
void PetTrainingTab::onStart() {
  AudioManager::playConfirmBtn();
  const int64_t pending = tempAddPet;
  tempAddPet = 0;
  if (ownedOf(pending)) {
    m_selected = pending;
    PetCGMessage::CG_TRAINING_PET_START(static_cast<long long>(pending), m_modeId);
    // Asked for after the start request, so that the list can already include the new training.
    PetCGMessage::CG_PET_TRAINING_LIST();
    return;
  }
  m_selected = 0;
  updateView();
}

void PetTrainingTab::onStop() {
  AudioManager::playConfirmBtn();
  const int64_t selected = m_selected;
  // Clearing the selection lets the next updateView fall back to the first entry in the strip.
  m_selected = 0;
  if (ownedOf(selected)) {
    PetCGMessage::CG_TRAINING_PET_STOP(static_cast<long long>(selected));
    PetCGMessage::CG_PET_TRAINING_LIST();
    return;
  }
  updateView();
}

void PetTrainingTab::onInfo() {
  AudioManager::playConfirmBtn();
  const PetData* officer = ownedOf(m_selected);
  // The local variable officer doesn't hide the namespace here, because a name before :: is looked
  // up among namespaces and types, not variables.
  const PetTemplate* row = officer ? officer::petRow(officer->templateId) : nullptr;
  ModuleManager* modules = ModuleManager::Instance();
  if (row && modules) modules->showPetInfoModule(PetTemplate(*row), LayerManager::PanelLayer());
}

void PetTrainingTab::onAddExp() {
  AudioManager::playConfirmBtn();
  const PetTrainingData* record = trainingOf(m_selected);
  // Needs both a training record and the owned officer, as either may have gone from the model
  // since the panel was drawn.
  if (record && ownedOf(record->id)) officer::showAllocateExp(record->id);
}

// Counts from 1: n 1 is the first slot, while 0 or a number past the end gives null. Free and
// locked slots count as well.
PetTrainingIcon* PetTrainingTab::getTrainingBtn(int n) const {
  const auto& items = m_pSlotGrid->getItems();
  return n >= 1 && n <= static_cast<int>(items.size()) ? items[n - 1] : nullptr;
}

// Also counts from 1. While a running training is shown the list has a single row, so 2 gives null
// then.
MPetTrainingItem* PetTrainingTab::getTrainingModeItem(int n) const {
  const auto& items = m_pModeGrid->getItems();
  return n >= 1 && n <= static_cast<int>(items.size()) ? items[n - 1] : nullptr;
}

}  // namespace zarn
