/*
 * Shows the city map inside a drag layer and keeps its scale, position, building sprites and
 * parade ground in step with touches and model data. The nesting is module, drag layer, root node,
 * node layer; building positions are in the node layer's space. init builds this tree and the
 * pinch listener, and show adds the one-finger listener and the event subscription before it fills
 * the view. Both touch paths share m_pinching and m_touching, so that a pinch can't end as a tap.
 * Taps are matched against m_clickAreas, which updateBuilding fills as records arrive.
 */
#include "ui/shell/MainCityModule.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <utility>

#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/BuildingModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListener.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/Touch.h"
#include "platform/ui/Widget.h"
#include "ui/framework/ArrowModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/DragLayer.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"

namespace zarn {

namespace {

constexpr const char* kNodeLayerPath = "scroll_layer.node_layer";
constexpr short kHeadquarters = 1;
constexpr short kRepairFactory = 11;
constexpr short kNoLockIcon1 = 32;
constexpr short kNoLockIcon2 = 38;
// Added to the height of the drag range alone, so the map can move 150 further vertically than its
// size would allow.
constexpr float kDragExtraHeight = 150;

plat::EventDispatcher* dispatcher() { return plat::Director::getInstance()->getEventDispatcher(); }

// Null both when the table isn't there and when it has no such id.
const SoldierTemplate* soldierRow(int templateId) {
  const auto* rows = SoldierTemplate::Instance();
  return rows ? rows->get(templateId) : nullptr;
}

// Group codes whose sprites show the busy slots of a queue type.
short queueTypeOfGroup(short groupCode) {
  switch (groupCode) {
    case 32:
      return 1;
    case 2:
      return 5;
    case 12:
      return 2;
    default:
      // Zero tells updateBuilding that no queue belongs to the group, and the sprite then keeps
      // its lock colour.
      return 0;
  }
}

// The last character of the key as a digit; 99 when it is none.
int slotOfKey(const std::string& key) {
  if (key.empty()) return 99;
  const char last = key.back();
  // Just the last character counts, so a key ending in 12 gives slot 2. With 99, updateBuilding
  // greys the sprite for any busy count below 99.
  return last >= '0' && last <= '9' ? last - '0' : 99;
}

// The distance from the anchor to the nearer edge, so an area of this half size around the anchor
// stays inside the picture. Anchor 0.5 and size 150 give 75, anchor 0.8 and size 200 give 40, and
// anchor 0.5 and size 300 give 150, cut to the cap of 100.
float halfSize(float anchor, float size) {
  const float half = (anchor <= 0.5f ? anchor : 1 - anchor) * size;
  return std::min(half, MainCityModule::kHalfSizeCap);
}

}  // namespace

// Tells std::sort whether first goes before second, so it must stay a strict order: equal records
// have to give false both ways. Quality outranks level, so quality 3 at level 1 comes before
// quality 2 at level 9.
bool BuildSoldierTab::compairArmy(const SoldierDetailInfoData& first, const SoldierDetailInfoData& second) {
  const SoldierTemplate* a = soldierRow(first.templateId);
  const SoldierTemplate* b = soldierRow(second.templateId);
  // Missing rows compare equal to each other and after every found row.
  if (!a || !b) return a && !b;
  if (a->quality != b->quality) return a->quality > b->quality;
  if (first.level != second.level) return first.level > second.level;
  return first.templateId < second.templateId;
}

// Children of the node layer that valideScaleAndDrag hides or scales back as the zoom changes. A
// name not found in the layout is skipped there. The list is built on the first call and shared
// afterwards.
const std::vector<std::string>& MainCityModule::labelNames() {
  static const std::vector<std::string> kNames = {
      "node_bingying",      "node_zhubichang1",   "node_zhubichang2",   "node_zhubichang3", "node_zhanjian",
      "node_zhanhao2",      "node_zhanhao1",      "node_yelianchang3",  "node_yelianchang2", "node_yelianchang1",
      "node_yaosaipao",     "node_weixiuchang",   "node_silingbu",      "node_nongtian3",   "node_nongtian2",
      "node_nongtian1",     "node_lianyouchang3", "node_lianyouchang2", "node_lianyouchang1", "node_kongjunjidi",
      "node_keyanzhongxin", "node_junxiao",       "node_jungongchang",  "node_jiqiangdiaobao", "node_guidaopao",
      "node_juntuan",       "node_shangdian",     "node_zhuangxiezhan"};
  return kNames;
}

MainCityModule::MainCityModule() : BaseUIModule(module::kMainCity) {}

// show retained the listener so that the pointer stays usable until here; the release comes after
// the dispatcher has let go of it. If show never ran, the pointer is null and nothing happens.
MainCityModule::~MainCityModule() {
  if (plat::EventListenerTouchOneByOne* listener = std::exchange(m_pTouchListener, nullptr)) {
    dispatcher()->removeEventListener(listener);
    listener->release();
  }
}

bool MainCityModule::init() {
  if (!BaseUIModule::init()) return false;
  const PlayerModel* player = PlayerModel::Instance();
  int alliance = player ? player->getHuman().allianceId : 0;
  // Before the player record the first alliance's city stands in.
  if (alliance <= 0) alliance = 1;
  m_layoutPath = StringUtil::Format(kLayoutFormat, alliance);
  m_pRootNode = DisplayUtil::LoadLayout(m_layoutPath);
  if (!m_pRootNode) {
    plat::log("[MainCityModule] create csd node of %s failed!!!", m_layoutPath.c_str());
    return false;
  }
  m_pNodeLayer = DisplayUtil::FindChildByName(m_pRootNode, kNodeLayerPath);
  if (!m_pNodeLayer) {
    plat::log("[MainCityModule] scroll_layer.node_layer not exist in %s!!!", m_layoutPath.c_str());
    m_pRootNode = nullptr;
    return false;
  }
  m_pContentNode = m_pRootNode;
  // With the anchor in the corner, scaling leaves the root's origin in place, which the position
  // sums in centreOn and valideScaleAndDrag count on.
  m_pRootNode->setAnchorPoint(plat::Vec2(0, 0));
  m_pDragLayer = DragLayer::create();
  if (!m_pDragLayer) return false;
  addChild(m_pDragLayer);
  m_pDragLayer->addChild(m_pRootNode);

  plat::EventListenerTouchAllAtOnce* pinch = plat::EventListenerTouchAllAtOnce::create();
  pinch->onTouchesBegan = [](const std::vector<plat::Touch*>&, plat::Event*) {};
  pinch->onTouchesMoved = [this](const std::vector<plat::Touch*>& touches, plat::Event* event) {
    onTouchesMoved(touches, event);
  };
  pinch->onTouchesEnded = [this](const std::vector<plat::Touch*>& touches, plat::Event* event) {
    onTouchesEnded(touches, event);
  };
  // A cancelled pinch must clear m_pinching too, or onTouchBegan would go on refusing touches.
  pinch->onTouchesCancelled = pinch->onTouchesEnded;
  dispatcher()->addEventListenerWithSceneGraphPriority(pinch, this);
  valideScaleAndDrag();
  return true;
}

void MainCityModule::listResponder() {
  m_responderIds = {kEventShowBuildingList, kEventBuildingUpdate, kEventSoldierUpdate, kEventSoldierNumUpdate,
                    kEventNoModuleLeft};
}

void MainCityModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  switch (id) {
    case kEventShowBuildingList:
      updateAllBuilding();
      break;
    case kEventBuildingUpdate: {
      int type = 0;
      readEvent<kEventBuildingUpdate>(args, type);
      const BuildingModel* buildings = BuildingModel::Instance();
      const BuildingInfoData* record = buildings ? buildings->getBuildingData(static_cast<short>(type)) : nullptr;
      if (!record) break;
      // For this type the whole city is refreshed, for others just the record that changed.
      if (type == kHeadquarters) {
        updateAllBuilding();
      } else {
        // A copy: the popups this may open could refill the model.
        const BuildingInfoData building = *record;
        updateBuilding(building);
      }
      break;
    }
    case kEventSoldierUpdate:
    case kEventSoldierNumUpdate:
      updateArray();
      break;
    case kEventNoModuleLeft:
      // Passed on under another id while the city is alive; MainFaceModule answers it by restoring
      // the city layout and counting up the power.
      ResponderManager::dispatch<kEventCityAfterNoModuleLeft>();
      break;
    default:
      break;
  }
  va_end(args);
}

