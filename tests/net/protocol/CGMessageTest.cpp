// The request pattern on a family of its own: a row gives the builder its
// parameters and its frame, a checked row keeps its hand-written guard, and
// the loopback game server reads a request back with the same row.
#include "net/protocol/CGMessage.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "net/protocol/ActivityCGMessage.h"
#include "net/protocol/BattleCGMessage.h"
#include "net/protocol/BoxCGMessage.h"
#include "net/protocol/BuildingCGMessage.h"
#include "net/protocol/CdCGMessage.h"
#include "net/protocol/ChargeCGMessage.h"
#include "net/protocol/ChatCGMessage.h"
#include "net/protocol/CloginCGMessage.h"
#include "net/protocol/CommonCGMessage.h"
#include "net/protocol/ExpeditionCGMessage.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/GameServerFixture.h"
#include "net/protocol/GuildCGMessage.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/ItemCGMessage.h"
#include "net/protocol/MailCGMessage.h"
#include "net/protocol/MissionCGMessage.h"
#include "net/protocol/PetCGMessage.h"
#include "net/protocol/PlayerCGMessage.h"
#include "net/protocol/PrizeCGMessage.h"
#include "net/protocol/QuestCGMessage.h"
#include "net/protocol/RankCGMessage.h"
#include "net/protocol/SampleCGMessage.h"
#include "net/protocol/SceneCGMessage.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/ShopmallCGMessage.h"
#include "net/protocol/SoldierCGMessage.h"
#include "net/protocol/TechCGMessage.h"
#include "net/protocol/VipCGMessage.h"
#include "platform/Log.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn {

// clang-format off
#define ZARN_PATTERN_CG_MESSAGES(X, CHECKED)                                     \
  X(9101, CG_EMPTY)                                                              \
  X(9102, CG_VALUES, short /*kind*/, const std::string& /*text*/, long long /*id*/) \
  X(9103, CG_LIST, int /*index*/, const std::vector<KeyValuePairIntData>& /*pairs*/) \
  CHECKED(9104, CG_POSITIVE, int /*count*/)
// clang-format on

ZARN_CG_REQUESTS(PatternRequests, ZARN_PATTERN_CG_MESSAGES)

class PatternCGMessage {
public:
  // Declares one static builder for each row of the table, the checked one included.
  ZARN_CG_MESSAGE_CLASS(ZARN_PATTERN_CG_MESSAGES)
};

// Supplies the bodies of the plain rows. A CHECKED row gets none here, so its body has to be
// written by hand, as CG_POSITIVE is below; without it the link would fail.
ZARN_CG_DEFINE_FAMILY(PatternCGMessage, PatternRequests, ZARN_PATTERN_CG_MESSAGES)

void PatternCGMessage::CG_POSITIVE(int count) {
  // Returns before anything is built, so a refused count leaves no partial frame behind. 1 is the
  // smallest count that goes out.
  if (count < 1) return;
  // The row is named as a type, so the id and the parameter types come from the table and cannot
  // drift from it.
  sendRequest<PatternRequests::CG_POSITIVE>(count);
}

// The builders keep the parameter types of the row; the description holds
// the values as they travel.
static_assert(std::is_same_v<decltype(&PatternCGMessage::CG_EMPTY), void (*)()>);
// The builder takes the string by const reference, while Args below holds a plain std::string: a
// decoded request has to own its values, as there is no caller's string to refer to.
static_assert(
    std::is_same_v<decltype(&PatternCGMessage::CG_VALUES), void (*)(short, const std::string&, long long)>);
static_assert(std::is_same_v<PatternRequests::CG_VALUES::Args, std::tuple<short, std::string, long long>>);
static_assert(
    std::is_same_v<PatternRequests::CG_LIST::Args, std::tuple<int, std::vector<KeyValuePairIntData>>>);
// The id in the row's first column is a compile-time constant.
static_assert(PatternRequests::CG_LIST::kId == 9103);

