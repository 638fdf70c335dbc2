/*
 * Shows and edits one of three formations: officers in crew slots, armies on positions, and the
 * formation's own switches. showTab moves the model's editing cursor and updateView redraws
 * everything from the record under it, reusing a growing stock of cards and icons. Clicks set the
 * finer part of the cursor and open a picker, while a dragged icon reports its drop by event and
 * checkDragEnd swaps or moves it. Moves are drawn at once and sent to the server; an update event
 * for the shown formation redraws from the model. Formation numbers count from 1, but army slots
 * and the cursor's formation count from 0.
 */
#include "ui/city/army/ArrayTab.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <string>

#include "battle/actor/SimpleFightActor.h"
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
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "ui/city/army/ArrayInfoModule.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

namespace {

// The one state compared with value15; checkDragEnd refuses to move armies while the formation has
// it.
constexpr int kOnExpedition = 1;

SoldierModel* soldiers() { return SoldierModel::Instance(); }

// The record belongs to the model and follows its cursor, so it has to be fetched again after the
// cursor moves.
const ArrayInfoData* curArray() {
  const SoldierModel* model = soldiers();
  return model ? model->getCurSettingArray() : nullptr;
}

const SoldierTemplate* soldierRow(int id) {
  const auto* rows = SoldierTemplate::Instance();
  return rows ? rows->get(id) : nullptr;
}

// The picker reads the model's cursor when it shows, so the callers set curArmySlot or
// curCrewPosition before this call.
void openPicker(ModuleType type) {
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showModuleInLayer(type, LayerManager::PanelLayer());
}

// The number after the first `skip` characters of a name; false when
// something else follows them.
bool numberAfter(const std::string& name, std::size_t skip, int& out) {
  // "btn_army_5" with a skip of 9 gives 5, while "btn_army_" alone or "btn_army_5x" gives false
  // and leaves out untouched. The limit of six digits in the check below keeps atoi within the int
  // range.
  if (name.size() <= skip) return false;
  const std::string tail = name.substr(skip);
  if (!std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; }) || tail.size() > 6)
    return false;
  out = std::atoi(tail.c_str());
  return true;
}

}  // namespace

// --- ArmyIcon ---

ArmyIcon* ArmyIcon::create() { return plat::createAndInit<ArmyIcon>(); }

bool ArmyIcon::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDArrayTabArmy);
  if (!m_pNode) {
    plat::log("[ArmyIcon] create csd node of %s failed!!!", CSDArrayTabArmy);
    return false;
  }
  // Bar and texts lie at order 1, above the soldier figure that setData adds at order 0.
  addChild(m_pNode, 1);
  m_pBtn = DisplayUtil::FindChildAs<plat::ui::Widget>(m_pNode, "btn");
  if (m_pBtn) {
    // The button reports both clicks and raw touches. m_dragging, kept by onDrag, is what lets
    // onMeClick tell a tap from the end of a drag.
    m_pBtn->addClickEventListener([this](plat::Ref* sender) { onMeClick(sender); });
    m_pBtn->addTouchEventListener(
        [this](plat::Ref* sender, plat::ui::Widget::TouchEventType type) { onDrag(sender, type); });
  }
  return true;
}

void ArmyIcon::onDrag(plat::Ref*, plat::ui::Widget::TouchEventType type) {
  using Type = plat::ui::Widget::TouchEventType;
  switch (type) {
    case Type::BEGAN:
      // Cleared at the next press and not on release, so a click delivered after a drag still sees
      // the flag and is ignored.
      m_dragging = false;
      break;
    case Type::MOVED:
      // A drag starts only once the button has lost its highlight, so a slight movement during a
      // tap leaves the icon in place. From then on the flag keeps it following the finger even if
      // the highlight returns.
      if (m_pBtn && (!m_pBtn->isHighlighted() || m_dragging)) {
        m_dragging = true;
        // The touch comes in world coordinates, whereas the icon's position is relative to its
        // parent.
        if (plat::Node* parent = getParent()) setPosition(parent->convertToNodeSpace(m_pBtn->getTouchMovePosition()));
        // Above the other icons, which lie at order 1, for as long as it is carried.
        setLocalZOrder(10);
      }
      break;
    case Type::ENDED: {
      // The drop may redraw the editor: keep this icon alive through it.
      plat::RefGuard self(this);
      // Sent for a plain tap as well, because the flag is not looked at here. The tab then decides
      // from the icon's position whether anything moved.
      ResponderManager::dispatch<kEventArmyIconDropped>(this);
      setLocalZOrder(1);
      break;
    }
    case Type::CANCELED:
      // An interrupted drag reports no drop; the icon simply returns to its home position.
      clearDrag();
      setLocalZOrder(1);
      break;
  }
}

