// The city popup (type 65): one world city's name, description, type,
// owner, the time until its occupancy resets, the three occupancies and its
// bonuses; for another city than the own, the move-in requirements, the
// move cool-down with its clear button, and the move button.
#pragma once

#include <cstdint>

#include "ui/framework/BaseCommonPanelModule.h"

namespace plat {
class Ref;
}

namespace zarn {

class WorldCityModule : public BaseCommonPanelModule {
public:
  static constexpr const char* CSDWorldCityModule = "csd/world/world_qianxi.csb";
  static constexpr const char* kTickKey = "WorldCityModuleSC";
  static constexpr short kMoveQueue = 4;

  WorldCityModule();
  ~WorldCityModule() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  bool init() override;

  // The same city again does nothing.
  void setCityId(int cityId);
  int getCityId() const { return m_cityId; }
  void updateView();
  void updateMoveInfo();
  void updateCustom(float dt);
  int64_t getRemaining() const { return m_remaining; }

  void onBtnMove(plat::Ref* sender);
  void onBtnClear(plat::Ref* sender);

private:
  // Seconds left of the move cool-down now, from the queue slot's stored end.
  static int64_t moveCdLeft();
  void showCd();

  int m_cityId = 0;
  int64_t m_remaining = 0;
};

}  // namespace zarn
