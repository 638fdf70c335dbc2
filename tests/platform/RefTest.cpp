/*
 * Counts live objects to show that draining the autorelease pool destroys what nobody retained,
 * and captures log output to show how tag and text arrive.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Ref.h"

namespace {

struct Counted : plat::Ref {
  static int alive;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
  bool init() { return true; }
};
int Counted::alive = 0;

TEST(Ref, PoolDrainFreesAutoreleasedAndKeepsRetained) {
  auto* loose = plat::createAndInit<Counted>();
  auto* kept = plat::createAndInit<Counted>();
  // Raises the count to two; the drain takes the pool's one away and leaves 1, while the loose
  // object has only the pool's and dies.
  kept->retain();
  EXPECT_EQ(Counted::alive, 2);
  plat::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(Counted::alive, 1);
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  (void)loose;
  kept->release();
  EXPECT_EQ(Counted::alive, 0);
}

TEST(Log, CaptureSeesTagAndLine) {
  plat::LogCapture capture;
  plat::logTag("main", "hello %d", 7);
  plat::log("[Thing] %s", "x");
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.tags()[0], "main");
  EXPECT_EQ(capture.lines()[0], "hello 7");
  EXPECT_TRUE(capture.contains("[Thing] x"));
}

}  // namespace
