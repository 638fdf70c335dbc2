/*
 * Builds a still figure of a soldier type from its template id. The constructors look up the
 * soldier row and look data, init makes the sprites from them, and the factory chooses between
 * plain and turreted by the row. The nodes nest as figure, weapon layer, body and turret, so one
 * rotation of the weapon layer turns the whole picture.
 */
#include "battle/actor/SimpleFightActor.h"

#include "battle/actor/ActorMath.h"
#include "core/ResManager.h"
#include "data/DataManager.h"
#include "data/template/ArmyTemplates.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

namespace zarn {

namespace {

// Null both when the table is not there and when it has no such row.
const SoldierTemplate* soldierRow(int templateId) {
  const SoldierTemplate::Store* rows = SoldierTemplate::Instance();
  return rows ? rows->get(templateId) : nullptr;
}

SWeaponEditData* weaponEdit(int imageId) {
  DataManager* data = DataManager::Instance();
  return data ? data->getWeaponEditData(imageId) : nullptr;
}

template <typename Actor>
Actor* finish(Actor* actor) {
  // Autorelease comes only after a successful init, so a failed figure can be deleted directly
  // without the pool releasing it a second time.
  if (!actor->init()) {
    delete actor;
    return nullptr;
  }
  actor->autorelease();
  return actor;
}

}  // namespace

SimpleFightActor* SimpleFightActor::create(int templateId) { return finish(new SimpleFightActor(templateId)); }

// A constructor cannot report failure, so a missing row is left for init to refuse.
SimpleFightActor::SimpleFightActor(int templateId) : m_templateId(templateId), m_soldier(soldierRow(templateId)) {
  if (m_soldier) m_weaponEdit = weaponEdit(m_soldier->combatImageId);
}

SimpleFightActor::~SimpleFightActor() = default;

bool SimpleFightActor::init() {
  if (!plat::Layer::init()) return false;
  setAnchorPoint(plat::Vec2(0, 0));
  setContentSize(plat::Size(0, 0));
  if (!m_soldier) {
    plat::log("[SimpleFightActor] no soldier row %d", m_templateId);
    return false;
  }
  if (!createWeapon()) return false;
  // Set on the weapon layer rather than the body, leaving the figure's own rotation free for the
  // panel.
  m_weaponLayer->setRotation(270);
  return true;
}

bool SimpleFightActor::createWeapon() {
  m_weaponLayer = plat::Layer::create();
  if (!m_weaponLayer) return false;
  m_weaponLayer->setAnchorPoint(plat::Vec2(0, 0));
  m_weaponLayer->setContentSize(plat::Size(0, 0));
  // Attached before the body is made, so the figure already owns the layer if the sprite fails.
  addChild(m_weaponLayer, 1);
  m_body = plat::Sprite::createWithSpriteFrameName(ResManager::ArmyFightImage(m_soldier->combatImageId));
  if (!m_body) return false;
  const SWeaponEditData& edit = editOrDefaults(m_weaponEdit);
  m_body->setAnchorPoint(plat::Vec2(edit.anchorX, edit.anchorY));
  m_weaponLayer->addChild(m_body);
  return true;
}

SimpleTankActor* SimpleTankActor::create(int templateId) { return finish(new SimpleTankActor(templateId)); }

SimpleTankActor::SimpleTankActor(int templateId) : SimpleFightActor(templateId) {
  if (m_soldier) m_turretEdit = weaponEdit(m_soldier->turretImageId);
}

SimpleTankActor::~SimpleTankActor() = default;

// The base init comes first: it refuses a missing soldier row, which is read next, and makes the
// body the turret hangs on.
bool SimpleTankActor::init() {
  if (!SimpleFightActor::init()) return false;
  m_turret = plat::Sprite::createWithSpriteFrameName(ResManager::ArmyFightImage(m_soldier->turretImageId));
  if (!m_turret) return false;
  const SWeaponEditData& turret = editOrDefaults(m_turretEdit);
  const SWeaponEditData& body = editOrDefaults(m_weaponEdit);
  m_turret->setAnchorPoint(plat::Vec2(turret.anchorX, turret.anchorY));
  m_turret->setPosition(body.tiePointX, body.tiePointY);
  m_body->addChild(m_turret);
  return true;
}

SimpleFightActor* SimpleActorFactory::CreateActor(int templateId) {
  const SoldierTemplate* row = soldierRow(templateId);
  if (!row) return nullptr;
  // A turret picture id of 0 means the type has no turret.
  if (row->turretImageId != 0) return SimpleTankActor::create(templateId);
  return SimpleFightActor::create(templateId);
}

}  // namespace zarn
