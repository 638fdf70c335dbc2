// The feedback form (114): two fields the player types into and a send
// button that reports them to customer service (619).
#pragma once

#include <string>

#include "platform/ui/EditBox.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class HelpFeedbackModule : public BaseUIModule, public plat::ui::EditBoxDelegate {
public:
  static constexpr const char* CSDHelpFeedbackView = "csd/mainface/help_feedback_view.csb";
  static constexpr int kFirstLimit = 256;
  static constexpr int kSecondLimit = 45;

  HelpFeedbackModule();
  ~HelpFeedbackModule() override;
  bool init() override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override;
  void remove() override { removeFromParent(); }
  void onClose();

  void editBoxEditingDidBegin(plat::ui::EditBox* box) override;
  void editBoxEditingDidEnd(plat::ui::EditBox* box) override;
  void editBoxTextChanged(plat::ui::EditBox*, const std::string&) override {}
  void editBoxReturn(plat::ui::EditBox*) override {}
  void onConsume();

  plat::ui::EditBox* getFirstBox() const { return m_pFirstBox; }
  plat::ui::EditBox* getSecondBox() const { return m_pSecondBox; }

private:
  plat::ui::EditBox* makeBox(const char* label, const char* placeholder, int limit);
  // The label an edit box lies over.
  const char* labelOf(const plat::ui::EditBox* box) const;

  plat::ui::EditBox* m_pFirstBox = nullptr;   // over "txt_2"
  plat::ui::EditBox* m_pSecondBox = nullptr;  // over "txt_1"
};

}  // namespace zarn
