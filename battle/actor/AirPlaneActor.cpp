/*
 * Flies an aircraft from below the field over its target and past the top, striking once on the
 * way. The launch fixes the start, the heading and the distance to the called point; each frame
 * then tests for the strike, adjusts the speed, moves the plane and ends the flight once it is far
 * enough up. The two kinds differ in when they strike and whether they steer, and hand the strike
 * itself to the fight module. Skill queries go to the emitter when there is one, so planes of one
 * call draw on one list.
 */
#include "battle/actor/AirPlaneActor.h"

#include <cmath>

#include "battle/actor/ActorManager.h"
#include "battle/actor/ActorMath.h"
#include "battle/actor/AirPlaneEmitter.h"
#include "battle/actor/EffectSprite.h"
#include "battle/actor/IFightModule.h"
#include "core/AudioManager.h"
#include "core/CalculateUtil.h"
#include "core/ResManager.h"
#include "data/DataManager.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/TemplateDataUtil.h"
#include "platform/Log.h"
#include "platform/PortableMath.h"
#include "platform/Sprite.h"

namespace zarn {

namespace {

constexpr float kRatioScale = 2500;
constexpr int kLightShadow = 51;
constexpr int kHeavyShadow = 52;

}  // namespace

AirPlaneActor::~AirPlaneActor() = default;

void AirPlaneActor::setAirForceData(const SBattleAirForceData& record) {
  m_record = record;
  const AirPlaneTemplate* row = record.aircraft;
  // Without a row the values stay at their defaults, and init later fails on the same missing row.
  if (!row) return;
  m_templateId = record.tid;
  m_kindCode = kMainAirPlane;
  // One hit point serves as a flag: the plane is in flight while it is 1, and process sets it to 0
  // when the flight ends.
  m_hp = m_totalHp = 1;
  m_hit = row->accuracy / kRatioScale;
  m_crit = row->crit / kRatioScale;
  m_damage = row->damage;
  m_attackInterval = m_attackSpeedFactor = 1.0f;
  m_troopNum = 1;
  m_attackRange = row->damageRadius;
  setRowValues(*row, 0);
}

bool AirPlaneActor::init() {
  const AirPlaneTemplate* row = m_record.aircraft;
  if (!row) {
    plat::log("[AirPlaneActor::init] support %d has no aircraft row", m_record.tid);
    return false;
  }
  // No state machine: only the engine layer's own set-up.
  if (!plat::Layer::init()) return false;
  m_fightModule = IFightModule::Find();
  DataManager* data = DataManager::Instance();
  m_weaponEdit = data ? data->getWeaponEditData(row->combatImageId) : nullptr;
  if (!m_weaponEdit) {
    plat::log("[AirPlaneActor::init] aircraft %d have no look data for picture %d", m_record.tid, row->combatImageId);
    return false;
  }
  setContentSize(plat::Size(0, 0));
  const std::string planeFrame = ResManager::AirPlaneImage(row->combatImageId);
  const std::string shadowFrame = ResManager::AirPlaneShadow(row->soldierType == 1 ? kLightShadow : kHeavyShadow);
  m_plane = plat::Sprite::createWithSpriteFrameName(planeFrame);
  m_planeShadow = plat::Sprite::createWithSpriteFrameName(shadowFrame);
  if (!m_plane || !m_planeShadow) {
    plat::log("[AirPlaneActor::init] aircraft %d: picture %s or shadow %s missing", m_record.tid, planeFrame.c_str(),
              shadowFrame.c_str());
    return false;
  }
  // Plane and shadow share one anchor because aimAt gives both the same rotation; with different
  // anchors they would swing apart in a turn.
  const plat::Vec2 anchor(m_weaponEdit->anchorX, m_weaponEdit->anchorY);
  m_plane->setAnchorPoint(anchor);
  m_planeShadow->setAnchorPoint(anchor);
  m_plane->setPosition(plat::Vec2(0, 0));
  m_planeShadow->setPosition(plat::Vec2(kShadowX, kShadowY));
  addChild(m_planeShadow);
  addChild(m_plane);
  AudioManager::playPlaneFly();
  return true;
}

// Scales the direction to the given speed and turns both pictures along it: (3, 4) at 750 becomes
// a velocity of (450, 600). A zero direction gives zero velocity instead of a division by zero.
void AirPlaneActor::aimAt(const plat::Vec2& direction, float speed) {
  const float length = direction.length();
  m_velocity = length > 0 ? direction * (speed / length) : plat::Vec2();
  m_rotation = CalculateUtil::AngleToRotation(plat::atan2Portable(m_velocity.y, m_velocity.x));
  if (m_plane) m_plane->setRotation(m_rotation);
  if (m_planeShadow) m_planeShadow->setRotation(m_rotation);
}

void AirPlaneActor::start(const plat::Vec2& point, float width, float height) {
  m_startPos = plat::Vec2(CalculateUtil::Random(0, width, 0), kStartY);
  setPosition(m_startPos);
  m_approach = distanceOf(point, m_startPos);
  // The limit counts from the start at y -300, not from the field's edge: a field 1900 high gives
  // 2500, so the flight ends above y 2200, 300 past the top.
  m_flightLimit = height + kFlightOver;
  aimAt(point - m_startPos, kSpeed);
}

void AirPlaneActor::process(float dt) {
  // A finished plane does nothing more, so its end is reported to the emitter only once.
  if (m_hp == 0) return;
  // The attack test comes before the speed update because it may re-aim the plane at full speed;
  // updateSpeed then puts the slowed speed back before the move.
  if (!m_attacked) checkAttack();
  updateSpeed(dt);
  setPosition(getPosition() + m_velocity * dt);
  if (std::fabs(getPositionY() - m_startPos.y) <= m_flightLimit) return;
  m_hp = 0;
  m_dead = true;
  if (m_emitter) m_emitter->onPlaneEnd();
}

std::vector<SBattleSkillData>& AirPlaneActor::getSkillDatas() {
  return m_emitter ? m_emitter->getSkillDatas() : FightActor::getSkillDatas();
}

void AirPlaneActor::eraseFirstSkill() {
  if (m_emitter)
    m_emitter->eraseFirstSkill();
  else
    FightActor::eraseFirstSkill();
}

void AirPlaneActor::updateNextSkill(const std::vector<SkillToNextSkillData>& updates) {
  if (m_emitter)
    m_emitter->updateNextSkill(updates);
  else
    FightActor::updateNextSkill(updates);
}

// --- BomePlaneActor ---

BomePlaneActor* BomePlaneActor::create(const SBattleAirForceData& record, int64_t id) {
  auto* plane = new BomePlaneActor();
  plane->setAirForceData(record);
  plane->setArmyId(id);
  return initialisedActor(plane);
}

BomePlaneActor::~BomePlaneActor() = default;

void BomePlaneActor::checkAttack() {
  // Measures the way flown from the start, not the gap to the point, so a long frame that carries
  // the plane over the point still releases the bomb.
  if (distanceOf(getPosition(), m_startPos) < m_approach) return;
  m_attacked = true;
  if (m_fightModule) m_fightModule->doBombPlaneFire(getPosition(), this);
}

// --- BattlePlaneActor ---

BattlePlaneActor* BattlePlaneActor::create(const SBattleAirForceData& record, int64_t id, int64_t targetId) {
  auto* plane = new BattlePlaneActor();
  plane->setAirForceData(record);
  plane->setArmyId(id);
  plane->m_targetId = targetId;
  return initialisedActor(plane);
}

BattlePlaneActor::~BattlePlaneActor() = default;

void BattlePlaneActor::checkAttack() {
  const ActorManager* actors = ActorManager::Instance();
  // The target is looked up by id every frame rather than kept as a pointer, so one dropped from
  // the registry reads as null.
  FightActor* target = actors && m_targetId != 0 ? actors->getActor(m_targetId) : nullptr;
  if (!target) {
    // The target has left the field: the plane flies on without a strike.
    m_attacked = true;
    return;
  }
  const plat::Vec2 offset = target->getPosition() - getPosition();
  aimAt(offset, kSpeed);
  const float d = offset.length();
  // Slowing begins under 450 and the strike comes at 300 or less. With a standing target and short
  // frames, the plane covers those 150 in about a quarter of a second, so it strikes while still
  // braking.
  if (d > kStrikeDistance) {
    if (d < kSlowDistance && !m_slowing) m_slowing = true;
    return;
  }
  m_attacked = true;
  if (const SoldierEffectTemplate::Store* looks = SoldierEffectTemplate::Instance()) {
    const SoldierEffectTemplate* look = looks->get(m_effectType);
    const SWeaponEditData& edit = editOrDefaults(m_weaponEdit);
    const plat::Vec2 ties[2] = {plat::Vec2(edit.tiePointX, edit.tiePointY), plat::Vec2(edit.tiePointX2, edit.tiePointY2)};
    for (const plat::Vec2& tie : ties) {
      // A missing look or flash skips only the effect; the strike below goes ahead all the same.
      EffectSprite* flash = look && m_plane ? EffectSprite::createWithEffectId(look->attackEffectId) : nullptr;
      if (!flash) continue;
      flash->setPosition(tie);
      m_plane->addChild(flash);
      flash->play(1);
    }
  }
  if (m_fightModule) m_fightModule->doBattlePlaneFire(getPosition(), this);
}

float BattlePlaneActor::slowSpeedAt(float t) {
  if (t <= 0.5f) return kSpeed - 1200 * t;
  if (t <= 1.5f) return 150;
  if (t <= 2) return kSpeed - 1200 * (2 - t);
  return kSpeed;
}

void BattlePlaneActor::updateSpeed(float dt) {
  if (!m_slowing) return;
  m_slowTimer += dt;
  // Cleared before the last aimAt, which still runs with a timer above 2 and so leaves the plane
  // at exactly full speed.
  if (m_slowTimer > 2) m_slowing = false;
  // Reusing the velocity as direction changes only the speed, so after the strike, when nothing
  // steers any more, the plane keeps its heading while it speeds up.
  aimAt(m_velocity, slowSpeedAt(m_slowTimer));
}

}  // namespace zarn
