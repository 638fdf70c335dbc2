#include "ui/framework/ModuleManager.h"

#include "core/GameConfig.h"
#include "platform/Log.h"

namespace zarn {

void ModuleManager::showLoginModule() {
  GameConfig* config = GameConfig::Instance();
  showModule(config && !config->sdkControl() ? 10 : 1);
}

void ModuleManager::showModule(int type) { plat::log("[ModuleManager] no window of type %d yet", type); }

void ModuleManager::showFightModule() { plat::log("[ModuleManager] no fight window yet"); }

}  // namespace zarn
