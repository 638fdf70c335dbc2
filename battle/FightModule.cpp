/*
 * Runs the battle screen from set-up to the last shot. start() copies the scene and both troops
 * from the battle manager, makes the actors from those copies and chooses a path through m_phase:
 * tutorial, siege pan, deployment or straight into beginFight(). From then on process() is the
 * heartbeat, moving actors, countdown, shake and camera and asking for a result until doFightEnd()
 * sends it. m_tally is the shared record: deployment changes unit points in it, air force uses are
 * added to it, and doActorHurt() passes it on with arriving hits. Call show() to open the screen,
 * because the background has to be built before start() places anything on it.
 */
#include "battle/FightModule.h"

#include <cstdarg>

#include "battle/BattleManager.h"
#include "battle/FightConfig.h"
#include "battle/FightGuide.h"
#include "battle/FightHurtCountUI.h"
#include "battle/FightResultUI.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/AirBorneActor.h"
#include "battle/actor/AirPlaneActor.h"
#include "battle/actor/AirPlaneEmitter.h"
#include "battle/actor/Bullet.h"
#include "battle/actor/EffectSprite.h"
#include "battle/actor/FightActor.h"
#include "battle/actor/FightActorTrack.h"
#include "battle/actor/ScreenShakeAction.h"
#include "battle/ui/FightArmyTipView.h"
#include "battle/ui/FightFace.h"
#include "battle/ui/FightAirForceItem.h"
#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ProcessManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/DataManager.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/SettingModel.h"
#include "net/protocol/CGMessage.h"
#include "net/protocol/SoldierCGMessage.h"
#include "net/protocol/SoldierWire.h"
#include "platform/ActionInstant.h"
#include "platform/ActionInterval.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListener.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/Touch.h"
#include "platform/ui/Text.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/DragLayer.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/ModuleType.h"
#include "ui/shell/GuideManager.h"
#include "ui/shell/NetRequestModule.h"

namespace zarn {

namespace {

constexpr int kFieldCity = 1;
constexpr int kFieldSiege = 2;
constexpr int kTypePlayer = 2;
constexpr int kTargetedAttack = 1;
constexpr float kAirTipX = 320;
constexpr float kAirTipY = 1000;
constexpr float kPointScale = 0.8f;
// Camera speeds are in map units per second. A follow move starts at 50 and gains 1 per tick up to
// 200, while a guide move at 1500 is already past that top and so keeps its speed.
constexpr float kFollowSpeed = 50;
constexpr float kGuideSpeed = 1500;
constexpr float kCameraTopSpeed = 200;

// Takes no reference of its own: the parent's child list keeps the node alive, so the pointers
// init() stores are good for as long as the map layer has these children.
plat::Node* plainNode(DragLayer* parent) {
  plat::Node* node = plat::Node::create();
  parent->addChild(node);
  return node;
}

// Puts a HUD part in the battle UI layer and holds it.
template <typename Part>
Part* holdInBattleLayer(Part* part) {
  if (!part) return nullptr;
  // This reference is separate from the layer's. A part that takes itself off the screen still
  // leaves a valid pointer here until dropPart() gives the reference back.
  part->retain();
  DisplayUtil::AddChild(LayerManager::BattleLayer(), part);
  return part;
}

// Counterpart of holdInBattleLayer(). The pointer comes in by reference so that it is null
// afterwards and a second call does nothing. Pass false for takeOff when the part has already been
// told to remove itself, as arrayToFight() does.
template <typename Part>
void dropPart(Part*& part, bool takeOff) {
  if (!part) return;
  if (takeOff) part->removeFromParent();
  part->release();
  part = nullptr;
}

// A table that has no instance gives null, so callers test one pointer and need not check the
// store as well.
template <typename Row>
const Row* tableRow(int id) {
  const typename Row::Store* rows = Row::Instance();
  return rows ? rows->get(id) : nullptr;
}

void removeNode(plat::Node* node) {
  if (node) node->removeFromParent();
}

constexpr const char* kHitFont = "font/shanghai_0.fnt";
constexpr const char* kCritFont = "font/shanghai_1.fnt";
constexpr const char* kMissFrame = "fight_miss.png";
constexpr int kBombEffectId = 95001;
constexpr float kPrintFontSize = 26;

// A slot whose aircraft pointer is null counts as an area attack, so onClick() takes any point for
// it and does not wait for an enemy unit.
bool targetedAircraft(const SBattleAirForceData& slot) {
  return slot.type == SBattleAirForceData::kAircraft && slot.aircraft && slot.aircraft->attackType == kTargetedAttack;
}

}  // namespace

// Registration for ticks comes before init() has made m_actors, so process() has to cope with a
// null m_actors.
FightModule::FightModule() : BaseUIModule(module::kFight) { ProcessManager::add(this); }

FightModule* FightModule::Current() { return dynamic_cast<FightModule*>(ModuleManager::GetFightModule()); }

FightModule::~FightModule() {
  // Ticks and events are cut off first, so none can reach the screen while the members below are
  // being taken apart.
  ProcessManager::remove(this);
  ResponderManager::remove(this);
  closeHud();
  if (m_listener) {
    // The listener's callbacks capture this, so it has to leave the dispatcher before the object
    // is gone; the release then balances the retain in addTouchListener().
    if (plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher())
      events->removeEventListener(m_listener);
    m_listener->release();
    m_listener = nullptr;
  }
  m_actors.reset();
  forgetResultWindows();
  // The marks are still children of the ground layer and go with it; here just the extra reference
  // from beginGuide() is returned.
  for (plat::Node* mark : m_guideMarks) mark->release();
  m_guideMarks.clear();
  if (m_guide) {
    m_guide->removeFromParent();
    m_guide->release();
    m_guide = nullptr;
  }
  BattleManager* battle = BattleManager::Instance();
  if (battle) battle->closeBattle();
  // The speed is kept for the next battle once this one has left kIdle. A tutorial is excluded
  // because it forces kDouble, which would otherwise replace the player's own choice.
  SettingModel* settings = SettingModel::Instance();
  if (settings && m_phase != kIdle && (!battle || battle->getBattleType() != kTypeTutorial))
    settings->setFightSpeedMode(m_fastMode);
}

bool FightModule::init() {
  if (!BaseUIModule::init()) return false;
  m_actors = std::make_unique<ActorManager>();
  // The callback looks up the current fight module instead of capturing this, so a hit that
  // arrives when no fight screen is registered is dropped.
  m_actors->registerHurtCallback([](SHurtData& hit) {
    if (auto* screen = dynamic_cast<FightModule*>(ModuleManager::GetFightModule())) screen->doActorHurt(hit);
  });
  m_mapLayer = DragLayer::create();
  if (!m_mapLayer) return false;
  // The order of these six is the drawing order, since children with equal z are drawn in the
  // order they were added: deployment grid under the units, bullets and hit effects over them,
  // planes higher still.
  m_bgLayer = plainNode(m_mapLayer);
  m_groundLayer = plainNode(m_mapLayer);
  m_unitLayer = plainNode(m_mapLayer);
  m_effectLayer = plainNode(m_mapLayer);
  m_airLayer = plainNode(m_mapLayer);
  m_topLayer = plainNode(m_mapLayer);
  addChild(m_mapLayer);
  // m_mapBasePos is where the map rests without shaking. Code that moves the map by camera or drag
  // has to store the new position here, or the next shake would throw the map back to the old one.
  m_mapBasePos = m_mapLayer->getPosition();
  m_airTip = holdInBattleLayer(AirForceTip::create());
  if (!m_airTip) return false;
  m_airTip->setPosition(plat::Vec2(kAirTipX, kAirTipY));
  m_airTip->setVisible(false);
  addTouchListener();
  return true;
}

void FightModule::closeHud() {
  dropPart(m_fightFace, true);
  dropPart(m_arrayFace, true);
  dropPart(m_airTip, true);
  dropPart(m_armyTip, true);
  // The marks lose the extra reference from showWarningMark() but are not taken off; the ground
  // layer still owns them as children.
  for (auto& entry : m_warningMarks) entry.second->release();
  m_warningMarks.clear();
}

void FightModule::addTouchListener() {
  plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher();
  if (!events) return;
  plat::EventListenerTouchOneByOne* listener = plat::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](plat::Touch* touch, plat::Event*) {
    if (!touch) return false;
    if (m_phase == kArray)
      onArrayTouchBegan(touch->getLocation());
    else if (m_phase == kFighting)
      onFightTouchBegan(touch);
    // The touch is claimed in phases that ignore it too, and with swallowing on it goes no
    // further. The result of onArrayTouchBegan() is not used here: the later handlers look at
    // m_dragging to see whether a unit was really picked up.
    return true;
  };
  listener->onTouchMoved = [this](plat::Touch* touch, plat::Event*) {
    if (m_phase == kArray)
      onArrayTouchMoved(touch->getLocation());
    else if (m_phase == kFighting)
      onFightTouchMoved(touch);
  };
  // A cancelled touch is handled like a lifted finger, so a unit being dragged is set down on a
  // point instead of hanging where the system broke off the touch.
  const auto ended = [this](plat::Touch* touch, plat::Event*) {
    if (m_phase == kArray)
      onArrayTouchEnded(touch->getLocation());
    else if (m_phase == kFighting)
      onFightTouchEnded(touch);
  };
  listener->onTouchEnded = ended;
  listener->onTouchCancelled = ended;
  events->addEventListenerWithSceneGraphPriority(listener, this);
  listener->retain();
  m_listener = listener;
}

