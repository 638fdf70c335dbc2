/*
 * Carries a shot's result from the shooter to the place of impact as a moving effect sprite. A
 * create function looks up the effect record and initialises the sprite, start stores the path and
 * the hurt data, and update advances the flight until the hurts are delivered. start must come
 * before the first update, because the end point and the hurts are set there. On the way out a
 * sprite takes itself off its parent.
 */
#include "battle/actor/Bullet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/FightConfig.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/IFightModule.h"
#include "core/AudioManager.h"
#include "core/CalculateUtil.h"
#include "core/StringUtil.h"
#include "data/DataManager.h"
#include "platform/Log.h"
#include "platform/PortableMath.h"

namespace zarn {

namespace {

SEffectEditData* effectRecord(int id) {
  DataManager* data = DataManager::Instance();
  SEffectEditData* record = data ? data->getEffectEditData(StringUtil::Format("%d", id)) : nullptr;
  if (!record) plat::log("[Bullet] no effect record %d: nothing flies", id);
  return record;
}

template <typename T>
T* make(SEffectEditData* record) {
  if (!record) return nullptr;
  auto* sprite = new T(record);
  if (!sprite->init()) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

void deliver(SHurtData& hurt) {
  if (const ActorManager* actors = ActorManager::Instance()) actors->deliverHurt(hurt);
}

}  // namespace

// --- Bullet ---

Bullet* Bullet::create(int effectId) { return make<Bullet>(effectRecord(effectId)); }

Bullet::~Bullet() = default;

bool Bullet::init() {
  if (!EffectSprite::init()) return false;
  scheduleUpdate();
  return true;
}

void Bullet::start(const plat::Vec2& from, const plat::Vec2& to, const SHurtData& hurt) {
  play(0);
  m_hurt = hurt;
  m_start = from;
  m_end = to;
  setPosition(from);
  const plat::Vec2 way = to - from;
  setRotation(CalculateUtil::AngleToRotation(plat::atan2Portable(way.y, way.x)));
  // A hurt of 0 means a miss; it is still delivered on arrival, and only then does the bullet
  // glance off.
  m_willMiss = hurt.hurt == 0;
}

void Bullet::update(float dt) {
  const float speed = FightConfig::Get().BULLET_SPEED;
  if (m_missing) {
    setPosition(getPosition() + m_missDirection * (speed * dt));
    // Opacity drops by 2000 a second from 255, so the glance ends below 180 after about 0.04 s:
    // (255 - 180) / 2000 = 0.0375.
    m_alpha -= dt * 2000;
    setOpacity(static_cast<uint8_t>(std::max(m_alpha, 0.0f)));
    if (m_alpha < 180) removeFromParent();
    return;
  }
  const plat::Vec2 way = m_end - getPosition();
  const float remaining = way.length();
  const float step = dt * speed;
  // A rest no longer than one step counts as arrival, so the bullet cannot overshoot and the
  // division never meets a zero distance.
  if (remaining > step) {
    setPosition(getPosition() + way * (step / remaining));
    return;
  }
  // Kept alive through the callback, which may end the battle and close
  // the screen this bullet flies in.
  retain();
  deliver(m_hurt);
  if (m_willMiss) {
    m_missing = true;
    const plat::Vec2 back = remaining > 0 ? way * (1 / remaining) : plat::Vec2();
    // The reversed flight direction plus a random sideways part. A draw of 3 on a flight along (0,
    // 1) gives (3, -1), normalised to about (0.95, -0.32). If both parts cancel out, the direction
    // stays zero and the bullet fades on the spot.
    plat::Vec2 glance = plat::Vec2(CalculateUtil::Random(-5, 5, 0), 0) - back;
    const float length = glance.length();
    if (length > 0) glance = glance * (1 / length);
    m_missDirection = glance;
    setRotation(CalculateUtil::AngleToRotation(plat::atan2Portable(glance.y, glance.x)));
  } else {
    removeFromParent();
  }
  autorelease();
}

// --- PlaneBomb ---

PlaneBomb* PlaneBomb::create() { return make<PlaneBomb>(effectRecord(kEffectId)); }

PlaneBomb::~PlaneBomb() = default;

bool PlaneBomb::init() {
  if (!EffectSprite::init()) return false;
  scheduleUpdate();
  AudioManager::playBombFly();
  return true;
}

void PlaneBomb::start(const std::vector<SHurtData>& hurts) {
  play(0);
  m_hurts = hurts;
}

void PlaneBomb::update(float dt) {
  // The fall is shown by shrinking 1 a second, so a bomb at scale 1 lands after about 0.6 s.
  setScale(getScale() - dt);
  if (getScale() >= kLandScale) return;
  retain();
  for (SHurtData& hurt : m_hurts) deliver(hurt);
  if (IFightModule* screen = IFightModule::Find()) screen->addBombEffect(getPosition());
  removeFromParent();
  autorelease();
}

}  // namespace zarn
