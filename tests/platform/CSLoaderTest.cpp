// Layout files into node trees and timelines; what a broken file gives.

#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/NodePath.h"
#include "platform/Sprite.h"
#include "platform/ui/UI.h"

namespace {

using widgettest::WidgetTest;
using namespace plat;

class CSLoaderTest : public WidgetTest {};

TEST_F(CSLoaderTest, WindowFixtureLoadsItsTreeKindsAndProperties) {
  // The frame must exist before the layout is loaded, because the icon takes its content size of
  // 64 by 32 from it.
  addFrame("icon_gold.png", 64, 32);
  Node* root = CSLoader::createNode("csd/test/window.csb");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getName(), "root");
  EXPECT_EQ(root->getContentSize(), Size(640, 1136));
  // Only direct children count: panel_bg, node_top, img_icon, bar_exp, checkbox_auto and scroll.
  // The title and the close button sit below node_top.
  ASSERT_EQ(root->getChildrenCount(), 6u);

  // The cast checks the kind of node the loader built: a plain node under the right name would
  // give null here. The same pattern is used for the other widgets.
  auto* bg = dynamic_cast<ui::Layout*>(findByPath(root, "panel_bg"));
  ASSERT_NE(bg, nullptr);
  EXPECT_TRUE(bg->isTouchEnabled());
  EXPECT_EQ(bg->getBackGroundColorType(), ui::Layout::BackGroundColorType::SOLID);
  EXPECT_EQ(bg->getBackGroundColorOpacity(), 128);
  EXPECT_EQ(bg->getAnchorPoint(), Vec2(0, 0)) << "a panel's own default anchor";

