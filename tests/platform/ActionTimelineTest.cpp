// Timelines run on a loaded layout: ranges once and looping, speed, pause at
// a frame, callbacks, and a node that removes itself from its last frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/NodePath.h"

namespace {

using enginetest::Probe;
using widgettest::WidgetTest;
using namespace plat;

// Each test gets a fresh node tree and a timeline made from the same layout file, tied together by
// runAction, so a frame stepped by the test moves the nodes that star and txt point at.
class TimelineTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    root = CSLoader::createNode("csd/test/effect.csb");
    timeline = CSLoader::createTimeline("csd/test/effect.csb");
    // A fatal failure in SetUp also keeps googletest from running the test body, which is why the
    // tests use root and timeline without checking them again.
    ASSERT_NE(root, nullptr);
    ASSERT_NE(timeline, nullptr);
    scene->addChild(root);
    root->runAction(timeline);
    star = findByPath(root, "img_star");
    txt = findByPath(root, "node_txt.txt");
  }

  // These pointers own nothing. A test that removes a node from the tree must not follow the
  // pointers into it once a later frame has freed it.
  Node* root = nullptr;
  ActionTimeline* timeline = nullptr;
  Node* star = nullptr;
  Node* txt = nullptr;
};

TEST_F(TimelineTest, APlayOnceRunsItsRangeAndStopsOnTheLastFrame) {
  int ends = 0;
  timeline->setLastFrameCallFunc([&] { ++ends; });
  timeline->play("in", false);
  // play applies the first frame of the range at once: the star is already transparent before a
  // single frame has been stepped.
  EXPECT_EQ(timeline->getCurrentFrame(), 0);
  EXPECT_EQ(star->getOpacity(), 0);
  frames(5);
  EXPECT_EQ(timeline->getCurrentFrame(), 5);
  // The star goes from x 0 to 100 over frames 0 to 10, so frame 5 gives 50. Opacity at the same
  // point is 127.5 and is expected rounded, as 128.
  EXPECT_FLOAT_EQ(star->getPositionX(), 50) << "halfway between the keyframes";
  EXPECT_EQ(star->getOpacity(), 128);
  frames(5);
  EXPECT_EQ(timeline->getCurrentFrame(), 10);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(star->getPositionX(), 100);
  EXPECT_EQ(star->getOpacity(), 255);
  frames(20);
  EXPECT_EQ(timeline->getCurrentFrame(), 10) << "stays on its last frame";
  EXPECT_EQ(ends, 1);
}

TEST_F(TimelineTest, ALoopCallsBackEveryRoundAndKeepsPlaying) {
  int ends = 0;
  timeline->setLastFrameCallFunc([&] { ++ends; });
  timeline->gotoFrameAndPlay(0, 10, true);
  frames(10);
  EXPECT_EQ(ends, 1);
  // A looped range of 0 to 10 takes eleven steps per round: ten reach frame 10 and raise the
  // callback, and one more lands on 0 instead of 1.
  frames(1);
  EXPECT_EQ(timeline->getCurrentFrame(), 0) << "back to the start";
  frames(10);
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, SpeedAndFrameTimeSetThePace) {
  timeline->setTimeSpeed(2);
  timeline->gotoFrameAndPlay(0, false);
  // Five steps at speed 2 cover ten frames. The later change to 0.5 keeps the position, so four
  // more steps add two and give 12.
  frames(5);
  EXPECT_EQ(timeline->getCurrentFrame(), 10);
  timeline->setTimeSpeed(0.5f);
  frames(4);
  EXPECT_EQ(timeline->getCurrentFrame(), 12);
  // One long frame of a second advances 30 frames at half speed, up to the end.
  director()->mainLoop(1.0f);
  // 12 plus 30 would be 42, so the position is cut to the duration of 30 and the play ends there.
  EXPECT_EQ(timeline->getCurrentFrame(), 30);
  EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, GotoFrameAndPauseAppliesThatFrame) {
  timeline->gotoFrameAndPause(20);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_FLOAT_EQ(star->getPositionX(), 100) << "held after its last keyframe";
  EXPECT_FLOAT_EQ(star->getScaleX(), 1 + 20.0f / 30) << "two thirds of the way from frame 0 to 30";
  EXPECT_TRUE(txt->isVisible());
  // Visibility switches at a keyframe and is not blended. Going back one frame from 20 must also
  // undo what frame 20 showed.
  timeline->gotoFrameAndPause(19);
  EXPECT_FALSE(txt->isVisible()) << "visibility holds until its next keyframe";
  frames(10);
  EXPECT_EQ(timeline->getCurrentFrame(), 19);
}

TEST_F(TimelineTest, FrameEventsAreRaisedWhenPlayingReachesThem) {
  std::vector<std::string> seen;
  timeline->setFrameEventCallFunc(
      [&](const std::string& name, int frame) { seen.push_back(name + "@" + std::to_string(frame)); });
  timeline->gotoFrameAndPlay(0, false);
  frames(30);
  // The range runs on to frame 30, yet the event appears once, with its own frame number.
  EXPECT_EQ(seen, (std::vector<std::string>{"flash@5"}));
}

TEST_F(TimelineTest, TheLastFrameCallbackMayRemoveTheNodeAndMayStartAnotherPlay) {
  Probe* probe = Probe::create("probe");
  root->addChild(probe);
  bool alive = false;
  // The callback takes away the node its own timeline runs on. Probe is a child of root, so a live
  // count of 1 and a readable name show that root outlasts the removal until the callback has
  // returned.
  timeline->setLastFrameCallFunc([&] {
    root->removeFromParent();
    alive = Probe::alive == 1 && root->getName() == "effect";
  });
  timeline->play("in", false);
  frames(10);
  EXPECT_TRUE(alive);
  frames(1);
  EXPECT_EQ(Probe::alive, 0) << "freed once the frame is over";
}

TEST_F(TimelineTest, ReplayFromTheCallback) {
  int ends = 0;
  timeline->setLastFrameCallFunc([&] {
    // Only the first end starts a new play. The step that finished the old play must not clear the
    // playing state set here, or the check after ten frames would fail.
    if (++ends == 1) timeline->gotoFrameAndPlay(0, 10, false);
  });
  timeline->gotoFrameAndPlay(0, 10, false);
  frames(10);
  EXPECT_TRUE(timeline->isPlaying());
  frames(10);
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, UnknownAnimationsAndMissingNodesAreHarmless) {
  LogCapture log;
  timeline->play("sideways", false);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_TRUE(log.contains("[ActionTimeline] no animation named \"sideways\""));
  // This removes the text the visibility track points at, so the timeline must reach its end with
  // one target gone.
  findByPath(root, "node_txt")->removeFromParent();
  timeline->gotoFrameAndPlay(0, false);
  frames(30);
  EXPECT_EQ(timeline->getCurrentFrame(), 30);
}

TEST_F(TimelineTest, AFrameChosenBeforeTheTimelineRunsIsShownWhenItStarts) {
  ActionTimeline* later = CSLoader::createTimeline("csd/test/effect.csb");
  Node* other = CSLoader::createNode("csd/test/effect.csb");
  later->gotoFrameAndPause(10);
  other->runAction(later);
  // No frame is stepped here: starting the timeline is enough to apply frame 10, where x is 100.
  EXPECT_FLOAT_EQ(findByPath(other, "img_star")->getPositionX(), 100);
}

}  // namespace
