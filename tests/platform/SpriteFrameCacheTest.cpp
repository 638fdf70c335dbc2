/*
 * Loads sprite frames from small property lists written into a temporary resource tree and looks
 * them up by name. A list names its texture relative to its own folder, and loading it brings that
 * texture into the texture cache unless the caller passes one. The cache remembers which lists
 * were read and which list a frame came from, and both decide what a later add or remove does.
 * Frames, textures and caches hold counted references, so the tests also check who keeps what
 * alive.
 */
#include <gtest/gtest.h>

#include <string>

#include "ResourceTestSupport.h"
#include "platform/Log.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"

namespace {

using plat::Rect;
using plat::Size;
using plat::SpriteFrame;
using plat::SpriteFrameCache;
using plat::TextureCache;

// Wraps frame entries in a complete property list. The texture's name goes into the metadata
// beside the frames, where the loader looks for it.
std::string frameList(const std::string& frames, const std::string& textureFile) {
  std::string metadata = textureFile.empty()
                             ? std::string()
                             : "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                               "<key>textureFileName</key><string>" +
                                   textureFile + "</string></dict>";
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames + "</dict>" +
         metadata + "</dict></plist>";
}

// The two entries use different key names for the same things, frame and rotated against
// textureRect and textureRotated, and the second also has spaces in its rectangle. It leaves out
// offset and sourceSize, so the loader has to supply them.
const char* kTwoFrames =
    "<key>btn_ok.png</key><dict>"
    "<key>frame</key><string>{{2,4},{10,6}}</string><key>rotated</key><false/>"
    "<key>offset</key><string>{1,-1}</string><key>sourceSize</key><string>{12,8}</string></dict>"
    "<key>icon_gold.png</key><dict>"
    "<key>textureRect</key><string>{{20, 0}, {8, 16}}</string><key>textureRotated</key><true/></dict>";

class SpriteFrameCacheTest : public restest::ResourceTest {
protected:
  // The base class sets up the resource tree, so it has to run before files are written into it.
  void SetUp() override {
    restest::ResourceTest::SetUp();
    writeResource("ui/atlas.png", restest::makePng(32, 32, 4));
    writeResource("ui/atlas.plist", frameList(kTwoFrames, "atlas.png"));
  }
  SpriteFrameCache* frames() { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameCacheTest, FramesFromAListWithItsTextureBesideIt) {
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("ui/atlas.plist"));
  EXPECT_EQ(frames()->count(), 2u);
  // The list says only "atlas.png"; the key shows that the name was joined to the list's folder,
  // ui/.
  plat::Texture2D* texture = TextureCache::getInstance()->getTextureForKey("ui/atlas.png");
  ASSERT_NE(texture, nullptr);

  SpriteFrame* ok = frames()->getSpriteFrameByName("btn_ok.png");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->getTexture(), texture);
  EXPECT_EQ(ok->getRect(), Rect(2, 4, 10, 6));
  EXPECT_FALSE(ok->isRotated());
  EXPECT_EQ(ok->getOriginalSize(), Size(12, 8));
  EXPECT_EQ(ok->getOffset(), plat::Vec2(1, -1));

  // Listed with its size as shown; in the texture it lies turned.
  SpriteFrame* gold = frames()->getSpriteFrameByName("icon_gold.png");
  ASSERT_NE(gold, nullptr);
  EXPECT_TRUE(gold->isRotated());
  // The list gives 8 by 16. As the frame lies turned in the texture, its rectangle there is 16 by
  // 8, while the original size stays 8 by 16, taken from the rectangle because no sourceSize is
  // given.
  EXPECT_EQ(gold->getRect(), Rect(20, 0, 16, 8));
  EXPECT_EQ(gold->getOriginalSize(), Size(8, 16));

  EXPECT_EQ(frames()->getSpriteFrameByName("no_such_frame.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AGivenTextureIsUsedAndAListIsReadOnce) {
  writeResource("ui/other.png", restest::makePng(4, 4, 3));
  plat::Texture2D* other = TextureCache::getInstance()->addImage("ui/other.png");
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("ui/atlas.plist", other));
  // The given texture is 4 by 4 and the frame's rectangle is 10 by 6, so the rectangle is not
  // checked against the texture's size.
  EXPECT_EQ(frames()->getSpriteFrameByName("btn_ok.png")->getTexture(), other);
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("ui/atlas.png"), nullptr);
  EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("ui/atlas.plist"));
  // Without a texture argument a first read would load ui/atlas.png. The list is already marked as
  // loaded, so the call succeeds and loads nothing.
  EXPECT_TRUE(frames()->addSpriteFramesWithFile("ui/atlas.plist"));
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("ui/atlas.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovingAListKeepsFramesThatWereReplacedSince) {
  // Redefines icon_gold.png and adds star.png. From then on icon_gold.png belongs to this list and
  // no longer to atlas.plist.
  writeResource(
      "ui/more.plist",
      frameList("<key>icon_gold.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"
                "<key>star.png</key><dict><key>frame</key><string>{{4,4},{2,2}}</string></dict>",
                "atlas.png"));
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("ui/atlas.plist"));
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("ui/more.plist"));
  EXPECT_EQ(frames()->getSpriteFrameByName("icon_gold.png")->getRect(), Rect(0, 0, 4, 4));

  // Removal goes by the list a frame came from, not by the names in the file. Going by names would
  // take away the newer icon_gold.png too.
  frames()->removeSpriteFramesFromFile("ui/atlas.plist");
  EXPECT_EQ(frames()->getSpriteFrameByName("btn_ok.png"), nullptr);
  EXPECT_NE(frames()->getSpriteFrameByName("icon_gold.png"), nullptr);
  EXPECT_NE(frames()->getSpriteFrameByName("star.png"), nullptr);
  EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("ui/atlas.plist"));

  frames()->removeSpriteFrameByName("star.png");
  EXPECT_EQ(frames()->getSpriteFrameByName("star.png"), nullptr);
  frames()->removeAll();
  EXPECT_EQ(frames()->count(), 0u);
}

