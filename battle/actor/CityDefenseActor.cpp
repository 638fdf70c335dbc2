/*
 * Turns a siege's defence records into fixed actors and writes their remaining hit points back.
 * createWith fills an actor from its record before initialising it, and init then builds the body
 * picture, the collision radius, the rotation and the position. The turret adds a gun sprite on
 * top of the body and turns it in process, while firing asks for its aim and muzzle point. Record
 * and look data are held as plain pointers, so they must outlive the actor.
 */
#include "battle/actor/CityDefenseActor.h"

#include <cmath>

#include "battle/FightConfig.h"
#include "battle/actor/ActorMath.h"
#include "core/CalculateUtil.h"
#include "core/ResManager.h"
#include "data/template/DefenseTemplates.h"
#include "data/template/TemplateDataUtil.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

namespace zarn {

namespace {

// Divides the row's accuracy and crit into fractions: 500 becomes 0.2.
constexpr float kRatioScale = 2500;
constexpr float kTurnSpeed = 30;
constexpr float kDisplayOffsetY = 10;

}  // namespace

CityDefenseActor::~CityDefenseActor() = default;

// The record and the look data go in first, since init refuses an actor that lacks either.
template <typename Actor>
Actor* CityDefenseActor::createWith(SBattleDefenseData* record, SWeaponEditData* edit, int64_t id) {
  auto* actor = new Actor();
  actor->setDefenseData(record);
  actor->m_weaponEdit = edit;
  actor->m_armyId = id;
  return initialisedActor(actor);
}

// Copies what it can and stops at the first missing piece: without a record nothing is set,
// without a defence row the hit points and damage are set but range, interval and counters keep
// their defaults. init rejects both cases.
void CityDefenseActor::setDefenseData(SBattleDefenseData* record) {
  m_record = record;
  if (!record) return;
  m_templateId = record->tid;
  m_kindCode = kMainDefense;
  m_hp = record->cur_hp;
  m_totalHp = record->tot_hp;
  m_armor = record->amr;
  m_damage = record->dmg;
  m_moveSpeed = 0;
  m_baseMoveSpeed = 1.0f;
  m_turnSpeed = m_baseTurnSpeed = kTurnSpeed;
  m_turnSpeed2 = 0;
  m_troopNum = 1;
  m_soldierType = 0;
  m_quality = 0;
  if (const DefenseShowData* show = record->show) {
    m_deadEffectId = show->deadEffect;
    m_dispearEffectId = show->dispearEffect;
  }
  const DefenseTemplate* row = record->defense;
  if (!row) return;
  m_hit = row->accuracy / kRatioScale;
  m_crit = row->crit / kRatioScale;
  m_attackInterval = m_attackSpeedFactor = row->attackSpeed;
  m_attackRange = row->attackRange;
  m_effectType = row->effectType;
  m_category = row->category;
  m_counters[0] = {row->srCategory1, row->srType1, row->srRatio1};
  m_counters[1] = {row->srCategory2, row->srType2, row->srRatio2};
  m_counters[2] = {row->srCategory3, row->srType3, row->srRatio3};
  TemplateDataUtil::getFireAndDieSounds(row->category, row->type, m_fireSound, m_dieSound);
  m_name = row->name;
  m_level = row->level;
}

bool CityDefenseActor::init() {
  if (!m_record || !m_record->defense || !m_record->show) {
    plat::log("[CityDefenseActor::init] defence %d has no defence or display row", m_record ? m_record->tid : 0);
    return false;
  }
  const int picture = m_record->show->combatImageId;
  if (!m_weaponEdit) {
    plat::log("[CityDefenseActor::init] defence %d has no look data for picture %d", m_record->tid, picture);
    return false;
  }
  // The base init needs the fight screen and a state machine; buildWeaponLayer must succeed before
  // the body is added, as it makes the layer that holds it.
  if (!FightActor::init() || !buildWeaponLayer()) return false;
  m_body = plat::Sprite::createWithSpriteFrameName(ResManager::ArmyDefenseImage(picture));
  if (!m_body) {
    plat::log("[CityDefenseActor::init] defence %d has no picture %d", m_record->tid, picture);
    return false;
  }
  m_body->setAnchorPoint(plat::Vec2(m_weaponEdit->anchorX, m_weaponEdit->anchorY));
  m_weaponLayer->addChild(m_body);
  m_uiOffset = plat::Vec2(0, kDisplayOffsetY);
  const plat::Size body = m_body->getContentSize();
  // Each side of the shadow size falls back to the body picture on its own when it is 1 or less. A
  // shadow of 0 x 80 on a 100 x 60 picture is measured as 100 x 80.
  m_collisionRadius = CalculateUtil::GetCollisionRadius(
      plat::Size(m_weaponEdit->shadowWidth > 1 ? m_weaponEdit->shadowWidth : body.width,
                 m_weaponEdit->shadowHeight > 1 ? m_weaponEdit->shadowHeight : body.height));
  const DefenseShowData& show = *m_record->show;
  // For a turret this reaches its override while the gun sprite does not exist yet, which is why
  // that override checks m_turret.
  resetRotation(show.rotation);
  setPosition(show.bMove ? plat::Vec2(show.toX, show.toY) : plat::Vec2(show.fromX, show.fromY));
  return true;
}

void CityDefenseActor::process(float dt) { FightActor::process(dt); }

void CityDefenseActor::hurt(const SHurtData& h) {
  FightActor::hurt(h);
  // Runs after the base has clamped the value, so the record never receives negative hit points
  // from here.
  if (m_record) m_record->cur_hp = m_hp;
}

plat::Vec2 CityDefenseActor::bodyTiePoint() const {
  const SWeaponEditData& edit = editOrDefaults(m_weaponEdit);
  // Without a body picture the actor's own origin serves as the fire point.
  return m_body ? m_body->convertToWorldSpace(plat::Vec2(edit.tiePointX, edit.tiePointY)) : FightActor::getFirePoint();
}

FortDefenseActor* FortDefenseActor::create(SBattleDefenseData* record, SWeaponEditData* edit, int64_t id) {
  return createWith<FortDefenseActor>(record, edit, id);
}

FortDefenseActor::~FortDefenseActor() = default;

bool FortDefenseActor::init() { return CityDefenseActor::init(); }

plat::Vec2 FortDefenseActor::getFirePoint() const { return bodyTiePoint(); }

TurretDefenseActor* TurretDefenseActor::create(SBattleDefenseData* record, SWeaponEditData* edit, int64_t id) {
  return createWith<TurretDefenseActor>(record, edit, id);
}

TurretDefenseActor::~TurretDefenseActor() = default;

bool TurretDefenseActor::init() {
  // Has to come first: it creates m_body, which carries the gun, and checks the display row and
  // look data used below.
  if (!CityDefenseActor::init()) return false;
  const int picture = m_record->show->turretImageId;
  m_turret = plat::Sprite::createWithSpriteFrameName(ResManager::ArmyDefenseImage(picture));
  if (!m_turret) {
    plat::log("[TurretDefenseActor::init] defence %d has no turret picture %d", m_record->tid, picture);
    return false;
  }
  DataManager* data = DataManager::Instance();
  // The gun may lack look data of its own; defaults then supply its anchor and tie point.
  m_turretEdit = data ? data->getWeaponEditData(picture) : nullptr;
  const SWeaponEditData& turret = editOrDefaults(m_turretEdit);
  m_turret->setAnchorPoint(plat::Vec2(turret.anchorX, turret.anchorY));
  // The gun's pivot sits on the hull's tie point. As a child of the body it inherits the hull's
  // rotation, so m_turretRotation is relative to the hull.
  m_turret->setPosition(m_weaponEdit->tiePointX, m_weaponEdit->tiePointY);
  m_body->addChild(m_turret);
  return true;
}

// World direction of the gun: a hull at 90 with the gun at 30 aims at 120.
float TurretDefenseActor::aim() const { return CalculateUtil::NormalizeRotation(m_actorRotation + m_turretRotation); }

void TurretDefenseActor::process(float dt) {
  CityDefenseActor::process(dt);
  if (aim() == m_fightRotation) return;
  // The wanted world rotation is first made relative to the hull. With the hull at 90 and a fight
  // rotation of 120 the gun heads for 30, and a turn speed of 30 with a dt of 0.1 allows a step of
  // 3.
  m_turretRotation = CalculateUtil::GetNextRotation(
      m_turretRotation, CalculateUtil::NormalizeRotation(m_fightRotation - m_actorRotation), m_turnSpeed * dt);
  if (m_turret) m_turret->setRotation(m_turretRotation);
}

void TurretDefenseActor::resetRotation(float r) {
  FightActor::resetRotation(r);
  // The base has just set m_turretRotation to 0, so the sprite has to follow.
  if (m_turret) m_turret->setRotation(0);
}

void TurretDefenseActor::setActorAlpha(int alpha) {
  if (m_body) m_body->setOpacity(static_cast<unsigned char>(alpha));
  if (m_turret) m_turret->setOpacity(static_cast<unsigned char>(alpha));
}

bool TurretDefenseActor::getFireReady() const {
  // Tests the gun's aim, because the base version compares the hull, which stays put here.
  return std::fabs(m_fightRotation - aim()) < FightConfig::Get().FIRE_ROTATION_THRESHOLD;
}

plat::Vec2 TurretDefenseActor::getFirePoint() const {
  const SWeaponEditData& edit = editOrDefaults(m_turretEdit);
  // Uses the gun's tie point, so the muzzle follows the gun as it turns; without a gun sprite the
  // hull's tie point stands in.
  return m_turret ? m_turret->convertToWorldSpace(plat::Vec2(edit.tiePointX, edit.tiePointY)) : bodyTiePoint();
}

}  // namespace zarn
