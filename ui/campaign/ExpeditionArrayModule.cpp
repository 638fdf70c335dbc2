/*
 * Lets the player arrange crews and soldiers for an expedition: one window shows the formation,
 * and two choosers built from one template offer the records to put in or take out. A tap on a
 * slot stores what was tapped, opens a chooser and tells it by event what the slot holds. The
 * chooser's item sends its choice back as another event, and the window applies it to
 * ExpeditionModel first and then redraws. Dragging a soldier swaps two positions without a
 * chooser. The model holds the truth, while the figures in the window are only a view that must be
 * kept in step with it.
 */
#include "ui/campaign/ExpeditionArrayModule.h"

#include <cmath>
#include <cstdarg>
#include <string>
#include <type_traits>
#include <utility>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/StringUtil.h"
#include "data/ExpeditionModel.h"
#include "data/PetModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "platform/ActionInterval.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListener.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Touch.h"
#include "platform/ui/ScrollView.h"
#include "ui/campaign/CampaignUtil.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {


namespace {

// May be null, so the callers test it before use.
ExpeditionModel* expedition() { return ExpeditionModel::Instance(); }

// Points at the model's own data, not a copy, so later changes of the formation show through it.
// Null without a model.
const ExpeditionArrayInfoData* formation() {
  const ExpeditionModel* model = expedition();
  return model ? &model->getArrayData() : nullptr;
}

// Works for any template type with Instance and get, and turns a missing table into null like a
// missing row.
template <typename Row>
const Row* rowOf(int id) {
  auto* store = Row::Instance();
  return store ? store->get(id) : nullptr;
}

// Goes from the unique id to the owned soldier, and from its template id to the table row. Either
// step can fail and gives null.
const SoldierTemplate* soldierTemplateOf(int64_t soldierId) {
  const SoldierModel* soldiers = SoldierModel::Instance();
  const SoldierDetailInfoData* owned = soldiers ? soldiers->getSoldierDetailInfoByUuid(soldierId) : nullptr;
  return owned ? rowOf<SoldierTemplate>(owned->templateId) : nullptr;
}

// Positions count from 0 in the code and from 1 in the layout: position 0 is node_array.array1.
std::string arrayPath(int position) { return StringUtil::Format("node_array.array%d", position + 1); }

}  // namespace

// The edges lie outside the box: with a centre at x 100 and a half width of 50, 149 is inside and
// 150 is not.
bool SExpeditionArrayClickData::contains(const plat::Vec2& point) const {
  return std::fabs(point.x - centre.x) < halfWidth && std::fabs(point.y - centre.y) < halfHeight;
}

// --- ExpeditionArrayModule ---

ExpeditionArrayModule::ExpeditionArrayModule()
    : BaseUIModule(module::kExpeditionArray), m_crewFigures(kCrewSlots, nullptr) {}

// Takes the window off the event list, so that no event reaches a deleted object.
ExpeditionArrayModule::~ExpeditionArrayModule() { ResponderManager::remove(this); }

bool ExpeditionArrayModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pFrame = campaign::loadLayout("ExpeditionArrayModule", CSDExpeditionArrayFrame);
  if (!m_pFrame) return false;
  addChild(m_pFrame);
  m_pContentNode = campaign::loadLayout("ExpeditionArrayModule", CSDExpeditionArrayModule);
  if (!m_pContentNode) return false;
  DisplayUtil::AddChildToNode(m_pFrame, "node_content", m_pContentNode);
  DisplayUtil::SetButtonState(m_pFrame, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pFrame, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_battle", [this](plat::Ref*) { onAttack(); });
  return true;
}

// These four are what the chooser items send; the window sends the opposite set to the choosers.
void ExpeditionArrayModule::listResponder() {
  m_responderIds = {kEventCrewChosen, kEventCrewRemoved, kEventSoldierChosen, kEventSoldierRemoved};
}

void ExpeditionArrayModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  // The id travels through variable arguments and is read back as a long long, the type the
  // senders pass. It is read before the model is tested, so that va_end is reached on each path.
  long long chosen = 0;
  if (id == kEventCrewChosen) readEvent<kEventCrewChosen>(args, chosen);
  if (id == kEventCrewRemoved) readEvent<kEventCrewRemoved>(args, chosen);
  if (id == kEventSoldierChosen) readEvent<kEventSoldierChosen>(args, chosen);
  if (id == kEventSoldierRemoved) readEvent<kEventSoldierRemoved>(args, chosen);
  va_end(args);
  ExpeditionModel* model = expedition();
  if (!model) return;
  switch (id) {
    case kEventCrewChosen:
      // A tapped id means the slot was filled, so the new crew goes to that index. With 0 an empty
      // slot was tapped, and the model picks the place.
      if (m_tappedId != 0) {
        model->addCrewToArrayIndex(chosen, m_tappedIndex);
      } else {
        model->addCrewToArray(chosen);
      }
      updateCrews();
      break;
    case kEventCrewRemoved:
      model->removeCrewFromArray(chosen);
      updateCrews();
      break;
    case kEventSoldierChosen:
      // The soldier being replaced must leave the model and the window first, because
      // addSoldierToArray makes no figure for a position that still has one.
      if (m_tappedId != 0) {
        model->removeSoldierFromArray(m_tappedId);
        removeSoldierToArray(m_tappedIndex);
      }
      // The model comes before the view: the figure's data and the position flags are read back
      // from it.
      model->addSoldierToArray(chosen, m_tappedIndex);
      addSoldierToArray(chosen, m_tappedIndex);
      break;
    case kEventSoldierRemoved:
      // The event names only the soldier; the model returns the position it freed, which is the
      // key of the figure.
      removeSoldierToArray(model->removeSoldierFromArray(chosen));
      break;
    default:
      break;
  }
}

// Can run again on an open window: the view and the touch boxes are rebuilt, while the touch
// listener is made once.
void ExpeditionArrayModule::show() {
  ResponderManager::add(this);
  updateCrews();
  updateSoldiers();
  initClickDatas();
  if (m_pListener) return;
  plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher();
  if (!events) return;
  m_pListener = plat::EventListenerTouchOneByOne::create();
  // Touches are passed on, so the buttons of the window still get theirs although onETouchBegan
  // accepts each touch.
  m_pListener->setSwallowTouches(false);
  m_pListener->onTouchBegan = [this](plat::Touch* touch, plat::Event*) { return onETouchBegan(touch); };
  m_pListener->onTouchMoved = [this](plat::Touch* touch, plat::Event*) { onETouchMoved(touch); };
  m_pListener->onTouchEnded = [this](plat::Touch* touch, plat::Event*) { onETouchEnded(touch); };
  m_pListener->onTouchCancelled = [this](plat::Touch* touch, plat::Event*) { onETouchCancelled(touch); };
  events->addEventListenerWithSceneGraphPriority(m_pListener, m_pContentNode);
}

// Builds the touch boxes from the layout's nodes. A node that is missing is skipped, so a box's
// place in the list can differ from its slot; use its index field.
void ExpeditionArrayModule::initClickDatas() {
  m_clickDatas.clear();
  const auto add = [this](const std::string& path, int index, int kind, float halfWidth, float halfHeight) {
    plat::Node* node = DisplayUtil::FindChildByName(m_pContentNode, path);
    if (!node) return;
    SExpeditionArrayClickData box;
    box.index = index;
    box.kind = kind;
    box.halfWidth = halfWidth;
    box.halfHeight = halfHeight;
    // Stored in world coordinates, to be compared with touch locations directly. If the layout
    // moves later, the boxes must be measured again.
    box.centre = node->convertToWorldSpaceAR(plat::Vec2(0, 0));
    m_clickDatas.push_back(box);
  };
  // Soldier boxes are 100 by 120 and crew boxes 100 by 100. Soldiers come first, so they win in
  // boxAt should two boxes overlap.
  for (int p = 0; p < kPositions; ++p) add(arrayPath(p), p, SExpeditionArrayClickData::kSoldier, 50, 60);
  for (int c = 0; c < kCrewSlots; ++c)
    add(StringUtil::Format("node_officer.img_crew_%d", c + 1), c, SExpeditionArrayClickData::kCrew, 50, 50);
}

