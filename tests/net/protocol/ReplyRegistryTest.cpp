// Every reply and push of the protocol has exactly one registered parser,
// under its own name, and every family is in the registry.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "net/protocol/GCMessage.h"
#include "net/protocol/GCMessageFamilies.h"

namespace zarn {
namespace {

// Holds the protocol's reply table as the test knows it and compares it with the live registry
// from both sides. One test walks the table and looks each id up through findGCMessageInfo, which
// proves that nothing is missing or misnamed. Another walks the registry family by family and
// looks each id up in the table, which proves that nothing extra or doubled is registered. Two
// more pin the families themselves: their number, order, function pointers and parser counts. A
// new reply therefore needs a row in kReplies and a higher count in kCounts, and a new family also
// needs a new expected total.
struct ReplyId {
  // Has the same type as the elements of the sets in the last test, so no id is narrowed on its
  // way in. The highest id in the table, 4162, fits with ample room.
  short id;
  // Points at a string literal, which lives as long as the program, so rows can be copied or
  // referenced freely. Two equal names may still have different addresses, so compare the
  // characters and not the pointers.
  const char* name;
};

// The protocol's replies, family by family.
// clang-format off
const ReplyId kReplies[] = {
    {502, "GC_SYSTEM_MESSAGE"},
    {503, "GC_WAITING_START"},
    {504, "GC_WAITING_OVER"},
    {507, "GC_PING"},
    {510, "GC_HANDSHAKE"},
    {511, "GC_SHOW_OPTION_DLG"},
    {515, "GC_GAME_SETTINGS"},
    {516, "GC_BIG_TRUMPET"},
    {517, "GC_GAME_LOGIC_ERROR"},
    {519, "GC_GAME_NOTICE"},
    {521, "GC_CLIENT_CRASH_INFO_RES"},
    {525, "GC_SHOW_DLG"},
    {526, "GC_CURRENCY_GOT_INFO"},
    {527, "GC_OFFON_LIST"},
    {529, "GC_CONTACT_INFO"},
    {602, "GC_PLAYER_LOGIN"},
    {605, "GC_ROLE_LIST"},
    {607, "GC_CREATE_ROLE"},
    {609, "GC_SELECT_ROLE"},
    {613, "GC_SCENE_INFO"},
    {614, "GC_SCENE_INFO_UPDATE"},
    {616, "GC_ENTER_SCENE"},
    {617, "GC_FAILED_MSG"},
    {618, "GC_NOTIFY_EXCEPTION"},
    {701, "GC_HUMAN_DETAIL_INFO"},
    {707, "GC_PROPERTY_CHANGED_NUMBER"},
    {708, "GC_PROPERTY_CHANGED_STRING"},
    {712, "GC_GET_OPENED_FUNC_LIST"},
    {718, "GC_OTHER_ROLE_INFO"},
    {720, "GC_COLLECT_SALARY"},
    {722, "GC_LOAD_NEWBIE_GUIDE_DATA"},
    {724, "GC_SAVE_NEWBIE_GUIDE_DATA"},
    {731, "GC_RESOURCE_OVERALL_INFO"},
    {732, "GC_SPECIAL_GUIDE_TRIGGERED"},
    {802, "GC_SHOW_BUILDING_LIST"},
    {803, "GC_BUILDING_UPDATE"},
    {809, "GC_REPAIR_DEFENSE"},
    {811, "GC_REPAIR_CITY_DURATION"},
    {812, "GC_BUILDING_CD_UPDATE"},
    {814, "GC_LEVY_RESOURCE_INFO"},
    {816, "GC_LEVY_RESOURCE"},
    {851, "GC_CD_QUEUE_INFO"},
    {852, "GC_CD_QUEUE_UPDATE"},
    {3255, "GC_SOLDIER_UP_ACCESS"},
    {3257, "GC_SOLDIER_UP_RANK"},
    {3259, "GC_MAKE_SOLDER"},
    {3261, "GC_RESEARCH_SOLDER"},
    {3263, "GC_SOLDIER_SAVE_ARRAYS"},
    {3265, "GC_SOLDIER_UPGRADE_SKILL"},
    {3272, "GC_SOLDIER_LIST"},
    {3273, "GC_SOLDIER_UPDATE"},
    {3274, "GC_SOLDIER_NUM_UPDATE"},
    {3275, "GC_ARRAY_LIST"},
    {3276, "GC_ARRAY_UPDATE"},
    {3278, "GC_SOLDIER_UP_ARRAY"},
    {3280, "GC_SOLDIER_DOWN_ARRAY"},
    {3282, "GC_SOLDIER_CHANGE_ARRAY"},
    {3284, "GC_SOLDIER_MOVE_ARRAY"},
    {3286, "GC_CREW_UP_ARRAY"},
    {3288, "GC_CREW_DOWN_ARRAY"},
    {3291, "GC_ARRAY_SET_MAIN"},
    {3294, "GC_SELL_SOLDIER"},
    {3296, "GC_REPAIR_INJURY_SOLDIER"},
    {3298, "GC_DESTROY_INJURY_SOLDIER"},
    {3299, "GC_AIR_FORCE_LIST"},
    {3300, "GC_AIR_FORCE_UPDATE"},
    {3301, "GC_AIR_FORCE_SELECT_UPDATE"},
    {3303, "GC_AIR_FORCE_UPGRADE"},
    {3305, "GC_AIR_FORCE_SELECT"},
    {3306, "GC_SOLDIER_TMPL_LIST"},
    {952, "GC_PET_LIST"},
    {953, "GC_PET_INFO"},
    {955, "GC_PET_DETAIL_INFO"},
    {959, "GC_PET_TRAINING_LIST"},
    {965, "GC_PET_ARRAY_UPDATE"},
    {1251, "GC_ITEM_UPDATE"},
    {1253, "GC_RESET_CAPACITY"},
    {1254, "GC_SWAP_ITEM"},
    {1255, "GC_BAG_UPDATE"},
    {1257, "GC_REMOVE_ITEM"},
    {1259, "GC_USE_GETALL"},
    {1265, "GC_WEAR_EQUIP"},
    {1266, "GC_BATCH_ITEM_UPDATE"},
    {1267, "GC_ITEM_COMPOUND"},
    {2452, "GC_TECH_LIST"},
    {2453, "GC_TECH_UPDATE"},
    {4051, "GC_BATTLE_START"},
    {4054, "GC_BATTLE_RESULT"},
    {1752, "GC_SHOW_SHOPMALL_LIST"},
    {1754, "GC_BUY_SHOPMALL_ITEM"},
    {1756, "GC_MYSTICAL_SHOP_PANEL"},
    {1759, "GC_BUY_MYSTICAL_SHOP_ITEM"},
    {3452, "GC_CHARGE_GRADE"},
    {3454, "GC_GET_FC_BONUS"},
    {3456, "GC_CHARGE_REQUEST"},
    {3752, "GC_VIP_INFO"},
    {3755, "GC_VIP_PRIVILEGE"},
    {3757, "GC_VIP_SHOP"},
    {3759, "GC_BUY_VIP_SHOP_ITEM"},
    {2152, "GC_USER_PRIZE_LIST"},
    {2154, "GC_USER_PRIZE_GET"},
    {2155, "GC_PRIZE_EXIST"},
    {2252, "GC_SHOW_CLOGIN_PANEL"},
    {2254, "GC_OPEN_CLOGIN_BOX"},
    {2256, "GC_REFRESH_CLOGIN_LOG"},
    {3952, "GC_GACHA_INFO"},
    {3954, "GC_GACHA_RESULT"},
    {1054, "GC_CHAT_MSG"},
    {1056, "GC_VOICE_CHAT"},
    {1062, "GC_BLACK_LIST"},
    {1066, "GC_ADDRESSBOOK_LIST"},
    {1152, "GC_WORLD_INFO"},
    {1154, "GC_CITY_MOVE_IN"},
    {1156, "GC_CITY_PLAYER_LIST"},
    {1158, "GC_CITY_MINE_LIST"},
    {1166, "GC_REVENGE_LIST"},
    {1160, "GC_WM_BONUS_LIST"},
    {1169, "GC_SCOUT_PLAYER"},
    {1171, "GC_SCOUT_MINE"},
    {1172, "GC_CITY_PLAYER_UPDATE"},
    {1173, "GC_CITY_MINE_UPDATE"},
    {1174, "GC_ATTACK_MINE_SUCCESS"},
    {1176, "GC_WORLD_WAR_INFO"},
    {1178, "GC_WORLD_WAR_HUMAN_RANK"},
    {1180, "GC_WORLD_WAR_GUILD_RANK"},
    {1858, "GC_GUILD_LIST"},
    {1860, "GC_QUERY_GUILD_BY_NAME"},
    {1862, "GC_QUERY_GUILD_BY_ID"},
    {1864, "GC_GUILD_MEMBER_LIST"},
    {1909, "GC_GUILD_MEMBER_PRIVILEGE"},
    {1905, "GC_SEARCH_GUILD"},
    {1854, "GC_GUILD_FLAG_INFO"},
    {1856, "GC_MODIFY_GUILD_FLAG"},
    {1907, "GC_MODIFY_GUILD_APPLY_LEVEL_LIMIT"},
    {1852, "GC_CREATE_GUILD"},
    {1868, "GC_HAS_NOT_GUILD"},
    {1869, "GC_OPEN_GUILD_PANEL"},
    {1867, "GC_DRAW_GUILD_DAILY_BONUS"},
    {1873, "GC_GUILD_APPLICANT_LIST"},
    {1891, "GC_GUILD_APPLY_JOIN"},
    {1893, "GC_GUILD_APPLY_JOIN_CANCEL"},
    {1910, "GC_GUILD_APPLICANT_INVALID"},
    {1877, "GC_OPEN_GUILD_MANAGE_PANEL"},
    {1885, "GC_GUILD_APPOINT_POSITION"},
    {1887, "GC_GUILD_DISMISS_MEMBER"},
    {1889, "GC_GUILD_QUIT"},
    {1895, "GC_GUILD_IMPEACH_PANEL"},
    {1902, "GC_OPEN_GUILD_STORE"},
    {1898, "GC_GUILD_TECH_LIST"},
    {1899, "GC_GUILD_TECH_UPDATE"},
    {1912, "GC_GUILD_EVENT_LIST"},
    {1914, "GC_GET_GUILD_MONTH_CARD"},
    {3852, "GC_ACTIVITY_LIST"},
    {3853, "GC_ACTIVITY_UPDATE"},
    {3855, "GC_TOKEN_ACTIVITY_INFO"},
    {3857, "GC_DRAW_ACTIVITY_TOKEN"},
    {3859, "GC_ACTIVITY_INFO"},
    {3862, "GC_SIGN_DAILY"},
    {3867, "GC_DAILY_ONLINE_BOX_INFO"},
    {3875, "GC_MERIT_ACTIVITY_INFO"},
    {3864, "GC_FIRST_CHARGE_INFO"},
    {3880, "GC_LIFE_LONG_CARD_INFO"},
    {3883, "GC_INVEST_LEVELUP_INFO"},
    {3885, "GC_INVEST_POWERUP_INFO"},
    {3891, "GC_LIMITED_EXPEND_INFO"},
    {3893, "GC_LIMITED_CHARGE_INFO"},
    {3869, "GC_MONTH_CARD_INFO"},
    {3872, "GC_GUILD_MONTH_CARD_INFO"},
    {3887, "GC_MISSION_STAR_RANK_INFO"},
    {3889, "GC_MISSION_STAR_RANK_LIST"},
    {3152, "GC_MISSION_MAP_LIST"},
    {3154, "GC_MISSION_MAP_INFO"},
    {3156, "GC_MISSION_NPC_LIST"},
    {3163, "GC_MISSION_NPC"},
    {3158, "GC_MISSION_ATTACKEND"},
    {3169, "GC_MISSION_SWEEPING"},
    {3164, "GC_MISSION_CITY_AWARD"},
    {3162, "GC_MISSION_MAP_AWARD"},
    {3166, "GC_MISSION_BUY_CHALLENGE_TIME"},
    {3170, "GC_MISSION_CITY_PASS"},
    {3172, "GC_MISSION_STATE"},
    {4152, "GC_EXPEDITION_INFO"},
    {4154, "GC_EXPEDITION_RESET"},
    {4158, "GC_EXPEDITION_TAKE_BONUS"},
    {4160, "GC_EXPEDITION_SHOW_SHOP"},
    {4162, "GC_EXPEDITION_SHOP_BUY"},
    {1452, "GC_GROWUP_QUEST_LIST"},
    {1453, "GC_GROWUP_QUEST_UPDATE"},
    {1454, "GC_REMOVE_QUEST"},
    {1458, "GC_DAILY_QUEST_LIST"},
    {1459, "GC_DAILY_QUEST_UPDATE"},
    {1462, "GC_ACTIVITY_QUEST_LIST"},
    {1463, "GC_ACTIVITY_QUEST_UPDATE"},
    {1363, "GC_OPEN_MAIL_PANEL"},
    {1352, "GC_MAIL_LIST"},
    {1355, "GC_READ_MAIL"},
    {1357, "GC_SEND_MAIL"},
    {1359, "GC_DEL_MAIL"},
    {2652, "GC_HUMAN_RANKING_LIST"},
    {2654, "GC_SELF_RANKING"},
    {2656, "GC_HUMAN_RANKING_SEARCH_NO_EXIST"},
    {2658, "GC_GUILD_RANKING_LIST"},
    {2660, "GC_GUILD_RANKING_SEARCH_NO_EXIST"},
    {2662, "GC_HUMAN_TOTAL_STARS_RANKING_LIST"},
    {2664, "GC_HUMAN_DEV_DEGREE_RANKING_LIST"},
    {2666, "GC_GUILD_DEV_DEGREE_RANKING_LIST"},
    {2668, "GC_GUILD_3_DAYS_DEV_DEGREE_RANKING_LIST"},
};
// clang-format on

TEST(ReplyRegistryTest, EveryFamilyIsRegistered) {
  // A wrong total ends the test here. The total has to be changed by hand together with kCounts
  // below, so a family cannot join or leave the registry unnoticed.
  ASSERT_EQ(kGCMessageFamilyCount, 25u);
  // Non-fatal checks inside the loop let one run name each family that has a null pointer, instead
  // of stopping at the first.
  for (std::size_t i = 0; i < kGCMessageFamilyCount; ++i) {
    EXPECT_NE(kGCMessageFamilies[i].collectObservers, nullptr) << kGCMessageFamilies[i].name;
    // A null here is reported only by this test. The other loops over the families step past such
    // an entry so that they don't call through it.
    EXPECT_NE(kGCMessageFamilies[i].messages, nullptr) << kGCMessageFamilies[i].name;
  }
}

// How many parsers each family registers, in registration order.
TEST(ReplyRegistryTest, EachFamilyRegistersItsParsersInOrder) {
  // The position of a row matters, because row i is compared with registry entry i. Swapping two
  // families in the registry fails on both names even if their counts agree. The counts add up to
  // 207, the number of rows in kReplies. That table's own order is free: it lists Cd before
  // Soldier, while the registry has Soldier fifth and Cd eighth.
  const std::pair<const char*, std::size_t> kCounts[] = {
      {"Common", 15},  {"Player", 9}, {"Human", 10},     {"Mission", 11}, {"Soldier", 27},
      {"Building", 7}, {"Scene", 14}, {"Cd", 2},         {"Battle", 2},   {"Pet", 5},
      {"Item", 9},     {"Tech", 2},   {"Guild", 27},     {"Quest", 7},    {"Chat", 4},
      {"Shopmall", 4}, {"Vip", 4},    {"Clogin", 3},     {"Mail", 5},     {"Activity", 18},
      {"Charge", 3},   {"Rank", 9},   {"Expedition", 5}, {"Prize", 3},    {"Box", 2},
  };
  // Must be fatal, since the loop indexes kCounts with the registry's count. With 26 families and
  // 25 rows, the last pass would read beyond the end of the array.
  ASSERT_EQ(kGCMessageFamilyCount, std::size(kCounts));
  for (std::size_t i = 0; i < kGCMessageFamilyCount; ++i) {
    // Compares the text. EXPECT_EQ on two char pointers would compare addresses and could fail for
    // equal names.
    EXPECT_STREQ(kGCMessageFamilies[i].name, kCounts[i].first);
    // Calling a null function pointer would crash the whole test program and hide the results of
    // the tests after it.
    if (!kGCMessageFamilies[i].messages) continue;
    // Only the number of parsers is compared here. Which ids they serve is settled by the two
    // tests below, so exchanging one parser for another within a family shows up there and not
    // here.
    EXPECT_EQ(kGCMessageFamilies[i].messages().size(), kCounts[i].second) << kCounts[i].first;
  }
}

// Goes from the table to the registry. It catches a parser that was dropped or registered under a
// different id or name, but it cannot see additional registrations, which is the job of the next
// test.
TEST(ReplyRegistryTest, EveryReplyIdHasItsParser) {
  for (const ReplyId& reply : kReplies) {
    const GCMessageInfo* info = findGCMessageInfo(reply.id);
    // Fatal because the next lines dereference info. The first id without an entry therefore ends
    // the test, and later gaps appear only once that one is closed.
    ASSERT_NE(info, nullptr) << reply.id << " " << reply.name;
    EXPECT_STREQ(info->name, reply.name) << reply.id;
    // An entry can be found by its id and carry the right name while its parser pointer is null,
    // so the pointer gets a check of its own.
    EXPECT_NE(info->parser, nullptr) << reply.id;
  }
}

// Goes from the registry to the table. Together with the test above, it makes the two sets of ids
// equal, not merely overlapping.
TEST(ReplyRegistryTest, TheRegistryHoldsNoOtherIdAndNoIdTwice) {
  // Built from the table alone, before the registry is read. A set keeps one copy of each id, so a
  // row entered twice in kReplies would not raise its size.
  std::set<short> known;
  for (const ReplyId& reply : kReplies) known.insert(reply.id);
  // Shared by all families and not reset inside the loop, so an id registered in two different
  // families counts as a repeat just like one registered twice in the same family.
  std::set<short> seen;
  for (std::size_t i = 0; i < kGCMessageFamilyCount; ++i) {
    if (!kGCMessageFamilies[i].messages) continue;
    for (const GCMessageInfo& message : kGCMessageFamilies[i].messages()) {
      // Names the id and the message when the registry has something the table lacks. Adding a
      // parser without a kReplies row fails here.
      EXPECT_TRUE(known.count(message.id)) << message.id << " " << message.name;
      // insert() returns a pair whose second member is false if the id was already in the set. On
      // the second registration of 502, say, nothing is inserted and the check fails with that id.
      EXPECT_TRUE(seen.insert(message.id).second) << "twice: " << message.id;
    }
  }
  // Closes the remaining gap. If each registered id is known, equal sizes mean that no known id
  // was left out. With one parser gone, seen would hold 206 ids against 207 in known. A family
  // skipped for a null pointer shows up here in the same way.
  EXPECT_EQ(seen.size(), known.size());
}

}  // namespace
}  // namespace zarn
