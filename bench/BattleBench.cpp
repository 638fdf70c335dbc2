// Whole fixture battles at speed 4 and 60 frames a second on the headless
// battle window: the cost of one simulated frame (the registry's step and
// the manager's effect clock) at 10 to 800 units, the larger ones on a
// wider grid, a case where no unit ever dies, one in open order where the
// armies march and meet (the others start jammed), and a case where every unit
// bears buffs, debuffs, halos and passives that every shot sums. The
// second argument says whether the registry finds blockers and targets
// through its grid (1, once the battle is as large as the registry's
// threshold) or by walking every actor (0), so the two stand side by side
// in one run. "worst_us" is the dearest frame seen. Each
// benchmark builds the managers it needs and tears them down after it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "BattleBenchFixture.h"
#include "battle/BattleManager.h"
#include "battle/FightConfig.h"
#include "battle/HeadlessFightModule.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/FightActor.h"
#include "core/CalculateUtil.h"
#include "core/LayerManager.h"
#include "core/PreloadManager.h"
#include "core/ProcessManager.h"
#include "core/ResManager.h"
#include "core/ResponderManager.h"
#include "core/ScriptManager.h"
#include "data/DataManager.h"
#include "data/template/ArmyTemplates.h"
#include "platform/FileUtils.h"
#include "platform/LuaEngine.h"
#include "platform/Ref.h"
#include "platform/SpriteFrameCache.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/framework/ModuleManager.h"

namespace {

using namespace zarn;

constexpr float kDt = 1.0f / 60;

// The managers a battle needs, for one benchmark.
struct BattleWorld {
  BattleWorld() {
    scratch = std::filesystem::temp_directory_path() / "zarn-battle-bench";
    std::filesystem::create_directories(scratch);
    plat::FileUtils* files = plat::FileUtils::getInstance();
    files->setResourceRoot(bench::assetsDir());
    files->setWritablePath(scratch.string());
    files->setLookInWritableFirst(true);
    files->writeStringToWritable("army/armyFightEdit.xml", bench::lookData());
    files->writeStringToWritable("effect/effectEdit.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<effectList>
  <!--Effect datas(frames, delay, anchor)-->
  <dic id="yangchen" frames="2" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="yangchen"/>
</effectList>
)");
    script.init(plat::LuaEngine::getInstance());
    data.initWeaponEditData();
    data.initEffectEditData();
    SoldierTemplate::Init();
    SoldierSkillTemplate::Init();
    plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fight/fight_units.plist");
    preload.setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
    modules.setBuilder(module::kFight, &buildModule<HeadlessFightModule>);
    battle.setTestMode(true);
  }
  ~BattleWorld() {
    modules.removeModule(module::kFight);
    if (screen) screen->release();
    plat::AutoreleasePool::getInstance().drain();
    battle.closeBattle();
  }

  std::filesystem::path scratch;
  ResManager resources;
  ResponderManager bus;
  ProcessManager processes;
  LayerManager layers;
  ModuleManager modules;
  PreloadManager preload;
  ScriptManager script;
  DataManager data;
  FightConfig config;
  BattleManager battle;
  HeadlessFightModule* screen = nullptr;
};

struct Setup {
  int units = 0;
  bool effects = false;
  bool grid = true;
  int hp = 3000;
  bool open = false;
};

// Buffs, debuffs, halos and passives on every unit, as a skill-heavy fight
// would leave them.
void loadEffects(BattleManager& battle, const ActorManager& actors) {
  for (const auto& entry : actors.allActors()) {
    const int64_t id = entry.first;
    for (int k = 1; k <= 5; ++k) {
      SkillBuff b;
      b.casterId = id;
      b.targetId = id;
      b.kind = k;
      b.effectType = k;
      b.value = 5;
      b.duration = 1000;
      battle.getBuffArray(id).push_back(b);
      SkillDebuff d;
      d.casterId = id;
      d.targetId = id;
      d.kind = k;
      d.effectType = k;
      d.value = 3;
      d.duration = 1000;
      battle.getDebuffArray(id).push_back(d);
    }
    SkillHalo h;
    h.casterId = id;
    h.kind = 1 + static_cast<int>(id % 4);
    h.value = 2;
    battle.getHaloArray(id).push_back(h);
    SkillPassive p;
    p.casterId = p.targetId = id;
    p.kind = 1;
    p.value1 = 10;
    p.value2 = 5;
    battle.getPassives().push_back(p);
  }
}

// The window has no stage to hang on: the bench holds it.
HeadlessFightModule* startFight(BattleWorld& w, const Setup& setup) {
  const int units = setup.units;
  w.modules.removeModule(module::kFight);
  if (w.screen) w.screen->release();
  w.screen = nullptr;
  plat::AutoreleasePool::getInstance().drain();
  w.battle.closeBattle();
  w.battle.setTestMode(true);
  CalculateUtil::SetRandomSeed(4242);
  w.battle.startBattle("{\"id\":1,\"play_time\":600}",
                       bench::troop(units / 2, true, units / 2 <= 16 ? 0 : 16, setup.hp),
                       bench::troop(units - units / 2, false, units - units / 2 <= 16 ? 0 : 16, setup.hp));
  auto* screen = dynamic_cast<HeadlessFightModule*>(w.modules.showFightModule());
  screen->retain();
  w.screen = screen;
  // The way of search chosen before the first target is.
  screen->begin(4, false);
  ActorManager* actors = screen->actors();
  actors->setSpatialIndex(setup.grid);
  if (setup.open) bench::openOrder(*actors);
  actors->beginAtkFight();
  actors->beginDefFight();
  actors->beginCityDefFight();
  if (setup.effects) loadEffects(w.battle, *actors);
  return screen;
}

void runFrames(benchmark::State& state, Setup setup) {
  setup.units = static_cast<int>(state.range(0));
  if (state.range(1) == 0) setup.grid = false;
  BattleWorld w;
  HeadlessFightModule* screen = startFight(w, setup);
  double worst = 0;
  long long frames = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    w.processes.process(kDt);
    const bool ended = screen->step(kDt);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
    // The last frame also writes the report (test mode: a file): not a
    // frame of the fight.
    if (!ended) worst = std::max(worst, us);
    ++frames;
    if (ended) {
      state.PauseTiming();
      screen = startFight(w, setup);
      state.ResumeTiming();
    }
  }
  state.counters["worst_us"] = worst;
  state.counters["frames"] = static_cast<double>(frames);
}

void BM_BattleFrame(benchmark::State& state) { runFrames(state, Setup{}); }
void BM_BattleFrameAlive(benchmark::State& state) { runFrames(state, Setup{0, false, true, bench::kAliveHp}); }
void BM_BattleFrameBuffHeavy(benchmark::State& state) { runFrames(state, Setup{0, true, true, 3000}); }
void BM_BattleFrameOpen(benchmark::State& state) { runFrames(state, Setup{0, false, true, 3000, true}); }

BENCHMARK(BM_BattleFrame)
    ->ArgNames({"units", "grid"})
    ->ArgsProduct({{10, 50, 200, 400, 800}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameAlive)
    ->ArgNames({"units", "grid"})
    ->ArgsProduct({{200, 400, 800}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameOpen)
    ->ArgNames({"units", "grid"})
    ->ArgsProduct({{200, 400, 800}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameBuffHeavy)
    ->ArgNames({"units", "grid"})
    ->ArgsProduct({{50, 200}, {1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