void FightModule::listResponder() {
  // Keep this list in step with the switch in handleResponder(): a case there is of use when its
  // id is listed here.
  m_responderIds = {kEventBattleStarted, kEventBuffAdded,          kEventDebuffAdded,
                    kEventBuffExpired,   kEventDebuffExpired,      kEventAirSlotSelect,
                    kEventAirSlotRelease, kEventWarningMarkShown, kEventWarningMarkRemoved,
                    kEventBattleText,    kEventResultRead,         kEventDamageReport,
                    kEventTutorialOpeningEnded, kEventTutorialTargetTap};
}

// The arguments are variadic, so their number and types depend on the id. Each case reads through
// readEvent with its own id, and pointer arguments are tested before use.
void FightModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  int slot = 0;
  int key = 0;
  int radius = 0;
  const plat::Vec2* point = nullptr;
  const SkillBuff* buff = nullptr;
  const SkillDebuff* debuff = nullptr;
  long long armyId = 0;
  const char* text = nullptr;
  // Cases leave with break and not with return, because va_end below has to run for the va_start
  // above.
  switch (id) {
    case kEventBattleStarted:
      start();
      break;
    case kEventResultRead:
      showResult();
      break;
    case kEventDamageReport:
      showDamageReport();
      break;
    case kEventTutorialOpeningEnded:
      guideToFight();
      break;
    // The tutorial's tap takes the same path as a finger's tap, so the point has to be in screen
    // coordinates: onClick() converts it to the unit layer itself.
    case kEventTutorialTargetTap:
      readEvent<kEventTutorialTargetTap>(args, point);
      if (point) onClick(*point);
      break;
    case kEventBuffAdded:
      readEvent<kEventBuffAdded>(args, buff);
      if (buff) showStatusEffect(buff->targetId, buff->skillId, true);
      break;
    case kEventDebuffAdded:
      readEvent<kEventDebuffAdded>(args, debuff);
      if (debuff) showStatusEffect(debuff->targetId, debuff->skillId, false);
      break;
    // Running out plays no effect; the unit just has its icons marked for redrawing. A unit that
    // has left the field in the meantime is skipped.
    case kEventBuffExpired:
      readEvent<kEventBuffExpired>(args, buff);
      if (FightActor* target = buff && m_actors ? m_actors->getActor(buff->targetId) : nullptr)
        target->setBuffIconsDirty();
      break;
    case kEventDebuffExpired:
      readEvent<kEventDebuffExpired>(args, debuff);
      if (FightActor* target = debuff && m_actors ? m_actors->getActor(debuff->targetId) : nullptr)
        target->setBuffIconsDirty();
      break;
    case kEventBattleText:
      readEvent<kEventBattleText>(args, armyId, text);
      if (text) doPrintTxt(armyId, text);
      break;
    case kEventAirSlotSelect:
      readEvent<kEventAirSlotSelect>(args, slot);
      doAirforceSelect(slot);
      break;
    case kEventAirSlotRelease:
      readEvent<kEventAirSlotRelease>(args, slot);
      doAirforceCancel(slot);
      break;
    case kEventWarningMarkShown:
      readEvent<kEventWarningMarkShown>(args, key, radius, point);
      if (point) showWarningMark(key, radius, *point);
      break;
    case kEventWarningMarkRemoved:
      readEvent<kEventWarningMarkRemoved>(args, key);
      removeWarningMark(key);
      break;
    default:
      break;
  }
  va_end(args);
}

void FightModule::showResult() {
  // The new window is made before the old one goes, so when creation fails the window already on
  // screen stays.
  FightResultUI* window = FightResultUI::create();
  if (!window) return;
  if (m_resultUI) {
    m_resultUI->removeFromParent();
    m_resultUI->release();
  }
  window->retain();
  m_resultUI = window;
  DisplayUtil::AddChild(LayerManager::BattleLayer(), window);
}

void FightModule::showDamageReport() {
  FightHurtCountUI* report = FightHurtCountUI::create();
  if (!report) return;
  if (BattleManager* battle = BattleManager::Instance())
    report->updateView(battle->getAtkHurtCounts(), battle->getDefHurtCounts());
  // create() has already placed the report in the battle UI layer, so it is only held here. Each
  // opening adds another entry, and a closed report keeps its reference until
  // forgetResultWindows().
  report->retain();
  m_damageReports.push_back(report);
}

void FightModule::beginGuide() {
  m_phase = kGuide;
  for (const auto& entry : m_scene.atkPoints) {
    plat::Sprite* mark = plat::Sprite::createWithSpriteFrameName("fight_array_grid.png");
    if (!mark) continue;
    // The marks sit on the attack points and are held one by one, so guideToFight() can take off
    // exactly these and leave the rest of the ground layer alone.
    mark->setPosition(entry.second.x, entry.second.y);
    m_groundLayer->addChild(mark);
    mark->retain();
    m_guideMarks.push_back(mark);
  }
  FightGuide* guide = FightGuide::create();
  if (guide) {
    guide->retain();
    m_guide = guide;
    DisplayUtil::AddChild(LayerManager::BattleGuideLayer(), guide);
  }
  ResponderManager::dispatch<kEventTutorialBattleStarted>();
  setFastMode(kDouble);
  // Without a step whose end starts the fight nothing else would.
  if (!guide || !guide->hasOpeningStep()) {
    plat::log("[FightModule::beginGuide] the tutorial script has no opening: the fight starts at once");
    guideToFight();
  }
}