namespace {

using test::GameServerTest;

KeyValuePairIntData pair(int key, int value) {
  KeyValuePairIntData out;
  out.key = key;
  out.value = value;
  return out;
}

// Some tests use the fixture with connect() and look at raw frames, others with connectToGame(),
// where the loopback server decodes the requests.
class RequestPatternTest : public GameServerTest {};

TEST_F(RequestPatternTest, ARowsBuilderSendsItsIdAndValuesInOrder) {
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  // 9101 is 0x238D, sent as 8D 23. CG_VALUES has 6 header bytes, 2 for the short, 2 + 2 for "hi"
  // and 8 for the long long: 20, or 14 in hex. CG_LIST has 6 + 4 for the index, 4 for the count
  // and 8 for one pair: 22, or 16.
  const Case cases[] = {
      {[] { PatternCGMessage::CG_EMPTY(); }, "06 00 00 00 8D 23"},
      {[] { PatternCGMessage::CG_VALUES(-2, "hi", 7); },
       "14 00 00 00 8E 23 FE FF 02 00 68 69 07 00 00 00 00 00 00 00"},
      {[] { PatternCGMessage::CG_LIST(1, {pair(3, 4)}); },
       "16 00 00 00 8F 23 01 00 00 00 01 00 00 00 03 00 00 00 04 00 00 00"},
      {[] { PatternCGMessage::CG_POSITIVE(5); }, "0A 00 00 00 90 23 05 00 00 00"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(RequestPatternTest, ACheckedRowsGuardStillRefuses) {
  connect();
  PatternCGMessage::CG_POSITIVE(0);
  // Serves as a marker: if the refused request had gone out, its frame would come before this one.
  // That proves the absence without waiting for a timeout.
  PatternCGMessage::CG_EMPTY();
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"06 00 00 00 8D 23"});
}

// Repair, production, purchase, sale and use: a negative amount or count
// would hand resources, units or goods back; it never leaves the client.
TEST_F(RequestPatternTest, NoRequestCarryingAnAmountIsSentWithANegativeOne) {
  connect();
  // Each row pairs a refused call with an accepted call of the same request, so a guard that
  // refuses everything fails as well.
  struct Case {
    const char* name;
    void (*negative)();
    void (*allowed)();
    short id;
  };
  // The accepted values sit at or near the limit where they can: CG_SOLDIER_UP_ARRAY must let 0
  // through, so its guard may only refuse what is below zero. -2147482648 checks a value close to
  // the lowest int, not just -1.
  const Case cases[] = {
      {"CG_REPAIR_DEFENSE", [] { BuildingCGMessage::CG_REPAIR_DEFENSE(30, -2147482648); },
       [] { BuildingCGMessage::CG_REPAIR_DEFENSE(30, 1); }, 808},
      {"CG_EXPEDITION_SHOP_BUY", [] { ExpeditionCGMessage::CG_EXPEDITION_SHOP_BUY(4, -1); },
       [] { ExpeditionCGMessage::CG_EXPEDITION_SHOP_BUY(4, 1); }, 4161},
      {"CG_BUY_SHOPMALL_ITEM", [] { ShopmallCGMessage::CG_BUY_SHOPMALL_ITEM(7, -3); },
       [] { ShopmallCGMessage::CG_BUY_SHOPMALL_ITEM(7, 3); }, 1753},
      {"CG_MISSION_SWEEPING", [] { MissionCGMessage::CG_MISSION_SWEEPING(2, -10); },
       [] { MissionCGMessage::CG_MISSION_SWEEPING(2, 10); }, 3168},
      {"CG_SOLDIER_UP_ARRAY", [] { SoldierCGMessage::CG_SOLDIER_UP_ARRAY(9, 1, 0, -5); },
       [] { SoldierCGMessage::CG_SOLDIER_UP_ARRAY(9, 1, 0, 0); }, 3277},
      {"CG_SOLDIER_CHANGE_ARRAY", [] { SoldierCGMessage::CG_SOLDIER_CHANGE_ARRAY(9, 1, 0, -5); },
       [] { SoldierCGMessage::CG_SOLDIER_CHANGE_ARRAY(9, 1, 0, 5); }, 3281},
      {"CG_DESTROY_INJURY_SOLDIER", [] { SoldierCGMessage::CG_DESTROY_INJURY_SOLDIER(9, -1); },
       [] { SoldierCGMessage::CG_DESTROY_INJURY_SOLDIER(9, 1); }, 3297},
      {"CG_MAKE_SOLDER", [] { SoldierCGMessage::CG_MAKE_SOLDER(10101, -1); },
       [] { SoldierCGMessage::CG_MAKE_SOLDER(10101, 1); }, 3258},
      {"CG_SELL_SOLDIER", [] { SoldierCGMessage::CG_SELL_SOLDIER(9, -1); },
       [] { SoldierCGMessage::CG_SELL_SOLDIER(9, 1); }, 3293},
      {"CG_REPAIR_INJURY_SOLDIER", [] { SoldierCGMessage::CG_REPAIR_INJURY_SOLDIER(9, -1); },
       [] { SoldierCGMessage::CG_REPAIR_INJURY_SOLDIER(9, 1); }, 3295},
      {"CG_PET_ALLOCATE_EXP", [] { PetCGMessage::CG_PET_ALLOCATE_EXP(9, -1); },
       [] { PetCGMessage::CG_PET_ALLOCATE_EXP(9, 1); }, 964},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each row, so exactly one line is expected from each refusal, and it has to
    // name the request.
    plat::LogCapture log;
    c.negative();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.name), std::string::npos) << log.lines()[0];
    c.allowed();
    const std::vector<std::string> frames = sentFrames(1);
    // The allowed request is the first frame to show up, so the id check below would catch a
    // negative one sent ahead of it.
    ASSERT_EQ(frames.size(), 1u) << "only the allowed one";
    // The id travels low byte first: 808 is 0x0328 and becomes 28 03.
    const char id[2] = {static_cast<char>(c.id & 0xff), static_cast<char>(c.id >> 8)};
    // In the hex text each byte takes two digits and a space, so the four length bytes fill 12
    // characters and the two id bytes the next 5.
    EXPECT_EQ(frames[0].substr(12, 5), test::hexOf(id, 2));
  }
}

