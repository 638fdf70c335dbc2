// A reply named by the client's handler of it:
//   reply<&VipHandler::GC_VIP_SHOP>(server, items);
// The id comes from the family's row and each value is written as the
// handler's parameter in its place, so a reply says what the client reads
// and cannot drift from it.
#pragma once

#include <tuple>
#include <type_traits>

#include "net/protocol/ActivityGCMessage.h"
#include "net/protocol/ActivityHandler.h"
#include "net/protocol/BattleGCMessage.h"
#include "net/protocol/BattleHandler.h"
#include "net/protocol/BoxGCMessage.h"
#include "net/protocol/BoxHandler.h"
#include "net/protocol/BuildingGCMessage.h"
#include "net/protocol/BuildingHandler.h"
#include "net/protocol/CdGCMessage.h"
#include "net/protocol/CdHandler.h"
#include "net/protocol/ChargeGCMessage.h"
#include "net/protocol/ChargeHandler.h"
#include "net/protocol/ChatGCMessage.h"
#include "net/protocol/ChatHandler.h"
#include "net/protocol/CloginGCMessage.h"
#include "net/protocol/CloginHandler.h"
#include "net/protocol/CommonGCMessage.h"
#include "net/protocol/CommonHandler.h"
#include "net/protocol/ExpeditionGCMessage.h"
#include "net/protocol/ExpeditionHandler.h"
#include "net/protocol/GuildGCMessage.h"
#include "net/protocol/GuildHandler.h"
#include "net/protocol/HumanGCMessage.h"
#include "net/protocol/HumanHandler.h"
#include "net/protocol/ItemGCMessage.h"
#include "net/protocol/ItemHandler.h"
#include "net/protocol/MailGCMessage.h"
#include "net/protocol/MailHandler.h"
#include "net/protocol/MissionGCMessage.h"
#include "net/protocol/MissionHandler.h"
#include "net/protocol/PetGCMessage.h"
#include "net/protocol/PetHandler.h"
#include "net/protocol/PlayerGCMessage.h"
#include "net/protocol/PlayerHandler.h"
#include "net/protocol/PrizeGCMessage.h"
#include "net/protocol/PrizeHandler.h"
#include "net/protocol/QuestGCMessage.h"
#include "net/protocol/QuestHandler.h"
#include "net/protocol/RankGCMessage.h"
#include "net/protocol/RankHandler.h"
#include "net/protocol/SceneGCMessage.h"
#include "net/protocol/SceneHandler.h"
#include "net/protocol/ShopmallGCMessage.h"
#include "net/protocol/ShopmallHandler.h"
#include "net/protocol/SoldierGCMessage.h"
#include "net/protocol/SoldierHandler.h"
#include "net/protocol/TechGCMessage.h"
#include "net/protocol/TechHandler.h"
#include "net/protocol/VipGCMessage.h"
#include "net/protocol/VipHandler.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {

// The id of a handler's message; no definition for a function no row names.
template <auto Handler>
struct ReplyId;

// Each family gets a block of this shape. The family's message list calls the macro once per row
// with an id and a handler name, and every row becomes a ReplyId specialization keyed by the
// address of that handler. A row (42, GC_X) would make ReplyId<&ActivityHandler::GC_X>::kId equal
// 42. The lookup is therefore done wholly at compile time. A row whose name the handler class
// lacks does not compile, nor does a handler listed twice, as that would define one specialization
// two times.
#define ZARN_LOOPBACK_REPLY_ID_ACTIVITY(id, name) \
  template <> \
  struct ReplyId<&ActivityHandler::name> { \
    static constexpr short kId = id; \
  };
// A row added to this list is enough to make its reply usable; nothing here needs to change. A new
// family needs its two includes above and its own block. The specializations must stay in this
// namespace and ahead of the code that uses them. The macro is undefined straight after use
// because this is a header, and the name would otherwise leak into whatever includes it.
ZARN_ACTIVITY_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_ACTIVITY)
#undef ZARN_LOOPBACK_REPLY_ID_ACTIVITY

