// The state machine every fighting actor except aircraft runs: the
// behaviour being carried out, one queued request and the last ended one,
// with one state object per state. Requests compete by priority; a flagged
// request binds, and a request switches in at once only when the running
// behaviour may be interrupted or the new one is forced.
#pragma once

#include <memory>

#include "battle/actor/FightActorTypes.h"

namespace zarn {

class FightActor;
class FightActorFSM;

class ActorBehaviorHelper {
public:
  static int GetPriority(int state);
  static bool GetInterruptable(int state);
  static bool GetForce(int state);
  // Sets state, flag and the three marks of the state.
  static void CreateBehavior(SActorBehavior& behavior, int state, bool flag);
  static SActorBehavior Make(int state, bool flag, int task = kTaskNone, float time = 0,
                             const plat::Vec2& point = plat::Vec2());
};

class FSMState {
public:
  explicit FSMState(FightActorFSM* fsm) : m_fsm(fsm) {}
  virtual ~FSMState() = default;
  virtual void enter(FightActor* actor);
  virtual void execute(FightActor* actor, float dt);
  virtual void exit(FightActor*) {}
  virtual void doWoundCB(int) {}
  float elapsed() const { return m_elapsed; }

protected:
  FightActorFSM* m_fsm;
  float m_elapsed = 0;
};

class FSMWaitState : public FSMState {
public:
  using FSMState::FSMState;
  void execute(FightActor* actor, float dt) override;
};

class FSMMoveState : public FSMState {
public:
  // The first move of an actor starts at the lowest speed factor.
  explicit FSMMoveState(FightActorFSM* fsm);
  void enter(FightActor* actor) override;
  void execute(FightActor* actor, float dt) override;
  float speedRate() const { return m_speedRate; }

private:
  plat::Vec2 m_targetPoint;
  plat::Vec2 m_lastTrackPoint;
  float m_cooperationTimer = 0;
  bool m_speeding = false;
  float m_speedRate;
};

class FSMAttackState : public FSMState {
public:
  using FSMState::FSMState;
  void execute(FightActor* actor, float dt) override;
};

class FSMDeathState : public FSMState {
public:
  using FSMState::FSMState;
  void enter(FightActor* actor) override;
  void execute(FightActor* actor, float dt) override;

private:
  int m_phase = 0;
  int m_alpha = 255;
  float m_timer = 0;
};

class FSMComaState : public FSMState {
public:
  using FSMState::FSMState;
  void execute(FightActor* actor, float dt) override;
};

class FightActorFSM {
public:
  explicit FightActorFSM(FightActor* actor);
  virtual ~FightActorFSM();

  void startFSM();
  void stopFSM();
  bool addBehavior(const SActorBehavior& behavior);
  void doFSMState(float dt);
  void doNextState();
  void doBeginDispear();
  void doDeathCallback();
  virtual void doWoundCB(int value);

  int getState() const { return m_stateObject ? m_current.state : kStateNone; }
  bool isStopped() const { return m_stopped; }
  const SActorBehavior& current() const { return m_current; }
  const SActorBehavior& next() const { return m_next; }
  const SActorBehavior& previous() const { return m_previous; }

protected:
  virtual bool isBehaviorAllowed(const SActorBehavior& behavior) const;
  virtual void enterNextState();
  virtual void checkNextState();
  virtual void applyBehaviorToCache();

private:
  FSMState* stateObject(int state);

  bool m_stopped = true;
  FightActor* m_actor;
  FSMState* m_stateObject = nullptr;
  SActorBehavior m_current;
  SActorBehavior m_next;
  SActorBehavior m_previous;
  std::unique_ptr<FSMState> m_states[6];
};

class ActorFSMFactory {
public:
  static FightActorFSM* GetFSM(FightActor* actor);
};

}  // namespace zarn
