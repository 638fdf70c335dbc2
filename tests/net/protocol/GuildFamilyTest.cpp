// The guild family: request bytes, what the replies read, and what the
// handlers store, open, send and raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GuildModel.h"
#include "data/PlayerModel.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/GuildCGMessage.h"
#include "net/protocol/GuildGCMessage.h"
#include "net/protocol/GuildHandler.h"
#include "net/protocol/GuildWire.h"
#include "net/protocol/HumanWire.h"
#include "net/protocol/ProtocolFixture.h"

namespace zarn {
namespace {

using test::EventRecorder;

// The int64 first, then an int when the event carries one.
std::string idArguments(int id, va_list args) {
  if (id == kEventGuildApplicantInvalid || id == kEventGuildDismissMember)
    return std::to_string(va_arg(args, long long));
  if (id == kEventGuildAppointPosition) {
    // The id has to leave the list before the int. Two va_arg calls within one + expression could
    // run in either order.
    const long long player = va_arg(args, long long);
    return std::to_string(player) + "|" + std::to_string(va_arg(args, int));
  }
  if (id == kEventGuildTechUpdate) return std::to_string(va_arg(args, int));
  return std::string();
}

// Typed as long long so that writing it to a body produces the eight bytes of an id.
constexpr long long kOwnId = 0x1001;

class GuildFamilyTest : public test::ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    // Handlers compare the id in a reply with this one, so replies that carry kOwnId concern the
    // player.
    player.getMutableHuman().playerId = kOwnId;
    // Stand-ins for the guild windows and the bag.
    std::vector<ModuleType> types(std::begin(GuildModel::kGuildModuleTypes),
                                  std::end(GuildModel::kGuildModuleTypes));
    // These two are not among the guild windows: the one shown to a player without a guild, and
    // one that a panel reply has to close.
    types.insert(types.end(), {GuildHandler::kNoGuildModule, 40});
    ui.install(types);
  }
  // Opened as the player would have it, then forgotten by the recorder.
  void openWindow(ModuleType type) {
    ASSERT_NE(testWorld.modules->showModule(type), nullptr) << type;
    ui.calls.clear();
  }
  static GuildData guildNamed(const std::string& name) {
    GuildData g;
    g.guildName = name;
    return g;
  }
  static GuildMemberData memberWith(long long id) {
    GuildMemberData m;
    m.playerId = id;
    return m;
  }

  PlayerModel player;
  GuildModel guild;
};

