// Whole battles on the full battle screen, headless: the window with its
// HUD, bullets, effects, texts and tracks on the engine's clock, at speed 4
// and 60 frames a second, with 10 to 800 units (past 16 a side the armies
// stand on a wider grid), with no unit that ever dies, and in open order
// (the armies march and meet; the close order jams them). The second
// argument says whether the registry finds blockers and targets through
// its grid (1, once the battle is as large as the registry's threshold)
// or by walking every actor (0), so the two stand side by side in one run.
// "worst_us" is the dearest frame seen and "peak_nodes" the most nodes the
// screen's tree held, counted every 30th
// frame outside the timing. The air-support run drops paratroops and
// sends the battle planes and the bomber in the fight's first seconds; the
// siege run does the same against a city whose forts and turrets fight
// beside its armies (one building for every 25 units, at least 2), its
// intro timed with the fight. Each benchmark builds the game's stage and
// the managers it needs and tears them down after it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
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
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/DefenseTemplates.h"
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

// The paratroops' and the aircraft's pictures beside the units'.
std::string withAirLooks(std::string xml) {
  const std::string air =
      R"(  <dic id="501" anchorX="0.5" anchorY="0.5" tiePointX="10" tiePointY="6" shadowWidth="60" shadowHeight="30"/>
  <dic id="601" anchorX="0.5" anchorY="0.4" tiePointX="-12" tiePointY="20" tiePointX2="12" tiePointY2="20"/>
  <dic id="602" anchorX="0.5" anchorY="0.5" tiePointX="-20" tiePointY="10" tiePointX2="20" tiePointY2="10"/>
)";
  xml.insert(xml.find("</weaponlist>"), air);
  return xml;
}

// The defence buildings' bodies and guns (ids 7xxx), as the sample data
// ship them.
std::string withDefenceLooks(std::string xml) {
  std::ifstream in(bench::assetsDir() + "/army/armyFightEdit.xml");
  std::string line;
  std::string records;
  while (std::getline(in, line))
    if (line.find("<dic id=\"7") != std::string::npos) records += line + "\n";
  xml.insert(xml.find("</weaponlist>"), records);
  return xml;
}

