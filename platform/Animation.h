// Frame animations: a list of sprite frames shown one after another on a
// sprite, each for the same delay.
#pragma once

#include <vector>

#include "platform/ActionInterval.h"

namespace plat {

class SpriteFrame;
class Sprite;

class Animation : public Ref {
public:
  // Frames are retained; a null frame fails the create. loops >= 1.
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
  static Animation* create();
  Animation() = default;
  ~Animation() override;
  bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);
  bool init() { return true; }

  void addSpriteFrame(SpriteFrame* frame);
  const std::vector<SpriteFrame*>& getFrames() const { return m_frames; }
  void setDelayPerUnit(float delay) { m_delayPerUnit = delay > 0 ? delay : 0; }
  float getDelayPerUnit() const { return m_delayPerUnit; }
  void setLoops(unsigned loops) { m_loops = loops > 0 ? loops : 1; }
  unsigned getLoops() const { return m_loops; }
  // Put the sprite's frame from before the animation back when it ends.
  void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
  bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
  // One loop.
  float getDuration() const { return m_delayPerUnit * static_cast<float>(m_frames.size()); }

private:
  std::vector<SpriteFrame*> m_frames;
  float m_delayPerUnit = 0;
  unsigned m_loops = 1;
  bool m_restoreOriginalFrame = false;
};

// Plays an animation on a Sprite target (on anything else it only takes its
// time). Frame i of a loop shows from i * delay on; it ends on the last frame
// unless the animation restores the original one.
class Animate : public ActionInterval {
public:
  // Null for a null or empty animation.
  static Animate* create(Animation* animation);
  Animate() = default;
  ~Animate() override;
  bool init(Animation* animation);

  Animate* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Animation* getAnimation() const { return m_animation; }
  // The index of the frame shown last, or -1 before the first.
  int getCurrentFrameIndex() const { return m_currentFrame; }

private:
  Animation* m_animation = nullptr;
  Sprite* m_sprite = nullptr;
  SpriteFrame* m_originalFrame = nullptr;
  int m_currentFrame = -1;
};

}  // namespace plat