void ExpeditionArrayModule::updateCrews() {
  const ExpeditionArrayInfoData* array = formation();
  if (!array) return;
  const int crews = static_cast<int>(array->crews.size());
  for (int i = 0; i < kCrewSlots; ++i) {
    const std::string slotPath = StringUtil::Format("node_officer.img_crew_%d", i + 1);
    plat::Node* slot = DisplayUtil::FindChildByName(m_pContentNode, slotPath);
    if (!slot) continue;
    // A reference to the stored pointer, so that a figure made below is kept for the next update.
    plat::Node*& figure = m_crewFigures[i];
    // Slots past the crew list show a plus when open and a lock when not. With 2 crews and 3 open
    // slots, slots 0 and 1 hold figures, slot 2 has the plus and slot 3, if there is one, the
    // lock.
    if (i >= crews) {
      if (figure) figure->setVisible(false);
      DisplayUtil::SetNodeVisible(slot, "icon_flag", true);
      DisplayUtil::SetImg(slot, "icon_flag", i < array->openCrewSlots ? "btn_plus.png" : "icon_lock.png");
      continue;
    }
    // Made when the slot is first filled, then only hidden and shown again.
    if (!figure) {
      figure = campaign::loadLayout("ExpeditionArrayModule", CSDExpeditionArrayOfficer);
      if (!figure) continue;
      // The figure becomes a sibling of the slot, which is why it can take over the slot's
      // position unchanged below.
      slot->getParent()->addChild(figure);
    }
    figure->setVisible(true);
    const PetModel* pets = PetModel::Instance();
    const PetData* officer = pets ? pets->getPetDataByUuid(array->crews[i].crewId) : nullptr;
    if (const PetTemplate* row = officer ? rowOf<PetTemplate>(officer->templateId) : nullptr) {
      DisplayUtil::SetNodeVisible(figure, "officer_head.icon_yuan", true);
      DisplayUtil::SetImg(figure, "officer_head.icon_yuan",
                          StringUtil::Format("icon_yuan_%d.png", row->rarityId));
      std::string head;
      PetModel::getPetIconNameStr(row->photo, head);
      DisplayUtil::SetImg(figure, "officer_head.officer_head", head);
      DisplayUtil::SetTextString(figure, "txt_level", StringUtil::Format("LV.%d", officer->level));
    }
    figure->setPosition(slot->getPosition());
    DisplayUtil::SetNodeVisible(slot, "icon_flag", false);
  }
}

// Searches by arrayIndex, because a soldier's place in the list says nothing about its position.
// The pointer leads into the model's list and must not be kept across a change of the formation.
const ExpeditionSoldierInfoData* ExpeditionArrayModule::soldierOn(int position) {
  const ExpeditionArrayInfoData* array = formation();
  if (!array) return nullptr;
  for (const ExpeditionSoldierInfoData& soldier : array->soldiers)
    if (soldier.arrayIndex == position) return &soldier;
  return nullptr;
}

// Redraws the marks of all positions from the model, not from the figures. It must therefore run
// after the model has changed.
void ExpeditionArrayModule::updateSoldierFlags() {
  const ExpeditionArrayInfoData* array = formation();
  const ExpeditionModel* model = expedition();
  if (!array || !model) return;
  const int placed = static_cast<int>(array->soldiers.size());
  const int alive = model->getAliveSoldiersCount();
  for (int p = 0; p < kPositions; ++p) {
    const ExpeditionSoldierInfoData* soldier = soldierOn(p);
    // The plus shows on an empty position only while another soldier could be placed. With 3
    // placed and 3 alive, no position shows it, even below the limit.
    DisplayUtil::SetNodeVisible(m_pContentNode, StringUtil::Format("node_array.icon_flag%d", p + 1),
                                !soldier && placed < kMaxSoldiers && placed < alive);
    const std::string yuan = StringUtil::Format("node_array.icon_yuan_%d", p + 1);
    const SoldierTemplate* row = soldier ? soldierTemplateOf(soldier->soldierId) : nullptr;
    if (soldier) {
      if (row) {
        DisplayUtil::SetNodeVisible(m_pContentNode, yuan, true);
        DisplayUtil::SetImg(m_pContentNode, yuan, StringUtil::Format("icon_yuan_%d.png", row->quality));
        DisplayUtil::SetImg(m_pContentNode, arrayPath(p),
                            StringUtil::Format("icon_array_%d.png", row->quality));
      }
    } else {
      DisplayUtil::SetNodeVisible(m_pContentNode, yuan, false);
      DisplayUtil::SetImg(m_pContentNode, arrayPath(p), "common_box.png");
    }
  }
}

