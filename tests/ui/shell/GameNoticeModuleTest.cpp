// The notice window and the notice detail through the registry: the two
// lists asked for on opening, the notice rows and their detail, the prize
// tab's badge and collecting, and the detail stepping through the queued
// scrolling notices.
#include "ui/shell/GameNoticeModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../framework/UiFixture.h"
#include "core/TimeUtil.h"
#include "data/CommonModel.h"
#include "data/PlayerModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/SentRequests.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/shell/GameNoticeDetailModule.h"

namespace zarn {
namespace {

GameNoticeData notice(const std::string& title, const std::string& content, long long time) {
  GameNoticeData n;
  n.title = title;
  n.content = content;
  n.time = time;
  return n;
}

HumanPrizeHolderData prize(int id, const std::string& name) {
  HumanPrizeHolderData p;
  p.prizeId = id;
  p.name = name;
  p.description = name + " for you";
  return p;
}

std::string textAt(plat::Node* root, const std::string& path) {
  auto* text = DisplayUtil::GetChildAs<plat::ui::Text>(root, path);
  return text ? text->getString() : "<none>";
}

class GameNoticeModuleTest : public test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // The city is put in through the recorder, while the notice windows under test keep their own
    // builders. TearDown() resets the recorder before the base fixture is taken down.
    ui.install({module::kMainCity});
  }
  void TearDown() override {
    ui.reset();
    UiTest::TearDown();
  }
  // Goes through the module registry, as the game does, so a second call while the window is open
  // returns the same object. The check inside does not stop the test, so a caller may still
  // receive null.
  GameNoticeModule* openNotices() {
    auto* window = dynamic_cast<GameNoticeModule*>(m_modules->showModule(module::kGameNotice));
    EXPECT_NE(window, nullptr);
    return window;
  }
  template <typename Grid>
  static plat::Node* cell(Grid* grid, std::size_t i) {
    // An index past the end gives null, which passes through the caller's dynamic_cast and is
    // caught by its ASSERT_NE instead of reading outside the children.
    return i < grid->getChildrenCount() ? grid->getChildren()[i] : nullptr;
  }

  CommonModel common;
  PlayerModel player;
  test::UiRecorder ui;
};

TEST_F(GameNoticeModuleTest, OpeningAsksForBothListsAndShowsTheNoticeTab) {
  // Recording has to begin before the window opens, since opening it is what sends the two
  // requests. Their order is checked as well: 518, then 2151.
  test::SentRequests sent;
  GameNoticeModule* window = openNotices();
  EXPECT_EQ(sent.takeIds(2), (std::vector<short>{518, 2151}));
  plat::Node* frame = window->getContentRoot();
  EXPECT_EQ(DisplayUtil::GetChildAs<plat::ui::Button>(frame, "tab.tab_1")->getTitleText(),
            m_lang->getStr("gamenotice_notice"));
  EXPECT_EQ(DisplayUtil::GetChildAs<plat::ui::Button>(frame, "tab.tab_2")->getTitleText(),
            m_lang->getStr("gamenotice_award"));
  // The shared tab bar has a third button that this window does not use.
  EXPECT_FALSE(DisplayUtil::GetChildByName(frame, "tab.tab_3")->isVisible());
  EXPECT_EQ(window->getCurTab(), 1);
  EXPECT_TRUE(window->getNoticeGrid()->isVisible());
  EXPECT_FALSE(window->getAwardGrid()->isVisible());
}

// Shown again while open (the HUD's button), it goes back to the notices
// from whichever tab it was left on.
TEST_F(GameNoticeModuleTest, EveryShowingStartsOnTheNoticeTab) {
  GameNoticeModule* window = openNotices();
  ASSERT_NE(window, nullptr);
  // The second round shows that the return to tab 1 happens at every showing, not just at the
  // first one after opening.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    window->showTab(2);
    ASSERT_EQ(window->getCurTab(), 2);
    EXPECT_EQ(openNotices(), window) << "the open window again";
    EXPECT_EQ(window->getCurTab(), 1);
    EXPECT_TRUE(window->getNoticeGrid()->isVisible());
    EXPECT_FALSE(window->getAwardGrid()->isVisible());
  }
}

