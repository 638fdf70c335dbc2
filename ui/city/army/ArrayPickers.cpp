/*
 * Lets the player choose the officer or the army for the place the army model's editing cursor
 * points at. A picker lists candidates in a grid and shows what already fills the place as a
 * separate top card, switched to its in-team buttons. A card's click sends a request built from
 * its record and the cursor, then dispatches the picker's close event, on which the picker removes
 * itself. Nothing here changes the formation locally. The cursor has to be set before a picker
 * opens, because updateView reads it to build both the list and the top card.
 */
#include "ui/city/army/ArrayPickers.h"

#include <algorithm>
#include <cstdarg>
#include <string>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/PetModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/SoldierCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/Slider.h"
#include "ui/city/army/BuildArmyModule.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {

// Both kinds of card share this size. The grid item gets it as m_width and m_height, and loadCard
// shifts the layout down by the height.
constexpr float kCardWidth = 608;
constexpr float kCardHeight = 157;

// Null without a model or without a formation under the cursor. A non-null result therefore also
// proves that the model exists, which onUpClick of the army card relies on.
const ArrayInfoData* curArray() {
  const SoldierModel* model = SoldierModel::Instance();
  return model ? model->getCurSettingArray() : nullptr;
}

const ArrayArmyInfoData* curArmy() {
  const SoldierModel* model = SoldierModel::Instance();
  return model ? model->getCurSettingArmy() : nullptr;
}

const ArrayCrewInfoData* curCrew() {
  const SoldierModel* model = SoldierModel::Instance();
  return model ? model->getCurSettingCrew() : nullptr;
}

// Null when the table is not loaded or has no such row. The callers treat both alike and leave the
// card without a name.
const SoldierTemplate* soldierRow(int id) {
  const auto* rows = SoldierTemplate::Instance();
  return rows ? rows->get(id) : nullptr;
}

const PetTemplate* petRow(int id) {
  const auto* rows = PetTemplate::Instance();
  return rows ? rows->get(id) : nullptr;
}

// A card's layout, hanging below the cell's origin as grid rows do.
plat::Node* loadCard(plat::Layer* cell, const char* className, const char* path) {
  plat::Node* node = DisplayUtil::LoadLayout(path);
  if (!node) {
    plat::log("[%s] create csd node of %s failed!!!", className, path);
    return nullptr;
  }
  // The layout is moved down by one card height, so its top edge, not its bottom, meets the cell's
  // origin.
  node->setPosition(0, -kCardHeight);
  cell->addChild(node);
  DisplayUtil::SetTextShadow(node, "txt_armyname", plat::Color4B(0, 0, 0, 255), plat::Size(1, -3), 1);
  return node;
}

// Sends nothing after the close: the close may free the card.
void closeWith(int eventId) {
  // dispatch takes the event as a template argument, so a runtime id has to be turned into one of
  // two fixed calls. An id other than kEventCrewSent goes out as kEventSoldierSlotsSent.
  if (eventId == kEventCrewSent) {
    ResponderManager::dispatch<kEventCrewSent>();
  } else {
    ResponderManager::dispatch<kEventSoldierSlotsSent>();
  }
}

}  // namespace

// --- ChooseCrewItem ---

ChooseCrewItem::~ChooseCrewItem() { ResponderManager::remove(this); }

