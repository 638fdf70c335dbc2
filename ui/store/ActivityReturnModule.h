// The returning-player offer (module type 127): top-ups during a charge
// period raise the player's grade along a segmented bar, and the reached
// grade's return is collected in the claim period. Its rules panel is
// module type 126.
#pragma once

#include "ui/framework/BaseUIModule.h"
#include "ui/store/ActivityUi.h"

namespace zarn {

class ActivityReturnModule : public BaseUIModule {
public:
  static constexpr const char* CSDActivityReturnModule = "csd/mainface/activity/return_view.csb";

  ActivityReturnModule() : BaseUIModule(module::kActivityReturn) {}
  ~ActivityReturnModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }
  virtual void updateView();
  void updateTimer();
  void updateCust(float dt) { m_countdown.tick(dt); }
  void setColorById(int grade);
  void onBtnGet(plat::Ref* sender);
  void onBtnCharge(plat::Ref* sender);
  void onBtnInfo(plat::Ref* sender);
  void onClose(plat::Ref*) { remove(); }
  double remaining() const { return m_countdown.remaining(); }

  // Percent of a goal's segment from start to threshold that total fills,
  // within 0..100; a segment of no width is full once reached.
  static float segmentPercent(int total, int start, int threshold);

private:
  // Top-up hidden and the over texts.
  void showOver();

  activity_ui::Countdown m_countdown{
      this, {"node_close.txt_time", nullptr, "ActivityReturnModuleSC", false, "active_day_num"}};
};

class ActivityReturnInfoModule : public BaseUIModule {
public:
  static constexpr const char* CSDActivityReturnInfoFrame = "csd/panel/common/PanelTemplateTop2.csb";
  static constexpr const char* CSDActivityReturnInfoModule = "csd/mainface/activity/return_info.csb";

  ActivityReturnInfoModule() : BaseUIModule(module::kActivityReturnInfo) {}
  bool init() override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override {}
  void remove() override { removeFromParent(); }
  void onClose(plat::Ref*) { remove(); }

private:
  plat::Node* m_pFrame = nullptr;
};

}  // namespace zarn
