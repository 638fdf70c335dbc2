// The managers a window needs, on the game's stage, without the game's
// frame: the stage's update would build a second set of managers, so tests
// end a frame by draining the autorelease pool themselves.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/Game.h"
#include "core/GameConfig.h"
#include "core/LayerManager.h"
#include "core/PreloadManager.h"
#include "core/ResponderManager.h"
#include "platform/AudioEngine.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/TextureCache.h"
#include "platform/UserDefault.h"
#include "ui/framework/ModuleManager.h"

namespace zarn::test {

class WindowTest : public testing::Test {
protected:
  void SetUp() override {
    plat::Director::getInstance()->reset();
    m_writable = std::filesystem::temp_directory_path() /
                 ("zarn-window-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_writable);
    plat::FileUtils::getInstance()->setResourceRoot(ZARN_ASSETS_DIR);
    plat::FileUtils::getInstance()->setWritablePath(m_writable.string());
    m_game = new Game();
    m_game->init();
    m_bus = new ResponderManager();
    m_audio = new AudioManager();
    AudioManager::openAudioSystem();
    m_config = new GameConfig();
    m_config->init();
    m_layers = new LayerManager();
    m_modules = new ModuleManager();
    m_preload = new PreloadManager();
    plat::AudioEngine::getInstance()->clearRecords();
  }

  void TearDown() override {
    // Windows go with the stage while the managers still exist, as in the game.
    delete m_layers;
    plat::Director::getInstance()->reset();
    delete m_preload;
    delete m_modules;
    delete m_config;
    delete m_audio;
    delete m_bus;
    delete m_game;
    plat::AudioEngine::destroyInstance();
    plat::TextureCache::destroyInstance();
    plat::UserDefault::destroyInstance();
    plat::FileUtils::destroyInstance();
    std::filesystem::remove_all(m_writable);
  }

  // The end of a frame: objects nobody kept are freed.
  static void endFrame() { plat::AutoreleasePool::getInstance().drain(); }

  // How often a sound ("sys_tcmb") was started since the last clear.
  static int played(const std::string& sound) {
    int n = 0;
    for (const auto& record : plat::AudioEngine::getInstance()->records(plat::AudioEngine::Event::Play))
      n += record.file == AudioManager::SoundPath(sound);
    return n;
  }
  static int panelOpenSounds() { return played("sys_tcmb"); }

  ModuleManager& modules() { return *m_modules; }

  std::filesystem::path m_writable;
  Game* m_game = nullptr;
  ResponderManager* m_bus = nullptr;
  AudioManager* m_audio = nullptr;
  GameConfig* m_config = nullptr;
  LayerManager* m_layers = nullptr;
  ModuleManager* m_modules = nullptr;
  PreloadManager* m_preload = nullptr;
};

// Counts the events of one id.
struct EventCounter : IResponder {
  explicit EventCounter(int eventId) : id(eventId) {}
  int id;
  int count = 0;
  void listResponder() override { m_responderIds = {id}; }
  void handleResponder(int, ...) override { ++count; }
};

}  // namespace zarn::test
