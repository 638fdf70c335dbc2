// A battle screen without pictures or effects (window type 5): it places
// the armies of the manager's snapshots, runs the registry at a fixed
// speed and resolves every shot at once through the shot rules, then ends
// the battle with its tally. It holds no battle rule of its own. Whole
// battles run on it headless: in tests, the benchmark and tools.
#pragma once

#include <map>
#include <memory>

#include "battle/BattleHits.h"
#include "battle/actor/IFightModule.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class ActorManager;
struct SFightBeginPoint;

class HeadlessFightModule : public BaseUIModule, public IFightModule {
public:
  HeadlessFightModule();
  ~HeadlessFightModule() override;

  bool init() override;
  void listResponder() override {}
  void handleResponder(int, ...) override {}
  void show() override {}
  void remove() override { removeFromParent(); }

  // The armies of both snapshots on the field, and in a siege the
  // defender's buildings, at speed 1, 2 or 4; everything starts unless
  // told to stay. An army whose point is not on the 4 x 4 grid stands on a
  // wider one (16 columns, rows of 60).
  void begin(int speed, bool march = true);
  // One frame of the fight; true once it has ended (one side has nothing
  // left, or the fight time ran out, which the defence wins).
  bool step(float dt);

  void doArmyFire(FightActor* shooter, FightActor* target) override;
  void addTrackEffect(FightActor*) override { ++m_tracks; }
  void addDispearEffect(FightActor*) override { ++m_fades; }
  // An aircraft support of the attacker's slot called at a point (and at a
  // unit); its strikes resolve at once like every shot here.
  void callAirPlane(int slot, const plat::Vec2& point, int64_t targetId = 0);
  void addAirPlane(AirPlaneEmitter* emitter, const SBattleAirForceData& slot, const plat::Vec2& point,
                   int64_t targetId) override;
  void doBombPlaneFire(const plat::Vec2& point, BomePlaneActor* bomber) override;
  void doBattlePlaneFire(const plat::Vec2& point, BattlePlaneActor* fighter) override;

  ActorManager* actors() const { return m_actors.get(); }
  const SBattleTally& tally() const { return m_tally; }
  int result() const { return m_result; }
  int frames() const { return m_frames; }
  int shots() const { return m_shots; }
  int tracks() const { return m_tracks; }
  int fades() const { return m_fades; }

private:
  void place(BattleArrayData& troop, bool attacker, const std::map<int, SFightBeginPoint>& points, float rotation);

  std::unique_ptr<ActorManager> m_actors;
  plat::Node* m_map = nullptr;
  SBattleTally m_tally;
  float m_speed = 1;
  float m_fightTime = 0;
  int m_result = 0;
  int m_frames = 0;
  int m_shots = 0;
  int m_tracks = 0;
  int m_fades = 0;
};

}  // namespace zarn
