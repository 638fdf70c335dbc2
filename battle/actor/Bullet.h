// What flies between a shot and its hit: a bullet from the shooter's fire
// point to where its target stood, and a bomb falling where a bomber
// struck. Each hands its hits to the registry's hurt callback on arrival;
// a missed bullet then glances off and fades. Both run on the engine's
// clock, not the battle's speed.
#pragma once

#include <vector>

#include "battle/actor/EffectSprite.h"
#include "battle/actor/FightActorTypes.h"

namespace zarn {

class Bullet : public EffectSprite {
public:
  // Null (logged) when the effect data have no such record.
  static Bullet* create(int effectId);
  explicit Bullet(SEffectEditData* data) : EffectSprite(data) {}
  ~Bullet() override;

  bool init() override;
  void start(const plat::Vec2& from, const plat::Vec2& to, const SHurtData& hurt);
  void update(float dt) override;

  bool isMissing() const { return m_missing; }
  const SHurtData& getHurt() const { return m_hurt; }
  const plat::Vec2& getEnd() const { return m_end; }

private:
  bool m_willMiss = false;
  bool m_missing = false;
  SHurtData m_hurt;
  plat::Vec2 m_start;
  plat::Vec2 m_end;
  float m_alpha = 255;
  plat::Vec2 m_missDirection;
};

class PlaneBomb : public EffectSprite {
public:
  static constexpr int kEffectId = 300001;
  static constexpr float kLandScale = 0.4f;

  // Null (logged) when the effect data have no bomb record.
  static PlaneBomb* create();
  explicit PlaneBomb(SEffectEditData* data) : EffectSprite(data) {}
  ~PlaneBomb() override;

  bool init() override;
  void start(const std::vector<SHurtData>& hurts);
  void update(float dt) override;

  const std::vector<SHurtData>& getHurts() const { return m_hurts; }

private:
  std::vector<SHurtData> m_hurts;
};

}  // namespace zarn
