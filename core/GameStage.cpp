/*
 * Forwards the scene's per-frame update to Game through a borrowed pointer and skips it when that
 * pointer is null.
 */
#include "core/GameStage.h"

#include "core/Game.h"

namespace zarn {

GameStage* GameStage::create(Game* game) {
  auto* stage = new GameStage();
  if (!stage->init(game)) {
    // Not yet autoreleased at this point, so a failed init deletes it directly.
    delete stage;
    return nullptr;
  }
  stage->autorelease();
  return stage;
}

bool GameStage::init(Game* game) {
  if (!plat::Scene::init()) return false;
  m_game = game;
  scheduleUpdate();
  return true;
}

void GameStage::update(float dt) {
  if (m_game) m_game->update(dt);
}

}  // namespace zarn
