// The one scene of the whole program: drives Game::update every frame.
#pragma once

#include "platform/Scene.h"

namespace zarn {

class Game;

class GameStage : public plat::Scene {
public:
  static GameStage* create(Game* game);
  using plat::Scene::init;
  bool init(Game* game);
  void update(float dt) override;

private:
  Game* m_game = nullptr;
};

}  // namespace zarn
