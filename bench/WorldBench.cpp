// The world map's refresh on a world-info reply (1152) for a large map: 200
// cities and 300 resource points, 50 of them holding one of the player's
// mines. The first reply after the map opened builds every city marker and
// own-mine arrow; a later one redraws what stands.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/TestPaths.h"
#include "core/Game.h"
#include "core/GameStage.h"
#include "core/LayerManager.h"
#include "core/ProcessManager.h"
#include "core/ResponderManager.h"
#include "data/GameFuncModel.h"
#include "data/PlayerModel.h"
#include "data/WorldModel.h"
#include "data/template/WorldTemplates.h"
#include "net/protocol/SceneHandler.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"
#include "ui/campaign/WorldModule.h"
#include "ui/framework/ModuleManager.h"

namespace {

using namespace zarn;

constexpr int kCities = 200;
constexpr int kPoints = 300;
constexpr int kOwnMines = 50;

// Holds everything one benchmark run needs, including the reply itself: self, cities and mines are
// filled once in the constructor and sent unchanged by each worldInfo call.
struct WorldMapWorld {
  WorldMapWorld() {
    plat::Director::getInstance()->reset();
    plat::FileUtils::getInstance()->setResourceRoot(ZARN_ASSETS_DIR);
    game = new Game();
    game->init();
    if (game->stage()) game->stage()->unscheduleUpdate();
    modules = new ModuleManager();
    layers = new LayerManager();
    processes = new ProcessManager();
    bus = new ResponderManager();
    player = new PlayerModel();
    funcs = new GameFuncModel();
    world = new WorldModel();
    // Level 30 is above the limit of 20 set on every tenth city below, and alliance 1 matches the
    // cities whose id divides by 3.
    player->getMutableHuman().level = 30;
    player->getMutableHuman().allianceId = 1;

    // The frames the markers and points show, so no miss is logged.
    for (const char* name : {"world_mine_gold.png", "world_camp_1.png", "world_camp_2.png", "world_camp_4.png"}) {
      auto* texture = new plat::Texture2D();
      texture->autorelease();
      plat::SpriteFrameCache::getInstance()->addSpriteFrame(
          plat::SpriteFrame::create(texture, plat::Rect(0, 0, 8, 8)), name);
    }
    // Rows of the sizes measured, not the sample tables.
    CityTemplate::Destroy();
    ResourcePointTemplate::Destroy();
    CityTemplate::Init();
    ResourcePointTemplate::Init();
    for (int i = 1; i <= kCities; ++i) {
      CityTemplate row;
      row.id = i;
      row.cityName = "City " + std::to_string(i);
      // A grid of 20 columns, 150 apart: city 1 lands on (250, 100), and city 20 wraps to column 0
      // of the next row at (100, 250).
      row.cityX = 100 + (i % 20) * 150;
      row.cityY = 100 + (i / 20) * 150;
      row.cityType = i % 10 == 0 ? 3 : 2;
      row.enterLevelLimit = i % 10 == 0 ? 20 : 0;
      row.opened = true;
      CityTemplate::Instance()->add(row);
      WorldCityInfoData city;
      city.cityId = i;
      // Yields 1, 2 or 4, matching the camp frames registered above: city 3 gets 1, city 4 gets 2,
      // city 5 gets 4.
      city.allianceId = 1 << (i % 3);
      city.states = {i % 3};
      cities.push_back(city);
    }
    for (int i = 1; i <= kPoints; ++i) {
      ResourcePointTemplate row;
      row.id = i;
      // Deals the points out in turn: points 1 and 201 both go to city 1, so cities 1 to 100 hold
      // two points and the others one.
      row.cityId = 1 + (i - 1) % kCities;
      row.image = "world_mine_gold.png";
      row.resourceX = 120 + (i % 20) * 150;
      row.resourceY = 130 + (i / 20) * 100;
      ResourcePointTemplate::Instance()->add(row);
      CityResourcePointData point;
      point.pointId = i;
      point.name = "Point " + std::to_string(i);
      point.mineGroups.resize(2);
      // City ids start at 1 and the cities were pushed in id order, so the id minus 1 is the
      // index; this loop has to run after the city loop.
      cities[static_cast<std::size_t>(row.cityId - 1)].resourcePoints.push_back(point);
    }
    for (int i = 0; i < kOwnMines; ++i) {
      SelfMineInfoData mine;
      // Every third city up to 148 (1 + 49 * 3). Points 1 to 200 belong to the city of the same
      // number, so the city id used as point id names a point that really lies in that city.
      mine.cityId = 1 + i * 3;
      mine.pointId = mine.cityId;
      mines.push_back(mine);
    }
    self.cityId = 1;
  }
  // The director is reset while the managers and models still exist, and the game goes last. The
  // template tables belong to no member, so they are destroyed here too, or their rows would
  // outlast this fixture.
  ~WorldMapWorld() {
    plat::Director::getInstance()->reset();
    delete layers;
    delete bus;
    delete processes;
    delete modules;
    delete world;
    delete funcs;
    delete player;
    CityTemplate::Destroy();
    ResourcePointTemplate::Destroy();
    delete game;
  }

  WorldModule* openMap() { return dynamic_cast<WorldModule*>(modules->showModule(module::kWorld)); }
  void worldInfo() { SceneHandler::GC_WORLD_INFO(self, cities, {}, {}, mines); }

  Game* game = nullptr;
  ModuleManager* modules = nullptr;
  LayerManager* layers = nullptr;
  ProcessManager* processes = nullptr;
  ResponderManager* bus = nullptr;
  PlayerModel* player = nullptr;
  GameFuncModel* funcs = nullptr;
  WorldModel* world = nullptr;
  WorldSelfInfoData self;
  std::vector<WorldCityInfoData> cities;
  std::vector<SelfMineInfoData> mines;
};

// The first reply of a freshly opened map: the markers and arrows are made.
void BM_WorldInfoFirstRefresh(benchmark::State& state) {
  WorldMapWorld w;
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration needs a map without markers, so the old module is removed, one frame runs and
    // a new module opens, all off the clock. The pointer is fetched anew because the previous
    // module was removed.
    w.modules->removeAllModules();
    plat::Director::getInstance()->mainLoop(1.0f / 60);
    WorldModule* map = w.openMap();
    state.ResumeTiming();
    if (!map) {
      state.SkipWithError("the world map did not open");
      break;
    }
    w.worldInfo();
    benchmark::DoNotOptimize(map->getCityBtn(kCities));
  }
  state.counters["cities"] = kCities;
  state.counters["points"] = kPoints;
}

// A later reply: every marker and overlay redrawn, the arrows kept.
void BM_WorldInfoLaterRefresh(benchmark::State& state) {
  WorldMapWorld w;
  WorldModule* map = w.openMap();
  if (!map) {
    state.SkipWithError("the world map did not open");
    return;
  }
  // Left out of the timing: this call pays for building the markers and arrows, so the loop
  // measures redraws only.
  w.worldInfo();
  for (auto _ : state) {
    w.worldInfo();
    benchmark::DoNotOptimize(map->getResArrows().size());
  }
  int markers = 0;
  // Counted from the map after the loop, not copied from the constants, so markers that were not
  // built show in the figures; 200 means every city has one.
  for (int i = 1; i <= kCities; ++i) markers += map->getCityBtn(i) ? 1 : 0;
  state.counters["markers"] = markers;
  state.counters["res_arrows"] = static_cast<double>(map->getResArrows().size());
}

}  // namespace

BENCHMARK(BM_WorldInfoFirstRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldInfoLaterRefresh)->Unit(benchmark::kMillisecond);