  // A dotted path goes down one child name per part, starting below the root, whose own name is
  // not part of it.
  auto* title = dynamic_cast<ui::Text*>(findByPath(root, "node_top.txt_title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "Mail");
  EXPECT_EQ(title->getFontSize(), 30);
  EXPECT_EQ(title->getTextColor(), Color4B(255, 220, 0, 255));
  EXPECT_TRUE(title->isOutlineEnabled());
  EXPECT_EQ(title->getOutlineSize(), 2);
  // Without a real font each narrow character counts as half the font size: 4 times 15 gives the
  // width of 60.
  EXPECT_EQ(title->getContentSize(), Size(60, 30)) << "four narrow characters at size 30";

  auto* close = dynamic_cast<ui::Button*>(findByPath(root, "node_top.btn_close"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->getPosition(), Vec2(250, 0));
  EXPECT_EQ(close->getContentSize(), Size(80, 80));
  EXPECT_EQ(close->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(close->getNormalTextureName(), "btn_close.png") << "a missing picture keeps its name";
  EXPECT_EQ(close->getTitleText(), "X");
  EXPECT_TRUE(close->isPressedActionEnabled());
  EXPECT_FLOAT_EQ(close->getZoomScale(), 0.2f);

  auto* icon = dynamic_cast<ui::ImageView*>(findByPath(root, "img_icon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getTag(), 7);
  EXPECT_EQ(icon->getTextureResType(), ui::TextureResType::PLIST);
  EXPECT_EQ(icon->getContentSize(), Size(64, 32)) << "follows the frame";
  // Scale is kept apart from size: the content size above stays 64 by 32 although the icon is
  // drawn at half of it.
  EXPECT_EQ(icon->getScaleX(), 0.5f);
  EXPECT_EQ(icon->getScaleY(), 0.5f);
  EXPECT_EQ(icon->getRotation(), 90);
  EXPECT_EQ(icon->getOpacity(), 200);
  EXPECT_FALSE(icon->isVisible());
  EXPECT_EQ(icon->getColor(), Color3B(10, 20, 30));
  EXPECT_EQ(root->getChildByTag(7), icon);

  auto* bar = dynamic_cast<ui::LoadingBar*>(findByPath(root, "bar_exp"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercent(), 40);
  EXPECT_EQ(bar->getBarWidth(), 160);
  auto* box = dynamic_cast<ui::CheckBox*>(findByPath(root, "checkbox_auto"));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isSelected());

  auto* scroll = dynamic_cast<ui::ScrollView*>(findByPath(root, "scroll"));
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->getContentSize(), Size(600, 400));
  // The scrolled area is taller than the view, 1000 against 400, and the two sizes are kept
  // separately.
  EXPECT_EQ(scroll->getInnerContainerSize(), Size(600, 1000));
  Node* item = findByPath(root, "scroll.btn_item");
  ASSERT_NE(item, nullptr) << "a scroll view's children are found through it";
  // The button's parent is the inner container and not the scroll view, although the path above
  // leaves the container out. Code that walks up through getParent meets this extra level.
  EXPECT_EQ(item->getParent(), scroll->getInnerContainer());
}

TEST_F(CSLoaderTest, MissingOrRefusedFilesGiveNullAndOneLine) {
  struct Case {
    const char* path;
    const char* line;
  };
  const Case cases[] = {
      {"csd/test/nothing.csb", "[CSLoader] no layout file csd/test/nothing.csb"},
      {"../secret.csb", "[CSLoader] refused layout path \"../secret.csb\""},
      {"", "[CSLoader] refused layout path \"\""},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the line counts below cover this path alone.
    LogCapture log;
    EXPECT_EQ(CSLoader::createNode(c.path), nullptr) << c.path;
    EXPECT_EQ(CSLoader::createTimeline(c.path), nullptr) << c.path;
    EXPECT_EQ(log.lines().size(), 2u) << c.path;
    // Each path is tried as a node and as a timeline, and both must log the same text. Two lines
    // in all and two matches mean that nothing else was said.
    EXPECT_EQ(log.count(c.line), 2u) << c.path;
  }
}

TEST_F(CSLoaderTest, MalformedDocumentsGiveNullAndSayWhy) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // The first document breaks off, so its reason comes from the JSON parser. The others are valid
  // JSON that breaks one layout rule each: wrong value types, an unknown kind of node, or a value
  // outside the allowed words. The Text case has its error in a child, which must fail the whole
  // document too.
  const Case cases[] = {
      {"{\"node\": {", "Missing a name"},
      {"[1, 2]", "not an object"},
      {"{\"nodes\": {}}", "no \"node\" object"},
      {"{\"node\": {\"x\": \"ten\"}}", "\"x\" is not a number"},
      {"{\"node\": {\"visible\": 1}}", "\"visible\" is not true or false"},
      {"{\"node\": {\"type\": \"Widgetish\"}}", "unknown type \"Widgetish\""},
      {"{\"node\": {\"color\": [1, 2]}}", "\"color\" is not a colour"},
      {"{\"node\": {\"children\": {}}}", "\"children\" is not an array"},
      {"{\"node\": {\"children\": [{\"type\": \"Text\", \"fontSize\": \"big\"}]}}",
       "\"fontSize\" is not a number"},
      {"{\"node\": {\"type\": \"ScrollView\", \"direction\": \"sideways\"}}", "\"direction\" is not"},
      {"{\"node\": {\"type\": \"Sprite\", \"image\": \"a.png\", \"imageType\": \"url\"}}", "\"imageType\""},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(CSLoader::createNodeFromString(c.json, "case.csb"), nullptr) << c.json;
    // One line per failed load, even when the error lies deeper in the tree: the levels above it
    // must not log it again.
    ASSERT_EQ(log.lines().size(), 1u) << c.json;
    EXPECT_NE(log.lines()[0].find("[CSLoader] malformed layout case.csb"), std::string::npos) << c.json;
    EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
  }
}

TEST_F(CSLoaderTest, UnknownKeysAndSiblingsOfOneNameLoadButLogOneLineEach) {
  struct Case {
    const char* json;
    const char* line;  // empty: nothing logged
  };
  // In the first case the two empty children have no name and so do not count as duplicates.
  // Messages give the dotted path below the root, such as "top.btn", and say "the root node" for
  // the root itself. In the "ok" case another child stands between the two, so comparing
  // neighbours alone would not find them.
  const Case cases[] = {
      {R"({"node": {"name": "root", "children": [{"name": "a"}, {"name": "b"}, {}, {}]}})", ""},
      {R"({"node": {"type": "Button", "title": "OK", "touchEnabled": true, "imageType": "file"}})", ""},
      {R"({"node": {"name": "root", "colour": [1, 2, 3]}})", R"(unknown key "colour" in the root node)"},
      {R"({"node": {"children": [{"name": "top", "children": [{"name": "btn", "titel": "OK"}]}]}})",
       R"(unknown key "titel" in node "top.btn")"},
      // A key of another kind: a sprite has no title, a plain node no widget fields.
      {R"({"node": {"type": "Sprite", "title": "x"}})", R"(unknown key "title" in the root node)"},
      {R"({"node": {"touchEnabled": false}})", R"(unknown key "touchEnabled" in the root node)"},
      {R"({"node": {"type": "ListView", "innerWidth": 5}})", R"(unknown key "innerWidth" in the root node)"},
      {R"({"node": {"type": "Text", "outline": {"colour": [0, 0, 0]}}})",
       R"(unknown key "colour" in outline of the root node)"},
      {R"({"node": {}, "nodes": {}})", R"(unknown key "nodes" in the document)"},
      {R"({"node": {"name": "root", "children": [{"name": "top", "children": [{"name": "ok"}, {"name": "x"},
                                                                            {"name": "ok"}]}]}})",
       R"(two children named "ok" in node "top")"},
      {R"({"node": {"children": [{"name": "a", "type": "Button"}, {"name": "a", "type": "Text"}]}})",
       R"(two children named "a" in the root node)"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // Unlike a wrong value type, an unknown key or a repeated name does not stop the load; the
    // node is still returned.
    EXPECT_NE(CSLoader::createNodeFromString(c.json, "case.csb"), nullptr) << c.json;
    if (!*c.line) {
      EXPECT_TRUE(log.lines().empty()) << c.json;
      continue;
    }
    ASSERT_EQ(log.lines().size(), 1u) << c.json;
    EXPECT_EQ(log.lines()[0], std::string("[CSLoader] layout case.csb: ") + c.line);
  }
}

