// Base of every record the server sends. Records are plain values copied
// into the models; a model that shows a countdown stamps the record with the
// client clock when it stores it, so the time left is the server's figure
// minus what passed since then.
#pragma once

#include <cstdint>
#include <string>

namespace zarn {

class BaseData {
public:
  BaseData() = default;
  BaseData(const BaseData&) = default;
  BaseData& operator=(const BaseData&) = default;
  virtual ~BaseData() = default;

  // Client clock (Time::getMilliseconds) when a model stored the record;
  // 0 for a record fresh off the wire.
  int32_t storedTime = 0;
};

// {int32 key, int32 value}: item id and count lists, bonus lists, results.
class KeyValuePairIntData : public BaseData {
public:
  int key = 0;
  int value = 0;
};

// {int32 key, bool value}: the server's feature switches.
class KeyValuePairIntBoolData : public BaseData {
public:
  int key = 0;
  bool value = false;
};

// {int32 key, string value}: text property changes.
class KeyValuePairStringData : public BaseData {
public:
  int key = 0;
  std::string value;
};

// {int64 id, string name}: friend and black lists.
class KeyValuePairLongStringData : public BaseData {
public:
  int64_t id = 0;
  std::string name;
};

}  // namespace zarn
