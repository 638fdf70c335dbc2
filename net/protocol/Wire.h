// The one description of how values travel. Every C++ type a record member,
// a handler parameter or a request argument has names its wire type:
//
//   bool -> bool            char, signed char -> int8    unsigned char -> uint8
//   short -> int16          int -> int32                 long long (int64_t) -> int64
//   float, double           std::string -> string        std::vector<T> -> list of T
//   std::array<T, N> -> N fields of T in a row
//   std::tuple<T...> -> each value in order (a request's arguments)
//   a record class -> its fields, as ZARN_WIRE_RECORD lists them
//
// Reading, writing, the minimum size a list element needs and a printable
// rendering all follow from that, so no parser or builder spells out a read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "data/BaseData.h"
#include "net/ByteArray.h"
#include "net/protocol/WireForEach.h"

namespace zarn {

// A record's fields in wire order; specialised by ZARN_WIRE_RECORD.
template <typename T>
struct WireRecord {
  static constexpr bool kDescribed = false;
};

// Inside namespace zarn, once per record, with every wire field in order:
//   ZARN_WIRE_RECORD(GameNoticeData, key, title, content, time)
// Members the wire does not carry are left out and keep their defaults.
#define ZARN_WIRE_VISIT_FIELD(member) &&field(record.member, #member)
#define ZARN_WIRE_RECORD(Type, ...)                                             \
  template <>                                                                   \
  struct WireRecord<Type> {                                                     \
    static_assert(std::is_base_of_v<BaseData, Type>, #Type " is not a record"); \
    static constexpr bool kDescribed = true;                                    \
    static constexpr const char* kName = #Type;                                 \
    /* Calls field(member, name) in wire order until one returns false. */      \
    template <typename R, typename Field>                                       \
    static bool visit(R& record, Field&& field) {                               \
      return true ZARN_WIRE_FOR_EACH(ZARN_WIRE_VISIT_FIELD, __VA_ARGS__);       \
    }                                                                           \
  };

class WireReader;

template <typename T>
inline constexpr bool kWireAlwaysFalse = false;

// Per type: kWord, minSize() (bytes the smallest value takes), read, write
// and render. The primary template refuses what has no wire form.
template <typename T, typename = void>
struct Wire {
  static_assert(kWireAlwaysFalse<T>,
                "no wire form: use bool, char, unsigned char, short, int, long long, float, double, "
                "std::string, std::vector, std::array or a record described with ZARN_WIRE_RECORD");
};

// Reads one body value by value, bounded by the body. The first failure (a
// read past the end, a list count that is negative or more than the rest of
// the body could hold) stops every later read and is kept for the log.
class WireReader {
public:
  explicit WireReader(ByteArray& body) : m_body(body), m_start(body.readPosition()) {}

  template <typename T>
  bool read(T& value) {
    if (failed()) return false;
    return Wire<T>::read(*this, value);
  }

  bool failed() const { return m_failed || m_body.readPastEnd(); }
  // "what, at byte N of M (Record.field)"; empty while nothing failed.
  std::string failure() const;

  // For the Wire<T> readers.
  ByteArray& body() { return m_body; }
  // After a plain read that began at `from`: false (and noted) when it ran
  // past the end.
  bool checkRead(unsigned from);
  // An int32 list count that the rest of the body can hold with elements of
  // at least elementSize bytes (1 counts for smaller ones).
  bool readCount(int& count, unsigned elementSize);
  // Where a failure happened; the innermost note wins.
  void noteField(const char* record, const char* field);
  void noteIndex(unsigned index, const char* word);

private:
  bool fail(std::string what, unsigned at);

