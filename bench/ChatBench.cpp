// The chat window under a stream of lines: one line arrives per frame and
// the window draws it; the time per iteration is one line plus one frame
// (engine loop and per-frame processes). "live_cells" is the number of
// line cells the window has made by the end (shown and pooled), which the
// cap keeps bounded however many lines came.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameStage.h"
#include "core/LayerManager.h"
#include "core/ProcessManager.h"
#include "core/ResponderManager.h"
#include "data/ChatModel.h"
#include "data/PlayerModel.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"
#include "ui/framework/ModuleManager.h"
#include "ui/social/ChatModule.h"

namespace {

using namespace zarn;

// The sample assets: ZARN_ASSETS_DIR, else beside this file's folder (the
// compiler may have been handed a relative path), else below the working
// folder or its parent.
std::string assetsDir() {
  if (const char* dir = std::getenv("ZARN_ASSETS_DIR")) return dir;
  const std::string here = __FILE__;
  std::vector<std::string> candidates = {here.substr(0, here.rfind("bench/")) + "assets", "assets", "../assets"};
  for (const std::string& dir : candidates)
    if (std::filesystem::is_directory(dir)) return std::filesystem::absolute(dir).string();
  return "assets";
}

void BM_ChatLinePerFrame(benchmark::State& state) {
  plat::Director* director = plat::Director::getInstance();
  director->reset();
  plat::FileUtils::getInstance()->setResourceRoot(assetsDir());
  auto* game = new Game();
  game->init();
  if (game->stage()) game->stage()->unscheduleUpdate();
  auto* modules = new ModuleManager();
  auto* layers = new LayerManager();
  auto* processes = new ProcessManager();
  auto* bus = new ResponderManager();
  auto* chat = new ChatModel();
  auto* player = new PlayerModel();
  player->getMutableHuman().playerId = 1;

  auto* window = dynamic_cast<ChatModule*>(modules->showModule(module::kChat));
  if (!window) {
    state.SkipWithError("the chat window did not open");
  } else {
    long long n = 0;
    for (auto _ : state) {
      // Every third line the player's own, so both cell kinds are pooled.
      chat->saveChatMsg(kChatScopeAll, 0, n % 3 ? 2 : 1, "Amy", 0, "a line of chat", 0, "", 1700000000000LL);
      director->mainLoop(1.0f / 60);
      processes->process(1.0f / 60);
      ++n;
    }
    state.counters["live_cells"] = static_cast<double>(window->liveCellCount());
    state.counters["shown_lines"] = static_cast<double>(window->shownItems().size());
  }

  director->reset();
  delete layers;
  delete bus;
  delete processes;
  delete modules;
  delete player;
  delete chat;
  delete game;
  director->reset();
  plat::SpriteFrameCache::destroyInstance();
  plat::TextureCache::destroyInstance();
  plat::FileUtils::destroyInstance();
}
BENCHMARK(BM_ChatLinePerFrame)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
