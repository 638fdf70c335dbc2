/*
 * Runs the behaviour shared by the battle's actors: states, firing, damage, rotation, skills and
 * the figure on screen. process advances the state machine and the two small animations, while
 * fire and hurt hand shots to the fight screen and deaths to the battle manager. Targets are kept
 * as ids and looked up in the registry at each use, so a target that is gone shows up as null.
 * init must succeed before an actor can act, since the state machine is made there.
 */
#include "battle/actor/FightActor.h"

#include <cmath>

#include "battle/BattleManager.h"
#include "battle/FightConfig.h"
#include "battle/actor/ActorMath.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/EffectSprite.h"
#include "battle/actor/FightActorFSM.h"
#include "battle/actor/FightActorUI.h"
#include "battle/actor/IFightModule.h"
#include "core/CalculateUtil.h"
#include "data/SoldierModel.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

// Null both when no fight module is open and when the open one does not implement this interface.
IFightModule* IFightModule::Find() { return dynamic_cast<IFightModule*>(ModuleManager::GetFightModule()); }

FightActor::FightActor(int mainType, int subType) : m_mainType(mainType), m_subType(subType) {}

FightActor::~FightActor() = default;

bool FightActor::init() {
  if (!plat::Layer::init()) return false;
  m_fightModule = IFightModule::Find();
  if (!m_fightModule) {
    plat::log("[BattleActor::init] FightModule is nullptr!!!");
    return false;
  }
  m_fsm.reset(ActorFSMFactory::GetFSM(this));
  if (!m_fsm) {
    plat::log("[BattleActor::init] FSM is nullptr!!!");
    return false;
  }
  m_fsm->startFSM();
  return true;
}

void FightActor::process(float dt) {
  if (m_fsm) {
    // Counted before the state runs, so an attack in this tick already sees the new cooldown time.
    m_fireTimer += dt;
    m_fsm->doFSMState(dt);
    processFireAction(dt);
    processAppearAction(dt);
  }
  // The flag stays set while there is no display, so the icons are fetched once one has been
  // created.
  if (m_buffIconsDirty && m_ui) {
    m_buffIconsDirty = false;
    std::vector<int> icons;
    if (const BattleManager* battle = BattleManager::Instance()) battle->getBuffIcons(m_armyId, icons);
    m_ui->updateBuffImgs(icons);
  }
}

void FightActor::setActorUIVisible(bool visible) {
  m_uiVisible = visible;
  // The display is created on first use, even when the call only hides it.
  if (!m_ui) createActorUI();
  if (m_ui) m_ui->setVisible(visible);
}

void FightActor::createActorUI() {
  // Planes get no display, so m_ui stays null for them and its users have to check it.
  if (m_mainType == kMainAirPlane) return;
  m_ui = FightActorUI::create(m_mainType == kMainDefense ? kUIBuilding : kUIArmy, m_attacker);
  if (!m_ui) return;
  addChild(m_ui, 1000);
  // The mirrored offset is written back to the member, so this must happen just once per actor;
  // setActorUIVisible calls here only while m_ui is null.
  if (m_attacker) m_uiOffset = plat::Vec2(-m_uiOffset.x, -m_uiOffset.y);
  m_ui->setPosition(m_uiOffset);
  m_ui->updateProg(m_troopNum, m_hp, m_totalHp);
  m_ui->updateLevel(m_level);
  m_ui->updateQuality(m_quality);
  m_ui->updateIcon(SoldierModel::getSoliderCornIconId(m_category, m_soldierType));
}

void FightActor::addBehavior(const SActorBehavior& behavior) {
  if (m_fsm) m_fsm->addBehavior(behavior);
}

// Chooses what follows a behaviour that has ended and refreshes the target on the way. A stop or
// no target leads to a timed wait, a target in range to an attack, and one out of range to a move.
SActorBehavior FightActor::applyBehavior(const SBehaviorEndReason& reason) {
  const SActorBehavior wait = ActorBehaviorHelper::Make(kStateWait, false, kTaskTimedWait, FightConfig::Get().SLIENCE_TIME);
  if (reason.stop) return wait;
  const ActorManager* actors = ActorManager::Instance();
  m_attackTargetId = actors ? actors->getAttackTarget(m_armyId) : 0;
  if (m_attackTargetId == 0) return wait;
  if (isAttackTargetInRange()) return ActorBehaviorHelper::Make(kStateAttack, false);
  return ActorBehaviorHelper::Make(kStateMove, false, kTaskAttackMove);
}