// Integers go out little-endian in the width of their type: the page is an int16, ids are int64.
// An empty string still takes its two length bytes, so the month card frame is 6 + 8 + 2 = 16
// bytes, 10 in hex.
TEST_F(GuildFamilyTest, RequestBytes) {
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  const Case cases[] = {
      {[] { GuildCGMessage::CG_CREATE_GUILD("ab", true); }, "0B 00 00 00 3B 07 02 00 61 62 01"},
      {[] { GuildCGMessage::CG_GUILD_LIST(2); }, "08 00 00 00 41 07 02 00"},
      {[] { GuildCGMessage::CG_QUERY_GUILD_BY_ID(0x0102030405060708LL); },
       "0E 00 00 00 45 07 08 07 06 05 04 03 02 01"},
      {[] { GuildCGMessage::CG_OPEN_GUILD_PANEL(); }, "06 00 00 00 49 07"},
      {[] { GuildCGMessage::CG_GUILD_APPOINT_POSITION(5, 3); },
       "12 00 00 00 5C 07 05 00 00 00 00 00 00 00 03 00 00 00"},
      {[] { GuildCGMessage::CG_GUILD_QUIT(); }, "06 00 00 00 60 07"},
      {[] { GuildCGMessage::CG_GUILD_APPLY_JOIN(9, "x"); },
       "11 00 00 00 62 07 09 00 00 00 00 00 00 00 01 00 78"},
      {[] { GuildCGMessage::CG_GUILD_STORE_BUY(-1); }, "0A 00 00 00 6F 07 FF FF FF FF"},
      {[] { GuildCGMessage::CG_GUILD_MEMBER_PRIVILEGE(); }, "06 00 00 00 74 07"},
      {[] { GuildCGMessage::CG_GUILD_EVENT_LIST(0); }, "08 00 00 00 77 07 00 00"},
      {[] { GuildCGMessage::CG_USE_GUILD_MONTH_CARD(1, ""); },
       "10 00 00 00 7B 07 01 00 00 00 00 00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(GuildFamilyTest, RegistrationOrderAndWhatRepliesRead) {
  // The registration order of the family, which does not follow the numbers; moving a message in
  // the list fails here.
  const short order[] = {1858, 1860, 1862, 1864, 1909, 1905, 1854, 1856, 1907, 1852, 1868, 1869, 1867, 1873,
                         1891, 1893, 1910, 1877, 1885, 1887, 1889, 1895, 1902, 1898, 1899, 1912, 1914};
  const std::vector<GCMessageInfo>& messages = GuildGCMessage::messages();
  ASSERT_EQ(messages.size(), std::size(order));
  for (std::size_t i = 0; i < messages.size(); ++i) EXPECT_EQ(messages[i].id, order[i]) << i;

  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  // In the 1912 row two int16 come first, then a count of 1 and an event of int32 3, the string
  // "a" and int64 4.
  const Case cases[] = {
      {1856, "01 07 00 00 00", "(true, 7)"},
      {1885, "05 00 00 00 00 00 00 00 02 00 00 00", "(5, 2)"},
      {1912, "01 00 02 00 01 00 00 00 03 00 00 00 01 00 61 04 00 00 00 00 00 00 00",
       "(1, 2, [{value1=3, text=\"a\", value3=4}])"},
      {1902,
       "09 00 00 00 01 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00",
       "(9, [{id=1, value2=2, value3=3, storePage=4, value5=5, value6=6}])"},
  };
  for (const Case& c : cases) EXPECT_EQ(test::readReply(c.id, c.body), c.read) << c.id;
}

TEST_F(GuildFamilyTest, PanelBodyRoundTripsInWireOrder) {
  // The sum below comes to 117 bytes. Fields left at their defaults still take their place: 2
  // bytes for an empty string, 4 for an empty list. A field added, dropped or resized changes the
  // total.
  GuildPanelData panel;
  panel.guildId = 0x77;
  panel.guildName = "Iron";
  panel.rightsMask = 0x6;
  panel.value29 = -3;
  // One position adds 12 bytes behind its list count, the 4 + 12 in the sum.
  panel.positions.resize(1);
  ByteArray body;
  writeWire(body, panel);
  // Ids and ints, two int64, five strings, the int16s, three lists, a bool.
  EXPECT_EQ(body.size(),
            8u + 4 + (2 + 4) + 2 + 2 + 4 + 8 + 2 + 2 + 2 * 2 + 4 * 2 + 2 * 3 + (4 + 12) + 4 + 4 + 1 + 4 * 9);
  GuildPanelData back;
  WireReader reader(body);
  // Fatal, since comparing a half-read panel would say nothing about the field order. The
  // comparison then goes through the rendered text, which lists the fields by name.
  ASSERT_TRUE(reader.read(back));
  EXPECT_EQ(renderWire(back), renderWire(panel));
}

TEST_F(GuildFamilyTest, GuildListStoresThePagingAndSearchesRaiseOnlyWhenFound) {
  EventRecorder events({kEventGuildListChanged, kEventQueryGuildByName, kEventQueryGuildById});
  // The casts matter: a plain int would write four bytes where the reply has an int16 and shift
  // the fields behind it. A second value of 21 makes three pages.
  deliverValues(1858, static_cast<short>(1), static_cast<short>(21), std::vector<GuildData>{guildNamed("a")});
  EXPECT_EQ(guild.getGuildList().size(), 1u);
  EXPECT_EQ(guild.getCurPage(), 1);
  EXPECT_EQ(guild.getPageCount(), 3);
  deliverValues(1860, std::vector<GuildData>{guildNamed("b"), guildNamed("c")});
  EXPECT_EQ(guild.getGuildList().size(), 2u);
  // An empty search result still replaces the list, so the old entries disappear.
  deliverValues(1862, std::vector<GuildData>{});
  EXPECT_TRUE(guild.getGuildList().empty());
  deliverValues(1860, std::vector<GuildData>{});
  // Each of the four replies raises the list change 200009, but just the search that found
  // something adds its own 1860.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"200009", "200009", "1860", "200009", "200009"}));
}

TEST_F(GuildFamilyTest, PanelOpensTheGuildWindowOnlyWhenItIsClosed) {
  EventRecorder events({kEventOpenGuildPanel});
  // Noted as a pending application, so that the panel reply can be seen to empty the list.
  guild.addApplyGuild("Steel");
  guild.openGuildRequest();
  GuildPanelData panel;
  panel.guildId = 0x55;
  panel.guildName = "Iron";
  panel.leaderName = "Rex";
  // 0xE contains both bits of 0x6, the mask checked after delivery.
  panel.rightsMask = 0xE;
  panel.totalContribution = 12;
  // An unrelated window is open, so the module list shows whether the reply closes it before the
  // guild window appears.
  openWindow(40);
  deliverValues(1869, panel);
  EXPECT_EQ(player.getHuman().guildId, 0x55);
  EXPECT_EQ(player.getHuman().guildName, "Iron");
  EXPECT_EQ(guild.leaderName, "Rex");
  EXPECT_EQ(guild.totalContribution, 12);
  EXPECT_TRUE(guild.selfPurviewMarkCheck(0x6));
  EXPECT_FALSE(guild.isInApplyList("Steel"));
  // Every other window closed first.
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"module|56"}));
  EXPECT_EQ(testWorld.modules->getModuleTypes(), std::vector<ModuleType>{56});
  EXPECT_TRUE(events.seen.empty());

  openWindow(GuildHandler::kGuildModule);
  ui.calls.clear();
  deliverValues(1869, panel);
  EXPECT_TRUE(ui.calls.empty());
  // With the window already open the reply raises the event instead of opening anything; with it
  // closed, the reverse happened above.
  EXPECT_EQ(events.seen, std::vector<std::string>{"1869"});
}

