/*
 * Builds the shared frame in init, wires its close button and attaches it; show then joins the bus
 * and remove detaches the panel.
 */
#include "ui/framework/BaseCommonPanelModule.h"

#include "core/AudioManager.h"
#include "core/ResponderManager.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

BaseCommonPanelModule::BaseCommonPanelModule(ModuleType type) : BaseUIModule(type) {}

// The bus is left by BaseUIModule's destructor.
BaseCommonPanelModule::~BaseCommonPanelModule() = default;

bool BaseCommonPanelModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CDBCommonPanelMain);
  if (!m_pContentNode) {
    plat::log("[BaseCommonPanelModule] create csd node of %s failed!!!", CDBCommonPanelMain);
    return false;
  }
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) {
    AudioManager::playBackBtn();
    // Detaching may free this panel, so nothing may touch it after this call.
    remove();
  });
  // Reached once the frame has loaded; a failed init leaves no child behind and m_pContentNode
  // null.
  addChild(m_pContentNode);
  return true;
}

void BaseCommonPanelModule::show() { ResponderManager::add(this); }

void BaseCommonPanelModule::remove() { removeFromParent(); }

}  // namespace zarn
