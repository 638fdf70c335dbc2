/*
 * Attaches a popup to the top layer, loads its layout and timeline, and keeps a reference to both
 * until the struct is destroyed. load() fills both pointers or neither, and is meant to succeed
 * once per struct, since it assigns them without releasing older values.
 */
#include "ui/framework/PopupLayout.h"

#include "core/LayerManager.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

PopupLayout::~PopupLayout() {
  if (timeline) timeline->release();
  if (content) content->release();
}

bool PopupLayout::load(plat::Node* popup, const char* path, const char* owner) {
  plat::Layer* layer = LayerManager::TopLayer();
  if (!layer) {
    plat::log("[%s] no top layer", owner);
    return false;
  }
  layer->addChild(popup);
  plat::Node* node = DisplayUtil::LoadLayout(path);
  plat::ActionTimeline* line = node ? plat::CSLoader::createTimeline(path) : nullptr;
  if (!node || !line) {
    // This drops the layer's reference, so the caller must hold its own to keep using popup.
    popup->removeFromParent();
    return false;
  }
  // Held, so a timeline the engine drops while a popup dies is never reached.
  content = node;
  timeline = line;
  content->retain();
  timeline->retain();
  popup->addChild(content);
  content->runAction(timeline);
  return true;
}

}  // namespace zarn