// Fills the icon from an army record and makes the given position its home. It is called on reused
// icons at every redraw, so whatever is not set again below has to be cleared first.
void ArmyIcon::setData(const ArrayArmyInfoData& record, const plat::Vec2& position) {
  m_data = record;
  setToPos(position);
  const SoldierModel* model = soldiers();
  const SoldierDetailInfoData* soldier = model ? model->getSoldierDetailInfoByUuid(record.soldierUuid) : nullptr;
  // An icon reused for another army shows nothing of the one before.
  DisplayUtil::SetLoadingBarValue(m_pNode, "blood_bar", 0);
  DisplayUtil::SetTextString(m_pNode, "txt_num", "");
  DisplayUtil::SetTextString(m_pNode, "txt_level", "");
  if (!soldier) {
    // Template 0 marks an icon without a known soldier; getSoldierTemplate then returns null and
    // the position gets no quality colour. The record is kept, so the icon can still be clicked
    // and dragged.
    m_templateId = 0;
    if (m_pFigure) m_pFigure->removeFromParent();
    m_pFigure = nullptr;
    return;
  }
  // The figure is rebuilt only when the soldier type changes; a redraw with the same type keeps
  // the existing one.
  if (m_pFigure && m_pFigure->getTemplateId() != soldier->templateId) {
    m_pFigure->removeFromParent();
    m_pFigure = nullptr;
  }
  if (!m_pFigure) {
    m_pFigure = SimpleActorFactory::CreateActor(soldier->templateId);
    if (m_pFigure) addChild(m_pFigure, 0);
  }
  m_templateId = soldier->templateId;
  const SoldierTemplate* row = soldierRow(m_templateId);
  const ArrayInfoData* array = curArray();
  if (!row || !array) return;
  // Whole units that fit the formation's capacity. A capacity of 100 and a population of 3 give
  // 33, so 20 soldiers set the bar to about 60.6. A population of 0 is not divided by and gives a
  // maximum of 0.
  const int max = row->population > 0 ? array->capacity / row->population : 0;
  // A position that holds nothing reads as full.
  const float percent = max > 0 ? static_cast<float>(record.count) * 100.0f / static_cast<float>(max) : 0.0f;
  DisplayUtil::SetLoadingBarValue(m_pNode, "blood_bar", percent);
  DisplayUtil::SetTextString(m_pNode, "txt_num", LangManager::getFormatStr("army_num_max", record.count, max));
  DisplayUtil::SetTextString(m_pNode, "txt_level", LangManager::getFormatStr("common_lv_format", soldier->level));
}

const SoldierTemplate* ArmyIcon::getSoldierTemplate() const { return m_templateId ? soldierRow(m_templateId) : nullptr; }

// Sets the place clearDrag returns to. A drag changes the position alone, so the home position
// survives until a drop or a redraw assigns a new one.
void ArmyIcon::setToPos(const plat::Vec2& position) {
  m_home = position;
  setPosition(position);
}

void ArmyIcon::clearDrag() { setPosition(m_home); }

// Tests the button's area, not the whole layer, so the figure and the texts around it do not catch
// a drop.
bool ArmyIcon::IsHit(const plat::Vec2& worldPoint) const {
  return m_pBtn && DisplayUtil::CheckWorldPointOnNode(worldPoint, m_pBtn);
}

void ArmyIcon::onMeClick(plat::Ref*) {
  if (m_dragging) return;
  AudioManager::playConfirmBtn();
  clearDrag();
  SoldierModel* model = soldiers();
  const ArrayInfoData* array = curArray();
  if (!model || !array) return;
  // An army can be chosen only when the formation has at least one officer; ArrayTab::onAddArmy
  // applies the same rule to empty positions.
  if (array->crews.empty()) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("array_no_pet_on_tip"));
    return;
  }
  // The picker takes the army on this slot as its top card, the one to change or withdraw.
  model->curArmySlot = m_data.slot;
  openPicker(module::kChooseArmy);
}

