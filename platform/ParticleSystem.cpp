/*
 * Turns a dictionary of emitter settings into a live particle simulation. Initialisation reads the
 * settings and schedules the per-frame update, which emits new particles at the set rate, ages and
 * moves the living ones, drops the dead, and may finally detach the node. Randomness comes from
 * one generator state per system, advanced by each draw, so adding or reordering draws changes
 * every later particle. The quad variant adds a retained texture and its rectangle, and is built
 * through its factory, which hands out only systems whose settings were accepted.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"

namespace plat {
namespace {

constexpr float kPi = 3.14159265358979f;

float number(const ValueMap& dictionary, const char* key, float fallback = 0) {
  auto it = dictionary.find(key);
  return it == dictionary.end() ? fallback : it->second.asFloat(fallback);
}

Color4F colour(const ValueMap& dictionary, const std::string& prefix) {
  return Color4F(number(dictionary, (prefix + "Red").c_str()), number(dictionary, (prefix + "Green").c_str()),
                 number(dictionary, (prefix + "Blue").c_str()), number(dictionary, (prefix + "Alpha").c_str()));
}

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

ParticleSystem::~ParticleSystem() {
  if (m_texture) m_texture->release();
}

bool ParticleSystem::initWithDictionary(const ValueMap& d) {
  const float total = number(d, "maxParticles");
  // Written as a negation so that NaN is refused too.
  if (!(total >= 1)) {
    logTag("plat", "[ParticleSystem] no particles in the dictionary");
    return false;
  }
  if (total > kMaxParticles) {
    logTag("plat", "[ParticleSystem] %g particles asked, %d kept", total, kMaxParticles);
  }
  // The limit is applied before the cast, because converting a float too large for an int is
  // undefined.
  m_totalParticles = static_cast<int>(std::min(total, static_cast<float>(kMaxParticles)));
  m_duration = number(d, "duration", kDurationInfinity);
  m_life = number(d, "particleLifespan");
  m_lifeVar = number(d, "particleLifespanVariance");
  if (!(m_life + m_lifeVar > 0)) {
    logTag("plat", "[ParticleSystem] particles without a life");
    return false;
  }
  m_angle = number(d, "angle");
  m_angleVar = number(d, "angleVariance");
  m_mode = static_cast<int>(number(d, "emitterType")) == 1 ? Mode::RADIUS : Mode::GRAVITY;
  m_speed = number(d, "speed");
  m_speedVar = number(d, "speedVariance");
  m_gravity = Vec2(number(d, "gravityx"), number(d, "gravityy"));
  m_posVar = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
  m_startSize = number(d, "startParticleSize");
  m_startSizeVar = number(d, "startParticleSizeVariance");
  // Falls back to the start size read just above, so particles without a finish size keep a
  // constant base size.
  m_endSize = number(d, "finishParticleSize", m_startSize);
  m_endSizeVar = number(d, "finishParticleSizeVariance");
  m_startColor = colour(d, "startColor");
  m_startColorVar = colour(d, "startColorVariance");
  m_endColor = colour(d, "finishColor");
  m_endColorVar = colour(d, "finishColorVariance");
  m_startRadius = number(d, "maxRadius");
  m_startRadiusVar = number(d, "maxRadiusVariance");
  m_endRadius = number(d, "minRadius");
  m_endRadiusVar = number(d, "minRadiusVariance");
  m_rotatePerSecond = number(d, "rotatePerSecond");
  m_rotatePerSecondVar = number(d, "rotatePerSecondVariance");
  auto texture = d.find("textureFileName");
  m_textureFileName = texture == d.end() ? std::string() : texture->second.asString();
  // Without a rate of its own, the system keeps itself full.
  const float rate = number(d, "emissionRate", 0);
  // 100 particles living 2 seconds give 50 per second. The floor of 0.001 avoids dividing by zero
  // when the whole lifespan comes from the variance.
  m_emissionRate = rate > 0 ? rate : m_totalParticles / std::max(m_life, 0.001f);
  m_active = true;
  // Reached only once the settings are accepted, so a refused system can be deleted without ever
  // having been scheduled.
  scheduleUpdate();
  return true;
}

// base + variance × a draw in [-1, 1).
float ParticleSystem::draw(float base, float variance) {
  m_seed ^= m_seed << 13;
  m_seed ^= m_seed >> 17;
  m_seed ^= m_seed << 5;
  const float unit = static_cast<float>(m_seed >> 8) / static_cast<float>(1u << 24);
  return base + variance * (unit * 2 - 1);
}

void ParticleSystem::emit() {
  Particle p;
  p.timeToLive = std::max(0.0f, draw(m_life, m_lifeVar));
  p.life = p.timeToLive;
  p.position = Vec2(draw(0, m_posVar.x), draw(0, m_posVar.y));
  p.startSize = std::max(0.0f, draw(m_startSize, m_startSizeVar));
  p.endSize = std::max(0.0f, draw(m_endSize, m_endSizeVar));
  p.size = p.startSize;
  p.color = Color4F(clamp01(draw(m_startColor.r, m_startColorVar.r)), clamp01(draw(m_startColor.g, m_startColorVar.g)),
                    clamp01(draw(m_startColor.b, m_startColorVar.b)), clamp01(draw(m_startColor.a, m_startColorVar.a)));
  const float angle = draw(m_angle, m_angleVar) * kPi / 180;
  if (m_mode == Mode::GRAVITY) {
    const float speed = draw(m_speed, m_speedVar);
    p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
  } else {
    p.angle = angle;
    p.radius = draw(m_startRadius, m_startRadiusVar);
    const float endRadius = draw(m_endRadius, m_endRadiusVar);
    // In radius mode velocity.x holds the radial speed: going from radius 100 to 20 in 2 seconds
    // gives -40 per second.
    p.velocity = Vec2(p.timeToLive > 0 ? (endRadius - p.radius) / p.timeToLive : 0, 0);
    p.degreesPerSecond = draw(m_rotatePerSecond, m_rotatePerSecondVar) * kPi / 180;
    p.position = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
  }
  m_particles.push_back(p);
}

void ParticleSystem::step(Particle& p, float dt) const {
  if (m_mode == Mode::GRAVITY) {
    p.velocity = p.velocity + m_gravity * dt;
    p.position = p.position + p.velocity * dt;
  } else {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.velocity.x * dt;
    p.position = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
  }
  // Runs from 0 at birth to 1 at death. With a life of 2 and 0.5 left, t is 0.75, so a size going
  // from 10 to 30 is now 25.
  const float t = p.life > 0 ? 1 - p.timeToLive / p.life : 1;
  p.size = p.startSize + (p.endSize - p.startSize) * t;
}

void ParticleSystem::update(float dt) {
  if (m_active && m_emissionRate > 0) {
    const float every = 1 / m_emissionRate;
    m_emitCounter += dt;
    // The remainder carries over to the next frame: at 50 per second, a dt of 0.05 emits two and
    // keeps about 0.01.
    while (static_cast<int>(m_particles.size()) < m_totalParticles && m_emitCounter >= every) {
      emit();
      m_emitCounter -= every;
    }
    // A full system does not bank emissions for later.
    if (static_cast<int>(m_particles.size()) >= m_totalParticles) m_emitCounter = 0;
    m_elapsed += dt;
    if (m_duration != kDurationInfinity && m_elapsed > m_duration) stopSystem();
  }
  // Particles emitted above also age by the full dt here. The dead are erased after the loop,
  // since erasing inside it would invalidate the iteration.
  for (Particle& p : m_particles) {
    p.timeToLive -= dt;
    if (p.timeToLive > 0) step(p, dt);
  }
  m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                   [](const Particle& p) { return p.timeToLive <= 0; }),
                    m_particles.end());
  if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && getParent()) {
    unscheduleUpdate();
    // Must stay the last step: the parent may hold the last reference, so this object can be
    // destroyed here.
    removeFromParent();
  }
}

void ParticleSystem::stopSystem() {
  m_active = false;
  m_elapsed = m_duration;
  m_emitCounter = 0;
}

// The seed is kept, so a restart continues the random sequence instead of replaying the first run.
void ParticleSystem::resetSystem() {
  m_active = true;
  m_elapsed = 0;
  m_emitCounter = 0;
  m_particles.clear();
}

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dictionary) {
  auto* system = new ParticleSystemQuad();
  if (!system->init() || !system->initWithDictionary(dictionary)) {
    delete system;
    return nullptr;
  }
  // The caller must retain the result or add it to a parent to keep it.
  system->autorelease();
  return system;
}

void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rect) {
  // Retaining before releasing keeps the texture alive when the same one is set again. Null clears
  // it.
  if (texture) texture->retain();
  if (m_texture) m_texture->release();
  m_texture = texture;
  m_textureRect = rect;
}

void ParticleSystemQuad::setDisplayFrame(SpriteFrame* frame) {
  if (frame) setTextureWithRect(frame->getTexture(), frame->getRect());
}

}  // namespace plat
