// Resource-gain notices: window 34, one notice per 0.35 s, a pool of
// reusable players, the text and the item model's currency icon.
#include "ui/framework/TipsResNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {
namespace {

// Time moves only through frame() and frames(). The helpers look the window up in the registry on
// each call, so they follow a window that was closed and opened again.
class TipsResNoticeTest : public test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // The gold icon (currency 3), so the notice's picture can take it.
    auto* texture = new plat::Texture2D();
    // Hands the creating reference to the autorelease pool, so the test has nothing to release.
    texture->autorelease();
    plat::SpriteFrameCache::getInstance()->addSpriteFrame(
        plat::SpriteFrame::create(texture, plat::Rect(0, 0, 8, 8)), "icon_res_gold.png");
  }

  // "(none)" marks a node without the image, which an image with an empty file name must not be
  // mistaken for.
  static std::string iconOf(plat::Node* node) {
    auto* icon = DisplayUtil::GetChildAs<plat::ui::ImageView>(node, "img_icon_1");
    return icon ? icon->getTextureFile() : std::string("(none)");
  }

  // Null when window 34 is closed; the closing test relies on that. The two helpers below use the
  // result unchecked, so they need an open window.
  TipsResNotice* window() const {
    return dynamic_cast<TipsResNotice*>(m_modules->getModule(module::kResNotice));
  }
  // Runs frames until a notice starts (the last notice time moves); the
  // window's timer then, or -1 past the limit.
  float untilNextNotice(int limit) {
    // A start is recognised by this value changing, so the difference of two results is the gap
    // between two notices.
    const float before = window()->getLastNoticeTime();
    for (int i = 0; i < limit; ++i) {
      frame();
      if (window()->getLastNoticeTime() != before) return window()->getLastNoticeTime();
    }
    return -1;
  }
  std::size_t playingCount() const {
    std::size_t n = 0;
    // Idle players stay in the pool, so its size is no measure of the running ones; each
    // isPlaying() adds 0 or 1.
    for (CSBAnimation* player : window()->getPool()) n += player->isPlaying();
    return n;
  }

};

TEST_F(TipsResNoticeTest, FirstNoticeOpensWindow34OnTheTopLayer) {
  // No frame runs in this test: the window and its queue entry must exist as soon as the call
  // returns.
  TipsResNotice::showResNotice(3, 100);
  TipsResNotice* notices = window();
  ASSERT_NE(notices, nullptr);
  EXPECT_EQ(notices->getParent(), top());
  EXPECT_EQ(notices->getPendingCount(), 1u);
  EXPECT_EQ(m_modules->getModuleTypes(), std::vector<ModuleType>{module::kResNotice});
  // A second one joins the queue of the open window.
  TipsResNotice::showResNotice(4, 50);
  EXPECT_EQ(window(), notices);
  EXPECT_EQ(notices->getPendingCount(), 2u);
}

TEST_F(TipsResNoticeTest, TwoNoticesInOneFrameStartMoreThan035SecondsApart) {
  TipsResNotice::showResNotice(3, 100);
  TipsResNotice::showResNotice(4, 50);
  const float first = untilNextNotice(60);
  // A fresh window also waits out the interval before its first notice; the upper bound allows two
  // frames of overshoot.
  EXPECT_GT(first, 0.35f);
  EXPECT_LT(first, 0.35f + 2 * kDt);
  EXPECT_EQ(window()->getPendingCount(), 1u);
  const float second = untilNextNotice(60);
  EXPECT_GT(second - first, 0.35f);
  EXPECT_LT(second - first, 0.35f + 2 * kDt);
  EXPECT_EQ(window()->getPendingCount(), 0u);
  // The second starts about 0.35 s after the first, which plays for a second, so both are still
  // running.
  EXPECT_EQ(playingCount(), 2u);
}

TEST_F(TipsResNoticeTest, NoticeAfterAQuietSpellStartsAtOnce) {
  TipsResNotice::showResNotice(3, 1);
  untilNextNotice(60);
  // The interval has to run out here, or the next check would measure the rest of the wait.
  frames(120);
  TipsResNotice::showResNotice(3, 2);
  const float before = window()->getTimer();
  const float started = untilNextNotice(5);
  EXPECT_GT(started, 0);
  // Half a frame of slack absorbs float rounding, yet a start two frames late still fails.
  EXPECT_LE(started - before, kDt * 1.5f);
}