bool ChooseCrewItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = loadCard(this, "ChooseCrewItem", CSDChooseCrewItem);
  if (!m_pNode) return false;
  m_width = kCardWidth;
  m_height = kCardHeight;
  DisplayUtil::AddClickEventListener(m_pNode, "btn_up", [this](plat::Ref*) { onUpClick(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_down", [this](plat::Ref*) { onDownClick(); });
  return true;
}

// Puts the card into its list state, with the up button shown and the down button hidden. For the
// top card switchInTeam has to follow, since a later setData would undo it.
void ChooseCrewItem::setData(const PetData& pet) {
  m_data = pet;
  DisplayUtil::SetButtonVisible(m_pNode, "btn_up", true);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_down", false);
  DisplayUtil::SetNodeVisible(m_pNode, "txt_state", false);
  DisplayUtil::SetTextString(m_pNode, "txt_type", "");
  DisplayUtil::SetTextString(m_pNode, "txt_armyname", "");
  // Without a template row the name and type stay empty, but the card still works, because the
  // requests need the officer's id and not the row.
  if (const PetTemplate* row = petRow(pet.templateId)) {
    DisplayUtil::SetTextString(m_pNode, "txt_type", LangManager::getStr(StringUtil::Format("pet_type_%d", row->petCatalogId)));
    DisplayUtil::SetTextString(m_pNode, "txt_armyname",
                               LangManager::getFormatStr("array_name_with_lv", row->name, static_cast<int>(pet.level)));
    DisplayUtil::SetTextColor(m_pNode, "txt_armyname", SoldierModel::getColorByQuality(row->rarityId));
    std::string head;
    PetModel::getPetIconNameStr(row->photo, head);
    DisplayUtil::SetSpriteImg(m_pNode, "officer_head.officer_head", head);
    PetModel::setupIconYuan(m_pNode, "officer_head.icon_yuan", row->rarityId);
  }
  const SoldierModel* model = SoldierModel::Instance();
  // A result of 0 means the officer serves in no formation and the state text stays hidden; a
  // positive one is the formation number shown in it.
  const int serving = model ? model->getMyArrayIndexByPetId(pet.id) : 0;
  if (serving > 0) {
    DisplayUtil::SetNodeVisible(m_pNode, "txt_state", true);
    DisplayUtil::SetTextString(m_pNode, "txt_state", LangManager::getFormatStr("array_index_is_in", serving));
  }
}

void ChooseCrewItem::switchInTeam() {
  DisplayUtil::SetButtonVisible(m_pNode, "btn_up", false);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_down", true);
}

void ChooseCrewItem::onUpClick() {
  AudioManager::playConfirmBtn();
  if (const ArrayInfoData* array = curArray()) {
    const ArrayCrewInfoData* replaced = curCrew();
    // The officer now under the cursor is sent along as the one to replace, or 0 when the place is
    // empty. One request thus covers both adding and exchanging.
    SoldierCGMessage::CG_CREW_UP_ARRAY(m_data.id, array->index, replaced ? replaced->petId : 0);
  }
  // The picker closes even when there was no formation and nothing was sent.
  closeWith(kEventCrewSent);
}

void ChooseCrewItem::onDownClick() {
  AudioManager::playConfirmBtn();
  const ArrayInfoData* array = curArray();
  if (const ArrayCrewInfoData* crew = curCrew()) SoldierCGMessage::CG_CREW_DOWN_ARRAY(crew->petId, array->index);
  closeWith(kEventCrewSent);
}

// --- ChooseArmyItem ---

ChooseArmyItem::~ChooseArmyItem() { ResponderManager::remove(this); }

bool ChooseArmyItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = loadCard(this, "ChooseArmyItem", CSDChooseArmyItem);
  if (!m_pNode) return false;
  m_width = kCardWidth;
  m_height = kCardHeight;
  DisplayUtil::AddClickEventListener(m_pNode, "btn_up", [this](plat::Ref*) { onUpClick(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_down", [this](plat::Ref*) { onDownClick(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_add", [this](plat::Ref*) { onAddSoldierClick(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_creat", [this](plat::Ref*) { onBuildClick(); });
  // The event type is ignored, so the amount follows the bar on whatever slider event arrives, not
  // just on release.
  DisplayUtil::AddSliderEventListener(m_pNode, "slider_count", [this](plat::Ref* sender, plat::ui::Slider::EventType) {
    if (auto* bar = dynamic_cast<plat::ui::Slider*>(sender)) onSliderChange(bar->getPercent());
  });
  // Army cards listen on their own, so a change in the number of soldiers refreshes one card
  // without rebuilding the list. The destructor takes the card off the responder list again.
  ResponderManager::add(this);
  return true;
}

void ChooseArmyItem::setData(const SoldierDetailInfoData& soldier) {
  m_data = soldier;
  // A type with no soldiers left stays listed but cannot be placed; its build button remains so
  // that more can be made.
  const bool units = soldier.count > 0;
  DisplayUtil::SetButtonVisible(m_pNode, "btn_up", units);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_creat", true);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_down", false);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_add", false);
  m_inTeam = false;
  updateView();
  // The order matters: updateView works out m_maximum, the choice starts at that maximum, and
  // updateSliderView then cuts it to the soldiers on hand. With room for 33 and 20 on hand the
  // card starts at 20.
  m_chosen = m_maximum;
  updateSliderView();
}

void ChooseArmyItem::updateView() {
  const SoldierTemplate* row = soldierRow(m_data.templateId);
  const ArrayInfoData* array = curArray();
  // A pooled card shows nothing of its record before.
  m_maximum = 0;
  DisplayUtil::SetTextString(m_pNode, "txt_armyname", "");
  if (!row || !array) return;
  // A type that takes no room never divides.
  m_maximum = row->population > 0 ? array->capacity / row->population : 0;
  DisplayUtil::SetTextString(m_pNode, "txt_armyname", row->name);
  DisplayUtil::SetTextColor(m_pNode, "txt_armyname", SoldierModel::getColorByQuality(row->quality));
  SoldierModel::setupItemIcon(*row, m_pNode, "army_head");
}

void ChooseArmyItem::updateSliderView() {
  const ArrayArmyInfoData* army = m_inTeam ? curArmy() : nullptr;
  const int placed = army ? army->count : 0;
  // For the top card the soldiers already placed count as on hand, since they can be kept or
  // withdrawn. With 30 in reserve and 20 placed that is 50, and a choice of 20 leaves 30 in
  // "txt_havecount". The sum is taken in 64 bits so that two large counts cannot overflow.
  const long long onHand = static_cast<long long>(m_data.count) + placed;
  // Keeps the choice between 0 and the smaller of room and stock. The callers may set m_chosen to
  // an unchecked value, as long as they call this afterwards.
  m_chosen = m_chosen < 0 ? 0 : static_cast<int>(std::min<long long>({m_chosen, m_maximum, onHand}));
  DisplayUtil::SetTextString(m_pNode, "txt_armylimit_Copy", StringUtil::Format("%d", m_chosen));
  DisplayUtil::SetTextString(m_pNode, "txt_armylimit_Copy_0", StringUtil::Format("%d", m_maximum));
  // No room at all reads as full.
  const int percent =
      m_maximum > 0 ? static_cast<int>(static_cast<double>(m_chosen) * 100.0 / static_cast<double>(m_maximum)) : 100;
  DisplayUtil::SetSliderValue(m_pNode, "slider_count", percent);
  DisplayUtil::SetTextString(m_pNode, "txt_havecount",
                             LangManager::getFormatStr("num_with_x", static_cast<int>(onHand - m_chosen)));
}

void ChooseArmyItem::onSliderChange(int percent) {
  // Truncates to whole units, with the product taken in 64 bits. With a maximum of 7, a bar at 50
  // gives 3.5 and so 3 units; updateSliderView then sets the bar to 42, the percentage those 3
  // units stand for.
  m_chosen = static_cast<int>(static_cast<double>(static_cast<long long>(m_maximum) * percent) / 100.0);
  updateSliderView();
}

void ChooseArmyItem::switchInTeam() {
  DisplayUtil::SetButtonVisible(m_pNode, "btn_down", true);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_add", true);
  DisplayUtil::SetButtonVisible(m_pNode, "btn_up", false);
  // Has to be set before updateSliderView, which adds the placed soldiers to the stock only for an
  // in-team card. The choice then starts from the number already placed instead of the maximum.
  m_inTeam = true;
  if (const ArrayArmyInfoData* army = curArmy()) {
    m_chosen = army->count;
    updateSliderView();
  }
}

void ChooseArmyItem::listResponder() { m_responderIds = {kEventSoldierNumUpdate}; }

void ChooseArmyItem::handleResponder(int id, ...) {
  // The top card skips this event, because setData would clear m_inTeam and bring back the list
  // buttons. A list card that refreshes also loses the amount the player had set and starts from
  // the maximum again.
  if (id != kEventSoldierNumUpdate || m_inTeam) return;
  va_list args;
  va_start(args, id);
  int value = 0;
  long long uuid = 0;
  readEvent<kEventSoldierNumUpdate>(args, value, uuid);
  va_end(args);
  const SoldierModel* model = SoldierModel::Instance();
  const SoldierDetailInfoData* soldier = model ? model->getSoldierDetailInfoByUuid(uuid) : nullptr;
  if (uuid != m_data.uuid || !soldier) return;
  const SoldierDetailInfoData copy = *soldier;
  setData(copy);
}

void ChooseArmyItem::onUpClick() {
  AudioManager::playConfirmBtn();
  const SoldierModel* model = SoldierModel::Instance();
  // A formation was found through the model, so the model is not null when its curArmySlot is read
  // below.
  if (const ArrayInfoData* array = curArray())
    SoldierCGMessage::CG_SOLDIER_UP_ARRAY(m_data.uuid, array->index, model->curArmySlot, m_chosen);
  closeWith(kEventSoldierSlotsSent);
}

// m_chosen is the new total for the slot, not the difference: with 20 placed and the slider moved
// to 35, the request carries 35.
void ChooseArmyItem::onAddSoldierClick() {
  AudioManager::playConfirmBtn();
  if (const ArrayArmyInfoData* army = curArmy())
    SoldierCGMessage::CG_SOLDIER_CHANGE_ARRAY(m_data.uuid, curArray()->index, army->slot, m_chosen);
  closeWith(kEventSoldierSlotsSent);
}

void ChooseArmyItem::onDownClick() {
  AudioManager::playConfirmBtn();
  if (const ArrayArmyInfoData* army = curArmy())
    SoldierCGMessage::CG_SOLDIER_DOWN_ARRAY(m_data.uuid, curArray()->index, army->slot);
  closeWith(kEventSoldierSlotsSent);
}

void ChooseArmyItem::onBuildClick() {
  AudioManager::playConfirmBtn();
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  // The record is copied before the other window opens, so nothing of this card is needed
  // afterwards. The picker is not closed here; it can stay behind the build window and refresh
  // when soldiers arrive.
  const SoldierDetailInfoData copy = m_data;
  if (auto* window =
          dynamic_cast<BuildArmyModule*>(modules->showModuleInLayer(module::kBuildArmy, LayerManager::PanelLayer())))
    window->setData(copy);
}

// --- ChoosePicker ---

template <typename Item, typename Data>
bool ChoosePicker<Item, Data>::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDChooseCrewModule);
  if (!m_pContentNode) {
    plat::log("[%s] create csd node of %s failed!!!", m_logName, CSDChooseCrewModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr(m_titleKey));
  // A missing grid is not fatal: the picker still opens with its top card, and the later uses of
  // m_pGrid check for null.
  m_pGrid = building::makeListGrid<Grid>();
  if (m_pGrid) {
    DisplayUtil::AddChildToNode(m_pContentNode, "ScrollView_1", m_pGrid);
    m_pGrid->m_onResize = [this](Item* item) { updateScroll(item); };
  }
  return true;
}

// Registers for the events and builds the contents, which init leaves empty. The cursor must
// already be in place by now.
template <typename Item, typename Data>
void ChoosePicker<Item, Data>::show() {
  ResponderManager::add(this);
  updateView();
}

template <typename Item, typename Data>
void ChoosePicker<Item, Data>::onClose() {
  AudioManager::playBackBtn();
  remove();
}

// The item is ignored; the parameter is there to match the grid's resize callback, and updateView
// passes null. The scroll area is fitted to the grid as a whole.
template <typename Item, typename Data>
void ChoosePicker<Item, Data>::updateScroll(Item*) {
  building::fitGridInScroll(DisplayUtil::FindChildByName(m_pContentNode, "ScrollView_1"), m_pGrid);
}

template <typename Item, typename Data>
void ChoosePicker<Item, Data>::setTopItem(const Data* record) {
  if (m_pTopItem) {
    // The old card is dropped rather than refilled, so no button state or amount carries over from
    // it.
    m_pTopItem->removeFromParent();
    m_pTopItem = nullptr;
  }
  DisplayUtil::SetNodeVisible(m_pContentNode, "txt_noitem", record == nullptr);
  if (!record) return;
  // Created without a grid, because this card hangs in "node_content" and takes no part in the
  // list, its sorting or its lookups.
  m_pTopItem = Item::create(nullptr);
  if (!m_pTopItem) return;
  m_pTopItem->setData(*record);
  // Must come after setData, which puts the card back into its list state.
  m_pTopItem->switchInTeam();
  DisplayUtil::AddChildToNode(m_pContentNode, "node_content", m_pTopItem);
}

template <typename Item, typename Data>
void ChoosePicker<Item, Data>::onEvent(int id, int refreshEvent) {
  // remove comes last on this path, so no member is touched after the picker may have been freed.
  // Both pickers get here through closeWith, called from a card's click.
  if (id == m_closeEvent) {
    remove();
  } else if (id == refreshEvent) {
    updateView();
  }
}

// The template bodies live in this source file, so other files can link against these two versions
// only because they are instantiated here.
template class ChoosePicker<ChooseCrewItem, PetData>;
template class ChoosePicker<ChooseArmyItem, SoldierDetailInfoData>;

// --- ChooseCrewModule ---

ChooseCrewModule::ChooseCrewModule()
    : ChoosePicker(module::kChooseCrew, "ChooseCrewModule", "array_choose_crew_title", kEventCrewSent) {}

void ChooseCrewModule::listResponder() { m_responderIds = {kEventCrewSent, kEventNewPet}; }

void ChooseCrewModule::handleResponder(int id, ...) { onEvent(id, kEventNewPet); }

namespace {

// Higher rarity first, then higher level, then lower template id; officers without a row go to the
// end, ordered by template id alone. A rarity 4 officer at level 1 stands before a rarity 3 one at
// level 50. Equal records compare false both ways, as std::stable_sort requires.
bool crewBefore(const PetData& a, const PetData& b) {
  const PetTemplate* ra = petRow(a.templateId);
  const PetTemplate* rb = petRow(b.templateId);
  if ((ra != nullptr) != (rb != nullptr)) return ra != nullptr;
  if (ra && rb) {
    if (ra->rarityId != rb->rarityId) return ra->rarityId > rb->rarityId;
    if (a.level != b.level) return a.level > b.level;
  }
  return a.templateId < b.templateId;
}

}  // namespace

void ChooseCrewModule::updateView() {
  const SoldierModel* model = SoldierModel::Instance();
  const PetModel* pets = PetModel::Instance();
  std::vector<PetData> list;
  // curArrayPosition counts from 0, as ArrayTab::showTab sets it. Without both models the list
  // stays empty and the grid is cleared.
  if (pets && model) pets->getPetDatasExceptArrayIdx(list, model->curArrayPosition);
  const ArrayCrewInfoData* crew = curCrew();
  const PetData* current = crew && pets ? pets->getPetDataByUuid(crew->petId) : nullptr;
  if (crew && !current) {
    // A crew the model does not hold still fills the top area.
    PetData unknown;
    // Just the id is filled in, which is enough for the card to ask for this officer to be taken
    // down.
    unknown.id = crew->petId;
    setTopItem(&unknown);
  } else {
    const PetData copy = current ? *current : PetData();
    setTopItem(current ? &copy : nullptr);
  }
  // The sort is stable, so officers that compare equal keep the order the model gave them and do
  // not jump about on a refresh.
  std::stable_sort(list.begin(), list.end(), crewBefore);
  if (m_pGrid) m_pGrid->setDatas(list);
  updateScroll(nullptr);
}

// Searches the grid alone, so the officer in the top card is not found. With several officers of
// one template the first in list order wins.
ChooseCrewItem* ChooseCrewModule::getChoosePetItem(int templateId) const {
  if (!m_pGrid) return nullptr;
  for (ChooseCrewItem* item : m_pGrid->getItems())
    if (item->getData().templateId == templateId) return item;
  return nullptr;
}

// --- ChooseArmyModule ---

ChooseArmyModule::ChooseArmyModule()
    : ChoosePicker(module::kChooseArmy, "ChooseArmyModule", "array_choose_army_title", kEventSoldierSlotsSent) {}

void ChooseArmyModule::listResponder() { m_responderIds = {kEventSoldierSlotsSent, kEventSoldierAdded}; }

void ChooseArmyModule::handleResponder(int id, ...) { onEvent(id, kEventSoldierAdded); }

bool ChooseArmyModule::compairArmy(const SoldierDetailInfoData& a, const SoldierDetailInfoData& b) {
  const SoldierTemplate* ra = soldierRow(a.templateId);
  const SoldierTemplate* rb = soldierRow(b.templateId);
  if ((ra != nullptr) != (rb != nullptr)) return ra != nullptr;
  if (ra && rb) {
    if (ra->quality != rb->quality) return ra->quality > rb->quality;
    if (a.level != b.level) return a.level > b.level;
  }
  // Unlike the officer list, ties here put the higher template id first.
  return a.templateId > b.templateId;
}

void ChooseArmyModule::updateView() {
  const SoldierModel* model = SoldierModel::Instance();
  const ArrayInfoData* array = curArray();
  std::vector<int64_t> excluded;
  // Every army of this formation is left out of the list, not just the one under the cursor, so a
  // soldier record cannot be offered for a second slot of the same formation.
  if (array)
    for (const ArrayArmyInfoData& army : array->armies) excluded.push_back(army.soldierUuid);
  std::vector<SoldierDetailInfoData> list;
  if (model) model->getSoldierDetailInfosVector(list, &excluded, false);
  const ArrayArmyInfoData* army = curArmy();
  const SoldierDetailInfoData* soldier = army && model ? model->getSoldierDetailInfoByUuid(army->soldierUuid) : nullptr;
  if (army && !soldier) {
    SoldierDetailInfoData unknown;
    // With only the uuid known the card has no stock of its own, yet the army can still be
    // withdrawn.
    unknown.uuid = army->soldierUuid;
    setTopItem(&unknown);
  } else {
    const SoldierDetailInfoData copy = soldier ? *soldier : SoldierDetailInfoData();
    setTopItem(soldier ? &copy : nullptr);
  }
  std::stable_sort(list.begin(), list.end(), compairArmy);
  if (m_pGrid) m_pGrid->setDatas(list);
  updateScroll(nullptr);
}

// Looks through the list cards only; null when there is no grid or no card with the template.
ChooseArmyItem* ChooseArmyModule::getChooseArmyItem(int templateId) const {
  if (!m_pGrid) return nullptr;
  for (ChooseArmyItem* item : m_pGrid->getItems())
    if (item->getData().templateId == templateId) return item;
  return nullptr;
}

}  // namespace zarn
