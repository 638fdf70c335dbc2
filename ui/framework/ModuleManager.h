// Opens, stacks and closes windows by module id.
#pragma once

#include "core/Singleton.h"
#include "ui/framework/ModuleType.h"

namespace zarn {

class BaseUIModule;

class ModuleManager : public Singleton<ModuleManager> {
public:
  ModuleManager() = default;
  ~ModuleManager() override = default;
  // The login window: module 1 with the SDK login on, else module 10.
  void showLoginModule();
  void showModule(int type);
  // The battle window.
  void showFightModule();
  void removeAllModules() {}
  // Called by every window's destructor.
  void removeModuleIndex(ModuleType, const BaseUIModule*) {}
};

}  // namespace zarn
