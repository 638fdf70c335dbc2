/*
 * Shows a contact text fetched from the server inside a common window frame, with a button that
 * opens the feedback form. The frame is loaded first and the help layout is hung into it. show
 * registers for the answer and sends the request; handleResponder writes the text when it arrives.
 */
#include "ui/shell/HelpModule.h"

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "net/protocol/CommonCGMessage.h"
#include "platform/Log.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

HelpModule::HelpModule() : BaseUIModule(module::kHelp) {}

HelpModule::~HelpModule() = default;

bool HelpModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pBgNode = DisplayUtil::LoadLayout(CSDMainView);
  if (!m_pBgNode) {
    plat::log("[HelpModule] create csd node of %s failed!!!", CSDMainView);
    return false;
  }
  addChild(m_pBgNode);
  m_pContentNode = DisplayUtil::LoadLayout(CSDHelpView);
  if (!m_pContentNode) {
    plat::log("[HelpModule] create csd node of %s failed!!!", CSDHelpView);
    return false;
  }
  // The title and close button belong to the frame, the text and feedback button to the inner
  // layout, so each lookup below starts from its own root.
  DisplayUtil::AddChildToNode(m_pBgNode, "node_content", m_pContentNode);
  DisplayUtil::SetTextString(m_pBgNode, "txt_title", LangManager::getStr("help_title"));
  DisplayUtil::SetButtonState(m_pBgNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pBgNode, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_feedback", [this](plat::Ref*) { onBtnFeedback(); });
  return true;
}

void HelpModule::listResponder() { m_responderIds = {kEventContactInfo}; }

void HelpModule::handleResponder(int id, ...) {
  if (id != kEventContactInfo) return;
  va_list args;
  // The event carries its text as a variable argument, so it must be read with the type the event
  // was declared with. A null text clears the label.
  va_start(args, id);
  const char* text = nullptr;
  readEvent<kEventContactInfo>(args, text);
  va_end(args);
  DisplayUtil::SetTextString(m_pContentNode, "txt_1", text ? text : "");
}

void HelpModule::show() {
  // Registers before asking, so that the answer finds this window listening.
  ResponderManager::add(this);
  sendRequest<CommonRequests::CG_CONTACT_INFO>();
}

void HelpModule::onClose() {
  AudioManager::playBackBtn();
  // The close button lies below this window, so the guard keeps the window until its handler
  // returns.
  plat::RefGuard keep(this);
  remove();
}

void HelpModule::onBtnFeedback() {
  AudioManager::playConfirmBtn();
  if (ModuleManager* m = ModuleManager::Instance()) m->showModule(module::kHelpFeedback);
}

}  // namespace zarn