void FightActor::applyCooperation(long long blockerId, ECooperationType type) {
  ActorManager* actors = ActorManager::Instance();
  if (!actors || type != kCooperationMove) return;
  FightActor* blocker = actors->getActor(blockerId);
  // Only an actor of the same side is asked to make way.
  if (!blocker || blocker->isAttacker() != m_attacker) return;
  const int64_t target = actors->getAttackTarget(blockerId);
  SAttackTargetStatus status;
  actors->getAttackTargetStatus(blockerId, target, status);
  // The blocker stays where it is when it has no valid target or is already inside the minimum
  // range; otherwise it is sent toward its own target, which clears the path.
  if (!status.valid || status.inMinRange) return;
  blocker->setAttackTargetId(target);
  blocker->addBehavior(ActorBehaviorHelper::Make(kStateMove, false, kTaskCooperate));
}

void FightActor::beginMarch() {
  const SFightConstants& c = FightConfig::Get();
  const float distance = m_attacker ? c.FIGHT_ATTACK_FIRST_MOVE_DIS : c.FIGHT_DEFENSE_FIRST_MOVE_DIS;
  const plat::Vec2 at = getPosition();
  addBehavior(ActorBehaviorHelper::Make(kStateMove, true, kTaskMarch, c.FIGHT_FIRST_MOVE_TIME,
                                        plat::Vec2(at.x, at.y + distance)));
}

void FightActor::beginFight() { addBehavior(ActorBehaviorHelper::Make(kStateMove, false, kTaskAttackMove)); }

FightActor* FightActor::getAttackTarget() const {
  const ActorManager* actors = ActorManager::Instance();
  return actors ? actors->getActor(m_attackTargetId) : nullptr;
}

bool FightActor::isAttackTargetInRange() const {
  const FightActor* target = getAttackTarget();
  // The comparison is strict: a target exactly at m_attackRange counts as out of range.
  return target && distanceOf(target->getPosition(), getPosition()) < m_attackRange;
}

bool FightActor::inFireCD() const {
  const BattleManager* battle = BattleManager::Instance();
  const float debuff = battle ? battle->getDebuffASpdRatio(m_armyId) : 0;
  const float buff = battle ? battle->getBuffASpdRatio(m_armyId) : 0;
  // Debuffs stretch the interval and buffs shorten it. With an interval of 2, a debuff of 0.5 and
  // a buff of 0.25 the wait is 1.5 * 2 / 1.25 = 2.4.
  return m_fireTimer < (1 + debuff) * m_attackInterval / (1 + buff);
}

bool FightActor::getMoveReady() const {
  return std::fabs(m_moveRotation - m_actorRotation) < FightConfig::Get().MOVE_ROTATION_THRESHOLD;
}

bool FightActor::getFireReady() const {
  return std::fabs(m_moveRotation - m_actorRotation) < FightConfig::Get().FIRE_ROTATION_THRESHOLD;
}

float FightActor::getFireRatation() const { return m_actorRotation; }

plat::Vec2 FightActor::getFirePoint() const { return convertToWorldSpace(plat::Vec2(0, 0)); }

int FightActor::getFSMState() const { return m_fsm ? m_fsm->getState() : kStateNone; }

void FightActor::collisionTest(const plat::Vec2& direction, SCollisionData& record, float reach) const {
  if (const ActorManager* actors = ActorManager::Instance()) actors->collisionTest(this, direction, record, reach);
}

void FightActor::setPosition(const plat::Vec2& position) {
  plat::Layer::setPosition(position);
  // The registry is told of each move made through this override, so moving the layer by another
  // route would leave it uninformed.
  if (ActorManager* actors = ActorManager::Instance()) actors->actorMoved(this);
}

void FightActor::fire() {
  FightActor* target = getAttackTarget();
  if (!target || !isAttackTargetInRange() || target->getHp() == 0) return;
  if (inFireCD()) return;
  if (m_fightModule) m_fightModule->doArmyFire(this, target);
  // Reset only after a shot has gone through the checks above, so a refused attempt does not
  // restart the cooldown.
  m_fireTimer = 0;
}

void FightActor::hurt(const SHurtData& hurt) {
  m_hp -= hurt.hurt;
  if (m_hp <= 0) {
    // Hit points stop at 0: 30 left and a hurt of 50 gives 0, not -20. fire relies on this when it
    // tests for exactly 0.
    m_hp = 0;
    if (BattleManager* battle = BattleManager::Instance()) {
      // The death skill is triggered before the buffs, debuffs and halos are taken away, so it
      // starts while they are still in place.
      battle->triggerPassiveSkill(m_armyId, kTriggerDeath);
      battle->removeBuffOfArmy(m_armyId);
      battle->removeDebuffOfArmy(m_armyId);
      battle->removeHaloOfArmy(m_armyId);
    }
    addBehavior(ActorBehaviorHelper::Make(kStateDeath, true));
  }
  if (m_ui) m_ui->updateProg(m_troopNum, m_hp, m_totalHp);
}

