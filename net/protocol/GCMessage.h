// Replies and pushes: a parser reads exactly the values its handler takes,
// in parameter order, and calls the handler once with them. The handler's
// signature is the message's wire description; a family lists its messages
// once (id and name) and every parser, its registration and its rendering
// for tests and the fuzzer follow from that list.
//
// In XxxGCMessage.h, one line per message, id and name (the macro's lines
// end in backslashes):
//   #define ZARN_XXX_GC_MESSAGES(X)  X(502, GC_SYSTEM_MESSAGE)  X(503, GC_WAITING_START)
//   class XxxGCMessage {
//   public:
//     ZARN_GC_MESSAGE_CLASS(ZARN_XXX_GC_MESSAGES)
//   };
// In XxxHandler.h, one static function per message with the same name:
//   static void GC_SYSTEM_MESSAGE(const std::string& text, int unread, short kind);
// In XxxGCMessage.cpp, inside namespace zarn:
//   ZARN_GC_DEFINE_FAMILY(XxxGCMessage, XxxHandler, ZARN_XXX_GC_MESSAGES)
#pragma once

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "net/ByteArray.h"
#include "net/MsgManager.h"
#include "net/protocol/Wire.h"

namespace zarn {

struct GCMessageInfo {
  short id;
  const char* family;  // "CommonGCMessage"
  const char* name;    // "GC_SYSTEM_MESSAGE"
  MsgManager::GCParser parser;
  // What the parser reads from a body, rendered as "(value, ...)", or
  // "malformed: why"; calls no handler.
  std::string (*render)(ByteArray& body);
};

// Counts of what the parsers did, for tests and the fuzzer.
class GCParseStats {
public:
  static unsigned long long handled() { return s_handled; }
  static unsigned long long dropped() { return s_dropped; }
  static short lastHandledId() { return s_lastHandled; }

  static void noteHandled(short id) {
    ++s_handled;
    s_lastHandled = id;
  }
  static void noteDropped() { ++s_dropped; }

private:
  static inline unsigned long long s_handled = 0;
  static inline unsigned long long s_dropped = 0;
  static inline short s_lastHandled = 0;
};

namespace gcdetail {

template <typename F>
struct HandlerValues;
template <typename... Args>
struct HandlerValues<void (*)(Args...)> {
  using type = std::tuple<std::decay_t<Args>...>;
};
template <typename... Args>
struct HandlerValues<void (*)(Args...) noexcept> {
  using type = std::tuple<std::decay_t<Args>...>;
};

template <typename Tuple, std::size_t... I>
bool readAll(WireReader& reader, Tuple& values, std::index_sequence<I...>) {
  auto one = [&reader](auto& value, std::size_t index) {
    if (reader.read(value)) return true;
    reader.noteIndex(static_cast<unsigned>(index), Wire<std::decay_t<decltype(value)>>::kWord);
    return false;
  };
  (void)one;  // unused for a message without fields
  return (one(std::get<I>(values), I) && ...);
}

template <typename Tuple>
bool readValues(WireReader& reader, Tuple& values) {
  return readAll(reader, values, std::make_index_sequence<std::tuple_size_v<Tuple>>{});
}

template <typename Tuple, std::size_t... I>
void renderAll(std::string& out, const Tuple& values, std::index_sequence<I...>) {
  ((out += (I ? ", " : ""), Wire<std::tuple_element_t<I, Tuple>>::render(out, std::get<I>(values))), ...);
}

// One bracketed line for a dropped body.
void logMalformed(const char* family, const char* name, short id, const WireReader& reader);

}  // namespace gcdetail

// The body of every parser: a malformed body is logged and dropped, and the
// handler runs only when every value was read in full. Bytes after the last
// value are ignored.
template <auto Handler>
void parseMessage(ByteArray& body, short id, const char* family, const char* name) {
  typename gcdetail::HandlerValues<decltype(Handler)>::type values{};
  WireReader reader(body);
  if (!gcdetail::readValues(reader, values)) {
    gcdetail::logMalformed(family, name, id, reader);
    GCParseStats::noteDropped();
    return;
  }
  GCParseStats::noteHandled(id);
  std::apply(Handler, values);
}

template <auto Handler>
std::string renderMessage(ByteArray& body) {
  using Values = typename gcdetail::HandlerValues<decltype(Handler)>::type;
  Values values{};
  WireReader reader(body);
  if (!gcdetail::readValues(reader, values)) return "malformed: " + reader.failure();
  std::string out = "(";
  gcdetail::renderAll(out, values, std::make_index_sequence<std::tuple_size_v<Values>>{});
  out += ')';
  return out;
}

// collectObservers of every family: nothing without a transport, else one
// addGCCallback per message.
void registerParsers(const std::vector<GCMessageInfo>& messages);

#define ZARN_GC_DECLARE_PARSER(id, name) static void name(ByteArray& body);
#define ZARN_GC_MESSAGE_CLASS(LIST) \
  LIST(ZARN_GC_DECLARE_PARSER)      \
  static void collectObservers();   \
  static const std::vector<GCMessageInfo>& messages();

#define ZARN_GC_DEFINE_PARSER(id, name)                                     \
  void ZarnGcFamily::name(ByteArray& body) {                                \
    parseMessage<&ZarnGcHandler::name>(body, id, kZarnGcFamilyName, #name); \
  }
#define ZARN_GC_TABLE_ROW(id, name) \
  GCMessageInfo{id, kZarnGcFamilyName, #name, &ZarnGcFamily::name, &renderMessage<&ZarnGcHandler::name>},
// Once per family, inside namespace zarn of its .cpp.
#define ZARN_GC_DEFINE_FAMILY(Family, Handler, LIST)                           \
  namespace {                                                                  \
  using ZarnGcFamily = Family;                                                 \
  using ZarnGcHandler = Handler;                                               \
  constexpr const char* kZarnGcFamilyName = #Family;                           \
  }                                                                            \
  LIST(ZARN_GC_DEFINE_PARSER)                                                  \
  const std::vector<GCMessageInfo>& Family::messages() {                       \
    static const std::vector<GCMessageInfo> table = {LIST(ZARN_GC_TABLE_ROW)}; \
    return table;                                                              \
  }                                                                            \
  void Family::collectObservers() { registerParsers(messages()); }

}  // namespace zarn
