// The online gift (module type 88): the daily online box's prize, the time
// left until it opens and the draw button. The countdown belongs to the
// HUD; the window reads it, clamps it at zero and shows it.
#pragma once

#include "ui/framework/BaseUIModule.h"

namespace zarn {

class OnlineRewardModule : public BaseUIModule {
public:
  static constexpr const char* CSDOnlineRewardModule = "csd/mainface/activity/timegift.csb";

  OnlineRewardModule() : BaseUIModule(module::kOnlineReward) {}
  ~OnlineRewardModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override { updateView(); }
  void remove() override;
  virtual void updateView();
  void updateCust(float dt);
  void onClose(plat::Ref* sender);
  void onBtn1(plat::Ref* sender);
};

}  // namespace zarn
