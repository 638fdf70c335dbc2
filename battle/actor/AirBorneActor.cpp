#include "battle/actor/AirBorneActor.h"

#include "battle/actor/ActorMath.h"
#include "battle/actor/RegularArmyActor.h"
#include "core/CalculateUtil.h"
#include "core/ResManager.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/TemplateDataUtil.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

namespace zarn {

namespace {

constexpr float kRatioScale = 2500;
constexpr int kGroupActive = 1;
constexpr int kGroupHalo = 5;
constexpr int kGroupPassive = 6;

}  // namespace

AirBorneActor* AirBorneActor::create(SBattleAirForceData* record, SWeaponEditData* edit, int64_t id) {
  auto* actor = new AirBorneActor();
  actor->setAirForceData(record);
  actor->m_weaponEdit = edit;
  actor->m_armyId = id;
  if (record) record->uuid = id;
  if (!actor->init()) {
    delete actor;
    return nullptr;
  }
  actor->autorelease();
  return actor;
}

AirBorneActor::~AirBorneActor() = default;

void AirBorneActor::setAirForceData(SBattleAirForceData* record) {
  m_record = record;
  const AirBorneTemplate* row = record ? record->paratroop : nullptr;
  if (!row) return;
  m_templateId = record->tid;
  m_kindCode = kMainAirBorne;
  m_hp = record->curHp;
  m_totalHp = record->totalHp;
  m_hit = row->accuracy / kRatioScale;
  m_crit = row->crit / kRatioScale;
  m_armor = row->armor;
  m_damage = row->damage;
  m_attackInterval = m_attackSpeedFactor = row->attackSpeed;
  m_moveSpeed = m_baseMoveSpeed = row->moveSpeed;
  m_turnSpeed = m_turnSpeed2 = m_baseTurnSpeed = row->turnBack;
  m_attackRange = row->attackRange;
  m_troopNum = static_cast<int>(static_cast<float>(record->num_add) + row->num);
  m_effectType = row->effectType;
  m_category = row->category;
  m_soldierType = row->soldierType;
  m_counters[0] = {row->srCategory1, row->srType1, row->srRatio1};
  m_counters[1] = {row->srCategory2, row->srType2, row->srRatio2};
  m_counters[2] = {row->srCategory3, row->srType3, row->srRatio3};
  m_quality = 0;
  TemplateDataUtil::getFireAndDieSounds(m_category, m_soldierType, m_fireSound, m_dieSound);
  m_name = row->name;
  const int slots[5][3] = {{row->skillId1, row->priority1, row->rate1}, {row->skillId2, row->priority2, row->rate2},
                           {row->skillId3, row->priority3, row->rate3}, {row->skillId4, row->priority4, row->rate4},
                           {row->skillId5, row->priority5, row->rate5}};
  const SoldierSkillTemplate::Store* skills = SoldierSkillTemplate::Instance();
  for (const auto& slot : slots) {
    if (slot[0] == 0) continue;
    const SoldierSkillTemplate* skill = skills ? skills->get(slot[0]) : nullptr;
    if (!skill) continue;
    SBattleSkillData data;
    data.id = slot[0];
    data.pri = slot[1];
    data.rt = slot[2];
    data.skill = skill;
    if (skill->group == kGroupActive)
      m_activeSkills.push_back(data);
    else if (skill->group == kGroupPassive)
      m_passiveSkills.push_back(data);
    else if (skill->group == kGroupHalo)
      m_haloSkills.push_back(data);
  }
}

bool AirBorneActor::init() {
  const AirBorneTemplate* row = m_record ? m_record->paratroop : nullptr;
  if (!row) {
    plat::log("[AirBorneActor::init] support %d has no paratroop row", m_record ? m_record->tid : 0);
    return false;
  }
  if (!m_weaponEdit) {
    plat::log("[AirBorneActor::init] paratroops %d have no look data for picture %d", m_record->tid,
              row->combatImageId);
    return false;
  }
  if (!FightActor::init()) return false;
  return buildFigure(ResManager::ArmySupportImage(row->combatImageId));
}

void AirBorneActor::process(float dt) {
  FightActor::process(dt);
  if (m_actorRotation == m_moveRotation) return;
  m_actorRotation = CalculateUtil::GetNextRotation(m_actorRotation, m_moveRotation, dt * m_turnSpeed);
  setActorRotation(m_actorRotation);
}

void AirBorneActor::hurt(const SHurtData& h) {
  FightActor::hurt(h);
  if (m_record) m_record->curHp = m_hp;
}

plat::Vec2 AirBorneActor::getFirePoint() const {
  const SWeaponEditData& edit = editOrDefaults(m_weaponEdit);
  return m_body ? m_body->convertToWorldSpace(plat::Vec2(edit.tiePointX, edit.tiePointY)) : FightActor::getFirePoint();
}

void AirBorneActor::generateSkillList() {
  if (m_activeSkills.empty()) return;
  m_pendingSkills = m_activeSkills;
  shuffleSkills(m_pendingSkills);
}

}  // namespace zarn
