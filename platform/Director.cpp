/*
 * Owns the running scene and the view by reference count and advances everything once per mainLoop
 * call. A frame runs scheduler and actions, then queued tasks, then a waiting scene switch, and
 * finally drains the autorelease pool. Scene replacement and reset requested inside a frame are
 * parked in m_nextScene and m_resetPending, so the objects whose callbacks are running are not
 * torn down beneath them.
 */
#include "platform/Director.h"

#include "platform/ActionManager.h"
#include "platform/EventDispatcher.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"

namespace plat {
namespace {

constexpr float kDefaultInterval = 1.0f / 60;
// Destructors run by a drain may autorelease again; a few rounds settle it.
constexpr int kMaxPoolDrains = 16;

}  // namespace

Director* Director::getInstance() {
  // Never destroyed: nodes released during static destruction still find it.
  static Director* instance = new Director();
  return instance;
}

Director::Director()
    : m_scheduler(new Scheduler()),
      m_actionManager(new ActionManager()),
      m_eventDispatcher(new EventDispatcher()) {}

void Director::setOpenGLView(GLView* view) {
  if (view == m_view) return;
  // The new view is retained and stored before the old one is released, so m_view never points at
  // a view this class has let go.
  if (view) view->retain();
  GLView* old = m_view;
  m_view = view;
  if (old) old->release();
}

Size Director::getWinSize() const { return m_view ? m_view->getDesignResolutionSize() : Size(); }

Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : Size(); }

Vec2 Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Vec2(); }

// The scaled design area is centred in the window, and the y axis flips. With a 1000x800 frame, an
// 800x480 design and scale 1.25, the margins are 0 and 100, so window point (500, 100) becomes
// (400, 480), the middle of the top edge.
Vec2 Director::convertToGL(const Vec2& uiPoint) const {
  if (!m_view) return uiPoint;
  const Size& frame = m_view->getFrameSize();
  const Size& design = m_view->getDesignResolutionSize();
  float sx = m_view->getScaleX(), sy = m_view->getScaleY();
  float viewportX = (frame.width - design.width * sx) / 2;
  float viewportY = (frame.height - design.height * sy) / 2;
  return Vec2((uiPoint.x - viewportX) / sx, (frame.height - uiPoint.y - viewportY) / sy);
}

// The exact inverse of convertToGL: with the same numbers (400, 480) goes back to (500, 100).
Vec2 Director::convertToUI(const Vec2& glPoint) const {
  if (!m_view) return glPoint;
  const Size& frame = m_view->getFrameSize();
  const Size& design = m_view->getDesignResolutionSize();
  float sx = m_view->getScaleX(), sy = m_view->getScaleY();
  float viewportX = (frame.width - design.width * sx) / 2;
  float viewportY = (frame.height - design.height * sy) / 2;
  return Vec2(glPoint.x * sx + viewportX, frame.height - (glPoint.y * sy + viewportY));
}

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    logTag("plat", "[Director] runWithScene without a scene");
    return;
  }
  if (m_runningScene) {
    logTag("plat", "[Director] runWithScene while a scene runs; use replaceScene");
    return;
  }
  scene->retain();
  // Set before onEnter, so code run by the entering scene already finds it as the running scene.
  m_runningScene = scene;
  scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    logTag("plat", "[Director] replaceScene without a scene");
    return;
  }
  if (!m_runningScene) {
    runWithScene(scene);
    return;
  }
  if (m_inFrame) {
    // Retaining first keeps the scene alive when the same one is requested twice in a frame. The
    // last request wins.
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
    return;
  }
  switchTo(scene);
}

void Director::switchTo(Scene* scene) {
  if (scene == m_runningScene) return;
  // This reference belongs to m_runningScene. It is taken before the old scene's exit and cleanup,
  // which might drop other references to the new one.
  scene->retain();
  Scene* old = m_runningScene;
  if (old) {
    old->onExit();
    old->cleanup();
  }
  m_runningScene = scene;
  if (old) old->release();
  scene->onEnter();
}

void Director::setAnimationInterval(float seconds) {
  if (seconds <= 0) {
    logTag("plat", "[Director] refused animation interval %g", seconds);
    return;
  }
  m_animationInterval = seconds;
}

void Director::mainLoop(float dt) {
  // A nested call from a callback or task is ignored, so frames never overlap.
  if (!m_animating || m_inFrame) return;
  m_inFrame = true;
  m_deltaTime = dt;
  MainThreadTasks due = takeMainThreadTasks();  // what this frame posts waits
  if (!m_paused) {
    m_scheduler->update(dt);
    m_actionManager->update(dt);
  }
  // Outside the pause check, so posted tasks run even while paused.
  for (auto& task : due) task();
  due.clear();
  if (m_nextScene) {
    Scene* next = m_nextScene;
    // Cleared before the switch, so a replaceScene made while the new scene enters is kept for the
    // next frame instead of being overwritten.
    m_nextScene = nullptr;
    switchTo(next);
    // Gives back the reference taken when the request was queued; switchTo holds its own.
    next->release();
  }
  // Must come before the reset below, which would otherwise only postpone itself again.
  m_inFrame = false;
  ++m_totalFrames;
  if (m_resetPending) {
    reset();
    // reset drains the pool itself.
    return;
  }
  AutoreleasePool::getInstance().drain();
}

void Director::purgeCaches() {
  // Frames hold their textures: frames first.
  SpriteFrameCache::getInstance()->removeAll();
  TextureCache::getInstance()->removeAllTextures();
}

// The order matters: tasks and scenes finish while the managers still hold their state, and caches
// are emptied only after the pool has let go of waiting objects.
void Director::reset() {
  if (m_inFrame) {
    m_resetPending = true;
    return;
  }
  m_resetPending = false;
  // Work already posted runs while what it refers to still exists.
  drainMainThreadQueue();
  if (m_nextScene) {
    m_nextScene->release();
    m_nextScene = nullptr;
  }
  // Touches down end with the scene they started in.
  m_eventDispatcher->cancelAllTouches();
  if (Scene* scene = m_runningScene) {
    scene->onExit();
    scene->cleanup();
    // Cleared before the release, so nothing run by the scene's destructor can reach it through
    // getRunningScene.
    m_runningScene = nullptr;
    scene->release();
  }
  m_scheduler->unscheduleAll();
  m_actionManager->removeAllActions();
  m_eventDispatcher->removeAllEventListeners();
  m_eventDispatcher->setEnabled(true);
  AutoreleasePool& pool = AutoreleasePool::getInstance();
  for (int i = 0; i < kMaxPoolDrains && pool.size() > 0; ++i) pool.drain();
  // A load still on its way would fill the emptied cache again.
  TextureCache::getInstance()->cancelAsyncLoads();
  purgeCaches();
  setOpenGLView(nullptr);
  GLView::setGLContextAttrs(GLContextAttrs());
  m_animationInterval = kDefaultInterval;
  m_animating = true;
  m_paused = false;
  m_displayStats = false;
  m_totalFrames = 0;
  m_deltaTime = 0;
  // A second round collects whatever was autoreleased while the caches and the view were being let
  // go.
  for (int i = 0; i < kMaxPoolDrains && pool.size() > 0; ++i) pool.drain();
}

}  // namespace plat
