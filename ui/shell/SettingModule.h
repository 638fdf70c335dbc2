// The settings window (107): music and sound volumes, the ask-before-
// spending switch and leaving the account. The volumes live in the audio
// manager and are stored whenever the window goes, however it goes.
#pragma once

#include "core/Events.h"
#include "ui/framework/BaseUIModule.h"

namespace plat {
class Ref;
}

namespace zarn {

class SettingModule : public BaseUIModule {
public:
  static constexpr const char* CSDMainView = "csd/panel/common/MainView.csb";
  static constexpr const char* CSDSettingView = "csd/mainface/setting_view.csb";

  SettingModule();
  ~SettingModule() override;
  bool init() override;

  void listResponder() override { m_responderIds = {kEventConsumeConfirmChanged}; }
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }
  // Any way off the screen stores the volumes.
  void onExit() override;

  void updateMusicState();
  void updateSoundState();
  void updateConsumeState();
  void onMusicSlider(plat::Ref* sender);
  void onSoundSlider(plat::Ref* sender);
  void onBtnConsume();
  void onBtnExit();
  void onClose();

  plat::Node* getFrame() const { return m_pBgNode; }

private:
  static void storeVolumes();
};

}  // namespace zarn
