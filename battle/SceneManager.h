// The developer scene shown in place of the game's scene layer: the
// look-data editors, entered from the desktop host only.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class BaseScene;

class SceneManager : public Singleton<SceneManager> {
public:
  static constexpr int kWeaponEditScene = 101;
  static constexpr int kEffectEditScene = 102;

  SceneManager() = default;
  ~SceneManager() override = default;

  // False when the current scene already has the id, or (logged) for an id
  // that names no scene; otherwise swaps the scene resources, empties the
  // scene layer for the new scene and empties the panel layer.
  bool enterScene(int id, void* data = nullptr);

  BaseScene* getCurrentScene() const { return m_scene; }
  // The current scene when its id is id, else null.
  BaseScene* GetScene(int id) const;
  // A scene going away clears itself here: the layer owns it, not this.
  void forgetScene(const BaseScene* scene);

private:
  BaseScene* m_scene = nullptr;
};

}  // namespace zarn
