/*
 * Plays layout files together with their timelines. loadLayout hands each player a node and a
 * timeline, both retained, and the player attaches the node, runs the timeline on it and gives the
 * references back later. The once and loop players are layers that live in the scene tree, while
 * CSBAnimation and CSBAnimation2 are plain objects that hang their node under a given parent.
 * Last-frame callbacks capture the player, so the players that set one clear it before they go.
 */
#include "ui/framework/CSBAnimation.h"

#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

namespace {

struct EffectFile {
  CSBAnimationUtil::EOnceEffect effect;
  const char* path;
};

// An effect needs a row here to be playable by its enumerator; without one getEffectPath gives an
// empty path and playAniOnce returns null.
constexpr EffectFile kEffectFiles[] = {
    {CSBAnimationUtil::SKILL_UP, "csd/effect/uiEffect/skillup.csb"},
    {CSBAnimationUtil::BUILD_UP, "csd/effect/uiEffect/buildup.csb"},
    {CSBAnimationUtil::BOOM_UP, "csd/effect/uiEffect/boomup.csb"},
    {CSBAnimationUtil::QUALITY_UP, "csd/effect/uiEffect/qualityup.csb"},
    {CSBAnimationUtil::LEVEL_UP_SUCCESS, "csd/effect/uiEffect/lvupsuccess.csb"},
};

// The layout's root and its timeline, both or neither (retained).
bool loadLayout(const std::string& path, plat::Node*& node, plat::ActionTimeline*& timeline) {
  // Cleared first, so a failure at any step below leaves the caller with two nulls.
  node = nullptr;
  timeline = nullptr;
  if (path.empty()) return false;
  plat::Node* loadedNode = DisplayUtil::LoadLayout(path);
  if (!loadedNode) return false;
  plat::ActionTimeline* loadedTimeline = plat::CSLoader::createTimeline(path);
  if (!loadedTimeline) return false;
  // Nothing is retained until both parts have loaded, so the early returns have no reference to
  // give back.
  loadedNode->retain();
  loadedTimeline->retain();
  node = loadedNode;
  timeline = loadedTimeline;
  return true;
}

// Drops a held reference after the frame: the release may come from inside
// the timeline's own callback.
template <typename T>
void dropLater(T*& object) {
  if (!object) return;
  // Hands this reference to the autorelease pool instead of giving it up on the spot.
  object->autorelease();
  object = nullptr;
}

}  // namespace

// --- CSBOnceAnimation ---

CSBOnceAnimation::~CSBOnceAnimation() {
  if (m_pTimeline) {
    // The node's running action may keep the timeline alive after this player, and the callback
    // would then call into a deleted object.
    m_pTimeline->clearLastFrameCallFunc();
    m_pTimeline->release();
  }
}

bool CSBOnceAnimation::play(const std::string& path, bool removeWhenDone, float speed) {
  if (m_pAniNode) return false;  // one layout per player
  plat::Node* node = nullptr;
  plat::ActionTimeline* timeline = nullptr;
  if (!loadLayout(path, node, timeline)) return false;
  setAnchorPoint(plat::Vec2(0, 0));
  setContentSize(plat::Size(0, 0));
  addChild(node);
  node->release();  // the tree holds it now
  m_pAniNode = node;
  m_pTimeline = timeline;
  timeline->setTimeSpeed(speed);
  node->runAction(timeline);
  timeline->gotoFrameAndPlay(0, false);
  // Without removal the player stays on its last frame until its parent or the caller takes it
  // off.
  if (removeWhenDone) timeline->setLastFrameCallFunc([this] { onEnd(); });
  return true;
}

void CSBOnceAnimation::onEnd() {
  // Frees this player unless someone else holds it.
  removeFromParent();
}

// --- CSBLoopAnimation ---

CSBLoopAnimation::~CSBLoopAnimation() {
  // No last-frame callback is set by this player, so there is none to clear.
  if (m_pTimeline) m_pTimeline->release();
}

bool CSBLoopAnimation::play(const std::string& path) {
  if (m_pAniNode) return false;
  plat::Node* node = nullptr;
  plat::ActionTimeline* timeline = nullptr;
  if (!loadLayout(path, node, timeline)) return false;
  setAnchorPoint(plat::Vec2(0, 0));
  setContentSize(plat::Size(0, 0));
  addChild(node);
  node->release();
  m_pAniNode = node;
  m_pTimeline = timeline;
  node->runAction(timeline);
  timeline->gotoFrameAndPlay(0, true);
  return true;
}

// --- CSBAnimationUtil ---

std::string CSBAnimationUtil::getEffectPath(EOnceEffect effect) {
  for (const EffectFile& file : kEffectFiles) {
    if (file.effect == effect) return file.path;
  }
  return std::string();
}

