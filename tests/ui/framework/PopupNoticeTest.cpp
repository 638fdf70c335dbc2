// Toasts and banners on the top layer, with the fixture layouts of assets/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ActionTimeline.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "ui/framework/QuestFinishPopupNotice.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {
namespace {

// Drives toasts and banners frame by frame and checks what shows on the top layer. Both kinds keep
// their live instances in a static list, and the tests read order, position and text from it. A
// new instance enters at the front: toasts further back are older and sit higher, and the banner
// at the back is the oldest and plays first. The lists outlive a single test, so teardown checks
// and empties them. Labels are looked up by child name, and a missing one gives a placeholder
// text, so that a comparison fails instead of a null pointer being followed.
std::string textOf(plat::Node* content, const char* name) {
  auto* text = dynamic_cast<plat::ui::Text*>(content->getChildByName(name));
  return text ? text->getString() : "<none>";
}

class PopupNoticeTest : public test::UiTest {
protected:
  void TearDown() override {
    UiTest::TearDown();
    // Every toast and banner left its list when it was destroyed.
    EXPECT_TRUE(TipsPopupNotice::popups.empty());
    EXPECT_TRUE(QuestFinishPopupNotice::popups.empty());
    // Emptied even after a failed check, so that stale pointers do not reach the next test.
    TipsPopupNotice::popups.clear();
    QuestFinishPopupNotice::popups.clear();
  }

  std::vector<std::string> toastTexts() const {
    std::vector<std::string> out;
    for (TipsPopupNotice* toast : TipsPopupNotice::popups)
      out.push_back(textOf(toast->getContent(), "Text_1"));
    return out;
  }
  // The text of the banner whose content shows, "" when none shows.
  std::string showingBanner() const {
    // The texts of all visible banners are joined, so two showing at once would give
    // "firstsecond", which matches no expected entry.
    std::string out;
    for (QuestFinishPopupNotice* banner : QuestFinishPopupNotice::popups) {
      if (banner->getContent()->isVisible()) out += textOf(banner->getContent(), "txt");
    }
    return out;
  }
  // Frames until no toast or banner is left; -1 past the limit.
  template <typename List>
  int framesUntilEmpty(const List& list, int limit) {
    // The frame runs before the check, so the result is the number of frames played and is at
    // least 1, even for a list that was empty at the call.
    for (int i = 1; i <= limit; ++i) {
      frame();
      if (list.empty()) return i;
    }
    return -1;
  }
};

TEST_F(PopupNoticeTest, ToastShowsItsTextOnTheTopLayerAndGoesAtTheEnd) {
  plat::LogCapture log;
  TipsPopupNotice::ShowNotice("Not enough gold");
  EXPECT_TRUE(log.contains("[TipsPopupNotice::ShowNotice] pupups count = 0"));
  ASSERT_EQ(TipsPopupNotice::popups.size(), 1u);
  TipsPopupNotice* toast = TipsPopupNotice::popups[0];
  EXPECT_EQ(toast->getParent(), top());
  EXPECT_EQ(toast->getToastHeight(), 60);
  plat::Node* content = toast->getContent();
  EXPECT_TRUE(content->isVisible());
  // Centred across the 640 wide display and 300 below its top edge; y counts from the bottom, so
  // this is 836.
  EXPECT_EQ(content->getPosition(), plat::Vec2(320, 1136 - 300));
  EXPECT_EQ(textOf(content, "Text_1"), "Not enough gold");
  const int ended = framesUntilEmpty(TipsPopupNotice::popups, 200);
  // One frame of slack on either side of 60.
  EXPECT_GE(ended, 59);
  EXPECT_LE(ended, 61);
  EXPECT_EQ(top()->getChildrenCount(), 0u);
}

TEST_F(PopupNoticeTest, FourToastsInOneFrameLeaveThreeStackedAboveTheNewest) {
  plat::LogCapture log;
  for (const char* text : {"one", "two", "three", "four"}) TipsPopupNotice::ShowNotice(text);
  for (int count = 0; count < 4; ++count) {
    EXPECT_TRUE(log.contains("[TipsPopupNotice::ShowNotice] pupups count = " + std::to_string(count)));
  }
  // The first one was finished when the fourth arrived.
  EXPECT_EQ(toastTexts(), (std::vector<std::string>{"four", "three", "two"}));
  // The finished toast has left the layer as well as the list, without a frame having run.
  EXPECT_EQ(top()->getChildrenCount(), 3u);
  frames(8);  // past the 0.1 s moves
  // A toast's target is its index times the toast height of 60: 0, 60 and 120.
  EXPECT_EQ(TipsPopupNotice::popups[0]->getPosition(), plat::Vec2(0, 0));
  EXPECT_EQ(TipsPopupNotice::popups[1]->getPosition(), plat::Vec2(0, 60));
  EXPECT_EQ(TipsPopupNotice::popups[2]->getPosition(), plat::Vec2(0, 120));
}

TEST_F(PopupNoticeTest, ANewToastStopsTheSlideUnderwayAndSetsNewTargets) {
  TipsPopupNotice::ShowNotice("one");
  TipsPopupNotice::ShowNotice("two");
  frame();  // "one" is on its way up to 60
  // Makes sure the slide is still underway; had it already ended, the next toast would interrupt
  // nothing.
  EXPECT_LT(TipsPopupNotice::popups[1]->getPositionY(), 60);
  TipsPopupNotice::ShowNotice("three");
  for (TipsPopupNotice* toast : TipsPopupNotice::popups) {
    EXPECT_LE(toast->getNumberOfRunningActions(), 1u) << "one move at a time";
  }
  frames(8);
  // Targets follow the place in the list, not the point where a slide was stopped: "one" was
  // halted below 60 and still ends at 120.
  EXPECT_EQ(TipsPopupNotice::popups[1]->getPosition(), plat::Vec2(0, 60));
  EXPECT_EQ(TipsPopupNotice::popups[2]->getPosition(), plat::Vec2(0, 120));
}

TEST_F(PopupNoticeTest, ToastLayoutWithoutASizeWidgetSpaces53Apart) {
  // Must be in place before the first toast is made. It holds only the label, so the height cannot
  // come from a widget and falls back to 53.
  shadowAsset(TipsPopupNotice::CSDroot, R"({"node": {"children": [{"type": "Text", "name": "Text_1"}]},
    "timeline": {"duration": 60}})");
  TipsPopupNotice::ShowNotice("one");
  TipsPopupNotice::ShowNotice("two");
  EXPECT_EQ(TipsPopupNotice::popups[0]->getToastHeight(), 53);
  frames(8);
  EXPECT_EQ(TipsPopupNotice::popups[1]->getPosition(), plat::Vec2(0, 53));
}

