// A still picture of a soldier type for panels outside the battle (army
// icons, expedition slots, scout reports): the battle unit's body with its
// anchor, facing up as an attacking unit does, and for turreted types the
// turret at the body's tie point. No state machine, values or display.
#pragma once

#include "platform/Scene.h"

namespace plat {
class Sprite;
}

namespace zarn {

struct SWeaponEditData;
struct SoldierTemplate;

class SimpleFightActor : public plat::Layer {
public:
  // Constructed, initialised and autoreleased; null on failure.
  static SimpleFightActor* create(int templateId);

  explicit SimpleFightActor(int templateId);
  ~SimpleFightActor() override;
  bool init() override;

  int getTemplateId() const { return m_templateId; }
  const SoldierTemplate* getSoldierTemplate() const { return m_soldier; }
  plat::Node* getWeaponLayer() const { return m_weaponLayer; }
  plat::Sprite* getBody() const { return m_body; }

protected:
  bool createWeapon();

  int m_templateId = 0;
  SWeaponEditData* m_weaponEdit = nullptr;
  plat::Node* m_weaponLayer = nullptr;
  plat::Sprite* m_body = nullptr;
  const SoldierTemplate* m_soldier = nullptr;
};

class SimpleTankActor : public SimpleFightActor {
public:
  static SimpleTankActor* create(int templateId);

  explicit SimpleTankActor(int templateId);
  ~SimpleTankActor() override;
  bool init() override;

  plat::Sprite* getTurret() const { return m_turret; }

private:
  plat::Sprite* m_turret = nullptr;
  SWeaponEditData* m_turretEdit = nullptr;
};

class SimpleActorFactory {
public:
  // Null when the soldier row does not exist; a tank figure when the row
  // names a turret picture. Autoreleased: the caller adds it to its panel.
  static SimpleFightActor* CreateActor(int templateId);
};

}  // namespace zarn
