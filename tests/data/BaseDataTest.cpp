/*
 * Checks that copied records do not share data and that the keyed store helpers handle repeated
 * and absent keys. The store test runs one map through a full save, updates, overwrites and an
 * empty save, so each step depends on what the earlier ones left in it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/RecordStore.h"

namespace zarn {
namespace {

class NestedData : public BaseData {
public:
  int id = 0;
  std::string name;
  std::vector<KeyValuePairIntData> pairs;
};

TEST(BaseDataTest, FreshRecordsAreZeroAndCopyEveryField) {
  NestedData fresh;
  EXPECT_EQ(fresh.storedTime, 0);
  EXPECT_EQ(fresh.id, 0);
  EXPECT_TRUE(fresh.name.empty());

  NestedData a;
  a.storedTime = 12;
  a.id = 7;
  a.name = "seven";
  a.pairs.push_back(KeyValuePairIntData{});
  a.pairs[0].key = 3;
  NestedData b = a;
  // The source is changed only after the copy, so a vector or string shared between the two
  // records would show up in b.
  a.pairs[0].key = 4;
  a.name = "changed";
  EXPECT_EQ(b.storedTime, 12);
  EXPECT_EQ(b.name, "seven");
  ASSERT_EQ(b.pairs.size(), 1u);
  EXPECT_EQ(b.pairs[0].key, 3);
}

TEST(RecordStoreTest, SaveKeepsFirstOfAKeyAndUpdateInsertsOrOverwrites) {
  auto keyOf = [](const KeyValuePairIntData& d) { return d.key; };
  std::map<int, KeyValuePairIntData> map;
  auto pair = [](int k, int v) {
    KeyValuePairIntData d;
    d.key = k;
    d.value = v;
    return d;
  };
  // Key 99 is there to be dropped: if the save merged instead of replacing, the size would be 3,
  // not 2.
  map[99] = pair(99, 0);
  saveRecords(map, std::vector<KeyValuePairIntData>{pair(1, 10), pair(2, 20), pair(1, 11)}, keyOf);
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map[1].value, 10);
  EXPECT_EQ(findRecord(map, 99), nullptr);
  EXPECT_EQ(map.size(), 2u);  // the look-up did not insert

  updateRecord(map, pair(2, 21), keyOf);
  updateRecord(map, pair(3, 30), keyOf);
  EXPECT_EQ(findRecord(map, 2)->value, 21);
  EXPECT_EQ(findRecord(map, 3)->value, 30);

  // Unlike updateRecord, overwriteRecord adds nothing for an absent key and reports that by
  // returning false.
  EXPECT_FALSE(overwriteRecord(map, pair(4, 40), keyOf));
  EXPECT_EQ(findRecord(map, 4), nullptr);
  EXPECT_TRUE(overwriteRecord(map, pair(1, 12), keyOf));
  EXPECT_EQ(findRecord(map, 1)->value, 12);

  saveRecords(map, std::vector<KeyValuePairIntData>{}, keyOf);
  EXPECT_TRUE(map.empty());
}

}  // namespace
}  // namespace zarn