void ExpeditionArrayModule::updateSoldiers() {
  updateSoldierFlags();
  const ExpeditionArrayInfoData* array = formation();
  if (!array) return;
  // Walks a copy, so that the loop does not depend on the model's list staying unchanged while
  // figures are added.
  const std::vector<ExpeditionSoldierInfoData> soldiers = array->soldiers;
  for (const ExpeditionSoldierInfoData& soldier : soldiers)
    addSoldierToArray(soldier.soldierId, soldier.arrayIndex);
}

// Makes a figure only for a position without one, so repeated calls add no second figure; whoever
// replaces a soldier has to call removeSoldierToArray first. The flags are redrawn in either case.
void ExpeditionArrayModule::addSoldierToArray(int64_t soldierId, int position) {
  const ExpeditionModel* model = expedition();
  if (model && !m_soldierFigures.count(position)) {
    const ExpeditionSoldierInfoData* soldier = model->getSoldierData(soldierId);
    plat::Node* node = DisplayUtil::FindChildByName(m_pContentNode, arrayPath(position));
    if (soldier && node && node->getParent()) {
      if (ExpeditionArraySoldier* figure = ExpeditionArraySoldier::create()) {
        figure->setData(*soldier);
        // The figure is placed in the parent of the position's node, so both share one coordinate
        // space.
        figure->setPosition(node->getPosition());
        node->getParent()->addChild(figure);
        m_soldierFigures[position] = figure;
      }
    }
  }
  updateSoldierFlags();
}

// A position without a figure is no error: only the flags are redrawn.
void ExpeditionArrayModule::removeSoldierToArray(int position) {
  auto it = m_soldierFigures.find(position);
  if (it != m_soldierFigures.end()) {
    // The figure leaves its parent and the map together. An entry left behind would hand out a
    // figure no longer in the window and block the position for addSoldierToArray.
    it->second->removeFromParent();
    m_soldierFigures.erase(it);
  }
  updateSoldierFlags();
}

// Moves only the figures; the caller swaps the model's positions beforehand, as the flags are read
// from there.
void ExpeditionArrayModule::exchangeSoldierInArray(int a, int b) {
  // Both are looked up before the map is changed. If one position is empty, the swap becomes a
  // move: from 1 to an empty 4, the map ends with an entry for 4 and none for 1.
  ExpeditionArraySoldier* atA = getSoldierFigure(a);
  ExpeditionArraySoldier* atB = getSoldierFigure(b);
  m_soldierFigures.erase(a);
  m_soldierFigures.erase(b);
  if (atA) {
    m_soldierFigures[b] = atA;
    atA->moveTo(getSoldierPosOfIndex(b));
  }
  if (atB) {
    m_soldierFigures[a] = atB;
    atB->moveTo(getSoldierPosOfIndex(a));
  }
  updateSoldierFlags();
}

plat::Vec2 ExpeditionArrayModule::getSoldierPosOfIndex(int position) const {
  plat::Node* node = DisplayUtil::FindChildByName(m_pContentNode, arrayPath(position));
  return node ? node->getPosition() : plat::Vec2(0, 0);
}

// Uses find, so a position without a figure, such as -1, gives null and adds no entry.
ExpeditionArraySoldier* ExpeditionArrayModule::getSoldierFigure(int position) const {
  auto it = m_soldierFigures.find(position);
  return it == m_soldierFigures.end() ? nullptr : it->second;
}

plat::Node* ExpeditionArrayModule::getCrewFigure(int slot) const {
  return slot >= 0 && slot < kCrewSlots ? m_crewFigures[slot] : nullptr;
}

// Gives the first box that holds the point. The pointer is good only until initClickDatas rebuilds
// the list.
const SExpeditionArrayClickData* ExpeditionArrayModule::boxAt(const plat::Vec2& point) const {
  for (const SExpeditionArrayClickData& box : m_clickDatas)
    if (box.contains(point)) return &box;
  return nullptr;
}

