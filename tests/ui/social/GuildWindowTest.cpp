// The guild road and the guild window: the entry's throttle, the welcome
// window, the panel reply replacing the open windows, the tabs and the
// intro's rights, apply level, reward arrow and leaving.
#include <gtest/gtest.h>

#include "core/Events.h"
#include "core/ResponderManager.h"
#include "net/protocol/GuildCGMessage.h"
#include "ui/social/GuildFixture.h"
#include "ui/framework/ArrowModule.h"
#include "ui/social/GuildInfoTab.h"
#include "ui/social/GuildMemberLists.h"
#include "ui/social/GuildModule.h"
#include "ui/social/GuildUi.h"

namespace zarn {
namespace {

// Feeds guild replies to the handler, taps the resulting windows and checks which requests go out
// and what the nodes show. Both fixtures build on the shared guild one: the first uses it as is,
// the second adds a helper that opens the guild window and hands out its intro tab. Requests pile
// up on the wire until a test takes them, so tests empty it just before the step they measure. A
// panel reply creates the guild window when it is closed and refreshes the same one when it is
// open, which is why several tests send it twice.
class GuildRoadTest : public test::GuildWindowTest {};

// An opening that passes the throttle sends two requests, 1865 and then 1908.
TEST_F(GuildRoadTest, TheEntrySendsOncePerFiveSecondsUntilAReplyLiftsTheLimit) {
  guild.openGuildRequest();
  clock.advanceMs(1000);
  guild.openGuildRequest();
  clock.advanceMs(4000);  // 5,000 ms after the first: still held
  guild.openGuildRequest();
  EXPECT_EQ(sentIds(2), (std::vector<short>{1865, 1908}));
  // The limit passes only after more than 5,000 ms, counted from the last opening that was sent.
  // Had the refused tries at 1,000 and 5,000 ms restarted the count, this one would still be held.
  clock.advanceMs(1);  // 5,001 ms
  guild.openGuildRequest();
  EXPECT_EQ(sentIds(2), (std::vector<short>{1865, 1908}));
  // The opening at 5,001 ms started a new hold. The reply ends it, so the next opening goes out
  // with the clock standing still.
  GuildHandler::GC_HAS_NOT_GUILD();
  guild.openGuildRequest();
  EXPECT_EQ(sentIds(2), (std::vector<short>{1865, 1908}));
}

TEST_F(GuildRoadTest, NoGuildOpensTheWelcomeWindowOnThePanelLayerAndAgainOnTop) {
  // Set beforehand so that the later check shows the reply clearing it.
  guild.m_arrowAtDailyReward = true;
  GuildHandler::GC_HAS_NOT_GUILD();
  BaseUIModule* hello = window(module::kGuildHello);
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(hello->getParent(), LayerManager::PanelLayer());
  EXPECT_FALSE(guild.m_arrowAtDailyReward);
  // With the window already open, a second reply must reuse it, hence the comparison with the same
  // pointer.
  GuildHandler::GC_HAS_NOT_GUILD();
  EXPECT_EQ(window(module::kGuildHello), hello);
  // Find and create open their windows on the panel layer.
  EXPECT_TRUE(world.tap(module::kGuildHello, "btn_find"));
  ASSERT_NE(window(module::kGuildList), nullptr);
  EXPECT_EQ(window(module::kGuildList)->getParent(), LayerManager::PanelLayer());
  window(module::kGuildList)->remove();
  EXPECT_TRUE(tapIn(hello->getContentRoot(), "btn_creat"));
  ASSERT_NE(window(module::kGuildCreate), nullptr);
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(GuildRoadTest, APanelReplyReplacesTheOpenWindowsWithTheGuildWindowOnTab1) {
  GuildHandler::GC_HAS_NOT_GUILD();
  world.tap(module::kGuildHello, "btn_find");
  // The welcome window and the guild list are both open here, so the checks below cover the
  // removal of more than one window.
  auto* guildWindow = dynamic_cast<GuildModule*>(openGuild(0));
  ASSERT_NE(guildWindow, nullptr);
  EXPECT_EQ(window(module::kGuildHello), nullptr);
  EXPECT_EQ(window(module::kGuildList), nullptr);
  EXPECT_EQ(guildWindow->getParent(), LayerManager::ModuleLayer());
  EXPECT_EQ(guildWindow->getCurTab(), 1);
  EXPECT_FALSE(visible(guildWindow->getContentRoot(), "tab.tab_4"));
  EXPECT_EQ(text(guildWindow->getContentRoot(), "txt_title"), "Guild");
  // Tab 4 is hidden, and asking for it in code is refused as well: the current tab stays 1.
  guildWindow->showTab(4);
  EXPECT_EQ(guildWindow->getCurTab(), 1);
  EXPECT_EQ(player.getHuman().guildId, kGuildId);
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(GuildRoadTest, APanelReplyKeepsTheWindowAndReturnsTheInfoTabToItsIntro) {
  auto* guildWindow = dynamic_cast<GuildModule*>(openGuild(0));
  ASSERT_NE(guildWindow, nullptr);
  GuildInfoTab* info = guildWindow->getInfoTab();
  ASSERT_NE(info, nullptr);
  // Drops the requests made by opening, so the id read after the tap belongs to the member tab
  // alone.
  sentIds();
  EXPECT_TRUE(tapIn(info->getContentRoot(), "tab.tab_2"));
  EXPECT_EQ(info->getCurTab(), 2);
  EXPECT_EQ(sentIds(1), std::vector<short>{1863});
  // Sent while the inner tab is 2. The window object survives, but its info tab goes back from 2
  // to 1.
  GuildHandler::GC_OPEN_GUILD_PANEL(panel(0));
  EXPECT_EQ(window(module::kGuild), guildWindow);
  EXPECT_EQ(info->getCurTab(), 1);
  EXPECT_TRUE(info->getIntroTab()->isVisible());
  EXPECT_FALSE(info->getMemberTab()->isVisible());
  // The applicant tab asks for its own list.
  EXPECT_TRUE(tapIn(info->getContentRoot(), "tab.tab_4"));
  EXPECT_EQ(sentIds(1), std::vector<short>{1872});
}

TEST_F(GuildRoadTest, TheShopTabAsksForTheStoreEachTimeTheWindowRefreshes) {
  auto* guildWindow = dynamic_cast<GuildModule*>(openGuild(0));
  ASSERT_NE(guildWindow, nullptr);
  sentIds();
  guildWindow->showTab(3);
  EXPECT_EQ(sentIds(1), std::vector<short>{1901});
  // Tab 3 is still current, so the refresh makes it ask again. Unlike the info tab's inner tabs,
  // the outer tab is not reset by a panel reply.
  GuildHandler::GC_OPEN_GUILD_PANEL(panel(0));
  EXPECT_EQ(sentIds(1), std::vector<short>{1901});
  guildWindow->showTab(2);
  EXPECT_TRUE(sentIds().empty());
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

// --- the intro ---

class GuildIntroTest : public test::GuildWindowTest {
protected:
  // Returns null if the window or one of its tabs is missing, and then leaves m_intro as it was.
  // Callers therefore assert on the result before they touch m_intro.
  plat::Node* openIntro(int rights, int position = 1) {
    auto* guildWindow = dynamic_cast<GuildModule*>(openGuild(rights, position));
    if (!guildWindow || !guildWindow->getInfoTab() || !guildWindow->getInfoTab()->getIntroTab()) return nullptr;
    m_intro = guildWindow->getInfoTab()->getIntroTab();
    return m_intro->getContentRoot();
  }
  // Borrowed from the open guild window and set again by each successful openIntro.
  GuildInfoTabIntroTab* m_intro = nullptr;
};

TEST_F(GuildIntroTest, ShowsThePanelValues) {
  // The name is put on the player before the window opens, so the first draw already finds it.
  player.getMutableHuman().guildName = "Iron";
  plat::Node* intro = openIntro(0, 3);
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(text(intro, "txt_name"), "Guild: Iron");
  EXPECT_EQ(text(intro, "txt_level"), "Lv.4");
  EXPECT_EQ(text(intro, "txt_leader"), "Leader: Rex");
  EXPECT_EQ(text(intro, "txt_leader2"), "Deputy: Ann");
  EXPECT_EQ(text(intro, "txt_count"), "Members: 12/30");
  EXPECT_EQ(text(intro, "txt_apply_level"), "Apply from level 10");
  EXPECT_EQ(text(intro, "txt_job"), "Position: Marshal");
  EXPECT_EQ(text(intro, "notice.txt_notice"), "Welcome");
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

// Rights are a bit mask. 65536 governs the flag button, while 16 governs both the notice edit and
// the apply level. The combined case shows that the two bits don't disturb each other.
TEST_F(GuildIntroTest, RightsGateTheFlagTheNoticeAndTheApplyLevel) {
  struct Case {
    int rights;
    bool flag, notice;
  };
  for (const Case& c : {Case{0, false, false}, Case{65536, true, false}, Case{16, false, true},
                        Case{65536 | 16, true, true}}) {
    SCOPED_TRACE(c.rights);
    // A panel reply would only refresh a window that is still open, so it is taken down to give
    // each case a newly built one.
    world.modules->removeAllModules();
    test::TestWorld::endFrame();
    plat::Node* intro = openIntro(c.rights);
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(visible(intro, "btn_icon"), c.flag);
    EXPECT_EQ(enabled(intro, "btn_icon"), c.flag);
    EXPECT_EQ(visible(intro, "btn_edit"), c.notice);
    EXPECT_EQ(visible(intro, "btn_apply_level"), c.notice);
    ASSERT_NE(m_intro->getApplyLevelBox(), nullptr);
    EXPECT_EQ(m_intro->getApplyLevelBox()->isEnabled(), c.notice);
    // Leaving needs no right, so the button stays enabled in all four cases.
    EXPECT_TRUE(enabled(intro, "btn_quit"));
  }
}

// The two replies set the right and the flag against each other: first the right without a reward,
// then a reward without the right. The button follows the flag both times.
TEST_F(GuildIntroTest, TheDailyRewardButtonFollowsThePanelReplyNotTheRight) {
  GuildPanelData p = panel(guild_right::kDailyReward);
  p.dailyRewardAvailable = false;
  GuildHandler::GC_OPEN_GUILD_PANEL(p);
  auto* guildWindow = dynamic_cast<GuildModule*>(window(module::kGuild));
  ASSERT_NE(guildWindow, nullptr);
  plat::Node* intro = guildWindow->getInfoTab()->getIntroTab()->getContentRoot();
  EXPECT_FALSE(enabled(intro, "btn_daily_reward"));
  p = panel(0);
  p.dailyRewardAvailable = true;
  GuildHandler::GC_OPEN_GUILD_PANEL(p);
  EXPECT_TRUE(enabled(intro, "btn_daily_reward"));
  sentIds();
  EXPECT_TRUE(tapIn(intro, "btn_daily_reward"));
  EXPECT_EQ(sentIds(1), std::vector<short>{1866});
}

TEST_F(GuildIntroTest, TheApplyLevelBoxSendsZeroToEightyAndTipsOtherwise) {
  // Right 16 is needed here, since without it the box is disabled.
  plat::Node* intro = openIntro(16);
  ASSERT_NE(intro, nullptr);
  plat::ui::EditBox* box = m_intro->getApplyLevelBox();
  ASSERT_NE(box, nullptr);
  struct Case {
    const char* typed;
    bool sent;
  };
  // 80 and 81 sit on either side of the upper limit. An empty entry is refused and not read as 0,
  // although 0 itself is valid.
  for (const Case& c : {Case{"80", true}, Case{"0", true}, Case{"81", false}, Case{"99", false}, Case{"", false}}) {
    SCOPED_TRACE(c.typed);
    sentIds();
    // Toasts stay recorded across cases, so the list is emptied to keep an earlier refusal out of
    // this check.
    test::ShownLines(ui, "notice|").clear();
    box->openKeyboard();
    box->insertText(c.typed);
    // Closing the keyboard submits the entry; no button is pressed.
    box->closeKeyboard();
    if (c.sent) {
      const std::vector<loopback::Frame> frames = wire.take(1);
      ASSERT_EQ(frames.size(), 1u);
      EXPECT_EQ(frames[0].id, 1906);
      EXPECT_EQ(frames[0].body, test::wireBody(std::stoi(c.typed)));
      EXPECT_TRUE(toasts().empty());
    } else {
      EXPECT_TRUE(sentIds().empty());
      EXPECT_EQ(toasts(), std::vector<std::string>{"Enter a level from 0 to 80"});
    }
    // The box is emptied after a refusal too, so the next case's insertText starts from nothing.
    EXPECT_EQ(box->getText(), "");
  }
  // The reply redraws the label.
  GuildHandler::GC_MODIFY_GUILD_APPLY_LEVEL_LIMIT(true, 33);
  EXPECT_EQ(text(intro, "txt_apply_level"), "Apply from level 33");
}

TEST_F(GuildIntroTest, TheRewardArrowShowsOnceOnTheFirstRefresh) {
  // A one-time mark: the first refresh shows the arrow and clears it.
  guild.m_arrowAtDailyReward = true;
  plat::Node* intro = openIntro(0);
  ASSERT_NE(intro, nullptr);
  auto* arrow = dynamic_cast<ArrowModule*>(window(module::kArrow));
  ASSERT_NE(arrow, nullptr);
  EXPECT_NE(arrow->getArrowNode(), nullptr);
  EXPECT_FALSE(guild.m_arrowAtDailyReward);
  // The arrow is taken away first, so finding one after the second reply would mean it had been
  // shown again.
  arrow->remove();
  test::TestWorld::endFrame();
  GuildHandler::GC_OPEN_GUILD_PANEL(panel(0));
  EXPECT_EQ(window(module::kArrow), nullptr);
}

TEST_F(GuildIntroTest, OnlyTheGuildValueBitsRedrawTheContributionLabels) {
  plat::Node* intro = openIntro(0);
  ASSERT_NE(intro, nullptr);
  // Changing the value alone draws nothing. The label keeps 0 through the 0x200 event and reads 77
  // only after 0x4000000.
  guild.contribution = 77;
  ResponderManager::dispatch<kEventPropertyChanged>(0x200);
  EXPECT_EQ(text(intro, "txt_contribute_value"), "Guild coins: 0");
  ResponderManager::dispatch<kEventPropertyChanged>(0x4000000);
  EXPECT_EQ(text(intro, "txt_contribute_value"), "Guild coins: 77");
}

TEST_F(GuildIntroTest, LeavingSendsTheQuitAndClosesTheGuildWindowsAtOnce) {
  plat::Node* intro = openIntro(0);
  ASSERT_NE(intro, nullptr);
  sentIds();
  EXPECT_TRUE(tapIn(intro, "btn_quit"));
  ASSERT_EQ(ui.calls.back(), "ask|Notice|Leave the guild?||OK|Cancel");
  // The tap only asked. The quit request goes out once the question is answered with yes.
  ui.onYes();
  EXPECT_EQ(sentIds(1), std::vector<short>{1888});
  test::TestWorld::endFrame();
  // No reply to the quit was delivered, so both the closing and the cleared guild id happen on the
  // client's side.
  EXPECT_EQ(window(module::kGuild), nullptr);
  EXPECT_EQ(player.getHuman().guildId, 0);
}

}  // namespace
}  // namespace zarn
