// The timing-token page (activity type 2), one draw button enabled while the
// server offers a draw, and the gift-code page (the entry 99 the window
// appends), a typed code sent to the server as it is.
#pragma once

#include "platform/ui/EditBox.h"
#include "ui/store/ActivityTab.h"

namespace zarn {

class ActivityTimingTokenTab : public ActivityTabBase {
public:
  static constexpr const char* CSDActivityTimingTokenTab = "csd/mainface/activity/activity_timing_token.csb";
  static constexpr int kType = 2;

  ~ActivityTimingTokenTab() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void updateView() override;
  plat::Node* getItem(int) override { return getContentNode("btn_1"); }
  void onBtnGet(plat::Ref* sender);
};

class ActivityCodeTab : public ActivityTabBase, public plat::ui::EditBoxDelegate {
public:
  static constexpr const char* CSDActivityCodeTab = "csd/mainface/activity/activity_code.csb";
  // Code points, as the edit box counts them.
  static constexpr int kMaxCodeLength = 32;

  bool init() override;
  void show() override { updateView(); }
  void updateView() override {}
  void editBoxEditingDidEnd(plat::ui::EditBox* box) override;
  void editBoxReturn(plat::ui::EditBox*) override {}
  void onBtnGet(plat::Ref* sender);
  plat::ui::EditBox* getEditBox() const { return m_pEditBox; }

private:
  plat::ui::EditBox* m_pEditBox = nullptr;  // a child of the layout
};

}  // namespace zarn