void ExpeditionArrayModule::onEClick(const plat::Vec2& point) {
  const SExpeditionArrayClickData* box = boxAt(point);
  if (!box) return;
  if (box->kind == SExpeditionArrayClickData::kCrew) {
    onClickCrew(box->index);
  } else {
    onClickSoldier(box->index);
  }
}

// A filled slot opens the chooser to replace or remove its crew, an open one to add a crew, and a
// locked one does nothing.
void ExpeditionArrayModule::onClickCrew(int slot) {
  const ExpeditionArrayInfoData* array = formation();
  ModuleManager* modules = ModuleManager::Instance();
  if (!array || !modules) return;
  if (slot < static_cast<int>(array->crews.size())) {
    // Kept for handleResponder, since the choice arrives later as an event that carries only the
    // chosen id.
    m_tappedId = array->crews[slot].crewId;
    m_tappedIndex = slot;
    modules->showModule(module::kExpeditionChooseCrew);
    // Sent after showModule, because the chooser fills its list on this event and has to be there
    // to hear it.
    ResponderManager::dispatch<kEventFilledCrewSlot>(static_cast<long long>(m_tappedId));
  } else if (slot < array->openCrewSlots) {
    // The id 0 marks an empty slot. No index is needed, as the crew is then added without one.
    m_tappedId = 0;
    m_tappedIndex = -1;
    modules->showModule(module::kExpeditionChooseCrew);
    ResponderManager::dispatch<kEventEmptyCrewSlot>();
  }
}

void ExpeditionArrayModule::onClickSoldier(int position) {
  const ExpeditionArrayInfoData* array = formation();
  ModuleManager* modules = ModuleManager::Instance();
  if (!array || !modules) return;
  if (const ExpeditionSoldierInfoData* soldier = soldierOn(position)) {
    m_tappedId = soldier->soldierId;
    m_tappedIndex = position;
    modules->showModule(module::kExpeditionChooseSoldier);
    // As with the crews, the chooser is opened before the event that fills it.
    ResponderManager::dispatch<kEventFilledSoldierPosition>(static_cast<long long>(m_tappedId));
  } else if (static_cast<int>(array->soldiers.size()) < kMaxSoldiers) {
    m_tappedId = 0;
    // Unlike an empty crew slot, an empty position keeps its index: the chosen soldier goes
    // exactly there. At the soldier limit a tap on an empty position does nothing.
    m_tappedIndex = position;
    modules->showModule(module::kExpeditionChooseSoldier);
    ResponderManager::dispatch<kEventEmptySoldierPosition>();
  }
}

bool ExpeditionArrayModule::onETouchBegan(plat::Touch* touch) {
  m_touchStart = touch->getLocation();
  // A touch outside the boxes leaves m_pressed false, and the later touch handlers ignore it.
  if (const SExpeditionArrayClickData* box = boxAt(m_touchStart)) {
    m_pressed = true;
    m_isTap = true;
    // Only a position with both a soldier in the model and a figure can be dragged. The figure is
    // raised so that it passes over the others.
    if (box->kind == SExpeditionArrayClickData::kSoldier && soldierOn(box->index)) {
      if (ExpeditionArraySoldier* figure = getSoldierFigure(box->index)) {
        m_dragged = box->index;
        DisplayUtil::setToTop(figure);
      }
    }
  }
  // Accepted even outside the boxes; m_pressed, not this result, tells whether the touch concerns
  // the formation.
  return true;
}

void ExpeditionArrayModule::onETouchMoved(plat::Touch* touch) {
  if (!m_pressed) return;
  const plat::Vec2 point = touch->getLocation();
  // A finger may stray by up to 5 and still tap. Once it has gone further, coming back does not
  // make it a tap again.
  if (m_isTap && point.distance(m_touchStart) > 5) m_isTap = false;
  // With nothing dragged the index is -1 and no figure is found. The touch is in world coordinates
  // and is converted to the parent's space, where the figure's position counts.
  if (ExpeditionArraySoldier* figure = getSoldierFigure(m_dragged))
    if (figure->getParent()) figure->setPosition(figure->getParent()->convertToNodeSpace(point));
}

