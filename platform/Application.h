// The application delegate: what the platform calls as the app starts, goes
// to the background and comes back. The game derives one; the host creates
// it through createApplicationDelegate().
#pragma once

#include "platform/GLView.h"

namespace plat {

class Application {
public:
  // The newest delegate becomes the instance.
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Null when there is none.
  static Application* getInstance();

  // Before the view exists: a chance to set GLView::setGLContextAttrs.
  virtual void initGLContextAttrs() {}
  // False stops the app.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
};

// Made by the game library; the desktop host has a stand-in that shows an
// empty scene. The caller owns the delegate.
Application* createApplicationDelegate();

}  // namespace plat
