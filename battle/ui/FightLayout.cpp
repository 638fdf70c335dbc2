/*
 * Hangs a loaded layout under its owner and holds one reference to its optional timeline until
 * destruction.
 */
#include "battle/ui/FightLayout.h"

#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

FightLayout::~FightLayout() {
  if (!timeline) return;
  // Release drops only this object's reference; the timeline may live on, so its callback goes
  // first.
  timeline->clearLastFrameCallFunc();
  timeline->release();
}

bool FightLayout::load(plat::Node* owner, const char* path, const char* className, bool withTimeline) {
  node = DisplayUtil::LoadLayout(path);
  if (!node) {
    plat::log("[%s] create csd node of %s failed!!!", className, path);
    return false;
  }
  owner->addChild(node);
  if (!withTimeline) return true;
  timeline = plat::CSLoader::createTimeline(path);
  // Still a success: the layout is already attached, and users must expect a null timeline.
  if (!timeline) return true;
  timeline->retain();
  node->runAction(timeline);
  timeline->gotoFrameAndPause(0);
  return true;
}

}  // namespace zarn
