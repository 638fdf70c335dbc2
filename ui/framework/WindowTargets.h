// What the registry asks of windows that other parts of the game build. Each
// is a small mix-in the window class derives beside its base; the caller
// finds the open window by type and casts to it (ModuleManager::getModule<T>),
// so a window not built yet is simply absent.
#pragma once

namespace zarn {

// WorldModule (scene type 3).
class WorldSceneTarget {
public:
  virtual ~WorldSceneTarget() = default;
  virtual void showBottomWorldBtn(bool show) = 0;
};

}  // namespace zarn
