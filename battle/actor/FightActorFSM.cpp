/*
 * Decides which behaviour an actor carries out and runs it tick by tick. A request passes the
 * priority test in addBehavior, waits in m_next and is switched in by doNextState, at once or when
 * the running state ends. A state that has finished calls doNextState itself; with nothing queued,
 * the actor's applyBehavior supplies the follow-up. doFSMState drives the current state object,
 * which takes its task, time and point from current(). startFSM must come first, since doFSMState
 * does nothing while the machine is stopped.
 */
#include "battle/actor/FightActorFSM.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/FightConfig.h"
#include "battle/actor/ActorMath.h"
#include "battle/actor/FightActor.h"
#include "core/CalculateUtil.h"
#include "platform/PortableMath.h"

namespace zarn {

namespace {

float lengthOf(const plat::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

constexpr float kTrackStep = 12;
constexpr float kDeathWait = 0.8f;
constexpr int kFadeStep = 4;
constexpr int kFadeEnd = 59;

}  // namespace

// Wait, move and attack share one priority so that they can replace one another; coma outranks
// them and death outranks coma.
int ActorBehaviorHelper::GetPriority(int state) {
  switch (state) {
    case kStateWait:
    case kStateMove:
    case kStateAttack:
      return 10;
    case kStateDeath:
      return 100;
    case kStateComa:
      return 20;
    default:
      return 0;
  }
}

bool ActorBehaviorHelper::GetInterruptable(int state) { return state != kStateAttack && state != kStateDeath; }

bool ActorBehaviorHelper::GetForce(int state) { return state == kStateDeath || state == kStateComa; }

void ActorBehaviorHelper::CreateBehavior(SActorBehavior& behavior, int state, bool flag) {
  behavior.state = state;
  behavior.flag = flag;
  behavior.priority = GetPriority(state);
  behavior.interruptable = GetInterruptable(state);
  behavior.forced = GetForce(state);
}

SActorBehavior ActorBehaviorHelper::Make(int state, bool flag, int task, float time, const plat::Vec2& point) {
  SActorBehavior behavior;
  CreateBehavior(behavior, state, flag);
  behavior.task = task;
  behavior.time = time;
  behavior.point = point;
  return behavior;
}

// State objects are reused, so the clock restarts here; an override of enter has to call this or
// it inherits the last run's time.
void FSMState::enter(FightActor* actor) {
  m_elapsed = 0;
  actor->removeTrackEffect();
}

void FSMState::execute(FightActor*, float dt) { m_elapsed += dt; }

void FSMWaitState::execute(FightActor* actor, float dt) {
  FSMState::execute(actor, dt);
  const SActorBehavior& current = m_fsm->current();
  // An untimed wait has no end of its own and lasts until a request replaces it.
  if (current.task == kTaskTimedWait && m_elapsed > current.time) m_fsm->doNextState();
}

FSMMoveState::FSMMoveState(FightActorFSM* fsm) : FSMState(fsm), m_speedRate(FightConfig::Get().MIN_SPEED_RATE) {}

void FSMMoveState::enter(FightActor* actor) {
  FSMState::enter(actor);
  m_cooperationTimer = 0;
  if (m_fsm->current().task == kTaskMarch) m_targetPoint = m_fsm->current().point;
  m_lastTrackPoint = actor->getPosition();
}

void FSMMoveState::execute(FightActor* actor, float dt) {
  FSMState::execute(actor, dt);
  const SFightConstants& c = FightConfig::Get();
  const SActorBehavior& current = m_fsm->current();
  m_cooperationTimer += dt;
  bool over = false;
  const plat::Vec2 position = actor->getPosition();
  switch (current.task) {
    case kTaskMarch: {
      const plat::Vec2 left(m_targetPoint.x - position.x, m_targetPoint.y - position.y);
      over = m_elapsed > current.time || lengthOf(left) < 1;
      break;
    }
    case kTaskAttackMove: {
      const SAttackTargetStatus status = actor->getAttackTargetStatus();
      m_targetPoint = status.targetPos;
      over = !status.valid || status.inRange;
      break;
    }
    case kTaskCooperate: {
      if (m_elapsed > c.COOPERATION_MOVE_TIME) {
        over = true;
      } else {
        const SAttackTargetStatus status = actor->getAttackTargetStatus();
        m_targetPoint = status.targetPos;
        over = !status.valid || status.inMinRange;
      }
      break;
    }
    default:
      over = true;
  }
  if (over) {
    m_fsm->doNextState();
    return;
  }
  const float step = dt * actor->getMoveSpeed() * m_speedRate;
  plat::Vec2 delta(m_targetPoint.x - position.x, m_targetPoint.y - position.y);
  // A mostly vertical course is made steeper: (3, 30) becomes (1, 30), because 30 exceeds 3 * 3.
  // The actor faces and moves along this bent line; the sideways rest is made up later, as the
  // delta is taken anew on the next tick.
  if (std::fabs(delta.y) > std::fabs(3 * delta.x)) delta.x /= 3;
  SCollisionData record;
  // Only a gap within the speed-up test's reach changes this move; without
  // a step every gap counts (the blocker is asked to make way).
  actor->collisionTest(delta, record, step > 0 ? step * 30 : std::numeric_limits<float>::infinity());
  const float r = CalculateUtil::AngleToRotation(plat::atan2Portable(delta.y, delta.x));
  actor->setMoveRotation(r);
  actor->setFightRotation(r);
  // Speeding up takes more than 30 steps of free way: at step 3 a gap of 100 raises the factor and
  // a gap of 80 lowers it. enter doesn't reset the factor, so a new move starts with the one the
  // last move ended with.
  if (record.distance > step * 30) {
    m_speeding = true;
    m_speedRate = std::min(1.0f, m_speedRate + dt * c.SPEED_UP_RATE);
  } else {
    m_speeding = false;
    m_speedRate = std::max(c.MIN_SPEED_RATE, m_speedRate - dt * c.SPEED_UP_RATE);
  }
  const float allowed = std::min(record.distance, step);
  if (allowed > 0) {
    const float length = lengthOf(delta);
    plat::Vec2 next = m_targetPoint;
    // A step longer than the way left lands exactly on the target, which also keeps a zero length
    // out of the division.
    if (!(length < allowed)) next = plat::Vec2(position.x + delta.x / length * allowed, position.y + delta.y / length * allowed);
    if (actor->getMoveReady()) {
      actor->setPosition(next);
      const plat::Vec2 moved(next.x - m_lastTrackPoint.x, next.y - m_lastTrackPoint.y);
      if (lengthOf(moved) > kTrackStep) {
        m_lastTrackPoint = next;
        actor->trackCallback();
      }
    }
  } else {
    // The timer has run since the move began or the last request, moving or not, so an actor
    // blocked late in its move may ask at once.
    if (m_cooperationTimer > c.COOPERATION_REQUEST_TIME) {
      actor->applyCooperation(record.blockerId, kCooperationMove);
      m_cooperationTimer = 0;
    }
    actor->removeTrackEffect();
  }
}

void FSMAttackState::execute(FightActor* actor, float dt) {
  FSMState::execute(actor, dt);
  const SAttackTargetStatus status = actor->getAttackTargetStatus();
  if (!status.valid || !status.inRange) {
    m_fsm->doNextState();
    return;
  }
  const plat::Vec2 position = actor->getPosition();
  actor->setFightRotation(
      CalculateUtil::AngleToRotation(plat::atan2Portable(status.targetPos.y - position.y, status.targetPos.x - position.x)));
  // One shot ends the behaviour; a request queued during the attack comes next, or else what
  // applyBehavior returns.
  if (!actor->inFireCD() && actor->getFireReady()) {
    actor->fire();
    m_fsm->doNextState();
  }
}

void FSMDeathState::enter(FightActor* actor) {
  FSMState::enter(actor);
  m_phase = 0;
  m_alpha = 255;
  m_timer = 0;
}

// The fade counts frames, not seconds: it takes as long at every speed.
void FSMDeathState::execute(FightActor* actor, float dt) {
  FSMState::execute(actor, dt);
  if (m_phase == 0) {
    m_timer += dt;
    if (m_timer > kDeathWait) {
      m_phase = 1;
      m_fsm->doBeginDispear();
    }
  } else if (m_phase == 1) {
    // From 255 in steps of 4 the fade reaches 59 after 49 calls; phase 2 then does nothing, so the
    // death callback comes once per death.
    m_alpha -= kFadeStep;
    actor->setActorAlpha(m_alpha);
    if (m_alpha <= kFadeEnd) {
      m_phase = 2;
      m_fsm->doDeathCallback();
    }
  }
}

void FSMComaState::execute(FightActor* actor, float dt) {
  FSMState::execute(actor, dt);
  if (!actor->isInComa()) m_fsm->doNextState();
}

FightActorFSM::FightActorFSM(FightActor* actor) : m_actor(actor) {}

FightActorFSM::~FightActorFSM() = default;

void FightActorFSM::startFSM() {
  m_stopped = false;
  addBehavior(ActorBehaviorHelper::Make(kStateWait, false));
}

void FightActorFSM::stopFSM() {
  m_stopped = true;
  if (m_stateObject) m_stateObject->exit(m_actor);
  m_stateObject = nullptr;
  m_current = SActorBehavior();
  m_next = SActorBehavior();
  m_previous = SActorBehavior();
}

// Nothing replaces a running death. Otherwise a flagged request passes whatever its priority, and
// a flagged current behaviour refuses unflagged ones; between unflagged ones equal priority is
// enough. During an unflagged coma (20) an unflagged move (10) is refused, while a coma passes
// during an unflagged attack (10).
bool FightActorFSM::isBehaviorAllowed(const SActorBehavior& behavior) const {
  if (m_stateObject && m_current.state == kStateDeath) return false;
  if (behavior.flag) return true;
  if (m_current.flag) return false;
  return behavior.priority >= m_current.priority;
}

bool FightActorFSM::addBehavior(const SActorBehavior& behavior) {
  if (!isBehaviorAllowed(behavior)) return false;
  m_next = behavior;
  checkNextState();
  return true;
}

void FightActorFSM::checkNextState() {
  if (m_next.state == kStateNone) return;
  // Otherwise the request stays in m_next, where a later accepted one overwrites it.
  if (!m_stateObject || m_current.interruptable || m_next.forced) doNextState();
}

// The ended behaviour is saved first because applyBehaviorToCache reads its end reason. States
// call this from within their own execute, which works because their objects stay alive in
// m_states; they should do nothing more afterwards, as current() already describes the next
// behaviour.
void FightActorFSM::doNextState() {
  m_previous = m_current;
  if (m_stateObject) m_stateObject->exit(m_actor);
  enterNextState();
  // If applyBehavior too answers with kStateNone, there is no state object and the machine idles
  // until the next addBehavior.
  m_stateObject = stateObject(m_current.state);
  if (m_stateObject) m_stateObject->enter(m_actor);
}

void FightActorFSM::applyBehaviorToCache() { m_next = m_actor->applyBehavior(m_previous.endReason); }

void FightActorFSM::enterNextState() {
  if (m_next.state == kStateNone) applyBehaviorToCache();
  m_current = m_next;
  m_next = SActorBehavior();
}

FSMState* FightActorFSM::stateObject(int state) {
  if (state <= kStateNone || state > kStateComa) return nullptr;
  std::unique_ptr<FSMState>& slot = m_states[state];
  if (!slot) {
    switch (state) {
      case kStateWait:
        slot = std::make_unique<FSMWaitState>(this);
        break;
      case kStateMove:
        slot = std::make_unique<FSMMoveState>(this);
        break;
      case kStateAttack:
        slot = std::make_unique<FSMAttackState>(this);
        break;
      case kStateDeath:
        slot = std::make_unique<FSMDeathState>(this);
        break;
      default:
        slot = std::make_unique<FSMComaState>(this);
        break;
    }
  }
  return slot.get();
}

void FightActorFSM::doFSMState(float dt) {
  if (m_stopped) return;
  checkNextState();
  if (m_stateObject) m_stateObject->execute(m_actor, dt);
}

void FightActorFSM::doBeginDispear() { m_actor->dispearCallback(); }

void FightActorFSM::doDeathCallback() { m_actor->deathCallback(); }

void FightActorFSM::doWoundCB(int value) {
  if (m_stateObject) m_stateObject->doWoundCB(value);
}

// The caller owns the new machine.
FightActorFSM* ActorFSMFactory::GetFSM(FightActor* actor) { return actor ? new FightActorFSM(actor) : nullptr; }

}  // namespace zarn
