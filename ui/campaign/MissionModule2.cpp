/*
 * Runs the campaign window on messages to the server and events between its parts. showMapList
 * fills the card strip and settles on a map, and showMap builds that map's city layer and requests
 * its state. The cities get their stars and marker only once the map info event for the current
 * map arrives. Cards report taps by event, and showMap answers with kEventMapCurrent, from which
 * each card works out whether it is the selected one. MissionModel holds the records both levels
 * read, and the pending jump, whose difficulty, map and city fields count as unset at zero.
 */
#include "ui/campaign/MissionModule2.h"

#include <algorithm>
#include <cstdarg>
#include <utility>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "data/MissionModel.h"
#include "data/PlayerModel.h"
#include "data/template/WorldTemplates.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/MissionCGMessage.h"
#include "platform/ActionInterval.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListener.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Touch.h"
#include "platform/ui/ScrollView.h"
#include "ui/campaign/CampaignUtil.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/shell/GuideManager.h"

namespace zarn {

using campaign::funcOpened;

namespace {

// Null when the table is not loaded or has no row for the map, so callers test the result before
// reading it.
const MissionMapTemplate* mapRow(int mapId) {
  auto* store = MissionMapTemplate::Instance();
  return store ? store->get(mapId) : nullptr;
}

// The headquarters record, or null.
const BuildingInfoData* headquarters() {
  const BuildingModel* buildings = BuildingModel::Instance();
  return buildings ? buildings->getBuildingData(1) : nullptr;
}

// Hands the model zeros in place of the stored jump target, then tells the player why the jump
// stopped. The toast argument is a language key, not finished text.
void clearPendingTarget(const char* toast) {
  if (MissionModel* missions = MissionModel::Instance()) missions->setOnShowNpcId(0, 0, 0, 0);
  TipsPopupNotice::ShowNotice(LangManager::getStr(toast));
}

// The request goes out before the window is shown. Used both by the marker's attack button and by
// a pending jump that has reached its city.
void openNpcList(int cityId) {
  MissionCGMessage::CG_MISSION_NPC_LIST(cityId);
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showModule(module::kMissionNpc);
}

// Wraps three touch callbacks in a listener ordered by the node's place in the scene graph. The
// wrappers call the callbacks unchecked, so all three must be set. With swallow false, nodes
// further back still receive a touch that began accepts. Returns null, with nothing registered, if
// there is no node or no dispatcher.
plat::EventListenerTouchOneByOne* listenTouches(plat::Node* node, bool swallow,
                                                std::function<bool(plat::Touch*)> began,
                                                std::function<void(plat::Touch*)> ended,
                                                std::function<void(plat::Touch*)> cancelled) {
  plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher();
  if (!events || !node) return nullptr;
  plat::EventListenerTouchOneByOne* listener = plat::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(swallow);
  listener->onTouchBegan = [began](plat::Touch* touch, plat::Event*) { return began(touch); };
  listener->onTouchEnded = [ended](plat::Touch* touch, plat::Event*) { ended(touch); };
  listener->onTouchCancelled = [cancelled](plat::Touch* touch, plat::Event*) { cancelled(touch); };
  events->addEventListenerWithSceneGraphPriority(listener, node);
  return listener;
}

}  // namespace

// --- MissionCardItem ---

MissionCardItem::~MissionCardItem() { ResponderManager::remove(this); }

bool MissionCardItem::init() {
  if (!plat::Layer::init()) return false;
  m_pCardNode = campaign::loadLayout("MissionCardItem", CSDMissionCardItem);
  if (!m_pCardNode) return false;
  addChild(m_pCardNode);
  setSelect(false);
  // Fallback size for a layout without an "img" node. Such a card also gets no touch listener,
  // because the image is what it hangs on.
  m_width = 170;
  m_height = 180;
  ResponderManager::add(this);
  if (plat::Node* img = DisplayUtil::FindChildByName(m_pCardNode, "img")) {
    m_width = img->getContentSize().width;
    m_height = img->getContentSize().height;
    // Touches are not swallowed, so the scroll view around the strip can still see a drag that
    // starts on a card.
    listenTouches(
        img, false, [this](plat::Touch* touch) { return onTouchBegan(touch); },
        [this](plat::Touch* touch) { onTouchEnded(touch); },
        [this](plat::Touch* touch) { onTouchCancelled(touch); });
  }
  return true;
}

void MissionCardItem::listResponder() { m_responderIds = {kEventMapCurrent, kEventHeadquarters}; }

// Every card receives the same kEventMapCurrent and compares it with its own map, so choosing one
// card clears the others without the window walking the strip. A headquarters change matters only
// to a card held back by level: a locked one waits for the map's open flag instead.
void MissionCardItem::handleResponder(int id, ...) {
  if (id == kEventMapCurrent) {
    va_list args;
    va_start(args, id);
    int mapId = 0;
    readEvent<kEventMapCurrent>(args, mapId);
    va_end(args);
    setSelect(mapId == m_data.mapId);
  } else if (id == kEventHeadquarters && m_state == kLevelTooLow) {
    updateView();
  }
}

// Leaves the selection alone, since that arrives separately with kEventMapCurrent.
void MissionCardItem::setData(const MapSimpleInfoData& map) {
  if (!m_pCardNode) return;
  m_data = map;
  updateView();
}

// Derives the card's state from two conditions: the map must be open in the player's record, and
// the headquarters must have reached the row's openLevel. For an open map with openLevel 5, level
// 4 gives kLevelTooLow and level 5 gives kEnterable. Without the table row or the headquarters
// record the card keeps its previous look and state.
void MissionCardItem::updateView() {
  const MissionMapTemplate* row = mapRow(m_data.mapId);
  const BuildingInfoData* hq = headquarters();
  if (!row || !hq) return;
  const MissionModel* missions = MissionModel::Instance();
  DisplayUtil::SetNodeVisible(m_pCardNode, "node_effect",
                              missions && missions->getNewOpenMapId() == m_data.mapId);
  m_state = kLocked;
  m_requiredLevel = row->openLevel;
  DisplayUtil::SetImg(m_pCardNode, "img",
                      StringUtil::Format("mission_point_%s.jpg", row->missionIcon.c_str()));
  if (m_data.open) {
    m_state = hq->level < m_requiredLevel ? kLevelTooLow : kEnterable;
    DisplayUtil::SetSpriteShaderNormal(m_pCardNode, "img");
    // A map that is open but above the player's level keeps its colours and still carries the
    // lock; only a map that is not open turns grey.
    DisplayUtil::SetNodeVisible(m_pCardNode, "icon_lock", m_state != kEnterable);
  } else {
    DisplayUtil::SetSpriteShaderGray(m_pCardNode, "img");
    DisplayUtil::SetNodeVisible(m_pCardNode, "icon_lock", true);
  }
  DisplayUtil::SetNodeVisible(m_pCardNode, "icon_pass", m_data.passed);
  DisplayUtil::SetNodeVisible(m_pCardNode, "icon_hard", m_data.difficulty == MissionModel::kHardMap);
}

// Skips the node lookup when nothing changes, which is the case for most cards on each
// kEventMapCurrent.
void MissionCardItem::setSelect(bool selected) {
  if (selected == m_selected) return;
  m_selected = selected;
  DisplayUtil::SetNodeVisible(m_pCardNode, "icon_select", selected);
}

// The card hangs down from its origin, so valid y values are negative. At 170 by 180, the point
// (85, -90) is inside and (85, 10) is above the card. Points exactly on an edge count as outside.
bool MissionCardItem::inClickContent(const plat::Vec2& localPoint) const {
  return localPoint.x > 0 && localPoint.x < m_width && localPoint.y > -m_height && localPoint.y < 0;
}

bool MissionCardItem::onTouchBegan(plat::Touch* touch) {
  if (!inClickContent(m_pCardNode->convertToNodeSpace(touch->getLocation()))) return false;
  m_pressed = true;
  m_touchStart = touch->getLocation();
  return true;
}

void MissionCardItem::onTouchEnded(plat::Touch* touch) {
  if (!m_pressed) return;
  m_pressed = false;
  const plat::Vec2 end = touch->getLocation();
  // A finger that ends 5 units or more from where it started was dragging the strip, so it does
  // not count as a tap.
  if (end.distance(m_touchStart) < 5 && inClickContent(m_pCardNode->convertToNodeSpace(end))) onClick();
}

void MissionCardItem::onTouchCancelled(plat::Touch*) { m_pressed = false; }

// An enterable card only announces its map, and the window's handler decides whether to switch.
// Any other card explains itself with a notice and a bubble carrying the map's name. The new-map
// effect is hidden on the node alone, so a later updateView shows it again while the model still
// names this map as newly opened.
void MissionCardItem::onClick() {
  DisplayUtil::SetNodeVisible(m_pCardNode, "node_effect", false);
  if (m_state == kEnterable) {
    ResponderManager::dispatch<kEventMapCardTapped>(m_data.mapId);
    return;
  }
  TipsPopupNotice::ShowNotice(m_state == kLevelTooLow ? LangManager::getFormatStr("mission_map_citylevel_tip", m_requiredLevel)
                                                      : LangManager::getStr("mission_map_notopen_tip"));
  CSBOnceAnimation* bubble = CSBAnimationUtil::playAniOnce(CSDPopTips, LayerManager::TopLayer(), true, 1.0f);
  if (!bubble) return;
  // The bubble points at the middle of the card's top edge, y being 0 there. Its x is capped so
  // that cards far to the right do not push it outwards: 610 becomes 500, while 300 stays.
  plat::Vec2 top = m_pCardNode->convertToWorldSpace(plat::Vec2(m_width / 2, 0));
  top.x = std::min(top.x, 500.0f);
  bubble->setPosition(top);
  const MissionMapTemplate* row = mapRow(m_data.mapId);
  DisplayUtil::SetTextString(bubble->getAniNode(), "txt", row ? row->mapName : std::string());
}

// --- MapCity ---

MapCity::~MapCity() = default;

// Builds the overlay on the first call and only refreshes it afterwards; if loading fails, the
// next call tries again. The overlay is a sibling of the slot, which is why it takes over the
// slot's position. The smoke node belongs to the slot itself, not to the overlay.
void MapCity::updateView(const CityInfoData& city) {
  m_city = city;
  if (!m_pOverlay) {
    m_pOverlay = DisplayUtil::LoadLayout(CSDMapCity);
    if (!m_pOverlay) {
      plat::log("[MapCity] create csd node of %s failed!!!", CSDMapCity);
      return;
    }
    m_pOverlay->setPosition(m_pSlot->getPosition());
    if (plat::Node* parent = m_pSlot->getParent()) parent->addChild(m_pOverlay);
  }
  DisplayUtil::SetNodeVisible(m_pOverlay, "node_reward", city.rewardReady);
  DisplayUtil::SetNodeVisible(m_pSlot, "node_smoke", city.smoke);
  DisplayUtil::SetTextString(m_pOverlay, "node_stars.txt_stars",
                             StringUtil::Format("%d/%d", city.starsEarned, city.starsPossible));
  if (city.rewardReady)
    DisplayUtil::AddClickEventListener(m_pOverlay, "node_reward.btn_getreward",
                                       [this](plat::Ref*) { onReward(); });
}

// The reward node is hidden at once, without waiting for the reply, so the button cannot be tapped
// twice in a row. The next updateView sets it again from the record.
void MapCity::onReward() {
  AudioManager::playConfirmBtn();
  MissionCGMessage::CG_MISSION_CITY_AWARD(m_city.cityId);
  DisplayUtil::SetNodeVisible(m_pOverlay, "node_reward", false);
}

// --- MissionMapCity ---

MissionMapCity* MissionMapCity::create(int mapId) {
  // A layer that fails init was never handed to the autorelease pool, so it is deleted directly.
  // On success the caller must add the layer to a parent to keep it alive.
  auto* layer = new MissionMapCity(mapId);
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// The MapCity objects are plain objects owned through this list, not nodes, so removing the layer
// from the scene does not free them by itself.
MissionMapCity::~MissionMapCity() {
  for (MapCity* city : m_cities) delete city;
}

bool MissionMapCity::init() {
  if (!plat::Layer::init()) return false;
  const std::string path = StringUtil::Format(CSDMissionMap, m_mapId);
  m_pMapNode = campaign::loadLayout("MissionMapCity", path);
  if (!m_pMapNode) return false;
  // Shifts the layout so that the layer's own origin lies at the point (320, 568) of the map;
  // showMap counts on this offset when it places and scrolls the map.
  m_pMapNode->setPosition(-320, -568);
  addChild(m_pMapNode);
  // The walk ends at the first slot the layout lacks.
  for (int n = 1; n <= kMaxSlots; ++n) {
    plat::Node* slot = DisplayUtil::FindChildByName(m_pMapNode, StringUtil::Format("crops_%d", n));
    if (!slot) break;
    // Slots and cities grow together, so one index serves both: index 0 is the node crops_1.
    m_slots.push_back(slot);
    m_cities.push_back(new MapCity(slot));
  }
  return true;
}

// Redraws every slot from the model's record and then decides whether the selection should move.
// It moves on the first record, or when a city that was closed in the previous record is now open;
// otherwise the player's choice stays. Cities beyond the layout's slots are ignored, and without a
// record nothing changes.
void MissionMapCity::updateView() {
  MissionModel* missions = MissionModel::Instance();
  const MapInfoData* record = missions ? missions->getMapInfoData(m_mapId) : nullptr;
  if (!record) return;
  const MapInfoData fresh = *record;
  int lastOpen = 0;
  int pendingSlot = -1;
  bool newlyOpened = false;
  for (std::size_t i = 0; i < fresh.cities.size() && i < m_slots.size(); ++i) {
    const CityInfoData& city = fresh.cities[i];
    // The first city has no arrow leading to it, so arrow_1 belongs to the second city, whose slot
    // is crops_2.
    if (i >= 1)
      DisplayUtil::SetNodeVisible(m_pMapNode, StringUtil::Format("arrow_%d", static_cast<int>(i)), city.open);
    if (city.open) {
      lastOpen = static_cast<int>(i);
      if (missions->m_showCityId != 0 && missions->m_showCityId == city.cityId) pendingSlot = lastOpen;
      // Compares with the record of the previous call. On the first call that record is empty, so
      // nothing counts as newly opened and the selection of -1 is what lets the code go on.
      if (i < m_record.cities.size() && !m_record.cities[i].open) newlyOpened = true;
    }
    m_cities[i]->updateView(city);
  }
  // Must come after the loop, which needs the old record, and before setSelectCity, which checks
  // the open flag in the new one. addEvents also has to run first, as it creates the marker that
  // setSelectCity moves.
  m_record = fresh;
  addEvents();
  // Example: with cities open, open, closed and slot 0 selected, a refresh with the same flags
  // keeps slot 0. Once the third city opens, lastOpen is 2 and, with no jump pending, the marker
  // moves there.
  if (m_selected != -1 && !newlyOpened) return;
  if (missions->m_showCityId == 0) {
    setSelectCity(lastOpen);
    return;
  }
  // The wanted city is closed, not part of this map, or beyond the slots of the layout.
  if (pendingSlot < 0) {
    clearPendingTarget("jump_on_show_city_not_open");
    return;
  }
  setSelectCity(pendingSlot);
  // The id is copied because the field is zeroed before it is used; zeroing it keeps a later
  // refresh from opening the enemy list again.
  const int cityId = missions->m_showCityId;
  missions->m_showCityId = 0;
  openNpcList(cityId);
}

// Runs once per layer, from the first updateView that has a record, so taps on the map are not
// listened for before there are cities to select. If the marker's layout fails to load, selection
// still works, only without a marker to show it.
void MissionMapCity::addEvents() {
  if (m_eventsAdded) return;
  m_eventsAdded = true;
  m_pMarker = DisplayUtil::LoadLayout(CSDCityMarker);
  if (m_pMarker) {
    m_pMarker->setVisible(false);
    m_pMapNode->addChild(m_pMarker);
    DisplayUtil::SetButtonState(m_pMarker, "btn_attack", true, false, 0.1f);
    DisplayUtil::AddClickEventListener(m_pMarker, "btn_attack", [this](plat::Ref*) { onAttack(); });
  } else {
    plat::log("[MissionMapCity] create csd node of %s failed!!!", CSDCityMarker);
  }
  listenTouches(
      m_pMapNode, true, [this](plat::Touch* touch) { return onTouchBegan(touch); },
      [this](plat::Touch* touch) { onTouchEnded(touch); },
      [this](plat::Touch* touch) { onTouchCancelled(touch); });
}

bool MissionMapCity::onTouchBegan(plat::Touch* touch) {
  m_pressed = true;
  m_touchStart = touch->getLocation();
  return true;
}

void MissionMapCity::onTouchEnded(plat::Touch* touch) {
  if (!m_pressed) return;
  m_pressed = false;
  const plat::Vec2 end = touch->getLocation();
  const float dx = end.x - m_touchStart.x;
  const float dy = end.y - m_touchStart.y;
  // Compares squared lengths to spare the root: a move of (3, 3) gives 18 and is a tap, while (3,
  // 4) gives 25 and is a drag.
  if (dx * dx + dy * dy < 25) onClick(m_pMapNode->convertToNodeSpace(end));
}

void MissionMapCity::onTouchCancelled(plat::Touch*) { m_pressed = false; }

void MissionMapCity::onClick(const plat::Vec2& mapPoint) {
  const int slot = pickSlot(mapPoint);
  if (slot >= 0) setSelectCity(slot);
}

// Closed cities take part too: if the nearest slot is closed, setSelectCity ignores the tap and
// does not fall back to an open neighbour. With slots 45 and 30 away the second wins; with the
// nearest at exactly 60 the result is -1.
int MissionMapCity::pickSlot(const plat::Vec2& mapPoint) const {
  float nearest = 10000;
  int slot = -1;
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const float distance = mapPoint.distance(m_slots[i]->getPosition());
    if (distance < nearest) {
      nearest = distance;
      slot = static_cast<int>(i);
    }
  }
  return nearest < kSlotReach ? slot : -1;
}

// Ignores a slot that is out of range, already selected or still closed, so callers may pass any
// index. This covers lastOpen, which is 0 even when no city is open.
void MissionMapCity::setSelectCity(int slot) {
  if (slot < 0 || slot >= static_cast<int>(m_record.cities.size()) || slot == m_selected) return;
  if (!m_record.cities[slot].open) return;
  m_selected = slot;
  plat::Node* node = DisplayUtil::FindChildByName(m_pMapNode, StringUtil::Format("crops_%d", slot + 1));
  if (node && m_pMarker) {
    m_pMarker->setPosition(node->getPosition());
    m_pMarker->setVisible(true);
  }
}

void MissionMapCity::onAttack() {
  // Sent before the selection is checked, so listeners hear of the press even when no city is
  // selected.
  ResponderManager::dispatch<kEventArrowButton>();
  if (m_selected < 0 || m_selected >= static_cast<int>(m_record.cities.size())) return;
  openNpcList(m_record.cities[m_selected].cityId);
}

int MissionMapCity::cityIndex(int cityId) const {
  for (std::size_t i = 0; i < m_record.cities.size(); ++i)
    if (m_record.cities[i].cityId == cityId) return static_cast<int>(i);
  return -1;
}

// Goes from city id to its index in the last record, then to the layout node numbered one higher.
// Null until updateView has stored a record containing the city.
plat::Node* MissionMapCity::getCityNode(int cityId) const {
  const int index = cityIndex(cityId);
  if (index < 0) return nullptr;
  return DisplayUtil::FindChildByName(m_pMapNode, StringUtil::Format("crops_%d", index + 1));
}

// Tests one given city rather than the nearest, with the same reach as a tap. Returns the city's
// index on a hit and -1 on a miss or for an unknown city.
int MissionMapCity::checkMapCityClick(int cityId, const plat::Vec2& worldPoint) const {
  plat::Node* node = getCityNode(cityId);
  if (!node) return -1;
  const plat::Vec2 point = m_pMapNode->convertToNodeSpace(worldPoint);
  return point.distance(node->getPosition()) < kSlotReach ? cityIndex(cityId) : -1;
}

// --- MissionModule2 ---

MissionModule2::MissionModule2() : BaseUIModule(module::kMission) {}

// The story panel hangs on the panel layer, outside this window's own tree, so it has to be
// removed here. The grid and the timeline are held by reference and are given back.
MissionModule2::~MissionModule2() {
  ResponderManager::remove(this);
  removeMissionInfo();
  if (MissionCardGrid* grid = std::exchange(m_pGrid, nullptr)) grid->release();
  if (plat::ActionTimeline* timeline = std::exchange(m_pTimeline, nullptr)) timeline->release();
}

bool MissionModule2::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = campaign::loadLayout("MissionModule2", CSDMissionModule2);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  m_pTimeline = campaign::holdTimeline(m_pContentNode, CSDMissionModule2);
  DisplayUtil::SetButtonZoomScale(m_pContentNode, "btn_close", 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "tab_easy", [this](plat::Ref*) { onTabEasy(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "tab_hard", [this](plat::Ref*) { onTabHard(); });
  DisplayUtil::SetButtonState(m_pContentNode, "btn_info", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_info", [this](plat::Ref*) { onBtnInfo(); });
  DisplayUtil::SetButtonState(m_pContentNode, "node_token.btn_token", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_token.btn_token",
                                     [this](plat::Ref*) { onToken(); });
  m_pMapBg = campaign::loadLayout("MissionModule2", CSDMissionMapBg);
  if (!m_pMapBg) return false;
  m_pMapContainer = DisplayUtil::GetChildByName(m_pContentNode, "node_bg");
  // The background goes in before any city layer, so the cities added later by showMap draw above
  // it.
  if (m_pMapContainer) m_pMapContainer->addChild(m_pMapBg);
  return true;
}

void MissionModule2::listResponder() {
  m_responderIds = {kEventMissionMapList,     kEventMissionMapInfo, kEventPropertyChanged,
                    kEventMissionEnemyClosed, kEventMapCardTapped,  kEventBattleStarted,
                    kEventBattleClosed,       kEventFuncOpenClosed};
}

// The arguments may only be read in the form the event was sent with, so just the three events
// whose value is needed here are unpacked; for the rest the value stays 0.
void MissionModule2::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  int value = 0;
  if (id == kEventMissionMapInfo) readEvent<kEventMissionMapInfo>(args, value);
  if (id == kEventPropertyChanged) readEvent<kEventPropertyChanged>(args, value);
  if (id == kEventMapCardTapped) readEvent<kEventMapCardTapped>(args, value);
  va_end(args);
  switch (id) {
    case kEventMissionMapList:
      showMapList(m_difficulty);
      break;
    case kEventMissionMapInfo:
      // A reply for a map the player has already left is dropped, and the loading flag stays up
      // until the current map's own reply.
      if (value == m_curMapId) {
        m_mapLoading = false;
        updateMapInfo();
      }
      break;
    case kEventPropertyChanged:
      // The value is a set of bits, so one event can report several properties: 0x60 contains 0x20
      // and refreshes the tokens, 0x40 does not.
      if (value & kMaskTokens) updateAToken();
      break;
    case kEventBattleStarted:
      setVisible(false);
      break;
    case kEventBattleClosed:
      setVisible(true);
      AudioManager::playCommonBGMusic();
      break;
    case kEventMissionEnemyClosed:
      // The map's state is requested afresh after the enemy window closes. The answer returns as
      // kEventMissionMapInfo and redraws the cities.
      if (m_curMapId != 0) {
        m_mapLoading = true;
        MissionCGMessage::CG_MISSION_MAP_INFO(m_curMapId);
      }
      break;
    case kEventMapCardTapped:
      if (value != m_curMapId) showMap(value);
      break;
    case kEventFuncOpenClosed:
      updateGameFuncView();
      break;
    default:
      break;
  }
}

// A pending difficulty is used once and zeroed; anything other than 1 or 2 falls back to 1. The
// window registers for events last, after showMapList has set the difficulty and map that the
// handlers compare against.
void MissionModule2::show() {
  MissionModel* missions = MissionModel::Instance();
  if (missions && (missions->m_showDifficulty == 1 || missions->m_showDifficulty == 2)) {
    const int difficulty = missions->m_showDifficulty;
    missions->m_showDifficulty = 0;
    showMapList(difficulty);
  } else {
    showMapList(1);
  }
  updateGameFuncView();
  ResponderManager::add(this);
}

// Serves both a tab change and a refresh of the list. A new difficulty clears the current map,
// which forces a fresh choice below; on a refresh with no jump pending the current map is kept,
// and showMap returns at once. An empty list leaves the cards and tabs as they were.
void MissionModule2::showMapList(int difficulty) {
  if (difficulty != m_difficulty) {
    m_difficulty = difficulty;
    m_curMapId = 0;
  }
  MissionModel* missions = MissionModel::Instance();
  if (!missions) return;
  const std::vector<MapSimpleInfoData> maps = missions->getMapSimpleInfoDatasByKind(
      difficulty == MissionModel::kHardMap ? MissionModel::kHardMap : MissionModel::kNormalMap);
  if (maps.empty()) return;
  updateTab(difficulty);
  // The cards must exist before showMap runs, because they learn the selection from the event it
  // sends.
  updateMapList(maps);
  updateAToken();

  int candidate = m_curMapId;
  bool pendingFound = false;
  if (m_curMapId == 0) {
    const BuildingInfoData* hq = headquarters();
    if (!hq) return;
    for (const MapSimpleInfoData& map : maps) {
      const MissionMapTemplate* row = mapRow(map.mapId);
      // Later matches overwrite earlier ones, so the last enterable map in list order wins. At
      // headquarters level 8, open maps with openLevel 1, 5 and 10 leave the second as the
      // candidate. If none qualifies the candidate stays 0, which showMap ignores.
      if (!row || !map.open || row->openLevel > hq->level) continue;
      candidate = map.mapId;
      if (missions->m_showMapId != 0 && missions->m_showMapId == map.mapId) pendingFound = true;
    }
  }
  const int pending = missions->m_showMapId;
  if (pending == 0) {
    showMap(candidate);
  } else if (!pendingFound) {
    clearPendingTarget("jump_on_show_map_not_open");
    showMap(candidate);
  } else {
    showMap(pending);
    missions->m_showMapId = 0;
  }
}

// Switches to another map; 0 and the map already shown are ignored, so no request is repeated. The
// current id is stored before the request and the event go out, since the reply is accepted only
// if it matches.
void MissionModule2::showMap(int mapId) {
  if (mapId == 0 || mapId == m_curMapId) return;
  m_curMapId = mapId;
  // Cleared along with the removal, so updateMapInfo cannot reach the old layer if no new one gets
  // created.
  if (MissionMapCity* old = std::exchange(m_pCityLayer, nullptr)) old->removeFromParent();
  m_mapLoading = true;
  MissionCGMessage::CG_MISSION_MAP_INFO(mapId);
  ResponderManager::dispatch<kEventMapCurrent>(mapId);
  const MissionMapTemplate* row = mapRow(mapId);
  if (!row || !m_pMapContainer) return;
  const float x = static_cast<float>(row->anchorPosX);
  const float y = static_cast<float>(row->anchorPosY);
  if ((m_pCityLayer = MissionMapCity::create(mapId))) {
    m_pCityLayer->setPosition(x, y);
    m_pMapContainer->addChild(m_pCityLayer);
  }
  if (!m_pMapBg) return;
  // Brings the map's anchor to (320, 568) in the container's parent. For an anchor of (1000, 700)
  // the container goes to (-680, -132), and 1000 - 680 = 320, 700 - 132 = 568.
  const plat::Vec2 target(320 - x, 568 - y);
  const GuideManager* guide = GuideManager::Instance();
  if (guide && guide->getNGuideModule()) {
    // With a guide module present the container jumps straight to its place instead of sliding for
    // half a second, so the nodes are at their final positions immediately.
    m_pMapContainer->setPosition(target);
  } else {
    // An earlier slide may still be running, and two moves at once would pull the container
    // towards different targets.
    m_pMapContainer->stopAllActions();
    m_pMapContainer->runAction(plat::MoveTo::create(0.5f, target));
  }
}

// Refreshes the titles from the template row and lets the city layer read the record itself. Does
// nothing until the model holds a record for the current map.
void MissionModule2::updateMapInfo() {
  const MissionModel* missions = MissionModel::Instance();
  if (!missions || !missions->getMapInfoData(m_curMapId)) return;
  if (const MissionMapTemplate* row = mapRow(m_curMapId)) {
    DisplayUtil::SetTextString(m_pContentNode, "node_cityinfo.txt_time_title", row->missionDate);
    DisplayUtil::SetTextString(m_pContentNode, "txt_mission_name", row->mapName);
  }
  if (m_pCityLayer) m_pCityLayer->updateView();
}

void MissionModule2::updateMapList(const std::vector<MapSimpleInfoData>& maps) {
  auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll_items");
  if (!scroll) return;
  // The grid is created once and then refilled, so a change of difficulty reuses it. The wide
  // column count keeps the cards in a single row.
  if (!m_pGrid) {
    m_pGrid = MissionCardGrid::create();
    if (!m_pGrid) return;
    m_pGrid->retain();
    m_pGrid->m_columns = 100;
    m_pGrid->m_hGap = 4;
    scroll->addChild(m_pGrid);
  }
  m_pGrid->setDatas(maps);
  campaign::placeGrid(m_pGrid, scroll);
}

// Searches the cards the grid holds now, so a map of the other difficulty is not found.
MissionCardItem* MissionModule2::getMissionCard(int mapId) const {
  if (!m_pGrid) return nullptr;
  for (MissionCardItem* card : m_pGrid->getItems())
    if (card->getMap().mapId == mapId) return card;
  return nullptr;
}

void MissionModule2::updateTab(int difficulty) {
  const bool easy = difficulty != MissionModel::kHardMap;
  DisplayUtil::SetButtonState(m_pContentNode, "tab_easy", !easy, false, 0.1f);
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab_easy", !easy);
  DisplayUtil::SetButtonState(m_pContentNode, "tab_hard", easy, false, 0.1f);
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab_hard", easy);
  DisplayUtil::SetTextString(m_pContentNode, "txt_degree",
                             LangManager::getStr(easy ? "mission_degree_easy" : "mission_degree_hard"));
}

// Both tabs depend on the hard maps function: without it there is no second difficulty to switch
// to. onTabHard checks the same function again before switching.
void MissionModule2::updateGameFuncView() {
  const bool open = funcOpened(kFuncHardMaps, false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab_easy", open);
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab_hard", open);
}

void MissionModule2::updateAToken() {
  const PlayerModel* player = PlayerModel::Instance();
  if (!player) return;
  const HumanInfoData& human = player->getHuman();
  DisplayUtil::SetTextString(m_pContentNode, "node_token.txt_token",
                             StringUtil::Format("%d/%d", human.tokens, human.tokenMax));
}

void MissionModule2::playTimeline() {
  if (m_pTimeline) m_pTimeline->gotoFrameAndPlay(0, false);
}

void MissionModule2::onTabEasy() {
  AudioManager::playConfirmBtn();
  playTimeline();
  showMapList(1);
}

void MissionModule2::onTabHard() {
  AudioManager::playConfirmBtn();
  if (!funcOpened(kFuncHardMaps, true)) return;
  playTimeline();
  showMapList(2);
}

void MissionModule2::onBtnInfo() {
  AudioManager::playConfirmBtn();
  showMissionInfo();
}

void MissionModule2::showMissionInfo() {
  const MissionMapTemplate* row = mapRow(m_curMapId);
  if (!row) return;
  plat::Node* story = DisplayUtil::LoadLayout(CSDMissionStory);
  if (!story) {
    plat::log("[MissionModule2] create csd node of %s failed!!!", CSDMissionStory);
    return;
  }
  // The old panel goes only after the new one has loaded, so a failed load leaves an open panel in
  // place.
  removeMissionInfo();
  m_pStory = story;
  m_pStory->retain();
  DisplayUtil::SetTextString(story, "fnt_year", row->missionDate);
  DisplayUtil::SetTextString(story, "ScrollView_1.txt_desc", row->desc);
  DisplayUtil::AddClickEventListener(story, "panel_close_self", [this](plat::Ref*) { onCloseInfo(); });
  DisplayUtil::AddChild(LayerManager::PanelLayer(), story);
}

// Also when the window goes: the panel's close area calls into it.
void MissionModule2::removeMissionInfo() {
  plat::Node* story = std::exchange(m_pStory, nullptr);
  if (!story) return;
  story->removeFromParent();
  story->release();
}

void MissionModule2::onCloseInfo() {
  AudioManager::playBackBtn();
  // The panel's own click is running.
  plat::RefGuard keep(m_pStory);
  removeMissionInfo();
}

// The token text is not touched here; it is redrawn when kEventPropertyChanged arrives with the
// token bit set.
void MissionModule2::onToken() { HumanCGMessage::CG_BUY_TOKEN(); }

void MissionModule2::onClose() {
  AudioManager::playBackBtn();
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showModule(module::kMainCity);
}

}  // namespace zarn