void FightModule::guideToFight() {
  // The phase test makes repeats harmless: if the opening's end is reported while beginGuide() is
  // still running, the direct call at its end finds kFighting and returns.
  if (m_phase != kGuide) return;
  for (plat::Node* mark : m_guideMarks) {
    mark->removeFromParent();
    mark->release();
  }
  m_guideMarks.clear();
  beginFight();
}

plat::Vec2 FightModule::getAirforcePosByIndex(int n) const {
  return m_fightFace ? m_fightFace->getAirforceGlobalPosByIndex(n) : plat::Vec2();
}

// This is more than a query: it sends the camera towards the guide target. The result is where the
// target will stand once the camera has arrived, not where it is now; without a target it is the
// zero point and the camera is left alone.
plat::Vec2 FightModule::getAirfocePosAsTarget() {
  FightActor* target = m_actors ? m_actors->getGuideTarget() : nullptr;
  if (!target) return plat::Vec2();
  return moveToGuidePos(target->getPosition(), 320, 568);
}

void FightModule::forgetResultWindows() {
  if (m_resultUI) {
    m_resultUI->removeFromParent();
    m_resultUI->release();
    m_resultUI = nullptr;
  }
  for (plat::Node* report : m_damageReports) {
    report->removeFromParent();
    report->release();
  }
  m_damageReports.clear();
}

void FightModule::show() {
  BattleManager* battle = BattleManager::Instance();
  if (battle && battle->getBattleType() == kTypePlayer)
    AudioManager::playPVPBGMusic();
  else
    AudioManager::playPVEBGMusic();
  if (!getParent()) DisplayUtil::AddChild(LayerManager::BattleSceneLayer(), this);
  ResponderManager::add(this);
  // The background comes before start() for two reasons: start() looks for the water node inside
  // m_mapNode, and beginSiege() sets the height of the map, which buildBackground() would put back
  // to 0.
  if (!m_mapNode) buildBackground();
  start();
}

void FightModule::buildBackground() {
  BattleManager* battle = BattleManager::Instance();
  const int number = battle ? battle->mapNum : 1;
  m_mapNode = DisplayUtil::LoadLayout(StringUtil::Format(kMapPath, number));
  // A map that cannot be loaded is replaced by map 1. If that fails as well the battle goes on
  // without a picture, which is why later code tests m_mapNode.
  if (!m_mapNode && number != 1) {
    plat::log("[FightModule::buildBackground] map %d not loaded, map 1 instead", number);
    m_mapNode = DisplayUtil::LoadLayout(StringUtil::Format(kMapPath, 1));
  }
  m_bgLayer->setContentSize(plat::Size(kMapWidth, kMapHeight));
  if (m_mapNode) m_bgLayer->addChild(m_mapNode);
  const plat::Size win = plat::Director::getInstance()->getWinSize();
  // Centres the map across the window. A window 640 wide over a map 1000 wide gives (640 - 1000) *
  // 0.5 = -180, so 180 units are hidden on either side.
  m_mapLayer->setPosition(plat::Vec2((win.width - kMapWidth) * 0.5f, 0));
  // The rectangle holds the allowed layer positions, not an area of the map. With the same 640 and
  // 1000 its x runs from -360, the right edge in view, to 0, the left edge in view.
  m_mapLayer->setDragData(
      plat::Rect(win.width - kMapWidth, win.height - kMapHeight, kMapWidth - win.width, kMapHeight - win.height),
      plat::Size(kMapWidth, kMapHeight));
  m_mapBasePos = m_mapLayer->getPosition();
  DataManager* data = DataManager::Instance();
  const std::vector<SSceneEffectEditData>* effects =
      data ? data->getSceneEffectDatas(StringUtil::Format("defense_map_%d", number)) : nullptr;
  if (!effects) return;
  for (const SSceneEffectEditData& placement : *effects) {
    EffectSprite* effect = EffectSprite::createWithEffectId(placement.effectId);
    if (!effect) continue;
    effect->setPosition(plat::Vec2(placement.posx, placement.posy));
    m_effectLayer->addChild(effect);
    effect->play(0);
  }
}

void FightModule::remove() { removeFromParent(); }

void FightModule::start() {
  BattleManager* battle = BattleManager::Instance();
  // show() and the battle-started event both end up here, whichever comes when the battle is
  // running. Leaving kIdle below makes sure the troops are placed once.
  if (m_phase != kIdle || !battle || battle->getState() != BattleManager::State::Running) return;
  m_phase = kStarted;
  m_scene = battle->getScene();
  // The troops are copied before placeTroop() runs because the actors are made from the addresses
  // of the armies in m_tally. m_startArray is a second copy that deployment does not touch, for
  // the comparison in arrayToFight().
  m_tally.attacker = battle->getAttacker();
  m_tally.defender = battle->getDefender();
  m_startArray = m_tally.attacker;
  const SFightConstants& c = FightConfig::Get();
  placeTroop(m_tally.attacker, true, m_scene.atkPoints, c.FIGHT_ATTACK_INIT_ROTATION);
  placeTroop(m_tally.defender, false, m_scene.defPoints, c.FIGHT_DEFENSE_INIT_ROTATION);
  if (battle->getFieldType() == kFieldSiege) m_actors->createCityDefenses(m_tally.defender.defenses, m_unitLayer);
  const int type = battle->getBattleType();
  // The order of the tests matters. A tutorial wins over every other setting, and a battle without
  // deployment goes straight to the fight even on a siege field, skipping the pan.
  if (type == kTypeTutorial)
    beginGuide();
  else if (type == kTypeNoDeployment)
    beginFight();
  else if (battle->getFieldType() == kFieldSiege)
    beginSiege();
  else
    beginArray();
  if (battle->getFieldType() == kFieldCity && m_mapNode) {
    if (plat::Node* water = DisplayUtil::FindChildByName(m_mapNode, "army_defense_water")) water->setVisible(false);
  }
}

void FightModule::placeTroop(BattleArrayData& troop, bool attacker, const std::map<int, SFightBeginPoint>& points,
                             float rotation) {
  for (BattleArmyData& army : troop.armies) {
    FightActor* actor = m_actors->createActor(&army, attacker);
    if (!actor) continue;
    auto point = points.find(army.idx);
    // An army whose idx has no begin point is placed at the zero point and not left out. One whose
    // actor cannot be made stays in m_tally without a unit on the field.
    actor->setPosition(point != points.end() ? plat::Vec2(point->second.x, point->second.y) : plat::Vec2());
    actor->resetRotation(rotation);
    m_unitLayer->addChild(actor);
  }
}

