// The game's window classes as the registry builds them.
#pragma once

#include "platform/Ref.h"

namespace zarn {

class BaseUIModule;
class ModuleManager;

// The standard factory: construct, init(), autorelease; null when init fails.
template <typename T>
BaseUIModule* buildModule() {
  return plat::createAndInit<T>();
}

// One line per window class; called by the
// registry's constructor.
void installGameModules(ModuleManager& modules);

}  // namespace zarn