#define ZARN_LOOPBACK_REPLY_ID_BATTLE(id, name) \
  template <> \
  struct ReplyId<&BattleHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_BATTLE_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_BATTLE)
#undef ZARN_LOOPBACK_REPLY_ID_BATTLE

#define ZARN_LOOPBACK_REPLY_ID_BOX(id, name) \
  template <> \
  struct ReplyId<&BoxHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_BOX_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_BOX)
#undef ZARN_LOOPBACK_REPLY_ID_BOX

#define ZARN_LOOPBACK_REPLY_ID_BUILDING(id, name) \
  template <> \
  struct ReplyId<&BuildingHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_BUILDING_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_BUILDING)
#undef ZARN_LOOPBACK_REPLY_ID_BUILDING

#define ZARN_LOOPBACK_REPLY_ID_CD(id, name) \
  template <> \
  struct ReplyId<&CdHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_CD_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_CD)
#undef ZARN_LOOPBACK_REPLY_ID_CD

#define ZARN_LOOPBACK_REPLY_ID_CHARGE(id, name) \
  template <> \
  struct ReplyId<&ChargeHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_CHARGE_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_CHARGE)
#undef ZARN_LOOPBACK_REPLY_ID_CHARGE

#define ZARN_LOOPBACK_REPLY_ID_CHAT(id, name) \
  template <> \
  struct ReplyId<&ChatHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_CHAT_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_CHAT)
#undef ZARN_LOOPBACK_REPLY_ID_CHAT

#define ZARN_LOOPBACK_REPLY_ID_CLOGIN(id, name) \
  template <> \
  struct ReplyId<&CloginHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_CLOGIN_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_CLOGIN)
#undef ZARN_LOOPBACK_REPLY_ID_CLOGIN

#define ZARN_LOOPBACK_REPLY_ID_COMMON(id, name) \
  template <> \
  struct ReplyId<&CommonHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_COMMON_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_COMMON)
#undef ZARN_LOOPBACK_REPLY_ID_COMMON

#define ZARN_LOOPBACK_REPLY_ID_EXPEDITION(id, name) \
  template <> \
  struct ReplyId<&ExpeditionHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_EXPEDITION_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_EXPEDITION)
#undef ZARN_LOOPBACK_REPLY_ID_EXPEDITION

#define ZARN_LOOPBACK_REPLY_ID_GUILD(id, name) \
  template <> \
  struct ReplyId<&GuildHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_GUILD_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_GUILD)
#undef ZARN_LOOPBACK_REPLY_ID_GUILD

#define ZARN_LOOPBACK_REPLY_ID_HUMAN(id, name) \
  template <> \
  struct ReplyId<&HumanHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_HUMAN_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_HUMAN)
#undef ZARN_LOOPBACK_REPLY_ID_HUMAN

#define ZARN_LOOPBACK_REPLY_ID_ITEM(id, name) \
  template <> \
  struct ReplyId<&ItemHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_ITEM_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_ITEM)
#undef ZARN_LOOPBACK_REPLY_ID_ITEM

#define ZARN_LOOPBACK_REPLY_ID_MAIL(id, name) \
  template <> \
  struct ReplyId<&MailHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_MAIL_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_MAIL)
#undef ZARN_LOOPBACK_REPLY_ID_MAIL

#define ZARN_LOOPBACK_REPLY_ID_MISSION(id, name) \
  template <> \
  struct ReplyId<&MissionHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_MISSION_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_MISSION)
#undef ZARN_LOOPBACK_REPLY_ID_MISSION

#define ZARN_LOOPBACK_REPLY_ID_PET(id, name) \
  template <> \
  struct ReplyId<&PetHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_PET_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_PET)
#undef ZARN_LOOPBACK_REPLY_ID_PET

#define ZARN_LOOPBACK_REPLY_ID_PLAYER(id, name) \
  template <> \
  struct ReplyId<&PlayerHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_PLAYER_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_PLAYER)
#undef ZARN_LOOPBACK_REPLY_ID_PLAYER

#define ZARN_LOOPBACK_REPLY_ID_PRIZE(id, name) \
  template <> \
  struct ReplyId<&PrizeHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_PRIZE_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_PRIZE)
