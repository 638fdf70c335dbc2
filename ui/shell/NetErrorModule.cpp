/*
 * Puts a single-button window on the top layer and, on a press, takes it away and asks the module
 * manager for the login screen.
 */
#include "ui/shell/NetErrorModule.h"

#include "core/LayerManager.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

NetErrorModule::NetErrorModule() : BaseUIModule(module::kNetError) {}

bool NetErrorModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDNetErrorModule);
  if (!m_pContentNode) {
    plat::log("[NetErrorModule] create csd node of %s failed!!!", CSDNetErrorModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_retry", [this](plat::Ref*) { onBtn(); });
  return true;
}

// Safe to call repeatedly: a window already on the top layer is not added again, and without a top
// layer nothing happens.
void NetErrorModule::show() {
  plat::Layer* top = LayerManager::TopLayer();
  if (top && getParent() != top) DisplayUtil::AddChild(top, this);
}

void NetErrorModule::remove() { removeFromParent(); }

// No member may be used after remove(), which can free this object.
void NetErrorModule::onBtn() {
  // Gone from the screen before the login screen opens.
  remove();
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showLoginModule();
}

}  // namespace zarn