// The game's stage and the managers a battle on the screen needs, for one
// benchmark.
struct ScreenWorld {
  ScreenWorld() {
    scratch = std::filesystem::temp_directory_path() / "zarn-screen-bench";
    std::filesystem::create_directories(scratch);
    plat::FileUtils* files = plat::FileUtils::getInstance();
    files->setResourceRoot(bench::assetsDir());
    files->setWritablePath(scratch.string());
    files->setLookInWritableFirst(true);
    files->writeStringToWritable("army/armyFightEdit.xml", withDefenceLooks(withAirLooks(bench::lookData())));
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
    AirBorneTemplate::Init();
    AirPlaneTemplate::Init();
    DefenseTemplate::Init();
    DefenseShowData::Init();
    plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fight/fight_units.plist");
    preload.setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
    modules.setBuilder(module::kFight, &buildModule<FightModule>);
    battle.setTestMode(true);
  }
  ~ScreenWorld() {
    modules.removeModule(module::kFight);
    modules.removeModule(module::kNetRequest);
    plat::AutoreleasePool::getInstance().drain();
    battle.closeBattle();
    delete layers;
    plat::setLogSink(nullptr);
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

// The attacker's paratroops, battle planes and bomber.
constexpr const char* kAirForces =
    R"("AIRFORCES":[{"tid":50101,"type":4},{"tid":60101,"type":5},{"tid":60201,"type":5}],)";

enum class Run { Plain, AirSupport, Siege };

struct Setup {
  Run run = Run::Plain;
  int units = 0;
  bool grid = true;
  int hp = 3000;
  bool open = false;
};

// The defender's buildings: forts and turrets by turns.
std::string withDefenses(std::string defender, int units) {
  std::string list;
  for (int i = 0; i < std::max(2, units / 25); ++i)
    list += std::string(list.empty() ? "" : ",") + "{\"tid\":" + (i % 2 ? "2101" : "2001") +
            ",\"tot_hp\":6000,\"cur_hp\":6000,\"dmg\":250,\"amr\":30}";
  defender.insert(1, "\"DEFENSES\":[" + list + "],");
  return defender;
}

FightModule* startFight(ScreenWorld& w, const Setup& setup) {
  const int units = setup.units;
  const Run run = setup.run;
  w.modules.removeModule(module::kFight);
  w.modules.removeModule(module::kNetRequest);
  plat::AutoreleasePool::getInstance().drain();
  w.battle.closeBattle();
  w.battle.setTestMode(true);
  CalculateUtil::SetRandomSeed(4242);
  std::string attacker = bench::troop(units / 2, true, 0, setup.hp);
  if (run != Run::Plain) attacker.insert(1, kAirForces);
  std::string defender = bench::troop(units - units / 2, false, 0, setup.hp);
  if (run == Run::Siege) defender = withDefenses(defender, units);
  w.battle.startBattle(run == Run::Siege ? "{\"id\":1,\"type\":3,\"fld_type\":2,\"play_time\":600,\"speed_up\":1}"
                                         : "{\"id\":1,\"type\":3,\"fld_type\":1,\"play_time\":600,\"speed_up\":1}",
                       attacker, defender);
  auto* screen = dynamic_cast<FightModule*>(w.modules.showFightModule());
  if (!screen) return nullptr;
  screen->actors()->setSpatialIndex(setup.grid);
  screen->setFastMode(FightModule::kQuadruple);
  if (setup.open)
    bench::openOrder(*screen->actors());
  else
    spreadOut(*screen->actors(), units / 2);
  return screen;
}

// Paratroops dropped, then the battle planes and the bomber sent at the
// nearest defender, in the fight's first seconds.
void callAirSupport(FightModule* screen, long long frame) {
  if (frame != 30 && frame != 60 && frame != 90) return;
  const ActorMap& defenders = screen->actors()->defenders();
  FightActor* target = defenders.empty() ? nullptr : defenders.begin()->second;
  const int slot = static_cast<int>(frame / 30) - 1;
  screen->doAirforceSelect(slot);
  if (slot == 0)
    screen->doAirforceUse(plat::Vec2(375, 900), nullptr);
  else if (target)
    screen->doAirforceUse(target->getPosition(), target);
}

void runFrames(benchmark::State& state, Setup setup) {
  setup.units = static_cast<int>(state.range(0));
  if (state.range(1) == 0) setup.grid = false;
  const Run run = setup.run;
  ScreenWorld w;
  FightModule* screen = startFight(w, setup);
  if (!screen) {
    state.SkipWithError("the battle screen did not open");
    return;
  }
  state.counters["buildings"] = static_cast<double>(screen->actors()->defenses().size());
  plat::Director* director = plat::Director::getInstance();
  double worst = 0;
  std::size_t peak = 0;
  long long frames = 0;
  long long battleFrame = 0;
  for (auto _ : state) {
    if (run != Run::Plain) {
      state.PauseTiming();
      callAirSupport(screen, battleFrame);
      state.ResumeTiming();
    }
    ++battleFrame;
    const auto begin = std::chrono::steady_clock::now();
    director->mainLoop(kDt);
    w.processes.process(kDt);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
    const bool ended = screen->isEnded();
    if (!ended) worst = std::max(worst, us);
    ++frames;
    if (frames % 30 == 0 || ended) {
      state.PauseTiming();
      peak = std::max(peak, countNodes(screen));
      if (ended) {
        screen = startFight(w, setup);
        battleFrame = 0;
      }
      state.ResumeTiming();
    }
  }
  state.counters["worst_us"] = worst;
  state.counters["peak_nodes"] = static_cast<double>(peak);
  state.counters["frames"] = static_cast<double>(frames);
}

void BM_FightScreenFrame(benchmark::State& state) { runFrames(state, Setup{Run::Plain}); }
void BM_FightScreenFrameAlive(benchmark::State& state) {
  runFrames(state, Setup{Run::Plain, 0, true, bench::kAliveHp});
}
void BM_FightScreenFrameOpen(benchmark::State& state) {
  runFrames(state, Setup{Run::Plain, 0, true, 3000, true});
}
void BM_FightScreenFrameAirSupport(benchmark::State& state) { runFrames(state, Setup{Run::AirSupport}); }
void BM_FightScreenFrameSiege(benchmark::State& state) { runFrames(state, Setup{Run::Siege}); }

BENCHMARK(BM_FightScreenFrame)
    ->ArgNames({"units", "grid"})
    ->ArgsProduct({{10, 50, 200, 400, 800}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightScreenFrameAlive)
    ->ArgNames({"units", "grid"})
    ->ArgsProduct({{200, 400, 800}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightScreenFrameOpen)
    ->ArgNames({"units", "grid"})
    ->ArgsProduct({{200, 400, 800}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightScreenFrameAirSupport)
    ->ArgNames({"units", "grid"})
    ->ArgsProduct({{10, 50, 200}, {1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightScreenFrameSiege)
    ->ArgNames({"units", "grid"})
    ->ArgsProduct({{10, 50, 200, 400, 800}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