void ExpeditionArrayModule::slideBack() {
  if (ExpeditionArraySoldier* figure = getSoldierFigure(m_dragged))
    figure->moveTo(getSoldierPosOfIndex(m_dragged));
}

void ExpeditionArrayModule::onETouchEnded(plat::Touch* touch) {
  if (!m_pressed) return;
  // A tap may open a chooser over this window.
  plat::RefGuard keep(this);
  const plat::Vec2 point = touch->getLocation();
  // A tap takes precedence over a drag, so touching a soldier briefly opens the chooser. A drag
  // that began on a crew or an empty position ends without effect.
  if (m_isTap) {
    onEClick(point);
  } else if (m_dragged >= 0) {
    const SExpeditionArrayClickData* box = boxAt(point);
    // The target may be empty or taken. A drop on a crew, outside the boxes or on the starting
    // position sends the figure home.
    if (box && box->kind == SExpeditionArrayClickData::kSoldier && box->index != m_dragged) {
      // The model is changed first, because exchangeSoldierInArray redraws the flags from it.
      if (ExpeditionModel* model = expedition()) model->exchangeSoldiersArrayIndex(m_dragged, box->index);
      exchangeSoldierInArray(m_dragged, box->index);
    } else {
      slideBack();
    }
  }
  m_dragged = -1;
  m_pressed = false;
  m_isTap = false;
}

void ExpeditionArrayModule::onETouchCancelled(plat::Touch*) {
  // A cancelled drag never swaps. This has to run before the reset, since it finds the figure
  // through m_dragged.
  slideBack();
  m_dragged = -1;
  m_pressed = false;
  m_isTap = false;
}

void ExpeditionArrayModule::onAttack() {
  // The model starts the attack with the formation as it stands. The window closes even when there
  // is no model.
  if (ExpeditionModel* model = expedition()) model->attack();
  remove();
}

void ExpeditionArrayModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

// --- the choosers ---

namespace {

// Picks the crew or the soldier side of the templates below at compile time.
template <typename Record>
constexpr bool kIsCrew = std::is_same_v<Record, ExpeditionCrewInfoData>;

template <typename Record>
int64_t idOf(const Record& record) {
  // The two records name their id field differently, so the branch not taken must not be compiled,
  // which a plain if would not ensure.
  if constexpr (kIsCrew<Record>) {
    return record.crewId;
  } else {
    return record.soldierId;
  }
}

bool crewInFormation(int64_t crewId) {
  const ExpeditionArrayInfoData* array = formation();
  if (!array) return false;
  for (const ExpeditionCrewInfoData& crew : array->crews)
    if (crew.crewId == crewId) return true;
  return false;
}

bool soldierInFormation(int64_t soldierId) {
  const ExpeditionArrayInfoData* array = formation();
  if (!array) return false;
  for (const ExpeditionSoldierInfoData& soldier : array->soldiers)
    if (soldier.soldierId == soldierId) return true;
  return false;
}

}  // namespace

template <typename Record>
bool ExpeditionChooseItem<Record>::init() {
  if (!plat::Layer::init()) return false;
  const char* path = kIsCrew<Record> ? "csd/mainface/expedition/expedition_array_select_officer.csb"
                                     : "csd/mainface/expedition/expedition_array_select_army.csb";
  m_pCellNode = campaign::loadLayout(
      kIsCrew<Record> ? "ExpeditionCrewChooseItem" : "ExpeditionSoldierChooseItem", path);
  if (!m_pCellNode) return false;
  this->addChild(m_pCellNode);
  DisplayUtil::SetTextShadow(m_pCellNode, "txt_armyname", plat::Color4B(0, 0, 0, 255), plat::Size(1, -3), 1);
  // Fallback size of a cell, replaced by that of size_node when the layout has one.
  this->m_width = 620;
  this->m_height = 145;
  if (plat::Node* size = DisplayUtil::FindChildByName(m_pCellNode, "size_node")) {
    this->m_width = size->getContentSize().width;
    this->m_height = size->getContentSize().height;
  }
  DisplayUtil::AddClickEventListener(m_pCellNode, "btn_up", [this](plat::Ref*) { onUp(); });
  DisplayUtil::AddClickEventListener(m_pCellNode, "btn_down", [this](plat::Ref*) { onDown(); });
  return true;
}

