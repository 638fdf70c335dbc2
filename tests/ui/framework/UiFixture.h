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
#include "support/TestWorld.h"
#include "ui/framework/ModuleManager.h"

namespace zarn::test {

class UiTest : public WorldTest {
protected:
  static constexpr float kDt = TestWorld::kDt;

  UiTest()
      : WorldTest(TestWorld::kResources | TestWorld::kWindows | TestWorld::kLayers | TestWorld::kProcesses |
                  TestWorld::kBus | TestWorld::kLang | TestWorld::kAudio) {}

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
  void frame(float dt = kDt) { m_testWorld.frame(dt); }
  void frames(int count, float dt = kDt) { m_testWorld.frames(count, dt); }

  // Files of the sounds played since the last call.
  std::vector<std::string> takeSounds() {
    std::vector<std::string> out;
    plat::AudioEngine* engine = plat::AudioEngine::getInstance();
    for (const auto& record : engine->records(plat::AudioEngine::Event::Play)) out.push_back(record.file);
    engine->clearRecords();
    return out;
  }

  static plat::Layer* top() { return LayerManager::TopLayer(); }
};

}  // namespace zarn::test