TEST_F(TipsResNoticeTest, NoticeShowsTheFormattedAmountAndTheCurrencyIcon) {
  // The currency id picks the key and the amount fills %d: 3 and 250 give "Gold +250".
  addTexts("currency_3_get = 'Gold +%d'");
  TipsResNotice::showResNotice(3, 250);
  untilNextNotice(60);
  ASSERT_EQ(window()->getPool().size(), 1u);
  plat::Node* node = window()->getPool()[0]->getAniNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getParent(), window());
  auto* text = DisplayUtil::GetChildAs<plat::ui::Text>(node, "txt_num_1");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "Gold +250");
  EXPECT_TRUE(text->isOutlineEnabled());
  EXPECT_EQ(text->getOutlineColor(), plat::Color4B(0, 0, 0, 255));
  EXPECT_EQ(text->getOutlineSize(), 1);
  const float width = text->getContentSize().width;
  // An unmeasured text of width 0 would make the position check below meaningless.
  EXPECT_GT(width, 0);
  // The x depends on the measured width: a text 90 wide would put the node at 345 - 45 = 300.
  EXPECT_EQ(node->getPosition(), plat::Vec2(345 - width / 2, 470));
  EXPECT_EQ(iconOf(node), "icon_res_gold.png");
}

TEST_F(TipsResNoticeTest, ThirdPlayerIsAddedWhileTwoPlayThenPlayersAreReused) {
  // Starts lie a little over 0.35 s apart. The third comes about 0.7 s after the first, with both
  // earlier ones running; the fourth comes over 1.05 s after it, when the first has ended.
  for (int i = 1; i <= 6; ++i) TipsResNotice::showResNotice(3, i);
  std::vector<std::size_t> poolSizes;
  for (int i = 0; i < 6; ++i) {
    ASSERT_GT(untilNextNotice(60), 0) << i;
    poolSizes.push_back(window()->getPool().size());
  }
  // A notice lasts one second: the fourth one finds the first player free.
  EXPECT_EQ(poolSizes, (std::vector<std::size_t>{1, 2, 3, 3, 3, 3}));
  frames(90);
  EXPECT_EQ(playingCount(), 0u);
  // Finished notices leave the window, while their players stay in the pool.
  EXPECT_EQ(window()->getChildrenCount(), 0u);
  // The window stays open with its queue empty.
  EXPECT_EQ(m_modules->getModuleTypes(), std::vector<ModuleType>{module::kResNotice});
}

TEST_F(TipsResNoticeTest, ClosingWithTheOtherWindowsStopsItsClock) {
  TipsResNotice::showResNotice(3, 1);
  TipsResNotice::showResNotice(3, 2);
  untilNextNotice(60);
  // Counted with the window open, so its own entry is included and closing must take off exactly
  // one.
  const std::size_t items = m_processes->itemCount();
  m_modules->removeAllModules();
  EXPECT_EQ(window(), nullptr);
  EXPECT_TRUE(m_modules->getModuleTypes().empty());
  frames(3);  // the per-frame walk drops the freed window's entry
  EXPECT_EQ(m_processes->itemCount(), items - 1);
  // The next notice opens a fresh window.
  TipsResNotice::showResNotice(5, 3);
  ASSERT_NE(window(), nullptr);
  // The notice still queued when the old window closed is not carried over, or this would be 2.
  EXPECT_EQ(window()->getPendingCount(), 1u);
}

TEST_F(TipsResNoticeTest, MissingNoticeLayoutUsesTheQueueUpQuietly) {
  shadowAsset(TipsResNotice::kNoticeFile, "[]");
  TipsResNotice::showResNotice(3, 1);
  TipsResNotice::showResNotice(3, 2);
  untilNextNotice(60);
  untilNextNotice(60);
  EXPECT_EQ(window()->getPendingCount(), 0u);
  // The player without a node never counts as playing, so the second notice takes it again.
  EXPECT_EQ(window()->getPool().size(), 1u);
  EXPECT_EQ(window()->getChildrenCount(), 0u);
}

TEST_F(TipsResNoticeTest, AnUnknownCurrencyLeavesThePictureAsTheLayoutHasIt) {
  // The expected picture is read from a fresh load, so the test holds when the layout's default
  // changes.
  plat::Node* layout = plat::CSLoader::createNode(TipsResNotice::kNoticeFile);
  ASSERT_NE(layout, nullptr);
  const std::string asLaidOut = iconOf(layout);
  TipsResNotice::showResNotice(999, 1);
  untilNextNotice(60);
  plat::Node* node = window()->getPool()[0]->getAniNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(iconOf(node), asLaidOut);
}

TEST_F(TipsResNoticeTest, NothingWithoutTheRegistry) {
  delete m_modules;
  // Cleared at once so that nothing reaches the deleted registry through the member.
  m_modules = nullptr;
  plat::LogCapture log;
  TipsResNotice::showResNotice(3, 1);
  EXPECT_TRUE(log.contains("[TipsResNotice] no window registry for the notice of resource 3"));
  // No window is put on the layer by another way when the registry is gone.
  EXPECT_EQ(top()->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace zarn