void MainCityModule::show() {
  // show can run again on the same module, but the listener is made once.
  if (!m_pTouchListener) {
    plat::EventListenerTouchOneByOne* listener = plat::EventListenerTouchOneByOne::create();
    // Touches go on to other listeners as well, among them the pinch listener of init.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](plat::Touch* touch, plat::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](plat::Touch* touch, plat::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](plat::Touch* touch, plat::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](plat::Touch* touch, plat::Event* event) { onTouchCancelled(touch, event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, m_pNodeLayer);
    listener->retain();
    m_pTouchListener = listener;
  }
  if (plat::Node* headquarters = m_pNodeLayer->getChildByName("silingbu")) centreOn(headquarters->getPosition());
  ResponderManager::add(this);
  ResponderManager::dispatch<kEventCityShown>();
  updateAllBuilding();
  updateArray();
  if (GuideManager* guide = GuideManager::Instance()) guide->tryToGuide();
}

void MainCityModule::remove() { removeFromParent(); }

// --- scale and drag ---

void MainCityModule::setScale(float scale) {
  m_scale = scale;
  valideScaleAndDrag();
}

// Clamps m_scale first, since the size, range, position and labels below are all worked out from
// it.
void MainCityModule::valideScaleAndDrag() {
  m_scale = std::clamp(m_scale, kMinScale, kMaxScale);
  if (m_pRootNode) m_pRootNode->setScale(m_scale);
  const float width = kMapWidth * m_scale;
  const float height = kMapHeight * m_scale;
  // Origin and extent of the allowed positions. At scale 1 that is x from -1360 over 1360 and y
  // from -1187 over 1337, which is 1187 plus the extra 150. Even at scale 0.5 the map is 1000 by
  // 1106.5 and so larger than the 640 by 1026 view.
  const plat::Rect range(kViewWidth - width, kViewHeight - height, width - kViewWidth,
                         height - kViewHeight + kDragExtraHeight);
  if (!m_pDragLayer) return;
  m_pDragLayer->setDragData(range, plat::Size(width, height));
  // Keeps the map point that lay between the fingers at the start of the pinch under that same
  // spot. With the midpoint at 300 in the module and 500 in the drag layer, going from scale 1 to
  // 1.2 puts the layer at 300 - 600 = -300.
  m_pDragLayer->setDragPosition(m_pinchMidInModule - m_pinchMidInDrag * (m_scale / m_pinchStartScale));
  // Above scale 1 the labels keep their last setting and grow with the map.
  if (m_scale > 1 || !m_pNodeLayer) return;
  for (const std::string& name : labelNames()) {
    plat::Node* label = m_pNodeLayer->getChildByName(name);
    if (!label) continue;
    // std::clamp returns kMinScale itself at the lower limit, so the exact comparison holds and
    // the labels vanish just when zoomed fully out.
    label->setVisible(m_scale != kMinScale);
    // Undoes the map's scale: at 0.8 a label gets 1.25 and so keeps its size on screen. The
    // qualified call uses Node's setScale even if the label's class overrides it.
    label->Node::setScale(1 / m_scale);
  }
}

