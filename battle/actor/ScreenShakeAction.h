// The random offsets of a screen shake: small for a crit or a paratroop
// drop, large for a death. The battle screen decides when one runs and
// ends; each read draws a new offset.
#pragma once

namespace zarn {

enum EScreenShakeType { kShakeLight = 0, kShakeHeavy = 1 };

class ScreenShakeAction {
public:
  ScreenShakeAction() { reset(kShakeLight); }
  virtual ~ScreenShakeAction() = default;

  // Starts again as the type; an unknown type keeps the amplitudes.
  void reset(int type);
  void process(float dt) { m_elapsed += dt; }
  // Each in [-amplitude, amplitude).
  float getX() const;
  float getY() const;
  float getScale() const;

  int getType() const { return m_type; }
  bool isDone() const { return m_done; }
  void setDone() { m_done = true; }
  float getDuration() const { return m_duration; }
  float getElapsed() const { return m_elapsed; }

private:
  int m_type = kShakeLight;
  bool m_done = false;
  float m_duration = 0.2f;
  float m_elapsed = 0;
  float m_x = 0;
  float m_y = 0;
  float m_scale = 0;
};

}  // namespace zarn
