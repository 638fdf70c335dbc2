// A particle system described by a property dictionary (the keys of a
// particle property file: "maxParticles", "duration", "particleLifespan",
// "angle", "speed", "gravityx", colours, sizes, "textureFileName" ...).
// Nothing is drawn: the particles are simulated on the node's per-frame
// update so their count, positions and the system's end can be read back.
// Draws come from the system's own seeded generator, never from the
// process-wide random stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DrawNode.h"
#include "platform/Node.h"
#include "platform/Value.h"

namespace plat {

class SpriteFrame;
class Texture2D;

class ParticleSystem : public Node {
public:
  static constexpr float kDurationInfinity = -1;
  // A file asking for more is cut down to this many.
  static constexpr int kMaxParticles = 10000;
  enum class Mode { GRAVITY = 0, RADIUS = 1 };

  struct Particle {
    Vec2 position;  // relative to the emitter
    Vec2 velocity;
    float timeToLive = 0;
    float life = 0;
    float startSize = 0;
    float endSize = 0;
    float size = 0;
    Color4F color;
    // Radius mode.
    float angle = 0;
    float radius = 0;
    float degreesPerSecond = 0;
  };

  ~ParticleSystem() override;
  // False for a dictionary without "maxParticles" of at least 1 or with a
  // "particleLifespan" and variance that give no life at all.
  bool initWithDictionary(const ValueMap& dictionary);
  void update(float dt) override;

  // Stops emitting; the particles alive run out their lives.
  void stopSystem();
  // Clears the particles and starts emitting again from the start.
  void resetSystem();
  bool isActive() const { return m_active; }
  // Removed from its parent once stopped and empty.
  void setAutoRemoveOnFinish(bool on) { m_autoRemoveOnFinish = on; }
  bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }

  std::size_t getParticleCount() const { return m_particles.size(); }
  const std::vector<Particle>& getParticles() const { return m_particles; }
  int getTotalParticles() const { return m_totalParticles; }
  float getDuration() const { return m_duration; }
  float getElapsed() const { return m_elapsed; }
  float getEmissionRate() const { return m_emissionRate; }
  void setEmissionRate(float rate) { m_emissionRate = rate < 0 ? 0 : rate; }
  float getLife() const { return m_life; }
  float getLifeVar() const { return m_lifeVar; }
  float getAngle() const { return m_angle; }
  float getSpeed() const { return m_speed; }
  Mode getEmitterMode() const { return m_mode; }
  const Vec2& getGravity() const { return m_gravity; }
  const Vec2& getPosVar() const { return m_posVar; }
  float getStartSize() const { return m_startSize; }
  float getEndSize() const { return m_endSize; }
  const Color4F& getStartColor() const { return m_startColor; }
  const Color4F& getEndColor() const { return m_endColor; }
  const std::string& getTextureFileName() const { return m_textureFileName; }

protected:
  Texture2D* m_texture = nullptr;  // retained
  Rect m_textureRect;

private:
  float draw(float base, float variance);
  void emit();
  void step(Particle& particle, float dt) const;

  std::vector<Particle> m_particles;
  int m_totalParticles = 0;
  float m_duration = kDurationInfinity;
  float m_elapsed = 0;
  float m_emissionRate = 0;
  float m_emitCounter = 0;
  bool m_active = false;
  bool m_autoRemoveOnFinish = false;
  Mode m_mode = Mode::GRAVITY;
  float m_life = 0, m_lifeVar = 0;
  float m_angle = 0, m_angleVar = 0;
  float m_speed = 0, m_speedVar = 0;
  Vec2 m_gravity;
  Vec2 m_posVar;
  float m_startSize = 0, m_startSizeVar = 0, m_endSize = 0, m_endSizeVar = 0;
  Color4F m_startColor, m_startColorVar, m_endColor, m_endColorVar;
  float m_startRadius = 0, m_startRadiusVar = 0, m_endRadius = 0, m_endRadiusVar = 0;
  float m_rotatePerSecond = 0, m_rotatePerSecondVar = 0;
  std::string m_textureFileName;
  uint32_t m_seed = 0x2545f491u;
};

// The system drawn as textured quads: its texture is a frame's.
class ParticleSystemQuad : public ParticleSystem {
public:
  // Null when the dictionary is refused.
  static ParticleSystemQuad* create(const ValueMap& dictionary);
  // The texture and the part of it each particle shows.
  void setTextureWithRect(Texture2D* texture, const Rect& rect);
  // The frame's texture and rectangle; ignored for null.
  void setDisplayFrame(SpriteFrame* frame);
  Texture2D* getTexture() const { return m_texture; }
  const Rect& getTextureRect() const { return m_textureRect; }
};

}  // namespace plat
