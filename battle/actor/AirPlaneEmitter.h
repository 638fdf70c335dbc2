// One call of an aircraft support: it sends the row's planes over the
// field one after another, at most one a frame, keeps the skill lists they
// share, and says when its last plane has left. The registry owns it and
// drops it once no plane is flying any more.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/BattleData.h"
#include "battle/skill/SkillData.h"
#include "platform/Geometry.h"

namespace zarn {

class ActorManager;
class AirPlaneActor;

class AirPlaneEmitter {
public:
  // Emitter ids count up from this, process-wide; the first is one more.
  static constexpr int kFirstId = 19840904;

  // Null (logged) without the record's aircraft row. A bomber's call shows
  // its warning mark (120017) at once.
  static AirPlaneEmitter* create(const SBattleAirForceData& record, const plat::Vec2& point, int64_t targetId);
  ~AirPlaneEmitter();

  void process(float dt);
  // The plane of one launch, linked to this emitter with its passives. A
  // targeted call whose target is gone turns to the registry's first living
  // defender or building; a point attack just drops it. Null, and counted
  // as gone, when the plane cannot be made.
  AirPlaneActor* makePlane(ActorManager& actors, int64_t targetId);
  // A plane has left the field; after the last one the mark goes (120018).
  void onPlaneEnd();
  std::vector<SBattleSkillData>& getSkillDatas();
  void eraseFirstSkill();
  void generateSkillList();
  void updateNextSkill(const std::vector<SkillToNextSkillData>& updates);

  int getId() const { return m_id; }
  int getPlanesFlying() const { return m_planesFlying; }
  int getLaunchesLeft() const { return m_launchesLeft; }
  float getInterval() const { return m_interval; }
  float getTimer() const { return m_timer; }
  float getDamageRadius() const { return m_damageRadius; }
  int64_t getTargetId() const { return m_targetId; }
  const plat::Vec2& getPoint() const { return m_point; }
  const SBattleAirForceData& getRecord() const { return m_record; }
  const std::vector<SBattleSkillData>& getActiveSkills() const { return m_activeSkills; }
  const std::vector<SBattleSkillData>& getPassiveSkills() const { return m_passiveSkills; }

private:
  AirPlaneEmitter(const SBattleAirForceData& record, const plat::Vec2& point, int64_t targetId);

  int m_id = 0;
  int m_planesFlying = 0;
  int m_launchesLeft = 0;
  float m_interval = 0;
  float m_timer = 0;
  float m_damageRadius = 0;
  int64_t m_targetId = 0;
  plat::Vec2 m_point;
  SBattleAirForceData m_record;
  std::vector<SBattleSkillData> m_activeSkills;
  std::vector<SBattleSkillData> m_pendingSkills;
  std::vector<SBattleSkillData> m_passiveSkills;
};

}  // namespace zarn
