// Players of layout files that carry a timeline (level-up bursts, arrows,
// pop tips, resource notices): once and gone, reusable, attached until
// deleted with an end callback, and looping.
#pragma once

#include <functional>
#include <string>

#include "platform/Scene.h"

namespace plat {
class ActionTimeline;
class Node;
}  // namespace plat

namespace zarn {

// Plays a layout once on the node it is added to; with removal on, it
// takes itself off on the last frame (and is freed with that).
class CSBOnceAnimation : public plat::Layer {
public:
  CSBOnceAnimation() = default;
  ~CSBOnceAnimation() override;

  bool play(const std::string& path, bool removeWhenDone, float speed);
  // The layout's root, for filling its texts; null before play.
  plat::Node* getAniNode() const { return m_pAniNode; }
  plat::ActionTimeline* getTimeline() const { return m_pTimeline; }

private:
  void onEnd();

  plat::Node* m_pAniNode = nullptr;             // a child of this layer
  plat::ActionTimeline* m_pTimeline = nullptr;  // retained
};

// A layout playing in a loop until its parent goes (offered; no caller).
class CSBLoopAnimation : public plat::Layer {
public:
  CSBLoopAnimation() = default;
  ~CSBLoopAnimation() override;

  bool play(const std::string& path);
  plat::Node* getAniNode() const { return m_pAniNode; }
  plat::ActionTimeline* getTimeline() const { return m_pTimeline; }

private:
  plat::Node* m_pAniNode = nullptr;             // a child of this layer
  plat::ActionTimeline* m_pTimeline = nullptr;  // retained
};

class CSBAnimationUtil {
public:
  CSBAnimationUtil() = delete;

  enum EOnceEffect {
    SKILL_UP = 1,
    BUILD_UP = 2,
    BOOM_UP = 3,
    QUALITY_UP = 4,
    LEVEL_UP_SUCCESS = 5,
  };
  // The effect's layout file; empty for a value outside the enumeration.
  static std::string getEffectPath(EOnceEffect effect);

  // A once-player added to parent, or null (nothing added) for a null
  // parent or a layout that cannot be loaded.
  static CSBOnceAnimation* playAniOnce(const std::string& path, plat::Node* parent,
                                       bool removeWhenDone = true, float speed = 1);
  static CSBOnceAnimation* playAniOnce(EOnceEffect effect, plat::Node* parent, bool removeWhenDone = true,
                                       float speed = 1);
};

// A player its owner keeps and plays again once it has ended; each play
// builds a new node under the given parent. Owned (new / delete) by its owner.
class CSBAnimation {
public:
  static CSBAnimation* create(const std::string& path) { return new CSBAnimation(path); }
  explicit CSBAnimation(const std::string& path) : m_path(path) {}
  virtual ~CSBAnimation();
  CSBAnimation(const CSBAnimation&) = delete;
  CSBAnimation& operator=(const CSBAnimation&) = delete;

  // Nothing while playing, for a null parent, or when the layout cannot be loaded.
  void play(int startFrame, bool loop, plat::Node* parent);
  // Takes the node off and makes the player idle again.
  void stop();
  // Forgets the node and timeline; idle.
  void reset();
  // The last frame: a play that does not loop takes its node off.
  void onEnd();

  bool isPlaying() const { return m_bPlaying; }
  bool isLoop() const { return m_bLoop; }
  const std::string& getPath() const { return m_path; }
  plat::Node* getAniNode() const { return m_pAniNode; }
  plat::ActionTimeline* getTimeline() const { return m_pTimeline; }

private:
  void detachNode();

  std::string m_path;
  bool m_bPlaying = false;
  bool m_bLoop = false;
  // Both retained while held, so an owner outliving the parent is safe.
  plat::Node* m_pAniNode = nullptr;
  plat::ActionTimeline* m_pTimeline = nullptr;
};

// A player that stays attached after its last frame and reports the end.
// Owned (new / delete) by its owner; deleting it takes the node off.
class CSBAnimation2 {
public:
  static CSBAnimation2* create(const std::string& path) { return new CSBAnimation2(path); }
  explicit CSBAnimation2(const std::string& path) : m_path(path) {}
  virtual ~CSBAnimation2();
  CSBAnimation2(const CSBAnimation2&) = delete;
  CSBAnimation2& operator=(const CSBAnimation2&) = delete;

  // Loads on the first call; a layout that cannot be loaded ends at once.
  void play(int startFrame, plat::Node* parent);
  // Calls the end callback; it may delete this player.
  void onEnd();

  void setEndCallback(std::function<void()> callback) { m_endCallback = std::move(callback); }
  const std::string& getPath() const { return m_path; }
  plat::Node* getAniNode() const { return m_pAniNode; }
  plat::ActionTimeline* getTimeline() const { return m_pTimeline; }

private:
  std::string m_path;
  bool m_bLoaded = false;
  plat::Node* m_pAniNode = nullptr;             // retained
  plat::ActionTimeline* m_pTimeline = nullptr;  // retained
  std::function<void()> m_endCallback;
};

}  // namespace zarn