TEST_F(CSLoaderTest, UnknownTimelineKeysLogOneLineEach) {
  // Four keys are unknown here, one at each level: "sped", "loop", "ease" and "alpha". The
  // "events" item uses known keys only and must stay silent.
  const char* json = R"({"node": {}, "timeline": {"duration": 10, "sped": 2,
      "animations": [{"name": "in", "start": 0, "end": 5, "loop": true}],
      "frames": [{"node": "", "keys": [{"frame": 0, "x": 1, "alpha": 5}], "ease": 1}],
      "events": [{"frame": 3, "name": "hit"}]}})";
  LogCapture log;
  ASSERT_NE(CSLoader::createTimelineFromString(json, "anim.csb"), nullptr);
  // The comparison fixes the order as well. "ease" comes before "alpha" although it stands later
  // in the text, because the keys of a "frames" item are checked before its keyframes are read.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             R"([CSLoader] layout anim.csb: unknown key "sped" in the timeline)",
                             R"([CSLoader] layout anim.csb: unknown key "loop" in an item of "animations")",
                             R"([CSLoader] layout anim.csb: unknown key "ease" in an item of "frames")",
                             R"([CSLoader] layout anim.csb: unknown key "alpha" in a keyframe)",
                         }));
}

// Refused while being read: a recursive parse of these overflows the stack.
TEST_F(CSLoaderTest, DocumentsNestedTooDeepForTheParserGiveNullAndOneLine) {
  const std::size_t kDeep = 200000;
  struct Case {
    const char* name;
    std::string json;
  };
  // The array left open must be refused for its depth as well, which shows that the check acts
  // while reading and does not wait for the closing brackets.
  const Case cases[] = {
      {"arrays", std::string(kDeep, '[') + std::string(kDeep, ']')},
      {"arrays left open", std::string(kDeep, '[')},
      {"arrays under a node", "{\"node\": {\"children\": " + std::string(kDeep, '[') + std::string(kDeep, ']') + "}}"},
      {"objects", [&] {
         // Builds the same depth out of objects: {"a":{"a": and so on down to the value 1, then
         // one closing brace per level.
         std::string text;
         for (std::size_t i = 0; i < kDeep; ++i) text += "{\"a\":";
         return text + "1" + std::string(kDeep, '}');
       }()},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(CSLoader::createNodeFromString(c.json, "deep.csb"), nullptr) << c.name;
    EXPECT_EQ(CSLoader::createTimelineFromString(c.json, "deep.csb"), nullptr) << c.name;
    // One line from the node loader and one from the timeline loader. Both read the whole
    // document, so both need the limit.
    ASSERT_EQ(log.lines().size(), 2u) << c.name;
    for (const std::string& line : log.lines()) {
      EXPECT_NE(line.find("[CSLoader] malformed layout deep.csb: nested too deep at offset"), std::string::npos)
          << line;
    }
  }
}

