/*
 * Creates the Game with the delegate, initialises it only once the application has launched, and
 * deletes it with the delegate. Going to the background stops the director's animation before
 * pausing the game; coming back starts the animation before resuming it.
 */
#include "app/AppDelegate.h"

#include "core/Game.h"
#include "platform/Director.h"
#include "platform/Log.h"

namespace zarn {

AppDelegate::AppDelegate() : m_game(new Game()) {}

AppDelegate::~AppDelegate() { delete m_game; }

void AppDelegate::initGLContextAttrs() { plat::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8}); }

bool AppDelegate::applicationDidFinishLaunching() {
  // The result is true whatever happens in init.
  m_game->init();
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  plat::Director::getInstance()->stopAnimation();
  m_game->pause();
}

void AppDelegate::applicationWillEnterForeground() {
  plat::Director::getInstance()->startAnimation();
  m_game->resume();
}

}  // namespace zarn

// The library's app-init entry: the platform calls it once as the app loads.
plat::Application* plat::createApplicationDelegate() {
  plat::logTag("main", "app init: creating the application delegate");
  return new zarn::AppDelegate();
}
