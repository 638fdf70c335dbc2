/*
 * Collects receiver, title and text for a new mail or a reply and sends them. Title and receiver
 * live in their input boxes, but the text lives in a label, and its box carries it only during
 * editing. A reply arrives as kEventMailReceiver and fills receiver and title; the address view is
 * opened from here and closed on its own event. Sending leaves the window open until the server
 * reports success.
 */
#include "ui/social/MailWriteModule.h"

#include <cstdarg>
#include <utility>

#include "core/AudioManager.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/MailModel.h"
#include "net/protocol/MailCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/social/ChatAddressView.h"
#include "core/LangManager.h"

namespace zarn {

namespace {

// Holds the mail's text between edits. makeBox also compares with this path to pick out the box
// that needs a shifted position.
constexpr const char* kTextLabel = "node_content.txt";

// Only the end: leading blanks are content.
std::string trimmedEnd(std::string text) {
  // Two blanks, a word and two blanks keep the leading pair and lose the last. A text of blanks
  // alone becomes empty, so onSend refuses it.
  StringUtil::Trim(text, false, true);
  return text;
}

}  // namespace

MailWriteModule::MailWriteModule() : BaseUIModule(module::kMailWrite) {}

MailWriteModule::~MailWriteModule() {
  removeAddressView();
  // The boxes may outlive this window, and their delegate pointer would then lead to a destroyed
  // object. A box is null when its widget was missing from the layout.
  for (plat::ui::EditBox* box : {m_pTitleBox, m_pReceiverBox, m_pTextBox})
    if (box) box->setDelegate(nullptr);
  ResponderManager::remove(this);
}

void MailWriteModule::listResponder() {
  m_responderIds = {kEventMailReceiver, kEventSendMail, kEventAddressBookClosed};
}

void MailWriteModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventMailReceiver) {
    long long receiverId = 0;
    const char* name = nullptr;
    const char* title = nullptr;
    readEvent<kEventMailReceiver>(args, receiverId, name, title);
    va_end(args);
    // Null texts become empty strings, since a std::string must not be built from a null pointer.
    setReplyInfo(receiverId, name ? name : "", title ? title : "");
    return;
  }
  if (id == kEventSendMail) {
    int success = 0;
    readEvent<kEventSendMail>(args, success);
    va_end(args);
    // On failure the window stays open with everything typed, so the player can send again.
    if (success) remove();
    return;
  }
  va_end(args);
  if (id == kEventAddressBookClosed) removeAddressView();
}

bool MailWriteModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDMailWriteModule);
  if (!m_pContentNode) {
    plat::log("[MailWriteModule] create csd node of %s failed!!!", CSDMailWriteModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("mail_write_title"));
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref* sender) { onClose(sender); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_btn_send.btn_send",
                                     [this](plat::Ref* sender) { onSend(sender); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_send.btn_contact",
                                     [this](plat::Ref* sender) { onAddress(sender); });
  m_pTitleBox = makeBox("node_send.img_send", kMaxTitle);
  m_pReceiverBox = makeBox("node_send.img_receive", kMaxReceiver);
  m_pTextBox = makeBox(kTextLabel, kMaxText);
  return true;
}

plat::ui::EditBox* MailWriteModule::makeBox(const std::string& over, int maxLength) {
  plat::Node* widget = DisplayUtil::GetChildByName(m_pContentNode, over);
  // The box joins the widget's parent, which gives both the same coordinate space. Without widget
  // or parent there is no box, and the other methods check for that.
  if (!widget || !widget->getParent()) return nullptr;
  auto* box = plat::ui::EditBox::create(widget->getContentSize(), "tt");
  // Named after the widget it lies over, so that a road reaches it.
  box->setName("box_" + widget->getName());
  box->setFontColor(plat::Color3B(255, 255, 255));
  box->setFontSize(24);
  box->setPlaceHolder("");
  box->setMaxLength(maxLength);
  box->setReturnType(plat::ui::EditBox::KeyboardReturnType::DONE);
  box->setDelegate(this);
  plat::Vec2 position = widget->getPosition();
  // The text box lies over the text label, whose text hangs from its top.
  if (over == kTextLabel) position.y -= widget->getContentSize().height * 0.5f;
  box->setPosition(position);
  widget->getParent()->addChild(box);
  return box;
}

