// A small variant for property lists (particle dictionaries, frame lists):
// null, bool, int, int64, double, string, vector or map of values.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
  enum class Type { Null, Bool, Int, Int64, Double, String, Vector, Map };

  Value() = default;
  Value(bool v);
  Value(int v);
  Value(int64_t v);
  Value(float v);
  Value(double v);
  Value(const char* v);
  Value(std::string v);
  Value(ValueVector v);
  Value(ValueMap v);
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();

  Type getType() const { return m_type; }
  bool isNull() const { return m_type == Type::Null; }
  bool isNumber() const { return m_type == Type::Int || m_type == Type::Int64 || m_type == Type::Double; }

  // Conversions between scalars: numbers and "true"/"false" or numeric
  // strings convert; anything else (and a number out of range) gives the
  // default.
  bool asBool(bool def = false) const;
  int asInt(int def = 0) const;
  int64_t asInt64(int64_t def = 0) const;
  float asFloat(float def = 0.f) const;
  double asDouble(double def = 0.0) const;
  // Scalars as text ("true"/"false" for bools); empty for null, vector, map.
  std::string asString() const;

  // Empty containers when the value is not one.
  const ValueVector& asValueVector() const;
  const ValueMap& asValueMap() const;

  // Null when not a map or the key is absent.
  const Value& operator[](const std::string& key) const;

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

  static const Value& null();

private:
  void reset();
  void copyFrom(const Value& other);
  void moveFrom(Value& other);

  Type m_type = Type::Null;
  union {
    bool m_bool;
    int m_int;
    int64_t m_int64 = 0;
    double m_double;
  };
  std::string m_string;
  std::unique_ptr<ValueVector> m_vector;
  std::unique_ptr<ValueMap> m_map;
};

}  // namespace plat