#undef ZARN_LOOPBACK_REPLY_ID_PRIZE

#define ZARN_LOOPBACK_REPLY_ID_QUEST(id, name) \
  template <> \
  struct ReplyId<&QuestHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_QUEST_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_QUEST)
#undef ZARN_LOOPBACK_REPLY_ID_QUEST

#define ZARN_LOOPBACK_REPLY_ID_RANK(id, name) \
  template <> \
  struct ReplyId<&RankHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_RANK_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_RANK)
#undef ZARN_LOOPBACK_REPLY_ID_RANK

#define ZARN_LOOPBACK_REPLY_ID_SCENE(id, name) \
  template <> \
  struct ReplyId<&SceneHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_SCENE_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_SCENE)
#undef ZARN_LOOPBACK_REPLY_ID_SCENE

#define ZARN_LOOPBACK_REPLY_ID_SHOPMALL(id, name) \
  template <> \
  struct ReplyId<&ShopmallHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_SHOPMALL_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_SHOPMALL)
#undef ZARN_LOOPBACK_REPLY_ID_SHOPMALL

#define ZARN_LOOPBACK_REPLY_ID_SOLDIER(id, name) \
  template <> \
  struct ReplyId<&SoldierHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_SOLDIER_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_SOLDIER)
#undef ZARN_LOOPBACK_REPLY_ID_SOLDIER

#define ZARN_LOOPBACK_REPLY_ID_TECH(id, name) \
  template <> \
  struct ReplyId<&TechHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_TECH_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_TECH)
#undef ZARN_LOOPBACK_REPLY_ID_TECH

#define ZARN_LOOPBACK_REPLY_ID_VIP(id, name) \
  template <> \
  struct ReplyId<&VipHandler::name> { \
    static constexpr short kId = id; \
  };
ZARN_VIP_GC_MESSAGES(ZARN_LOOPBACK_REPLY_ID_VIP)
#undef ZARN_LOOPBACK_REPLY_ID_VIP

template <typename Function>
struct HandlerValues;
// Matches a plain pointer to a function returning void, which is the type of a static member
// function's address. Any other signature, such as a non-static member or another return type,
// falls to the undefined primary template and stops the build. Decay strips references and const,
// so a handler taking (short, const std::string&) gives std::tuple<short, std::string>, a tuple
// that owns its values and does not point at the caller's.
template <typename... Params>
struct HandlerValues<void (*)(Params...)> {
  using type = std::tuple<std::decay_t<Params>...>;
};

// The handler is only a key here: its address selects the id and its type gives the wire types,
// and it is never called. The caller's values are first converted to those parameter types and
// then handed to replyWith. Without that step a literal 1 would be passed on as an int even where
// the client's handler takes a short, and the written type would depend on how the caller spelled
// the value. Values go in the order of the handler's parameters.
template <auto Handler, typename... Values>
void reply(LoopbackGameServer& server, const Values&... values) {
  using Params = typename HandlerValues<decltype(Handler)>::type;
  // Compares counts only, and gives a missing or extra value a readable message instead of a tuple
  // constructor error. Two swapped values of convertible types still pass, so the order of the
  // arguments is the caller's to keep.
  static_assert(std::tuple_size_v<Params> == sizeof...(Values), "not the handler's number of values");
  // The parentheses let ordinary implicit conversions happen, narrowing included, so a number must
  // fit the handler's parameter before it is passed: an int of 70000 cannot survive in a short.
  // Lists and strings are copied into the tuple. For a handler without parameters the pack is
  // empty and this still defines an empty tuple; it does not turn into a function declaration.
  const Params typed(values...);
  // Unpacks the tuple back into separate arguments, so replyWith sees the handler's types rather
  // than the caller's. An empty tuple leaves just the server and the id. A handler that no row
  // names fails to compile here, since its ReplyId has no definition.
  std::apply([&server](const auto&... each) { replyWith(server, ReplyId<Handler>::kId, each...); }, typed);
}

}  // namespace zarn::loopback