template <typename Record>
void ExpeditionChooseItem<Record>::setData(const Record& record) {
  // Kept because choose reads the id from it when a button is pressed.
  this->m_data = record;
  plat::Node* root = m_pCellNode;
  if constexpr (kIsCrew<Record>) {
    const PetModel* pets = PetModel::Instance();
    const PetData* officer = pets ? pets->getPetDataByUuid(record.crewId) : nullptr;
    if (const PetTemplate* row = officer ? rowOf<PetTemplate>(officer->templateId) : nullptr) {
      std::string head;
      PetModel::getPetIconNameStr(row->photo, head);
      DisplayUtil::SetImg(root, "officer_head.officer_head", head);
      PetModel::setupIconYuan(root, "officer_head.icon_yuan", row->rarityId);
      DisplayUtil::SetTextString(root, "txt_armyname",
                                 StringUtil::Format("%s(LV.%d)", row->name.c_str(), officer->level));
      DisplayUtil::SetTextColor(root, "txt_armyname", SoldierModel::getColorByQuality(row->rarityId));
      DisplayUtil::SetTextString(root, "txt_type",
                                 LangManager::getStr(StringUtil::Format("pet_type_%d", row->petCatalogId)));
    }
    // Exactly one button shows: down for a crew in the formation, up for any other.
    const bool in = crewInFormation(record.crewId);
    DisplayUtil::SetNodeVisible(root, "btn_down", in);
    DisplayUtil::SetNodeVisible(root, "btn_up", !in);
  } else {
    const SoldierModel* soldiers = SoldierModel::Instance();
    const SoldierDetailInfoData* owned =
        soldiers ? soldiers->getSoldierDetailInfoByUuid(record.soldierId) : nullptr;
    const SoldierTemplate* row = owned ? rowOf<SoldierTemplate>(owned->templateId) : nullptr;
    if (!row) return;
    DisplayUtil::SetTextString(root, "txt_left", StringUtil::Format("%d", record.strength));
    DisplayUtil::SetTextString(root, "txt_total", StringUtil::Format("/%d", record.totalStrength));
    DisplayUtil::SetTextString(root, "txt_armyname",
                               StringUtil::Format("%s(LV.%d)", row->name.c_str(), owned->level));
    DisplayUtil::SetTextColor(root, "txt_armyname", SoldierModel::getColorByQuality(row->quality));
    std::string icon;
    SoldierModel::getSoldierIconName(row->showImageId, icon);
    DisplayUtil::SetImg(root, "army_head.army_photo", icon);
    // A soldier without strength shows the dead text and neither button, so it can't be chosen.
    // For the living, one of the two buttons shows as with crews.
    const bool alive = record.strength > 0;
    const bool in = soldierInFormation(record.soldierId);
    DisplayUtil::SetNodeVisible(root, "btn_down", alive && in);
    DisplayUtil::SetNodeVisible(root, "btn_up", alive && !in);
    DisplayUtil::SetNodeVisible(root, "txt_dead", !alive);
  }
}

// Up puts the record into the formation, down takes it out; either ends
// the chooser.
template <typename Record>
void ExpeditionChooseItem<Record>::choose(bool up) {
  // Copied to a local first, so that the event does not depend on the item's record.
  const long long id = idOf(this->m_data);
  if constexpr (kIsCrew<Record>) {
    if (up) {
      ResponderManager::dispatch<kEventCrewChosen>(id);
    } else {
      ResponderManager::dispatch<kEventCrewRemoved>(id);
    }
  } else {
    if (up) {
      ResponderManager::dispatch<kEventSoldierChosen>(id);
    } else {
      ResponderManager::dispatch<kEventSoldierRemoved>(id);
    }
  }
  // The chooser goes last, after the formation window has handled the event. Removing it can take
  // this item along, so nothing of the item is used afterwards.
  if (ModuleManager* modules = ModuleManager::Instance())
    modules->removeModule(kIsCrew<Record> ? module::kExpeditionChooseCrew : module::kExpeditionChooseSoldier);
}

