/*
 * Shows a notice with one button, built from a layout. init loads the layout and hooks the button,
 * setContentText writes the texts into its nodes and so belongs after a successful init, and a
 * press runs the stored callback before the window detaches itself.
 */
#include "ui/framework/TipsPanelInfoModule.h"

#include "core/AudioManager.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

TipsPanelInfoModule* TipsPanelInfoModule::create() { return plat::createAndInit<TipsPanelInfoModule>(); }

TipsPanelInfoModule::TipsPanelInfoModule() : BaseUIModule(module::kTipsInfo) {}

bool TipsPanelInfoModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDTipsPanelInfoModule);
  if (!m_pContentNode) {
    plat::log("[TipsPanelInfoModule] create csd node of %s failed!!!", CSDTipsPanelInfoModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetZOrder(m_pContentNode, "panel_stop", -100);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_yes", [this](plat::Ref*) { onYesClick(); });
  return true;
}

void TipsPanelInfoModule::remove() { removeFromParent(); }

void TipsPanelInfoModule::setContentText(const std::string& title, const std::string& text,
                                         const std::string& buttonText) {
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", title);
  DisplayUtil::SetTextString(m_pContentNode, "txt_tips", text);
  DisplayUtil::SetButtonTxt(m_pContentNode, "btn_yes", buttonText);
}

void TipsPanelInfoModule::onYesClick() {
  // The callback may open or close windows; stay alive until it returns.
  plat::RefGuard keep(this);
  AudioManager::playConfirmBtn();
  // The callback is copied before the call, so one that sets a new callback here does not destroy
  // the function being run. An empty one is skipped, and the dialog closes all the same.
  if (Callback callback = m_onConfirm) callback();
  remove();
}

}  // namespace zarn
