#include "ui/framework/ModuleFactory.h"

#include "ui/framework/ModuleManager.h"

namespace zarn {

void installGameModules(ModuleManager& modules) {
  // Window classes join here as they are built, for example
  //   modules.setBuilder(40, &buildModule<BagModule>);
  // and the models connect their hooks, for example
  //   modules.hooks().isFuncOpened = [](int id, bool tip) { ... };
  (void)modules;
}

}  // namespace zarn
