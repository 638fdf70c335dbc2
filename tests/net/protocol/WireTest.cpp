// The wire descriptions: encoding of every type word, list counts checked
// against the bytes left, and every truncation of a good body refused.
#include "net/protocol/Wire.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "net/protocol/ProtocolTestUtil.h"
#include "net/protocol/SharedRecords.h"

namespace zarn {

// Every type word once, a nested list and a fixed run of fields.
class EveryKindData : public BaseData {
public:
  bool flag = false;
  char small = 0;
  unsigned char byte = 0;
  short shortValue = 0;
  int intValue = 0;
  long long id = 0;
  float ratio = 0;
  double exact = 0;
  std::string name;
  std::vector<KeyValuePairIntData> pairs;
  std::array<int, 2> run{};
  // Left out of the field list below, so it is neither written nor read; a record that is read
  // into keeps the value it already had here.
  int notOnTheWire = 7;
};
// The order of the names is the order on the wire: the bytes expected further down follow it field
// by field, so moving a name changes the format.
ZARN_WIRE_RECORD(EveryKindData, flag, small, byte, shortValue, intValue, id, ratio, exact, name, pairs, run)

class OuterData : public BaseData {
public:
  std::vector<std::vector<short>> grid;
  std::vector<std::string> names;
  // A std::vector<bool> hands out proxy objects instead of bool references, so generic element
  // code has to cope with that; on the wire each flag takes one byte.
  std::vector<bool> flags;
  EveryKindData inner;
};
ZARN_WIRE_RECORD(OuterData, grid, names, flags, inner)

namespace {

using test::HexBody;
using test::hexOf;

// The negative small and shortValue and a byte above 127 show the sign handling, the four
// different bytes of intValue show the byte order, and 1.5 and -0.25 are exact in binary, so bytes
// and rendered text can be compared literally.
EveryKindData sample() {
  EveryKindData d;
  d.flag = true;
  d.small = -2;
  d.byte = 200;
  d.shortValue = -3;
  d.intValue = 0x01020304;
  d.id = -1;
  d.ratio = 1.5f;
  d.exact = -0.25;
  d.name = "ab";
  d.pairs.resize(1);
  d.pairs[0].key = 5;
  d.pairs[0].value = -6;
  d.run = {8, 9};
  return d;
}

TEST(WireTest, EveryTypeWordWritesItsBytes) {
  ByteArray out;
  writeWire(out, sample());
  // Lowest byte first: 0x01020304 becomes 04 03 02 01. The text has a two-byte length in front (02
  // 00), the list a four-byte count (01 00 00 00), while run is just its two ints with no count.
  EXPECT_EQ(hexOf(out),
            "01 FE C8 FD FF 04 03 02 01 FF FF FF FF FF FF FF FF 00 00 C0 3F 00 00 00 00 00 00 D0 BF "
            "02 00 61 62 01 00 00 00 05 00 00 00 FA FF FF FF 08 00 00 00 09 00 00 00");
  // The smallest record: every number, empty text and empty list.
  EXPECT_EQ(wireMinSize<EveryKindData>(), 1u + 1 + 1 + 2 + 4 + 8 + 4 + 8 + 2 + 4 + 8);
  // Fields are packed without padding: an int and a bool make 4 + 1 = 5. A fixed array has its
  // full size as the minimum, 3 * 2 = 6.
  EXPECT_EQ(wireMinSize<KeyValuePairIntBoolData>(), 5u);
  EXPECT_EQ((wireMinSize<std::array<short, 3>>()), 6u);
}

TEST(WireTest, ReadingGivesBackWhatWasWrittenAndLeavesUnlistedMembers) {
  OuterData outer;
  outer.grid = {{1, 2}, {}, {-3}};
  outer.names = {"x", "", "\"q\"\n"};
  outer.flags = {true, false, true};
  outer.inner = sample();
  ByteArray out;
  writeWire(out, outer);
  out.writeInt(77);  // what follows the record

  OuterData back;
  back.inner.notOnTheWire = 99;
  WireReader reader(out);
  ASSERT_TRUE(reader.read(back)) << reader.failure();
  // Rendering covers the listed fields alone, so the unlisted member needs its own check after it.
  EXPECT_EQ(renderWire(back), renderWire(outer));
  EXPECT_EQ(back.inner.notOnTheWire, 99);
  // The reader moves the buffer's own read position, so reading straight from the buffer goes on
  // right behind the record.
  EXPECT_EQ(out.readInt(), 77);
  EXPECT_EQ(renderWire(outer.names), "[\"x\", \"\", \"\\\"q\\\"\\x0a\"]");
  EXPECT_EQ(
      renderWire(outer.inner),
      "{flag=true, small=-2, byte=200, shortValue=-3, intValue=16909060, id=-1, ratio=1.5, exact=-0.25, "
      "name=\"ab\", pairs=[{key=5, value=-6}], run=[8, 9]}");
}

TEST(WireTest, ATupleIsItsValuesInOrder) {
  const std::tuple<short, std::string, std::vector<KeyValuePairIntData>> values{-2, "hi", {sample().pairs}};
  ByteArray out;
  writeWire(out, values);
  EXPECT_EQ(hexOf(out), "FE FF 02 00 68 69 01 00 00 00 05 00 00 00 FA FF FF FF");
  EXPECT_EQ(renderWire(values), "(-2, \"hi\", [{key=5, value=-6}])");
  EXPECT_EQ((wireMinSize<std::tuple<short, std::string, int>>()), 8u);
  EXPECT_EQ(renderWire(std::tuple<>()), "()");

  std::tuple<short, std::string, std::vector<KeyValuePairIntData>> back;
  WireReader reader(out);
  ASSERT_TRUE(reader.read(back)) << reader.failure();
  EXPECT_EQ(renderWire(back), renderWire(values));
  // A cut in the last value refuses the whole.
  HexBody cut("FE FF 02 00 68 69 01 00 00 00 05 00 00");
  // The count of 1 is complete, but 3 bytes follow it and a pair needs 8.
  WireReader shortReader(cut);
  EXPECT_FALSE(shortReader.read(back));
}

TEST(WireTest, ListCountsAreCheckedAgainstTheBytesLeft) {
  struct Case {
    const char* name;
    std::string body;
    bool ok;
    std::string rendered;  // of the list, or the failure
  };
  // A list of pairs (8 bytes each) followed by one int.
  const Case cases[] = {
      {"empty list, next field at once", "00 00 00 00 2A 00 00 00", true, "[] 42"},
      {"one pair", "01 00 00 00 01 00 00 00 02 00 00 00 2A 00 00 00", true, "[{key=1, value=2}] 42"},
      {"negative count", "FF FF FF FF 2A 00 00 00", false,
       "negative list count -1, at byte 0 of 8 (field 1, list)"},
      {"count beyond the bytes left", "02 00 00 00 01 00 00 00 02 00 00 00", false,
       "list count 2 beyond the 8 bytes left, at byte 0 of 12 (field 1, list)"},
      {"huge count, nothing reserved", "FF FF FF 7F", false,
       "list count 2147483647 beyond the 0 bytes left, at byte 0 of 4 (field 1, list)"},
      {"count itself cut", "01 00", false, "read past the end, at byte 0 of 2 (field 1, list)"},
      {"element fits, the int after it not", "01 00 00 00 01 00 00 00 02 00 00 00 2A", false,
       "read past the end, at byte 12 of 13 (field 2, int32)"},
  };
  for (const Case& c : cases) {
    HexBody body(c.body);
    std::vector<KeyValuePairIntData> list;
    int after = 0;
    WireReader reader(body);
    // The int is read only if the list succeeded. The comma expression notes the failing field and
    // still yields false; its index counts from 0 and is shown from 1, so index 0 appears as
    // "field 1". For a refused count the reported byte is where the count starts.
    const bool ok = reader.read(list) ? (reader.read(after) || (reader.noteIndex(1, "int32"), false))
                                      : (reader.noteIndex(0, "list"), false);
    EXPECT_EQ(ok, c.ok) << c.name;
    EXPECT_EQ(ok ? renderWire(list) + " " + std::to_string(after) : reader.failure(), c.rendered) << c.name;
  }

  // Smaller elements allow larger counts: 3 bools in 3 bytes, not 4.
  HexBody bools("03 00 00 00 01 00 01");
  std::vector<bool> flags;
  WireReader boolReader(bools);
  EXPECT_TRUE(boolReader.read(flags));
  HexBody tooMany("04 00 00 00 01 00 01");
  WireReader tooManyReader(tooMany);
  EXPECT_FALSE(tooManyReader.read(flags));
}

TEST(WireTest, TheInnermostFieldIsNamedWhenARecordIsCut) {
  OuterData outer;
  outer.inner = sample();
  ByteArray full;
  writeWire(full, outer);
  // grid, names and flags take 12 bytes; the inner record starts there.
  struct Case {
    unsigned length;
    const char* failure;
  };
  // In the inner record 29 bytes of numbers and 4 of text come before pairs, which puts it at 12 +
  // 33 = 45; its count ends at 49, and a cut at 52 leaves 3 bytes. run follows 12 bytes later, at
  // 57, where a cut at 60 leaves 3 of the 4 bytes its first int needs.
  const Case cases[] = {
      {12 + 40, "list count 1 beyond the 3 bytes left, at byte 45 of 52 (EveryKindData.pairs)"},
      {12 + 48, "read past the end, at byte 57 of 60 (EveryKindData.run)"},
      {5, "read past the end, at byte 4 of 5 (OuterData.names)"},
  };
  for (const Case& c : cases) {
    HexBody cut(full, c.length);
    OuterData back;
    WireReader reader(cut);
    EXPECT_FALSE(reader.read(back));
    EXPECT_EQ(reader.failure(), c.failure);
  }
}

TEST(WireTest, EveryTruncationOfAGoodBodyIsRefused) {
  OuterData outer;
  outer.grid = {{1}, {2, 3}};
  outer.names = {"abc"};
  outer.flags = {false};
  outer.inner = sample();
  ByteArray full;
  writeWire(full, outer);
  // The record ends in a fixed run of ints and has no optional tail, so each shorter length lacks
  // at least one needed byte. The reader is new each time because a failed one stays failed.
  for (unsigned n = 0; n < full.size(); ++n) {
    HexBody cut(full, n);
    OuterData back;
    WireReader reader(cut);
    EXPECT_FALSE(reader.read(back)) << n << " of " << full.size();
    EXPECT_FALSE(reader.failure().empty());
  }
}

TEST(WireTest, StringsKeepTheBufferRules) {
  // A negative length is an empty text (two bytes read), not a failure; a
  // length beyond the body is.
  HexBody negative("FF FF 01 00 00 00");
  // Starts as "x", so the empty result proves that the text was overwritten.
  std::string text = "x";
  int after = 0;
  WireReader reader(negative);
  EXPECT_TRUE(reader.read(text));
  EXPECT_TRUE(reader.read(after));
  EXPECT_EQ(text, "");
  EXPECT_EQ(after, 1);

  HexBody beyond("05 00 61 62");
  WireReader beyondReader(beyond);
  EXPECT_FALSE(beyondReader.read(text));
  // The position is that of the length, not of the text behind it, and no field is named because
  // the text was read on its own.
  EXPECT_EQ(beyondReader.failure(), "read past the end, at byte 0 of 4");
}

TEST(WireTest, AFailedReaderReadsNothingMore) {
  HexBody body("01 00 00 00");
  WireReader reader(body);
  // Eight bytes are needed and 4 are there. The int read next would fit into those 4, but the
  // first failure sticks, so it is refused and its variable keeps its 3.
  long long wide = 5;
  EXPECT_FALSE(reader.read(wide));
  int narrow = 3;
  EXPECT_FALSE(reader.read(narrow));
  EXPECT_EQ(narrow, 3);
}

}  // namespace
}  // namespace zarn
