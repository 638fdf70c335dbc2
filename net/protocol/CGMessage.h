// Requests: a family lists each request once, as a row of id, name and
// argument types. The builder of that name, its frame and the loopback
// server's decoding follow from the row, each argument written in the wire
// form of its type (net/protocol/Wire.h).
//
// In XxxCGMessage.h, one row per request (the macro's lines end in
// backslashes); a parameter name in a comment says what the value is:
//   #define ZARN_XXX_CG_MESSAGES(X, CHECKED)
//     X(801, CG_SHOW_BUILDING_LIST)
//     X(804, CG_LEVELUP_BUILDING, short /*buildingType*/)
//     CHECKED(964, CG_PET_ALLOCATE_EXP, long long /*petId*/, int /*amount*/)
//   ZARN_CG_REQUESTS(XxxRequests, ZARN_XXX_CG_MESSAGES)
//   class XxxCGMessage {
//   public:
//     ZARN_CG_MESSAGE_CLASS(ZARN_XXX_CG_MESSAGES)
//   };
// In XxxCGMessage.cpp, inside namespace zarn:
//   ZARN_CG_DEFINE_FAMILY(XxxCGMessage, XxxRequests, ZARN_XXX_CG_MESSAGES)
// XxxRequests::NAME then holds kId, kName and Args (the values as a tuple).
// An X row's builder is generated; a CHECKED row's builder is written by
// hand, refuses what it must and sends with sendRequest<XxxRequests::NAME>.
#pragma once

#include <tuple>
#include <type_traits>

#include "net/ByteArray.h"
#include "net/MsgManager.h"
#include "net/protocol/Wire.h"
#include "platform/Log.h"

namespace zarn {

// The frame: an int32 length placeholder, the id, the arguments in order,
// then the full size (header included) written over the placeholder.
template <typename... Args>
void buildRequest(ByteArray& frame, short id, const Args&... args) {
  frame.writeInt(0);
  frame.writeShort(id);
  (writeWire(frame, args), ...);
  const int size = static_cast<int>(frame.size());
  frame.writeDataAtIndex(&size, 4, 0);
}

// Sent when connected, dropped otherwise (the transport decides); builders
// check nothing else. The values must be the row's types exactly. True when
// the transport took the frame.
template <typename Request, typename... Values>
bool sendRequest(const Values&... values) {
  static_assert(std::is_same_v<std::tuple<std::decay_t<Values>...>, typename Request::Args>,
                "the values are not the request's argument types");
  MsgManager* transport = MsgManager::Instance();
  if (!transport) return false;
  ByteArray frame;
  buildRequest(frame, Request::kId, values...);
  return transport->sendMsg(frame);
}

// For the builders of requests that carry an amount or count of resources,
// units or goods: a negative one is never sent, and one line says so.
inline bool amountSendable(const char* request, long long amount) {
  if (amount >= 0) return true;
  plat::log("[CGMessage] %s with the negative amount %lld not sent", request, amount);
  return false;
}

template <typename... Params>
using RequestArgs = std::tuple<std::decay_t<Params>...>;

namespace cgdetail {
template <std::size_t N>
constexpr bool distinct(const short (&ids)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (ids[i] == ids[j]) return false;
  return true;
}
}  // namespace cgdetail

#define ZARN_CG_REQUEST_TYPE(id, name, ...)        \
  struct name {                                    \
    static constexpr short kId = id;               \
    static constexpr const char* kName = #name;    \
    using Args = ::zarn::RequestArgs<__VA_ARGS__>; \
  };
#define ZARN_CG_REQUEST_ID(id, name, ...) id,
#define ZARN_CG_REQUESTS(Requests, LIST)                                             \
  struct Requests {                                                                  \
    LIST(ZARN_CG_REQUEST_TYPE, ZARN_CG_REQUEST_TYPE)                                 \
    static constexpr short kIds[] = {LIST(ZARN_CG_REQUEST_ID, ZARN_CG_REQUEST_ID)};  \
    static_assert(::zarn::cgdetail::distinct(kIds), #Requests " lists an id twice"); \
  };

#define ZARN_CG_DECLARE_BUILDER(id, name, ...) static void name(__VA_ARGS__);
#define ZARN_CG_MESSAGE_CLASS(LIST) LIST(ZARN_CG_DECLARE_BUILDER, ZARN_CG_DECLARE_BUILDER)

#define ZARN_CG_DEFINE_BUILDER(id, name, ...)                            \
  void ZarnCgFamily::name(ZARN_WIRE_PARAMS(__VA_ARGS__)) {               \
    sendRequest<ZarnCgRequests::name>(ZARN_WIRE_ARG_NAMES(__VA_ARGS__)); \
  }
#define ZARN_CG_WRITTEN_BY_HAND(id, name, ...)
// Once per family, inside namespace zarn of its .cpp.
#define ZARN_CG_DEFINE_FAMILY(Family, Requests, LIST) \
  namespace {                                         \
  using ZarnCgFamily = Family;                        \
  using ZarnCgRequests = Requests;                    \
  }                                                   \
  LIST(ZARN_CG_DEFINE_BUILDER, ZARN_CG_WRITTEN_BY_HAND)

}  // namespace zarn
