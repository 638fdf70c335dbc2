// The parser fuzzer's seeds follow the replies' descriptions: one per reply
// id, each read in full by its own parser, with lists that hold records.
#include "fuzz/ParserSeeds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "net/protocol/GCMessageFamilies.h"

namespace zarn {
namespace {

TEST(ParserSeedsTest, EveryReplyHasOneSeedThatItsParserReadsInFull) {
  const std::vector<fuzz::ParserSeed> seeds = fuzz::parserSeeds();
  std::map<short, int> seen;
  std::size_t longest = 0;
  for (const fuzz::ParserSeed& seed : seeds) {
    ++seen[seed.id];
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
    }
  }
  EXPECT_EQ(seeds.size(), registered);
  // Replies with lists of records reach far beyond what the fuzzer grew
  // byte by byte on its own.
  EXPECT_GT(longest, 2048u);
}

}  // namespace
}  // namespace zarn
