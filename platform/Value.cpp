/*
 * Holds one value as a type tag plus the storage that tag selects: a union for scalars, a string,
 * or a heap-held vector or map. Constructors, copies and moves set the tag and its storage
 * together, so the readers switch on the tag and dereference the matching pointer without a null
 * check. Scalar getters convert and fall back to the caller's default; container getters and key
 * lookup fall back to shared constant objects. Assignment goes through a temporary, then reset(),
 * then moveFrom().
 */
#include "platform/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace plat {
namespace {

// Shared for the whole run, so asValueVector() can return a reference even when the value holds no
// vector.
const ValueVector& emptyVector() {
  static const ValueVector empty;
  return empty;
}

const ValueMap& emptyMap() {
  static const ValueMap empty;
  return empty;
}

// Whole-string integer parse; false on junk or overflow.
bool parseInt64(const std::string& text, int64_t& out) {
  // With no text strtoll leaves end at the start, which is also the end of the string, so the
  // check below would accept it as 0.
  if (text.empty()) return false;
  // strtoll sets errno on overflow but never clears it, so an old error would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // "12abc" stops at the a and fails. A text with a NUL inside fails too, because size() counts
  // past the point where strtoll stops.
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  out = static_cast<int64_t>(v);
  return true;
}

bool parseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // "1e999" overflows and is refused here, but strtod also reads "inf" and "nan", so callers can
  // receive a value that is not finite.
  if (errno == ERANGE || end != text.c_str() + text.size()) return false;
  out = v;
  return true;
}

// Converting NaN or an out-of-range double to an integer is undefined behaviour, so asInt64() asks
// this before each such cast.
bool doubleFitsInt64(double v) {
  // 2^63 is exactly representable; anything at or above it is out of range.
  return std::isfinite(v) && v >= -9223372036854775808.0 && v < 9223372036854775808.0;
}

}  // namespace

Value::Value(bool v) : m_type(Type::Bool) { m_bool = v; }
Value::Value(int v) : m_type(Type::Int) { m_int = v; }
Value::Value(int64_t v) : m_type(Type::Int64) { m_int64 = v; }
// Widened to double, so 0.1f comes back from asString() as 0.10000000149011612.
Value::Value(float v) : m_type(Type::Double) { m_double = v; }
Value::Value(double v) : m_type(Type::Double) { m_double = v; }
// A null pointer becomes an empty string, not a Null value.
Value::Value(const char* v) : m_type(Type::String), m_string(v ? v : "") {}
Value::Value(std::string v) : m_type(Type::String), m_string(std::move(v)) {}
Value::Value(ValueVector v) : m_type(Type::Vector), m_vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : m_type(Type::Map), m_map(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) { copyFrom(other); }
Value::Value(Value&& other) noexcept { moveFrom(other); }

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    // Copy first: other may live inside this value's own containers.
    Value copy(other);
    // moveFrom() fills only the storage of the new type, so the old string or container has to be
    // dropped first.
    reset();
    moveFrom(copy);
  }
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    // Emptying other first matters when it sits inside this value's own vector or map: reset()
    // destroys that container and other with it.
    Value taken(std::move(other));
    reset();
    moveFrom(taken);
  }
  return *this;
}

Value::~Value() = default;

void Value::reset() {
  m_type = Type::Null;
  m_int64 = 0;
  m_string.clear();
  m_vector.reset();
  m_map.reset();
}

// Deep copy: a vector or map is duplicated with everything nested in it. Storage of the other
// types is left alone, so the target must be new or reset.
void Value::copyFrom(const Value& other) {
  m_type = other.m_type;
  switch (m_type) {
    case Type::Null:
      m_int64 = 0;
      break;
    case Type::Bool:
      m_bool = other.m_bool;
      break;
    case Type::Int:
      m_int = other.m_int;
      break;
    case Type::Int64:
      m_int64 = other.m_int64;
      break;
    case Type::Double:
      m_double = other.m_double;
      break;
    case Type::String:
      m_string = other.m_string;
      break;
    case Type::Vector:
      m_vector = std::make_unique<ValueVector>(*other.m_vector);
      break;
    case Type::Map:
      m_map = std::make_unique<ValueMap>(*other.m_map);
      break;
  }
}

void Value::moveFrom(Value& other) {
  m_type = other.m_type;
  m_int64 = 0;
  switch (m_type) {
    case Type::Null:
      break;
    case Type::Bool:
      m_bool = other.m_bool;
      break;
    case Type::Int:
      m_int = other.m_int;
      break;
    case Type::Int64:
      m_int64 = other.m_int64;
      break;
    case Type::Double:
      m_double = other.m_double;
      break;
    case Type::String:
      m_string = std::move(other.m_string);
      break;
    case Type::Vector:
      m_vector = std::move(other.m_vector);
      break;
    case Type::Map:
      m_map = std::move(other.m_map);
      break;
  }
  // Leaves the source Null. Otherwise its tag could still say Vector or Map while its pointer is
  // empty, and the next read would dereference null.
  other.reset();
}

