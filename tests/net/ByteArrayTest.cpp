/*
 * Pins down ByteArray's encoding, its cursor and its memory rules. Writes append at the end while
 * reads advance a separate position from the start, and indexed calls work at a given offset
 * without moving that position. A read that lacks bytes gives a zero value, uses up the body and
 * sets a flag that lasts until the buffer is cleared or rewound. Several tests run tables of rows,
 * with a new buffer per row so that nothing leaks from one into the next. The last test covers
 * views, which read foreign bytes in place and turn into owned copies once changed.
 */
#include "net/ByteArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace zarn {
namespace {

using Bytes = std::vector<unsigned char>;

// Takes the bytes straight from the block, so the read position stays put. A buffer without a
// block has null data and gives an empty result.
Bytes bytesOf(const ByteArray& buffer) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(buffer.getData());
  return p ? Bytes(p, p + buffer.size()) : Bytes();
}

// Appends raw bytes with no length in front, so a body can be malformed on purpose.
void fill(ByteArray& buffer, const Bytes& bytes) {
  buffer.writeData(bytes.data(), static_cast<unsigned>(bytes.size()));
}

TEST(ByteArrayTest, EncodingToTheByte) {
  struct Case {
    const char* name;
    std::function<void(ByteArray&)> write;
    Bytes expected;
  };
  // Numbers go low byte first: 804 is 0x0324 and becomes 24 03, and 1.0f is 0x3F800000 and becomes
  // 00 00 80 3F. A string is a two-byte length and its characters, with no terminator. A
  // std::string ends at its first NUL, so three characters "a\0b" are written with length 1.
  const Case cases[] = {
      {"char -1", [](ByteArray& b) { b.writeChar(-1); }, {0xFF}},
      {"byte 200", [](ByteArray& b) { b.writeByte(200); }, {0xC8}},
      {"bool true", [](ByteArray& b) { b.writeBool(true); }, {0x01}},
      {"bool false", [](ByteArray& b) { b.writeBool(false); }, {0x00}},
      {"short -2", [](ByteArray& b) { b.writeShort(-2); }, {0xFE, 0xFF}},
      {"short 804", [](ByteArray& b) { b.writeShort(804); }, {0x24, 0x03}},
      {"int 1", [](ByteArray& b) { b.writeInt(1); }, {0x01, 0x00, 0x00, 0x00}},
      {"int -2", [](ByteArray& b) { b.writeInt(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"float 1.0", [](ByteArray& b) { b.writeFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
      {"double -2.0", [](ByteArray& b) { b.writeDouble(-2.0); }, {0, 0, 0, 0, 0, 0, 0x00, 0xC0}},
      {"int64", [](ByteArray& b) { b.writeInt64(0x0102030405060708LL); }, {8, 7, 6, 5, 4, 3, 2, 1}},
      {"long is int64", [](ByteArray& b) { b.writeLong(-1); }, Bytes(8, 0xFF)},
      {"string", [](ByteArray& b) { b.writeString("ab"); }, {0x02, 0x00, 'a', 'b'}},
      {"empty string", [](ByteArray& b) { b.writeString(""); }, {0x00, 0x00}},
      {"std::string cut at NUL",
       [](ByteArray& b) { b.writeString(std::string("a\0b", 3)); },
       {0x01, 0x00, 'a'}},
      {"raw data", [](ByteArray& b) { b.writeData("xyz", 3); }, {'x', 'y', 'z'}},
  };
  for (const Case& c : cases) {
    ByteArray buffer;
    c.write(buffer);
    EXPECT_EQ(bytesOf(buffer), c.expected) << c.name;
  }
}

TEST(ByteArrayTest, EveryKindReadsBackWhatWasWritten) {
  // The bytes carry no type marks, so the reads below must follow the order of the writes exactly.
  ByteArray b;
  b.writeChar(-5);
  b.writeByte(250);
  b.writeBool(true);
  b.writeShort(-32768);
  b.writeInt(-123456789);
  b.writeFloat(3.25f);
  b.writeDouble(-1e100);
  b.writeInt64(-9000000000000000000LL);
  b.writeLong(42);
  b.writeString("hello");
  b.writeString(std::string(""));
  EXPECT_EQ(b.readChar(), -5);
  EXPECT_EQ(b.readByte(), 250);
  EXPECT_TRUE(b.readBool());
  EXPECT_EQ(b.readShort(), -32768);
  EXPECT_EQ(b.readInt(), -123456789);
  EXPECT_EQ(b.readFloat(), 3.25f);
  EXPECT_EQ(b.readDouble(), -1e100);
  EXPECT_EQ(b.readInt64(), -9000000000000000000LL);
  EXPECT_EQ(b.readLong(), 42);
  EXPECT_EQ(b.readString(), "hello");
  EXPECT_EQ(b.readString(), "");
  // Nothing left over shows that the reads together took as many bytes as the writes put in.
  EXPECT_EQ(b.available(), 0u);
  // Moves only the read position back to the start; the content can be read again.
  b.resetRead();
  EXPECT_EQ(b.readChar(), -5);
}

TEST(ByteArrayTest, ReadingDecodesToTheByte) {
  struct Case {
    Bytes body;
    std::function<std::string(ByteArray&)> read;
    std::string expected;
    // Bytes the read should take, which may be fewer than the body holds.
    unsigned consumed;
  };
  // A bool is true for a nonzero byte, not just 1. 00 80 is 0x8000, the lowest short. A length of
  // FF FF is -1: it gives an empty string and takes only its own two bytes, leaving the 'a'
  // unread. With length 1 the 'b' is left in the same way.
  const Case cases[] = {
      {{0x02}, [](ByteArray& b) { return std::to_string(b.readBool()); }, "1", 1},
      {{0xFF}, [](ByteArray& b) { return std::to_string(b.readChar()); }, "-1", 1},  // sign-extended
      {{0xFF}, [](ByteArray& b) { return std::to_string(b.readByte()); }, "255", 1},
      {{0x00, 0x80}, [](ByteArray& b) { return std::to_string(b.readShort()); }, "-32768", 2},
      {{0x00, 0x00}, [](ByteArray& b) { return "[" + b.readString() + "]"; }, "[]", 2},
      {{0xFF, 0xFF, 'a'},
       [](ByteArray& b) { return "[" + b.readString() + "]"; },
       "[]",
       2},  // negative length
      {{0x01, 0x00, 'a', 'b'}, [](ByteArray& b) { return "[" + b.readString() + "]"; }, "[a]", 3},
  };
  for (const Case& c : cases) {
    ByteArray buffer;
    fill(buffer, c.body);
    EXPECT_EQ(c.read(buffer), c.expected);
    EXPECT_EQ(buffer.readPosition(), c.consumed) << c.expected;
    EXPECT_FALSE(buffer.readPastEnd()) << c.expected;
  }
}

TEST(ByteArrayTest, ShortReadsYieldZeroAndExhaustTheBody) {
  struct Case {
    const char* name;
    Bytes body;
    unsigned skip;  // read before the short read
    std::function<std::string(ByteArray&)> read;
    std::string expected;
  };
  // What counts is what remains, not the body's size: after one skipped byte, a float finds 3 of
  // its 4 bytes. A string can fail at its length, or after it when the length promises 5
  // characters and 2 follow.
  const Case cases[] = {
      {"int from 3 bytes", {1, 2, 3}, 0, [](ByteArray& b) { return std::to_string(b.readInt()); }, "0"},
      {"short from 1 byte", {7}, 0, [](ByteArray& b) { return std::to_string(b.readShort()); }, "0"},
      {"int64 from 7", Bytes(7, 1), 0, [](ByteArray& b) { return std::to_string(b.readInt64()); }, "0"},
      {"double from 4", Bytes(4, 1), 0, [](ByteArray& b) { return std::to_string(b.readDouble()); },
       "0.000000"},
      {"float after a byte",
       {1, 2, 3, 4},
       1,
       [](ByteArray& b) { return std::to_string(b.readFloat()); },
       "0.000000"},
      {"bool from nothing", {}, 0, [](ByteArray& b) { return std::to_string(b.readBool()); }, "0"},
      {"byte past the end", {9}, 1, [](ByteArray& b) { return std::to_string(b.readByte()); }, "0"},
      {"string length past the body",
       {5, 0, 'a', 'b'},
       0,
       [](ByteArray& b) { return "[" + b.readString() + "]"; },
       "[]"},
      {"string without its length", {1}, 0, [](ByteArray& b) { return "[" + b.readString() + "]"; }, "[]"},
  };
  for (const Case& c : cases) {
    ByteArray buffer;
    fill(buffer, c.body);
    for (unsigned i = 0; i < c.skip; ++i) buffer.readByte();
    // The skipped bytes lie within the body, so the flag can only come from the read under test.
    EXPECT_FALSE(buffer.readPastEnd()) << c.name;
    EXPECT_EQ(c.read(buffer), c.expected) << c.name;
    EXPECT_TRUE(buffer.readPastEnd()) << c.name;
    // A failed read moves the position to the end. If it stayed, the next readByte after a failed
    // int would return the 1 at the front as if it were a real field.
    EXPECT_EQ(buffer.available(), 0u) << c.name;
    EXPECT_EQ(buffer.readPosition(), buffer.size()) << c.name;
    // Every later read of the same body gives zero values too.
    EXPECT_EQ(buffer.readByte(), 0) << c.name;
    EXPECT_EQ(buffer.readString(), "") << c.name;
  }

  ByteArray buffer;
  fill(buffer, {1, 2, 3});
  char dst[4] = {'k', 'e', 'e', 'p'};
  // Three bytes are there but four are wanted, so none are copied and the target keeps its old
  // content.
  buffer.readData(dst, 4);
  EXPECT_EQ(std::string(dst, 4), "keep");
  EXPECT_EQ(buffer.available(), 0u);
  EXPECT_TRUE(buffer.readPastEnd());
}

TEST(ByteArrayTest, ReadPastEndIsForgottenOnlyByClearOrRewind) {
  ByteArray buffer;
  fill(buffer, {1, 0, 0, 0});
  EXPECT_EQ(buffer.readInt(), 1);
  EXPECT_FALSE(buffer.readPastEnd());  // reading exactly to the end is fine
  // The first read with nothing left sets the flag.
  buffer.readByte();
  EXPECT_TRUE(buffer.readPastEnd());
  buffer.writeByte(5);  // more data does not undo it
  EXPECT_TRUE(buffer.readPastEnd());
  buffer.resetRead();
  EXPECT_FALSE(buffer.readPastEnd());
  // The range and the null target are both bad here, yet the flag concerns only reads that move
  // the position.
  buffer.readDataAtIndex(nullptr, 4, 100);  // absolute reads leave the flag alone
  EXPECT_FALSE(buffer.readPastEnd());

  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and the braced list could not be looped over.
  for (void (*reset)(ByteArray&) :
       {+[](ByteArray& b) { b.clear(); }, +[](ByteArray& b) { b.clearWritten(); }}) {
    ByteArray body;
    body.readInt();  // even with no block yet
    EXPECT_TRUE(body.readPastEnd());
    reset(body);
    EXPECT_FALSE(body.readPastEnd());
    // The second pass has a block: a short needs two bytes and finds one, so the reset is tried
    // with memory as well as without.
    fill(body, {2});
    body.readShort();
    EXPECT_TRUE(body.readPastEnd());
    reset(body);
    EXPECT_FALSE(body.readPastEnd());
  }
}

TEST(ByteArrayTest, GrowsIn256ByteSteps) {
  struct Case {
    unsigned initialCapacity;
    std::vector<unsigned> writes;
    unsigned expectedCapacity;
  };
  // Growth adds as many 256-byte steps to the present capacity as the write needs. From 0, 257
  // bytes take two steps, 512; from 100, one more byte than fits gives 100 + 256 = 356. Filling
  // the capacity exactly does not grow it, and an empty write allocates nothing.
  const Case cases[] = {
      {0, {1}, 256},         {0, {256}, 256},   {0, {257}, 512},         {0, {300}, 512},
      {0, {255, 1, 1}, 512}, {0, {1000}, 1024}, {65535, {65535}, 65535}, {65535, {65535, 1}, 65535 + 256},
      {100, {101}, 356},  // the old capacity plus whole steps
      {0, {0}, 0},
  };
  for (const Case& c : cases) {
    ByteArray buffer(c.initialCapacity);
    // The initial capacity is taken as given, not rounded up to a step.
    EXPECT_EQ(buffer.capacity(), c.initialCapacity);
    unsigned total = 0;
    for (unsigned n : c.writes) {
      const std::vector<char> data(n, 'x');
      buffer.writeData(data.data(), n);
      total += n;
    }
    EXPECT_EQ(buffer.capacity(), c.expectedCapacity) << c.initialCapacity << " + " << total;
    EXPECT_EQ(buffer.size(), total);
    // Bytes past the size are zero after growth.
    for (unsigned i = buffer.size(); i < buffer.capacity(); ++i) ASSERT_EQ(buffer.getData()[i], 0);
  }
}

TEST(ByteArrayTest, ReserveClearAndCompare) {
  ByteArray buffer;
  // There is no block until something is written or reserved.
  EXPECT_EQ(buffer.getData(), nullptr);
  buffer.clear();  // nothing to clear yet
  // Unlike growth by writing, reserve gives the exact figure: 10, not 256.
  buffer.reserve(10);
  EXPECT_EQ(buffer.capacity(), 10u);
  buffer.writeInt(0x01020304);
  buffer.reserve(5);  // never shrinks
  EXPECT_EQ(buffer.capacity(), 10u);
  buffer.reserve(20);
  EXPECT_EQ(buffer.capacity(), 20u);
  EXPECT_EQ(buffer.size(), 4u);
  EXPECT_EQ(bytesOf(buffer), (Bytes{4, 3, 2, 1}));

  ByteArray same;
  same.writeInt(0x01020304);
  // Only the content counts: the capacities differ, 20 here against 256 from a first write.
  EXPECT_TRUE(buffer.isEqual(&same));
  // One extra zero byte is enough to differ, since the sizes are compared too.
  same.writeByte(0);
  EXPECT_FALSE(buffer.isEqual(&same));
  EXPECT_FALSE(buffer.isEqual(nullptr));

  // Moves the position off 0 so that clear can be seen to bring it back.
  buffer.readByte();
  buffer.clear();
  EXPECT_EQ(buffer.size(), 0u);
  EXPECT_EQ(buffer.readPosition(), 0u);
  // clear keeps the block for reuse and zeroes it to its full capacity.
  EXPECT_EQ(buffer.capacity(), 20u);
  for (unsigned i = 0; i < buffer.capacity(); ++i) ASSERT_EQ(buffer.getData()[i], 0);
  // Two buffers without blocks are equal. The temporary lives until the end of the full
  // expression, so the pointer is valid during the call.
  EXPECT_TRUE(ByteArray().isEqual(&*std::make_unique<ByteArray>()));
}

TEST(ByteArrayTest, ClearWrittenLeavesTheSameStateAsClear) {
  ByteArray empty;
  empty.clearWritten();  // no block yet
  ByteArray buffer(64);
  // The second round works on a block that has already been cleared and must end in the same
  // state.
  for (int round = 0; round < 2; ++round) {
    buffer.writeString("body of a frame");
    // The string takes 2 + 15 = 17 bytes, so this write leaves 17 to 39 as a gap and ends at 42.
    // Clearing has to reach that far, not just to the end of the string.
    buffer.writeDataAtIndex("xy", 2, 40);  // past the size, leaving a gap
    buffer.readShort();
    buffer.clearWritten();
    EXPECT_EQ(buffer.size(), 0u);
    EXPECT_EQ(buffer.readPosition(), 0u);
    EXPECT_EQ(buffer.capacity(), 64u);
    for (unsigned i = 0; i < buffer.capacity(); ++i) ASSERT_EQ(buffer.getData()[i], 0) << i;
  }
}

TEST(ByteArrayTest, WriteDataAtIndexSizeRules) {
  struct Case {
    unsigned startSize;
    unsigned index;
    unsigned n;
    unsigned expectedSize;
  };
  // The new size is the larger of the old size and index + n. For index 4 that is 8, past the old
  // 6; for index 0 it is 4, so the size stays 6.
  const Case cases[] = {
      {6, 0, 4, 6},      // patching the frame length leaves the size
      {6, 2, 4, 6},      // ends exactly at the size
      {6, 6, 4, 10},     // appends
      {6, 4, 4, 8},      // straddles the end
      {6, 300, 4, 304},  // grows past the capacity; the gap is zero
      {0, 0, 4, 4},
  };
  for (const Case& c : cases) {
    ByteArray buffer;
    // The bytes from 0xA0 up differ from both the patch and zero, so the checks can tell old
    // content, new content and gap apart.
    for (unsigned i = 0; i < c.startSize; ++i) buffer.writeByte(static_cast<unsigned char>(0xA0 + i));
    // With a start size of 0 this read fails and the position stays 0, which is why the check
    // below expects 0 or 1.
    buffer.readByte();
    const unsigned char patch[4] = {1, 2, 3, 4};
    buffer.writeDataAtIndex(patch, c.n, c.index);
    EXPECT_EQ(buffer.size(), c.expectedSize) << c.index;
    EXPECT_EQ(buffer.readPosition(), c.startSize ? 1u : 0u) << c.index;
    EXPECT_EQ(std::memcmp(buffer.getData() + c.index, patch, c.n), 0) << c.index;
    EXPECT_GE(buffer.capacity(), buffer.size());
    // Runs only when the patch starts past the old end; the skipped bytes must be zero.
    for (unsigned i = c.startSize; i < c.index; ++i) ASSERT_EQ(buffer.getData()[i], 0) << i;
    // Bytes before the patch are untouched.
    for (unsigned i = 0; i < c.index && i < c.startSize; ++i)
      ASSERT_EQ(static_cast<unsigned char>(buffer.getData()[i]), 0xA0 + i);
  }

  // The frame pattern: placeholder length, body, then the real length.
  ByteArray frame;
  // The length is not known until the body is written, so four bytes are held for it at the front.
  frame.writeInt(0);
  frame.writeShort(804);
  frame.writeShort(7);
  // Counts the whole frame with the length field itself: 4 + 2 + 2 = 8.
  const int length = static_cast<int>(frame.size());
  frame.writeDataAtIndex(&length, 4, 0);
  EXPECT_EQ(bytesOf(frame), (Bytes{8, 0, 0, 0, 0x24, 0x03, 7, 0}));
  short id = 0;
  // The id sits at offset 4, right behind the length. Reading it by index leaves the position at 0
  // for the normal reads.
  frame.readDataAtIndex(&id, 2, 4);
  EXPECT_EQ(id, 804);
  EXPECT_EQ(frame.readPosition(), 0u);
}

TEST(ByteArrayTest, OutOfRangeAndNullArgumentsAreRefused) {
  plat::LogCapture log;
  ByteArray buffer;
  buffer.writeInt(5);
  int dst = 77;
  // Offset 1 plus 4 bytes ends at 5, past the size of 4, so the target is left alone.
  buffer.readDataAtIndex(&dst, 4, 1);
  EXPECT_EQ(dst, 77);
  // In 32 bits this offset plus 4 wraps to 3, which would look like it fits; the range check must
  // not be fooled by that.
  buffer.readDataAtIndex(&dst, 4, 0xFFFFFFFFu);
  EXPECT_EQ(dst, 77);
  buffer.writeData(nullptr, 4);
  buffer.writeDataAtIndex(nullptr, 4, 0);
  EXPECT_EQ(buffer.size(), 4u);
  // A write that would pass 4 GiB is refused instead of wrapping.
  char byte = 1;
  buffer.writeDataAtIndex(&byte, 1, 0xFFFFFFFFu);
  EXPECT_EQ(buffer.size(), 4u);
  // Null text still writes its two length bytes, 4 + 2 = 6, so the fields after it keep their
  // places.
  buffer.writeString(static_cast<const char*>(nullptr));
  EXPECT_EQ(buffer.size(), 6u);  // an empty field
  // One line for each refusal: two reads, three raw writes and the null string.
  EXPECT_EQ(log.count("[ByteArray]"), 6u);
}

TEST(ByteArrayTest, OverlongStringIsCutToAWellFormedField) {
  plat::LogCapture log;
  ByteArray buffer;
  // The length is read as a signed short, so 40000 would come back as -25536, giving an empty
  // string and leaving its characters to be taken for the next fields.
  buffer.writeString(std::string(40000, 'z'));
  EXPECT_EQ(buffer.size(), 2u + ByteArray::kMaxStringLength);
  EXPECT_EQ(buffer.readString(), std::string(ByteArray::kMaxStringLength, 'z'));
  EXPECT_EQ(buffer.available(), 0u);
  EXPECT_TRUE(log.contains("[ByteArray] writeString"));
}

// A view reads bytes it does not own; whatever is done to it afterwards,
// the viewed bytes stay as they were.
TEST(ByteArrayTest, ViewReadsInPlaceAndNeverWritesTheViewedBytes) {
  // An int 42, the string "hi" with its length, and one trailing byte: 9 bytes in all.
  const Bytes source = {0x2A, 0x00, 0x00, 0x00, 0x02, 0x00, 'h', 'i', 0x07};
  struct Case {
    const char* name;
    std::function<void(ByteArray&)> change;
    Bytes after;
  };
  // Each change must first move the view to a block of its own. Those that keep content start from
  // a copy of the 9 bytes; the two clears end up empty.
  const Case cases[] = {
      {"append", [](ByteArray& b) { b.writeByte(0x55); }, {0x2A, 0, 0, 0, 0x02, 0, 'h', 'i', 0x07, 0x55}},
      {"overwrite inside",
       [](ByteArray& b) {
         const int v = 7;
         b.writeDataAtIndex(&v, 4, 0);
       },
       {0x07, 0, 0, 0, 0x02, 0, 'h', 'i', 0x07}},
      {"mutable data", [](ByteArray& b) { b.getMutableData()[8] = 0x09; }, {0x2A, 0, 0, 0, 0x02, 0, 'h', 'i', 0x09}},
      {"clear", [](ByteArray& b) { b.clear(); }, {}},
      {"clear written", [](ByteArray& b) { b.clearWritten(); }, {}},
      {"reserve", [](ByteArray& b) { b.reserve(4096); }, {0x2A, 0, 0, 0, 0x02, 0, 'h', 'i', 0x07}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy per row, so a stray write shows up as a difference from source. It is declared before
    // body and so outlives the view.
    Bytes viewed = source;
    ByteArray body;
    body.view(reinterpret_cast<const char*>(viewed.data()), static_cast<unsigned>(viewed.size()));
    EXPECT_TRUE(body.isView());
    // The same address shows that view copies nothing.
    EXPECT_EQ(body.getData(), reinterpret_cast<const char*>(viewed.data()));
    // The reads leave one byte unread, so each change is made to a view that is partly consumed.
    EXPECT_EQ(body.readInt(), 42);
    EXPECT_EQ(body.readString(), "hi");
    c.change(body);
    EXPECT_FALSE(body.isView());
    EXPECT_EQ(bytesOf(body), c.after);
    EXPECT_EQ(viewed, source);
    // Usable as an owned buffer from then on.
    body.writeShort(3);
    EXPECT_EQ(body.size(), c.after.size() + 2);
  }
  // A new view replaces an owned block, and an empty one leaves nothing.
  ByteArray owned;
  fill(owned, {1, 2, 3});
  Bytes viewed = source;
  // Only 2 of the 9 bytes are handed over. The view ends there, so the readByte below fails
  // although more bytes follow in memory.
  owned.view(reinterpret_cast<const char*>(viewed.data()), 2);
  EXPECT_EQ(bytesOf(owned), (Bytes{0x2A, 0x00}));
  EXPECT_EQ(owned.readShort(), 42);
  EXPECT_EQ(owned.readByte(), 0);
  EXPECT_TRUE(owned.readPastEnd());
  // An empty view lets go of the earlier bytes and does not count as a view.
  owned.view(nullptr, 0);
  EXPECT_FALSE(owned.isView());
  EXPECT_EQ(owned.size(), 0u);
  EXPECT_EQ(owned.capacity(), 0u);
}

}  // namespace
}  // namespace zarn
