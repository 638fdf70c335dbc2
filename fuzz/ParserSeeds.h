// Seed bodies for every reply id, made from the reply's own description
// (its handler's parameters and the records' wire fields) with values a
// server would send: lists of several records, texts of ordinary length,
// small numbers and long ids; and, for each reply with a list, a second
// body whose lists hold as many records as still fit the longest body the
// transport delivers (hundreds or thousands). The parser fuzzer starts from
// them, so it explores long replies instead of growing each body a byte at
// a time.
#pragma once

#include <array>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "net/ByteArray.h"
#include "net/MsgManager.h"
#include "net/protocol/ActivityGCMessage.h"
#include "net/protocol/ActivityHandler.h"
#include "net/protocol/ActivityWire.h"
#include "net/protocol/BattleGCMessage.h"
#include "net/protocol/BattleHandler.h"
#include "net/protocol/BoxGCMessage.h"
#include "net/protocol/BoxHandler.h"
#include "net/protocol/BoxWire.h"
#include "net/protocol/BuildingGCMessage.h"
#include "net/protocol/BuildingHandler.h"
#include "net/protocol/BuildingWire.h"
#include "net/protocol/CdGCMessage.h"
#include "net/protocol/CdHandler.h"
#include "net/protocol/CdWire.h"
#include "net/protocol/ChargeGCMessage.h"
#include "net/protocol/ChargeHandler.h"
#include "net/protocol/ChatGCMessage.h"
#include "net/protocol/ChatHandler.h"
#include "net/protocol/CloginGCMessage.h"
#include "net/protocol/CloginHandler.h"
#include "net/protocol/CloginWire.h"
#include "net/protocol/CommonGCMessage.h"
#include "net/protocol/CommonHandler.h"
#include "net/protocol/CommonWire.h"
#include "net/protocol/ExpeditionGCMessage.h"
#include "net/protocol/ExpeditionHandler.h"
#include "net/protocol/ExpeditionWire.h"
#include "net/protocol/GCMessage.h"
#include "net/protocol/GuildGCMessage.h"
#include "net/protocol/GuildHandler.h"
#include "net/protocol/GuildWire.h"
#include "net/protocol/HumanGCMessage.h"
#include "net/protocol/HumanHandler.h"
#include "net/protocol/HumanWire.h"
#include "net/protocol/ItemGCMessage.h"
#include "net/protocol/ItemHandler.h"
#include "net/protocol/ItemWire.h"
#include "net/protocol/MailGCMessage.h"
#include "net/protocol/MailHandler.h"
#include "net/protocol/MailWire.h"
#include "net/protocol/MissionGCMessage.h"
#include "net/protocol/MissionHandler.h"
#include "net/protocol/MissionWire.h"
#include "net/protocol/PetGCMessage.h"
#include "net/protocol/PetHandler.h"
#include "net/protocol/PetWire.h"
#include "net/protocol/PlayerGCMessage.h"
#include "net/protocol/PlayerHandler.h"
#include "net/protocol/PlayerWire.h"
#include "net/protocol/PrizeGCMessage.h"
#include "net/protocol/PrizeHandler.h"
#include "net/protocol/PrizeWire.h"
#include "net/protocol/QuestGCMessage.h"
#include "net/protocol/QuestHandler.h"
#include "net/protocol/QuestWire.h"
#include "net/protocol/RankGCMessage.h"
#include "net/protocol/RankHandler.h"
#include "net/protocol/RankWire.h"
#include "net/protocol/SceneGCMessage.h"
#include "net/protocol/SceneHandler.h"
#include "net/protocol/SceneWire.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/ShopmallGCMessage.h"
#include "net/protocol/ShopmallHandler.h"
#include "net/protocol/SoldierGCMessage.h"
#include "net/protocol/SoldierHandler.h"
#include "net/protocol/SoldierWire.h"
#include "net/protocol/StoreWire.h"
#include "net/protocol/TechGCMessage.h"
#include "net/protocol/TechHandler.h"
#include "net/protocol/TechWire.h"
#include "net/protocol/VipGCMessage.h"
#include "net/protocol/VipHandler.h"
#include "net/protocol/Wire.h"

namespace zarn::fuzz {

struct ParserSeed {
  short id;
  const char* family;  // "Building"
  const char* name;    // "GC_BUILDING_UPDATE"
  std::string body;
  // Records in each top-level list; a long seed's fill the frame.
  int listCount = 0;
  bool longLists = false;
};

// Fills values as a server would: each list holds several elements (fewer
// the deeper it is nested), texts cycle through ordinary ones.
class SeedFiller {
public:
  // Elements of a list at nesting depth 0, 1 and deeper.
  explicit SeedFiller(std::array<int, 3> counts) : m_counts(counts) {}

