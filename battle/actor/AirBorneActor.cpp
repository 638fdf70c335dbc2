/*
 * Turns a support record into paratroops on the field and keeps the two in step. The record's row
 * supplies the fighting values and sorts its skills into three lists; init then refuses to build a
 * figure unless both row and look data are there. In battle the base class does the fighting,
 * while this code turns the body towards its heading each frame and writes hit points back to the
 * record after every hurt.
 */
#include "battle/actor/AirBorneActor.h"

#include "battle/actor/ActorMath.h"
#include "battle/actor/AirForceSkills.h"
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
  // The record learns the id of the actor standing for it, so both carry the same one.
  if (record) record->uuid = id;
  return initialisedActor(actor);
}

AirBorneActor::~AirBorneActor() = default;

void AirBorneActor::setAirForceData(SBattleAirForceData* record) {
  m_record = record;
  const AirBorneTemplate* row = record ? record->paratroop : nullptr;
  if (!row) return;
  m_templateId = record->tid;
  m_kindCode = kMainAirBorne;
  // Hit points start from what the record has left, not from its total.
  m_hp = record->curHp;
  m_totalHp = record->totalHp;
  // The row holds ratios in units of 1/2500: an accuracy of 2000 becomes 0.8.
  m_hit = row->accuracy / kRatioScale;
  m_crit = row->crit / kRatioScale;
  m_armor = row->armor;
  m_damage = row->damage;
  m_attackInterval = m_attackSpeedFactor = row->attackSpeed;
  m_moveSpeed = m_baseMoveSpeed = row->moveSpeed;
  m_turnSpeed = m_turnSpeed2 = m_baseTurnSpeed = row->turnBack;
  m_attackRange = row->attackRange;
  // The sum is made in float and then cut, not rounded: 3 with an addition of 0.6 gives 3.
  m_troopNum = static_cast<int>(static_cast<float>(record->num_add) + row->num);
  setRowValues(*row, 0);
  // A skill of a group other than these three ends up in no list.
  for (const SAirForceSkill& entry : airForceSkillsOf(*row)) {
    if (entry.group == kGroupActive)
      m_activeSkills.push_back(entry.data);
    else if (entry.group == kGroupPassive)
      m_passiveSkills.push_back(entry.data);
    else if (entry.group == kGroupHalo)
      m_haloSkills.push_back(entry.data);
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
  // Equal angles end the frame here, so a body already on its heading is not rotated again.
  if (m_actorRotation == m_moveRotation) return;
  m_actorRotation = CalculateUtil::GetNextRotation(m_actorRotation, m_moveRotation, dt * m_turnSpeed);
  setActorRotation(m_actorRotation);
}

void AirBorneActor::hurt(const SHurtData& h) {
  FightActor::hurt(h);
  // Copied after the base class has taken the damage; copied earlier, the record would lag one hit
  // behind.
  if (m_record) m_record->curHp = m_hp;
}

plat::Vec2 AirBorneActor::getFirePoint() const {
  const SWeaponEditData& edit = editOrDefaults(m_weaponEdit);
  return m_body ? m_body->convertToWorldSpace(plat::Vec2(edit.tiePointX, edit.tiePointY)) : FightActor::getFirePoint();
}

void AirBorneActor::generateSkillList() {
  if (m_activeSkills.empty()) return;
  // A copy is shuffled, so the active list keeps the row's order for the next refill.
  m_pendingSkills = m_activeSkills;
  shuffleSkills(m_pendingSkills);
}

}  // namespace zarn