// --- ArrayTab ---

ArrayTab* ArrayTab::create() { return plat::createAndInit<ArrayTab>(); }

ArrayTab::~ArrayTab() { ResponderManager::remove(this); }

// Wires the controls, stocks the cards and icons for the slots open now, and shows a first tab. A
// missing main layout or officer node makes it fail, but a missing tab bar does not.
bool ArrayTab::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDArrayTab);
  if (!m_pNode) {
    plat::log("[ArrayTab] create csd node of %s failed!!!", CSDArrayTab);
    return false;
  }
  // The tab views hang below the window's "node_content", at the top.
  m_pNode->setPosition(0, -1136);
  addChild(m_pNode);
  m_pTabNode = DisplayUtil::FindChildByName(m_pNode, "tab_node");
  if (m_pTabNode) {
    for (int n = 1; n <= 3; ++n) {
      DisplayUtil::AddClickEventListener(m_pTabNode, StringUtil::Format("tab.tab_%d", n),
                                         [this, n](plat::Ref*) { onTab(n); });
      DisplayUtil::SetTextString(m_pTabNode, StringUtil::Format("tab.tab_%d.txt", n),
                                 LangManager::getStr(StringUtil::Format("array_tab_txt_%d", n)));
    }
    DisplayUtil::SetNodeVisible(m_pTabNode, "tab.tab_4", false);
    // The bar's background is the dividing line for setTabSelected: the selected tab lies above
    // order 0, the others below it.
    DisplayUtil::SetZOrder(m_pTabNode, "tab.img_bg", 0);
  }

  for (int k = 1; k <= kPositions; ++k)
    DisplayUtil::AddClickEventListener(m_pNode, StringUtil::Format("army_btns.btn_army_%d", k),
                                       [this](plat::Ref* sender) { onAddArmy(sender); });
  for (int k = 1; k <= kCrewSlots; ++k)
    DisplayUtil::AddClickEventListener(m_pNode, StringUtil::Format("node_officer.btn_add_crew_%d", k),
                                       [this](plat::Ref* sender) { onAddCrew(sender); });
  // Locks start at 2 because the first crew slot has none.
  for (int n = 2; n <= kCrewSlots; ++n)
    DisplayUtil::AddClickEventListener(m_pNode, StringUtil::Format("node_officer.icon_lock_%d.btn", n),
                                       [this, n](plat::Ref*) { onLock(n); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_setmain", [this](plat::Ref*) { onSetMain(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [this](plat::Ref*) { onInfo(); });
  DisplayUtil::AddClickEventListener(m_pNode, "btn_full", [this](plat::Ref*) { onFull(); });
  DisplayUtil::AddCheckBoxEventListener(m_pNode, "checkbox_1",
                                        [this](plat::Ref*, plat::ui::CheckBox::EventType type) {
                                          onAutoAdd(type == plat::ui::CheckBox::EventType::SELECTED);
                                        });

  SoldierModel* model = soldiers();
  if (model) model->updateArrayStatus();
  m_pOfficerNode = DisplayUtil::FindChildByName(m_pNode, "node_officer");
  // addCrewCards and updateView use this node without checking it again, so the tab cannot go on
  // without it.
  if (!m_pOfficerNode) {
    plat::log("[ArrayTab] create csd node of %s failed!!!", CSDArrayTabCrew);
    return false;
  }
  addCrewCards(model ? model->getOpenedCrewCount() : 0);
  addArmyIcons(model ? model->getOpenArmySlotCount() : 0);

  showTab(m_curArray >= 1 && m_curArray <= 3 ? m_curArray : 1);
  // Registered after everything is built, so an event cannot reach a half-finished tab.
  ResponderManager::add(this);
  setOnExitCallback([this] { onExitCallback(); });
  return true;
}

// Only adds what is missing, up to kCrewSlots, and never removes a card. It can therefore run at
// every redraw: with 2 cards and 3 open slots it creates one, and with 3 cards nothing.
void ArrayTab::addCrewCards(int count) {
  count = std::min(count, kCrewSlots);
  for (int i = static_cast<int>(m_crewCards.size()); i < count; ++i) {
    plat::Node* card = DisplayUtil::LoadLayout(CSDArrayTabCrew);
    if (!card) {
      plat::log("[ArrayTab] create csd node of %s failed!!!", CSDArrayTabCrew);
      return;
    }
    m_pOfficerNode->addChild(card);
    if (plat::Node* place = DisplayUtil::FindChildByName(m_pOfficerNode, StringUtil::Format("img_crew_%d", i + 1)))
      card->setPosition(place->getPosition());
    // The card's name counts from 0 while the place it stands on counts from 1. onAddCrew reads
    // this number back as the crew index, so the first card must be "btn_crew_0".
    card->setName(StringUtil::Format("btn_crew_%d", i));
    DisplayUtil::AddClickEventListener(card, "btn", [this](plat::Ref* sender) { onAddCrew(sender); });
    card->setVisible(false);
    m_crewCards.push_back(card);
  }
}

// Grows the stock in the same way as the crew cards. New icons stay hidden until updateView gives
// them an army; they are not tied to a position.
void ArrayTab::addArmyIcons(int count) {
  count = std::min(count, kPositions);
  for (int i = static_cast<int>(m_icons.size()); i < count; ++i) {
    ArmyIcon* icon = ArmyIcon::create();
    if (!icon) return;
    addChild(icon, 1);
    icon->setVisible(false);
    m_icons.push_back(icon);
  }
}

void ArrayTab::listResponder() { m_responderIds = {kEventArrayUpdate, kEventArmyIconDropped, kEventArraySetMain}; }

void ArrayTab::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventArrayUpdate) {
    int index = 0;
    readEvent<kEventArrayUpdate>(args, index);
    // Updates for the two formations not on screen need no redraw, since showTab draws from the
    // model when one is opened.
    if (index == m_curArray) updateView();
  } else if (id == kEventArmyIconDropped) {
    ArmyIcon* icon = nullptr;
    readEvent<kEventArmyIconDropped>(args, icon);
    // The pointer is looked up among this tab's own icons before it is used, so a drop from any
    // other icon is ignored.
    if (icon && std::find(m_icons.begin(), m_icons.end(), icon) != m_icons.end()) checkDragEnd(icon);
  } else if (id == kEventArraySetMain) {
    if (SoldierModel* model = soldiers()) {
      // No index is read from this event, so the formation asked for in onSetMain is taken from
      // m_requestedMain. The marker thus moves on the answer and not on the click.
      model->setMainArrayIndex(m_requestedMain);
      updateMainArrayIcon(m_requestedMain);
    }
  }
  va_end(args);
}

