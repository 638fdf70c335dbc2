// The timeline of a layout file: keyframes of position, scale, rotation,
// opacity, visibility and colour for named descendants of the node it runs
// on, and named animations (frame ranges). Run it on the layout's root with
// runAction, then start it with gotoFrameAndPlay or play. Frames advance at
// 60 per second of frame time times the speed; between keyframes values
// are interpolated linearly (visibility and keyframes marked not to tween
// hold until the next keyframe).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Action.h"
#include "platform/Geometry.h"

namespace plat {

struct AnimationInfo {
  std::string name;
  int startIndex = 0;
  int endIndex = 0;
};

class ActionTimeline : public Action {
public:
  static constexpr float FRAMES_PER_SECOND = 60;
  // Frames advanced in one step at most (a huge dt or speed).
  static constexpr int MAX_FRAMES_PER_STEP = 6000;

  enum class Property { X, Y, SCALE_X, SCALE_Y, ROTATION, OPACITY, VISIBLE, COLOR };
  struct KeyFrame {
    int frame = 0;
    float value = 0;  // every property but COLOR (VISIBLE: non-zero shows)
    Color3B color;    // COLOR
    bool tween = true;
  };

  static ActionTimeline* create();
  bool init() { return true; }

  // The last frame (frames run 0..duration); at least 0.
  void setDuration(int frames);
  int getDuration() const { return m_duration; }

  // A keyframe for the node at a dotted path below the target ("" is the
  // target itself); nodes are looked up each time a frame is shown, so a
  // node that has gone is skipped. Keyframes of a track stay in frame order.
  void addKeyFrame(const std::string& nodePath, Property property, const KeyFrame& key);
  std::size_t getTrackCount() const { return m_tracks.size(); }
  // A named event raised when playing reaches the frame.
  void addFrameEvent(int frame, const std::string& name);

  void addAnimationInfo(const AnimationInfo& info);
  void removeAnimationInfo(const std::string& name);
  bool IsAnimationInfoExists(const std::string& name) const;
  // An empty info (name empty, frames 0) when there is none of that name.
  AnimationInfo getAnimationInfo(const std::string& name) const;

  // Plays the named animation's range; nothing (logged) for an unknown name.
  void play(const std::string& name, bool loop);
  // One argument loops, as the usual habit has it.
  void gotoFrameAndPlay(int startIndex) { gotoFrameAndPlay(startIndex, true); }
  void gotoFrameAndPlay(int startIndex, bool loop);
  void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
  // Frames are limited to 0..duration and the end to at least the start.
  void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrame, bool loop);
  // Shows the frame and stops there.
  void gotoFrameAndPause(int frame);
  void pause() { m_playing = false; }
  void resume() { m_playing = true; }
  bool isPlaying() const { return m_playing; }
  bool isLoop() const { return m_loop; }

  int getCurrentFrame() const { return m_current; }
  // Shows the frame; playing or not stays as it was.
  void setCurrentFrame(int frame);
  int getStartFrame() const { return m_start; }
  int getEndFrame() const { return m_end; }
  // At least 0.
  void setTimeSpeed(float speed);
  float getTimeSpeed() const { return m_speed; }

  // Called each time playing arrives at the end frame (every round when
  // looping). A play that does not loop has stopped by then, so the
  // callback may start another; it may also remove the target.
  void setLastFrameCallFunc(std::function<void()> callback) { m_lastFrameCallback = std::move(callback); }
  void clearLastFrameCallFunc() { m_lastFrameCallback = nullptr; }
  void setFrameEventCallFunc(std::function<void(const std::string& event, int frame)> callback) {
    m_frameEventCallback = std::move(callback);
  }
  void clearFrameEventCallFunc() { m_frameEventCallback = nullptr; }

  // Keyframes, events, animations, duration and speed; not the callbacks.
  ActionTimeline* clone() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  // Never done: it stays on its node until removed.
  bool isDone() const override { return false; }

private:
  struct Track {
    std::string path;
    Property property;
    std::vector<KeyFrame> keys;
  };

  int clampFrame(int frame) const;
  void apply(int frame);
  void applyTrack(Node* node, const Track& track, int frame) const;
  // Advances one frame; false when the callbacks left nothing to continue.
  bool tick();
  void raiseEvents(int frame);

  std::vector<Track> m_tracks;
  std::multimap<int, std::string> m_events;
  std::map<std::string, AnimationInfo> m_animations;
  int m_duration = 0;
  int m_start = 0;
  int m_end = 0;
  int m_current = 0;
  bool m_shown = false;  // a frame was chosen before the target was known
  bool m_playing = false;
  bool m_loop = false;
  float m_speed = 1;
  double m_pending = 0;  // fractions of a frame carried to the next step
  std::function<void()> m_lastFrameCallback;
  std::function<void(const std::string&, int)> m_frameEventCallback;
};

}  // namespace plat
