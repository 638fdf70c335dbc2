// The software snapshot: a fixture window's parts checked pixel by pixel,
// transforms and tint on a bare sprite, and the PNG it writes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "WidgetFixture.h"
#include "platform/CSLoader.h"
#include "platform/SceneSnapshot.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"
#include "platform/ui/UI.h"
#include "platform/TextureCache.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/TextField.h"

namespace {

using namespace plat;

const Color4B kPanel(40, 80, 160, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kGrey(200, 200, 200, 255);
const Color4B kYellow(255, 255, 0, 255);

// Compares channel by channel, alpha included. The default tolerance absorbs the rounding of
// blending and scaling.
bool near(const Color4B& a, const Color4B& b, int tolerance = 2) {
  auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

std::string describe(const Color4B& c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

class SceneSnapshotTest : public widgettest::WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The quad is 16 by 16, red on the left and green on the right, so a pixel's colour tells
    // which part of the picture was drawn there.
    Texture2D* quad = TextureCache::getInstance()->addImage("snapshot/quad.png");
    ASSERT_NE(quad, nullptr);
    // The quad's right (green) half as a frame.
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(quad, Rect(8, 0, 8, 16)),
                                                    "snapshot_green_half");
  }
  void TearDown() override {
    // The fixture's own teardown goes first, and the texture cache with the quad is destroyed
    // after it.
    WidgetTest::TearDown();
    TextureCache::destroyInstance();
  }

  // Returns null when the layout cannot be loaded, so callers assert on it before drawing. A
  // loaded window also joins the running scene.
  Node* loadWindow() {
    Node* window = CSLoader::createNode("snapshot/window.csb");
    if (window) scene->addChild(window);
    return window;
  }
};

TEST_F(SceneSnapshotTest, FixtureWindowPartsLandWhereTheyShould) {
  Node* window = loadWindow();
  ASSERT_NE(window, nullptr);
  SceneSnapshot snapshot(Size(200, 100));
  snapshot.draw(window);

  struct Case {
    const char* what;
    Vec2 point;
    Color4B expected;
  };
  // Points are in the window's coordinates with y upwards, and many are pairs on either side of an
  // edge: the half-full bar is yellow at 99 and panel at 101. Half opacity is the mean of both
  // colours: grey 200 over the panel's 40, 80, 160 gives 120, 140, 180.
  const Case cases[] = {
      {"panel background", {5, 95}, kPanel},
      {"image, left half", {25, 75}, kRed},
      {"image, right half", {35, 75}, kGreen},
      {"image edge is not passed", {40, 75}, kPanel},
      {"sprite frame shows only its rect", {57, 75}, kGreen},
      {"higher z drawn on top though loaded first", {104, 75}, kGrey},
      {"lower z still shows beside it", {96, 75}, kRed},
      {"button picture stretched to the button", {142, 62}, kGrey},
      {"loading bar filled half", {55, 15}, kYellow},
      {"loading bar filled up to 50%", {99, 15}, kYellow},
      {"loading bar empty half", {101, 15}, kPanel},
      {"loading bar empty half, far end", {148, 15}, kPanel},
      {"hidden image is not drawn", {166, 40}, kPanel},
      {"half opacity blends with the panel", {130, 40}, Color4B(120, 140, 180, 255)},
      {"scroll view shows its child inside", {28, 12}, kRed},
      {"scroll view clips its child outside", {36, 12}, kPanel},
  };
  for (const Case& c : cases) {
    Color4B got = snapshot.pixelAt(c.point.x, c.point.y);
    EXPECT_TRUE(near(got, c.expected)) << c.what << ": " << describe(got) << " at " << c.point.x << ","
                                       << c.point.y;
  }
}

// What the assets lack still shows where it is: a picture as a box of its
// node's size (outline, faint fill, its name), a bare panel as its outline.
TEST_F(SceneSnapshotTest, AMissingPictureIsABoxWithItsNameAndABarePanelItsOutline) {
  ui::ImageView* image = ui::ImageView::create("no_such_frame.png", ui::TextureResType::PLIST);
  // Without this the widget would take its size from its picture, and here there is none to take
  // it from.
  image->ignoreContentAdaptWithSize(false);
  image->setContentSize(Size(80, 40));
  // Placed by its centre, the box covers x 10 to 90 and y 30 to 70. The points at 10.5 and 89.5
  // lie on the outline, the one at 8 just outside it.
  image->setPosition(Vec2(50, 50));
  scene->addChild(image);
  ui::Layout* panel = ui::Layout::create();
  panel->setContentSize(Size(60, 40));
  // A layout is placed by its lower left corner, so the panel covers x 120 to 180 and y 10 to 50,
  // and (150, 30) is its middle.
  panel->setPosition(Vec2(120, 10));
  scene->addChild(panel);
  SceneSnapshot snapshot(Size(200, 100));
  snapshot.draw(scene);

  const Color4B black(0, 0, 0, 255);
  EXPECT_FALSE(near(snapshot.pixelAt(10.5f, 50), black)) << "the box's left edge";
  EXPECT_FALSE(near(snapshot.pixelAt(89.5f, 50), black)) << "its right edge";
  // The tolerance is zero because the fill may differ from black by very little.
  EXPECT_FALSE(near(snapshot.pixelAt(14, 34), black, 0)) << "a faint fill inside";
  EXPECT_TRUE(near(snapshot.pixelAt(8, 50), black)) << "nothing outside";
  EXPECT_FALSE(near(snapshot.pixelAt(120.5f, 30), black)) << "the panel's outline";
  EXPECT_TRUE(near(snapshot.pixelAt(150, 30), black)) << "and nothing inside it";
  if (SceneSnapshot::hasFont()) {
    // Counts bright pixels, starting inside the outline so that its lines are not taken for
    // letters.
    int ink = 0;
    for (float y = 31; y < 69; ++y)
      for (float x = 12; x < 88; ++x) ink += snapshot.pixelAt(x, y).b > 150 ? 1 : 0;
    EXPECT_GT(ink, 20) << "the frame's name inside";
  }
}

TEST_F(SceneSnapshotTest, TextsAreDrawnWhereTheLabelIs) {
  if (!SceneSnapshot::hasFont()) GTEST_SKIP() << "no TrueType font installed";
  Node* window = loadWindow();
  ASSERT_NE(window, nullptr);
  SceneSnapshot snapshot(Size(200, 100));
  snapshot.draw(window);

  // Counts the pixels near one ink colour in a rectangle whose upper bounds are left out. The wide
  // tolerance of 40 lets slightly blended edges of strokes count as well.
  auto countInk = [&](float x0, float y0, float x1, float y1, const Color4B& ink) {
    int count = 0;
    for (float y = y0; y < y1; ++y)
      for (float x = x0; x < x1; ++x) count += near(snapshot.pixelAt(x, y), ink, 40) ? 1 : 0;
    return count;
  };
  // "HHH" at 20 px, centred on (60, 40): white strokes on the panel.
  EXPECT_GT(countInk(40, 28, 80, 52, Color4B(255, 255, 255, 255)), 20);
  // With the text's middle at x = 60, ink this far left would mean it was placed by its left edge
  // or drawn too wide.
  EXPECT_EQ(countInk(0, 28, 38, 52, Color4B(255, 255, 255, 255)), 0) << "nothing left of the text";
  // The button's black title over its grey picture.
  EXPECT_GT(countInk(145, 65, 185, 85, Color4B(0, 0, 0, 255)), 10);
}

// A password is drawn as stars: the field typed "WWWW" with the password
// flag looks exactly like the plain field holding "****".
TEST_F(SceneSnapshotTest, PasswordsAreDrawnAsStars) {
  if (!SceneSnapshot::hasFont()) GTEST_SKIP() << "no TrueType font installed";
  // Draws one field alone, without a scene, and returns the whole picture. Both kinds of field get
  // the same size of type and the same place, so two pictures can differ only by text and password
  // flag.
  auto drawField = [&](bool editBox, const std::string& text, bool password) {
    Node* field = nullptr;
    if (editBox) {
      auto* box = ui::EditBox::create(Size(120, 30), "");
      box->setText(text);
      box->setFontSize(20);
      if (password) box->setInputFlag(ui::EditBox::InputFlag::PASSWORD);
      field = box;
    } else {
      auto* textField = ui::TextField::create("", "", 20);
      textField->setString(text);
      textField->setPasswordEnabled(password);
      field = textField;
    }
    field->setPosition(60, 20);
    SceneSnapshot snapshot(Size(120, 40));
    snapshot.draw(field);
    return snapshot.getPixels();
  };
  for (bool editBox : {false, true}) {
    SCOPED_TRACE(editBox ? "EditBox" : "TextField");
    auto masked = drawField(editBox, "WWWW", true);
    EXPECT_EQ(masked, drawField(editBox, "****", false));
    // Together with the next check this rules out an empty match: the first comparison would also
    // hold if the flag did nothing to look different, or if no text were drawn at all.
    EXPECT_NE(masked, drawField(editBox, "WWWW", false));
    EXPECT_NE(masked, drawField(editBox, "", false)) << "the stars are drawn";
  }
}

TEST_F(SceneSnapshotTest, RotationScaleAndTintFollowTheNode) {
  Sprite* sprite = Sprite::create("snapshot/quad.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(50, 50);
  sprite->setRotation(90);
  // The 16 by 16 quad becomes 32 by 32 around (50, 50), so it covers 34 to 66 both ways.
  sprite->setScale(2);
  sprite->setColor(Color3B(128, 128, 128));
  scene->addChild(sprite);
  // The blue background tells uncovered pixels from the dark tinted ones.
  SceneSnapshot snapshot(Size(100, 100), Color4B(0, 0, 255, 255));
  snapshot.draw(scene);

  // A quarter turn clockwise puts the left (red) half on top; doubled, it
  // reaches 16 points from the centre; tinted grey, red is halved.
  EXPECT_TRUE(near(snapshot.pixelAt(50, 62), Color4B(128, 0, 0, 255))) << describe(snapshot.pixelAt(50, 62));
  EXPECT_TRUE(near(snapshot.pixelAt(50, 38), Color4B(0, 128, 0, 255))) << describe(snapshot.pixelAt(50, 38));
  // One point above the upper edge at 66, so the background shows; x = 32 in the next check is
  // likewise left of the edge at 34.
  EXPECT_TRUE(near(snapshot.pixelAt(50, 67), Color4B(0, 0, 255, 255))) << describe(snapshot.pixelAt(50, 67));
  EXPECT_TRUE(near(snapshot.pixelAt(32, 50), Color4B(0, 0, 255, 255))) << describe(snapshot.pixelAt(32, 50));
  // Reading outside the picture gives transparent black, not the background and not an error.
  EXPECT_EQ(snapshot.pixelAt(-1, 5), Color4B(0, 0, 0, 0));
}

TEST_F(SceneSnapshotTest, RunningSceneIsWrittenAsAPngOfTheDesignSize) {
  Node* window = loadWindow();
  ASSERT_NE(window, nullptr);
  std::string path = (std::filesystem::temp_directory_path() / "zarn_snapshot_test.png").string();
  // Removes what an earlier run may have left, so that the file read below is the one written now.
  std::filesystem::remove(path);
  ASSERT_TRUE(SceneSnapshot::captureRunningScene(path));

  Image image;
  ASSERT_TRUE(image.initWithImageFile(path));
  // The capture has the size of the whole design, not the 200 by 100 used for the window in the
  // other tests.
  EXPECT_EQ(image.getWidth(), 640);
  EXPECT_EQ(image.getHeight(), 1136);
  // The pixel index below steps by four bytes, so any other channel count would read the wrong
  // place.
  ASSERT_EQ(image.getChannels(), 4);
  // Rows run from the top: the panel's (5, 95) is row 1136 - 96.
  const unsigned char* px = &image.getData()[(static_cast<std::size_t>(1136 - 96) * 640 + 5) * 4];
  EXPECT_TRUE(near(Color4B(px[0], px[1], px[2], px[3]), kPanel));
  std::filesystem::remove(path);

  // The folder does not exist, so the file cannot be written and the failure comes back as false.
  EXPECT_FALSE(SceneSnapshot::captureRunningScene("/nonexistent-folder/x.png"));
}

}  // namespace
