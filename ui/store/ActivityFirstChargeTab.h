// The first-charge page (activity type 4): up to five rewards and one
// button that opens the top-up window, collects, or shows it collected.
#pragma once

#include "ui/store/ActivityTab.h"

namespace zarn {

class ActivityFirstChargeTab : public ActivityTabBase {
public:
  static constexpr const char* CSDActivityFirstChargeTab = "csd/mainface/activity/activity_first_charge.csb";
  static constexpr int kSlots = 5;

  ~ActivityFirstChargeTab() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void updateView() override;
  void updateStatus();
  plat::Node* getItem(int) override { return getContentNode("btn_1"); }
  void onBtnGet(plat::Ref* sender);
};

}  // namespace zarn