void ArrayTab::showTab(int n) {
  // Choosing the tab already shown does nothing, which also avoids a needless save and request.
  if (n == m_curArray || n < 1 || n > 3) return;
  for (int i = 1; i <= 3; ++i) setTabSelected(i, false);
  SoldierModel* model = soldiers();
  // The formation being left is saved before the cursor moves on. An m_curArray of 0 means no tab
  // has been shown yet, so there is nothing to save.
  if (m_curArray != 0 && model) model->saveSoldierArraysToServer(m_curArray);
  m_curArray = n;
  // Has to precede updateView, which finds its record through this cursor. Tab 3 becomes position
  // 2.
  if (model) model->curArrayPosition = n - 1;
  SoldierCGMessage::CG_ARRAY_CHECK(n);
  setTabSelected(n, true);
  // Draws what the model holds now, without waiting for the server; an update event redraws it
  // later if one comes.
  updateView();
}

void ArrayTab::setTabSelected(int n, bool selected) {
  if (!m_pTabNode) return;
  plat::ui::Button* button =
      DisplayUtil::SetButtonEnabled(m_pTabNode, StringUtil::Format("tab.tab_%d", n), !selected, true, false);
  // The selected tab comes to the front at order 1. The others go behind the background at -1, -2
  // and -3, so of two unselected tabs the lower number overlaps the higher. The selected button is
  // also disabled, so it cannot be pressed again.
  if (button) button->setLocalZOrder(selected ? 1 : -n);
}

