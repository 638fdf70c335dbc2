// The settings window through the registry: the sliders and the volumes,
// the spend-confirmation switch and its requests, the exit without the SDK,
// and the volumes stored however the window goes.
#include "ui/shell/SettingModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../framework/UiFixture.h"
#include "core/GameConfig.h"
#include "core/LocalStorage.h"
#include "data/SettingModel.h"
#include "platform/UserDefault.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "support/SentRequests.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {
namespace {

// The fixture owns the stored-settings layer and the settings model for the length of one test.
// Storage is initialised after the base set-up and before a test opens the window.
class SettingModuleTest : public test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    storage.init();
  }

  // A fatal assertion can't be used in a function that returns a value, so a failed open is only
  // recorded here and null goes back to the caller.
  SettingModule* openSettings() {
    auto* opened = dynamic_cast<SettingModule*>(m_modules->showModule(module::kSetting));
    EXPECT_NE(opened, nullptr);
    return opened;
  }
  plat::ui::Slider* slider(SettingModule* window, const char* path) {
    return DisplayUtil::GetChildAs<plat::ui::Slider>(window->getContentRoot(), path);
  }
  // The switch is judged by the picture its button shows, so a model that changed without the
  // window redrawing would not pass.
  std::string consumePicture(SettingModule* window) {
    return DisplayUtil::GetChildAs<plat::ui::Button>(window->getContentRoot(), "btn_consume")->getNormalTextureName();
  }

  LocalStorage storage;
  SettingModel settings;
};

TEST_F(SettingModuleTest, TheSlidersShowAndSetTheVolumes) {
  AudioManager::updateMusicVolume(0.555f);
  AudioManager::updateSoundVolume(0.2f);
  SettingModule* window = openSettings();
  // 0.555 makes 55.5 percent and the slider shows 55: the fraction is dropped, where rounding
  // would give 56.
  EXPECT_EQ(slider(window, "bar_music")->getPercent(), 55);
  EXPECT_EQ(slider(window, "bar_sound")->getPercent(), 20);
  slider(window, "bar_music")->setPercent(30);
  window->onMusicSlider(slider(window, "bar_music"));
  EXPECT_FLOAT_EQ(m_audio->getMusicVolume(), 0.3f);
  window->onSoundSlider(window);  // not a slider: nothing
  EXPECT_FLOAT_EQ(m_audio->getSoundVolume(), 0.2f);
}

TEST_F(SettingModuleTest, TheConsumeSwitchFlipsAndTellsTheServerEachTime) {
  test::SentRequests sent;
  SettingModule* window = openSettings();
  const std::string first = consumePicture(window);
  EXPECT_EQ(first, "button_switchoff.png");
  EXPECT_TRUE(plat::ui::tapWidget(window->getContentRoot(), "btn_consume"));
  EXPECT_EQ(consumePicture(window), "button_switchon.png");
  EXPECT_TRUE(plat::ui::tapWidget(window->getContentRoot(), "btn_consume"));
  EXPECT_EQ(consumePicture(window), first);
  EXPECT_EQ(sent.takeIds(2), (std::vector<short>{729, 729}));
  // Two taps have brought the switch back to off. Now the model is changed without a tap, so the
  // "on" picture must come from the window answering the event.
  settings.setConsumeConfirm(true);
  ResponderManager::dispatch<kEventConsumeConfirmChanged>();
  EXPECT_EQ(consumePicture(window), "button_switchon.png");
}

TEST_F(SettingModuleTest, ExitWithoutTheSdkReturnsToLoginAtTheNextFrame) {
  // The shadowed file has to be in place before init() reads the configuration; the assertion
  // below confirms that it was the one read.
  shadowAsset("GameConfig.xml", "<GameConfig><sdkControl value=\"false\"/></GameConfig>");
  GameConfig config;
  config.init();
  ASSERT_FALSE(config.sdkControl());
  SettingModule* window = openSettings();
  EXPECT_TRUE(plat::ui::tapWidget(window->getContentRoot(), "btn_exit"));
  EXPECT_EQ(m_game->disconnectCode, Game::kToLogin);
}

// However the window goes, what the sliders set survives a restart.
TEST_F(SettingModuleTest, TheVolumesAreStoredHoweverTheWindowGoes) {
  // The lambdas capture nothing, so they convert to a plain function pointer. Each gets both the
  // manager and the window and uses what its way of closing needs.
  struct Way {
    const char* name;
    void (*close)(ModuleManager&, SettingModule*);
  };
  const Way ways[] = {
      {"close button", [](ModuleManager&, SettingModule* w) { plat::ui::tapWidget(w->getFrame(), "btn_close"); }},
      {"close all", [](ModuleManager& m, SettingModule*) { m.removeAllModules(); }},
      {"layer emptied", [](ModuleManager&, SettingModule*) { LayerManager::ModuleLayer()->removeAllChildren(); }},
  };
  // The volume grows each round, 0.1, 0.3, then 0.5, so a value stored by the round before can't
  // satisfy the check.
  float volume = 0.1f;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    SettingModule* window = openSettings();
    ASSERT_NE(window, nullptr);
    // The cast cuts off the fraction, so half is added first: a sum that lands just under 0.3
    // still gives 30 and not 29.
    slider(window, "bar_music")->setPercent(static_cast<int>(volume * 100 + 0.5f));
    window->onMusicSlider(slider(window, "bar_music"));
    way.close(*m_modules, window);
    // The frame is ended before the checks, so work that a close leaves until then counts too. The
    // window pointer is not used after this.
    test::TestWorld::endFrame();
    EXPECT_EQ(m_modules->getModule(module::kSetting), nullptr);
    EXPECT_NEAR(plat::UserDefault::getInstance()->getFloatForKey("musicVolume"), volume, 1e-4);
    volume += 0.2f;
  }
}

}  // namespace
}  // namespace zarn