  template <typename T>
  void fill(T& value) {
    const unsigned n = ++m_counter;
    if constexpr (std::is_same_v<T, bool>) {
      value = n % 2 == 1;
    } else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, long>) {
      // Player, soldier and guild ids, and times in milliseconds.
      value = n % 3 == 0 ? 1767225600000LL + n * 1000LL : 0x10000000LL + n;
    } else if constexpr (std::is_integral_v<T>) {
      value = static_cast<T>(1 + n % 9);
    } else if constexpr (std::is_floating_point_v<T>) {
      value = static_cast<T>(n % 20) * static_cast<T>(0.25);
    } else if constexpr (std::is_same_v<T, std::string>) {
      static const char* const kTexts[] = {
          "Commander Vale",
          "a1b2c3d4e5f60718",
          "The northern gate holds until dawn; send the reserve.",
          "{\"app_id\":\"1001\",\"zone\":3}",
          "icon_supply_02",
          "Iron Wardens",
      };
      value = kTexts[n % (sizeof(kTexts) / sizeof(kTexts[0]))];
    } else if constexpr (WireRecord<T>::kDescribed) {
      WireRecord<T>::visit(value, [&](auto& member, const char*) {
        fill(member);
        return true;
      });
    } else {
      fillComposite(value);
    }
  }

private:
  template <typename E>
  void fillComposite(std::vector<E>& list) {
    const int count = m_counts[m_depth < 2 ? m_depth : 2];
    ++m_depth;
    list.assign(static_cast<std::size_t>(count), E());
    for (std::size_t i = 0; i < list.size(); ++i) {
      E element{};
      fill(element);
      list[i] = element;
    }
    --m_depth;
  }
  template <typename E, std::size_t N>
  void fillComposite(std::array<E, N>& values) {
    for (E& value : values) fill(value);
  }
  template <typename... Ts>
  void fillComposite(std::tuple<Ts...>& values) {
    std::apply([&](Ts&... each) { (fill(each), ...); }, values);
  }

  std::array<int, 3> m_counts;
  unsigned m_counter = 0;
  int m_depth = 0;
};

// The longest body the transport delivers.
constexpr std::size_t kMaxSeedBody = MsgManager::kBufferSize - MsgManager::kHeaderSize;

// The body of one reply whose handler has the type HandlerPointer, with
// that many elements per list at each depth.
template <typename HandlerPointer>
std::string seedBodyWith(const std::array<int, 3>& counts) {
  typename gcdetail::HandlerValues<HandlerPointer>::type values{};
  SeedFiller(counts).fill(values);
  ByteArray body;
  writeWire(body, values);
  return std::string(body.getData(), body.size());
}

// The ordinary seed; fewer elements per list when the first choice does not
// fit one frame.
template <typename HandlerPointer>
ParserSeed seedOf(short id, const char* family, const char* name) {
  for (const std::array<int, 3>& counts :
       {std::array<int, 3>{8, 3, 2}, std::array<int, 3>{3, 2, 1}, std::array<int, 3>{1, 1, 1}}) {
    std::string body = seedBodyWith<HandlerPointer>(counts);
    if (body.size() <= kMaxSeedBody) return ParserSeed{id, family, name, std::move(body), counts[0], false};
  }
  return ParserSeed{id, family, name, std::string(), 0, false};
}

// The long seed: about as many top-level records as still fit one frame
// (the body grows by about the same bytes per record, so the count is
// worked out from two small bodies and then stepped down until it fits);
// false for a reply without a list or whose eight records already do not
// fit.
template <typename HandlerPointer>
bool longSeedOf(short id, const char* family, const char* name, ParserSeed& out) {
  const auto body = [](int count) { return seedBodyWith<HandlerPointer>({count, 3, 2}); };
  const std::size_t eight = body(8).size();
  const std::size_t sixteen = body(16).size();
  if (eight > kMaxSeedBody || sixteen <= eight) return false;
  const std::size_t perRecord = (sixteen - eight + 7) / 8;
  int count = 8 + static_cast<int>((kMaxSeedBody - eight) / perRecord);
  std::string longest = body(count);
  for (int step = 0; step < 32 && longest.size() > kMaxSeedBody && count > 8; ++step) {
    count -= static_cast<int>((longest.size() - kMaxSeedBody) / perRecord) + 1;
    if (count < 8) count = 8;
    longest = body(count);
  }
  if (longest.size() > kMaxSeedBody) return false;
  out = ParserSeed{id, family, name, std::move(longest), count, true};
  return true;
}