bool Value::asBool(bool def) const {
  switch (m_type) {
    case Type::Bool:
      return m_bool;
    case Type::Int:
      return m_int != 0;
    case Type::Int64:
      return m_int64 != 0;
    case Type::Double:
      return m_double != 0.0;
    case Type::String: {
      if (m_string == "true") return true;
      if (m_string == "false") return false;
      double d = 0;
      // Numeric text counts by its value: "0" and "0.0" are false, "2" is true, and "yes" gives
      // the default.
      if (parseDouble(m_string, d)) return d != 0.0;
      return def;
    }
    default:
      return def;
  }
}

int64_t Value::asInt64(int64_t def) const {
  switch (m_type) {
    case Type::Bool:
      return m_bool ? 1 : 0;
    case Type::Int:
      return m_int;
    case Type::Int64:
      return m_int64;
    case Type::Double:
      return doubleFitsInt64(m_double) ? static_cast<int64_t>(m_double) : def;
    case Type::String: {
      int64_t i = 0;
      // The integer parse comes first because a double holds only 53 significant bits:
      // "9007199254740993" stays exact here but would lose its last digit below. The double path
      // serves text such as "2.7", cut to 2, and "1e3", read as 1000.
      if (parseInt64(m_string, i)) return i;
      double d = 0;
      if (parseDouble(m_string, d) && doubleFitsInt64(d)) return static_cast<int64_t>(d);
      if (m_string == "true") return 1;
      if (m_string == "false") return 0;
      return def;
    }
    default:
      return def;
  }
}

int Value::asInt(int def) const {
  if (m_type == Type::Int) return m_int;
  // Go through int64 so an out-of-range number falls back to the default.
  const int64_t wide = asInt64(static_cast<int64_t>(def));
  // An Int64 of 3000000000 gives the default instead of a wrapped number. A failed conversion has
  // already returned def, which passes this test unchanged.
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return def;
  return static_cast<int>(wide);
}

double Value::asDouble(double def) const {
  switch (m_type) {
    case Type::Bool:
      return m_bool ? 1.0 : 0.0;
    case Type::Int:
      return m_int;
    case Type::Int64:
      return static_cast<double>(m_int64);
    case Type::Double:
      return m_double;
    case Type::String: {
      double d = 0;
      if (parseDouble(m_string, d)) return d;
      if (m_string == "true") return 1.0;
      if (m_string == "false") return 0.0;
      return def;
    }
    default:
      return def;
  }
}

float Value::asFloat(float def) const { return static_cast<float>(asDouble(def)); }

std::string Value::asString() const {
  char buffer[64];
  switch (m_type) {
    case Type::Bool:
      return m_bool ? "true" : "false";
    case Type::Int:
      return std::to_string(m_int);
    case Type::Int64:
      return std::to_string(m_int64);
    case Type::Double:
      // Seventeen significant digits are enough to read back the same double.
      std::snprintf(buffer, sizeof(buffer), "%.17g", m_double);
      return buffer;
    case Type::String:
      return m_string;
    default:
      return std::string();
  }
}

const ValueVector& Value::asValueVector() const { return m_type == Type::Vector ? *m_vector : emptyVector(); }

const ValueMap& Value::asValueMap() const { return m_type == Type::Map ? *m_map : emptyMap(); }

// Looks up without inserting. A miss returns the shared Null value, so chained lookups such as
// v["a"]["b"] work even when "a" is absent.
const Value& Value::operator[](const std::string& key) const {
  if (m_type != Type::Map) return null();
  auto it = m_map->find(key);
  return it == m_map->end() ? null() : it->second;
}

// Types are compared before contents, with no conversion: Int 1 and Int64 1 differ. Vectors and
// maps compare element by element through this same operator.
bool Value::operator==(const Value& other) const {
  if (m_type != other.m_type) return false;
  switch (m_type) {
    case Type::Null:
      return true;
    case Type::Bool:
      return m_bool == other.m_bool;
    case Type::Int:
      return m_int == other.m_int;
    case Type::Int64:
      return m_int64 == other.m_int64;
    case Type::Double:
      return m_double == other.m_double;
    case Type::String:
      return m_string == other.m_string;
    case Type::Vector:
      return *m_vector == *other.m_vector;
    case Type::Map:
      return *m_map == *other.m_map;
  }
  return false;
}

// Built on first use and kept for the whole run, so the references handed out by operator[] stay
// valid.
const Value& Value::null() {
  static const Value nullValue = Value();
  return nullValue;
}

}  // namespace plat
