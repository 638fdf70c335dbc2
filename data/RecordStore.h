// The save / update / get shapes every model repeats, for models that keep
// their records in a map keyed by a record field.
#pragma once

#include <vector>

namespace zarn {

// Full list from the server: empties the map, then copies each record in;
// the first record of a key wins.
template <typename Map, typename Record, typename KeyOf>
void saveRecords(Map& map, const std::vector<Record>& records, KeyOf keyOf) {
  map.clear();
  for (const Record& record : records) map.emplace(keyOf(record), record);
}

// One changed record: overwrites the stored one with the same key, or
// inserts a copy when the key is absent.
template <typename Map, typename Record, typename KeyOf>
void updateRecord(Map& map, const Record& record, KeyOf keyOf) {
  map.insert_or_assign(keyOf(record), record);
}

// Overwrite only: an absent key changes nothing. True when it was present.
template <typename Map, typename Record, typename KeyOf>
bool overwriteRecord(Map& map, const Record& record, KeyOf keyOf) {
  auto it = map.find(keyOf(record));
  if (it == map.end()) return false;
  it->second = record;
  return true;
}

// The stored record or null; never inserts. Valid until the next save or
// reset of that map.
template <typename Map, typename Key>
auto findRecord(Map& map, const Key& key) -> decltype(&map.begin()->second) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace zarn
