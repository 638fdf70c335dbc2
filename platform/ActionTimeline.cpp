/*
 * Plays keyframe tracks on a node tree in whole frames. step turns time into due frames in
 * m_pending, and tick uses them up one by one: it moves m_current, applies the tracks, raises that
 * frame's events and calls the last-frame callback at the end of the range. The goto calls set the
 * frame and show it at once, or leave it for startWithTarget when there is no target yet.
 * Callbacks may restart, pause or remove the timeline, so m_playing and m_target are read again
 * after them.
 */
#include "platform/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/NodePath.h"

namespace plat {
namespace {

// Frame time summed up drifts by a few ulps; this much short of a frame counts.
constexpr double kFrameEpsilon = 1e-6;

// t runs from 0 up to, but not including, 1, so the result lies between a and b and fits a byte:
// 200 to 100 at 0.25 gives 175.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
  return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
}

}  // namespace

ActionTimeline* ActionTimeline::create() { return createAndInit<ActionTimeline>(); }

// Shortening pulls the range in: 50..80 becomes 40..40 for a duration of 40. Lengthening leaves it
// alone, so a play chosen earlier still ends where it did.
void ActionTimeline::setDuration(int frames) {
  m_duration = std::max(0, frames);
  m_start = clampFrame(m_start);
  m_end = clampFrame(m_end);
  m_current = clampFrame(m_current);
}

int ActionTimeline::clampFrame(int frame) const { return std::min(m_duration, std::max(0, frame)); }

void ActionTimeline::addKeyFrame(const std::string& nodePath, Property property, const KeyFrame& key) {
  auto track = std::find_if(m_tracks.begin(), m_tracks.end(),
                            [&](const Track& t) { return t.path == nodePath && t.property == property; });
  if (track == m_tracks.end()) {
    m_tracks.push_back(Track{nodePath, property, {}});
    track = m_tracks.end() - 1;
  }
  // A key on an occupied frame goes after those already there. From that frame on the newest
  // counts, while the frames before it interpolate towards the oldest.
  auto at = std::upper_bound(track->keys.begin(), track->keys.end(), key.frame,
                             [](int frame, const KeyFrame& k) { return frame < k.frame; });
  track->keys.insert(at, key);
}

void ActionTimeline::addFrameEvent(int frame, const std::string& name) { m_events.emplace(frame, name); }

void ActionTimeline::addAnimationInfo(const AnimationInfo& info) { m_animations[info.name] = info; }

void ActionTimeline::removeAnimationInfo(const std::string& name) { m_animations.erase(name); }

