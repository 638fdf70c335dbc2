/*
 * Checks that BytesUtil decodes fields straight from a pointer, in the format ByteArray writes,
 * with no position or size to guide it.
 */
#include "net/BytesUtil.h"

#include <gtest/gtest.h>

#include <string>

#include "net/ByteArray.h"

namespace zarn {
namespace {

TEST(BytesUtilTest, ReadsTheBufferEncodingInPlace) {
  ByteArray b;
  // 65541 is 0x00010005, so it needs more than the low two bytes.
  b.writeInt(65535 + 6);
  b.writeShort(-804);
  b.writeChar(-3);
  b.writeFloat(-0.5f);
  b.writeDouble(1e-300);
  b.writeInt64(-4611686018427387904LL);
  b.writeString("abc");
  const char* p = b.getData();
  // The caller works out the offsets from the field sizes 4, 2, 1, 4, 8 and 8, which puts the
  // string at 27.
  EXPECT_EQ(BytesUtil::ReadInt(p), 65541);
  EXPECT_EQ(BytesUtil::ReadShort(p + 4), -804);
  EXPECT_EQ(BytesUtil::ReadChar(p + 6), -3);
  EXPECT_EQ(BytesUtil::ReadFloat(p + 7), -0.5f);
  EXPECT_EQ(BytesUtil::ReadDouble(p + 11), 1e-300);
  EXPECT_EQ(BytesUtil::ReadInt64(p + 19), -4611686018427387904LL);
  EXPECT_EQ(BytesUtil::ReadString(p + 27), "abc");
}

TEST(BytesUtilTest, StringWithoutPositiveLength) {
  struct Case {
    std::string bytes;
    std::string fromReturn;
    std::string intoOut;
  };
  // With a zero or negative length, one overload returns an empty string while the other leaves
  // its output untouched.
  const Case cases[] = {
      {std::string("\x02\x00hi", 4), "hi", "hi"},
      {std::string("\x00\x00", 2), "", "kept"},
      {std::string("\xFF\xFF", 2), "", "kept"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BytesUtil::ReadString(c.bytes.data()), c.fromReturn);
    std::string out = "kept";
    BytesUtil::ReadString(c.bytes.data(), out);
    EXPECT_EQ(out, c.intoOut);
  }
}

}  // namespace
}  // namespace zarn
