/*
 * Pins down two XOR scrambles that draw on one key table. encrypt works on raw reports and picks a
 * four-byte entry by battle id; encryptMsg works on framed messages and changes one byte in each
 * body word with a seed taken from the running battle. Both step in whole four-byte words and
 * leave a shorter tail alone. encryptMsg acts on ids that init has listed, so the message fixture
 * calls init first, while the encrypt tests do without it.
 */
#include "net/CryptManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "BuildConfig.h"
#include "battle/BattleManager.h"
#include "net/ByteArray.h"
#include "platform/Log.h"

namespace zarn {
namespace {

using Bytes = std::vector<unsigned char>;

// The four bytes of key entry e, twice over: what 8 zero bytes scramble to.
Bytes entryTwice(int e) {
  Bytes out;
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 4; ++k) out.push_back(build::kReportKeys[e * 4 + k]);
  return out;
}

// Takes the bytes by value, so the caller keeps the original for comparison. init is not called,
// as encrypt must work without it.
Bytes scrambled(int battleId, Bytes bytes) {
  CryptManager crypt;
  crypt.encrypt(battleId, bytes);
  return bytes;
}

TEST(CryptManagerEncrypt, TenByteReportKeepsItsLastTwoBytes) {
  const Bytes report = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const Bytes out = scrambled(2, report);
  ASSERT_EQ(out.size(), 10u);
  // Battle 2 picks entry 2, which starts at table byte 2 * 4 = 8. Ten bytes hold two whole words,
  // so bytes 8 and 9 stay.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], report[i] ^ build::kReportKeys[8 + i % 4]) << i;
  EXPECT_EQ(out[8], 9);
  EXPECT_EQ(out[9], 10);
}

TEST(CryptManagerEncrypt, BattleIdPicksEntryByNonNegativeRemainder) {
  struct Case {
    int battleId;
    int entry;
  };
  // There are nine entries, and 13 % 9 gives 4. In C++ the remainder of a negative number is not
  // positive, so 9 is added: -1 becomes 8, and INT_MIN, with remainder -2, becomes 7.
  const Case cases[] = {{0, 0},      {4, 4},  {13, 4}, {5, 5},  {8, 8},
                        {9, 0},      {-1, 8}, {-5, 4}, {-9, 0}, {INT_MAX, INT_MAX % 9},
                        {INT_MIN, 7}};
  for (const Case& c : cases)
    EXPECT_EQ(scrambled(c.battleId, Bytes(8, 0)), entryTwice(c.entry)) << c.battleId;
}

TEST(CryptManagerEncrypt, NeighbouringIdsUseDifferentKeys) {
  EXPECT_EQ(scrambled(4, Bytes(8, 0)), scrambled(13, Bytes(8, 0)));
  EXPECT_NE(scrambled(4, Bytes(8, 0)), scrambled(5, Bytes(8, 0)));
}

TEST(CryptManagerEncrypt, ShortReportsStayAsTheyAre) {
  for (const Bytes& report : {Bytes{}, Bytes{7}, Bytes{7, 8, 9}}) EXPECT_EQ(scrambled(3, report), report);
}

TEST(CryptManagerEncrypt, TwiceRestoresTheReport) {
  for (unsigned length : {4u, 11u, 64u, 1001u}) {
    Bytes report(length);
    for (unsigned i = 0; i < length; ++i) report[i] = static_cast<unsigned char>(i * 37 + 5);
    // Battle -22 has remainder -4 and so uses entry 5. Lengths 11 and 1001 leave tails of 3 and 1
    // bytes that must survive both passes.
    const Bytes once = scrambled(-22, report);
    EXPECT_NE(once, report) << length;
    EXPECT_EQ(scrambled(-22, once), report) << length;
  }
}

class CryptManagerMsg : public ::testing::Test {
protected:
  void SetUp() override { crypt.init(); }