int ArrayTab::allowedArmies() const {
  const SoldierModel* model = soldiers();
  if (!model) return 0;
  // A formation can hold no more armies than there are soldier records, however many slots are
  // open: 2 records and 4 slots allow 2.
  return std::min(static_cast<int>(model->getSoldierDetailInfos().size()), model->getOpenArmySlotCount());
}

// Redraws the whole tab from the record under the cursor and may be called at any time. Without a
// model or a formation only the crew locks are brought up to date and the rest stays as it was.
void ArrayTab::updateView() {
  updateCrewLock();
  SoldierModel* model = soldiers();
  const ArrayInfoData* array = curArray();
  if (!model || !array) return;
  // Slots may have opened since the last redraw, so both stocks are topped up before they are
  // filled.
  addCrewCards(model->getOpenedCrewCount());
  addArmyIcons(model->getOpenArmySlotCount());
  DisplayUtil::SetTextString(m_pNode, "txt_power", LangManager::getFormatStr("array_power", array->value2));

  // Every empty-slot background is shown first; the loop below hides it again only for a slot
  // whose officer portrait could be drawn.
  for (int k = 1; k <= kCrewSlots; ++k)
    DisplayUtil::SetNodeVisible(m_pOfficerNode, StringUtil::Format("img_crew_%d.common_officerbg", k), true);
  const int crews = std::min(static_cast<int>(array->crews.size()), model->getOpenedCrewCount());
  const PetModel* pets = PetModel::Instance();
  for (std::size_t i = 0; i < m_crewCards.size(); ++i) {
    plat::Node* card = m_crewCards[i];
    const bool shown = static_cast<int>(i) < crews;
    card->setVisible(shown);
    if (!shown) continue;
    // A card reused for another officer shows nothing of the one before.
    DisplayUtil::SetTextString(card, "txt_level", "");
    DisplayUtil::SetNodeVisible(card, "officer_head.officer_head", false);
    DisplayUtil::SetNodeVisible(card, "officer_head.icon_yuan", false);
    const PetData* pet = pets ? pets->getPetDataByUuid(array->crews[i].petId) : nullptr;
    // The card of an unknown officer stays visible without level or portrait, so it can still be
    // clicked to replace or remove the officer.
    if (!pet) continue;
    DisplayUtil::SetTextString(card, "txt_level", LangManager::getFormatStr("array_icon_lv", static_cast<int>(pet->level)));
    const auto* petRows = PetTemplate::Instance();
    const PetTemplate* row = petRows ? petRows->get(pet->templateId) : nullptr;
    if (!row) continue;
    std::string head;
    PetModel::getPetIconNameStr(row->photo, head);
    DisplayUtil::SetNodeVisible(card, "officer_head.officer_head", true);
    DisplayUtil::SetSpriteImg(card, "officer_head.officer_head", head);
    DisplayUtil::SetNodeVisible(card, "officer_head.icon_yuan", true);
    DisplayUtil::SetSpriteImg(card, "officer_head.icon_yuan", StringUtil::Format("icon_yuan_%d.png", row->rarityId));
    DisplayUtil::SetNodeVisible(m_pOfficerNode, StringUtil::Format("img_crew_%d.common_officerbg", int(i) + 1), false);
  }
  const int allowed = allowedArmies();
  // Add buttons appear on the free positions only while another army is allowed. With 2 armies and
  // 3 allowed they show; with 3 of 3 they are all hidden.
  const bool room = static_cast<int>(array->armies.size()) < allowed;
  for (int k = 1; k <= kPositions; ++k) {
    DisplayUtil::SetButtonVisible(m_pNode, StringUtil::Format("army_btns.btn_army_%d", k), room);
    // All positions lose their colour before the armies are placed, so one that was vacated does
    // not keep the old quality.
    clearArrayItemColor(k);
  }
  std::size_t used = 0;
  for (std::size_t j = 0; j < array->armies.size() && static_cast<int>(j) < allowed && j < m_icons.size(); ++j) {
    const ArrayArmyInfoData& army = array->armies[j];
    // The record's slot counts from 0, the layout's buttons and boxes from 1: slot 0 belongs to
    // "btn_army_1".
    const int k = army.slot + 1;
    plat::Node* button = armyButton(k);
    if (!button) continue;
    button->setVisible(false);
    // Icons are handed out in sequence and not by position, and an army without a matching button
    // uses none. The first used icons are therefore the visible ones.
    ArmyIcon* icon = m_icons[used++];
    // Named by its position, so a finger (or a road) can find the army there.
    icon->setName(StringUtil::Format("army_icon_%d", k));
    icon->setVisible(true);
    icon->setData(army, positionOf(button));
    if (const SoldierTemplate* row = icon->getSoldierTemplate()) setArrayItemColor(row, k);
  }
  // Hiding matters beyond the display: checkDragEnd takes a hidden icon as one without an army,
  // both as the dragged icon and as a drop target.
  for (std::size_t j = used; j < m_icons.size(); ++j) m_icons[j]->setVisible(false);

  DisplayUtil::SetCheckBoxValue(m_pNode, "checkbox_1", array->autoSupply);
  updateMainArrayIcon(model->getMainArrayIndex());
}

