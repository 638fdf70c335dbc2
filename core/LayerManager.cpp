/*
 * Creates one layer per slot on the game's stage and hands the layers out through static accessors
 * that go by way of the singleton. Game must already have its stage when the constructor runs;
 * otherwise the slots stay null until a later Init succeeds.
 */
#include "core/LayerManager.h"

#include "core/Game.h"
#include "core/GameStage.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace zarn {

namespace {
// Indexed by Slot, so both lists must keep the same order: slot 7 is kBattleScene and entry 7 is
// kBattleSceneZ, 52. An entry left out at the end would become 0, the z value of the scene layer.
constexpr int kZOrders[LayerManager::kLayerCount] = {
    LayerManager::kSceneZ,       LayerManager::kFaceUnderZ,   LayerManager::kModuleZ,
    LayerManager::kFaceZ,        LayerManager::kPanelZ,       LayerManager::kPanelLv2Z,
    LayerManager::kPanelLv3Z,    LayerManager::kBattleSceneZ, LayerManager::kBattleZ,
    LayerManager::kBattleGuideZ, LayerManager::kGMZ,          LayerManager::kGuideZ,
    LayerManager::kSubTopZ,      LayerManager::kTopZ,
};
}  // namespace

LayerManager::LayerManager() { Init(); }

LayerManager::~LayerManager() {
  for (plat::Layer*& layer : m_layers) {
    // Balances the retain in Init.
    if (layer) layer->release();
    layer = nullptr;
  }
}

void LayerManager::Init() {
  if (m_initialised) return;
  Game* game = Game::Instance();
  GameStage* stage = game ? game->stage() : nullptr;
  if (!stage) {
    plat::log("[LayerManager] no stage to hold the layers");
    return;
  }
  for (int i = 0; i < kLayerCount; ++i) {
    plat::Layer* layer = plat::Layer::create();
    if (!layer) {
      plat::log("[LayerManager] cannot create layer %d", i);
      // Leaves the slot null, which the destructor and clearAllLayers check for.
      continue;
    }
    layer->retain();
    m_layers[i] = layer;
    stage->addChild(layer, kZOrders[i]);
  }
  m_initialised = true;
}

plat::Layer* LayerManager::layerAt(Slot slot) {
  LayerManager* manager = Instance();
  return manager ? manager->m_layers[slot] : nullptr;
}

plat::Layer* LayerManager::SceneLayer() { return layerAt(kScene); }
plat::Layer* LayerManager::FaceUnderlayer() { return layerAt(kFaceUnder); }
plat::Layer* LayerManager::ModuleLayer() { return layerAt(kModule); }
plat::Layer* LayerManager::FaceLayer() { return layerAt(kFace); }
plat::Layer* LayerManager::PanelLayer() { return layerAt(kPanel); }
plat::Layer* LayerManager::PanelLv2Layer() { return layerAt(kPanelLv2); }
plat::Layer* LayerManager::PanelLv3Layer() { return layerAt(kPanelLv3); }
plat::Layer* LayerManager::BattleSceneLayer() { return layerAt(kBattleScene); }
plat::Layer* LayerManager::BattleLayer() { return layerAt(kBattle); }
plat::Layer* LayerManager::BattleGuideLayer() { return layerAt(kBattleGuide); }
plat::Layer* LayerManager::GMLayer() { return layerAt(kGM); }
plat::Layer* LayerManager::SubTopLayer() { return layerAt(kSubTop); }
plat::Layer* LayerManager::TopLayer() { return layerAt(kTop); }

// Empties the layers but keeps them on the stage, so pointers from the accessors stay valid.
void LayerManager::clearAllLayers() {
  // Differs from the stacking order: the battle layers go before the battle scene, and the guide
  // goes last. Each slot must appear once, since a forgotten one would keep its children.
  static constexpr Slot kOrder[kLayerCount] = {
      kScene,  kFaceUnder,   kModule,      kFace, kPanel, kPanelLv2, kPanelLv3,
      kBattle, kBattleGuide, kBattleScene, kGM,   kTop,   kSubTop,   kGuide,
  };
  for (Slot slot : kOrder) {
    if (m_layers[slot]) m_layers[slot]->removeAllChildren();
  }
}

}  // namespace zarn
