// The guild road end to end over the loopback game server: a player
// without a guild goes from the HUD's guild button (GuildModel::
// openGuildRequest, the button's call) to the welcome window, founds a
// guild, edits its notice, accepts the server's applicant and buys in the
// guild shop, all by taps on the real windows.
#include <gtest/gtest.h>

#include "core/LangManager.h"
#include "core/ResManager.h"
#include "core/ScriptManager.h"
#include "data/GuildModel.h"
#include "data/PlayerModel.h"
#include "net/protocol/GameServerFixture.h"
#include "support/ScriptTexts.h"
#include "platform/LuaEngine.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Text.h"
#include "tools/loopback/GuildReplies.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/social/GuildCreateModule.h"
#include "ui/social/GuildInfoTab.h"
#include "ui/social/GuildLogModule.h"
#include "ui/social/GuildMemberLists.h"
#include "ui/social/GuildModule.h"
#include "ui/social/GuildShopTab.h"

namespace zarn {
namespace {

// A missing node and an empty label both give "", so a wrong path shows up as a text mismatch
// instead of a null dereference. Dots in the path step down through children, as in
// "notice.txt_notice".
std::string textAt(plat::Node* root, const std::string& path) {
  auto* label = DisplayUtil::GetChildAs<plat::ui::Text>(root, path);
  return label ? label->getString() : std::string();
}

class GuildRoadE2ETest : public test::GameServerTest {
protected:
  using Texts = test::ScriptTexts;
  using LuaOwner = test::LuaOwner;

  // The base goes first because peer is configured right after it. The role and the guild state
  // are filled before the replies are installed. The handlers work on guilds itself, which is why
  // the test can later read the notice and the stock back from it.
  void SetUp() override {
    GameServerTest::SetUp();
    peer.config().roles.resize(1);
    peer.config().human.playerId = 0x1001;
    peer.config().human.name = "Rex";
    // The vector needs its fifteen slots before slot 1 is written; indexing an empty one would be
    // undefined.
    peer.config().human.resources.assign(15, 0);
    peer.config().human.resources[1] = 500;
    GuildApplicantData newbie;
    newbie.playerId = 0x2002;
    newbie.name = "Newbie";
    newbie.value5 = 9;
    guilds.applicants = {newbie};
    // Two pieces in stock at 20 coins each, on page 1. One purchase therefore takes the stock to 1
    // and 50 coins to 30, the numbers expected at the end of the road.
    GuildStoreItemData crate;
    crate.id = 31;
    crate.value2 = 0;
    crate.value3 = 2;
    crate.storePage = 1;
    crate.value6 = 20;
    guilds.store = {crate};
    loopback::installGuildReplies(peer, guilds);
    texts = std::make_unique<Texts>();
  }
  // The ui object is released while the texts still exist; the other order would leave it alive
  // without them.
  void TearDown() override {
    ui.reset();
    texts.reset();
  }

  BaseUIModule* window(ModuleType type) { return testWorld.modules->getModule(type); }
  // getModule gives null until the window is open, so this polls for it. Callers assert the result
  // before they use the window, since a timeout would leave them with null.
  bool waitForWindow(ModuleType type) {
    return runUntil([&] { return window(type) != nullptr; });
  }

