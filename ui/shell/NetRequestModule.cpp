/*
 * Shows a looping animation on the top layer and listens for the events that end the wait.
 * showByType opens it and then sets the type, which decides in handleResponder which events close
 * it.
 */
#include "ui/shell/NetRequestModule.h"

#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

// The type is set only after showModule returns, so show() must not rely on it.
NetRequestModule* NetRequestModule::showByType(ENetRequestType type) {
  ModuleManager* modules = ModuleManager::Instance();
  auto* veil = modules ? dynamic_cast<NetRequestModule*>(modules->showModule(module::kNetRequest)) : nullptr;
  if (veil) veil->setRequestType(type);
  return veil;
}

NetRequestModule::NetRequestModule() : BaseUIModule(module::kNetRequest) {}

// Pairs with the add in show(), so no event is sent to a freed object.
NetRequestModule::~NetRequestModule() { ResponderManager::remove(this); }

bool NetRequestModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDNetRequestModule);
  if (!m_pContentNode) {
    plat::log("[NetRequestModule] create csd node of %s failed!!!", CSDNetRequestModule);
    return false;
  }
  m_pTimeline = plat::CSLoader::createTimeline(CSDNetRequestModule);
  if (m_pTimeline) {
    m_pContentNode->runAction(m_pTimeline);
    m_pTimeline->gotoFrameAndPlay(0, true);
  }
  addChild(m_pContentNode);
  return true;
}

void NetRequestModule::listResponder() {
  m_responderIds = {kEventConnected, kEventConnectFailed, kEventDisconnected, kEventBattleResult,
                    kEventDataArrived};
}

// Any change of the connection closes the veil whatever its type, since the awaited answer can no
// longer be counted on. A connect veil reacts to nothing else. Nothing follows remove() in any
// branch, as the object may be gone.
void NetRequestModule::handleResponder(int id, ...) {
  switch (id) {
    case kEventConnected:
    case kEventConnectFailed:
    case kEventDisconnected:
      remove();
      break;
    case kEventBattleResult:
      if (m_requestType == kNetRequestBattleResult) remove();
      break;
    case kEventDataArrived:
      if (m_requestType == kNetRequestQuestList || m_requestType == kNetRequestActivity) remove();
      break;
    default:
      break;
  }
}

// Only a veil that is not yet on the top layer is added, so reuse does not attach it twice.
void NetRequestModule::show() {
  plat::Layer* top = LayerManager::TopLayer();
  if (top && getParent() != top) DisplayUtil::AddChild(top, this);
  ResponderManager::add(this);
}

void NetRequestModule::remove() { removeFromParent(); }

}  // namespace zarn