TEST_F(GuildFamilyTest, PanelAndNoGuildRepliesLiftTheRequestLimit) {
  connect();
  // One request puts two frames on the wire, the panel 1865 and the member privileges 1908.
  guild.openGuildRequest();
  EXPECT_EQ(sentFrames(2).size(), 2u);
  guild.openGuildRequest();  // within the limit
  deliverValues(1869, GuildPanelData());
  guild.openGuildRequest();
  // The call inside the limit sent nothing, so these two frames belong to the call made after the
  // panel reply.
  EXPECT_EQ(sentFrames(2).size(), 2u);

  // Set by hand so that the reply for a player without a guild can be seen to clear it.
  guild.m_arrowAtDailyReward = true;
  ui.calls.clear();
  deliverValues(1868);
  EXPECT_TRUE(log.contains("[GuildHandler]::GC_HAS_NOT_GUILD"));
  EXPECT_EQ(ui.calls, std::vector<std::string>{"panel|58"});
  EXPECT_FALSE(guild.m_arrowAtDailyReward);
  guild.openGuildRequest();
  EXPECT_EQ(sentFrames(2), (std::vector<std::string>{"06 00 00 00 49 07", "06 00 00 00 74 07"}));
}

// The 1852 reply has no body; its handler answers with the same two requests as openGuildRequest,
// 0x0749 = 1865 and 0x0774 = 1908.
TEST_F(GuildFamilyTest, CreatedGuildAsksForItsPanel) {
  connect();
  deliverValues(1852);
  EXPECT_EQ(sentFrames(2), (std::vector<std::string>{"06 00 00 00 49 07", "06 00 00 00 74 07"}));
}

TEST_F(GuildFamilyTest, AppointmentOfThePlayerRefreshesOnlyAnOpenGuildWindow) {
  connect();
  EventRecorder events({kEventGuildAppointPosition}, idArguments);
  deliverValues(1885, kOwnId, 3);  // window closed: nothing
  // The LL suffix makes this an eight-byte id on the wire. Another member's appointment raises the
  // event even while the window is closed.
  deliverValues(1885, 0x2002LL, 4);
  openWindow(GuildHandler::kGuildModule);
  deliverValues(1885, kOwnId, 3);
  // The first of the two appointments of the player sent nothing. The one with the window open
  // asks for the panel alone, without the privilege request, and raises no event.
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"06 00 00 00 49 07"});
  EXPECT_EQ(events.seen, std::vector<std::string>{"1885|8194|4"});
}

