// The one director: the view, the running scene, and the frame loop that
// drives the scheduler, the actions, the main-thread queue and the pool.
#pragma once

#include <memory>

#include "platform/GLView.h"

namespace plat {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

class Director {
public:
  static Director* getInstance();

  // Retains the view.
  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return m_view; }
  // The design size (zero without a view).
  Size getWinSize() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  // Between window coordinates (y down from the top) and the design space.
  Vec2 convertToGL(const Vec2& uiPoint) const;
  Vec2 convertToUI(const Vec2& glPoint) const;

  // The first scene; refused (logged) when one already runs.
  void runWithScene(Scene* scene);
  // The old scene exits and is cleaned up before the new one enters. Called
  // during a frame, the switch waits until that frame's callbacks and
  // actions are done; otherwise it is immediate.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return m_runningScene; }

  void setAnimationInterval(float seconds);
  float getAnimationInterval() const { return m_animationInterval; }
  // While stopped, mainLoop does nothing at all.
  void stopAnimation() { m_animating = false; }
  void startAnimation() { m_animating = true; }
  bool isAnimating() const { return m_animating; }
  // While paused, frames still run the main-thread queue and the pool, but
  // no scheduled callbacks or actions.
  void pause() { m_paused = true; }
  void resume() { m_paused = false; }
  bool isPaused() const { return m_paused; }
  void setDisplayStats(bool show) { m_displayStats = show; }
  bool isDisplayStats() const { return m_displayStats; }

  // One frame: scheduler, actions, the main-thread tasks posted before the
  // frame began, a pending scene switch, then the autorelease pool.
  void mainLoop(float dt);
  // One frame of the animation interval.
  void mainLoop() { mainLoop(m_animationInterval); }
  unsigned getTotalFrames() const { return m_totalFrames; }
  float getDeltaTime() const { return m_deltaTime; }
  bool isInFrame() const { return m_inFrame; }

  Scheduler* getScheduler() const { return m_scheduler.get(); }
  ActionManager* getActionManager() const { return m_actionManager.get(); }
  EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }

  // Tears everything down to the starting state: the running scene exits and
  // is released, callbacks and actions are dropped, the view is released,
  // the texture and frame caches are emptied, settings go back to defaults
  // and the pool is drained. For tests and the host's shutdown.
  void reset();
  // The app is closing: the same as reset(). Called during a frame, both
  // wait for the end of that frame.
  void end() { reset(); }

private:
  Director();
  void switchTo(Scene* scene);
  void purgeCaches();

  GLView* m_view = nullptr;
  Scene* m_runningScene = nullptr;
  Scene* m_nextScene = nullptr;
  std::unique_ptr<Scheduler> m_scheduler;
  std::unique_ptr<ActionManager> m_actionManager;
  std::unique_ptr<EventDispatcher> m_eventDispatcher;
  float m_animationInterval = 1.0f / 60;
  bool m_animating = true;
  bool m_paused = false;
  bool m_displayStats = false;
  bool m_inFrame = false;
  bool m_resetPending = false;
  unsigned m_totalFrames = 0;
  float m_deltaTime = 0;
};

}  // namespace plat
