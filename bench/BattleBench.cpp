// Whole fixture battles at speed 4 and 60 frames a second on the headless
// battle window: the cost of one simulated frame (the registry's step and
// the manager's effect clock) at 10, 50 and 200 units, the larger ones on
// a wider grid, and a case where every unit bears buffs, debuffs, halos
// and passives that every shot sums. "worst_us" is the dearest frame seen.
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

// The managers a battle needs, once for the whole run.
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

BattleWorld& world() {
  static BattleWorld* w = new BattleWorld();
  return *w;
}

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
HeadlessFightModule* startFight(int units, bool effects) {
  BattleWorld& w = world();
  w.modules.removeModule(module::kFight);
  if (w.screen) w.screen->release();
  w.screen = nullptr;
  plat::AutoreleasePool::getInstance().drain();
  w.battle.closeBattle();
  w.battle.setTestMode(true);
  CalculateUtil::SetRandomSeed(4242);
  w.battle.startBattle("{\"id\":1,\"play_time\":600}", bench::troop(units / 2, true, units / 2 <= 16 ? 0 : 16),
                      bench::troop(units - units / 2, false, units - units / 2 <= 16 ? 0 : 16));
  auto* screen = dynamic_cast<HeadlessFightModule*>(w.modules.showFightModule());
  screen->retain();
  w.screen = screen;
  screen->begin(4);
  if (effects) loadEffects(w.battle, *screen->actors());
  return screen;
}

void runFrames(benchmark::State& state, bool effects) {
  const int units = static_cast<int>(state.range(0));
  HeadlessFightModule* screen = startFight(units, effects);
  double worst = 0;
  long long frames = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    world().processes.process(kDt);
    const bool ended = screen->step(kDt);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
    // The last frame also writes the report (test mode: a file): not a
    // frame of the fight.
    if (!ended) worst = std::max(worst, us);
    ++frames;
    if (ended) {
      state.PauseTiming();
      screen = startFight(units, effects);
      state.ResumeTiming();
    }
  }
  state.counters["worst_us"] = worst;
  state.counters["frames"] = static_cast<double>(frames);
}

void BM_BattleFrame(benchmark::State& state) { runFrames(state, false); }
void BM_BattleFrameBuffHeavy(benchmark::State& state) { runFrames(state, true); }

BENCHMARK(BM_BattleFrame)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameBuffHeavy)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