CSBOnceAnimation* CSBAnimationUtil::playAniOnce(const std::string& path, plat::Node* parent,
                                                bool removeWhenDone, float speed) {
  if (!parent) return nullptr;
  auto* animation = plat::createAndInit<CSBOnceAnimation>();
  if (!animation) return nullptr;
  // Played before it is added, so a layout that fails to load leaves the parent untouched.
  if (!animation->play(path, removeWhenDone, speed)) {
    plat::log("[CSBAnimationUtil] cannot play %s", path.c_str());
    return nullptr;  // the pool drops it
  }
  parent->addChild(animation);
  return animation;
}

CSBOnceAnimation* CSBAnimationUtil::playAniOnce(EOnceEffect effect, plat::Node* parent, bool removeWhenDone,
                                                float speed) {
  std::string path = getEffectPath(effect);
  if (path.empty()) {
    plat::log("[CSBAnimationUtil] unknown effect %d", static_cast<int>(effect));
    return nullptr;
  }
  return playAniOnce(path, parent, removeWhenDone, speed);
}

// --- CSBAnimation ---

CSBAnimation::~CSBAnimation() {
  // Detached while the reference is still held, so the node is valid until the release below.
  if (m_bPlaying) detachNode();
  if (m_pTimeline) {
    m_pTimeline->clearLastFrameCallFunc();
    m_pTimeline->release();
  }
  if (m_pAniNode) m_pAniNode->release();
}

void CSBAnimation::play(int startFrame, bool loop, plat::Node* parent) {
  if (m_bPlaying || !parent) return;
  // The node and timeline of an earlier play are done with.
  reset();
  plat::Node* node = nullptr;
  plat::ActionTimeline* timeline = nullptr;
  if (!loadLayout(m_path, node, timeline)) {
    plat::log("[CSBAnimation] cannot play %s", m_path.c_str());
    return;
  }
  m_pAniNode = node;
  m_pTimeline = timeline;
  parent->addChild(node);
  node->runAction(timeline);
  timeline->gotoFrameAndPlay(startFrame, loop);
  m_bLoop = loop;
  // Blocks further play calls until the last frame of a single run, stop or reset clears it.
  m_bPlaying = true;
  timeline->setLastFrameCallFunc([this] { onEnd(); });
}

void CSBAnimation::onEnd() {
  // A looping play ignores the last frame and stays attached until stop or deletion takes it off.
  if (m_bLoop) return;
  detachNode();
  reset();
}

void CSBAnimation::reset() {
  if (m_pTimeline) m_pTimeline->clearLastFrameCallFunc();
  dropLater(m_pTimeline);
  dropLater(m_pAniNode);
  m_bPlaying = false;
  m_bLoop = false;
}

void CSBAnimation::stop() {
  if (!m_bPlaying) return;
  // Must come before reset, which nulls m_pAniNode and would leave the node in its parent.
  detachNode();
  reset();
}

void CSBAnimation::detachNode() {
  if (m_pAniNode && m_pAniNode->getParent()) m_pAniNode->removeFromParent();
}

// --- CSBAnimation2 ---

CSBAnimation2::~CSBAnimation2() {
  if (m_pTimeline) {
    m_pTimeline->clearLastFrameCallFunc();
    // Deferred because the end callback, which runs from the timeline, may be what deletes this
    // player.
    dropLater(m_pTimeline);
  }
  if (m_pAniNode) {
    if (m_pAniNode->getParent()) m_pAniNode->removeFromParent();
    dropLater(m_pAniNode);
  }
}

void CSBAnimation2::play(int startFrame, plat::Node* parent) {
  if (!m_bLoaded) {
    // Set before the attempt, so a layout that fails is tried once; later plays go straight to the
    // end callback.
    m_bLoaded = true;
    if (loadLayout(m_path, m_pAniNode, m_pTimeline)) {
      m_pAniNode->runAction(m_pTimeline);
    } else {
      plat::log("[CSBAnimation2] cannot play %s", m_path.c_str());
    }
  }
  if (!m_pAniNode || !m_pTimeline) {
    // Reporting the end lets an owner waiting for the callback carry on. The callback may delete
    // this player, so return without touching a field.
    onEnd();
    return;
  }
  // The parent matters just while the node has none: a second play with another parent restarts
  // the node where it already hangs.
  if (!m_pAniNode->getParent()) {
    if (!parent) {
      onEnd();
      return;
    }
    parent->addChild(m_pAniNode);
  }
  // Taken off with clean-up by someone else: the timeline stopped with it.
  if (m_pTimeline->getTarget() != m_pAniNode) m_pAniNode->runAction(m_pTimeline);
  m_pTimeline->gotoFrameAndPlay(startFrame, false);
  m_pTimeline->setLastFrameCallFunc([this] { onEnd(); });
}

void CSBAnimation2::onEnd() {
  if (!m_endCallback) return;
  // A copy: the callback may delete this player.
  auto callback = m_endCallback;
  callback();
}

}  // namespace zarn