void FightModule::beginFight() {
  m_phase = kFighting;
  m_actors->beginAtkFight();
  BattleManager* battle = BattleManager::Instance();
  // On a siege field the attackers move first. The defenders and their defences are woken by the
  // first hit that reaches doActorHurt().
  if (battle && battle->getFieldType() == kFieldSiege) {
    m_defendersStarted = false;
  } else {
    m_actors->beginDefFight();
    m_actors->beginCityDefFight();
  }
  setActorsUIVisible(true);
  setFastMode(firstFastMode());
  if (!m_fightFace) m_fightFace = holdInBattleLayer(FightFace::create());
  const plat::Rect& range = m_mapLayer->getDragRange();
  m_cameraMode = kCameraFollow;
  m_cameraSpeed = kFollowSpeed;
  // Aims at the middle of the drag range: x from -360 with a width of 360 gives -180, the centred
  // map. The y works the same way, so the view glides from its starting height to mid-field.
  m_cameraTarget = plat::Vec2(range.origin.x + range.size.width * 0.5f, range.origin.y + range.size.height * 0.5f);
  m_countdown = battle ? static_cast<float>(battle->playTime) : 0;
  m_shownCountdown = -1;
  auto* clouds = plat::createAndInit<CSBLoopAnimation>();
  if (clouds && clouds->play(kCloudPath)) m_airLayer->addChild(clouds);
  AudioManager::playBeginFight();
  ResponderManager::dispatch<kEventFightBegan>();
}

void FightModule::beginArray() {
  m_phase = kArray;
  for (const auto& entry : m_scene.atkPoints) {
    plat::Sprite* grid = plat::Sprite::createWithSpriteFrameName(kGridFrame);
    if (!grid) continue;
    grid->setPosition(plat::Vec2(entry.second.x, entry.second.y));
    m_groundLayer->addChild(grid);
  }
  if (!m_arrayFace) m_arrayFace = holdInBattleLayer(FightArrayFace::create());
  BattleManager* battle = BattleManager::Instance();
  m_countdown = battle ? static_cast<float>(battle->preTime) : 0;
  m_shownCountdown = -1;
}

void FightModule::arrayToFight() {
  // The countdown and other callers may both ask for the fight; whoever comes second finds another
  // phase and does nothing.
  if (m_phase != kArray) return;
  m_phase = kArrayToFight;
  m_dragging = false;
  m_dragged = nullptr;
  std::vector<ArraySoldierEasyInfoData> list;
  // The new line-up is sent when it differs from the stored one. Comparing entry by entry works
  // because dragging rewrites idx in place and leaves the order of the armies alone: points 1, 2
  // swapped become 2, 1, and the first entry already differs.
  bool changed = m_startArray.armies.size() != m_tally.attacker.armies.size();
  for (std::size_t i = 0; i < m_tally.attacker.armies.size(); ++i) {
    const BattleArmyData& army = m_tally.attacker.armies[i];
    ArraySoldierEasyInfoData slot;
    slot.soldierUuid = army.uuid;
    slot.slot = army.idx;
    list.push_back(slot);
    if (i < m_startArray.armies.size() && m_startArray.armies[i].idx != army.idx) changed = true;
  }
  if (changed) sendRequest<SoldierRequests::CG_SOLDIER_SAVE_ARRAYS>(m_tally.attacker.idx, list);
  if (m_arrayFace) m_arrayFace->remove();
  // The face has just removed itself, so its reference is given back without taking it off a
  // second time.
  dropPart(m_arrayFace, false);
  // In this phase the ground layer holds the deployment grid, so clearing it whole is enough and
  // no list of grid sprites is needed.
  m_groundLayer->removeAllChildren();
  beginFight();
}

void FightModule::beginSiege() {
  m_phase = kSiege;
  m_siegeStep = kSiegeWait;
  m_siegeTimer = 0;
  // Starts at the far end of the field. A scene 2000 high gives 1136 - 2000 = -864 and a half of
  // -432, the two values the pan in processSiege() calculates with.
  m_siegeY0 = 1136 - m_scene.height;
  m_siegeHalf = m_siegeY0 * 0.5f;
  m_mapLayer->setPositionY(m_siegeY0);
}

// The introduction before a siege: a wait of one second, a mark on one target after another, then
// a two-second pan to the near end. Time here is not multiplied by the speed factor, because
// process() branches off before scaling it.
void FightModule::processSiege(float dt) {
  m_siegeTimer += dt;
  switch (m_siegeStep) {
    case kSiegeWait:
      if (m_siegeTimer <= 1) return;
      m_siegeStep = kSiegeMarks;
      m_siegeTimer = 0;
      // Ids are queued, not actors, so one that can no longer be found when its turn comes is
      // passed over without a mark.
      m_siegeQueue.clear();
      for (const auto& entry : m_actors->defenders()) m_siegeQueue.push_back(entry.first);
      for (const auto& entry : m_actors->defenses()) m_siegeQueue.push_back(entry.first);
      return;
    case kSiegeMarks:
      if (m_siegeTimer <= 0.3f) return;
      m_siegeTimer = 0;
      // The empty queue is noticed one interval after the last mark, which leaves that mark about
      // 0.3 seconds on screen before the map starts to move.
      if (m_siegeQueue.empty()) {
        m_siegeStep = kSiegePan;
        return;
      }
      if (FightActor* actor = m_actors->getActor(m_siegeQueue.front())) {
        if (CSBOnceAnimation* mark = CSBAnimationUtil::playAniOnce(kTargetLookPath, m_effectLayer))
          mark->setPosition(actor->getPosition());
      }
      m_siegeQueue.pop_front();
      return;
    case kSiegePan:
      if (m_siegeTimer > 2) {
        m_mapLayer->setPositionY(0);
        m_siegeStep = kSiegeDone;
        siegeToArray();
        return;
      }
      // The pan gains speed evenly and ends exactly at 0. With a start of -864 and a half of -432
      // it is at -648 after one second and at 0 after two, so setting 0 above makes no visible
      // jump.
      m_mapLayer->setPositionY(m_siegeY0 - 0.5f * m_siegeHalf * m_siegeTimer * m_siegeTimer);
      return;
    default:
      return;
  }
}

// One tick of the screen. The siege introduction replaces the tick entirely; otherwise time is
// scaled by the speed factor first, so actors, countdown, shake and camera keep pace with each
// other in fast mode.
void FightModule::process(float dt) {
  if (m_phase == kSiege) {
    processSiege(dt);
    return;
  }
  if (!m_actors) return;
  dt *= m_speedFactor;
  if (m_paused) {
    // A pause still lets a guide move finish, since a paused tutorial would otherwise point at a
    // spot the camera has not reached.
    if (m_cameraMode == kCameraToPoint) processCameraMove(dt);
    return;
  }
  if (m_guide) m_guide->process(dt);
  // Tested again because the guide's own step just above can pause the battle, and the actors must
  // then not move in the same tick.
  if (m_paused) return;
  m_actors->process(dt);
  // After the end the actors are still moved, so what they are doing can play out, but nobody
  // decides on new actions and clock and camera stand still.
  if (m_ended) return;
  m_actors->processAI(dt);
  m_actors->processAirPlaneEmitter(dt);
  if (m_phase >= kStarted) countdown(dt);
  processScreeShake(dt);
  processDot(dt);
  if (m_cameraMode != kCameraNone) processCameraMove(dt);
  if (m_phase == kFighting && !m_ended) {
    const int result = m_actors->getResult();
    // 0 means undecided. 1 is a win for the attacker, as doFightEnd() reads it; other values count
    // as a loss.
    if (result != 0) doFightEnd(result);
  }
}

void FightModule::countdown(float dt) {
  if (m_phase != kArray && m_phase != kFighting) return;
  m_countdown -= dt;
  // Shows the second that has begun: 59.98 left reads 60 and 0.5 reads 1. Once the time drops
  // below zero, say to -0.02, the sum is 0.98 and is cut to 0, which ends the phase.
  int shown = static_cast<int>(m_countdown + 1);
  if (shown <= 0) shown = 0;
  m_shownCountdown = shown;
  if (m_fightFace)
    m_fightFace->setCountdown(shown);
  else if (m_arrayFace)
    m_arrayFace->setCountdown(shown);
  if (shown > 0) return;
  if (m_phase == kArray)
    arrayToFight();
  else if (!m_ended)
    doFightEnd(2);
}