void MailWriteModule::show() {
  if (MailModel* mails = MailModel::Instance()) mails->reqAddressList();
  ResponderManager::add(this);
  // Added only when it has no parent yet, so a second show doesn't attach it twice.
  if (!getParent()) DisplayUtil::AddChild(LayerManager::PanelLayer(), this);
}

void MailWriteModule::remove() { removeFromParent(); }

void MailWriteModule::editBoxEditingDidBegin(plat::ui::EditBox* box) {
  // The other two boxes display their own text and need no preparation.
  if (!box || box != m_pTextBox) return;
  std::string text;
  DisplayUtil::getTextFieldText(m_pContentNode, kTextLabel, text);
  // Editing goes on from the text written so far. The box is hidden so that its copy isn't drawn
  // over the label.
  box->setText(text);
  box->setVisible(false);
}

void MailWriteModule::editBoxEditingDidEnd(plat::ui::EditBox* box) {
  if (!box) return;
  if (box == m_pTextBox) {
    // The label takes over the result, and the box is emptied before it shows again, or the text
    // would appear twice.
    DisplayUtil::SetTextString(m_pContentNode, kTextLabel, box->getText());
    box->setText("");
    box->setVisible(true);
  } else if (box == m_pTitleBox) {
    setTitle(box->getText());
  } else if (box == m_pReceiverBox) {
    // The id belongs to the name it came with. After a reply to id 42, typing another name sets
    // the id to 0, while leaving the name unchanged keeps 42.
    if (box->getText() != m_receiverName) {
      m_receiverName = box->getText();
      m_receiverId = 0;
    }
  }
}

// The name is stored as well as shown, so that editBoxEditingDidEnd finds it unchanged and keeps
// the id.
void MailWriteModule::setReplyInfo(int64_t receiverId, const std::string& receiverName, const std::string& title) {
  m_receiverId = receiverId;
  m_receiverName = receiverName;
  if (m_pReceiverBox) m_pReceiverBox->setText(receiverName);
  setTitle(title);
}

void MailWriteModule::setTitle(const std::string& title) {
  if (m_pTitleBox) m_pTitleBox->setText(title);
}

void MailWriteModule::onAddress(plat::Ref*) { showAddressView(); }

void MailWriteModule::showAddressView() {
  // One address view at a time; further presses do nothing while the pointer is set.
  if (m_pAddressView) return;
  m_pAddressView = ChatAddressView::openForOwner();
  if (!m_pAddressView) return;
  m_pAddressView->setIsMailAddress(true);
}

// Reached from the view's closed event and from the destructor, so the view doesn't stay behind
// when the window goes.
void MailWriteModule::removeAddressView() {
  ChatAddressView::closeForOwner(m_pAddressView);
}

// Checks receiver, title and text in that order; the first empty one shows its own notice and
// nothing is sent.
void MailWriteModule::onSend(plat::Ref*) {
  if (m_receiverName.empty()) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("mail_reply_tip3"));
    return;
  }
  const std::string title = trimmedEnd(m_pTitleBox ? m_pTitleBox->getText() : std::string());
  if (title.empty()) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("mail_reply_tip4"));
    return;
  }
  std::string text;
  // Read from the label, because the text box is empty outside editing.
  DisplayUtil::getTextFieldText(m_pContentNode, kTextLabel, text);
  text = trimmedEnd(text);
  if (text.empty()) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("mail_reply_tip5"));
    return;
  }
  // The id is 0 when the name was typed by hand, so the name always goes along with it.
  MailCGMessage::CG_SEND_MAIL(static_cast<long long>(m_receiverId), m_receiverName, title, text);
}

void MailWriteModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

}  // namespace zarn
