// The jumps that send a request, over a real socket: exactly one each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/protocol/ProtocolFixture.h"
#include "platform/MainThread.h"
#include "ui/framework/JumpUtil.h"

namespace zarn {
namespace {

class JumpRequestsTest : public test::ProtocolTest {
protected:
  // Jumps run from the main-thread queue.
  static void doJump(const std::string& jump, const std::string& arrow) {
    JumpUtil::DoJump(jump, arrow);
    plat::drainMainThreadQueue();
  }
};

TEST_F(JumpRequestsTest, JumpElevenSendsExactlyOneBuyTokenRequest) {
  connect();
  JumpUtil::Init();
  // No window registry here: the arrow step finds nothing and stays quiet.
  doJump("11", "13");
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"06 00 00 00 D7 02"});
  // Arguments change nothing: one request again.
  doJump("11;5;6", "");
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"06 00 00 00 D7 02"});
}

TEST_F(JumpRequestsTest, JumpTwentyAsksForTheRevengeList) {
  connect();
  JumpUtil::Init();
  doJump("20", "");
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"06 00 00 00 8D 04"});
}

}  // namespace
}  // namespace zarn