  // Declared first, so it is built before the models, the server state and the texts below and
  // destroyed after them.
  LuaOwner luaOwner;
  PlayerModel player;
  GuildModel guild;
  loopback::GuildServerState guilds;
  std::unique_ptr<Texts> texts;
};

TEST_F(GuildRoadE2ETest, FoundAGuildEditItsNoticeAcceptAnApplicantAndBuyInItsShop) {
  // An ASSERT inside a helper only returns from that helper. The wrapper is what stops the test
  // when connecting or entering the game fails.
  ASSERT_NO_FATAL_FAILURE(connectToGame());
  ASSERT_NO_FATAL_FAILURE(enterGame());
  ASSERT_EQ(player.getHuman().playerId, 0x1001);
  // Guild id 0 means no guild, the precondition for the welcome window to answer the button.
  ASSERT_EQ(player.getHuman().guildId, 0);

  // The HUD's guild button.
  guild.openGuildRequest();
  ASSERT_TRUE(waitForWindow(module::kGuildHello));
  ASSERT_TRUE(plat::ui::tapWidget(window(module::kGuildHello)->getContentRoot(), "btn_creat"));
  // No wait here, unlike for the welcome window: the tap itself opens the create window without a
  // server reply.
  auto* create = dynamic_cast<GuildCreateModule*>(window(module::kGuildCreate));
  ASSERT_NE(create, nullptr);
  create->getNameBox()->openKeyboard();
  create->getNameBox()->insertText("Wolves");
  create->getNameBox()->closeKeyboard();
  ASSERT_TRUE(plat::ui::tapWidget(create->getContentRoot(), "btn_creat"));

  // 1852 asks for the panel, whose reply replaces the open windows.
  ASSERT_TRUE(waitForWindow(module::kGuild));
  // One frame end passes before the two old windows are looked up. The guild window being there
  // does not by itself show that they are gone.
  test::TestWorld::endFrame();
  EXPECT_EQ(window(module::kGuildHello), nullptr);
  EXPECT_EQ(window(module::kGuildCreate), nullptr);
  EXPECT_EQ(player.getHuman().guildName, "Wolves");
  auto* guildWindow = dynamic_cast<GuildModule*>(window(module::kGuild));
  ASSERT_NE(guildWindow, nullptr);
  GuildInfoTab* info = guildWindow->getInfoTab();
  ASSERT_NE(info, nullptr);
  // This root is kept and read again after the notice changes, so the pushed panel has to redraw
  // the same intro tab and not build another.
  plat::Node* intro = info->getIntroTab()->getContentRoot();
  EXPECT_EQ(textAt(intro, "txt_name"), "Guild: Wolves");

  // The notice, sent on submit and shown with the panel the server pushes
  // after it.
  ASSERT_TRUE(plat::ui::tapWidget(intro, "btn_edit"));
  auto* editor = dynamic_cast<GuildEditDesrModule*>(window(module::kGuildEditDesr));
  ASSERT_NE(editor, nullptr);
  editor->getNoticeBox()->openKeyboard();
  editor->getNoticeBox()->insertText("Hunt at dawn");
  editor->getNoticeBox()->closeKeyboard();
  ASSERT_TRUE(plat::ui::tapWidget(editor->getContentRoot(), "btn_submit"));
  // Two waits for two sides: first the server holds the new notice, then the client shows it. A
  // failure tells which half of the trip broke.
  ASSERT_TRUE(runUntil([&] { return guilds.own.notice == "Hunt at dawn"; }));
  ASSERT_TRUE(runUntil([&] { return textAt(intro, "notice.txt_notice") == "Hunt at dawn"; }));

  // The server's applicant, accepted, then among the members.
  ASSERT_TRUE(plat::ui::tapWidget(info->getContentRoot(), "tab.tab_4"));
  // The tab pointer is taken after the tap and checked, then its grid is polled, because the
  // applicants arrive with a later reply.
  GuildInfoTabApplyTab* applicants = info->getApplyTab();
  ASSERT_NE(applicants, nullptr);
  ASSERT_TRUE(runUntil([&] { return applicants->getGrid()->getItems().size() == 1; }));
  // A grid item is only the cell; its first child is the root that holds the labels and buttons.
  plat::Node* row = applicants->getGrid()->getItems().front()->getChildren().front();
  EXPECT_EQ(textAt(row, "txt_name"), "Newbie");
  ASSERT_TRUE(plat::ui::tapWidget(row, "btn_apply"));
  ASSERT_TRUE(runUntil([&] { return applicants->getGrid()->getItems().empty(); }));
  ASSERT_TRUE(plat::ui::tapWidget(info->getContentRoot(), "tab.tab_2"));
  GuildInfoTabMemberTab* members = info->getMemberTab();
  ASSERT_NE(members, nullptr);
  // The founder and the accepted applicant make two, and the founder is expected first.
  ASSERT_TRUE(runUntil([&] { return members->getGrid()->getItems().size() == 2; }));
  EXPECT_EQ(textAt(members->getGrid()->getItems()[0]->getChildren().front(), "txt_name"), "Rex");
  EXPECT_EQ(textAt(members->getGrid()->getItems()[1]->getChildren().front(), "txt_name"), "Newbie");

  // The shop: a purchase, the property change, then the store again.
  guilds.own.contribution = 50;
  // The contribution was changed on the server side only, so the 50 coins shown below must have
  // come over the wire after this tap.
  ASSERT_TRUE(plat::ui::tapWidget(guildWindow->getContentRoot(), "tab.tab_3"));
  GuildShopTab* shop = guildWindow->getShopTab();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(runUntil([&] { return shop->getGrid()->getItems().size() == 1; }));
  plat::Node* page = DisplayUtil::GetChildByName(shop->getContentRoot(), "guild_shop");
  EXPECT_EQ(textAt(page, "txt_jtb"), "Guild coins: 50");
  ASSERT_TRUE(plat::ui::tapWidget(shop->getGrid()->getItems().front()->getChildren().front(), "btn_buy"));
  // 50 coins less the price of 20. The label is polled because the change comes back from the
  // server; the model and the server's stock are compared once it has.
  ASSERT_TRUE(runUntil([&] { return textAt(page, "txt_jtb") == "Guild coins: 30"; }));
  EXPECT_EQ(guild.contribution, 30);
  EXPECT_EQ(guilds.store.front().value3, 1);
  const std::vector<short> ids = peer.receivedIds();
  // Each id only has to occur somewhere among the received ones; order and repeats are not
  // checked. The id is streamed so that a failure names the missing request.
  for (short id : {1865, 1908, 1851, 1870, 1872, 1874, 1863, 1901, 1903})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  EXPECT_TRUE(peer.sendsOk());
}

}  // namespace
}  // namespace zarn