TEST_F(CSLoaderTest, DepthAndFileNestingAreBounded) {
  std::string deep;
  // The loop runs MAX_DEPTH + 2 times and the innermost {} adds another level, which puts the tree
  // just past the limit. Each level costs one object and one array in the JSON, and the text must
  // still get through the parser's own nesting limit, because the message expected here is the one
  // about nodes.
  for (int i = 0; i <= CSLoader::MAX_DEPTH + 1; ++i) deep += "{\"children\": [";
  deep += "{}";
  for (int i = 0; i <= CSLoader::MAX_DEPTH + 1; ++i) deep += "]}";
  LogCapture log;
  EXPECT_EQ(CSLoader::createNodeFromString("{\"node\": " + deep + "}", "deep.csb"), nullptr);
  EXPECT_TRUE(log.contains("nodes nested too deep"));

  // Files that load other files have a separate limit and message. Without it, a layout that
  // includes itself would never finish loading.
  EXPECT_EQ(CSLoader::createNode("csd/test/loop.csb"), nullptr);
  EXPECT_TRUE(log.contains("layout files nested too deep"));
}

TEST_F(CSLoaderTest, ProjectNodeLoadsAnotherLayoutInItsPlace) {
  // Name and position come from the outer document, the children from window.csb.
  const char* json = R"({"node": {"children": [
      {"type": "ProjectNode", "name": "win", "file": "csd/test/window.csb", "x": 5}]}})";
  Node* root = CSLoader::createNodeFromString(json, "outer.csb");
  ASSERT_NE(root, nullptr);
  Node* win = findByPath(root, "win");
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->getPositionX(), 5);
  // The children of the loaded layout are found directly under "win"; the path has no extra part
  // for the inner file's root.
  EXPECT_NE(findByPath(root, "win.node_top.btn_close"), nullptr);
}

TEST_F(CSLoaderTest, AMissingPictureDoesNotFailTheLoad) {
  LogCapture log;
  Node* root = CSLoader::createNodeFromString(
      R"({"node": {"type": "Sprite", "name": "s", "image": "no_such.png", "width": 10, "height": 10}})",
      "pic.csb");
  ASSERT_NE(dynamic_cast<Sprite*>(root), nullptr);
  // With no picture to measure, the node keeps the width and height given in the layout.
  EXPECT_EQ(root->getContentSize(), Size(10, 10));
  EXPECT_FALSE(log.lines().empty()) << "the missing picture is logged";
}