void ArrayTab::updateCrewLock() {
  const SoldierModel* model = soldiers();
  const int opened = model ? model->getOpenedCrewCount() : 0;
  // With the locks, also without a formation: an add button never shows
  // under the lock of its slot.
  for (int k = 1; k <= kCrewSlots; ++k)
    DisplayUtil::SetButtonVisible(m_pOfficerNode, StringUtil::Format("btn_add_crew_%d", k), k <= opened);
  for (int i = 2; i <= kCrewSlots; ++i) {
    const std::string lock = StringUtil::Format("node_officer.icon_lock_%d", i);
    const bool locked = opened < i;
    DisplayUtil::SetNodeVisible(m_pNode, lock, locked);
    if (!locked) continue;
    // Only the first closed slot tells the level that opens it. With 2 slots open, lock 3 shows
    // the text and lock 4, if there is one, just the lock. As i starts at 2, this is true only
    // when opened is at least 1, so the model is not null below.
    const bool next = i == opened + 1;
    DisplayUtil::SetNodeVisible(m_pNode, lock + ".txt_lock", next);
    if (next)
      DisplayUtil::SetTextString(m_pNode, lock + ".txt_lock",
                                 LangManager::getFormatStr("array_next_crew_open_tip", model->getNextCrewOpenLevel()));
  }
}

void ArrayTab::setArrayItemColor(const SoldierTemplate* row, int n) {
  // An icon with an unknown soldier passes null here, and the position keeps the look it has.
  if (!row) return;
  const std::string yuan = StringUtil::Format("node_array.icon_yuan_%d", n);
  DisplayUtil::SetNodeVisible(m_pNode, yuan, true);
  DisplayUtil::SetImg(m_pNode, yuan, StringUtil::Format("icon_yuan_%d.png", row->quality));
  DisplayUtil::SetImg(m_pNode, StringUtil::Format("node_array.array%d", n),
                      StringUtil::Format("icon_array_%d.png", row->quality));
}

void ArrayTab::clearArrayItemColor(int n) {
  DisplayUtil::SetNodeVisible(m_pNode, StringUtil::Format("node_array.icon_yuan_%d", n), false);
  DisplayUtil::SetImg(m_pNode, StringUtil::Format("node_array.array%d", n), "common_box.png");
}

void ArrayTab::updateMainArrayIcon(int n) {
  plat::Node* marker = DisplayUtil::FindChildByName(m_pNode, "icon_main");
  plat::Node* point = DisplayUtil::FindChildByName(m_pNode, StringUtil::Format("main_array_point_%d", n));
  // The marker stays where it is when the layout has no point for this number.
  if (marker && point) marker->setPosition(point->getPosition());
}

// The add buttons and the icons have different parents, so a button's position is taken to world
// space and back into this layer's space, where the icons live.
plat::Vec2 ArrayTab::positionOf(const plat::Node* node) const {
  const plat::Node* parent = node->getParent();
  return parent ? convertToNodeSpace(parent->convertToWorldSpace(node->getPosition())) : node->getPosition();
}

plat::Node* ArrayTab::armyButton(int k) const {
  // A slot outside the known positions yields null, which makes updateView skip that army and
  // checkDragEnd leave the buttons alone.
  if (k < 1 || k > kPositions) return nullptr;
  return DisplayUtil::FindChildByName(m_pNode, StringUtil::Format("army_btns.btn_army_%d", k));
}

