/*
 * Turns an army record and its look data into a ground unit's figure and steers that figure. The
 * create calls fill the actor before it is initialised, because init takes the picture id from the
 * soldier row and gives up without row or look data. On a process call the base class runs first;
 * then the hull, and on a tank also the turret, takes a step of dt times the turn speed toward its
 * wanted heading.
 */
#include "battle/actor/RegularArmyActor.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleManager.h"
#include "battle/BattleRecorder.h"
#include "battle/FightConfig.h"
#include "battle/skill/SkillMgr.h"
#include "battle/actor/ActorMath.h"
#include "core/CalculateUtil.h"
#include "core/ResManager.h"
#include "data/DataManager.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/TemplateDataUtil.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

namespace zarn {

// Skills of equal priority keep their shuffled order because the sort is stable: priorities 3, 5,
// 5 end as 5, 5, 3, with the two fives in random order.
void shuffleSkills(std::vector<SBattleSkillData>& skills) {
  shuffleList(skills);
  std::stable_sort(skills.begin(), skills.end(),
                   [](const SBattleSkillData& a, const SBattleSkillData& b) { return a.pri > b.pri; });
}

RegularArmyActor::~RegularArmyActor() = default;

template <typename Actor>
Actor* RegularArmyActor::createWith(BattleArmyData* army, SWeaponEditData* edit) {
  auto* actor = new Actor();
  actor->setArmyData(army);
  actor->setWeaponEditData(edit);
  return initialisedActor(actor);
}

// The record is kept by pointer and hurt writes to it, so it must outlive the actor. The other
// values are copies that later changes to the record do not reach. Null changes just the pointer;
// without a soldier row the template values stay as they were, and init then refuses the actor.
void RegularArmyActor::setArmyData(BattleArmyData* army) {
  m_army = army;
  if (!army) return;
  m_armyId = army->uuid;
  m_templateId = army->tid;
  m_kindCode = 1;
  m_hp = army->cur_hp;
  m_totalHp = army->tot_hp;
  m_hit = army->hit;
  m_crit = army->crt;
  m_armor = army->amr;
  m_damage = army->dmg;
  m_attackInterval = army->a_spd;
  m_moveSpeed = m_baseMoveSpeed = army->m_spd;
  m_turnSpeed = m_turnSpeed2 = m_baseTurnSpeed = army->t_spd;
  m_attackRange = army->rng;
  m_troopNum = army->num;
  const SoldierTemplate* row = army->soldier;
  if (!row) return;
  m_attackSpeedFactor = row->attackSpeed;
  m_effectType = row->effectType;
  m_category = row->category;
  m_soldierType = row->soldierType;
  m_quality = row->quality;
  m_counters[0] = {row->srCategory1, row->srType1, row->srRatio1};
  m_counters[1] = {row->srCategory2, row->srType2, row->srRatio2};
  m_counters[2] = {row->srCategory3, row->srType3, row->srRatio3};
  TemplateDataUtil::getFireAndDieSounds(m_category, m_soldierType, m_fireSound, m_dieSound);
  m_name = row->name;
}

bool RegularArmyActor::init() {
  if (!m_army || !m_army->soldier) {
    plat::log("[RegularArmyActor::init] army %lld has no soldier row", m_army ? static_cast<long long>(m_army->uuid) : 0LL);
    return false;
  }
  if (!m_weaponEdit) {
    // Without look data (not even the file's record 0) the picture has no anchor or tie points.
    plat::log("[RegularArmyActor::init] army %lld has no look data for picture %d", static_cast<long long>(m_army->uuid),
              m_army->soldier->combatImageId);
    return false;
  }
  if (!FightActor::init()) return false;
  return buildFigure(ResManager::ArmyFightImage(m_army->soldier->combatImageId));
}

void RegularArmyActor::turnHull(float dt) {
  if (m_actorRotation == m_moveRotation) return;
  m_actorRotation = CalculateUtil::GetNextRotation(m_actorRotation, m_moveRotation, dt * m_turnSpeed);
  setActorRotation(m_actorRotation);
}

void RegularArmyActor::process(float dt) { FightActor::process(dt); }

// The copy into the record comes after the base class has dealt with the hit; taken earlier, it
// would hold the hit points from before it.
void RegularArmyActor::hurt(const SHurtData& h) {
  FightActor::hurt(h);
  if (m_army) m_army->cur_hp = m_hp;
}

// Shuffles a copy, so the record keeps its own order. Recording comes last, so that the recorder
// gets the shuffled order. Without active skills the pending list is left untouched.
void RegularArmyActor::generateSkillList() {
  if (!m_army || m_army->activeSkills.empty()) return;
  m_pendingSkills = m_army->activeSkills;
  shuffleSkills(m_pendingSkills);
  if (BattleManager* battle = BattleManager::Instance())
    if (BattleRecorder* recorder = battle->getRecorder()) recorder->recordSkillList(m_armyId, m_pendingSkills);
}

CarActor* CarActor::create(BattleArmyData* army, SWeaponEditData* edit) { return createWith<CarActor>(army, edit); }

CarActor::~CarActor() = default;

bool CarActor::init() { return RegularArmyActor::init(); }

void CarActor::process(float dt) {
  RegularArmyActor::process(dt);
  turnHull(dt);
}

// A car's shot leaves from the body's tie point, given in the body's own coordinates; the
// conversion brings in the position and rotation of the figure.
plat::Vec2 CarActor::getFirePoint() const {
  const SWeaponEditData& edit = editOrDefaults(m_weaponEdit);
  return m_body ? m_body->convertToWorldSpace(plat::Vec2(edit.tiePointX, edit.tiePointY)) : FightActor::getFirePoint();
}

TankActor* TankActor::create(BattleArmyData* army, SWeaponEditData* edit) { return createWith<TankActor>(army, edit); }

TankActor::~TankActor() = default;

// The base init must come first, since it makes the body that carries the turret.
bool TankActor::init() {
  if (!RegularArmyActor::init()) return false;
  const int turretImage = m_army->soldier->turretImageId;
  m_turret = plat::Sprite::createWithSpriteFrameName(ResManager::ArmyFightImage(turretImage));
  if (!m_turret) return false;
  DataManager* data = DataManager::Instance();
  m_turretEdit = data ? data->getWeaponEditData(turretImage) : nullptr;
  const SWeaponEditData& turret = editOrDefaults(m_turretEdit);
  const SWeaponEditData& body = editOrDefaults(m_weaponEdit);
  m_turret->setAnchorPoint(plat::Vec2(turret.anchorX, turret.anchorY));
  // The body's tie point is the turret's mount. As a child of the body the turret turns with the
  // hull, so its own rotation is relative to the hull.
  m_turret->setPosition(body.tiePointX, body.tiePointY);
  m_body->addChild(m_turret);
  return true;
}

// The turret's heading in the battle: a hull at 350 with the turret at 20 aims at 10.
float TankActor::aim() const { return CalculateUtil::NormalizeRotation(m_actorRotation + m_turretRotation); }

void TankActor::process(float dt) {
  RegularArmyActor::process(dt);
  const float step = dt * m_turnSpeed;
  float currentAim = aim();
  if (getFSMState() == kStateAttack && currentAim != m_fightRotation) {
    // While attacking, the hull helps the turret to aim. The move rotation is set along with it,
    // so that the hull does not swing back to an old heading afterwards.
    m_actorRotation = m_moveRotation = CalculateUtil::GetNextRotation(m_actorRotation, m_fightRotation, step);
    setActorRotation(m_actorRotation);
    // The hull has just carried the turret round, so the aim is read again.
    currentAim = aim();
  } else if (m_actorRotation != m_moveRotation) {
    m_actorRotation = CalculateUtil::GetNextRotation(m_actorRotation, m_moveRotation, step);
    setActorRotation(m_actorRotation);
  }
  if (currentAim != m_fightRotation) {
    // The target is relative to the hull: for a fight rotation of 100 and a hull at 40 the turret
    // heads for 60.
    m_turretRotation = CalculateUtil::GetNextRotation(
        m_turretRotation, CalculateUtil::NormalizeRotation(m_fightRotation - m_actorRotation), step);
    if (m_turret) m_turret->setRotation(m_turretRotation);
  }
}

void TankActor::resetRotation(float r) {
  FightActor::resetRotation(r);
  if (m_turret) m_turret->setRotation(0);
}

void TankActor::setFightRotation(float r) { m_fightRotation = r; }

void TankActor::setMoveRotation(float r) { m_moveRotation = CalculateUtil::NormalizeRotation(r); }

// Expects 0 to 255; the cast wraps other values, so 256 would come out as 0.
void TankActor::setActorAlpha(int alpha) {
  if (m_body) m_body->setOpacity(static_cast<unsigned char>(alpha));
  if (m_turret) m_turret->setOpacity(static_cast<unsigned char>(alpha));
}

// The combined aim decides, not the hull: a hull at 30 with its turret at 70 is on target for a
// fight rotation of 100.
bool TankActor::getFireReady() const { return std::fabs(m_fightRotation - aim()) < FightConfig::Get().FIRE_ROTATION_THRESHOLD; }

float TankActor::getFireRatation() const { return aim(); }

// Uses the turret's own tie point as the muzzle; the body's tie point is where the turret sits.
plat::Vec2 TankActor::getFirePoint() const {
  const SWeaponEditData& edit = editOrDefaults(m_turretEdit);
  return m_turret ? m_turret->convertToWorldSpace(plat::Vec2(edit.tiePointX, edit.tiePointY)) : FightActor::getFirePoint();
}

}  // namespace zarn
