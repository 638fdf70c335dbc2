// Paratroops: dropped where the player taps, hidden until their appearing
// pop is over, then fighting on the ground like a car for the support
// record of their use, which keeps their hit points for the report.
#pragma once

#include <vector>

#include "battle/actor/FightActor.h"

namespace zarn {

class AirBorneActor : public FightActor {
public:
  // Null (logged) without the record's paratroop row or look data.
  static AirBorneActor* create(SBattleAirForceData* record, SWeaponEditData* edit, int64_t id);
  AirBorneActor() : FightActor(kMainAirBorne, kSubAirBorne) {}
  ~AirBorneActor() override;

  // The actor's values and its three skill lists from the record's row.
  void setAirForceData(SBattleAirForceData* record);
  bool init() override;
  void process(float dt) override;
  void hurt(const SHurtData& hurt) override;
  plat::Vec2 getFirePoint() const override;
  void generateSkillList() override;

  SBattleAirForceData* getRecord() const { return m_record; }
  const std::vector<SBattleSkillData>& getActiveSkills() const { return m_activeSkills; }
  const std::vector<SBattleSkillData>& getPassiveSkills() const { return m_passiveSkills; }
  const std::vector<SBattleSkillData>& getHaloSkills() const { return m_haloSkills; }

private:
  SBattleAirForceData* m_record = nullptr;
  std::vector<SBattleSkillData> m_activeSkills;
  std::vector<SBattleSkillData> m_passiveSkills;
  std::vector<SBattleSkillData> m_haloSkills;
};

}  // namespace zarn