// The action object is reused, so a new shot during a running recoil starts it again from the
// beginning.
void FightActor::addFireAction() {
  if (!m_fireAction) m_fireAction = std::make_unique<ActorFireAction>();
  m_fireAction->elapsed = 0;
  m_fireAction->done = false;
}

void FightActor::processFireAction(float dt) {
  if (!m_fireAction || m_fireAction->done || !m_body) return;
  if (m_fireAction->elapsed >= m_fireAction->duration) {
    m_fireAction->done = true;
    // The last step puts the body back exactly, because the curve below need not end on the rest
    // pose.
    m_body->setPosition(0, 0);
    m_body->setScale(1.0f);
    return;
  }
  m_fireAction->elapsed += dt;
  // c runs from minus to plus half the duration, which makes the recoil a parabola. With a
  // duration of 0.2, c is -0.1 at the start and x is 350 * 0.01 - 3.5 = 0; in the middle x is -3.5
  // and the scale 0.99.
  const float c = m_fireAction->elapsed - m_fireAction->duration / 2;
  m_body->setPosition(350 * c * c - 3.5f, 0);
  m_body->setScale(0.99f + c * c);
}

void FightActor::addAppearAction() {
  if (!m_appearAction) m_appearAction = std::make_unique<ActorAppearAction>();
  m_appearAction->elapsed = 0;
}

void FightActor::processAppearAction(float dt) {
  if (!m_appearAction) return;
  ActorAppearAction& a = *m_appearAction;
  if (a.elapsed >= a.duration) {
    setScale(1.0f);
    setActorAlpha(255);
    // This destroys the object that a refers to, so a must not be used afterwards. The fight
    // begins only once the actor is fully visible.
    m_appearAction.reset();
    beginFight();
    return;
  }
  a.elapsed += dt;
  // Until showTime has passed the actor is present but invisible.
  if (a.elapsed < a.showTime) {
    setScale(1.0f);
    setActorAlpha(0);
    return;
  }
  // t climbs from -0.25 to 0.5 over the first three fifths of the visible time, then is mirrored
  // and falls to 0 at the end. The scale therefore grows from 0.75 to 1.5 and settles at 1.
  float t = (a.elapsed - a.showTime) * 0.75f / ((a.duration - a.showTime) / 5 * 3) - 0.25f;
  if (t > 0.5f) t = 1 - t;
  setScale(1 + t);
  setActorAlpha(255);
}

// Turns the weapon layer and the shadow but not the actor itself, so the display attached to the
// actor stays upright.
void FightActor::setActorRotation(float r) {
  if (m_weaponLayer) m_weaponLayer->setRotation(r);
  if (m_shadow) m_shadow->setRotation(r);
}

void FightActor::resetRotation(float r) {
  m_actorRotation = m_moveRotation = m_fightRotation = r;
  m_turretRotation = 0;
  setActorRotation(r);
}

void FightActor::setMoveRotation(float r) {
  // Ignored outside the move state, so a late steering call cannot turn an actor that is waiting
  // or attacking.
  if (getFSMState() != kStateMove) return;
  m_moveRotation = m_fightRotation = CalculateUtil::NormalizeRotation(r);
}

// Hull and gun are one here, so both rotations change together and the actor must turn its whole
// body to aim.
void FightActor::setFightRotation(float r) { m_fightRotation = m_moveRotation = r; }

void FightActor::setActorAlpha(int alpha) {
  if (m_body) m_body->setOpacity(static_cast<unsigned char>(alpha));
  if (m_shadow) m_shadow->setOpacity(static_cast<unsigned char>(alpha));
}

void FightActor::deathCallback() {
  m_dead = true;
  if (m_fsm) m_fsm->stopFSM();
}

void FightActor::dispearCallback() {
  if (m_fightModule) m_fightModule->addDispearEffect(this);
}

void FightActor::trackCallback() {
  addTrackEffect();
  if (m_fightModule) m_fightModule->addTrackEffect(this);
}

void FightActor::addTrackEffect() {
  // One dust effect at a time: m_trackEffect marks the running one until removeTrackEffect clears
  // it.
  if (m_trackEffect || !m_body) return;
  EffectSprite* dust = EffectSprite::createWithEffectId("yangchen");
  if (!dust) return;
  const SWeaponEditData& edit = editOrDefaults(m_weaponEdit);
  dust->setPosition(edit.trackPointX, edit.trackPointY);
  // The loop count is finite but so large that in practice the dust runs until removeTrackEffect
  // takes it off.
  dust->play(10000000);
  m_body->addChild(dust);
  m_trackEffect = dust;
}

