// The countdown text: what is left of a duration on the client clock, in
// hours-minutes-seconds or minutes-seconds, redrawn only when it changes.
#include "ui/framework/CountdownNode.h"

#include <gtest/gtest.h>

#include "core/FakeClock.h"
#include "core/ProcessManager.h"
#include "core/Time.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace zarn {
namespace {

// Runs a countdown without a scene: the process manager steps it and a fake clock tells the time.
// No parent owns the text or the countdown, so the fixture retains both.
class CountdownNodeTest : public testing::Test {
protected:
  void SetUp() override {
    text = plat::ui::Text::create();
    text->retain();
    countdown = CountdownNode::create();
    countdown->retain();
  }
  void TearDown() override {
    countdown->release();
    text->release();
    // Frees both nodes now, while the clock and the process manager, which are members, still
    // exist.
    plat::AutoreleasePool::getInstance().drain();
  }
  // Moves the clock on by whole seconds, then runs one frame.
  void after(int seconds) {
    clock.advanceMs(seconds * 1000LL);
    processes.process(1.0f / 60);
  }

  test::FakeClock clock;
  Time time;
  ProcessManager processes;
  plat::ui::Text* text = nullptr;
  CountdownNode* countdown = nullptr;
};

TEST_F(CountdownNodeTest, ShowsWhatIsLeftInTheKindsFormat) {
  struct Case {
    int kind;
    const char* format;
    int duration;
    const char* shown;
  };
  // 3 * 3600 + 25 * 60 + 7 = 12307 s gives 03:25:07. Minutes are not wrapped at 60 in the minute
  // kind: 7509 s is 125:09. The last format uses only the hours and ignores the other values.
  const Case cases[] = {
      {CountdownNode::kHourMinuteSecond, "%02d:%02d:%02d", 3 * 3600 + 25 * 60 + 7, "03:25:07"},
      {CountdownNode::kMinuteSecond, "%d:%02d", 125 * 60 + 9, "125:09"},
      {CountdownNode::kHourMinuteSecond, "%dh", 7200, "2h"},
  };
  for (const Case& c : cases) {
    // The clock starts at second 0 of its own.
    countdown->start(text, c.format, c.kind, 0, c.duration);
    EXPECT_FALSE(countdown->isVisible());
    after(0);
    EXPECT_EQ(text->getString(), c.shown) << c.format;
  }
}

TEST_F(CountdownNodeTest, CountsDownAndStopsAtZero) {
  countdown->start(text, "%d:%02d", CountdownNode::kMinuteSecond, 0, 65);
  after(5);
  EXPECT_EQ(text->getString(), "1:00");
  after(59);
  EXPECT_EQ(text->getString(), "0:01");
  // 164 s have now passed of 65; the remainder is held at 0 instead of going negative.
  after(100);
  EXPECT_EQ(text->getString(), "0:00");
  EXPECT_EQ(countdown->getLastShown(), 0);
}

TEST_F(CountdownNodeTest, DrawsOnlyWhenTheSecondChanges) {
  countdown->start(text, "%d:%02d", CountdownNode::kMinuteSecond, 0, 30);
  after(0);
  // A marker that any redraw would overwrite. It survives the first 400 ms; 600 more complete a
  // second, and 30 - 1 gives 0:29.
  text->setString("touched");
  clock.advanceMs(400);
  processes.process(0.4f);
  EXPECT_EQ(text->getString(), "touched");
  clock.advanceMs(600);
  processes.process(0.6f);
  EXPECT_EQ(text->getString(), "0:29");
}

TEST_F(CountdownNodeTest, NoTargetOrNoKindStartsNothing) {
  countdown->start(nullptr, "%d", CountdownNode::kMinuteSecond, 0, 30);
  countdown->start(text, "%d", CountdownNode::kNoFormat, 0, 30);
  text->setString("left alone");
  after(1);
  EXPECT_EQ(text->getString(), "left alone");
  // Still visible and still at -1, so neither refused start changed the countdown's state.
  EXPECT_TRUE(countdown->isVisible());
  EXPECT_EQ(countdown->getLastShown(), -1);
}

TEST_F(CountdownNodeTest, AFormatThatAsksForMoreThanItGetsShowsNothing) {
  plat::LogCapture log;
  text->setString("before");
  // The values are integers, so %s would read one as a pointer. The format is refused, leaving the
  // text as it was.
  countdown->start(text, "%d %s", CountdownNode::kMinuteSecond, 0, 30);
  after(0);
  EXPECT_EQ(text->getString(), "before");
  EXPECT_EQ(log.count("[CountdownNode] format"), 1u);
}

TEST_F(CountdownNodeTest, AGoneCountdownIsNoLongerRun) {
  countdown->start(text, "%d:%02d", CountdownNode::kMinuteSecond, 0, 30);
  // Frees the countdown in mid-count. If the process manager still ran it, the next frame would
  // write over "kept" or touch freed memory.
  countdown->release();
  plat::AutoreleasePool::getInstance().drain();
  // A fresh one, so that TearDown has something to release.
  countdown = CountdownNode::create();
  countdown->retain();
  text->setString("kept");
  after(1);
  EXPECT_EQ(text->getString(), "kept");
}

}  // namespace
}  // namespace zarn
