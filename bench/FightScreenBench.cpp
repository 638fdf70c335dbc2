// Whole battles on the full battle screen, headless: the window with its
// HUD, bullets, effects, texts and tracks on the engine's clock, at speed 4
// and 60 frames a second, with 10, 50 and 200 units (past 16 a side the
// armies stand on a wider grid). "worst_us" is the dearest frame seen and
// "peak_nodes" the most nodes the screen's tree held, counted every 30th
// frame outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "BattleBenchFixture.h"
#include "battle/BattleManager.h"
#include "battle/FightConfig.h"
#include "battle/FightModule.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/FightActor.h"
#include "core/CalculateUtil.h"
#include "core/Game.h"
#include "core/GameStage.h"
#include "core/LayerManager.h"
#include "core/PreloadManager.h"
#include "core/ProcessManager.h"
#include "core/ResManager.h"
#include "core/ResponderManager.h"
#include "core/ScriptManager.h"
#include "data/DataManager.h"
#include "data/SettingModel.h"
#include "data/template/ArmyTemplates.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/LuaEngine.h"
#include "platform/Ref.h"
#include "platform/SpriteFrameCache.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/framework/ModuleManager.h"

namespace {

using namespace zarn;

constexpr float kDt = 1.0f / 60;

std::string effectRecords() {
  std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<effectList>
  <!--Effect datas(frames, delay, anchor)-->
  <dic id="yangchen" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="yangchen"/>
)";
  for (int look = 1; look <= 6; ++look)
    for (int part = 1; part <= 3; ++part)
      xml += "  <dic id=\"3" + std::to_string(look) + "0" + std::to_string(part) +
             "\" frames=\"2\" delay=\"0.1\" anchorX=\"0.5\" anchorY=\"0.5\" prefix=\"fight_fx\"/>\n";
  for (const char* id : {"95001", "300001", "13001", "14001"})
    xml += std::string("  <dic id=\"") + id + "\" frames=\"2\" delay=\"0.1\" anchorX=\"0.5\" anchorY=\"0.5\" prefix=\"fight_fx\"/>\n";
  return xml + "</effectList>\n";
}

// The game's stage and the managers a battle on the screen needs, once.
struct ScreenWorld {
  ScreenWorld() {
    scratch = std::filesystem::temp_directory_path() / "zarn-screen-bench";
    std::filesystem::create_directories(scratch);
    plat::FileUtils* files = plat::FileUtils::getInstance();
    files->setResourceRoot(bench::assetsDir());
    files->setWritablePath(scratch.string());
    files->setLookInWritableFirst(true);
    files->writeStringToWritable("army/armyFightEdit.xml", bench::lookData());
    files->writeStringToWritable("effect/effectEdit.xml", effectRecords());
    // The sample pictures lack some frames; their log lines are formatted
    // but not written out.
    plat::setLogSink([](const std::string&, const std::string&) {});
    game.init();
    if (game.stage()) game.stage()->unscheduleUpdate();
    layers = new LayerManager();
    script.init(plat::LuaEngine::getInstance());
    data.initWeaponEditData();
    data.initEffectEditData();
    SoldierTemplate::Init();
    SoldierSkillTemplate::Init();
    SoldierEffectTemplate::Init();
    SoldierSkillEffectTemplate::Init();
    plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fight/fight_units.plist");
    preload.setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
    modules.setBuilder(module::kFight, &buildModule<FightModule>);
    battle.setTestMode(true);
  }

  std::filesystem::path scratch;
  Game game;
  LayerManager* layers = nullptr;
  ResManager resources;
  ResponderManager bus;
  ProcessManager processes;
  ModuleManager modules;
  PreloadManager preload;
  ScriptManager script;
  DataManager data;
  FightConfig config;
  SettingModel settings;
  BattleManager battle;
};

ScreenWorld& world() {
  static ScreenWorld* w = new ScreenWorld();
  return *w;
}

// More than 16 a side: rows of 16 behind each side's line.
void spreadOut(const ActorManager& actors, int perSide) {
  if (perSide <= 16) return;
  for (const ActorMap* side : {&actors.attackers(), &actors.defenders()}) {
    int i = 0;
    const bool attacker = side == &actors.attackers();
    for (const auto& entry : *side) {
      const float x = 37.5f + static_cast<float>(i % 16) * 45;
      const float row = static_cast<float>(i / 16) * 60;
      entry.second->setPosition(attacker ? plat::Vec2(x, 700 - row) : plat::Vec2(x, 1600 + row));
      ++i;
    }
  }
}

std::size_t countNodes(const plat::Node* node) {
  std::size_t count = 1;
  for (const plat::Node* child : node->getChildren()) count += countNodes(child);
  return count;
}

FightModule* startFight(int units) {
  ScreenWorld& w = world();
  w.modules.removeModule(module::kFight);
  w.modules.removeModule(module::kNetRequest);
  plat::AutoreleasePool::getInstance().drain();
  w.battle.closeBattle();
  w.battle.setTestMode(true);
  CalculateUtil::SetRandomSeed(4242);
  w.battle.startBattle("{\"id\":1,\"type\":3,\"fld_type\":1,\"play_time\":600,\"speed_up\":1}",
                       bench::troop(units / 2, true, 0),
                       bench::troop(units - units / 2, false, 0));
  auto* screen = dynamic_cast<FightModule*>(w.modules.showFightModule());
  if (!screen) return nullptr;
  screen->setFastMode(FightModule::kQuadruple);
  spreadOut(*screen->actors(), units / 2);
  return screen;
}

void BM_FightScreenFrame(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  FightModule* screen = startFight(units);
  if (!screen) {
    state.SkipWithError("the battle screen did not open");
    return;
  }
  plat::Director* director = plat::Director::getInstance();
  double worst = 0;
  std::size_t peak = 0;
  long long frames = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    director->mainLoop(kDt);
    world().processes.process(kDt);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
    const bool ended = screen->isEnded();
    if (!ended) worst = std::max(worst, us);
    ++frames;
    if (frames % 30 == 0 || ended) {
      state.PauseTiming();
      peak = std::max(peak, countNodes(screen));
      if (ended) screen = startFight(units);
      state.ResumeTiming();
    }
  }
  state.counters["worst_us"] = worst;
  state.counters["peak_nodes"] = static_cast<double>(peak);
  state.counters["frames"] = static_cast<double>(frames);
}

BENCHMARK(BM_FightScreenFrame)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
