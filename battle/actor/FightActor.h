// The base of every unit in a battle: its values, identity, rotations,
// target, pending skills and state machine, the firing recoil and the
// appearing pop. The kinds fill the values from their battle records and
// build their pictures.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleData.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/FightActorTypes.h"
#include "battle/skill/SkillData.h"
#include "data/template/TemplateDataUtil.h"
#include "platform/Scene.h"

namespace plat {
class Sprite;
}

namespace zarn {

class EffectSprite;
class FightActorFSM;
class FightActorUI;
class IFightModule;
struct SWeaponEditData;

struct ActorFireAction {
  bool done = true;
  float duration = 0.2f;
  float elapsed = 0;
};

struct ActorAppearAction {
  float duration = 1.25f;
  float showTime = 0.9f;
  float elapsed = 0;
};

// One counter pair of the soldier row: a bonus against a category and type.
struct SCounterData {
  int category = 0;
  int type = 0;
  int ratio = 0;
};

class FightActor : public plat::Layer {
public:
  FightActor(int mainType, int subType);
  ~FightActor() override;

  // Takes the battle screen and starts the state machine in Wait.
  bool init() override;

  virtual void process(float dt);
  virtual void addBehavior(const SActorBehavior& behavior);
  virtual SActorBehavior applyBehavior(const SBehaviorEndReason& reason);
  virtual void applyCooperation(long long blockerId, ECooperationType type);
  virtual void addFireAction();
  virtual void addAppearAction();
  virtual void fire();
  virtual void hurt(const SHurtData& hurt);
  virtual void processFireAction(float dt);
  virtual void processAppearAction(float dt);
  virtual void resetRotation(float r);
  virtual void setFightRotation(float r);
  virtual void setMoveRotation(float r);
  virtual void setActorAlpha(int alpha);
  virtual bool getFireReady() const;
  virtual float getFireRatation() const;
  virtual plat::Vec2 getFirePoint() const;
  virtual void deathCallback();
  virtual void dispearCallback();
  virtual void generateSkillList();
  virtual std::vector<SBattleSkillData>& getSkillDatas();
  virtual void eraseFirstSkill();
  virtual void updateNextSkill(const std::vector<SkillToNextSkillData>& updates);

  // The node's setters, hidden: the registry's grid files an actor by where
  // it stands, so every move goes through to it at once.
  void setPosition(const plat::Vec2& position);
  void setPosition(float x, float y) { setPosition(plat::Vec2(x, y)); }
  void setPositionX(float x) { setPosition(plat::Vec2(x, getPosition().y)); }
  void setPositionY(float y) { setPosition(plat::Vec2(getPosition().x, y)); }

  // Makes the display on first use.
  void setActorUIVisible(bool visible);
  FightActorUI* getActorUI() const { return m_ui; }
  const plat::Vec2& getUIOffset() const { return m_uiOffset; }
  void setBuffIconsDirty() { m_buffIconsDirty = true; }
  void setLevel(int level) { m_level = level; }

  void beginMarch();
  void beginFight();
  void trackCallback();
  void addTrackEffect();
  void removeTrackEffect();
  void setActorRotation(float r);
  void updateMSpd();
  void updateTSpd();
  void doComa();

  FightActor* getAttackTarget() const;
  // Inline, so that the state machine's copy is filled where it lies.
  SAttackTargetStatus getAttackTargetStatus() const {
    SAttackTargetStatus status;
    if (const ActorManager* actors = ActorManager::Instance())
      actors->getAttackTargetStatus(m_armyId, m_attackTargetId, status);
    return status;
  }
  bool isAttackTargetInRange() const;
  bool inFireCD() const;
  bool getMoveReady() const;
  int getFSMState() const;
  // The registry's test; gaps past `reach` need not be exact.
  void collisionTest(const plat::Vec2& direction, SCollisionData& record,
                     float reach = std::numeric_limits<float>::infinity()) const;
  FightActorFSM* getFSM() const { return m_fsm.get(); }

