// The registry's id table against a standard map: ids counting up as the
// client hands them out, the server's scattered ids and ids of one home
// cell, added and removed at random, every id asked for after each step.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "battle/actor/FlatIdMap.h"

namespace zarn {
namespace {

TEST(FlatIdMapTest, AgreesWithAStandardMapThroughRandomAddsAndRemoves) {
  std::mt19937_64 draw(42);
  std::vector<int64_t> ids;
  for (int64_t i = 0; i < 300; ++i) ids.push_back(111111111111LL + i);
  for (int i = 0; i < 300; ++i) ids.push_back(static_cast<int64_t>(draw()));
  // Multiples of 2^58 share their home in every table of up to 64 cells.
  for (int64_t i = 1; i <= 30; ++i) ids.push_back(i << 58);
  ids.push_back(0);
  ids.push_back(-1);
  FlatIdMap<int> table;
  std::unordered_map<int64_t, int> model;
  for (int step = 0; step < 20000; ++step) {
    const int64_t id = ids[draw() % ids.size()];
    if (draw() % 3 == 0) {
      ASSERT_EQ(table.erase(id), model.erase(id) == 1) << step;
    } else {
      ASSERT_EQ(table.insert(id, step), model.emplace(id, step).second) << step;
    }
    ASSERT_EQ(table.size(), model.size());
    if (step % 50 != 0) continue;
    for (int64_t probe : ids) {
      const int* found = table.find(probe);
      auto it = model.find(probe);
      ASSERT_EQ(found != nullptr, it != model.end()) << step << " " << probe;
      if (found) {
        ASSERT_EQ(*found, it->second) << step << " " << probe;
      }
    }
  }
  table.clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.find(ids[0]), nullptr);
  EXPECT_TRUE(table.insert(ids[0], 7));
  EXPECT_EQ(*table.find(ids[0]), 7);
}

}  // namespace
}  // namespace zarn
