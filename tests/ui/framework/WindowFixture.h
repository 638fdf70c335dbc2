// The managers a window needs on the game's stage; tests end a frame by
// draining the autorelease pool themselves.
#pragma once

#include <gtest/gtest.h>

#include <string>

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
#include "support/TestWorld.h"
#include "ui/framework/ModuleManager.h"

namespace zarn::test {

class WindowTest : public WorldTest {
protected:
  WindowTest()
      : WorldTest(TestWorld::kConfig | TestWorld::kWindows | TestWorld::kLayers | TestWorld::kBus |
                  TestWorld::kAudio | TestWorld::kPreload) {}

  // The end of a frame: objects nobody kept are freed.
  static void endFrame() { TestWorld::endFrame(); }

  // How often a sound ("sys_tcmb") was started since the last clear.
  static int played(const std::string& sound) {
    int n = 0;
    for (const auto& record : plat::AudioEngine::getInstance()->records(plat::AudioEngine::Event::Play))
      n += record.file == AudioManager::SoundPath(sound);
    return n;
  }
  static int panelOpenSounds() { return played("sys_tcmb"); }

  ModuleManager& modules() { return *m_modules; }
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