TEST_F(PopupNoticeTest, UnloadableLayoutShowsNothing) {
  // The first text cannot be parsed at all; the second is well formed but names an unknown node
  // type, so it fails at a later stage.
  for (const char* contents : {"not a layout", R"({"node": {"type": "NoSuchKind"}})"}) {
    shadowAsset(TipsPopupNotice::CSDroot, contents);
    shadowAsset(QuestFinishPopupNotice::CSDQuestFinishPopupNotice, contents);
    TipsPopupNotice::ShowNotice("lost");
    QuestFinishPopupNotice::ShowNotice("lost", 0);
    EXPECT_TRUE(TipsPopupNotice::popups.empty());
    EXPECT_TRUE(QuestFinishPopupNotice::popups.empty());
    EXPECT_EQ(top()->getChildrenCount(), 0u);
  }
  frame();  // nothing half-built is left to the pool either
}

TEST_F(PopupNoticeTest, ToastsClearedWithTheTopLayerLeaveTheList) {
  TipsPopupNotice::ShowNotice("one");
  TipsPopupNotice::ShowNotice("two");
  frame();
  // Here the parent destroys the toasts before their animation ends. They must still leave the
  // list, or the next notice would move toasts that no longer exist.
  top()->removeAllChildren();
  EXPECT_TRUE(TipsPopupNotice::popups.empty());
  TipsPopupNotice::ShowNotice("three");
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"three"});
}

