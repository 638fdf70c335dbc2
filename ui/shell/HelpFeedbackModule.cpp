/*
 * Lays an edit box over each of two labels and sends what the labels hold as one report. The label
 * keeps the text; the box serves for typing and for showing the placeholder. When editing begins
 * the text goes from label to box, and when it ends it goes back trimmed, so onConsume reads the
 * labels and not the boxes.
 */
#include "ui/shell/HelpFeedbackModule.h"

#include "core/AudioManager.h"
#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "net/protocol/PlayerCGMessage.h"
#include "platform/Log.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {
namespace {

// The first field lies over txt_2 and the second over txt_1, so the numbers run against the order
// of the fields.
constexpr const char* kFirstLabel = "txt_2";
constexpr const char* kSecondLabel = "txt_1";

}  // namespace

HelpFeedbackModule::HelpFeedbackModule() : BaseUIModule(module::kHelpFeedback) {}

// Each box holds this object as its delegate, so the link is cut before the object goes. A box is
// null when makeBox did not find its label.
HelpFeedbackModule::~HelpFeedbackModule() {
  for (plat::ui::EditBox* box : {m_pFirstBox, m_pSecondBox})
    if (box) box->setDelegate(nullptr);
}

bool HelpFeedbackModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDHelpFeedbackView);
  if (!m_pContentNode) {
    plat::log("[HelpFeedbackModule] create csd node of %s failed!!!", CSDHelpFeedbackView);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("help_title"));
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_consume", [this](plat::Ref*) { onConsume(); });
  m_pFirstBox = makeBox(kFirstLabel, "help_feedback_place1", kFirstLimit);
  m_pSecondBox = makeBox(kSecondLabel, "help_feedback_place2", kSecondLimit);
  return true;
}

plat::ui::EditBox* HelpFeedbackModule::makeBox(const char* label, const char* placeholder, int limit) {
  plat::Node* widget = DisplayUtil::GetChildByName(m_pContentNode, label);
  // The box is added beside the label and not inside it, so a label without a parent gets no box.
  if (!widget || !widget->getParent()) return nullptr;
  auto* box = plat::ui::EditBox::create(widget->getContentSize(), "tt");
  // Named after the widget it lies over, so that a road reaches it.
  box->setName(std::string("box_") + widget->getName());
  box->setFontColor(plat::Color3B(255, 255, 255));
  box->setFontSize(24);
  box->setPlaceHolder(LangManager::getStr(placeholder));
  box->setMaxLength(limit);
  box->setReturnType(plat::ui::EditBox::KeyboardReturnType::DONE);
  box->setDelegate(this);
  box->setPosition(widget->getPosition());
  widget->getParent()->addChild(box);
  return box;
}

// Callbacks pass just the box, so this finds the label to read or write. A null or foreign box
// gives null, and the callers then do nothing.
const char* HelpFeedbackModule::labelOf(const plat::ui::EditBox* box) const {
  if (box && box == m_pFirstBox) return kFirstLabel;
  if (box && box == m_pSecondBox) return kSecondLabel;
  return nullptr;
}

void HelpFeedbackModule::show() { ResponderManager::add(this); }

void HelpFeedbackModule::onClose() {
  AudioManager::playBackBtn();
  plat::RefGuard keep(this);
  remove();
}

void HelpFeedbackModule::editBoxEditingDidBegin(plat::ui::EditBox* box) {
  const char* label = labelOf(box);
  if (!label) return;
  std::string shown;
  DisplayUtil::getTextFieldText(m_pContentNode, label, shown);
  // Replaces the two blanks left by the last edit with the real text, so the player goes on from
  // what was entered.
  box->setText(shown);
  box->setVisible(false);
}

void HelpFeedbackModule::editBoxEditingDidEnd(plat::ui::EditBox* box) {
  const char* label = labelOf(box);
  if (!label) return;
  std::string typed = box->getText();
  // Trimming comes before the label is set, so input of blanks alone counts as empty in onConsume
  // and brings the placeholder back.
  StringUtil::Trim(typed);
  DisplayUtil::SetTextString(m_pContentNode, label, typed);
  // Two blanks keep the placeholder off a field that holds text.
  box->setText(typed.empty() ? "" : "  ");
  box->setVisible(true);
}

void HelpFeedbackModule::onConsume() {
  AudioManager::playConfirmBtn();
  std::string first;
  std::string second;
  DisplayUtil::getTextFieldText(m_pContentNode, kFirstLabel, first);
  DisplayUtil::getTextFieldText(m_pContentNode, kSecondLabel, second);
  if (first.empty()) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("help_feedback_error1"));
    return;
  }
  if (second.empty()) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("help_feedback_error2"));
    return;
  }
  // The two texts travel as one string with a line break between them: "lag" and "map 3" become
  // "lag\nmap 3".
  sendRequest<PlayerRequests::CG_CS_REPORT>(0, first + "\n" + second);
  TipsPopupNotice::ShowNotice(LangManager::getStr("help_feedback_success"));
  // The press comes from a button below this node, so the guard keeps the screen alive until the
  // handler is done.
  plat::RefGuard keep(this);
  remove();
}

}  // namespace zarn
