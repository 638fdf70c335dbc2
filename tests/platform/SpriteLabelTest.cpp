/*
 * Checks sprites and labels without drawing anything: sizes, references and stored settings are
 * read back right after each call. A sprite takes its content size from its texture rectangle and
 * holds a counted reference to its texture. A label has no real font measurements here, so its
 * size is estimated from the characters, and the table pins that estimate down.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace {

using enginetest::EngineTest;
using plat::Label;
using plat::Rect;
using plat::Size;
using plat::Sprite;

using SpriteTest = EngineTest;
using LabelTest = EngineTest;

TEST_F(SpriteTest, EmptySpriteShowsNothingAndIsCentred) {
  Sprite* sprite = Sprite::create();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTexture(), nullptr);
  EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size());
  EXPECT_EQ(sprite->getAnchorPoint(), plat::Vec2(0.5f, 0.5f));
}

TEST_F(SpriteTest, KeepsItsTextureAndRect) {
  auto* texture = new plat::Texture2D();
  texture->setPath("units/tank.png");
  Sprite* sprite = Sprite::createWithTexture(texture, Rect(2, 3, 40, 50));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTexture(), texture);
  // One reference from new and one from the sprite.
  EXPECT_EQ(texture->getReferenceCount(), 2u);
  EXPECT_EQ(sprite->getTextureRect(), Rect(2, 3, 40, 50));
  EXPECT_EQ(sprite->getContentSize(), Size(40, 50));

  sprite->setTextureRect(Rect(0, 0, 8, 9));
  EXPECT_EQ(sprite->getContentSize(), Size(8, 9));

  auto* other = new plat::Texture2D();
  // The swap must release the old texture as well as retain the new one, or the count below would
  // stay at 2. The file name turns empty because the new texture was never given a path.
  sprite->setTexture(other);
  EXPECT_EQ(sprite->getTexture(), other);
  EXPECT_EQ(texture->getReferenceCount(), 1u);
  EXPECT_EQ(sprite->getFileName(), "");
  texture->release();
  other->release();
  EXPECT_EQ(other->getReferenceCount(), 1u) << "the sprite still holds it";
}

TEST_F(SpriteTest, RefusesNullTexture) {
  plat::LogCapture log;
  EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
  EXPECT_EQ(log.count("[Sprite]"), 1u);
}

// dimensions of zero means unlimited: a zero width does not wrap and a zero height grows with the
// lines. length counts characters, not bytes, and includes line breaks.
struct LabelSizeCase {
  const char* name;
  const char* text;
  float fontSize;
  Size dimensions;
  Size expected;
  std::size_t length;
};

class LabelSizeTest : public EngineTest, public ::testing::WithParamInterface<LabelSizeCase> {};

TEST_P(LabelSizeTest, EstimatesContentSizeFromTheText) {
  const LabelSizeCase& c = GetParam();
  Label* label = Label::createWithSystemFont(c.text, "Arial", c.fontSize, c.dimensions);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), c.expected);
  EXPECT_EQ(label->getStringLength(), c.length);
}

// An ASCII character is half the font size wide, a wide one the full size, and a line is as high
// as the font. "Hello" at 20 gives 5 * 10 = 50. TwoLines takes its longer line, 4 * 5 = 20, and is
// two lines high. WrapsAtWidth needs 40, so a width of 20 makes two lines. BrokenUtf8 counts "a"
// and two stray bytes as three narrow characters, 15 wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelSizeTest,
    ::testing::Values(LabelSizeCase{"Ascii", "Hello", 20, {}, {50, 20}, 5},
                      LabelSizeCase{"Wide", "\xe4\xbd\xa0\xe5\xa5\xbd", 20, {}, {40, 20}, 2},
                      LabelSizeCase{"TwoLines", "ab\nabcd", 10, {}, {20, 20}, 7},
                      LabelSizeCase{"WrapsAtWidth", "abcdefgh", 10, {20, 0}, {20, 20}, 8},
                      LabelSizeCase{"FixedBox", "x", 10, {100, 30}, {100, 30}, 1},
                      LabelSizeCase{"Empty", "", 10, {}, {0, 0}, 0},
                      // A broken UTF-8 sequence counts byte by byte, never reads past the end.
                      LabelSizeCase{"BrokenUtf8", "a\xe4\xbd", 10, {}, {15, 10}, 3}),
    [](const ::testing::TestParamInfo<LabelSizeCase>& info) { return std::string(info.param.name); });

TEST_F(LabelTest, KeepsTextFontAndEffects) {
  Label* label = Label::createWithSystemFont("Gold", "Arial", 24);
  label->setString("Diamonds");
  EXPECT_EQ(label->getString(), "Diamonds");
  // Eight characters at 12 each make 96; after the change to size 12 they are 6 each, 48. Both
  // setters therefore have to measure again.
  EXPECT_EQ(label->getContentSize(), Size(96, 24));
  label->setSystemFontSize(12);
  EXPECT_EQ(label->getContentSize(), Size(48, 12));
  EXPECT_EQ(label->getSystemFontName(), "Arial");
  label->enableOutline(plat::Color4B(0, 0, 0, 255), 2);
  label->enableShadow(plat::Color4B(1, 2, 3, 4), Size(2, -2), 1);
  EXPECT_TRUE(label->isOutlineEnabled());
  EXPECT_EQ(label->getShadowOffset(), Size(2, -2));
  label->disableEffects();
  EXPECT_FALSE(label->isOutlineEnabled());
  EXPECT_FALSE(label->isShadowEnabled());

  plat::LogCapture log;
  // A font size of zero is refused with a log line, so callers have to be ready for null.
  EXPECT_EQ(Label::createWithSystemFont("x", "Arial", 0), nullptr);
  EXPECT_TRUE(log.contains("[Label]"));
}

}  // namespace
