// The mail writing window (type 84): receiver, title and text with their
// limits, the friend picker, and sending. It stays open until the server
// reports the mail sent.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/EditBox.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

// This header uses the type through pointers alone, so a declaration is enough; a caller that
// dereferences getAddressView's result needs the full definition.
class ChatAddressView;

// The window is its own edit box delegate. It handles the start and end of editing, while text
// changes and the return key have empty overrides, so nothing here runs per keystroke.
class MailWriteModule : public BaseUIModule, public plat::ui::EditBoxDelegate {
public:
  static constexpr const char* CSDMailWriteModule = "csd/mainface/mail/mail_content_write.csb";
  static constexpr int kMaxTitle = 30;
  static constexpr int kMaxReceiver = 30;
  static constexpr int kMaxText = 1024;

  MailWriteModule();
  ~MailWriteModule() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;
  bool init() override;
  void editBoxEditingDidBegin(plat::ui::EditBox* box) override;
  void editBoxEditingDidEnd(plat::ui::EditBox* box) override;
  void editBoxTextChanged(plat::ui::EditBox*, const std::string&) override {}
  void editBoxReturn(plat::ui::EditBox*) override {}

  void setReplyInfo(int64_t receiverId, const std::string& receiverName, const std::string& title);
  void setTitle(const std::string& title);
  void showAddressView();
  void removeAddressView();
  void onAddress(plat::Ref* sender);
  void onSend(plat::Ref* sender);
  void onClose(plat::Ref* sender);

  int64_t getReceiverId() const { return m_receiverId; }
  // Returns a reference to the member, which follows later changes and dies with the window; copy
  // it to keep it longer.
  const std::string& getReceiverName() const { return m_receiverName; }
  // The boxes start out null, so a caller has to expect null before they are built.
  plat::ui::EditBox* getTitleBox() const { return m_pTitleBox; }
  plat::ui::EditBox* getReceiverBox() const { return m_pReceiverBox; }
  plat::ui::EditBox* getTextBox() const { return m_pTextBox; }
  ChatAddressView* getAddressView() const { return m_pAddressView; }

private:
  plat::ui::EditBox* makeBox(const std::string& over, int maxLength);

  // Id 0 and an empty name are the starting state; the two fields describe one receiver and have
  // to change together.
  int64_t m_receiverId = 0;
  std::string m_receiverName;
  plat::ui::EditBox* m_pTitleBox = nullptr;
  plat::ui::EditBox* m_pReceiverBox = nullptr;
  plat::ui::EditBox* m_pTextBox = nullptr;
  // Retained while shown, so either side may go first.
  ChatAddressView* m_pAddressView = nullptr;
};

}  // namespace zarn
