/*
 * Builds one table of the client's requests out of the protocol's message lists and answers
 * questions about a request id from it. Each row pairs the request's name with a function that
 * tries to read a frame as that request. The lookups by name, by body and the listing of ids all
 * go through rows(), so they agree on which ids are known. The table is filled on first use and
 * not changed afterwards.
 */
#include "tools/loopback/RequestNames.h"

#include <map>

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
#include "net/protocol/ShopmallCGMessage.h"
#include "net/protocol/SoldierCGMessage.h"
#include "net/protocol/TechCGMessage.h"
#include "net/protocol/VipCGMessage.h"
#include "net/protocol/ActivityWire.h"
#include "net/protocol/BoxWire.h"
#include "net/protocol/BuildingWire.h"
#include "net/protocol/CdWire.h"
#include "net/protocol/CloginWire.h"
#include "net/protocol/CommonWire.h"
#include "net/protocol/ExpeditionWire.h"
#include "net/protocol/GuildWire.h"
#include "net/protocol/HumanWire.h"
#include "net/protocol/ItemWire.h"
#include "net/protocol/MailWire.h"
#include "net/protocol/MissionWire.h"
#include "net/protocol/PetWire.h"
#include "net/protocol/PlayerWire.h"
#include "net/protocol/PrizeWire.h"
#include "net/protocol/QuestWire.h"
#include "net/protocol/RankWire.h"
#include "net/protocol/SceneWire.h"
#include "net/protocol/SoldierWire.h"
#include "net/protocol/StoreWire.h"
#include "net/protocol/TechWire.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {
namespace {

// A row must have the same type for every request, so the request type is kept only inside the
// function pointer, which is an instance of the holds template below.
struct RequestRow {
  const char* name;
  bool (*holds)(const Frame&);
};

// Gives each request type a function of one common signature, whose address can sit in the table.
// The values read are dropped; only whether the reading succeeded counts.
template <typename Request>
bool holds(const Frame& frame) {
  return readRequest<Request>(frame).has_value();
}

// The suffix after ZARN_LOOPBACK_ROW_ is the request class the row looks in, so each family needs
// its own macro: a list passes an id and a bare name, without the class. The further columns of a
// row are swallowed by the dots. The name is turned into text by #name, so it always matches the
// identifier in the list. The comma at the end lets the rows of one list, and the lists
// themselves, follow each other inside a single initializer.
#define ZARN_LOOPBACK_ROW_ActivityRequests(id, name, ...) {id, {#name, &holds<ActivityRequests::name>}},
#define ZARN_LOOPBACK_ROW_BattleRequests(id, name, ...) {id, {#name, &holds<BattleRequests::name>}},
#define ZARN_LOOPBACK_ROW_BoxRequests(id, name, ...) {id, {#name, &holds<BoxRequests::name>}},
#define ZARN_LOOPBACK_ROW_BuildingRequests(id, name, ...) {id, {#name, &holds<BuildingRequests::name>}},
#define ZARN_LOOPBACK_ROW_CdRequests(id, name, ...) {id, {#name, &holds<CdRequests::name>}},
#define ZARN_LOOPBACK_ROW_ChargeRequests(id, name, ...) {id, {#name, &holds<ChargeRequests::name>}},
#define ZARN_LOOPBACK_ROW_ChatRequests(id, name, ...) {id, {#name, &holds<ChatRequests::name>}},
#define ZARN_LOOPBACK_ROW_CloginRequests(id, name, ...) {id, {#name, &holds<CloginRequests::name>}},
#define ZARN_LOOPBACK_ROW_CommonRequests(id, name, ...) {id, {#name, &holds<CommonRequests::name>}},
#define ZARN_LOOPBACK_ROW_ExpeditionRequests(id, name, ...) {id, {#name, &holds<ExpeditionRequests::name>}},
#define ZARN_LOOPBACK_ROW_GuildRequests(id, name, ...) {id, {#name, &holds<GuildRequests::name>}},
#define ZARN_LOOPBACK_ROW_HumanRequests(id, name, ...) {id, {#name, &holds<HumanRequests::name>}},
#define ZARN_LOOPBACK_ROW_ItemRequests(id, name, ...) {id, {#name, &holds<ItemRequests::name>}},
#define ZARN_LOOPBACK_ROW_MailRequests(id, name, ...) {id, {#name, &holds<MailRequests::name>}},
#define ZARN_LOOPBACK_ROW_MissionRequests(id, name, ...) {id, {#name, &holds<MissionRequests::name>}},
#define ZARN_LOOPBACK_ROW_PetRequests(id, name, ...) {id, {#name, &holds<PetRequests::name>}},
#define ZARN_LOOPBACK_ROW_PlayerRequests(id, name, ...) {id, {#name, &holds<PlayerRequests::name>}},
#define ZARN_LOOPBACK_ROW_PrizeRequests(id, name, ...) {id, {#name, &holds<PrizeRequests::name>}},
#define ZARN_LOOPBACK_ROW_QuestRequests(id, name, ...) {id, {#name, &holds<QuestRequests::name>}},
#define ZARN_LOOPBACK_ROW_RankRequests(id, name, ...) {id, {#name, &holds<RankRequests::name>}},
#define ZARN_LOOPBACK_ROW_SampleRequests(id, name, ...) {id, {#name, &holds<SampleRequests::name>}},
#define ZARN_LOOPBACK_ROW_SceneRequests(id, name, ...) {id, {#name, &holds<SceneRequests::name>}},
#define ZARN_LOOPBACK_ROW_ShopmallRequests(id, name, ...) {id, {#name, &holds<ShopmallRequests::name>}},
#define ZARN_LOOPBACK_ROW_SoldierRequests(id, name, ...) {id, {#name, &holds<SoldierRequests::name>}},
#define ZARN_LOOPBACK_ROW_TechRequests(id, name, ...) {id, {#name, &holds<TechRequests::name>}},
#define ZARN_LOOPBACK_ROW_VipRequests(id, name, ...) {id, {#name, &holds<VipRequests::name>}},

// The table is a local static, so it exists by the time any caller gets it, even one that runs
// during the start-up of another source file. Callers share the same map, which makes iterators
// from separate calls comparable.
const std::map<short, RequestRow>& rows() {
  // The message lists take two row macros; both are given the same one, so the two sorts of row
  // are treated alike here. A new family needs its macro above and its line here, or its ids count
  // as unknown. The map keeps one row per id, so an id present in two lists would lose one of its
  // rows without a compile error.
  static const std::map<short, RequestRow> table = {
      ZARN_ACTIVITY_CG_MESSAGES(ZARN_LOOPBACK_ROW_ActivityRequests, ZARN_LOOPBACK_ROW_ActivityRequests)
      ZARN_BATTLE_CG_MESSAGES(ZARN_LOOPBACK_ROW_BattleRequests, ZARN_LOOPBACK_ROW_BattleRequests)
      ZARN_BOX_CG_MESSAGES(ZARN_LOOPBACK_ROW_BoxRequests, ZARN_LOOPBACK_ROW_BoxRequests)
      ZARN_BUILDING_CG_MESSAGES(ZARN_LOOPBACK_ROW_BuildingRequests, ZARN_LOOPBACK_ROW_BuildingRequests)
      ZARN_CD_CG_MESSAGES(ZARN_LOOPBACK_ROW_CdRequests, ZARN_LOOPBACK_ROW_CdRequests)
      ZARN_CHARGE_CG_MESSAGES(ZARN_LOOPBACK_ROW_ChargeRequests, ZARN_LOOPBACK_ROW_ChargeRequests)
      ZARN_CHAT_CG_MESSAGES(ZARN_LOOPBACK_ROW_ChatRequests, ZARN_LOOPBACK_ROW_ChatRequests)
      ZARN_CLOGIN_CG_MESSAGES(ZARN_LOOPBACK_ROW_CloginRequests, ZARN_LOOPBACK_ROW_CloginRequests)
      ZARN_COMMON_CG_MESSAGES(ZARN_LOOPBACK_ROW_CommonRequests, ZARN_LOOPBACK_ROW_CommonRequests)
      ZARN_EXPEDITION_CG_MESSAGES(ZARN_LOOPBACK_ROW_ExpeditionRequests, ZARN_LOOPBACK_ROW_ExpeditionRequests)
      ZARN_GUILD_CG_MESSAGES(ZARN_LOOPBACK_ROW_GuildRequests, ZARN_LOOPBACK_ROW_GuildRequests)
      ZARN_HUMAN_CG_MESSAGES(ZARN_LOOPBACK_ROW_HumanRequests, ZARN_LOOPBACK_ROW_HumanRequests)
      ZARN_ITEM_CG_MESSAGES(ZARN_LOOPBACK_ROW_ItemRequests, ZARN_LOOPBACK_ROW_ItemRequests)
      ZARN_MAIL_CG_MESSAGES(ZARN_LOOPBACK_ROW_MailRequests, ZARN_LOOPBACK_ROW_MailRequests)
      ZARN_MISSION_CG_MESSAGES(ZARN_LOOPBACK_ROW_MissionRequests, ZARN_LOOPBACK_ROW_MissionRequests)
      ZARN_PET_CG_MESSAGES(ZARN_LOOPBACK_ROW_PetRequests, ZARN_LOOPBACK_ROW_PetRequests)
      ZARN_PLAYER_CG_MESSAGES(ZARN_LOOPBACK_ROW_PlayerRequests, ZARN_LOOPBACK_ROW_PlayerRequests)
      ZARN_PRIZE_CG_MESSAGES(ZARN_LOOPBACK_ROW_PrizeRequests, ZARN_LOOPBACK_ROW_PrizeRequests)
      ZARN_QUEST_CG_MESSAGES(ZARN_LOOPBACK_ROW_QuestRequests, ZARN_LOOPBACK_ROW_QuestRequests)
      ZARN_RANK_CG_MESSAGES(ZARN_LOOPBACK_ROW_RankRequests, ZARN_LOOPBACK_ROW_RankRequests)
      ZARN_SAMPLE_CG_MESSAGES(ZARN_LOOPBACK_ROW_SampleRequests, ZARN_LOOPBACK_ROW_SampleRequests)
      ZARN_SCENE_CG_MESSAGES(ZARN_LOOPBACK_ROW_SceneRequests, ZARN_LOOPBACK_ROW_SceneRequests)
      ZARN_SHOPMALL_CG_MESSAGES(ZARN_LOOPBACK_ROW_ShopmallRequests, ZARN_LOOPBACK_ROW_ShopmallRequests)
      ZARN_SOLDIER_CG_MESSAGES(ZARN_LOOPBACK_ROW_SoldierRequests, ZARN_LOOPBACK_ROW_SoldierRequests)
      ZARN_TECH_CG_MESSAGES(ZARN_LOOPBACK_ROW_TechRequests, ZARN_LOOPBACK_ROW_TechRequests)
      ZARN_VIP_CG_MESSAGES(ZARN_LOOPBACK_ROW_VipRequests, ZARN_LOOPBACK_ROW_VipRequests)
  };
  return table;
}

}  // namespace

// The result is never null, and it points to a string literal, so it stays valid for the whole run
// and must not be freed.
const char* requestName(short id) {
  auto it = rows().find(id);
  return it == rows().end() ? "" : it->second.name;
}

// False means that the id is known and its body could not be read as that request. An id without a
// row gives true, as there is no layout to hold it against, so a true result does not show that
// the request is known.
bool bodyHolds(const Frame& frame) {
  auto it = rows().find(frame.id);
  // The end test has to come first: it keeps the row from being read through an end iterator.
  return it == rows().end() || it->second.holds(frame);
}

// Returns a new list on each call, in ascending order without repeats, because the map is sorted
// by id.
std::vector<short> requestIds() {
  std::vector<short> ids;
  for (const auto& [id, row] : rows()) ids.push_back(id);
  return ids;
}

}  // namespace zarn::loopback
