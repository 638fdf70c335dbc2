/*
 * Runs one aircraft call: it launches the row's number of planes at intervals and counts them
 * until the last has ended. Each launch goes through the fight module, while makePlane creates the
 * plane, picks its target and ties it to this emitter, to which it later reports its end. The
 * planes share one shuffled list of pending skills, refilled from the active ones when it runs
 * out.
 */
#include "battle/actor/AirPlaneEmitter.h"

#include "battle/BattleManager.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/AirForceSkills.h"
#include "battle/actor/AirPlaneActor.h"
#include "battle/actor/IFightModule.h"
#include "battle/actor/RegularArmyActor.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "data/template/AirForceTemplates.h"
#include "platform/Log.h"

namespace zarn {

namespace {

constexpr int kTargetedAttack = 1;
constexpr int kBomberAttack = 2;
constexpr int kGroupActive = 1;
constexpr int kGroupPassive = 6;

int nextEmitterId() {
  static int last = AirPlaneEmitter::kFirstId;
  return ++last;
}

}  // namespace

AirPlaneEmitter* AirPlaneEmitter::create(const SBattleAirForceData& record, const plat::Vec2& point,
                                         int64_t targetId) {
  // Checked before construction, since the constructor reads the row without a test.
  if (!record.aircraft) {
    plat::log("[AirPlaneEmitter::create] support %d has no aircraft row", record.tid);
    return nullptr;
  }
  auto* emitter = new AirPlaneEmitter(record, point, targetId);
  if (record.aircraft->attackType == kBomberAttack)
    ResponderManager::dispatch<kEventWarningMarkShown>(emitter->m_id, static_cast<int>(emitter->m_damageRadius),
                                                       &emitter->m_point);
  return emitter;
}

AirPlaneEmitter::AirPlaneEmitter(const SBattleAirForceData& record, const plat::Vec2& point, int64_t targetId)
    : m_id(nextEmitterId()), m_targetId(targetId), m_point(point), m_record(record) {
  const AirPlaneTemplate& row = *record.aircraft;
  // Both counters start at the full number of turns, so planes not yet launched count as flying
  // and the call does not end in a gap between launches.
  m_planesFlying = m_launchesLeft = row.attackTurns;
  m_interval = row.attackInterval * (1 - record.itv_rdc);
  // The timer starts at the unreduced interval so the first plane need not wait: with an interval
  // of 2 and a reduction of 0.25, it starts at 2 against 1.5.
  m_timer = row.attackInterval;
  m_damageRadius = row.damageRadius;
  for (const SAirForceSkill& entry : airForceSkillsOf(row)) {
    if (entry.group == kGroupActive)
      m_activeSkills.push_back(entry.data);
    else if (entry.group == kGroupPassive)
      m_passiveSkills.push_back(entry.data);
  }
}

AirPlaneEmitter::~AirPlaneEmitter() = default;

void AirPlaneEmitter::process(float dt) {
  if (m_launchesLeft <= 0) return;
  m_timer += dt;
  if (!(m_interval < m_timer)) return;
  --m_launchesLeft;
  // The surplus carries over to keep the rhythm, but a call launches one plane at most; after a
  // long frame the others follow in later calls.
  m_timer -= m_interval;
  if (IFightModule* screen = IFightModule::Find())
    screen->addAirPlane(this, m_record, m_point, m_targetId);
  else
    onPlaneEnd();
}

AirPlaneActor* AirPlaneEmitter::makePlane(ActorManager& actors, int64_t targetId) {
  int64_t target = actors.getActor(targetId) ? targetId : 0;
  // When the chosen target is gone, a targeted call takes another for this plane; other attack
  // types go on with 0.
  if (target == 0 && m_record.aircraft->attackType == kTargetedAttack) {
    const FightActor* other = actors.getBattlePlaneTarget();
    target = other ? other->getArmyId() : 0;
  }
  auto* plane = dynamic_cast<AirPlaneActor*>(actors.createAirPlane(m_record, target));
  if (!plane) {
    onPlaneEnd();
    return nullptr;
  }
  plane->setEmitter(this);
  if (BattleManager* battle = BattleManager::Instance()) battle->initPassives(plane, m_passiveSkills);
  return plane;
}

void AirPlaneEmitter::onPlaneEnd() {
  --m_planesFlying;
  if (m_planesFlying <= 0) ResponderManager::dispatch<kEventWarningMarkRemoved>(m_id);
}

std::vector<SBattleSkillData>& AirPlaneEmitter::getSkillDatas() {
  if (m_pendingSkills.empty()) generateSkillList();
  return m_pendingSkills;
}

void AirPlaneEmitter::eraseFirstSkill() {
  if (m_pendingSkills.empty()) return;
  m_pendingSkills.erase(m_pendingSkills.begin());
  // Refilled at once, so the next plane to ask finds a freshly shuffled round.
  if (m_pendingSkills.empty()) generateSkillList();
}

void AirPlaneEmitter::generateSkillList() {
  if (m_activeSkills.empty()) return;
  m_pendingSkills = m_activeSkills;
  shuffleSkills(m_pendingSkills);
}

void AirPlaneEmitter::updateNextSkill(const std::vector<SkillToNextSkillData>& updates) {
  // Only updates of type 1 count, and they change the rate of the front skill alone; with several,
  // the last one stands.
  for (const SkillToNextSkillData& update : updates)
    if (update.updateType == 1 && !m_pendingSkills.empty()) m_pendingSkills.front().rt = update.value;
}

}  // namespace zarn