// Point (1000, 1000) at scale 0.5 puts the layer at (320 - 500, 578 - 500) = (-180, 78), so the
// point lands on the focus spot.
void MainCityModule::centreOn(const plat::Vec2& point) {
  DisplayUtil::SetScrollViewPos(m_pRootNode, "scroll_layer", point, false);
  // The point is in the map's own space; on screen it stands scaled.
  if (m_pDragLayer) m_pDragLayer->setDragPosition(plat::Vec2(kFocusX, kFocusY) - point * m_scale);
}

// Does nothing for a type without a record. The arrow is asked for even if the sprite is missing,
// since it points at the label node and not at the picture.
void MainCityModule::setPosByBuilding(short buildingType, bool withArrow) {
  const BuildingModel* buildings = BuildingModel::Instance();
  const BuildingInfoData* record = buildings ? buildings->getBuildingData(buildingType) : nullptr;
  if (!record) return;
  const std::string key = record->nodeKey;
  if (plat::Node* sprite = m_pNodeLayer->getChildByName(key)) centreOn(sprite->getPosition());
  if (!withArrow) return;
  plat::Node* target = m_pNodeLayer->getChildByName("node_" + key);
  ModuleManager* modules = ModuleManager::Instance();
  if (auto* arrow = modules ? dynamic_cast<ArrowModule*>(modules->showModule(module::kArrow)) : nullptr)
    arrow->setData(target, 0, 20, 0);
}

