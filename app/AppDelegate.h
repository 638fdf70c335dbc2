// The engine's application delegate: owns the Game and forwards the app's
// launch, background and foreground to it.
#pragma once

#include "platform/Application.h"

namespace zarn {

class Game;

class AppDelegate : public plat::Application {
public:
  AppDelegate();
  ~AppDelegate() override;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

private:
  Game* m_game;
};

}  // namespace zarn