TEST_F(GameNoticeModuleTest, NoticeRowsShowTitleAndTimeAndOpenTheirDetail) {
  GameNoticeModule* window = openNotices();
  const std::vector<GameNoticeData> list = {notice("Patch", "new units", 0), notice("", "untitled", 1000)};
  // The event carries a pointer to the list, so the list must outlive the dispatch.
  ResponderManager::dispatch<kEventGameNotice>(&list);
  ASSERT_EQ(window->getNoticeGrid()->getChildrenCount(), 2u);
  auto* first = dynamic_cast<GameNoticeItem*>(cell(window->getNoticeGrid(), 0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(textAt(first->getLayoutNode(), "txt_title"), "Patch");
  // The expected text comes from the same local-time formatter, so the test holds in any time
  // zone. The length check adds a fixed fact: ten characters of date, a space and eight of time
  // make 19.
  EXPECT_EQ(textAt(first->getLayoutNode(), "txt_time"),
            TimeUtil::GetLocalTimeOfFullFormat("%04d-%02d-%02d %02d:%02d:%02d", 0));
  EXPECT_EQ(textAt(first->getLayoutNode(), "txt_time").size(), 19u);
  // Drops the calls recorded so far, so the comparison after the tap sees only the opening of the
  // detail.
  ui.calls.clear();
  EXPECT_TRUE(plat::ui::tapWidget(first->getLayoutNode(), "btn_info"));
  EXPECT_EQ(ui.calls, std::vector<std::string>{"noticeDetail|Patch|new units|0"});
  auto* detail = m_modules->getModule<GameNoticeDetailModule>(module::kNoticeDetail);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(textAt(detail->getContentRoot(), "title"), "Patch");
  EXPECT_EQ(textAt(detail->getContentRoot(), "scroll.txt_1"), "new units");
  // An empty title falls back to the general heading from the language table.
  detail->setNoticeContent("", "untitled");
  EXPECT_EQ(textAt(detail->getContentRoot(), "title"), m_lang->getStr("gamenotice_title"));
  EXPECT_TRUE(plat::ui::tapWidget(detail->getContentRoot(), "btn_close"));
  // The closed window is looked up in the registry only after the frame has ended.
  test::TestWorld::endFrame();
  EXPECT_EQ(m_modules->getModule(module::kNoticeDetail), nullptr);
}

TEST_F(GameNoticeModuleTest, ThePrizeTabCountsItsPrizesAndCollectingTheLastEmptiesIt) {
  test::SentRequests sent;
  GameNoticeModule* window = openNotices();
  // Takes the two requests sent on opening out of the way, so the later take(1) returns the
  // collect request.
  sent.take(2);
  // The prize event carries no list, so the model has to be filled before it is dispatched.
  common.savePrizeInfos({prize(7, "Crate"), prize(8, "Medal")});
  ResponderManager::dispatch<kEventUserPrizeList>();
  window->showTab(2);
  plat::Node* frame = window->getContentRoot();
  EXPECT_TRUE(window->getAwardGrid()->isVisible());
  EXPECT_TRUE(DisplayUtil::GetChildByName(frame, "tab.tab_2.node_notice")->isVisible());
  EXPECT_EQ(textAt(frame, "tab.tab_2.node_notice.txt_num"), "2");
  auto* second = dynamic_cast<GameAwardItem*>(cell(window->getAwardGrid(), 1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(textAt(second->getLayoutNode(), "txt_desc"), "Medal for you");
  EXPECT_TRUE(plat::ui::tapWidget(second->getLayoutNode(), "btn_get"));
  const std::vector<loopback::Frame> frames = sent.take(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 2153);
  // The request names the prize by its id, not by its row: the second row, index 1, sends 8.
  EXPECT_EQ(test::BodyReader(frames[0]).readInt(), 8);

  // The test empties the model itself and then announces it. With no prizes left the badge is
  // hidden, not shown with a zero.
  common.removePrizeInfo(7);
  common.removePrizeInfo(8);
  ResponderManager::dispatch<kEventUserPrizeGet>();
  EXPECT_FALSE(DisplayUtil::GetChildByName(frame, "tab.tab_2.node_notice")->isVisible());
  EXPECT_EQ(window->getAwardGrid()->getChildrenCount(), 0u);
}

TEST_F(GameNoticeModuleTest, TheDetailStepsThroughTheQueuedNoticesThenCloses) {
  // Notices added while no city is open stay queued in order; the city event below is what opens
  // the detail on the first.
  for (const char* text : {"one", "two", "three"}) common.addNotice(text);
  ASSERT_EQ(common.queuedNoticeCount(), 3u) << "no city yet: all wait";
  player.getMutableHuman().level = 5;
  m_modules->showModule(module::kMainCity);
  ResponderManager::dispatch<kEventCityShown>();
  auto* detail = m_modules->getModule<GameNoticeDetailModule>(module::kNoticeDetail);
  ASSERT_NE(detail, nullptr);
  // The last tap removes the window, and the guard keeps it valid for the parent check that
  // follows.
  plat::RefGuard keep(detail);
  EXPECT_EQ(textAt(detail->getContentRoot(), "scroll.txt_1"), "one");
  EXPECT_EQ(textAt(detail->getContentRoot(), "title"), m_lang->getStr("gamenotice_title"));
  // While notices remain, the close button moves the same window on to the next text. Three
  // notices therefore take three taps: to "two", to "three", and then to the actual close.
  for (const char* next : {"two", "three"}) {
    EXPECT_TRUE(plat::ui::tapWidget(detail->getContentRoot(), "btn_close"));
    EXPECT_NE(detail->getParent(), nullptr);
    EXPECT_EQ(textAt(detail->getContentRoot(), "scroll.txt_1"), next);
  }
  EXPECT_TRUE(plat::ui::tapWidget(detail->getContentRoot(), "btn_close"));
  EXPECT_EQ(detail->getParent(), nullptr);
}

}  // namespace
}  // namespace zarn