TEST_F(RequestPatternTest, TheServerReadsARequestWithItsRow) {
  std::vector<std::string> seen;
  // The row decides the handler's parameters, so a handler that does not fit the row does not
  // compile. The handlers are in place before the client connects.
  peer.on<PatternRequests::CG_VALUES>(
      [&](loopback::LoopbackGameServer&, short kind, const std::string& text, long long id) {
        seen.push_back(std::to_string(kind) + " " + text + " " + std::to_string(id));
      });
  peer.on<PatternRequests::CG_LIST>(
      [&](loopback::LoopbackGameServer&, int index, const std::vector<KeyValuePairIntData>& pairs) {
        seen.push_back(std::to_string(index) + " " + renderWire(pairs));
      });
  peer.on<PatternRequests::CG_EMPTY>([&](loopback::LoopbackGameServer&) { seen.push_back("empty"); });
  ASSERT_NO_FATAL_FAILURE(connectToGame());
  // The id needs more than 32 bits, so a decoder that cut it to an int would not give 4886718345.
  PatternCGMessage::CG_VALUES(-2, "hi", 0x123456789LL);
  PatternCGMessage::CG_LIST(4, {pair(1, 2), pair(3, 4)});
  PatternCGMessage::CG_EMPTY();
  // The requests cross a socket, so the loop runs until the server has handled all three; their
  // order is checked afterwards.
  ASSERT_TRUE(runUntil([&] { return seen.size() == 3; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"-2 hi 4886718345", "4 [{key=1, value=2}, {key=3, value=4}]",
                                            "empty"}));
}

TEST(RequestDecodingTest, ABodyThatDoesNotHoldTheRowOrAnotherIdReadsAsNothing) {
  ByteArray whole;
  // Only the id is passed here, not the row, so the arguments are given the row's exact types. A
  // plain 3 would be an int and not the short the row reads.
  buildRequest(whole, 9102, static_cast<short>(3), std::string("abc"), 9LL);
  loopback::Frame frame;
  frame.id = 9102;
  // The first 6 bytes are length and id, which a Frame keeps in fields of its own. The body is the
  // remaining 15 bytes: 2 for the short, 2 + 3 for the text, 8 for the id.
  frame.body.assign(whole.getData() + 6, whole.size() - 6);
  // The length covers the whole frame, header included, and not just the body.
  frame.length = static_cast<int>(whole.size());

  const auto values = loopback::readRequest<PatternRequests::CG_VALUES>(frame);
  ASSERT_TRUE(values.has_value());
  EXPECT_EQ(*values, std::make_tuple(short{3}, std::string("abc"), 9LL));

  // The frame's id is 9102 and this row is 9103, so the result is empty and not a misread list.
  EXPECT_FALSE(loopback::readRequest<PatternRequests::CG_LIST>(frame).has_value());
  loopback::Frame cut = frame;
  // One byte short: the last value has 7 of its 8 bytes left, and the whole request is refused
  // instead of being returned in part.
  cut.body.pop_back();
  EXPECT_FALSE(loopback::readRequest<PatternRequests::CG_VALUES>(cut).has_value());
  // A list whose count the body cannot hold.
  loopback::Frame list;
  list.id = 9103;
  // Index 1, then a count of 5 with no pairs behind it, where 40 bytes would be needed. The
  // explicit size 8 is required because the text contains zero bytes, at which the constructor
  // would otherwise stop.
  list.body = std::string("\x01\x00\x00\x00\x05\x00\x00\x00", 8);
  EXPECT_FALSE(loopback::readRequest<PatternRequests::CG_LIST>(list).has_value());
}