  int getMainType() const { return m_mainType; }
  int getSubType() const { return m_subType; }
  long long getArmyId() const { return m_armyId; }
  void setArmyId(long long id) { m_armyId = id; }
  int getTemplateId() const { return m_templateId; }
  int getKindCode() const { return m_kindCode; }
  bool isAttacker() const { return m_attacker; }
  void setAttacker(bool attacker) { m_attacker = attacker; }
  int getHp() const { return m_hp; }
  void setHp(int hp) { m_hp = hp; }
  int getTotalHp() const { return m_totalHp; }
  float getHit() const { return m_hit; }
  float getCrit() const { return m_crit; }
  float getArmor() const { return m_armor; }
  float getDamage() const { return m_damage; }
  float getAttackInterval() const { return m_attackInterval; }
  float getAttackSpeedFactor() const { return m_attackSpeedFactor; }
  float getMoveSpeed() const { return m_moveSpeed; }
  float getTurnSpeed() const { return m_turnSpeed; }
  float getAttackRange() const { return m_attackRange; }
  int getTroopNum() const { return m_troopNum; }
  int getEffectType() const { return m_effectType; }
  const std::string& getName() const { return m_name; }
  const std::string& getFireSound() const { return m_fireSound; }
  const std::string& getDieSound() const { return m_dieSound; }
  int getDeadEffectId() const { return m_deadEffectId; }
  int getDispearEffectId() const { return m_dispearEffectId; }
  const SWeaponEditData* getWeaponEdit() const { return m_weaponEdit; }
  int getQuality() const { return m_quality; }
  int getCategory() const { return m_category; }
  int getSoldierType() const { return m_soldierType; }
  const SCounterData* getCounters() const { return m_counters; }
  float getActorRotation() const { return m_actorRotation; }
  float getMoveRotation() const { return m_moveRotation; }
  float getFightRotation() const { return m_fightRotation; }
  float getTurretRotation() const { return m_turretRotation; }
  float getCollisionRadius() const { return m_collisionRadius; }
  long long getAttackTargetId() const { return m_attackTargetId; }
  void setAttackTargetId(long long id) { m_attackTargetId = id; }
  bool isDead() const { return m_dead; }
  bool isInComa() const { return m_inComa; }
  float getFireTimer() const { return m_fireTimer; }
  float distanceKey = 0;
  plat::Sprite* getBody() const { return m_body; }
  plat::Sprite* getShadow() const { return m_shadow; }
  plat::Node* getWeaponLayer() const { return m_weaponLayer; }
  const ActorFireAction* getFireAction() const { return m_fireAction.get(); }
  const ActorAppearAction* getAppearAction() const { return m_appearAction.get(); }
  bool hasTrackEffect() const { return m_trackEffect != nullptr; }

protected:
  // The look, category, counters, sounds and name of a unit's row.
  template <typename Row>
  void setRowValues(const Row& row, int quality);
  // The weapon layer, the body of that frame with the look data's anchor,
  // the shadow, the display offset and the collision radius.
  bool buildFigure(const std::string& bodyFrame);
  // The actor's zero-size anchor and its weapon layer at z 1.
  bool buildWeaponLayer();

  IFightModule* m_fightModule = nullptr;
  std::unique_ptr<FightActorFSM> m_fsm;
  SWeaponEditData* m_weaponEdit = nullptr;
  plat::Node* m_weaponLayer = nullptr;
  plat::Sprite* m_shadow = nullptr;
  plat::Sprite* m_body = nullptr;
  // The dust while moving; a child of the body.
  EffectSprite* m_trackEffect = nullptr;
  int m_mainType = 0;
  int m_subType = 0;
  long long m_armyId = 0;
  int m_templateId = 0;
  int m_kindCode = 0;
  bool m_attacker = false;
  int m_hp = 0;
  int m_totalHp = 1;
  float m_hit = 0;
  float m_crit = 0;
  float m_armor = 0;
  float m_damage = 0;
  float m_attackInterval = 0;
  float m_attackSpeedFactor = 0;
  float m_moveSpeed = 0;
  float m_baseMoveSpeed = 0;
  float m_turnSpeed = 0;
  float m_turnSpeed2 = 0;
  float m_baseTurnSpeed = 0;
  float m_attackRange = 0;
  int m_troopNum = 0;
  int m_effectType = 0;
  int m_category = 0;
  int m_soldierType = 0;
  SCounterData m_counters[3];
  int m_deadEffectId = 13001;
  int m_dispearEffectId = 14001;
  int m_quality = 0;
  std::string m_fireSound;
  std::string m_dieSound;
  std::string m_name;
  float m_actorRotation = 0;
  float m_moveRotation = 0;
  float m_turretRotation = 0;
  float m_fightRotation = 0;
  float m_fireTimer = 0;
  float m_collisionRadius = 45.0f;
  long long m_attackTargetId = 0;
  bool m_dead = false;
  std::unique_ptr<ActorFireAction> m_fireAction;
  std::unique_ptr<ActorAppearAction> m_appearAction;
  std::vector<SBattleSkillData> m_pendingSkills;
  bool m_inComa = false;
  bool m_buffIconsDirty = false;
  FightActorUI* m_ui = nullptr;
  bool m_uiVisible = false;
  plat::Vec2 m_uiOffset;
  int m_level = 0;

private:
  void createActorUI();
};

template <typename Row>
void FightActor::setRowValues(const Row& row, int quality) {
  m_effectType = row.effectType;
  m_category = row.category;
  m_soldierType = row.soldierType;
  m_counters[0] = {row.srCategory1, row.srType1, row.srRatio1};
  m_counters[1] = {row.srCategory2, row.srType2, row.srRatio2};
  m_counters[2] = {row.srCategory3, row.srType3, row.srRatio3};
  m_quality = quality;
  TemplateDataUtil::getFireAndDieSounds(m_category, m_soldierType, m_fireSound, m_dieSound);
  m_name = row.name;
}

// An actor made with new, initialised and autoreleased; deleted and null
// when its init fails. Every fighting kind's create ends here.
template <typename Actor>
Actor* initialisedActor(Actor* actor) {
  if (!actor->init()) {
    delete actor;
    return nullptr;
  }
  actor->autorelease();
  return actor;
}

}  // namespace zarn