plat::Node* ArrayTab::getBtnArmy(int n) const { return armyButton(n); }

plat::Node* ArrayTab::getBtnPet(int n) const {
  return DisplayUtil::FindChildByName(m_pNode, StringUtil::Format("node_officer.btn_add_crew_%d", n));
}

void ArrayTab::onTab(int n) {
  if (n != 1) ResponderManager::dispatch<kEventArrowButton>();
  const SoldierModel* model = soldiers();
  // The first formation is open regardless of the model. For the others the number of opened
  // formations decides: with 2 opened, tab 2 passes and tab 3 shows a notice.
  if (n == 1 || (model && model->getOpenedArrayCount() > n - 1)) {
    showTab(n);
  } else {
    const int level = model ? model->getNextArrayOpenLevel() : 0;
    // A level below 1 means there is none to name, so the general text is used.
    TipsPopupNotice::ShowNotice(level < 1 ? LangManager::getStr("array_not_open_tip")
                                          : LangManager::getFormatStr("array_next_array_open_tip", level));
  }
  if (n == 1) ResponderManager::dispatch<kEventArrowButton>();
}

void ArrayTab::onLock(int n) {
  AudioManager::playConfirmBtn();
  const SoldierModel* model = soldiers();
  const int level = model ? model->getNextCrewOpenLevel() : 0;
  // The level known is that of the next slot to open, so it is named only for that lock: with 2
  // slots open, lock 3 names it and lock 4 gets the general text.
  const bool named = level > 0 && (n == 2 || (model && model->getOpenedCrewCount() == n - 1));
  TipsPopupNotice::ShowNotice(named ? LangManager::getFormatStr("array_crew_not_open_tip", level)
                                    : LangManager::getStr("array_not_open_tip"));
}

void ArrayTab::onAddCrew(plat::Ref* sender) {
  AudioManager::playConfirmBtn();
  ResponderManager::dispatch<kEventArrowButton>();
  SoldierModel* model = soldiers();
  auto* widget = dynamic_cast<plat::Node*>(sender);
  if (!model || !widget) return;
  // rfind with position 0 tests whether the name starts with this text. Such a button belongs to
  // an empty slot, and -1 tells the picker that no officer is being replaced.
  if (widget->getName().rfind("btn_add_crew", 0) == 0) {
    model->curCrewPosition = -1;
  } else if (const plat::Node* card = widget->getParent()) {
    int index = 0;
    // On a card the sender is its inner "btn", so the index is read from the parent's name:
    // "btn_crew_2" gives 2.
    if (numberAfter(card->getName(), 9, index)) model->curCrewPosition = index;
  }
  openPicker(module::kChooseCrew);
}

void ArrayTab::onAddArmy(plat::Ref* sender) {
  AudioManager::playConfirmBtn();
  SoldierModel* model = soldiers();
  const ArrayInfoData* array = curArray();
  auto* widget = dynamic_cast<plat::Node*>(sender);
  if (!model || !array || !widget) return;
  if (array->crews.empty()) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("array_no_pet_on_tip"));
    return;
  }
  int k = 0;
  if (!numberAfter(widget->getName(), 9, k)) return;
  // The button's number counts from 1 and the slot from 0, so "btn_army_5" selects slot 4.
  model->curArmySlot = k - 1;
  openPicker(module::kChooseArmy);
}

