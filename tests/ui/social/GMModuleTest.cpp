// The GM console: present exactly when the build has the testers' tools,
// opening only under the configuration's debug switch, its command table
// on the wire with inputs unchanged, and the server clock.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "DebugTools.h"
#include "SocialFixture.h"
#include "net/protocol/ChatCGMessage.h"
#include "platform/ui/Text.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/social/GMAccess.h"
#if ZARN_DEBUG_TOOLS
#include "ui/social/GMModule.h"
#endif

namespace zarn {
namespace {

// Stays outside the #if below, so that builds without the tools still check that the console is
// absent.
class GMModuleTest : public test::SocialTest {};

TEST_F(GMModuleTest, TheConsoleExistsOnlyInBuildsWithTheTestersTools) {
  // The macro is used as a value here and in #if, so it has to be defined as a number in both
  // kinds of build; leaving it undefined breaks this line.
  EXPECT_EQ(m_modules->hasBuilder(module::kGM), ZARN_DEBUG_TOOLS == 1);
  EXPECT_EQ(gmConsoleAvailable(), ZARN_DEBUG_TOOLS == 1 && m_config->debug());
}

#if ZARN_DEBUG_TOOLS

class GMConsoleTest : public GMModuleTest {
protected:
  GMModule* open() { return dynamic_cast<GMModule*>(m_modules->showModule(module::kGM)); }
  // Presses one button and returns the command text, the sixth field of the chat line. Other than
  // exactly one line is a failure and gives "", so the caller's comparison fails as well and the
  // remaining buttons are still tried. Fatal ASSERT macros cannot be used in a function that
  // returns a value.
  std::string pressAndRead(GMModule* console, const std::string& button) {
    // By node: most buttons lie outside the scroll area's first screen.
    plat::Node* node = DisplayUtil::GetChildByName(console->getContentRoot(), "scroll." + button);
    EXPECT_NE(node, nullptr) << button;
    console->onBtn(node);
    const auto lines = sent<ChatRequests::CG_CHAT_MSG>();
    if (lines.size() != 1) {
      ADD_FAILURE() << button << " sent " << lines.size() << " lines";
      return "";
    }
    // Private scope, no target, the player as sender, the GM flag set.
    EXPECT_EQ(std::get<0>(lines[0]), 1);
    EXPECT_EQ(std::get<1>(lines[0]), "");
    EXPECT_EQ(std::get<2>(lines[0]), 0);
    EXPECT_EQ(std::get<3>(lines[0]), "Rex");
    EXPECT_EQ(std::get<4>(lines[0]), kSelfId);
    EXPECT_TRUE(std::get<6>(lines[0]));
    return std::get<5>(lines[0]);
  }
};

TEST_F(GMConsoleTest, ItOpensOnTheGMLayerOnlyUnderTheDebugSwitch) {
  ASSERT_TRUE(m_config->debug()) << "the sample configuration has it on";
  GMModule* console = open();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(console->getParent(), LayerManager::GMLayer());
  console->remove();
  test::TestWorld::endFrame();

  // The check above showed that the switch was on, so the null below comes from the lost
  // configuration. The pointer is cleared because it would otherwise still point at freed memory.
  delete m_config;
  m_config = nullptr;
  EXPECT_EQ(open(), nullptr) << "no configuration, no console";
}

TEST_F(GMConsoleTest, CommandsGoOutAsTypedAndEmptyInputsEndInABlank) {
  GMModule* console = open();
  ASSERT_NE(console, nullptr);
  sentIds(2);
  // Input 0 feeds the item command and input 11 six of the others. The second text carries blanks
  // at both ends and a %d, so trimming it or using it as a format string would show: "!vip card "
  // and " 9 %d;drop " join with two blanks in the middle.
  console->getInput(0)->setText("2001 5");
  console->getInput(11)->setText(" 9 %d;drop ");
  // btn_tech and btn_soldier_qu read inputs left empty here and keep the blank before the
  // argument. btn_all_soldiers takes no input and ends without one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"btn_item", "!giveitem 2001 5"},
      {"btn_tech", "!tech up "},
      {"btn_gold", "!givemoney 3 1000000"},
      {"btn_honor", "!givemoney 7 1000000"},
      {"btn_attack_token", "!givetoken 2 500"},
      {"btn_guild_add", "!guild givecontrib  9 %d;drop "},
      {"btn_guild_adddev", "!guild giveexp  9 %d;drop "},
      {"btn_guild_addgoods", "!guild giveconstruct  9 %d;drop "},
      {"btn_exp_pool", "!pet addexppool  9 %d;drop "},
      {"btn_vip_card", "!vip card  9 %d;drop "},
      {"btn_vip_grade", "!vip grade  9 %d;drop "},
      {"btn_soldier_qu", "!soldier allrarityup "},
      {"btn_all_soldiers", "!soldier allopen"},
  };
  for (const auto& [button, command] : cases) EXPECT_EQ(pressAndRead(console, button), command) << button;
}

TEST_F(GMConsoleTest, TheRefreshButtonPingsAndTheCloseButtonCloses) {
  GMModule* console = open();
  // The console is still asked for its parent after the close button has removed it.
  plat::RefGuard keep(console);
  sentIds(2);
  // The request recorder leaves pings out: a server of the test's own reads it.
  loopback::LoopbackServer own;
  ASSERT_TRUE(own.listen());
  MsgManager& transport = wire.transport();
  // The server has to listen before its port is read, and the old connection is dropped before the
  // port changes. accept() comes last, as there is nothing to accept until connect() has run.
  transport.disconnect();
  transport.setPort(own.port());
  ASSERT_TRUE(transport.connect());
  ASSERT_TRUE(own.accept(3000));
  console->onBtn(DisplayUtil::GetChildByName(console->getContentRoot(), "scroll.btn_refresh_time"));
  ASSERT_TRUE(own.waitForFrames(1, 3000));
  ASSERT_EQ(own.received().size(), 1u);
  EXPECT_EQ(own.received()[0].id, MsgManager::kPingId);
  ASSERT_TRUE(m_testWorld.tap(module::kGM, "btn_close"));
  EXPECT_EQ(console->getParent(), nullptr);
}

TEST_F(GMConsoleTest, TheServerClockShowsEveryFrame) {
  GMModule* console = open();
  frames();
  auto* clock = DisplayUtil::GetChildAs<plat::ui::Text>(console->getContentRoot(), "scroll.txt_server_time");
  ASSERT_NE(clock, nullptr);
  // Only the length, 19 characters, is compared, because the time itself differs from run to run.
  EXPECT_EQ(clock->getString().size(), std::string("2026-01-01 00:00:00").size()) << clock->getString();
}

#endif

}  // namespace
}  // namespace zarn