TEST_F(GuildFamilyTest, DismissalOfThePlayerOrOfAnotherMember) {
  EventRecorder events({kEventGuildDismissMember}, idArguments);
  guild.saveGuildMembers({memberWith(3), memberWith(4)});
  // 0x99 is in no member entry, so the list keeps its two members, yet the event still goes out
  // with 153.
  deliverValues(1887, 0x99LL, std::string("Ann"));  // not a member
  EXPECT_EQ(guild.getGuildMembers().size(), 2u);
  deliverValues(1887, 3LL, std::string("Bob"));
  ASSERT_EQ(guild.getGuildMembers().size(), 1u);
  EXPECT_EQ(guild.getGuildMembers()[0].playerId, 4);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1887|153", "1887|3"}));

  player.getMutableHuman().guildId = 8;
  // openWindow clears the recorded calls each time, so the count below starts after the last
  // window has opened.
  for (int type : GuildModel::kGuildModuleTypes) openWindow(type);
  deliverValues(1887, kOwnId, std::string("me"));
  EXPECT_EQ(player.getHuman().guildId, 0);
  EXPECT_EQ(ui.calls.size(), 10u);  // nine windows closed, then the toast
  EXPECT_EQ(ui.calls.back(), "notice|guild_dismiss_you_tip");
  // The player's own dismissal is shown by closing windows and a toast; the member event stays at
  // the two from before.
  EXPECT_EQ(events.seen.size(), 2u);
}

TEST_F(GuildFamilyTest, RefusalsKeepTheOldValueAndShowTheirToast) {
  EventRecorder events({kEventModifyGuildFlag, kEventModifyGuildApplyLevelLimit, kEventGuildQuit});
  guild.flag = 2;
  // Nonzero starting values, so a refusal that wrote its own 9 or 30, or reset the field, would be
  // noticed.
  guild.applyLevelLimit = 10;
  player.getMutableHuman().guildId = 5;
  player.getMutableHuman().guildName = "Iron";
  deliverValues(1856, false, 9);
  deliverValues(1907, false, 30);
  deliverValues(1889, false);
  deliverValues(1905, false);
  // Five replies but four toasts: 1905 shows its message for false and stays silent for true.
  deliverValues(1905, true);
  EXPECT_EQ(guild.flag, 2);
  EXPECT_EQ(guild.applyLevelLimit, 10);
  EXPECT_EQ(player.getHuman().guildId, 5);
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(ui.calls, (std::vector<std::string>{
                          "notice|guild_modify_flag_failed", "notice|guild_modify_apply_level_limit_failed",
                          "notice|guild_quit_failed", "notice|guild_search_not_exist"}));

  // The same three replies with true store their values, clear the player's guild id and name, and
  // raise one event each.
  deliverValues(1856, true, 9);
  deliverValues(1907, true, 30);
  deliverValues(1889, true);
  EXPECT_EQ(guild.flag, 9);
  EXPECT_EQ(guild.applyLevelLimit, 30);
  EXPECT_EQ(player.getHuman().guildId, 0);
  EXPECT_EQ(player.getHuman().guildName, "");
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1856", "1907", "1889"}));
}

TEST_F(GuildFamilyTest, AnApplicationLevelLimitOutside16BitsIsRefused) {
  EventRecorder events({1907});
  guild.applyLevelLimit = 10;
  // The wire carries an int32, while the accepted range is that of an int16. 32768 and -32769 are
  // the first values outside it on either side, which a plain narrowing would wrap to 32767's
  // opposite sign or back.
  for (int level : {70000, 32768, -32769}) deliverValues(1907, true, level);
  EXPECT_EQ(guild.applyLevelLimit, 10);
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(log.count("[GuildHandler] application level limit 70000 does not fit, the old one kept"), 1u);
  // The two limits of the range, 32767 and -32768, must still be accepted, and each raises the
  // event once.
  deliverValues(1907, true, 32767);
  EXPECT_EQ(guild.applyLevelLimit, 32767);
  deliverValues(1907, true, -32768);
  EXPECT_EQ(guild.applyLevelLimit, -32768);
  EXPECT_EQ(events.seen.size(), 2u);
}