TEST(RequestRowsTest, TheCatalogueListsEachRequestIdOnceAndNoneIsAReplyId) {
  // The id arrays have different lengths, so each is held as a pointer with its count, which lets
  // one loop walk them all.
  struct Family {
    const char* name;
    const short* ids;
    std::size_t count;
  };
  const Family families[] = {
      {"Activity", ActivityRequests::kIds, std::size(ActivityRequests::kIds)},
      {"Battle", BattleRequests::kIds, std::size(BattleRequests::kIds)},
      {"Box", BoxRequests::kIds, std::size(BoxRequests::kIds)},
      {"Building", BuildingRequests::kIds, std::size(BuildingRequests::kIds)},
      {"Cd", CdRequests::kIds, std::size(CdRequests::kIds)},
      {"Charge", ChargeRequests::kIds, std::size(ChargeRequests::kIds)},
      {"Chat", ChatRequests::kIds, std::size(ChatRequests::kIds)},
      {"Clogin", CloginRequests::kIds, std::size(CloginRequests::kIds)},
      {"Common", CommonRequests::kIds, std::size(CommonRequests::kIds)},
      {"Expedition", ExpeditionRequests::kIds, std::size(ExpeditionRequests::kIds)},
      {"Guild", GuildRequests::kIds, std::size(GuildRequests::kIds)},
      {"Human", HumanRequests::kIds, std::size(HumanRequests::kIds)},
      {"Item", ItemRequests::kIds, std::size(ItemRequests::kIds)},
      {"Mail", MailRequests::kIds, std::size(MailRequests::kIds)},
      {"Mission", MissionRequests::kIds, std::size(MissionRequests::kIds)},
      {"Pet", PetRequests::kIds, std::size(PetRequests::kIds)},
      {"Player", PlayerRequests::kIds, std::size(PlayerRequests::kIds)},
      {"Prize", PrizeRequests::kIds, std::size(PrizeRequests::kIds)},
      {"Quest", QuestRequests::kIds, std::size(QuestRequests::kIds)},
      {"Rank", RankRequests::kIds, std::size(RankRequests::kIds)},
      {"Sample", SampleRequests::kIds, std::size(SampleRequests::kIds)},
      {"Scene", SceneRequests::kIds, std::size(SceneRequests::kIds)},
      {"Shopmall", ShopmallRequests::kIds, std::size(ShopmallRequests::kIds)},
      {"Soldier", SoldierRequests::kIds, std::size(SoldierRequests::kIds)},
      {"Tech", TechRequests::kIds, std::size(TechRequests::kIds)},
      {"Vip", VipRequests::kIds, std::size(VipRequests::kIds)},
  };
  std::map<short, std::string> owner;
  std::size_t total = 0;
  for (const Family& family : families) {
    for (std::size_t i = 0; i < family.count; ++i) {
      const short id = family.ids[i];
      ++total;
      // emplace leaves an existing entry alone, so on a duplicate owner[id] still names the family
      // that had the id first, and the message shows both.
      EXPECT_TRUE(owner.emplace(id, family.name).second)
          << id << " in " << family.name << " and " << owner[id];
      // Requests and replies share one id space, so an id found in the reply table means a clash
      // between the two directions.
      EXPECT_EQ(findGCMessageInfo(id), nullptr) << id << " is a reply id too";
    }
  }
  // The catalogue's builders; the ping of the transport is not a family's.
  EXPECT_EQ(total, 217u);
}

}  // namespace
}  // namespace zarn
