// Jump 11 over a real socket: one buy-token request, nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/protocol/ProtocolFixture.h"
#include "ui/framework/JumpUtil.h"

namespace zarn {
namespace {

class JumpBuyTokenTest : public test::ProtocolTest {};

TEST_F(JumpBuyTokenTest, JumpElevenSendsExactlyOneBuyTokenRequest) {
  connect();
  JumpUtil::Init();
  // No window registry here: the arrow step finds nothing and stays quiet.
  JumpUtil::DoJump("11", "13");
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"06 00 00 00 D7 02"});
  // Nothing more turns up later.
  JumpUtil::DoJump("11;5;6", "");
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"06 00 00 00 D7 02"});
}

}  // namespace
}  // namespace zarn