TEST_F(GuildFamilyTest, TechnologyUpdateOverwritesOnlyAndAlwaysRaises) {
  EventRecorder events({kEventGuildTechList, kEventGuildTechUpdate}, idArguments);
  GuildTechInfoData fire;
  fire.techId = 4;
  fire.icon = "fire";
  deliverValues(1898, std::vector<GuildTechInfoData>{fire});
  GuildTechInfoData other;
  other.techId = 9;
  // No listed technology has id 9, so the update must not add an entry, though its event is raised
  // all the same.
  deliverValues(1899, other);
  EXPECT_EQ(guild.getTechList().size(), 1u);
  fire.value11 = 77;
  deliverValues(1899, fire);
  // The entry is found by techId 4 and overwritten with the new record, which brings in the 77.
  EXPECT_EQ(guild.getTechByid(4)->value11, 77);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1898", "1899|9", "1899|4"}));
}

TEST_F(GuildFamilyTest, StoresThatOtherRepliesMake) {
  EventRecorder events(
      {kEventGuildApplyJoin, kEventGuildApplicantInvalid, kEventOpenGuildManagePanel, kEventGuildImpeachPanel,
       kEventOpenGuildStore, kEventGuildEventList, kEventGetGuildMonthCard, kEventGuildMemberPrivilege,
       kEventGuildFlagInfo, kEventDrawGuildDailyBonus, kEventGuildApplicantList},
      idArguments);
  deliverValues(1891, std::string("Iron"));
  EXPECT_TRUE(guild.isInApplyList("Iron"));
  // Larger than 32 bits on purpose: 0x123456789 is 4886718345, and an id cut to an int would print
  // a different number.
  deliverValues(1910, 0x123456789LL);
  GuildManageData manage;
  manage.guildId = 0x31;
  manage.guildName = "Iron";
  manage.rightsMask = 1;
  manage.manageText = "m";
  deliverValues(1877, manage);
  // The management reply updates the player's own guild id as well as the guild model.
  EXPECT_EQ(player.getHuman().guildId, 0x31);
  EXPECT_EQ(guild.rightsMask, 1);
  EXPECT_EQ(guild.manageText, "m");
  deliverValues(1895, std::string("Old"), 5, std::string("t"));
  EXPECT_EQ(guild.impeachLeaderName, "Old");
  EXPECT_EQ(guild.impeachValue, 5);
  deliverValues(1902, 66, std::vector<GuildStoreItemData>(2));
  EXPECT_EQ(guild.contribution, 66);
  EXPECT_EQ(guild.getStoreItems().size(), 2u);
  // The second int16 is the one stored as eventValue; the 0 in front of it differs so that a
  // mix-up shows.
  deliverValues(1912, static_cast<short>(0), static_cast<short>(3), std::vector<GuildEventData>(1));
  EXPECT_EQ(guild.eventValue, 3);
  EXPECT_EQ(guild.getEventInfos().size(), 1u);
  deliverValues(1914, static_cast<short>(2));
  EXPECT_EQ(guild.guildMonthCardCount, 2);
  deliverValues(1909, std::vector<KeyValuePairIntData>(3));
  EXPECT_EQ(guild.getMemberPrivilegeList().size(), 3u);
  deliverValues(1854, std::vector<GuildFlagInfo>(4));
  EXPECT_EQ(guild.getGuildFlagInfos().size(), 4u);
  // Two lists of the same type, one and two entries long, so the size tells that the second is
  // kept as the item bonus.
  deliverValues(1867, std::vector<KeyValuePairIntData>(1), std::vector<KeyValuePairIntData>(2));
  EXPECT_EQ(guild.getItemBonus().size(), 2u);
  deliverValues(1873, std::vector<GuildApplicantData>(1));
  EXPECT_EQ(guild.getApplicantInfos().size(), 1u);
  deliverValues(1893, 5LL);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1891", "1910|4886718345", "1877", "1895", "1902", "1912",
                                                   "1914", "1909", "1854", "1867", "1873"}));
}

TEST_F(GuildFamilyTest, ContributionPropertiesReachTheGuildModel) {
  HumanInfoData human;
  human.playerId = kOwnId;
  // The human record goes first, and the property change that follows names the same player id.
  deliverValues(701, human);
  std::vector<KeyValuePairIntData> pairs(2);
  // Key 120 feeds the total contribution and key 121 the current one, so 500 and 70 must land in
  // different fields.
  pairs[0].key = 120;
  pairs[0].value = 500;
  pairs[1].key = 121;
  pairs[1].value = 70;
  deliverValues(707, static_cast<short>(1), kOwnId, pairs);
  EXPECT_EQ(guild.totalContribution, 500);
  EXPECT_EQ(guild.contribution, 70);
}

}  // namespace
}  // namespace zarn
