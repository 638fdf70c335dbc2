/*
 * Swaps the editor scene on show: enterScene checks the id, changes the scene resources, builds
 * the scene and only then empties the scene and panel layers for it. m_scene is a plain pointer to
 * a child of the layer, so a scene that goes away has to be dropped through forgetScene.
 */
#include "battle/SceneManager.h"

#include "battle/EffectEditScene.h"
#include "battle/WeaponEditScene.h"
#include "core/LayerManager.h"
#include "core/ResManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace zarn {
namespace {

BaseScene* makeScene(int id) {
  if (id == SceneManager::kWeaponEditScene) return WeaponEditScene::create();
  if (id == SceneManager::kEffectEditScene) return EffectEditScene::create();
  return nullptr;
}

}  // namespace

bool SceneManager::enterScene(int id, void* data) {
  (void)data;
  if (m_scene && m_scene->getSceneId() == id) return false;
  if (id != kWeaponEditScene && id != kEffectEditScene) {
    plat::log("[SceneManager] no scene %d", id);
    return false;
  }
  const int oldId = m_scene ? m_scene->getSceneId() : 0;
  if (ResManager* res = ResManager::Instance()) res->loadSceneRes(oldId, id);
  // Built before the layers are emptied, so when it cannot be made the old scene stays shown and
  // current.
  BaseScene* scene = makeScene(id);
  if (!scene) {
    plat::log("[SceneManager] scene %d could not be made", id);
    return false;
  }
  if (plat::Layer* layer = LayerManager::SceneLayer()) {
    layer->removeAllChildrenWithCleanup(true);
    layer->addChild(scene, 0);
  }
  if (plat::Layer* panels = LayerManager::PanelLayer()) panels->removeAllChildrenWithCleanup(true);
  m_scene = scene;
  return true;
}

BaseScene* SceneManager::GetScene(int id) const { return m_scene && m_scene->getSceneId() == id ? m_scene : nullptr; }

void SceneManager::forgetScene(const BaseScene* scene) {
  // Only the current scene can clear the pointer; a late call for an older one leaves its
  // successor in place.
  if (m_scene == scene) m_scene = nullptr;
}

}  // namespace zarn
