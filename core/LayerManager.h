// The fixed stack of fourteen full-screen layers on the stage that decides
// what covers what: scene window at the bottom, dialogs and toasts on top.
#pragma once

#include "core/Singleton.h"

namespace plat {
class Layer;
}

namespace zarn {

class LayerManager : public Singleton<LayerManager> {
public:
  // The z values among the stage's children.
  enum LayerZ {
    kSceneZ = 0,
    kFaceUnderZ = 5,
    kModuleZ = 10,
    kFaceZ = 20,
    kPanelZ = 30,
    kPanelLv2Z = 40,
    kPanelLv3Z = 50,
    kBattleSceneZ = 52,
    kBattleZ = 55,
    kBattleGuideZ = 56,
    kGMZ = 57,
    kGuideZ = 60,
    kSubTopZ = 70,
    kTopZ = 80,
  };
  static constexpr int kLayerCount = 14;

  // Builds the stack on the game's stage.
  LayerManager();
  ~LayerManager() override;

  // Once; a second call does nothing. Without a stage nothing is built and a
  // later call may try again.
  void Init();
  bool isInitialised() const { return m_initialised; }

  // Each null while the manager does not exist.
  static plat::Layer* SceneLayer();
  static plat::Layer* FaceUnderlayer();
  static plat::Layer* ModuleLayer();
  static plat::Layer* FaceLayer();
  static plat::Layer* PanelLayer();
  static plat::Layer* PanelLv2Layer();
  static plat::Layer* PanelLv3Layer();
  static plat::Layer* BattleSceneLayer();
  static plat::Layer* BattleLayer();
  static plat::Layer* BattleGuideLayer();
  static plat::Layer* GMLayer();
  static plat::Layer* SubTopLayer();
  static plat::Layer* TopLayer();

  // The forced-tutorial overlay's layer (z 60); read from the manager only.
  plat::Layer* guideLayer() const { return m_layers[kGuide]; }

  void clearAllLayers();

private:
  // Slots in the order of the z table.
  enum Slot {
    kScene,
    kFaceUnder,
    kModule,
    kFace,
    kPanel,
    kPanelLv2,
    kPanelLv3,
    kBattleScene,
    kBattle,
    kBattleGuide,
    kGM,
    kGuide,
    kSubTop,
    kTop,
  };
  static plat::Layer* layerAt(Slot slot);

  bool m_initialised = false;
  // Retained, so a stage torn down first leaves no dangling pointer here.
  plat::Layer* m_layers[kLayerCount] = {};
};

}  // namespace zarn