bool MainCityModule::checkBuildingClick(short buildingType, const plat::Vec2& worldPoint) const {
  auto found = m_clickAreas.find(buildingType);
  if (found == m_clickAreas.end() || !m_pNodeLayer) return false;
  const plat::Vec2 local = m_pNodeLayer->convertToNodeSpace(worldPoint);
  const ClickArea& area = found->second;
  // The edges are outside, as in pickBuilding, so an area with half size 0 is never hit.
  return std::fabs(area.centre.x - local.x) < area.halfWidth && std::fabs(area.centre.y - local.y) < area.halfHeight;
}

// --- touches ---

bool MainCityModule::onTouchBegan(plat::Touch* touch, plat::Event* event) {
  if (m_pinching) return false;
  m_pDragLayer->onDragBegan(touch, event);
  m_touching = true;
  // Holds until the finger strays more than kTapTolerance from its start; coming back doesn't
  // restore it.
  m_tapCandidate = true;
  m_touchStart = touch->getLocation();
  return true;
}

void MainCityModule::onTouchMoved(plat::Touch* touch, plat::Event* event) {
  if (m_pinching) return;
  m_pDragLayer->onDragMove(touch, event);
  if (m_touching && m_tapCandidate && touch->getLocation().distance(m_touchStart) > kTapTolerance)
    m_tapCandidate = false;
}

void MainCityModule::onTouchEnded(plat::Touch* touch, plat::Event* event) {
  m_pDragLayer->onDragEnd(touch, event);
  // m_touching is false here if a pinch took the touch over, and then lifting the finger opens
  // nothing.
  if (!m_touching) return;
  m_touching = false;
  if (m_tapCandidate) onSceneClick(touch->getLocation());
}

void MainCityModule::onTouchCancelled(plat::Touch* touch, plat::Event* event) {
  m_pDragLayer->onDragCancel(touch, event);
  m_touching = false;
}

void MainCityModule::onTouchesMoved(const std::vector<plat::Touch*>& touches, plat::Event* event) {
  if (touches.size() != 2) return;
  const plat::Vec2 a = touches[0]->getLocation();
  const plat::Vec2 b = touches[1]->getLocation();
  // The first event with two moved touches records where the pinch starts; the scale changes from
  // the second on.
  if (!m_pinching) {
    m_pinching = true;
    m_pinchStartScale = m_scale;
    m_pinchStart1 = a;
    m_pinchStart2 = b;
    const plat::Vec2 mid = (a + b) * 0.5f;
    m_pinchMidInModule = convertToNodeSpace(mid);
    m_pinchMidInDrag = m_pDragLayer->convertToNodeSpace(mid);
    m_pinchStartDistance = a.distance(b);
    // The drag begun by the first finger ends here, and clearing m_touching keeps its lift from
    // counting as a tap.
    m_pDragLayer->onDragCancel(touches[0], event);
    m_touching = false;
    return;
  }
  // Measured from the start of the pinch, not from the last event, so clamping doesn't add up.
  // Spreading the fingers from 300 to 375 adds 75 / 750 = 0.1 to the scale.
  m_scale = m_pinchStartScale + (a.distance(b) - m_pinchStartDistance) / kPinchDivisor;
  valideScaleAndDrag();
}

void MainCityModule::onTouchesEnded(const std::vector<plat::Touch*>&, plat::Event*) { m_pinching = false; }

