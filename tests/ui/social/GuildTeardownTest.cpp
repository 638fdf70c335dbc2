// Guild windows closed under their own feet: leaving the guild (doQuit) or
// being expelled (1887 for the player) while the member card, the log, the
// flag picker and the technology windows are open, then the replies that
// would have redrawn them; and 1910 for an applicant whose cell a new list
// gave to someone else. Run under AddressSanitizer in CI.
#include <gtest/gtest.h>

#include "core/Events.h"
#include "core/ResponderManager.h"
#include "ui/social/GuildFixture.h"
#include "ui/social/GuildFuncTab.h"
#include "ui/social/GuildInfoTab.h"
#include "ui/social/GuildMemberInfoModule.h"
#include "ui/social/GuildMemberLists.h"
#include "ui/social/GuildModule.h"

namespace zarn {
namespace {

class GuildTeardownTest : public test::GuildWindowTest {
protected:
  // The guild window with the windows the guild road can stack on it.
  void openEverything() {
    // The mask has bits 3 to 16 set, which includes the 8 used for the applicant test and the 8192
    // of technology donations.
    openGuild(0x1FFF8);
    GuildMemberData other;
    other.playerId = 0x3003;
    other.name = "Max";
    other.position = 7;
    auto* card = dynamic_cast<GuildMemberInfoModule*>(
        world.modules->showModuleInLayer(module::kGuildMemberInfo, LayerManager::PanelLayer()));
    ASSERT_NE(card, nullptr);
    card->setData(other);
    // A dialog the card owns stays up.
    ASSERT_TRUE(tapIn(card->getContentRoot(), "btn_expel"));
    // These are stacked on top of the open guild window and the card. The type is streamed so that
    // a failure names the window that did not open.
    for (ModuleType type : {module::kGuildLog, module::kGuildSelectIcon, module::kGuildTech, module::kGuildEditDesr,
                            module::kGuildRight})
      ASSERT_NE(world.modules->showModuleInLayer(type, LayerManager::PanelLayer()), nullptr) << type;
    // The list is fed once the technology window is open, so it has a row to redraw. The donation
    // window gets the same technology 7, which later updates must match to reach it.
    GuildTechInfoData tech;
    tech.techId = 7;
    tech.value10 = 9;
    GuildHandler::GC_GUILD_TECH_LIST({tech});
    auto* donate = dynamic_cast<GuildTechUpgradeModule*>(
        world.modules->showModuleInLayer(module::kGuildTechUpgrade, LayerManager::PanelLayer()));
    ASSERT_NE(donate, nullptr);
    donate->setData(tech);
  }
  // Every reply that reaches one of those windows.
  void repliesThatWouldRedraw() {
    GuildHandler::GC_GUILD_EVENT_LIST(0, 1, {GuildEventData()});
    GuildHandler::GC_GUILD_FLAG_INFO({GuildFlagInfo()});
    // Id 7 is the one the donation window holds; an update for another technology would pass it by
    // and test nothing.
    GuildTechInfoData tech;
    tech.techId = 7;
    GuildHandler::GC_GUILD_TECH_LIST({tech});
    GuildHandler::GC_GUILD_TECH_UPDATE(tech);
    GuildHandler::GC_GUILD_MEMBER_LIST(kGuildId, {});
    // Dispatched directly to the listeners, since this is a client event and not a server reply.
    ResponderManager::dispatch<kEventGuildMemberCardClosed>();
  }
  // Callers let frames pass first, so that windows closed during a frame have been taken down
  // before the lookup.
  void expectGuildWindowsGone() {
    for (ModuleType type : GuildModel::kGuildModuleTypes) EXPECT_EQ(window(type), nullptr) << type;
  }
};

TEST_F(GuildTeardownTest, EveryGuildWindowFindsItsPathsWithAFilledModel) {
  ASSERT_NO_FATAL_FAILURE(openEverything());
  // Adds guild windows that openEverything leaves out, so their paths are looked up too.
  for (ModuleType type : {module::kGuildCreate, module::kGuildCardGive, module::kGuildTechInfo, module::kGuildHello,
                          module::kGuildList, module::kGuildInfo})
    ASSERT_NE(world.modules->showModuleInLayer(type, LayerManager::PanelLayer()), nullptr) << type;
  auto* guildWindow = dynamic_cast<GuildModule*>(window(module::kGuild));
  ASSERT_NE(guildWindow, nullptr);
  // The tour ends on tab 1, the info tab, whose own four tabs are then walked in the same way.
  for (int tab : {2, 3, 1}) guildWindow->showTab(tab);
  for (int tab : {2, 3, 4, 1}) guildWindow->getInfoTab()->showTab(tab);
  // Frames run before the missed paths are read, so lookups made during an update count as well.
  world.frames(3);
  EXPECT_EQ(missedPaths(), std::vector<std::string>{});
}

TEST_F(GuildTeardownTest, LeavingWhileTheGuildWindowsAreOpen) {
  ASSERT_NO_FATAL_FAILURE(openEverything());
  world.frames(2);
  guild.doQuit();
  // The first batch comes with no frame since doQuit, when the windows are closed but may still be
  // waiting to be freed. The second, further down, comes after they are gone.
  repliesThatWouldRedraw();
  world.frames(3);
  expectGuildWindowsGone();
  repliesThatWouldRedraw();
  // Leaving must not block a later guild: a new panel reply has to open the window again.
  GuildHandler::GC_OPEN_GUILD_PANEL(panel(0));
  world.frames(2);
  EXPECT_NE(window(module::kGuild), nullptr);
}

TEST_F(GuildTeardownTest, BeingExpelledWhileTheGuildWindowsAreOpen) {
  ASSERT_NO_FATAL_FAILURE(openEverything());
  GuildHandler::GC_GUILD_DISMISS_MEMBER(kSelf, "Me");
  // Read before the other replies, so the list holds what the dismissal alone produced.
  EXPECT_EQ(toasts(), std::vector<std::string>{"You were dismissed from the guild"});
  repliesThatWouldRedraw();
  world.frames(3);
  expectGuildWindowsGone();
  EXPECT_EQ(player.getHuman().guildId, 0);
  repliesThatWouldRedraw();
}

TEST_F(GuildTeardownTest, LeavingFromTheIntrosOwnDialog) {
  auto* guildWindow = dynamic_cast<GuildModule*>(openGuild(0));
  ASSERT_NE(guildWindow, nullptr);
  ASSERT_TRUE(tapIn(guildWindow->getInfoTab()->getIntroTab()->getContentRoot(), "btn_quit"));
  // The answer runs in a dialog that belongs to the intro tab, and it closes the very window that
  // holds this tab. The caller's owner is thus torn down during its own callback.
  ui.onYes();
  world.frames(3);
  expectGuildWindowsGone();
  // The server's confirmation arrives when the windows have already gone, and is followed by a
  // panel that opens them again.
  GuildHandler::GC_GUILD_QUIT(true);
  GuildHandler::GC_OPEN_GUILD_PANEL(panel(0));
  world.frames(1);
}

TEST_F(GuildTeardownTest, AnInvalidApplicantAfterItsCellWasReusedAndTheTabClosed) {
  auto* guildWindow = dynamic_cast<GuildModule*>(openGuild(8));
  ASSERT_NE(guildWindow, nullptr);
  guildWindow->getInfoTab()->showTab(4);
  std::vector<GuildApplicantData> many(3);
  // Ids 40, 41 and 42 with names A0, A1 and A2, one cell each.
  for (std::size_t i = 0; i < many.size(); ++i) {
    many[i].playerId = 40 + static_cast<long long>(i);
    many[i].name = "A" + std::to_string(i);
  }
  GuildHandler::GC_GUILD_APPLICANT_LIST(many);
  world.frames(1);
  // Cell 0 passes from applicant 40 to 42, and 41 is no longer listed. The notice for 41 must
  // therefore stay silent, while the one for 42 must name A2, whatever the cell showed before.
  GuildHandler::GC_GUILD_APPLICANT_LIST({many[2]});
  GuildHandler::GC_GUILD_APPLICANT_INVALID(41);
  world.frames(2);
  GuildHandler::GC_GUILD_APPLICANT_INVALID(42);
  EXPECT_EQ(toasts(), std::vector<std::string>{"A2 no longer applies"});
  guild.doQuit();
  world.frames(2);
  GuildHandler::GC_GUILD_APPLICANT_INVALID(42);
  // Reading the toasts does not clear them, so a count of 1 is still A2's: the notice after
  // leaving added none.
  EXPECT_EQ(toasts().size(), 1u);
}

}  // namespace
}  // namespace zarn
