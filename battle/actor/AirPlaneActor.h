// Aircraft of an air support: launched from below the field by their
// emitter, they fly at the called point and strike once on the way. A
// bomber drops its bomb where it reaches the point; a battle plane homes on
// its target, slows down on the approach and strikes it from close by.
// They have no state machine and no display, are never targeted, and leave
// once they have flown past the field's top.
#pragma once

#include <vector>

#include "battle/actor/FightActor.h"

namespace plat {
class Sprite;
}

namespace zarn {

class AirPlaneEmitter;

class AirPlaneActor : public FightActor {
public:
  static constexpr float kSpeed = 750;
  static constexpr float kStartY = -300;
  static constexpr float kFlightOver = 600;
  static constexpr float kShadowX = -80;
  static constexpr float kShadowY = 145;

  explicit AirPlaneActor(int subType) : FightActor(kMainAirPlane, subType) {}
  ~AirPlaneActor() override;

  // The record is copied; the values come from its aircraft row.
  void setAirForceData(const SBattleAirForceData& record);
  // The plane and its shadow; fails without the row, its look data or
  // either picture.
  bool init() override;
  void process(float dt) override;
  void fire() override {}
  // The planes of one call share their emitter's pending skills.
  std::vector<SBattleSkillData>& getSkillDatas() override;
  void eraseFirstSkill() override;
  void updateNextSkill(const std::vector<SkillToNextSkillData>& updates) override;

  virtual void checkAttack() {}
  virtual void updateSpeed(float) {}
  // From a random x below the field towards the point.
  virtual void start(const plat::Vec2& point, float width, float height);

  void setEmitter(AirPlaneEmitter* emitter) { m_emitter = emitter; }
  AirPlaneEmitter* getEmitter() const { return m_emitter; }
  const SBattleAirForceData& getRecord() const { return m_record; }
  int64_t getTargetId() const { return m_targetId; }
  bool hasAttacked() const { return m_attacked; }
  const plat::Vec2& getVelocity() const { return m_velocity; }
  const plat::Vec2& getStartPos() const { return m_startPos; }
  float getPlaneRotation() const { return m_rotation; }
  float getApproachDistance() const { return m_approach; }
  plat::Sprite* getPlane() const { return m_plane; }
  plat::Sprite* getPlaneShadow() const { return m_planeShadow; }

protected:
  void aimAt(const plat::Vec2& direction, float speed);

  AirPlaneEmitter* m_emitter = nullptr;  // not owned
  plat::Sprite* m_plane = nullptr;
  plat::Sprite* m_planeShadow = nullptr;
  SBattleAirForceData m_record;
  int64_t m_targetId = 0;
  bool m_attacked = false;
  plat::Vec2 m_velocity;
  plat::Vec2 m_startPos;
  float m_rotation = 0;
  float m_approach = 0;
  float m_flightLimit = 0;
};

// Drops one bomb on whatever stands within its radius of where it reaches
// the called point, then flies on.
class BomePlaneActor : public AirPlaneActor {
public:
  static BomePlaneActor* create(const SBattleAirForceData& record, int64_t id);
  BomePlaneActor() : AirPlaneActor(kSubBome) {}
  ~BomePlaneActor() override;
  void checkAttack() override;
};

class BattlePlaneActor : public AirPlaneActor {
public:
  static constexpr float kStrikeDistance = 300;
  static constexpr float kSlowDistance = 450;

  static BattlePlaneActor* create(const SBattleAirForceData& record, int64_t id, int64_t targetId);
  BattlePlaneActor() : AirPlaneActor(kSubBattle) {}
  ~BattlePlaneActor() override;
  void checkAttack() override;
  // Once on the approach: down to 150 in half a second, a second at that
  // speed, back up to full speed in half a second.
  void updateSpeed(float dt) override;
  static float slowSpeedAt(float t);

  bool isSlowing() const { return m_slowing; }
  float getSlowTimer() const { return m_slowTimer; }

private:
  bool m_slowing = false;
  float m_slowTimer = 0;
};

}  // namespace zarn