void FightModule::doFightEnd(int result) {
  // The result goes out once, even if time and the last unit run out close together.
  if (m_ended) return;
  m_phase = kEnded;
  m_ended = true;
  m_dragging = false;
  ResponderManager::dispatch<kEventFightEnded>();
  BattleManager* battle = BattleManager::Instance();
  // A tutorial reports its end by event and sends no battle result.
  if (battle && battle->getBattleType() == kTypeTutorial) {
    ResponderManager::dispatch<kEventTutorialFightEnded>();
    return;
  }
  sendFightEndMsg(result == 1);
}

void FightModule::sendFightEndMsg(bool win) {
  // The request display goes up before the result is sent. The result window is not opened here
  // but by kEventResultRead.
  NetRequestModule::showByType(kNetRequestBattleResult);
  BattleHits::endBattle(win, m_tally);
}

void FightModule::cancelFight() {
  BattleManager* battle = BattleManager::Instance();
  ModuleManager* modules = ModuleManager::Instance();
  if (battle && battle->getBattleType() == kTypeTutorial) {
    battle->cancelGuideBattle();
    // removeModule() takes this very screen out of the manager, so the lines after it must not
    // touch a member; they use static calls and nothing else.
    if (modules) modules->removeModule(module::kFight);
    ModuleManager::enterScene();
    return;
  }
  GuideManager* guide = GuideManager::Instance();
  // While a guide module is active outside the tutorial battle, a cancel is ignored and the fight
  // goes on.
  if (guide && guide->getNGuideModule()) return;
  if (battle) battle->cancelBattle();
  if (modules) modules->removeModule(module::kFight);
}

void FightModule::processCameraMove(float dt) {
  const float step = dt * m_cameraSpeed;
  const plat::Vec2 at = m_mapLayer->getPosition();
  const plat::Vec2 offset = m_cameraTarget - at;
  const float length = offset.length();
  // When the step would overshoot, the map is set on the target and the move is over. This also
  // catches a distance of 0 on a normal tick, so the division below is not reached with it.
  if (step > length) {
    m_mapLayer->setDragPosition(m_cameraTarget);
    m_cameraMode = kCameraNone;
  } else {
    // Walks the straight line to the target: an offset of (30, 40) is 50 long, so a step of 10
    // moves the map by (6, 8).
    m_mapLayer->setDragPosition(at + offset * (step / length));
    if (m_cameraSpeed < kCameraTopSpeed) m_cameraSpeed += 1;
  }
  m_mapBasePos = m_mapLayer->getPosition();
}

void FightModule::addScreenShake(int type) {
  if (!m_shake) m_shake = std::make_unique<ScreenShakeAction>();
  // A shake of the same type starts over and a heavy one replaces whatever is running. A light one
  // does not cut a heavy one short; it waits for nothing and is dropped.
  if (type == m_shake->getType() || type == kShakeHeavy || m_shake->isDone()) m_shake->reset(type);
}

void FightModule::processScreeShake(float dt) {
  if (!m_shake || m_shake->isDone()) return;
  m_shake->process(dt);
  if (m_shake->getElapsed() >= m_shake->getDuration()) {
    m_shake->setDone();
    m_mapLayer->setPosition(m_mapBasePos);
    return;
  }
  const float x = m_shake->getX();
  const float y = m_shake->getY();
  // The offset is added to the resting position, not to the current one, so the shakes cannot add
  // up and the map returns to where it was.
  m_mapLayer->setPosition(m_mapBasePos + plat::Vec2(x, y));
}

// Returns where the field point will be after the move. The sum uses m_cameraTarget after
// validDragPosition() has had it. In y, a point at 900 wanted at 568 needs the map at -332, and
// the result is 568 again unless the target was corrected.
plat::Vec2 FightModule::moveToGuidePos(const plat::Vec2& fieldPos, float screenX, float screenY) {
  m_cameraMode = kCameraToPoint;
  m_cameraSpeed = kGuideSpeed;
  m_cameraTarget = plat::Vec2(screenX - fieldPos.x + kMapWidth * 0.5f, screenY - fieldPos.y);
  m_mapLayer->validDragPosition(m_cameraTarget);
  return fieldPos + m_cameraTarget;
}

int FightModule::firstFastMode() {
  BattleManager* battle = BattleManager::Instance();
  if (battle && battle->getBattleType() == kTypeTutorial) return kDouble;
  const SettingModel* settings = SettingModel::Instance();
  const int stored = settings ? settings->getFightSpeedMode() : kNormal;
  if (stored == kDouble) return kDouble;
  // A stored quadruple speed needs this battle's speedUp; without it the fight starts at normal
  // speed, not at double.
  if (stored == kQuadruple && battle && battle->speedUp) return kQuadruple;
  return kNormal;
}

void FightModule::setFastMode(int mode) {
  switch (mode) {
    case kNormal: m_speedFactor = 1; break;
    case kDouble: m_speedFactor = 2; break;
    case kQuadruple: m_speedFactor = 4; break;
    // An unknown mode changes neither the factor nor m_fastMode, so the two stay in agreement.
    default: return;
  }
  m_fastMode = mode;
}

void FightModule::setActorsUIVisible(bool visible) {
  // Remembered as well as passed on, because paratroops join later and addAirBorne() gives them
  // the same setting.
  m_actorsUIVisible = visible;
  if (m_actors) m_actors->setActorsUIVisible(visible);
}

// 0 stands for a free point, so callers test the id before they look for an actor.
int64_t FightModule::getActorInArray(int point) const {
  for (const BattleArmyData& army : m_tally.attacker.armies)
    if (army.idx == point) return army.uuid;
  return 0;
}

plat::Vec2 FightModule::getPosOfArrayPoint(int point) const {
  auto found = m_scene.atkPoints.find(point);
  return found != m_scene.atkPoints.end() ? plat::Vec2(found->second.x, found->second.y) : plat::Vec2();
}

// Changes the record alone. The picture follows the finger until onArrayTouchEnded() sets it on
// m_curPoint.
void FightModule::changeArrayPointTo(int point) {
  if (!m_dragged) return;
  for (BattleArmyData& army : m_tally.attacker.armies)
    if (army.uuid == m_dragged->getArmyId()) army.idx = point;
  m_curPoint = point;
}

// Swaps two units: the dragged one gets the new point, the other the point just left, and
// m_curPoint moves on after the loop because the other unit still needs its old value. Dragging
// from 3 over 5 sends that unit to 3; going on over 6 sends the next one to 5.
void FightModule::changeArrayPointWith(int point, FightActor* other) {
  if (!m_dragged || !other) return;
  for (BattleArmyData& army : m_tally.attacker.armies) {
    if (army.uuid == m_dragged->getArmyId()) {
      army.idx = point;
    } else if (army.uuid == other->getArmyId()) {
      army.idx = m_curPoint;
      other->setPosition(getPosOfArrayPoint(m_curPoint));
    }
  }
  m_curPoint = point;
}

plat::Vec2 FightModule::toUnitLayer(const plat::Vec2& location) const { return m_unitLayer->convertToNodeSpace(location); }