// Decides what a released icon does: swap with the army it lies on, move to the box it lies on, or
// go home. The armies are tried before the boxes, because an occupied box would otherwise be taken
// as a free one.
void ArrayTab::checkDragEnd(ArmyIcon* icon) {
  const ArrayInfoData* array = curArray();
  // A redraw during the drag may have taken this army away.
  if (!array || !icon->isVisible()) {
    icon->clearDrag();
    return;
  }
  if (array->value15 == kOnExpedition) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("array_on_expendition_tip"));
    icon->clearDrag();
    return;
  }
  plat::Node* parent = icon->getParent();
  // The drop point is the icon's own position in world space, because both hit tests below expect
  // world coordinates.
  const plat::Vec2 dropped = parent ? parent->convertToWorldSpace(icon->getPosition()) : icon->getPosition();
  const ArrayArmyInfoData record = icon->getData();
  for (ArmyIcon* other : m_icons) {
    if (other == icon || !other->isVisible() || !other->IsHit(dropped)) continue;
    // The old home is saved first, as setToPos overwrites it and the other icon needs it.
    const plat::Vec2 home = icon->getHomePosition();
    icon->setToPos(other->getHomePosition());
    other->setToPos(home);
    const int otherSlot = other->getData().slot;
    // Just the homes and colours are exchanged here. The icons' records keep their old slots until
    // updateView fills them again, which is why the request is built from the slots read
    // beforehand.
    setArrayItemColor(icon->getSoldierTemplate(), otherSlot + 1);
    setArrayItemColor(other->getSoldierTemplate(), record.slot + 1);
    SoldierCGMessage::CG_SOLDIER_MOVE_ARRAY(record.soldierUuid, m_curArray, record.slot, otherSlot);
    return;
  }
  for (int k = 1; k <= kPositions; ++k) {
    plat::Node* box = DisplayUtil::FindChildByName(m_pNode, StringUtil::Format("node_array.array%d", k));
    if (!box || !DisplayUtil::CheckWorldPointOnNode(dropped, box)) continue;
    // Dropped on its own box, which is also how a plain tap normally ends: nothing is sent.
    if (k == record.slot + 1) {
      icon->clearDrag();
      return;
    }
    // Moving does not change the number of armies, so the vacated position gets its add button
    // back only if another army could still be placed.
    const bool room = static_cast<int>(array->armies.size()) < allowedArmies();
    if (plat::Node* old = armyButton(record.slot + 1)) old->setVisible(room);
    plat::Node* target = armyButton(k);
    if (target) {
      icon->setToPos(positionOf(target));
      target->setVisible(false);
    }
    // The old position is cleared before the new one is coloured. They cannot be the same, since
    // the icon's own box has returned above.
    clearArrayItemColor(record.slot + 1);
    setArrayItemColor(icon->getSoldierTemplate(), k);
    SoldierCGMessage::CG_SOLDIER_MOVE_ARRAY(record.soldierUuid, m_curArray, record.slot, k - 1);
    return;
  }
  // Dropped on neither an army nor a box, so the icon goes back.
  icon->clearDrag();
}

void ArrayTab::onSetMain() {
  AudioManager::playConfirmBtn();
  if (!curArray()) return;
  // Remembered for the answer, which handleResponder uses to set the main formation in the model
  // and move the marker.
  m_requestedMain = m_curArray;
  SoldierCGMessage::CG_ARRAY_SET_MAIN(m_curArray);
}

void ArrayTab::onAutoAdd(bool on) {
  SoldierModel* model = soldiers();
  const ArrayInfoData* array = curArray();
  if (!model || !array) return;
  // The change is made on a copy and handed back through updateArrayInfo, since the model gives
  // out its record as read-only. The model is updated before the request goes out, without waiting
  // for an answer.
  ArrayInfoData changed = *array;
  changed.autoSupply = on;
  model->updateArrayInfo(changed);
  SoldierCGMessage::CG_ARRAY_SET_AUTO_SUPPLY(m_curArray, on);
}

void ArrayTab::onFull() {
  AudioManager::playConfirmBtn();
  if (curArray()) SoldierCGMessage::CG_ARRAY_SUPPLY(m_curArray);
}

void ArrayTab::onInfo() {
  AudioManager::playConfirmBtn();
  const ArrayInfoData* array = curArray();
  ModuleManager* modules = ModuleManager::Instance();
  if (!array || !modules) return;
  // The record is copied before the window opens, so opening it cannot affect what is shown.
  // setData has to follow, because the window does not fill itself.
  ArrayInfoData copy = *array;
  if (auto* info = dynamic_cast<ArrayInfoModule*>(modules->showModuleInLayer(module::kArrayInfo, LayerManager::PanelLayer())))
    info->setData(copy);
}

// Leaving the tab saves the shown formation, just as showTab does when switching away from it.
void ArrayTab::onExitCallback() {
  SoldierModel* model = soldiers();
  if (model && m_curArray != 0) model->saveSoldierArraysToServer(m_curArray);
}

}  // namespace zarn
