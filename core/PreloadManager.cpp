#include "core/PreloadManager.h"

#include "core/Game.h"

namespace zarn {

void PreloadManager::process(float) {
  if (!m_gameDataQueued) return;
  m_gameDataQueued = false;
  if (Game* game = Game::Instance()) {
    game->initDatas();
    game->onDataLoaded();
  }
}

}  // namespace zarn
