/*
 * Runs the scheduler through director frames and checks which callbacks fired, how often and in
 * what order. Tests schedule callbacks by key on nodes, then advance time either with chosen frame
 * lengths through mainLoop or with the fixture's fixed steps. Counters and order lists live on the
 * test's stack and are mostly captured by reference, so a callback must not outlast its test body.
 * Several tests change the schedule from inside a callback, where the scheduler is in the middle
 * of walking its own lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "EngineFixture.h"
#include "platform/Scheduler.h"

namespace {

using enginetest::EngineTest;
using enginetest::Probe;
using plat::Node;
using plat::Scheduler;

using SchedulerTest = EngineTest;

// One row of the timer table. firedAfterEachFrame[i] is the running total of calls once frame i,
// lasting dts[i], is over, not the calls made in that frame. repeat counts the calls after the
// first, so a limited timer fires repeat + 1 times.
struct TimerCase {
  const char* name;
  float interval;
  unsigned repeat;
  float delay;
  std::vector<float> dts;
  std::vector<int> firedAfterEachFrame;
};

class SchedulerTimerTest : public EngineTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(SchedulerTimerTest, FiresTheRightNumberOfTimesAcrossUnevenFrames) {
  const TimerCase& c = GetParam();
  Node* node = Node::create();
  runScene()->addChild(node);
  std::vector<float> passed;
  node->schedule([&](float dt) { passed.push_back(dt); }, c.interval, c.repeat, c.delay, "timer");
  // The loop reads both lists with one index, so a row with unequal lists must stop here.
  ASSERT_EQ(c.dts.size(), c.firedAfterEachFrame.size());
  for (std::size_t i = 0; i < c.dts.size(); ++i) {
    director()->mainLoop(c.dts[i]);
    EXPECT_EQ(static_cast<int>(passed.size()), c.firedAfterEachFrame[i]) << "after frame " << i;
  }
  // A timer with an interval is handed that interval rather than the frame's length, even when one
  // long frame fires it twice.
  if (c.interval > 0 && !passed.empty()) {
    EXPECT_FLOAT_EQ(passed.back(), c.interval);
  }
}

// In EndlessCarriesRemainder three frames reach 0.6 s: one call, 0.1 left. Adding 0.7 gives 0.8: a
// second call, 0.3 left. The last frame reaches 1.35, which holds two intervals, so the total is
// 4. In RepeatCountCapsCatchUp the third frame has 1.15 s to spend, enough for four calls, but
// repeat 2 allows three overall. DelayThenInterval first fires when 1.0 s has passed and again at
// 1.5 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTimerTest,
    ::testing::Values(
        // Remainders carry over; a long frame catches up once per whole interval.
        TimerCase{"EndlessCarriesRemainder",
                  0.5f,
                  Scheduler::REPEAT_FOREVER,
                  0,
                  {0.2f, 0.2f, 0.2f, 0.7f, 0.05f, 1.0f},
                  {0, 0, 1, 2, 2, 4}},
        TimerCase{"RepeatCountCapsCatchUp", 0.25f, 2, 0, {0.1f, 0.3f, 1.0f, 1.0f}, {0, 1, 3, 3}},
        TimerCase{"DelayThenInterval", 0.5f, 1, 1.0f, {0.6f, 0.6f, 0.3f, 0.2f}, {0, 1, 2, 2}},
        TimerCase{"OnceNextFrame", 0, 0, 0, {0.016f, 0.016f}, {1, 1}},
        TimerCase{"EveryFrameWithRepeat", 0, 3, 0, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {1, 2, 3, 4, 4, 4}},
        TimerCase{"HalfSecondAtSixtyFps", 0.5f, Scheduler::REPEAT_FOREVER, 0,
                  std::vector<float>(31, 1.0f / 60),
                  [] {
                    // Thirty steps of 1/60 s make 0.5 s, so the call belongs to index 29. Rounding
                    // in the summed floats must not push it into the next frame.
                    std::vector<int> v(31, 0);
                    v[29] = v[30] = 1;
                    return v;
                  }()}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, CallbackThatUnschedulesItselfWhileRunning) {
  Node* node = Node::create();
  runScene()->addChild(node);
  int self = 0, other = 0, added = 0;
  node->schedule(
      [&](float) {
        // The third call removes its own entry and then goes on using its captures, so the closure
        // has to survive until it returns.
        if (++self == 3) {
          node->unschedule("self");
          // Added while the scheduler runs: starts with the next frame.
          node->schedule([&](float) { ++added; }, "added");
        }
      },
      "self");
  node->schedule([&](float) { ++other; }, "other");
  frames(3);
  EXPECT_EQ(added, 0);
  frames(3);
  EXPECT_EQ(self, 3);
  EXPECT_EQ(other, 6);
  EXPECT_EQ(added, 3);
  EXPECT_FALSE(node->isScheduled("self"));
}

TEST_F(SchedulerTest, SameKeyReplacesTheRunningCallback) {
  Node* node = Node::create();
  runScene()->addChild(node);
  int first = 0, second = 0;
  node->schedule([&](float) { ++first; }, 0.1f, "k");
  // Twelve frames of 1/60 s are 0.2 s, two calls at 0.1 s. The 30 frames after the replacement are
  // 0.5 s, exactly one call at the new interval.
  frames(12);
  node->schedule([&](float) { ++second; }, 0.5f, "k");
  frames(30);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1) << "the replacement starts its own count";
  EXPECT_EQ(director()->getScheduler()->count(), 1u);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeKeyedCallbacks) {
  plat::Scene* scene = runScene();
  std::vector<std::string> order;
  Scheduler* scheduler = director()->getScheduler();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  for (Node* n : {a, b, c}) scene->addChild(n);
  // Scheduled in the order timer, late, early, zero, so the expected result can come only from the
  // priorities and from updates going before keyed callbacks.
  a->schedule([&](float) { order.push_back("timer"); }, "t");
  scheduler->scheduleUpdate([&](float) { order.push_back("late"); }, a, 5, false);
  scheduler->scheduleUpdate([&](float) { order.push_back("early"); }, b, -5, false);
  scheduler->scheduleUpdate([&](float) { order.push_back("zero"); }, c, 0, false);
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "zero", "late", "timer"}));
}

TEST_F(SchedulerTest, PausedTargetsWaitAndNodesOutsideTheSceneStartPaused) {
  Node* node = Node::create();
  // Keeps the node alive while it has no parent; the release at the end balances it.
  node->retain();
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, "t");
  frames(2);
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(director()->getScheduler()->isTargetPaused(node));
  runScene()->addChild(node);
  frames(2);
  EXPECT_EQ(ticks, 2);
  node->pause();
  frames(2);
  EXPECT_EQ(ticks, 2);
  node->resume();
  frames(1);
  EXPECT_EQ(ticks, 3);
  node->release();
}

TEST_F(SchedulerTest, TargetReleasedInsideItsOwnCallbackLivesUntilItReturns) {
  Probe* node = Probe::create("self-releasing");
  node->retain();
  // Draining drops the reference from create, leaving the retain above as the last one. The
  // release inside the callback therefore gives up the test's whole claim to the node.
  plat::AutoreleasePool::getInstance().drain();
  std::string seen;
  node->schedule(
      [&, node](float) {
        node->release();
        // Still alive here: the scheduler holds it for the call.
        seen = node->getName();
      },
      "every frame");
  node->resume();  // outside the running scene it starts paused
  frames(1);
  EXPECT_EQ(seen, "self-releasing");
  EXPECT_EQ(Probe::alive, 0);
  EXPECT_EQ(director()->getScheduler()->count(), 0u) << "a freed node leaves nothing scheduled";
}

TEST_F(SchedulerTest, UnscheduleAllFromACallbackStopsTheRestOfTheFrame) {
  Node* node = Node::create();
  runScene()->addChild(node);
  int later = 0;
  // "second" is already due in the same frame when "first" clears everything, so it must be
  // skipped there and not merely from the next frame on.
  node->schedule([&](float) { director()->getScheduler()->unscheduleAll(); }, "first");
  node->schedule([&](float) { ++later; }, "second");
  frames(2);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(director()->getScheduler()->count(), 0u);
}

TEST_F(SchedulerTest, ManyTimersKeepTheirOrderAndReleaseCapturesThroughRemovals) {
  plat::Scene* scene = runScene();
  Scheduler* scheduler = director()->getScheduler();
  constexpr int kNodes = 300;
  std::vector<Node*> nodes;
  std::vector<int> order;
  auto capture = std::make_shared<int>(0);
  for (int i = 0; i < kNodes; ++i) {
    Node* n = Node::create();
    scene->addChild(n);
    nodes.push_back(n);
    // The closure holds a copy of the shared pointer, so use_count shows how many callbacks still
    // exist.
    n->schedule([&order, i, capture](float) { order.push_back(i); }, "tick");
  }
  // Enough removals to sweep the lists several times over.
  for (int i = 0; i < kNodes; ++i)
    if (i % 3 != 0) nodes[i]->unschedule("tick");
  // Of 300 callbacks the 100 with an index divisible by 3 remain; with the local pointer that
  // makes 101.
  EXPECT_EQ(capture.use_count(), 1 + kNodes / 3) << "an unscheduled callback is freed at once";
  EXPECT_EQ(scheduler->count(), static_cast<std::size_t>(kNodes / 3));
  nodes[0]->pause();
  frames(1);
  std::vector<int> expected;
  // Node 0 is paused but still scheduled, so the list starts at 3.
  for (int i = 3; i < kNodes; i += 3) expected.push_back(i);
  EXPECT_EQ(order, expected);
  EXPECT_TRUE(nodes[0]->isScheduled("tick"));
  EXPECT_FALSE(nodes[1]->isScheduled("tick"));
  nodes[3]->schedule([&order](float) { order.push_back(-1); }, "tick");
  order.clear();
  frames(1);
  EXPECT_EQ(order.back(), -1) << "a replaced timer runs as the latest scheduled";
  scheduler->unscheduleAll();
  EXPECT_EQ(capture.use_count(), 1);
}

}  // namespace