int FightModule::pointUnder(const plat::Vec2& location) const {
  return BattleManager::getAtkPointNum(m_scene, toUnitLayer(location), kPointScale);
}

bool FightModule::onArrayTouchBegan(const plat::Vec2& location) {
  const int point = pointUnder(location);
  if (point < 0) return false;
  const int64_t id = getActorInArray(point);
  FightActor* actor = id ? m_actors->getActor(id) : nullptr;
  if (!actor) return false;
  m_dragged = actor;
  // The unit's position and the finger's are both kept, so the unit moves by the finger's travel
  // and does not jump to put its centre under the finger.
  m_dragOrigin = actor->getPosition();
  m_touchStart = location;
  m_curPoint = point;
  m_dragging = true;
  return true;
}

void FightModule::dragTo(const plat::Vec2& location) { m_dragged->setPosition(m_dragOrigin + (location - m_touchStart)); }

void FightModule::onArrayTouchMoved(const plat::Vec2& location) {
  if (!m_dragging) return;
  dragTo(location);
  const int point = pointUnder(location);
  // Without the test against m_curPoint, each small movement over the same point would look for a
  // unit to swap with again.
  if (point < 0 || point == m_curPoint) return;
  const int64_t id = getActorInArray(point);
  // While dragging, just occupied points react, and their unit makes room at once. A free point is
  // taken when the finger lifts.
  if (FightActor* other = id ? m_actors->getActor(id) : nullptr) changeArrayPointWith(point, other);
}

void FightModule::onArrayTouchEnded(const plat::Vec2& location) {
  if (!m_dragging) return;
  dragTo(location);
  const int point = pointUnder(location);
  if (point >= 0 && point != m_curPoint) {
    const int64_t id = getActorInArray(point);
    if (!id)
      changeArrayPointTo(point);
    else if (FightActor* other = m_actors->getActor(id))
      changeArrayPointWith(point, other);
  }
  // Snaps to the last point the unit held. If the finger lifts away from every point, the unit
  // goes back there.
  m_dragged->setPosition(getPosOfArrayPoint(m_curPoint));
  m_dragging = false;
  m_dragged = nullptr;
}

// Works out the hits at the moment of firing but sends them along with bullets, so no damage
// number appears here. fire() returns how many hits at the front of the list belong to the normal
// attack; the skill hits follow them.
void FightModule::doArmyFire(FightActor* shooter, FightActor* target) {
  if (!shooter || !target) return;
  ++m_shots;
  std::vector<SHurtData> hits;
  // A cast that attacked shows the muzzle again after each of its effects.
  const std::size_t normal =
      BattleHits::fire(hits, shooter, target, [this](FightActor* caster) { doArmyFireEffect(caster); });
  const SoldierEffectTemplate* look = tableRow<SoldierEffectTemplate>(shooter->getEffectType());
  if (!look) return;
  doArmyFireEffect(shooter);
  if (look->bulletEffectId == 0) return;
  // Only the normal attack sounds; skill hits carry the skill's own hurt effect.
  if (normal > 0 && !shooter->getFireSound().empty()) AudioManager::playArmyFire(shooter->getFireSound());
  for (std::size_t i = 0; i < hits.size(); ++i) {
    // With three hits and normal at 1, the first gets the weapon's hurt effect and the other two
    // keep the one their skill gave them.
    if (i < normal) hits[i].hurtEffectId = look->hurtEffectId;
    launchBullet(look->bulletEffectId, shooter, hits[i]);
  }
}

void FightModule::launchBullet(int effectId, FightActor* shooter, const SHurtData& hit) {
  FightActor* target = m_actors->getActor(hit.targetId);
  if (!target) return;
  Bullet* bullet = Bullet::create(effectId);
  if (!bullet) return;
  m_effectLayer->addChild(bullet);
  // The muzzle is converted from world coordinates, while the target's position is used as it is:
  // unit and effect layer are plain nodes in the same map layer and share their origin.
  bullet->start(m_effectLayer->convertToNodeSpace(shooter->getFirePoint()), target->getPosition(), hit);
}

void FightModule::doArmyFireEffect(FightActor* shooter) {
  // The shooter may have fallen between its attack and this call; a fallen unit shows no muzzle
  // flash.
  if (shooter->getHp() <= 0) return;
  shooter->addFireAction();
  const SoldierEffectTemplate* look = tableRow<SoldierEffectTemplate>(shooter->getEffectType());
  if (!look || look->attackEffectId == 0) return;
  addFightEffect(m_effectLayer->convertToNodeSpace(shooter->getFirePoint()), shooter->getFireRatation(),
                 look->attackEffectId);
}

void FightModule::addFightEffect(const plat::Vec2& pos, float rotation, int id) {
  EffectSprite* effect = EffectSprite::createWithEffectId(id);
  if (!effect) return;
  effect->setPosition(pos);
  effect->setRotation(rotation);
  m_effectLayer->addChild(effect);
  effect->play(1);
}

void FightModule::addBombEffect(const plat::Vec2& point) {
  addFightEffect(point, 0, kBombEffectId);
  AudioManager::playBombExplosion();
}

void FightModule::addDispearEffect(FightActor* actor) {
  if (!actor) return;
  EffectSprite* effect = EffectSprite::createWithEffectId(actor->getDispearEffectId());
  if (!effect) return;
  effect->setPosition(actor->getPosition());
  effect->setRotation(actor->getActorRotation());
  // A z of -1 puts the effect beneath the units in the same layer, so it does not cover those
  // still standing.
  m_unitLayer->addChild(effect, -1);
  effect->play(1);
}

void FightModule::addTrackEffect(FightActor* actor) {
  if (!actor) return;
  const SWeaponEditData* edit = actor->getWeaponEdit();
  BattleManager* battle = BattleManager::Instance();
  FightActorTrack* track = FightActorTrack::create(edit ? edit->trackDis : 50,
                                                   StringUtil::Format("lvdai%d.png", battle ? battle->mapNum : 1));
  if (!track) return;
  plat::Vec2 at = actor->getPosition();
  // The track point is given relative to the body, so it goes through world coordinates to take in
  // the body's position and rotation. Without edit data or a body the actor's own position serves.
  if (edit && actor->getBody())
    at = m_unitLayer->convertToNodeSpace(
        actor->getBody()->convertToWorldSpace(plat::Vec2(edit->trackPointX, edit->trackPointY)));
  track->setPosition(at);
  track->setRotation(actor->getActorRotation());
  m_unitLayer->addChild(track, -1);
}

// The text rises on a curve and removes itself at the end. The control points lie straight above,
// so it does not drift sideways. With rise 80 and top 100 the second control point is above the
// end: the text climbs to about 84 and settles back to 80.
void FightModule::floatText(FightActor* actor, plat::Node* text, float seconds, float rise, float top, float scale) {
  const plat::Vec2 at = actor->getPosition();
  text->setPosition(at);
  m_effectLayer->addChild(text);
  plat::BezierConfig path;
  path.controlPoint1 = at + plat::Vec2(0, 50);
  path.controlPoint2 = at + plat::Vec2(0, top);
  path.endPosition = at + plat::Vec2(0, rise);
  text->runAction(plat::Sequence::create(
      plat::Spawn::create(plat::BezierTo::create(seconds, path), plat::ScaleTo::create(seconds, scale)),
      plat::CallFuncN::create(&removeNode)));
}