bool ActionTimeline::IsAnimationInfoExists(const std::string& name) const {
  return m_animations.count(name) > 0;
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const {
  auto it = m_animations.find(name);
  return it == m_animations.end() ? AnimationInfo() : it->second;
}

void ActionTimeline::play(const std::string& name, bool loop) {
  auto it = m_animations.find(name);
  if (it == m_animations.end()) {
    logTag("plat", "[ActionTimeline] no animation named \"%s\"", name.c_str());
    return;
  }
  gotoFrameAndPlay(it->second.startIndex, it->second.endIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) {
  gotoFrameAndPlay(startIndex, m_duration, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
  gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrame, bool loop) {
  m_start = clampFrame(startIndex);
  // With a duration of 20, start 5, end 3 and current frame 10 give the range 5..5 and frame 5.
  m_end = std::max(m_start, clampFrame(endIndex));
  m_loop = loop;
  m_playing = true;
  m_pending = 0;
  // Shows the frame without raising its events; those are raised when tick reaches a frame.
  setCurrentFrame(std::min(m_end, std::max(m_start, currentFrame)));
}

void ActionTimeline::gotoFrameAndPause(int frame) {
  m_playing = false;
  m_pending = 0;
  setCurrentFrame(frame);
}

void ActionTimeline::setCurrentFrame(int frame) {
  m_current = clampFrame(frame);
  m_shown = true;
  apply(m_current);
}

// NaN and infinity become 0, which freezes the timeline instead of spoiling the sum in m_pending.
void ActionTimeline::setTimeSpeed(float speed) { m_speed = std::isfinite(speed) ? std::max(0.0f, speed) : 0; }

// Range, current frame and playing state keep their defaults, so the copy needs a goto or play
// call of its own.
ActionTimeline* ActionTimeline::clone() const {
  ActionTimeline* copy = create();
  copy->m_tracks = m_tracks;
  copy->m_events = m_events;
  copy->m_animations = m_animations;
  copy->m_duration = m_duration;
  copy->m_speed = m_speed;
  return copy;
}

void ActionTimeline::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  if (m_shown) apply(m_current);
}

void ActionTimeline::apply(int frame) {
  if (!m_target) return;
  for (const Track& track : m_tracks) {
    Node* node = track.path.empty() ? m_target : findByPath(m_target, track.path);
    if (node) applyTrack(node, track, frame);
  }
}

void ActionTimeline::applyTrack(Node* node, const Track& track, int frame) const {
  const std::vector<KeyFrame>& keys = track.keys;
  if (keys.empty()) return;
  // The keyframe at or before the frame, and the one after it.
  auto after =
      std::upper_bound(keys.begin(), keys.end(), frame, [](int f, const KeyFrame& k) { return f < k.frame; });
  const KeyFrame& from = after == keys.begin() ? keys.front() : *(after - 1);
  const KeyFrame& to = after == keys.end() ? from : *after;
  // Keys of 0 at frame 10 and 100 at frame 20 give t 0.5 and value 50 at frame 15. Before the
  // first key and after the last, both ends are the same key and its value holds. The divisor
  // can't be 0, because upper_bound makes to.frame greater than frame.
  float t = 0;
  if (after != keys.begin() && after != keys.end() && from.tween && track.property != Property::VISIBLE)
    t = static_cast<float>(frame - from.frame) / static_cast<float>(to.frame - from.frame);
  float value = from.value + (to.value - from.value) * t;
  switch (track.property) {
    case Property::X:
      node->setPositionX(value);
      break;
    case Property::Y:
      node->setPositionY(value);
      break;
    case Property::SCALE_X:
      node->setScaleX(value);
      break;
    case Property::SCALE_Y:
      node->setScaleY(value);
      break;
    case Property::ROTATION:
      node->setRotation(value);
      break;
    case Property::OPACITY:
      node->setOpacity(static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, value)))));
      break;
    case Property::VISIBLE:
      node->setVisible(from.value != 0);
      break;
    case Property::COLOR:
      node->setColor(Color3B(lerpByte(from.color.r, to.color.r, t), lerpByte(from.color.g, to.color.g, t),
                             lerpByte(from.color.b, to.color.b, t)));
      break;
  }
}

void ActionTimeline::raiseEvents(int frame) {
  if (!m_frameEventCallback) return;
  auto range = m_events.equal_range(frame);
  // Copied first, so an event that a callback adds to this same frame doesn't lengthen the walk.
  std::vector<std::string> names;
  for (auto it = range.first; it != range.second; ++it) names.push_back(it->second);
  for (const std::string& name : names) {
    auto callback = m_frameEventCallback;
    callback(name, frame);
    if (!m_target) return;
  }
}

bool ActionTimeline::tick() {
  // A looping 0..3 goes on from 0 with 1, 2, 3, 0, so a round takes four ticks. A play resumed at
  // its end just stops, without the callback. A range of one frame falls through: it is shown
  // again and counts as an arrival.
  if (m_current >= m_end) {
    if (m_loop) {
      m_current = m_start;
    } else if (m_start < m_end) {
      m_playing = false;
      return false;
    }
  } else {
    ++m_current;
  }
  apply(m_current);
  raiseEvents(m_current);
  if (!m_target || !m_playing) return false;
  if (m_current < m_end) return true;
  // Arrived at the end: a play that does not loop stops first, so the
  // callback may start another.
  if (!m_loop) m_playing = false;
  if (m_lastFrameCallback) {
    // The callback may remove the target or replace itself; the guard and the copy keep both alive
    // until it returns.
    RefGuard keep(m_target);
    auto callback = m_lastFrameCallback;
    callback();
  }
  return m_playing && m_target;
}

void ActionTimeline::step(float dt) {
  if (!m_playing || !m_target) return;
  // At speed 1, 0.025 seconds make 1.5 frames: one tick now, 0.5 carried over.
  m_pending += static_cast<double>(dt) * m_speed * FRAMES_PER_SECOND;
  for (int n = 0; n < MAX_FRAMES_PER_STEP && m_pending >= 1 - kFrameEpsilon; ++n) {
    // Taken off before tick, because a callback that starts another play sets m_pending to 0. The
    // loop then ends and the new play advances from the next step.
    m_pending -= 1;
    if (!tick()) break;
  }
  if (m_pending < 0) m_pending = 0;
  // Whatever a huge step could not use is dropped, not carried.
  if (m_pending >= 1) m_pending = 0;
  if (!m_playing) m_pending = 0;
}

}  // namespace plat