// clang-format off
#define ZARN_SEED_ROW(id, name)                                                         \
  {                                                                                     \
    using ZarnSeedPointer = decltype(&ZarnSeedHandler::name);                           \
    seeds.push_back(seedOf<ZarnSeedPointer>(id, zarnSeedFamily, #name));                \
    ParserSeed longSeed{id, zarnSeedFamily, #name, std::string()};                      \
    if (longSeedOf<ZarnSeedPointer>(id, zarnSeedFamily, #name, longSeed))               \
      seeds.push_back(std::move(longSeed));                                             \
  }
#define ZARN_SEED_FAMILY(Family, LIST)          \
  {                                             \
    using ZarnSeedHandler = Family##Handler;    \
    const char* zarnSeedFamily = #Family;       \
    LIST(ZARN_SEED_ROW)                         \
  }
// clang-format on

// Every reply of every family, in the families' order, each ordinary seed
// followed by its long one.
inline std::vector<ParserSeed> parserSeeds() {
  std::vector<ParserSeed> seeds;
  ZARN_SEED_FAMILY(Common, ZARN_COMMON_GC_MESSAGES)
  ZARN_SEED_FAMILY(Player, ZARN_PLAYER_GC_MESSAGES)
  ZARN_SEED_FAMILY(Human, ZARN_HUMAN_GC_MESSAGES)
  ZARN_SEED_FAMILY(Mission, ZARN_MISSION_GC_MESSAGES)
  ZARN_SEED_FAMILY(Soldier, ZARN_SOLDIER_GC_MESSAGES)
  ZARN_SEED_FAMILY(Building, ZARN_BUILDING_GC_MESSAGES)
  ZARN_SEED_FAMILY(Scene, ZARN_SCENE_GC_MESSAGES)
  ZARN_SEED_FAMILY(Cd, ZARN_CD_GC_MESSAGES)
  ZARN_SEED_FAMILY(Battle, ZARN_BATTLE_GC_MESSAGES)
  ZARN_SEED_FAMILY(Pet, ZARN_PET_GC_MESSAGES)
  ZARN_SEED_FAMILY(Item, ZARN_ITEM_GC_MESSAGES)
  ZARN_SEED_FAMILY(Tech, ZARN_TECH_GC_MESSAGES)
  ZARN_SEED_FAMILY(Guild, ZARN_GUILD_GC_MESSAGES)
  ZARN_SEED_FAMILY(Quest, ZARN_QUEST_GC_MESSAGES)
  ZARN_SEED_FAMILY(Chat, ZARN_CHAT_GC_MESSAGES)
  ZARN_SEED_FAMILY(Shopmall, ZARN_SHOPMALL_GC_MESSAGES)
  ZARN_SEED_FAMILY(Vip, ZARN_VIP_GC_MESSAGES)
  ZARN_SEED_FAMILY(Clogin, ZARN_CLOGIN_GC_MESSAGES)
  ZARN_SEED_FAMILY(Mail, ZARN_MAIL_GC_MESSAGES)
  ZARN_SEED_FAMILY(Activity, ZARN_ACTIVITY_GC_MESSAGES)
  ZARN_SEED_FAMILY(Charge, ZARN_CHARGE_GC_MESSAGES)
  ZARN_SEED_FAMILY(Rank, ZARN_RANK_GC_MESSAGES)
  ZARN_SEED_FAMILY(Expedition, ZARN_EXPEDITION_GC_MESSAGES)
  ZARN_SEED_FAMILY(Prize, ZARN_PRIZE_GC_MESSAGES)
  ZARN_SEED_FAMILY(Box, ZARN_BOX_GC_MESSAGES)
  return seeds;
}

#undef ZARN_SEED_FAMILY
#undef ZARN_SEED_ROW

// A seed as the parser fuzzer reads its input: the id in two little-endian
// bytes, then the body.
inline std::string seedInput(const ParserSeed& seed) {
  const unsigned short id = static_cast<unsigned short>(seed.id);
  std::string out;
  out += static_cast<char>(id & 0xFF);
  out += static_cast<char>(id >> 8);
  return out + seed.body;
}

}  // namespace zarn::fuzz
