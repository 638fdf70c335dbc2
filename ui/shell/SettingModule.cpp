/*
 * Puts the settings panel inside a common window frame and connects its sliders and buttons.
 * Moving a slider changes the volume in AudioManager at once, while LocalStorage is written only
 * when the window leaves the screen, in onExit(). The consume switch lives in SettingModel, and
 * its picture is drawn from there after a click, on showing and when kEventConsumeConfirmChanged
 * arrives.
 */
#include "ui/shell/SettingModule.h"

#include "app/MolvexSDKBridge.h"
#include "core/AudioManager.h"
#include "core/Game.h"
#include "core/GameConfig.h"
#include "core/LangManager.h"
#include "core/LocalStorage.h"
#include "core/ResponderManager.h"
#include "data/SettingModel.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/Slider.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

SettingModule::SettingModule() : BaseUIModule(module::kSetting) {}

SettingModule::~SettingModule() = default;

bool SettingModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pBgNode = DisplayUtil::LoadLayout(CSDMainView);
  if (!m_pBgNode) {
    plat::log("[SettingModule] create csd node of %s failed!!!", CSDMainView);
    return false;
  }
  addChild(m_pBgNode);
  m_pContentNode = DisplayUtil::LoadLayout(CSDSettingView);
  if (!m_pContentNode) {
    plat::log("[SettingModule] create csd node of %s failed!!!", CSDSettingView);
    return false;
  }
  // The panel hangs under the frame's "node_content", so the frame has to be loaded first.
  DisplayUtil::AddChildToNode(m_pBgNode, "node_content", m_pContentNode);
  DisplayUtil::SetTextString(m_pBgNode, "txt_title", LangManager::getStr("setting_title"));
  DisplayUtil::SetButtonState(m_pBgNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pBgNode, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_exit", [this](plat::Ref*) { onBtnExit(); });
  // The event type is ignored: whichever slider event arrives, the current percentage is passed
  // on.
  DisplayUtil::AddSliderEventListener(m_pContentNode, "bar_music",
                                      [this](plat::Ref* sender, plat::ui::Slider::EventType) { onMusicSlider(sender); });
  DisplayUtil::AddSliderEventListener(m_pContentNode, "bar_sound",
                                      [this](plat::Ref* sender, plat::ui::Slider::EventType) { onSoundSlider(sender); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_consume", [this](plat::Ref*) { onBtnConsume(); });
  return true;
}

void SettingModule::handleResponder(int id, ...) {
  if (id == kEventConsumeConfirmChanged) updateConsumeState();
}

void SettingModule::show() {
  // The controls take their values here, as init() only builds and connects them.
  updateMusicState();
  updateSoundState();
  updateConsumeState();
  ResponderManager::add(this);
}

void SettingModule::onExit() {
  storeVolumes();
  BaseUIModule::onExit();
}

void SettingModule::storeVolumes() {
  const AudioManager* audio = AudioManager::Instance();
  LocalStorage* storage = LocalStorage::Instance();
  // With either singleton missing nothing is written, so the stored volumes are not replaced by
  // made-up ones.
  if (audio && storage) storage->storeVolume(audio->getMusicVolume(), audio->getSoundVolume());
}

void SettingModule::updateMusicState() {
  const AudioManager* audio = AudioManager::Instance();
  // The product is cast, not the volume, which would turn anything below 1 into 0. The fraction is
  // cut off: 0.256 shows as 25. Without an audio manager the slider stands at 0.
  DisplayUtil::SetSliderValue(m_pContentNode, "bar_music", static_cast<int>((audio ? audio->getMusicVolume() : 0) * 100));
}

void SettingModule::updateSoundState() {
  const AudioManager* audio = AudioManager::Instance();
  DisplayUtil::SetSliderValue(m_pContentNode, "bar_sound", static_cast<int>((audio ? audio->getSoundVolume() : 0) * 100));
}

void SettingModule::updateConsumeState() {
  const SettingModel* settings = SettingModel::Instance();
  // Without a settings model the switch shows as off.
  const char* picture = settings && settings->getConsumeConfirm() ? "button_switchon.png" : "button_switchoff.png";
  DisplayUtil::SetButtonImgs(m_pContentNode, "btn_consume", picture, picture, "");
}

void SettingModule::onMusicSlider(plat::Ref* sender) {
  // A sender that is no slider, or null, casts to null and is ignored. The percentage becomes a
  // float before the division, so 35 gives 0.35.
  if (auto* slider = dynamic_cast<plat::ui::Slider*>(sender))
    AudioManager::updateMusicVolume(static_cast<float>(slider->getPercent()) / 100);
}

void SettingModule::onSoundSlider(plat::Ref* sender) {
  if (auto* slider = dynamic_cast<plat::ui::Slider*>(sender))
    AudioManager::updateSoundVolume(static_cast<float>(slider->getPercent()) / 100);
}

void SettingModule::onBtnConsume() {
  if (SettingModel* settings = SettingModel::Instance()) settings->switchConsumeConfirm();
  // Redrawn directly, so that the picture does not depend on the change event coming back.
  updateConsumeState();
}

void SettingModule::onBtnExit() {
  const GameConfig* config = GameConfig::Instance();
  // Under SDK control leaving the account is handed to the bridge, and the game's own disconnect
  // code is not set here.
  if (config && config->sdkControl()) {
    MolvexSDKBridge::sdkLogout();
    return;
  }
  // Only the code is set; this method itself neither closes the window nor leaves the game.
  if (Game* game = Game::Instance()) game->disconnectCode = Game::kToLogin;
}

void SettingModule::onClose() {
  AudioManager::playBackBtn();
  // remove() takes the window off its parent, which may drop the last reference while the click is
  // still being handled. The guard holds it until this method returns.
  plat::RefGuard keep(this);
  remove();
}

}  // namespace zarn