  // A frame as the transport builds it: int32 length, int16 id, then body.
  static void frameOf(ByteArray& frame, short id, unsigned bodySize) {
    frame.writeInt(static_cast<int>(CryptManager::kFrameHeaderSize + bodySize));
    frame.writeShort(id);
    for (unsigned i = 0; i < bodySize; ++i) frame.writeByte(static_cast<unsigned char>(0x10 + i));
  }
  static Bytes bytesOf(const ByteArray& frame) {
    const auto* at = reinterpret_cast<const unsigned char*>(frame.getData());
    return Bytes(at, at + frame.size());
  }

  // Never handed to crypt, yet its battleId decides the seed: its mere existence makes it the
  // running battle.
  BattleManager battle;
  CryptManager crypt;
};

TEST_F(CryptManagerMsg, SeedOfTheReportFollowsTheRunningBattle) {
  struct Case {
    int battleId;
    int index;
  };
  for (const Case& c : {Case{0, 0}, Case{4, 4}, Case{13, 4}, Case{8, 8}, Case{-1, 8}}) {
    battle.battleId = c.battleId;
    // The seed is the single table byte at the index, not a four-byte entry: index 4 means byte 4
    // here, while encrypt's entry 4 starts at byte 16.
    EXPECT_EQ(crypt.getEncryptMsgSeed(CryptManager::kBattleEndMsgId), build::kReportKeys[c.index])
        << c.battleId;
  }
  EXPECT_EQ(crypt.getEncryptMsgSeed(601), build::kReportSeed);
}

// Uses plain TEST and not the fixture, because the fixture would create a BattleManager.
TEST(CryptManagerSeed, NoBattleGivesZeroAndLogs) {
  plat::LogCapture log;
  CryptManager crypt;
  EXPECT_EQ(crypt.getEncryptMsgSeed(CryptManager::kBattleEndMsgId), 0);
  EXPECT_EQ(log.count("[CryptManager]"), 1u);
}

TEST_F(CryptManagerMsg, BodyWordsTakeTheSeedOnTheirFirstByte) {
  battle.battleId = 3;
  const unsigned char seed = build::kReportKeys[3];
  for (unsigned bodySize : {0u, 3u, 4u, 9u, 12u}) {
    ByteArray frame;
    frameOf(frame, CryptManager::kBattleEndMsgId, bodySize);
    const Bytes before = bytesOf(frame);
    crypt.encryptMsg(CryptManager::kBattleEndMsgId, frame);
    Bytes expected = before;
    // The body starts at offset 6. With 9 body bytes the frame has 15, so bytes 6 and 10 change
    // and byte 14, with no whole word left, stays.
    for (unsigned at = 6; at + 4 <= expected.size(); at += 4) expected[at] ^= seed;
    EXPECT_EQ(bytesOf(frame), expected) << bodySize;
  }
}

TEST_F(CryptManagerMsg, UnlistedIdsAndShortFramesStay) {
  ByteArray other;
  frameOf(other, 601, 8);
  const Bytes otherBefore = bytesOf(other);
  crypt.encryptMsg(601, other);
  EXPECT_EQ(bytesOf(other), otherBefore);

  ByteArray shortFrame;
  // Four bytes and one more make five, less than the six of a frame header, so there is no body to
  // touch even though the id is listed.
  shortFrame.writeInt(5);
  shortFrame.writeByte(1);
  const Bytes shortBefore = bytesOf(shortFrame);
  crypt.encryptMsg(CryptManager::kBattleEndMsgId, shortFrame);
  EXPECT_EQ(bytesOf(shortFrame), shortBefore);

  CryptManager fresh;  // init() not run: nothing listed
  ByteArray report;
  frameOf(report, CryptManager::kBattleEndMsgId, 8);
  const Bytes reportBefore = bytesOf(report);
  fresh.encryptMsg(CryptManager::kBattleEndMsgId, report);
  EXPECT_EQ(bytesOf(report), reportBefore);
}

}  // namespace
}  // namespace zarn