void FightModule::doHurtTxt(FightActor* actor, const std::string& text, bool crit) {
  auto* label = plat::ui::TextBMFont::create();
  if (!label) return;
  label->setFntFile(crit ? kCritFont : kHitFont);
  label->setString(text);
  floatText(actor, label, 0.8f, 80, 100, crit ? 1.5f : 1.2f);
}

void FightModule::doMissTxt(FightActor* actor) {
  plat::Sprite* miss = plat::Sprite::createWithSpriteFrameName(kMissFrame);
  if (!miss) return;
  floatText(actor, miss, 0.5f, 60, 80, 1.2f);
}

void FightModule::doDotTxt(FightActor* actor, int damage) {
  auto* label = plat::ui::TextBMFont::create();
  if (!label) return;
  label->setFntFile(kHitFont);
  label->setString(StringUtil::Format("-%d", damage));
  floatText(actor, label, 0.8f, 80, 100, 1.2f);
}

void FightModule::processDot(float) {
  BattleManager* battle = BattleManager::Instance();
  if (!battle) return;
  // The queue belongs to the battle manager and is emptied here by reference, so a tick is shown
  // once. This is display only: hit points are not touched, and ticks for units no longer found
  // are dropped with the rest.
  std::vector<SkillDebuff>& ticks = battle->getDotQueue();
  for (const SkillDebuff& tick : ticks)
    if (FightActor* target = m_actors->getActor(tick.targetId)) doDotTxt(target, tick.tickDamage);
  ticks.clear();
}

void FightModule::doPrintTxt(int64_t armyId, const std::string& text) {
  FightActor* actor = m_actors ? m_actors->getActor(armyId) : nullptr;
  if (!actor) return;
  plat::Label* label = plat::Label::createWithSystemFont(text, "", kPrintFontSize);
  if (!label) return;
  // The label is a child of the screen, not of the map, so it stays put when the map scrolls. That
  // is why the unit's position is converted through world coordinates.
  label->setPosition(convertToNodeSpace(m_unitLayer->convertToWorldSpace(actor->getPosition())));
  addChild(label);
  const plat::Vec2 end = actor->isAttacker() ? plat::Vec2(320, 150) : plat::Vec2(320, 1100);
  label->runAction(plat::Sequence::create(plat::MoveTo::create(0.5f, end), plat::DelayTime::create(1),
                                          plat::RemoveSelf::create()));
}

void FightModule::showStatusEffect(int64_t targetId, int skillId, bool buff) {
  FightActor* target = m_actors ? m_actors->getActor(targetId) : nullptr;
  if (!target || target->getHp() <= 0) return;
  // Marked before the effect is looked up: the icons are redrawn even when the skill has no effect
  // row or its effect id is 0.
  target->setBuffIconsDirty();
  const SoldierSkillTemplate* skill = tableRow<SoldierSkillTemplate>(skillId);
  const SoldierSkillEffectTemplate* look = skill ? tableRow<SoldierSkillEffectTemplate>(skill->effectType) : nullptr;
  const int effect = look ? (buff ? look->buffEffect : look->debuffEffect) : 0;
  if (effect != 0) addFightEffect(target->getPosition(), target->getActorRotation(), effect);
}

FightArmyTipView* FightModule::getArmyTipView() const {
  // A card that has taken itself off is still held in m_armyTip, so having a parent is what tells
  // whether it is on screen.
  return m_armyTip && m_armyTip->getParent() ? m_armyTip : nullptr;
}

bool FightModule::onFightTouchBegan(plat::Touch* touch) {
  m_mapLayer->onDragBegan(touch, nullptr);
  m_dragging = true;
  m_touchStart = touch->getLocation();
  // The finger takes over: a camera move still under way would pull the map against the drag.
  m_cameraMode = kCameraNone;
  return true;
}

void FightModule::onFightTouchMoved(plat::Touch* touch) {
  if (!m_dragging) return;
  m_mapLayer->onDragMove(touch, nullptr);
  m_mapBasePos = m_mapLayer->getPosition();
}

void FightModule::onFightTouchEnded(plat::Touch* touch) {
  if (!m_dragging) return;
  m_mapLayer->onDragEnd(touch, nullptr);
  m_dragging = false;
  // A short way between touch and release counts as a tap. The starting point is used, since that
  // is what the player aimed at before the finger slid.
  if ((touch->getLocation() - m_touchStart).length() < kTapDistance) onClick(m_touchStart);
}

void FightModule::onClick(const plat::Vec2& screenPoint) {
  const plat::Vec2 point = toUnitLayer(screenPoint);
  FightActor* actor = m_actors->getActorUnderPoint(point);
  // With an air force slot selected, the tap belongs to it and opens no unit card. For a targeted
  // aircraft it has to meet a living defender; other taps are ignored and the slot stays selected
  // for another try.
  if (const SBattleAirForceData* slot = slotAt(m_selectedSlot)) {
    if (!targetedAircraft(*slot))
      doAirforceUse(point, nullptr);
    else if (actor && !actor->isAttacker() && actor->getHp() > 0)
      doAirforceUse(point, actor);
    return;
  }
  if (!actor) return;
  dropPart(m_armyTip, true);
  m_armyTip = holdInBattleLayer(FightArmyTipView::create());
  if (!m_armyTip) return;
  m_armyTip->setPosition(plat::Vec2(kUnitCardX, kUnitCardY));
  m_armyTip->show(actor);
}

const SBattleAirForceData* FightModule::slotAt(int slot) const {
  const auto& slots = m_tally.attacker.airforces;
  // -1 is the value for no selection and fails this test, so callers can pass m_selectedSlot
  // without checking it first.
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
  return &slots[static_cast<std::size_t>(slot)];
}

void FightModule::doAirforceSelect(int slot) {
  const SBattleAirForceData* entry = slotAt(slot);
  if (!entry) return;
  // The old selection is given up before the uses are checked, so choosing a used-up slot leaves
  // nothing selected.
  doAirforceCancel(m_selectedSlot);
  if (entry->used >= entry->maxUses) return;
  m_selectedSlot = slot;
  ResponderManager::dispatch<kEventAirSlotSelected>(slot);
  if (entry->type == SBattleAirForceData::kParatroops)
    doAirBorneSelect(*entry);
  else
    doAirPlaneSelect(*entry);
}

void FightModule::doAirforceCancel(int slot) {
  if (!slotAt(slot)) return;
  // The release event goes out for a valid slot even when it is not the selected one; the
  // selection and the tip change just for the selected slot.
  ResponderManager::dispatch<kEventAirSlotReleased>(slot);
  if (slot != m_selectedSlot) return;
  m_selectedSlot = -1;
  if (m_airTip) m_airTip->setVisible(false);
}

void FightModule::doAirBorneSelect(const SBattleAirForceData&) {
  if (!m_airTip) return;
  m_airTip->setVisible(true);
  m_airTip->setType(AirForceTip::kDropParatroops);
}

void FightModule::doAirPlaneSelect(const SBattleAirForceData& slot) {
  if (!m_airTip) return;
  m_airTip->setVisible(true);
  m_airTip->setType(targetedAircraft(slot) ? AirForceTip::kPickTarget : AirForceTip::kPickArea);
}

