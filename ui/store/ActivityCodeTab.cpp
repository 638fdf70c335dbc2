/*
 * Runs two activity pages that each turn a button press into a server request. The token page asks
 * for its state when shown and redraws when the token event arrives, so the button follows the
 * model and not the press. On the code page, typed text passes from the edit box to the text_input
 * field, and the press reads it from there.
 */
#include "ui/store/ActivityCodeTab.h"

#include "core/AudioManager.h"
#include "ui/social/GuildUi.h"

namespace zarn {

ActivityTimingTokenTab::~ActivityTimingTokenTab() { ResponderManager::remove(this); }

bool ActivityTimingTokenTab::init() {
  if (!initLayout("ActivityTimingTokenTab", CSDActivityTimingTokenTab)) return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_1", [this](plat::Ref* s) { onBtnGet(s); });
  ResponderManager::add(this);
  return true;
}

void ActivityTimingTokenTab::listResponder() { m_responderIds = {kEventTokenActivityInfo}; }

void ActivityTimingTokenTab::handleResponder(int id, ...) {
  if (id == kEventTokenActivityInfo) updateView();
}

void ActivityTimingTokenTab::show() {
  ActivityCGMessage::CG_TOKEN_ACTIVITY_INFO(kType);
  updateView();
}

void ActivityTimingTokenTab::updateView() {
  const ActivityModel* activities = ActivityModel::Instance();
  // Without a model the button is disabled, as when no draw is allowed.
  const bool available = activities && activities->tokenActivity.drawAllowed;
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_1", available, true, false);
}

void ActivityTimingTokenTab::onBtnGet(plat::Ref*) {
  AudioManager::playConfirmBtn();
  ActivityCGMessage::CG_DRAW_ACTIVITY_TOKEN();
}

bool ActivityCodeTab::init() {
  if (!initLayout("ActivityCodeTab", CSDActivityCodeTab)) return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_1", [this](plat::Ref* s) { onBtnGet(s); });
  if (plat::Node* field = DisplayUtil::FindChildByName(m_pContentNode, "text_input"))
    m_pEditBox =
        guild_ui::editBoxOver(field, 20, kMaxCodeLength, plat::ui::EditBox::InputMode::SINGLE_LINE, this);
  ResponderManager::add(this);
  return true;
}

// The field holds the code; the box is emptied for the next edit.
void ActivityCodeTab::editBoxEditingDidEnd(plat::ui::EditBox* box) {
  if (!box) return;
  // The text must be copied before the box is cleared: onBtnGet reads text_input, not the box.
  DisplayUtil::SetTextString(m_pContentNode, "text_input", box->getText());
  box->setText("");
}

void ActivityCodeTab::onBtnGet(plat::Ref*) {
  AudioManager::playConfirmBtn();
  std::string code;
  DisplayUtil::getTextFieldText(m_pContentNode, "text_input", code);
  // Sent as typed: the server judges every code.
  if (code.empty()) return;
  ActivityCGMessage::CG_COMMON_GIFT_CARD(code);
  // Clearing the field after sending makes a second press stop at the empty check, so one typed
  // code goes out once.
  DisplayUtil::SetTextString(m_pContentNode, "text_input", "");
}

}  // namespace zarn