template <typename Record>
ExpeditionChooseModule<Record>::ExpeditionChooseModule()
    : BaseUIModule(kIsCrew<Record> ? module::kExpeditionChooseCrew : module::kExpeditionChooseSoldier) {}

template <typename Record>
ExpeditionChooseModule<Record>::~ExpeditionChooseModule() {
  ResponderManager::remove(this);
  // Gives back the retain from init. The pointer is null when init ended before the grid was made.
  if (auto* grid = std::exchange(m_pGrid, nullptr)) grid->release();
}

template <typename Record>
bool ExpeditionChooseModule<Record>::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = campaign::loadLayout(
      kIsCrew<Record> ? "ExpeditionChooseCrewModule" : "ExpeditionChooseSoldierModule", CSDExpeditionChoose);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  m_pGrid = Item::Grid::create();
  if (!m_pGrid) return false;
  // The chooser holds its own reference, so the grid stays usable for updateView even if the
  // layout has no scroll view to take it.
  m_pGrid->retain();
  if (auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll"))
    scroll->addChild(m_pGrid);
  DisplayUtil::SetTextString(m_pContentNode, "txt_title",
                             LangManager::getStr(kIsCrew<Record> ? "expedition_crew_up" : "expedition_soldier_up"));
  return true;
}

// Each variant hears only its own pair of events, so a tap on a crew slot does not refill the
// soldier chooser.
template <typename Record>
void ExpeditionChooseModule<Record>::listResponder() {
  if constexpr (kIsCrew<Record>) {
    m_responderIds = {kEventEmptyCrewSlot, kEventFilledCrewSlot};
  } else {
    m_responderIds = {kEventEmptySoldierPosition, kEventFilledSoldierPosition};
  }
}

template <typename Record>
void ExpeditionChooseModule<Record>::handleResponder(int id, ...) {
  // The events for empty slots carry no id, so 0 stays and updateView lists all records with no
  // header.
  long long chosen = 0;
  va_list args;
  va_start(args, id);
  if (id == kEventFilledCrewSlot) readEvent<kEventFilledCrewSlot>(args, chosen);
  if (id == kEventFilledSoldierPosition) readEvent<kEventFilledSoldierPosition>(args, chosen);
  va_end(args);
  updateView(chosen);
}

// Splits the model's records in two: the one in the tapped slot goes into the header, the rest
// into the grid. With records 11, 12 and 13 and id 12, the header shows 12 and the grid 11 and 13.
template <typename Record>
void ExpeditionChooseModule<Record>::updateView(int64_t id) {
  const ExpeditionModel* model = expedition();
  if (!model) return;
  // A copy, so that the header's record can be erased without changing the model.
  std::vector<Record> records;
  if constexpr (kIsCrew<Record>) {
    records = model->getCrewDatas();
  } else {
    records = model->getSoldierDatas();
  }
  if (id != 0) {
    for (auto it = records.begin(); it != records.end(); ++it) {
      if (idOf(*it) != id) continue;
      // Made on first need and reused by later updates.
      if (!m_pHeader) {
        m_pHeader = Item::create(nullptr);
        if (m_pHeader) DisplayUtil::AddChildToNode(m_pContentNode, "node_content", m_pHeader);
      }
      if (m_pHeader) m_pHeader->setData(*it);
      DisplayUtil::SetNodeVisible(m_pContentNode, "txt_noitem", false);
      // The erase makes the iterator invalid, so the loop has to stop here.
      records.erase(it);
      break;
    }
  }
  m_pGrid->setDatas(records);
  // Comes after setDatas, as placeGrid reads the grid's content size.
  campaign::placeGrid(m_pGrid, DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll"));
}

template <typename Record>
void ExpeditionChooseModule<Record>::onClose() {
  AudioManager::playBackBtn();
  remove();
}

// The template bodies are in this source file, so other files can link only against the types
// listed here. A further record type would need its own two lines.
template class ExpeditionChooseItem<ExpeditionCrewInfoData>;
template class ExpeditionChooseItem<ExpeditionSoldierInfoData>;
template class ExpeditionChooseModule<ExpeditionCrewInfoData>;
template class ExpeditionChooseModule<ExpeditionSoldierInfoData>;

}  // namespace zarn