void FightModule::doAirforceUse(const plat::Vec2& point, FightActor* target) {
  // Kept in a local because doAirforceCancel() sets m_selectedSlot to -1.
  const int selected = m_selectedSlot;
  const SBattleAirForceData* slot = slotAt(selected);
  if (!slot) return;
  if (slot->type == SBattleAirForceData::kParatroops) {
    addAirBorne(*slot, point);
  } else {
    // Leaves before anything is counted, so a targeted aircraft without a target costs no use.
    if (targetedAircraft(*slot) && !target) return;
    addAirPlaneTargetEffect(point);
    addAirPlaneEmitter(*slot, point, target ? target->getArmyId() : 0);
  }
  // Counted before the display is refreshed, so the bar can show the new number.
  ++m_tally.attacker.airforces[static_cast<std::size_t>(selected)].used;
  if (m_fightFace) m_fightFace->updateAirforceInfo();
  doAirforceCancel(selected);
}

void FightModule::addAirBorne(const SBattleAirForceData& slot, const plat::Vec2& point) {
  m_tally.paratroopUses.push_back(slot);
  const plat::Vec2 drop = m_actors->getAirBornePos2(point);
  // A use whose paratroops cannot be made stays counted.
  FightActor* actor = m_actors->createAirBorne(&m_tally.paratroopUses.back());
  if (auto* paratroops = dynamic_cast<AirBorneActor*>(actor)) {
    if (BattleManager* battle = BattleManager::Instance()) {
      battle->initPassives(paratroops, paratroops->getPassiveSkills());
      battle->initAirborneHalos(paratroops, paratroops->getHaloSkills());
    }
  }
  if (actor) {
    actor->setPosition(drop);
    actor->resetRotation(FightConfig::Get().FIGHT_ATTACK_INIT_ROTATION);
    m_unitLayer->addChild(actor);
    actor->setActorUIVisible(m_actorsUIVisible);
    actor->addAppearAction();
  }
  // The drop is shown even when no unit could be made. Both halves run at the battle's speed
  // factor, one below the units and one above them.
  if (CSBOnceAnimation* down = CSBAnimationUtil::playAniOnce(kDropDownPath, m_groundLayer, true, m_speedFactor))
    down->setPosition(drop);
  if (CSBOnceAnimation* up = CSBAnimationUtil::playAniOnce(kDropUpPath, m_effectLayer, true, m_speedFactor))
    up->setPosition(drop);
  addScreenShake(kShakeLight);
  AudioManager::playAirbornerThrow();
  BattleManager* battle = BattleManager::Instance();
  if (actor && battle && battle->getBattleType() == kTypeTutorial)
    moveToGuidePos(drop, kUnitCardX, kUnitCardY);
}

void FightModule::addAirPlaneEmitter(const SBattleAirForceData& slot, const plat::Vec2& point, int64_t targetId) {
  m_tally.aircraftUses.push_back(slot);
  m_actors->addAirPlaneEmitter(slot, point, targetId);
}

void FightModule::addAirPlane(AirPlaneEmitter* emitter, const SBattleAirForceData&, const plat::Vec2& point,
                              int64_t targetId) {
  AirPlaneActor* plane = emitter ? emitter->makePlane(*m_actors, targetId) : nullptr;
  if (!plane) return;
  m_airLayer->addChild(plane);
  plane->start(point, kMapWidth, kMapHeight);
}

void FightModule::addAirPlaneTargetEffect(const plat::Vec2& point) {
  if (CSBOnceAnimation* mark = CSBAnimationUtil::playAniOnce(kTargetAttackPath, m_topLayer, true, m_speedFactor))
    mark->setPosition(point);
}

// The strike's damage travels with the bomb, which takes the hits along; this method only drops it
// and marks the targets still alive at this moment.
void FightModule::doBombPlaneFire(const plat::Vec2& point, BomePlaneActor* bomber) {
  std::vector<SHurtData> hits;
  if (!BattleHits::bombRun(hits, bomber, point)) return;
  PlaneBomb* bomb = PlaneBomb::create();
  if (!bomb) {
    plat::log("[FightModule::doBombPlaneFire] no bomb effect: the strike of %lld is lost",
              static_cast<long long>(bomber->getArmyId()));
    return;
  }
  bomb->setPosition(point);
  m_effectLayer->addChild(bomb);
  bomb->start(hits);
  for (const SHurtData& hit : hits) {
    const FightActor* target = m_actors->getActor(hit.targetId);
    if (target && target->getHp() > 0) addAirPlaneTargetEffect(target->getPosition());
  }
}

void FightModule::doBattlePlaneFire(const plat::Vec2&, BattlePlaneActor* fighter) {
  std::vector<SHurtData> hits;
  if (!fighter || !BattleHits::fighterRun(hits, fighter, m_actors->getActor(fighter->getTargetId()))) return;
  // A fighter has no bullet or bomb to carry its hits, so they take effect in this same call.
  for (SHurtData& hit : hits) doActorHurt(hit);
}

void FightModule::showWarningMark(int key, int radius, const plat::Vec2& point) {
  AudioManager::playPlaneWarning();
  CSBOnceAnimation* mark = CSBAnimationUtil::playAniOnce(kWarningMarkPath, m_groundLayer, false);
  if (!mark) return;
  mark->setPosition(point);
  // The diameter is divided by 400, so a radius of 200 gives scale 1 and a radius of 100 gives
  // 0.5.
  mark->setScale(static_cast<float>(radius) * 2 / 400);
  mark->retain();
  auto found = m_warningMarks.find(key);
  if (found != m_warningMarks.end()) {
    found->second->release();
    found->second = mark;
  } else {
    m_warningMarks.emplace(key, mark);
  }
}

void FightModule::removeWarningMark(int key) {
  auto found = m_warningMarks.find(key);
  if (found == m_warningMarks.end()) return;
  found->second->removeFromParent();
  found->second->release();
  m_warningMarks.erase(found);
}

// The end of the way for a hit: it wakes siege defenders, is settled by BattleHits::arrive()
// together with m_tally, and becomes numbers, effects, sounds and shakes on the screen.
void FightModule::doActorHurt(SHurtData& hit) {
  // Comes before the target is looked at, so a first shot that misses or finds its target gone
  // rouses the defenders too.
  if (!m_defendersStarted) {
    m_defendersStarted = true;
    m_actors->beginDefFight();
    m_actors->beginCityDefFight();
  }
  FightActor* target = m_actors->getActor(hit.targetId);
  // A target may have fallen while the bullet was on its way. Such a hit is dropped before
  // arrive(), so it does not enter the tally.
  if (!target || target->getHp() <= 0) return;
  if (!BattleHits::arrive(hit, &m_tally)) {
    AudioManager::playAttackMiss();
    doMissTxt(target);
    return;
  }
  doHurtTxt(target, StringUtil::Format("-%d", hit.hurt), hit.crit);
  // Hit points are read again after arrive(), which decides between the hit effect and the death
  // effect with its heavy shake.
  if (target->getHp() > 0) {
    if (hit.hurtEffectId != 0) addFightEffect(target->getPosition(), target->getActorRotation(), hit.hurtEffectId);
    if (hit.crit) addScreenShake(kShakeLight);
  } else {
    addFightEffect(target->getPosition(), target->getActorRotation(), target->getDeadEffectId());
    addScreenShake(kShakeHeavy);
    if (!target->getDieSound().empty()) AudioManager::playArmyDead(target->getDieSound());
  }
  // The extra part of a critical hit floats up as a number of its own: hurt 120 with critExtra 30
  // shows -120 and then -30, not -150.
  if (hit.crit && hit.critExtra > 0) doHurtTxt(target, StringUtil::Format("-%d", hit.critExtra), true);
}

}  // namespace zarn
