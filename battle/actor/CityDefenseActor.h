// The defender's defence buildings in a siege: fixed actors made from the
// defence records of its snapshot, which they keep up to date. A building
// whose display row names a turret picture is a turret whose gun turns
// toward its target; any other is a fort that fires in every direction.
// Neither moves, recoils nor casts active skills.
#pragma once

#include "battle/actor/FightActor.h"

namespace plat {
class Sprite;
}

namespace zarn {

enum EDefenseSubType { kSubFort = 6, kSubTurret = 7 };

class CityDefenseActor : public FightActor {
public:
  explicit CityDefenseActor(int subType) : FightActor(kMainDefense, subType) {}
  ~CityDefenseActor() override;

  // The actor's values from the record, its defence row and display row.
  void setDefenseData(SBattleDefenseData* record);
  SBattleDefenseData* getDefenseData() const { return m_record; }

  bool init() override;
  void process(float dt) override;
  void addFireAction() override {}
  void hurt(const SHurtData& hurt) override;
  void processFireAction(float) override {}
  void setMoveRotation(float) override {}

protected:
  template <typename Actor>
  static Actor* createWith(SBattleDefenseData* record, SWeaponEditData* edit, int64_t id);
  // The body picture's first tie point in world space.
  plat::Vec2 bodyTiePoint() const;

  SBattleDefenseData* m_record = nullptr;
};

class FortDefenseActor : public CityDefenseActor {
public:
  // Null (logged) without the record's rows, the look data or the picture.
  static FortDefenseActor* create(SBattleDefenseData* record, SWeaponEditData* edit, int64_t id);
  FortDefenseActor() : CityDefenseActor(kSubFort) {}
  ~FortDefenseActor() override;
  bool init() override;
  bool getFireReady() const override { return true; }
  plat::Vec2 getFirePoint() const override;
};

class TurretDefenseActor : public CityDefenseActor {
public:
  // Null (logged) as a fort, and without the turret picture.
  static TurretDefenseActor* create(SBattleDefenseData* record, SWeaponEditData* edit, int64_t id);
  TurretDefenseActor() : CityDefenseActor(kSubTurret) {}
  ~TurretDefenseActor() override;
  bool init() override;
  // The gun turns toward the fight rotation; the hull never turns.
  void process(float dt) override;
  void resetRotation(float r) override;
  void setFightRotation(float r) override { m_fightRotation = r; }
  void setActorAlpha(int alpha) override;
  bool getFireReady() const override;
  float getFireRatation() const override { return aim(); }
  plat::Vec2 getFirePoint() const override;
  plat::Sprite* getTurret() const { return m_turret; }

private:
  float aim() const;

  plat::Sprite* m_turret = nullptr;
  SWeaponEditData* m_turretEdit = nullptr;
};

}  // namespace zarn