void FightActor::removeTrackEffect() {
  if (!m_trackEffect) return;
  m_trackEffect->removeFromParent();
  m_trackEffect = nullptr;
}

void FightActor::generateSkillList() {}

std::vector<SBattleSkillData>& FightActor::getSkillDatas() {
  // An empty list is refilled on request, but it can still come back empty, as generateSkillList
  // above adds nothing.
  if (m_pendingSkills.empty()) generateSkillList();
  return m_pendingSkills;
}

void FightActor::eraseFirstSkill() {
  if (m_pendingSkills.empty()) return;
  m_pendingSkills.erase(m_pendingSkills.begin());
  // Refilled as soon as the last skill is used, so the order starts over.
  if (m_pendingSkills.empty()) generateSkillList();
}

void FightActor::updateNextSkill(const std::vector<SkillToNextSkillData>& updates) {
  // Only updates of type 1 count, and they change just the skill at the front; with several of
  // them the last value stays.
  for (const SkillToNextSkillData& update : updates)
    if (update.updateType == 1 && !m_pendingSkills.empty()) m_pendingSkills.front().rt = update.value;
}

void FightActor::updateMSpd() {
  const BattleManager* battle = BattleManager::Instance();
  // Computed from the base speed each time, so repeated calls do not add up: a base of 40 with a
  // debuff of 0.25 gives 30.
  m_moveSpeed = m_baseMoveSpeed * (1 - (battle ? battle->getDebuffMSpdRatio(m_armyId) : 0));
}

void FightActor::updateTSpd() {
  const BattleManager* battle = BattleManager::Instance();
  m_turnSpeed = m_turnSpeed2 = m_baseTurnSpeed * (1 - (battle ? battle->getDebuffTSpdRatio(m_armyId) : 0));
}

void FightActor::doComa() {
  const BattleManager* battle = BattleManager::Instance();
  const bool coma = battle && battle->isDebuffComa(m_armyId);
  // Acts only when the state changes, so a lasting coma queues one behaviour. When it ends, only
  // the flag is cleared here.
  if (coma == m_inComa) return;
  m_inComa = coma;
  if (coma) addBehavior(ActorBehaviorHelper::Make(kStateComa, false));
}

bool FightActor::buildWeaponLayer() {
  // A zero size and anchor make the actor's position the origin for its children.
  setAnchorPoint(plat::Vec2(0, 0));
  setContentSize(plat::Size(0, 0));
  m_weaponLayer = plat::Layer::create();
  if (!m_weaponLayer) return false;
  m_weaponLayer->setAnchorPoint(plat::Vec2(0, 0));
  m_weaponLayer->setContentSize(plat::Size(0, 0));
  addChild(m_weaponLayer, 1);
  return true;
}

// Needs m_weaponEdit set beforehand, or the figure is built with default look data. A missing body
// picture fails the build, while a missing shadow is tolerated.
bool FightActor::buildFigure(const std::string& bodyFrame) {
  if (!buildWeaponLayer()) return false;
  const SWeaponEditData& edit = editOrDefaults(m_weaponEdit);
  m_body = plat::Sprite::createWithSpriteFrameName(bodyFrame);
  if (!m_body) return false;
  m_body->setAnchorPoint(plat::Vec2(edit.anchorX, edit.anchorY));
  m_weaponLayer->addChild(m_body);
  const plat::Size body = m_body->getContentSize();
  const bool offsetShadow = edit.shadow == "1";
  m_shadow = plat::Sprite::createWithSpriteFrameName(offsetShadow ? "army_fight_shadow.png" : "army_fight_shadow2.png");
  const float w = edit.shadowWidth > 1 ? edit.shadowWidth : body.width;
  const float h = edit.shadowHeight > 1 ? edit.shadowHeight : body.height;
  if (m_shadow) {
    addChild(m_shadow, 0);
    const plat::Size picture = m_shadow->getContentSize();
    if (picture.width > 0 && picture.height > 0) m_shadow->setScale(w / picture.width, h / picture.height);
    // Converts the body's pivot into a share of the shadow's size so that both turn around the
    // same point. An anchor of 0.5 on a body 80 wide is 40, which on a shadow 100 wide becomes
    // 0.4.
    if (w > 0 && h > 0) m_shadow->setAnchorPoint(plat::Vec2(edit.anchorX * body.width / w, edit.anchorY * body.height / h));
    if (offsetShadow) m_shadow->setPosition(body.width * 0.1f, -(body.height * 0.1f));
  }
  m_uiOffset = plat::Vec2(0, 10 + body.width * edit.anchorX);
  m_collisionRadius = CalculateUtil::GetCollisionRadius(plat::Size(w, h));
  return true;
}

}  // namespace zarn
