// The registry's grid against the walk over every actor it replaces:
// blockers, gaps and targets on random fields (ties, wrecks, units off the
// grid), and a whole battle of many units whose report must not change.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "battle/HeadlessBattle.h"

namespace zarn {
namespace {

using test::army;
using test::troop;

constexpr int kTypes[] = {10101, 10201, 10301, 20101, 40101};

std::string side(int count, int firstUuid, int firstIdx, const std::string& extra = "") {
  std::vector<std::string> armies;
  for (int i = 0; i < count; ++i) armies.push_back(army(firstIdx + i, firstUuid + i, kTypes[i % 5], extra));
  return troop(armies);
}

class ActorGridTest : public test::HeadlessBattleTest {
protected:
  // 70 a side on the screen, not marching; null when it does not open.
  ActorManager* standing() {
    test::FakeFightModule* screen = open("{}", side(70, 1000, 0), side(70, 2000, 0), false);
    return screen ? screen->actors() : nullptr;
  }
};

TEST_F(ActorGridTest, RandomFieldsGiveTheWalksBlockersGapsAndTargets) {
  ActorManager* actors = standing();
  ASSERT_NE(actors, nullptr);
  std::vector<FightActor*> all;
  for (const auto& entry : actors->allActors()) all.push_back(entry.second);
  ASSERT_EQ(all.size(), 140u);
  const float inf = std::numeric_limits<float>::infinity();
  const float reaches[] = {0.5f, 45, 180, 600, inf};
  std::mt19937 draw(4242);
  int blocked = 0, gaps = 0, beyond = 0, targets = 0;
  for (int field = 0; field < 60; ++field) {
    // Dense fields, sparse fields, and some units far off the grid; points
    // on a lattice of 5 make equal distances common.
    const float spread = field % 3 == 0 ? 200.0f : field % 3 == 1 ? 900.0f : 4000.0f;
    std::uniform_int_distribution<int> lattice(0, static_cast<int>(spread / 5));
    // Every other field moves the units past the registry, as the engine's
    // actions do between frames: the next frame must see where they are.
    const bool engineMoves = field % 2 == 1;
    for (FightActor* a : all) {
      const plat::Vec2 at(300 + 5.0f * static_cast<float>(lattice(draw)) - spread / 2,
                          900 + 5.0f * static_cast<float>(lattice(draw)) - spread / 2);
      if (engineMoves)
        static_cast<plat::Node*>(a)->setPosition(at);
      else
        a->setPosition(at);
      a->setHp(draw() % 5 == 0 ? 0 : 300);
      a->setAttackTargetId(draw() % 3 == 0 ? all[draw() % all.size()]->getArmyId() : 0);
    }
    if (engineMoves) actors->process(0);
    ASSERT_EQ(actors->allActors().size(), all.size());
    for (FightActor* a : all) {
      // Directions of every length: the cells left out behind a mover
      // must not depend on it.
      const float scale = field % 4 == 0 ? 0.001f : field % 4 == 1 ? 1.0f : field % 4 == 2 ? 0.37f : 250.0f;
      const plat::Vec2 dir(scale * static_cast<float>(static_cast<int>(draw() % 7) - 3),
                           scale * static_cast<float>(static_cast<int>(draw() % 7) - 3));
      for (float reach : reaches) {
        actors->setSpatialIndex(false);
        SCollisionData walk;
        a->collisionTest(dir, walk);
        actors->setSpatialIndex(true, 0);
        SCollisionData grid;
        a->collisionTest(dir, grid, reach);
        if (walk.distance <= reach) {
          EXPECT_EQ(grid.distance, walk.distance) << field << " " << a->getArmyId() << " " << reach;
          EXPECT_EQ(grid.blockerId, walk.blockerId) << field << " " << a->getArmyId() << " " << reach;
          ++(walk.distance == 0 ? blocked : gaps);
        } else {
          EXPECT_GT(grid.distance, reach) << field << " " << a->getArmyId();
          ++beyond;
        }
      }
      actors->setSpatialIndex(false);
      const int64_t walkTarget = actors->getAttackTarget(a->getArmyId());
      actors->setSpatialIndex(true, 0);
      EXPECT_EQ(actors->getAttackTarget(a->getArmyId()), walkTarget) << field << " " << a->getArmyId();
      targets += walkTarget != 0;
    }
  }
  // Every branch was met many times.
  EXPECT_GT(blocked, 500);
  EXPECT_GT(gaps, 500);
  EXPECT_GT(beyond, 500);
  EXPECT_GT(targets, 2000);
}

// A jam where the same movers ask again round after round while a few
// units step, are carried by the engine, leave for far off or come back,
// or turn: every answer must be the walk's, however little changed.
TEST_F(ActorGridTest, AJamAskedAgainAsAFewUnitsMoveGivesTheWalksBlockers) {
  ActorManager* actors = standing();
  ASSERT_NE(actors, nullptr);
  std::vector<FightActor*> all;
  for (const auto& entry : actors->allActors()) all.push_back(entry.second);
  ASSERT_EQ(all.size(), 140u);
  std::mt19937 draw(777);
  std::vector<plat::Vec2> dirs;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Columns 40 apart, rows 48: every unit overlaps its neighbours.
    all[i]->setPosition(plat::Vec2(100 + 40.0f * static_cast<float>(i % 14), 700 + 48.0f * static_cast<float>(i / 14)));
    dirs.emplace_back(static_cast<float>(static_cast<int>(draw() % 7) - 3), 1 + static_cast<float>(draw() % 3));
  }
  const plat::Vec2 far(-6000, 9000);
  int blocked = 0, gaps = 0;
  for (int round = 0; round < 120; ++round) {
    bool engineMoved = false;
    for (int change = 1 + static_cast<int>(draw() % 3); change > 0; --change) {
      const std::size_t i = draw() % all.size();
      FightActor* a = all[i];
      const plat::Vec2 at = a->getPosition();
      switch (draw() % 5) {
        case 0:  // a step of a point or so
          a->setPosition(plat::Vec2(at.x + static_cast<float>(draw() % 3) - 1, at.y + 1));
          break;
        case 1:  // carried by an action, seen by the next frame
          static_cast<plat::Node*>(a)->setPosition(plat::Vec2(at.x + 30, at.y - 20));
          engineMoved = true;
          break;
        case 2:  // off the grid, or back into the jam
          a->setPosition(at.x == far.x ? plat::Vec2(300, 900) : far);
          break;
        case 3:  // into another cell nearby
          a->setPosition(plat::Vec2(at.x + 128, at.y + 64));
          break;
        default:
          dirs[i] = plat::Vec2(-dirs[i].x, dirs[i].y);
      }
    }
    if (engineMoved) actors->process(0);
    for (std::size_t i = 0; i < all.size(); ++i) {
      actors->setSpatialIndex(false);
      SCollisionData walk;
      all[i]->collisionTest(dirs[i], walk);
      actors->setSpatialIndex(true, 0);
      SCollisionData grid;
      all[i]->collisionTest(dirs[i], grid);
      ASSERT_EQ(grid.distance, walk.distance) << round << " " << all[i]->getArmyId();
      ASSERT_EQ(grid.blockerId, walk.blockerId) << round << " " << all[i]->getArmyId();
      ++(walk.distance == 0 ? blocked : gaps);
    }
  }
  EXPECT_GT(blocked, 10000);
  EXPECT_GT(gaps, 100);
}

// Armies of 70 a side (the grid answering from the first actor) marching,
// blocking, making way and dying: the report is the walk's to the byte.
TEST_F(ActorGridTest, AWideBattleReportsAsTheWalkDoes) {
  auto fight = [&](bool grid) {
    test::FakeFightModule* screen =
        open(R"({"id":4301,"type":1,"play_time":200})", side(70, 1000, 0, R"(,"rng":220)"),
             side(70, 2000, 0, R"(,"rng":260)"), false);
    if (!screen) return std::string();
    ActorManager* actors = screen->actors();
    actors->setSpatialIndex(grid, 0);
    actors->beginAtkFight();
    actors->beginDefFight();
    runToEnd(screen);
    EXPECT_NE(screen->result(), 0);
    const std::string report = m_battle.getReport();
    closeScreen();
    return report;
  };
  const std::string walk = fight(false);
  const std::string grid = fight(true);
  EXPECT_FALSE(walk.empty());
  EXPECT_EQ(grid, walk);
}

}  // namespace
}  // namespace zarn
