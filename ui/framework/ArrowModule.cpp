/*
 * Keeps one looping arrow on screen beside a target widget. setData drops the old arrow, loads a
 * new one into the target's parent and starts its timeline, so the arrow is a child of someone
 * else's window, not of this one. m_pArrowNode holds a counted reference, given back either by
 * dropArrow or by the exit callback. Once init has joined the bus, the arrow button event closes
 * the window.
 */
#include "ui/framework/ArrowModule.h"

#include "core/ResponderManager.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

ArrowModule::ArrowModule() : BaseUIModule(module::kArrow) {}

ArrowModule::~ArrowModule() {
  dropArrow();
  // The base destructor leaves the bus too, but by then this class's listResponder can no longer
  // be reached.
  ResponderManager::remove(this);
}

bool ArrowModule::init() {
  if (!BaseUIModule::init()) return false;
  ResponderManager::add(this);
  return true;
}

void ArrowModule::listResponder() { m_responderIds = {kEventArrowButton}; }

void ArrowModule::handleResponder(int id, ...) {
  if (id == kEventArrowButton) remove();
}

void ArrowModule::remove() {
  dropArrow();
  removeFromParent();
}

void ArrowModule::dropArrow() {
  plat::Node* arrow = m_pArrowNode;
  if (!arrow) return;
  // Cleared before the node is detached, so code reached from the detaching finds no arrow held.
  m_pArrowNode = nullptr;
  // Leaving the scene here must not call back into this window.
  arrow->setOnExitCallback(nullptr);
  arrow->removeFromParent();
  arrow->release();
}

void ArrowModule::setData(plat::Node* target, float dx, float dy, float rotation) {
  dropArrow();
  // The old arrow is already gone here, so a null or parentless target leaves none showing.
  if (!target || !target->getParent()) return;
  plat::Node* arrow = DisplayUtil::LoadLayout(CSDArrowModule);
  if (!arrow) {
    plat::log("[ArrowModule] create csd node of %s failed!!!", CSDArrowModule);
    return;
  }
  DisplayUtil::AddChild(target->getParent(), arrow, kArrowZOrder);
  // Both positions are in the shared parent's space: a target at (100, 50) with offsets 10 and -20
  // puts the arrow at (110, 30).
  arrow->setPosition(target->getPositionX() + dx, target->getPositionY() + dy);
  arrow->setRotation(rotation);
  arrow->retain();
  m_pArrowNode = arrow;
  // Its window went away with it: only forget it.
  arrow->setOnExitCallback([this, arrow] {
    if (m_pArrowNode != arrow) return;
    m_pArrowNode = nullptr;
    arrow->setOnExitCallback(nullptr);
    arrow->release();
  });
  if (plat::ActionTimeline* timeline = plat::CSLoader::createTimeline(CSDArrowModule)) {
    arrow->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
  }
}

}  // namespace zarn
