// A ground army in battle: a stack of one soldier type fighting for its
// record of the troop snapshot. A turreted type is a tank whose turret aims
// on its own while the hull drives; any other type is a car that turns as
// a whole.
#pragma once

#include "battle/actor/FightActor.h"

namespace zarn {

class RegularArmyActor : public FightActor {
public:
  explicit RegularArmyActor(int subType) : FightActor(kMainArmy, subType) {}
  ~RegularArmyActor() override;

  // The actor's values from the army record and its soldier row.
  void setArmyData(BattleArmyData* army);
  void setWeaponEditData(SWeaponEditData* edit) { m_weaponEdit = edit; }
  BattleArmyData* getArmyData() const { return m_army; }

  bool init() override;
  void process(float dt) override;
  void hurt(const SHurtData& hurt) override;
  // The active skills copied, shuffled and sorted by priority, highest first.
  void generateSkillList() override;

protected:
  template <typename Actor>
  static Actor* createWith(BattleArmyData* army, SWeaponEditData* edit);
  // Turns the hull toward the move rotation.
  void turnHull(float dt);

  BattleArmyData* m_army = nullptr;
};

class CarActor : public RegularArmyActor {
public:
  static CarActor* create(BattleArmyData* army, SWeaponEditData* edit);
  CarActor() : RegularArmyActor(kSubCar) {}
  ~CarActor() override;
  bool init() override;
  void process(float dt) override;
  plat::Vec2 getFirePoint() const override;
};

class TankActor : public RegularArmyActor {
public:
  static TankActor* create(BattleArmyData* army, SWeaponEditData* edit);
  TankActor() : RegularArmyActor(kSubTank) {}
  ~TankActor() override;
  bool init() override;
  void process(float dt) override;
  void resetRotation(float r) override;
  void setFightRotation(float r) override;
  void setMoveRotation(float r) override;
  void setActorAlpha(int alpha) override;
  bool getFireReady() const override;
  float getFireRatation() const override;
  plat::Vec2 getFirePoint() const override;
  plat::Sprite* getTurret() const { return m_turret; }

private:
  float aim() const;

  plat::Sprite* m_turret = nullptr;
  SWeaponEditData* m_turretEdit = nullptr;
};

// Fisher-Yates on the battle's one generator, then a stable sort: the
// order depends on the seed alone, not on the standard library.
void shuffleSkills(std::vector<SBattleSkillData>& skills);

}  // namespace zarn