TEST_F(SpriteFrameCacheTest, AFrameKeepsItsTextureAliveAfterTheCacheDropsIt) {
  plat::Texture2D* texture = TextureCache::getInstance()->addImage("ui/atlas.png");
  SpriteFrame* frame = SpriteFrame::create(texture, Rect(0, 0, 4, 4));
  ASSERT_NE(frame, nullptr);
  frames()->addSpriteFrame(frame, "direct.png");
  // After the drain the frame lives through the frame cache, and once the texture cache lets go,
  // the texture lives through the frame. Reading its width below would touch freed memory if the
  // frame did not hold it.
  plat::AutoreleasePool::getInstance().drain();
  TextureCache::getInstance()->removeTextureForKey("ui/atlas.png");
  SpriteFrame* kept = frames()->getSpriteFrameByName("direct.png");
  ASSERT_EQ(kept, frame);
  EXPECT_EQ(kept->getTexture()->getPixelsWide(), 32);
  EXPECT_EQ(SpriteFrame::create(nullptr, Rect()), nullptr);
}

TEST_F(SpriteFrameCacheTest, UnusableListsAndFramesAreReported) {
  writeResource("ui/notex.plist", frameList(kTwoFrames, "gone.png"));
  // The size of a.png has one number instead of two. That frame is skipped and counted, while
  // b.png from the same list is still added, so the load as a whole succeeds.
  writeResource("ui/bad.plist",
                frameList("<key>a.png</key><dict><key>frame</key><string>{{1,2},{3}}</string></dict>"
                          "<key>b.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string></dict>",
                          "atlas.png"));
  // From ui/ two steps up leave the resource tree, so the path is refused before any file is
  // opened.
  writeResource("ui/escape.plist", frameList(kTwoFrames, "../../outside.png"));
  const struct {
    const char* list;
    bool ok;
    const char* logged;
  } cases[] = {
      {"ui/missing.plist", false, "[SpriteFrameCache] no frames in ui/missing.plist"},
      {"ui/notex.plist", false, "[SpriteFrameCache] no texture for ui/notex.plist"},
      {"ui/escape.plist", false, "[FileUtils] refused path"},
      {"ui/bad.plist", true, "[SpriteFrameCache] 1 bad frames skipped in ui/bad.plist"},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps a line logged by an earlier list from satisfying a later
    // one.
    plat::LogCapture log;
    EXPECT_EQ(frames()->addSpriteFramesWithFile(c.list), c.ok) << c.list;
    EXPECT_TRUE(log.contains(c.logged)) << c.list;
  }
  EXPECT_EQ(frames()->getSpriteFrameByName("a.png"), nullptr);
  EXPECT_NE(frames()->getSpriteFrameByName("b.png"), nullptr);
}

TEST(SpriteFrameText, RectsAndPairsParseOnlyWhenWhole) {
  Rect rect;
  EXPECT_TRUE(SpriteFrameCache::parseRect("{{1,2},{3,4}}", rect));
  EXPECT_EQ(rect, Rect(1, 2, 3, 4));
  EXPECT_TRUE(SpriteFrameCache::parseRect("{{-1.5, 2}, { 3 , 4.25 }}", rect));
  EXPECT_EQ(rect, Rect(-1.5f, 2, 3, 4.25f));
  // Covers empty text, a missing number, one too many, a letter in place of a number and text with
  // no braces.
  for (const char* bad : {"", "{{1,2},{3}}", "{{1,2},{3,4,5}}", "{{1,x},{3,4}}", "garbage"})
    EXPECT_FALSE(SpriteFrameCache::parseRect(bad, rect)) << bad;
  float a = 0, b = 0;
  EXPECT_TRUE(SpriteFrameCache::parsePair("{7,-8}", a, b));
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, -8);
  EXPECT_FALSE(SpriteFrameCache::parsePair("{7}", a, b));
}

}  // namespace
