// The player's consume-confirm setting (ask before spending), which lives
// on the server.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class SettingModel : public Singleton<SettingModel> {
public:
  SettingModel() = default;
  ~SettingModel() override = default;

  // From the player's property change: stores and announces a new value.
  void setConsumeConfirm(bool on);
  // The settings window's switch: flips the value without an event and
  // tells the server, whose property change then finds it unchanged.
  void switchConsumeConfirm();
  bool getConsumeConfirm() const { return m_consumeConfirm; }
  // The battle speed mode of the last battle, for the next one.
  int getFightSpeedMode() const { return m_fightSpeedMode; }
  void setFightSpeedMode(int mode) { m_fightSpeedMode = mode; }

private:
  bool m_consumeConfirm = false;
  int m_fightSpeedMode = 2;
};

}  // namespace zarn
