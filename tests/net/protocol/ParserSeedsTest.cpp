// The parser fuzzer's seeds follow the replies' descriptions: an ordinary
// one per reply id and, for a reply with lists, a long one whose lists fill
// the longest body the transport delivers; each read in full by its own
// parser, with lists that hold records.
#include "fuzz/ParserSeeds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "net/protocol/GCMessageFamilies.h"

namespace zarn {
namespace {

TEST(ParserSeedsTest, EveryReplyHasSeedsThatItsParserReadsInFull) {
  const std::vector<fuzz::ParserSeed> seeds = fuzz::parserSeeds();
  std::map<short, int> seen;
  std::map<short, int> seenLong;
  std::size_t longest = 0;
  int mostRecords = 0;
  std::size_t nearlyFull = 0;
  std::size_t longSeeds = 0;
  constexpr std::size_t kMaxBody = MsgManager::kBufferSize - MsgManager::kHeaderSize;
  for (const fuzz::ParserSeed& seed : seeds) {
    ++(seed.longLists ? seenLong : seen)[seed.id];
    if (seed.longLists) {
      ++longSeeds;
      mostRecords = std::max(mostRecords, seed.listCount);
      // Filled until one record more would not fit.
      nearlyFull += seed.body.size() > kMaxBody / 2;
    }
    const GCMessageInfo* info = findGCMessageInfo(seed.id);
    ASSERT_NE(info, nullptr) << seed.id;
    EXPECT_STREQ(info->name, seed.name);
    ByteArray body;
    body.writeData(seed.body.data(), static_cast<unsigned>(seed.body.size()));
    const std::string read = info->render(body);
    EXPECT_EQ(read.rfind("malformed", 0), std::string::npos) << seed.id << " " << read;
    EXPECT_EQ(body.readPosition(), body.size()) << seed.id;
    EXPECT_EQ(read.find("[]"), std::string::npos) << seed.id << ": a list without records";
    EXPECT_LE(seed.body.size(), static_cast<std::size_t>(MsgManager::kBufferSize - MsgManager::kHeaderSize));
    const std::string input = fuzz::seedInput(seed);
    EXPECT_EQ(
        static_cast<short>(static_cast<unsigned char>(input[0]) | static_cast<unsigned char>(input[1]) << 8),
        seed.id);
    longest = std::max(longest, seed.body.size());
  }
  std::size_t registered = 0;
  for (std::size_t i = 0; i < kGCMessageFamilyCount; ++i) {
    for (const GCMessageInfo& message : kGCMessageFamilies[i].messages()) {
      ++registered;
      EXPECT_EQ(seen[message.id], 1) << message.id;
      EXPECT_LE(seenLong.count(message.id) ? seenLong[message.id] : 0, 1) << message.id;
    }
  }
  EXPECT_EQ(seenLong.size(), longSeeds);
  EXPECT_EQ(seeds.size(), registered + longSeeds);
  EXPECT_GT(longSeeds, registered / 4) << "the replies with lists";
  // Lists of thousands of records, bodies near the longest the transport
  // delivers: far beyond what the fuzzer grows byte by byte on its own.
  EXPECT_GE(mostRecords, 1000);
  EXPECT_GT(longest, 32768u);
  EXPECT_GE(nearlyFull, longSeeds / 2);
}

}  // namespace
}  // namespace zarn