TEST_F(CSLoaderTest, TimelineLoadsApartFromTheNode) {
  // No node is created here: track names are only matched to nodes when the timeline is run on a
  // tree, so a timeline can be loaded and inspected alone.
  ActionTimeline* timeline = CSLoader::createTimeline("csd/test/effect.csb");
  ASSERT_NE(timeline, nullptr);
  EXPECT_EQ(timeline->getDuration(), 30);
  EXPECT_TRUE(timeline->IsAnimationInfoExists("in"));
  EXPECT_FALSE(timeline->IsAnimationInfoExists("up"));
  AnimationInfo out = timeline->getAnimationInfo("out");
  EXPECT_EQ(out.name, "out");
  EXPECT_EQ(out.startIndex, 20);
  EXPECT_EQ(out.endIndex, 30);
  // x, opacity, scale x and y of the star; visibility of the text.
  EXPECT_EQ(timeline->getTrackCount(), 5u);

  // Null is kept for a failed load. A layout that has no animation gives a timeline of duration 0,
  // so callers can tell the two apart.
  ActionTimeline* none = CSLoader::createTimeline("csd/test/window.csb");
  ASSERT_NE(none, nullptr) << "a layout without a timeline has an empty one";
  EXPECT_EQ(none->getDuration(), 0);
}

TEST_F(CSLoaderTest, MalformedTimelinesGiveNull) {
  // In order: a timeline that is not an object, a negative duration, a track without keys, a key
  // without its frame number and an animation without a name.
  const char* cases[] = {
      R"({"node": {}, "timeline": []})",
      R"({"node": {}, "timeline": {"duration": -1}})",
      R"({"node": {}, "timeline": {"frames": [{"node": "a"}]}})",
      R"({"node": {}, "timeline": {"frames": [{"node": "a", "keys": [{"x": 1}]}]}})",
      R"({"node": {}, "timeline": {"animations": [{"start": 0, "end": 3}]}})",
  };
  for (const char* json : cases) {
    LogCapture log;
    EXPECT_EQ(CSLoader::createTimelineFromString(json, "t.csb"), nullptr) << json;
    EXPECT_TRUE(log.contains("[CSLoader] malformed timeline t.csb")) << json;
  }
}

// Every layout the game and the tests ship loads with no line from the
// loader: no unknown key, no two siblings of one name (only the fixtures
// broken on purpose are left out).
TEST_F(CSLoaderTest, EveryShippedLayoutLoadsWithoutALoggedProblem) {
  namespace fs = std::filesystem;
  // Each tree is walked as a resource root of its own, since the layouts name other files relative
  // to the root they belong to.
  const fs::path roots[] = {fs::path(ZARN_ASSETS_DIR), fs::path(ZARN_TESTS_DIR) / "platform" / "fixtures",
                            fs::path(ZARN_TESTS_DIR) / "ui" / "fixtures"};
  int loaded = 0;
  for (const fs::path& root : roots) {
    // The root has to be switched before the walk: the loader is given paths relative to it, not
    // the full paths on disk.
    FileUtils::getInstance()->setResourceRoot(root.string());
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string stem = entry.path().stem().string();
      if (entry.path().extension() != ".csb" || stem == "broken" || stem == "loop") continue;
      // generic_string gives forward slashes, the form in which layouts are named everywhere else.
      const std::string path = fs::relative(entry.path(), root).generic_string();
      SCOPED_TRACE(path);
      LogCapture log;
      EXPECT_NE(CSLoader::createNode(path), nullptr);
      EXPECT_NE(CSLoader::createTimeline(path), nullptr);
      // Only the loader's own lines count. Other parts may log, for example about a picture that
      // cannot be found, without failing the test.
      for (const std::string& line : log.lines()) EXPECT_EQ(line.find("[CSLoader]"), std::string::npos) << line;
      ++loaded;
    }
  }
  // Guards against an empty pass: if the walk found no layouts, none of the checks above would
  // have run.
  EXPECT_GE(loaded, 20);
}

}  // namespace