bool MainCityModule::pickBuilding(const plat::Vec2& worldPoint, short& buildingType) const {
  if (!m_pNodeLayer) return false;
  const plat::Vec2 local = m_pNodeLayer->convertToNodeSpace(worldPoint);
  float best = kPickBound;
  bool found = false;
  // In type order, so a tie goes to the same building every time.
  std::vector<short> types;
  types.reserve(m_clickAreas.size());
  for (const auto& entry : m_clickAreas) types.push_back(entry.first);
  std::sort(types.begin(), types.end());
  for (short type : types) {
    const ClickArea& area = m_clickAreas.at(type);
    const float dx = std::fabs(area.centre.x - local.x);
    const float dy = std::fabs(area.centre.y - local.y);
    if (dx >= area.halfWidth || dy >= area.halfHeight) continue;
    // Nearness is the sum of both offsets: offsets 30 and 10 give 40 and lose to 5 and 20, which
    // give 25. The strict test keeps the lower type on a tie. Both offsets are under the cap of
    // 100, so the starting bound of 200000 rules out no area.
    if (dx + dy < best) {
      best = dx + dy;
      buildingType = type;
      found = true;
    }
  }
  return found;
}

void MainCityModule::onSceneClick(const plat::Vec2& worldPoint) {
  short type = 0;
  if (pickBuilding(worldPoint, type)) onBuildingClick(type);
}

void MainCityModule::onBuildingClick(short buildingType) {
  // Opening the popup could drop the last reference to this module, so one is held until the event
  // is out.
  plat::RefGuard keep(this);
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showBuildingModule(buildingType, nullptr);
  ResponderManager::dispatch<kEventArrowButton>();
}

// --- buildings ---

void MainCityModule::updateAllBuilding() {
  const BuildingModel* buildings = BuildingModel::Instance();
  // Before the records have arrived the city keeps the look of its layout.
  if (!buildings || !buildings->isDataReady()) return;
  // Copies: a record's update may raise events that refill the model.
  const BuildingModel::BuildingMap records = buildings->getBuildingDatas();
  for (const auto& entry : records) updateBuilding(entry.second);
}

void MainCityModule::updateBuilding(const BuildingInfoData& building) {
  const BuildingModel* buildings = BuildingModel::Instance();
  const bool locked = buildings && buildings->isBuildingLocked(building, false);
  const std::string& key = building.nodeKey;
  auto* sprite = dynamic_cast<plat::Sprite*>(m_pNodeLayer->getChildByName(key));
  if (sprite) {
    if (locked) {
      DisplayUtil::SetNodeShaderGray(sprite);
    } else {
      DisplayUtil::SetNodeShaderNormal(sprite);
    }
  }
  if (building.buildingType == kRepairFactory)
    DisplayUtil::SetNodeVisible(m_pRootNode, "scroll_layer.node_layer.node_ani.dianhan", !locked);

  // Group buildings stop here: their sprites show queue slots, and they get no lock icon, texts or
  // tap area from this method.
  if (building.groupCode != 0) {
    const short queueType = queueTypeOfGroup(building.groupCode);
    const PlayerModel* player = PlayerModel::Instance();
    const SCdQueueCount* count = queueType && player ? player->getCdCountsByType(queueType) : nullptr;
    if (count && sprite) {
      // Overrides the lock colour set above. With 2 busy, the sprite whose key ends in 2 is normal
      // and the one ending in 3 is grey.
      if (count->busy < slotOfKey(key)) {
        DisplayUtil::SetNodeShaderGray(sprite);
      } else {
        DisplayUtil::SetNodeShaderNormal(sprite);
      }
    }
    return;
  }
  setLockIcon(building, locked);
  plat::Node* node = m_pNodeLayer->getChildByName("node_" + key);
  if (node) {
    DisplayUtil::SetTextString(node, "name", building.name);
    DisplayUtil::SetTextString(node, "level", StringUtil::Format("%d", building.level));
    DisplayUtil::SetNodeVisible(node, "level", !locked);
  }
  // Added once per type, locked or not, so a locked building can be tapped as well.
  if (sprite && !m_clickAreas.count(building.buildingType)) addBuildingClickArea(building.buildingType, sprite);
}

void MainCityModule::setLockIcon(const BuildingInfoData& building, bool locked) {
  if (building.buildingType == kNoLockIcon1 || building.buildingType == kNoLockIcon2 || building.groupCode != 0)
    return;
  plat::Node* node = m_pNodeLayer->getChildByName("node_" + building.nodeKey);
  if (!node) return;
  // The name lets the next call find the icon, so a label never gets two.
  const std::string name = building.nodeKey + "_lock_icon";
  plat::Node* icon = node->getChildByName(name);
  if (!icon) {
    plat::Sprite* created = plat::Sprite::createWithSpriteFrameName("icon_lock.png");
    // An empty sprite takes the place of a missing frame, so later calls find a child by that name
    // and don't try again.
    if (!created) created = plat::Sprite::create();
    if (!created) return;
    created->setName(name);
    created->setAnchorPoint(plat::Vec2(0.5f, 0.5f));
    created->setPosition(-42, 0);
    node->addChild(created);
    icon = created;
  }
  icon->setVisible(locked);
}

