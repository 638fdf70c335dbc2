// The game's stage with the managers the UI framework leans on (layers, bus,
// per-frame processes, audio, language texts from the sample script, the
// window registry), the sample assets as resource root and a scratch
// writable folder whose files shadow the assets (so a test can swap one
// layout). Frames run the engine, then the per-frame processes, as the
// game's main loop does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/Game.h"
#include "core/GameStage.h"
#include "core/LangManager.h"
#include "core/LayerManager.h"
#include "core/ProcessManager.h"
#include "core/ResManager.h"
#include "core/ResponderManager.h"
#include "core/ScriptManager.h"
#include "platform/AudioEngine.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/LuaEngine.h"
#include "platform/Scene.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"
#include "ui/framework/ModuleManager.h"

namespace zarn::test {

class UiTest : public testing::Test {
protected:
  static constexpr float kDt = 1.0f / 60;

  void SetUp() override {
    m_scratch = std::filesystem::temp_directory_path() /
                ("zarn-ui-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_scratch);
    director()->reset();
    plat::FileUtils* files = plat::FileUtils::getInstance();
    files->setResourceRoot(ZARN_ASSETS_DIR);
    files->setWritablePath(m_scratch.string());
    files->setLookInWritableFirst(true);
    m_game = new Game();
    m_game->init();
    // The test creates the managers it needs; the game's own first frame
    // would create all of them again.
    m_game->stage()->unscheduleUpdate();
    m_layers = new LayerManager();
    m_bus = new ResponderManager();
    m_processes = new ProcessManager();
    m_audio = new AudioManager();
    AudioManager::openAudioSystem();
    m_resources = new ResManager();
    m_script = new ScriptManager();
    m_script->init(plat::LuaEngine::getInstance());
    m_lang = new LangManager();
    m_lang->init();
    m_modules = new ModuleManager();
    plat::AudioEngine::getInstance()->clearRecords();
  }

  void TearDown() override {
    // The stage and its layers go first, so every window, toast and dialog
    // is destroyed while the managers it talks to still exist.
    director()->reset();
    delete m_layers;
    delete m_modules;
    delete m_game;
    delete m_lang;
    delete m_script;
    delete m_resources;
    delete m_audio;
    delete m_processes;
    delete m_bus;
    director()->reset();
    plat::LuaEngine::destroyInstance();
    plat::AudioEngine::destroyInstance();
    plat::SpriteFrameCache::destroyInstance();
    plat::TextureCache::destroyInstance();
    plat::FileUtils::destroyInstance();
    std::error_code ec;
    std::filesystem::remove_all(m_scratch, ec);
  }

  // Texts of the language table for this test (Lua table fields), on top
  // of the sample script's.
  void addTexts(const std::string& luaFields) {
    ASSERT_TRUE(plat::LuaEngine::getInstance()->executeString("Lang = {" + luaFields + "}"));
    m_lang->init();
  }

  // A file that shadows the asset of the same path for this test.
  void shadowAsset(const std::string& path, const std::string& contents) {
    ASSERT_TRUE(plat::FileUtils::getInstance()->writeStringToWritable(path, contents)) << path;
  }

  static plat::Director* director() { return plat::Director::getInstance(); }
  void frame(float dt = kDt) {
    director()->mainLoop(dt);
    m_processes->process(dt);
  }
  void frames(int count, float dt = kDt) {
    for (int i = 0; i < count; ++i) frame(dt);
  }

  // Files of the sounds played since the last call.
  std::vector<std::string> takeSounds() {
    std::vector<std::string> out;
    plat::AudioEngine* engine = plat::AudioEngine::getInstance();
    for (const auto& record : engine->records(plat::AudioEngine::Event::Play)) out.push_back(record.file);
    engine->clearRecords();
    return out;
  }

  static plat::Layer* top() { return LayerManager::TopLayer(); }

  std::filesystem::path m_scratch;
  Game* m_game = nullptr;
  LayerManager* m_layers = nullptr;
  ResponderManager* m_bus = nullptr;
  ProcessManager* m_processes = nullptr;
  AudioManager* m_audio = nullptr;
  ResManager* m_resources = nullptr;
  ScriptManager* m_script = nullptr;
  LangManager* m_lang = nullptr;
  ModuleManager* m_modules = nullptr;
};

}  // namespace zarn::test