  ByteArray& m_body;
  unsigned m_start;
  bool m_failed = false;
  std::string m_what;
  unsigned m_at = 0;
  std::string m_where;
};

namespace wiredetail {
void renderText(std::string& out, const std::string& text);
void renderInt(std::string& out, long long value);
void renderFloat(std::string& out, double value, int digits);
}  // namespace wiredetail

#define ZARN_WIRE_SCALAR(Type, Word, Size, Read, Write, RenderAs)              \
  template <>                                                                  \
  struct Wire<Type> {                                                          \
    static constexpr const char* kWord = Word;                                 \
    static unsigned minSize() { return Size; }                                 \
    static bool read(WireReader& reader, Type& value) {                        \
      const unsigned from = reader.body().readPosition();                      \
      value = static_cast<Type>(reader.body().Read());                         \
      return reader.checkRead(from);                                           \
    }                                                                          \
    static void write(ByteArray& out, const Type& value) { out.Write(value); } \
    static void render(std::string& out, const Type& value) { RenderAs; }      \
  };

ZARN_WIRE_SCALAR(bool, "bool", 1, readBool, writeBool, out += value ? "true" : "false")
ZARN_WIRE_SCALAR(char, "int8", 1, readChar, writeChar,
                 wiredetail::renderInt(out, static_cast<signed char>(value)))
ZARN_WIRE_SCALAR(signed char, "int8", 1, readChar, writeChar, wiredetail::renderInt(out, value))
ZARN_WIRE_SCALAR(unsigned char, "uint8", 1, readByte, writeByte, wiredetail::renderInt(out, value))
ZARN_WIRE_SCALAR(short, "int16", 2, readShort, writeShort, wiredetail::renderInt(out, value))
ZARN_WIRE_SCALAR(int, "int32", 4, readInt, writeInt, wiredetail::renderInt(out, value))
ZARN_WIRE_SCALAR(long long, "int64", 8, readLong, writeLong, wiredetail::renderInt(out, value))
ZARN_WIRE_SCALAR(float, "float", 4, readFloat, writeFloat, wiredetail::renderFloat(out, value, 9))
ZARN_WIRE_SCALAR(double, "double", 8, readDouble, writeDouble, wiredetail::renderFloat(out, value, 17))
ZARN_WIRE_SCALAR(std::string, "string", 2, readString, writeString, wiredetail::renderText(out, value))
#undef ZARN_WIRE_SCALAR

// int64_t is long on this platform; the same eight bytes.
template <>
struct Wire<long> {
  static_assert(sizeof(long) == 8, "long is not 64-bit here: use long long");
  static constexpr const char* kWord = "int64";
  static unsigned minSize() { return 8; }
  static bool read(WireReader& reader, long& value) {
    long long wide = 0;
    const bool ok = Wire<long long>::read(reader, wide);
    value = static_cast<long>(wide);
    return ok;
  }
  static void write(ByteArray& out, long value) { out.writeLong(value); }
  static void render(std::string& out, long value) { wiredetail::renderInt(out, value); }
};

template <typename E>
struct Wire<std::vector<E>> {
  static constexpr const char* kWord = "list";
  static unsigned minSize() { return 4; }
  // The count is checked against the bytes left before anything is
  // reserved, so the loop and the allocation are bounded by the body.
  static bool read(WireReader& reader, std::vector<E>& list) {
    int count = 0;
    if (!reader.readCount(count, Wire<E>::minSize())) return false;
    list.clear();
    list.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      if constexpr (std::is_same_v<E, bool>) {
        bool element = false;
        if (!reader.read(element)) return false;
        list.push_back(element);
      } else {
        list.emplace_back();
        if (!reader.read(list.back())) return false;
      }
    }
    return true;
  }
  static void write(ByteArray& out, const std::vector<E>& list) {
    out.writeInt(static_cast<int>(list.size()));
    for (const E& element : list) Wire<E>::write(out, element);
  }
  static void render(std::string& out, const std::vector<E>& list) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i) out += ", ";
      Wire<E>::render(out, list[i]);
    }
    out += ']';
  }
};

template <typename E, std::size_t N>
struct Wire<std::array<E, N>> {
  static constexpr const char* kWord = "fields";
  static unsigned minSize() { return static_cast<unsigned>(N) * Wire<E>::minSize(); }
  static bool read(WireReader& reader, std::array<E, N>& values) {
    for (E& value : values)
      if (!reader.read(value)) return false;
    return true;
  }
  static void write(ByteArray& out, const std::array<E, N>& values) {
    for (const E& value : values) Wire<E>::write(out, value);
  }
  static void render(std::string& out, const std::array<E, N>& values) {
    out += '[';
    for (std::size_t i = 0; i < N; ++i) {
      if (i) out += ", ";
      Wire<E>::render(out, values[i]);
    }
    out += ']';
  }
};

template <typename... Ts>
struct Wire<std::tuple<Ts...>> {
  static constexpr const char* kWord = "values";
  static unsigned minSize() { return (0u + ... + Wire<Ts>::minSize()); }
  static bool read(WireReader& reader, std::tuple<Ts...>& values) {
    return std::apply([&](Ts&... each) { return (reader.read(each) && ...); }, values);
  }
  static void write(ByteArray& out, const std::tuple<Ts...>& values) {
    std::apply([&](const Ts&... each) { (Wire<Ts>::write(out, each), ...); }, values);
  }
  static void render(std::string& out, const std::tuple<Ts...>& values) {
    out += '(';
    bool first = true;
    auto one = [&](const auto& value) {
      if (!first) out += ", ";
      first = false;
      Wire<std::decay_t<decltype(value)>>::render(out, value);
    };
    (void)one;  // unused for no values
    std::apply([&](const Ts&... each) { (one(each), ...); }, values);
    out += ')';
  }
};

template <typename R>
struct Wire<R, std::enable_if_t<WireRecord<R>::kDescribed>> {
  using Description = WireRecord<R>;
  static constexpr const char* kWord = Description::kName;

  static unsigned minSize() {
    static const unsigned size = [] {
      R probe{};
      unsigned sum = 0;
      Description::visit(probe, [&sum](auto& member, const char*) {
        sum += Wire<std::decay_t<decltype(member)>>::minSize();
        return true;
      });
      return sum;
    }();
    return size;
  }
  static bool read(WireReader& reader, R& record) {
    return Description::visit(record, [&reader](auto& member, const char* name) {
      if (reader.read(member)) return true;
      reader.noteField(Description::kName, name);
      return false;
    });
  }
  static void write(ByteArray& out, const R& record) {
    Description::visit(record, [&out](const auto& member, const char*) {
      Wire<std::decay_t<decltype(member)>>::write(out, member);
      return true;
    });
  }
  static void render(std::string& out, const R& record) {
    out += '{';
    bool first = true;
    Description::visit(record, [&](const auto& member, const char* name) {
      if (!first) out += ", ";
      first = false;
      out += name;
      out += '=';
      Wire<std::decay_t<decltype(member)>>::render(out, member);
      return true;
    });
    out += '}';
  }
};

// Appends one value in its wire form (request arguments, test bodies).
template <typename T>
void writeWire(ByteArray& out, const T& value) {
  Wire<T>::write(out, value);
}
inline void writeWire(ByteArray& out, const char* text) { out.writeString(text); }

template <typename T>
std::string renderWire(const T& value) {
  std::string out;
  Wire<T>::render(out, value);
  return out;
}

template <typename T>
unsigned wireMinSize() {
  return Wire<T>::minSize();
}

}  // namespace zarn