void MainCityModule::addBuildingClickArea(short buildingType, plat::Sprite* sprite) {
  if (!sprite || m_clickAreas.count(buildingType)) return;
  const plat::Vec2 anchor = sprite->getAnchorPoint();
  const plat::Size size = sprite->getContentSize();
  ClickArea area;
  area.type = buildingType;
  area.spriteName = sprite->getName();
  area.halfWidth = halfSize(anchor.x, size.width);
  area.halfHeight = halfSize(anchor.y, size.height);
  // The sprite's position is where its anchor sits, matching the half sizes measured from the
  // anchor.
  area.centre = sprite->getPosition();
  m_clickAreas[buildingType] = area;
}

void MainCityModule::setupBuilding(short buildingType, const std::string& spriteName, const std::string&) {
  auto* sprite = dynamic_cast<plat::Sprite*>(m_pNodeLayer->getChildByName(spriteName));
  if (!sprite) return;
  DisplayUtil::SetNodeShaderNormal(sprite);
  addBuildingClickArea(buildingType, sprite);
}

// --- parade ground ---

void MainCityModule::updateArray() {
  plat::Node* park = m_pNodeLayer->getChildByName("node_park");
  if (!park) return;
  // All slots are hidden first, so one that has no soldier now doesn't keep an old picture.
  for (int i = 1; i <= kParkSlots; ++i) {
    for (const char* format : {"%d", "txt%d", "bg%d"})
      DisplayUtil::SetNodeVisible(park, StringUtil::Format(format, i), false);
  }
  std::vector<SoldierDetailInfoData> soldiers;
  if (const SoldierModel* model = SoldierModel::Instance()) model->getSoldierDetailInfosVector(soldiers);
  std::sort(soldiers.begin(), soldiers.end(), &BuildSoldierTab::compairArmy);
  // Just the first 16 units in the order of compairArmy fit; the rest are left out.
  const std::size_t shown = std::min<std::size_t>(soldiers.size(), kParkSlots);
  for (std::size_t i = 0; i < shown; ++i) {
    const SoldierDetailInfoData& soldier = soldiers[i];
    const SoldierTemplate* row = soldierRow(soldier.templateId);
    // Records without a row sort last, so skipping them leaves no gap between filled slots.
    if (!row) continue;
    const int slot = static_cast<int>(i) + 1;
    const std::string sprite = StringUtil::Format("%d", slot);
    if (auto* size = DisplayUtil::GetChildAs<plat::ui::Widget>(park, sprite + ".size")) {
      size->setTouchEnabled(true);
      // onParkItemClick reads this id back to find the template.
      size->setUserValue(row->id);
      size->addClickEventListener([this](plat::Ref* sender) { onParkItemClick(sender); });
    }
    for (const std::string& path : {sprite, StringUtil::Format("txt%d", slot), StringUtil::Format("bg%d", slot)})
      DisplayUtil::SetNodeVisible(park, path, true);
    DisplayUtil::SetSpriteImg(park, sprite, StringUtil::Format("park_%d.png", row->showImageId));
    DisplayUtil::SetTextString(park, StringUtil::Format("txt%d", slot), StringUtil::Format("%d", soldier.count));
  }
}

void MainCityModule::onParkItemClick(plat::Ref* sender) {
  auto* widget = dynamic_cast<plat::Node*>(sender);
  // Looked up again by id at the time of the tap, so no row pointer is kept in the widget.
  const SoldierTemplate* row = widget ? soldierRow(static_cast<int>(widget->getUserValue())) : nullptr;
  ModuleManager* modules = ModuleManager::Instance();
  if (!row || !modules) return;
  modules->showSoldierInfoModule(row, LayerManager::PanelLayer());
}

}  // namespace zarn
