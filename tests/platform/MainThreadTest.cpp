/*
 * Checks that tasks posted to the main thread wait for a drain and run in posting order, and that
 * a task posted during a drain waits for the next one.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/MainThread.h"

namespace {

TEST(MainThread, WorkerTasksRunOnDrainInPostingOrder) {
  std::vector<int> order;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) plat::runOnMainThread([&order, i] { order.push_back(i); });
  });
  worker.join();
  EXPECT_TRUE(order.empty());
  plat::drainMainThreadQueue();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(MainThread, TaskPostedWhileDrainingWaitsForNextDrain) {
  int runs = 0;
  plat::runOnMainThread([&] {
    ++runs;
    // Were this run in the same drain, a task that keeps posting itself would never let the drain
    // end.
    plat::runOnMainThread([&] { ++runs; });
  });
  plat::drainMainThreadQueue();
  EXPECT_EQ(runs, 1);
  plat::drainMainThreadQueue();
  EXPECT_EQ(runs, 2);
}

}  // namespace
