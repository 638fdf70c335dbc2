/*
 * Checks that an input unit gathers added bits in one word, 0x1 and 0x80000100 giving 0x80000101,
 * and keeps them through removeInput.
 */
#include "core/InputUnit.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(InputUnit, AddedBitsAccumulateAndStay) {
  InputUnit input;
  EXPECT_EQ(input.getInput(), 0u);
  input.addInput(0x1);
  input.addInput(0x80000100u);
  EXPECT_EQ(input.getInput(), 0x80000101u);
  input.removeInput(0x1);  // leaves the flags by design
  EXPECT_EQ(input.getInput(), 0x80000101u);
  EXPECT_TRUE(input.handleInput(0));
}

}  // namespace
}  // namespace zarn
