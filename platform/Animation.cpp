/*
 * Holds a list of retained sprite frames and plays it on a sprite over an action's duration.
 * Animate maps its progress t, which spans all loops together, to a frame index and touches the
 * sprite only when that index changes. startWithTarget keeps the sprite's earlier frame so that
 * stop can put it back if the animation asks for it.
 */
#include "platform/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"

namespace plat {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
  return createAndInit<Animation>(frames, delayPerUnit, loops);
}

Animation* Animation::create() { return createAndInit<Animation>(); }

Animation::~Animation() {
  for (SpriteFrame* frame : m_frames) frame->release();
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
  // Checked before anything is retained, so a refused list adds no frames.
  if (std::find(frames.begin(), frames.end(), nullptr) != frames.end()) {
    logTag("plat", "[Animation] null frame in the list");
    return false;
  }
  for (SpriteFrame* frame : frames) addSpriteFrame(frame);
  setDelayPerUnit(delayPerUnit);
  setLoops(loops);
  return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  frame->retain();
  m_frames.push_back(frame);
}

Animate* Animate::create(Animation* animation) { return createAndInit<Animate>(animation); }

Animate::~Animate() {
  if (m_originalFrame) m_originalFrame->release();
  if (m_animation) m_animation->release();
}

bool Animate::init(Animation* animation) {
  if (!animation || animation->getFrames().empty()) {
    logTag("plat", "[Animate] no frames to play");
    return false;
  }
  animation->retain();
  m_animation = animation;
  return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Animate* Animate::clone() const { return create(m_animation); }

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_sprite = dynamic_cast<Sprite*>(target);
  // No index equals -1, so the first update sets a frame even when it is frame 0.
  m_currentFrame = -1;
  if (m_originalFrame) m_originalFrame->release();
  m_originalFrame = m_sprite ? m_sprite->getSpriteFrame() : nullptr;
  if (m_originalFrame) m_originalFrame->retain();
}

void Animate::stop() {
  // Restored before the reference is given up; the pointers are then nulled so that the destructor
  // doesn't release the frame twice.
  if (m_sprite && m_animation->getRestoreOriginalFrame() && m_originalFrame)
    m_sprite->setSpriteFrame(m_originalFrame);
  if (m_originalFrame) m_originalFrame->release();
  m_originalFrame = nullptr;
  m_sprite = nullptr;
  ActionInterval::stop();
}

void Animate::update(float t) {
  if (!m_sprite) return;
  const auto& frames = m_animation->getFrames();
  int count = static_cast<int>(frames.size());
  // At t = 1 the fraction of the loop would be 0 and show the first frame again, so the end is
  // fixed to the last one.
  int index = count - 1;
  if (t < 1) {
    // Position within the current loop, in frames; a hair of tolerance so a
    // frame due exactly on this step shows on it.
    double loops = static_cast<double>(t) * m_animation->getLoops();
    double inLoop = loops - std::floor(loops);
    // With 4 frames and 2 loops, t = 0.625 is 1.25 loops, and 0.25 * 4 gives frame 1. The
    // tolerance can lift a value just below 4 to 4, hence the limit.
    index = std::min(count - 1, static_cast<int>(std::floor(inLoop * count + 1e-6)));
  }
  if (index == m_currentFrame) return;
  m_currentFrame = index;
  m_sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)]);
}

}  // namespace plat