TEST_F(PopupNoticeTest, BannersPlayOneAfterAnotherInCallOrder) {
  QuestFinishPopupNotice::ShowNotice("first", 0);
  QuestFinishPopupNotice::ShowNotice("second", 1);
  QuestFinishPopupNotice::ShowNotice("third", 0);
  ASSERT_EQ(QuestFinishPopupNotice::popups.size(), 3u);
  // All three are on the layer from the start, at the same centre point, so only the visibility of
  // their content tells which one is playing.
  for (QuestFinishPopupNotice* banner : QuestFinishPopupNotice::popups) {
    EXPECT_EQ(banner->getParent(), top());
    EXPECT_EQ(banner->getContent()->getPosition(), plat::Vec2(320, 568));
  }
  std::vector<std::string> shown;
  std::vector<int> startFrames;
  std::string last;
  // Three banners of about 90 frames need some 270, so 400 leaves room and still ends the loop if
  // the queue gets stuck.
  for (int i = 0; i < 400 && !QuestFinishPopupNotice::popups.empty(); ++i) {
    const std::string now = showingBanner();
    // Only a change to a non-empty text counts as a start, so a gap between two banners is not
    // recorded. The text is read before the frame runs, which makes i the number of frames already
    // played.
    if (now != last && !now.empty()) {
      shown.push_back(now);
      startFrames.push_back(i);
    }
    last = now;
    frame();
  }
  EXPECT_TRUE(QuestFinishPopupNotice::popups.empty());
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third"}));
  // Each starts when the one before reaches its last frame (90).
  ASSERT_EQ(startFrames.size(), 3u);
  EXPECT_NEAR(startFrames[1] - startFrames[0], 90, 1);
  EXPECT_NEAR(startFrames[2] - startFrames[1], 90, 1);
  EXPECT_EQ(top()->getChildrenCount(), 0u);
}

TEST_F(PopupNoticeTest, BannerCaptionByKind) {
  struct Case {
    int kind;
    bool quest;
    bool items;
  };
  // Kinds other than 0 and 1 show neither caption, but the text is set for them too.
  for (const Case& c :
       {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}, Case{-1, false, false}}) {
    SCOPED_TRACE(c.kind);
    QuestFinishPopupNotice::ShowNotice("text", c.kind);
    // No frame runs in this loop, so the banners of earlier cases are still listed; the front one
    // is the latest.
    plat::Node* content = QuestFinishPopupNotice::popups.front()->getContent();
    EXPECT_EQ(content->getChildByName("quest_finish_1")->isVisible(), c.quest);
    EXPECT_EQ(content->getChildByName("items_finish")->isVisible(), c.items);
    EXPECT_EQ(textOf(content, "txt"), "text");
  }
}

TEST_F(PopupNoticeTest, BannerTakenAwayWhilePlayingLetsTheNextOneStart) {
  QuestFinishPopupNotice::ShowNotice("first", 0);
  QuestFinishPopupNotice::ShowNotice("second", 0);
  frame();
  // The back of the list is the oldest banner, the one now playing. The next must start within
  // this call, since no frame runs before the check below.
  QuestFinishPopupNotice::popups.back()->removeFromParent();
  ASSERT_EQ(QuestFinishPopupNotice::popups.size(), 1u);
  EXPECT_EQ(showingBanner(), "second");
  // The second banner plays its full length from the removal on, not just what was left of the
  // first.
  EXPECT_NEAR(framesUntilEmpty(QuestFinishPopupNotice::popups, 200), 90, 1);
}

TEST_F(PopupNoticeTest, GoWithADelayPlaysOnceItHasPassed) {
  auto* banner = new QuestFinishPopupNotice();
  ASSERT_TRUE(banner->init());
  banner->autorelease();
  banner->Go(200);
  // The delay is checked from both sides: the content is still hidden after 6 frames and visible
  // after 14.
  frames(6);
  EXPECT_FALSE(banner->getContent()->isVisible());
  frames(8);
  EXPECT_TRUE(banner->getContent()->isVisible());
  banner->removeFromParent();
}

}  // namespace
}  // namespace zarn
