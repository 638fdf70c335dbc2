/*
 * Checks DisplayUtil's static helpers and RichTextEx by running them on real widgets and reading
 * the widgets back. Most tests start from a small tree that SetUp hangs under the fixture's scene,
 * name a node by its dotted path or hand it over directly, call a helper and compare the widget's
 * state. Helpers that work over time are driven by running frames by hand, and those that depend
 * on input by injected touches. Null nodes, missing paths and widgets of the wrong kind are mixed
 * in, and there the helpers are expected to change nothing. The language-table test stands apart:
 * it needs scripts, not a scene.
 */
#include "ui/framework/DisplayUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "core/LangManager.h"
#include "core/ScriptFixture.h"
#include "platform/ActionInterval.h"
#include "platform/GLProgram.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Touch.h"
#include "platform/TouchInjector.h"
#include "platform/ui/UI.h"
#include "ui/framework/RichTextEx.h"

namespace zarn {
namespace {

using plat::Color3B;
using plat::Color4B;
using plat::Node;
using plat::Vec2;
namespace ui = plat::ui;

// Besides being a plain colour, white is what a blink ends on and what marked-up text has without
// a colour tag.
const Color3B kWhite(255, 255, 255);
const Color3B kRed(255, 0, 0);

// Drops the alpha, since a text reports its colour with alpha while the expected colours here have
// none.
Color3B rgb(const Color4B& c) { return Color3B(c.r, c.g, c.b); }

// Creates, names and attaches in one step, so T needs a create() without arguments. The result is
// a borrowed pointer: the parent holds the node.
template <typename T>
T* named(Node* parent, const std::string& name) {
  T* node = T::create();
  node->setName(name);
  parent->addChild(node);
  return node;
}

// A window-like tree: root > node_item > {txt_name, fnt_num, btn_ok, img, spr}.
class DisplayUtilTest : public test::DisplayFixture {
protected:
  // The base SetUp goes first because it makes the scene that root is attached to. The frames
  // follow before any widget asks for them by name.
  void SetUp() override {
    DisplayFixture::SetUp();
    addFrame("btn_n.png", 100, 40);
    addFrame("btn_p.png", 100, 40);
    addFrame("btn_d.png", 100, 40);
    addFrame("icon_a.png", 30, 30);
    root = named<Node>(scene, "root");
    item = named<Node>(root, "node_item");
    text = named<ui::Text>(item, "txt_name");
    bmFont = named<ui::TextBMFont>(item, "fnt_num");
    // PLIST makes the three names sprite-frame names instead of file paths, so they must match the
    // frames added above. A button with pictures needs these arguments, which is why it is not
    // made through named().
    button = ui::Button::create("btn_n.png", "btn_p.png", "btn_d.png", ui::TextureResType::PLIST);
    button->setName("btn_ok");
    item->addChild(button);
    image = named<ui::ImageView>(item, "img");
    sprite = named<plat::Sprite>(item, "spr");
  }

  // Borrowed pointers into the tree under the scene. They are good for the length of one test, and
  // SetUp fills them anew for the next.
  Node* root = nullptr;
  Node* item = nullptr;
  ui::Text* text = nullptr;
  ui::TextBMFont* bmFont = nullptr;
  ui::Button* button = nullptr;
  ui::ImageView* image = nullptr;
  plat::Sprite* sprite = nullptr;
};

// --- look-up and nodes ---

TEST_F(DisplayUtilTest, GetChildByNameFollowsEveryStepOrGivesNull) {
  // A "txt_name" right under the root must not be found for a missing first step.
  named<Node>(root, "txt_name");
  // The empty path and the empty step in "node_item..txt_name" give null too: an empty step is not
  // skipped and does not mean the node itself.
  struct Case {
    const char* path;
    Node* expected;
  } cases[] = {
      {"node_item", item},           {"node_item.txt_name", text},   {"", nullptr},
      {"missing.txt_name", nullptr}, {"node_item.missing", nullptr}, {"node_item..txt_name", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayUtil::GetChildByName(root, c.path), c.expected) << c.path;
  EXPECT_EQ(DisplayUtil::GetChildByName(nullptr, "node_item"), nullptr);
  EXPECT_EQ(DisplayUtil::GetChildAs<ui::Text>(root, "node_item.txt_name"), text);
  // The node exists but is a text, so the typed look-up answers null instead of a pointer of the
  // wrong type. Callers can't tell this from a missing node.
  EXPECT_EQ(DisplayUtil::GetChildAs<ui::Button>(root, "node_item.txt_name"), nullptr);

  // A scroll view's children are looked up in its inner container.
  auto* scroll = named<ui::ScrollView>(root, "scroll");
  Node* cell = named<Node>(scroll, "cell");
  EXPECT_EQ(DisplayUtil::GetChildByName(root, "scroll.cell"), cell);
}

// The z numbers come from one counter shared by all nodes. The test compares with the first number
// it gets, not with a fixed one, because earlier calls in the same run may have used some up.
TEST_F(DisplayUtilTest, SetToTopHandsOutRisingZOrders) {
  Node* a = named<Node>(root, "a");
  Node* b = named<Node>(root, "b");
  DisplayUtil::setToTop(a);
  int first = a->getLocalZOrder();
  EXPECT_GE(first, 1);
  DisplayUtil::setToTop(b);
  EXPECT_EQ(b->getLocalZOrder(), first + 1);
  DisplayUtil::setToTop(nullptr);
  // With first = 1, b got 2, the null call used nothing, and a now gets 3, which is first + 2.
  DisplayUtil::setToTop(a);
  EXPECT_EQ(a->getLocalZOrder(), first + 2) << "a null node takes no number";
  // No frame has run since the call, so the child list itself must already be in the new order.
  EXPECT_EQ(root->getChildren().back(), a);
}

// A move to another parent ends the node's actions and timers, so whoever moves a running node has
// to start them again. A call naming the parent it already has is no move.
TEST_F(DisplayUtilTest, AddChildMovesAChildAndStopsWhatRanOnIt) {
  Node* other = named<Node>(root, "other");
  Node* child = named<Node>(other, "child");
  child->runAction(plat::MoveBy::create(10, Vec2(100, 0)));
  child->schedule([](float) {}, "tick");

  DisplayUtil::AddChild(item, child);
  EXPECT_EQ(child->getParent(), item);
  EXPECT_EQ(other->getChildrenCount(), 0u);
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(child->isScheduled("tick"));

  // Already there: nothing changes; the z form only sets z.
  child->setLocalZOrder(3);
  DisplayUtil::AddChild(item, child);
  EXPECT_EQ(child->getLocalZOrder(), 3);
  DisplayUtil::AddChild(item, child, 9);
  EXPECT_EQ(child->getLocalZOrder(), 9);
  // With a new parent the z form does both jobs in one call: it moves the child and gives it the
  // z.
  DisplayUtil::AddChild(other, child, 4);
  EXPECT_EQ(child->getParent(), other);
  EXPECT_EQ(child->getLocalZOrder(), 4);

  // A node without a parent has nothing to be taken from first, and must be accepted as well.
  Node* loose = Node::create();
  DisplayUtil::AddChild(item, loose, 2);
  EXPECT_EQ(loose->getParent(), item);
  // A null on either side leaves the child where it was, under other, instead of detaching it.
  DisplayUtil::AddChild(nullptr, child);
  DisplayUtil::AddChild(item, nullptr);
  EXPECT_EQ(child->getParent(), other);
}

// The helper switches the children and leaves the parent's own flag alone. That is what lets one
// child be shown again by path afterwards; under a hidden parent it would stay unseen.
TEST_F(DisplayUtilTest, VisibilityOfChildrenAndByPath) {
  DisplayUtil::SetAllChildrenVisible(item, false);
  for (Node* child : item->getChildren()) EXPECT_FALSE(child->isVisible()) << child->getName();
  EXPECT_TRUE(item->isVisible());
  DisplayUtil::SetNodeVisible(root, "node_item.txt_name", true);
  EXPECT_TRUE(text->isVisible());
  DisplayUtil::SetNodeVisible(root, "node_item.nothing", true);
  DisplayUtil::SetAllChildrenVisible(nullptr, true);
}

// The rectangle's edges count as inside. With the anchor in the middle, x starts at 200 - 50 = 150
// and y at 300 - 25 = 275, so (150, 275) and (250, 325) hit, while 149 and 326 miss by one.
TEST_F(DisplayUtilTest, HitTestsUseTheNodeRectangle) {
  Node* box = named<Node>(root, "box");
  box->setContentSize(plat::Size(100, 50));
  box->setAnchorPoint(Vec2(0.5f, 0.5f));
  box->setPosition(200, 300);  // covers (150..250, 275..325)
  struct Case {
    Vec2 world;
    bool inside;
  } cases[] = {{{200, 300}, true},  {{150, 275}, true},  {{250, 325}, true},
               {{149, 300}, false}, {{200, 326}, false}, {{0, 0}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayUtil::CheckWorldPointOnNode(c.world, box), c.inside) << c.world.x << "," << c.world.y;
    plat::Touch touch;
    touch.setTouchInfo(1, c.world);
    // The same point carried by a touch must give the same answer as the bare point.
    EXPECT_EQ(DisplayUtil::CheckTouchOnNode(&touch, box), c.inside);
  }
  // Local points count from the node's lower left corner, so (100, 50) is its upper right corner
  // and still inside.
  EXPECT_TRUE(DisplayUtil::CheckLocalPointOnNode(Vec2(100, 50), box));
  EXPECT_FALSE(DisplayUtil::CheckLocalPointOnNode(Vec2(-1, 0), box));
  // The extra rectangle is in the node's local space. World (160, 285) is local (10, 10) and lies
  // in the 20 by 20 square; world (200, 300) is local (50, 25) and misses it, though it is on the
  // node.
  EXPECT_TRUE(DisplayUtil::CheckWorldPointOnNodeRect(Vec2(160, 285), box, plat::Rect(0, 0, 20, 20)));
  EXPECT_FALSE(DisplayUtil::CheckWorldPointOnNodeRect(Vec2(200, 300), box, plat::Rect(0, 0, 20, 20)));
  EXPECT_FALSE(DisplayUtil::CheckWorldPointOnNode(Vec2(200, 300), nullptr));
  EXPECT_FALSE(DisplayUtil::CheckTouchOnNode(nullptr, box));
  EXPECT_FALSE(DisplayUtil::CheckWorldPointOnNodeRect(Vec2(0, 0), nullptr, plat::Rect(0, 0, 9, 9)));
}

// A tap is judged by how far the finger moved between press and release, and the limit itself
// still counts: with a distance of 8, a move of 8.0 is a tap and 8.1 is a drag.
TEST_F(DisplayUtilTest, ClickCheckTellsATapFromADrag) {
  button->setPosition(300, 500);
  // The button is wide enough that even the drag of 30 from its centre ends over it, so the
  // distance alone decides the result.
  button->setContentSize(plat::Size(200, 100));
  const Vec2 start = ui::worldCentre(button);
  struct Case {
    float moved;
    float distance;
    bool tap;
  } cases[] = {{0, 8, true}, {8.0f, 8, true}, {8.1f, 8, false}, {30, 8, false}};
  for (const Case& c : cases) {
    // A new finger for each case, with press and release both done before the check, because
    // ClickCheck reads where the widget's last touch began and ended.
    plat::TouchInjector finger;
    finger.press(start);
    finger.release(Vec2(start.x + c.moved, start.y));
    EXPECT_EQ(DisplayUtil::ClickCheck(button, c.distance), c.tap) << c.moved;
  }
  // The allowance of 1000 rules out the distance as the reason for the false.
  EXPECT_FALSE(DisplayUtil::ClickCheck(sprite, 1000)) << "not a widget";
  EXPECT_FALSE(DisplayUtil::ClickCheck(nullptr, 1000));
}

// --- texts ---

TEST_F(DisplayUtilTest, TextStringGoesToTextsAndBitmapFontsOnly) {
  // The title is set beforehand so that a wrong write would show. Button titles have their own
  // helper, SetButtonTxt.
  button->setTitleText("keep");
  DisplayUtil::SetTextString(root, "node_item.txt_name", "Tank");
  DisplayUtil::SetTextString(root, "node_item.fnt_num", "42");
  DisplayUtil::SetTextString(root, "node_item.btn_ok", "changed");
  DisplayUtil::SetTextString(root, "node_item.missing", "x");
  DisplayUtil::SetTextString(nullptr, "y");
  EXPECT_EQ(text->getString(), "Tank");
  EXPECT_EQ(bmFont->getString(), "42");
  EXPECT_EQ(button->getTitleText(), "keep");
}

// The helper is one, but the colour lands in different places: a text has a text colour of its
// own, while a bitmap font is tinted through its node colour. Hence the two getters below.
TEST_F(DisplayUtilTest, TextColourAndEffects) {
  DisplayUtil::SetTextColor(root, "node_item.txt_name", kRed);
  DisplayUtil::SetTextColor(root, "node_item.fnt_num", Color3B(0, 0, 255));
  EXPECT_EQ(rgb(text->getTextColor()), kRed);
  EXPECT_EQ(bmFont->getColor(), Color3B(0, 0, 255));

  DisplayUtil::SetTextOutline(root, "node_item.txt_name", Color4B(1, 2, 3, 200), 2);
  EXPECT_TRUE(text->isOutlineEnabled());
  EXPECT_EQ(text->getOutlineSize(), 2);
  EXPECT_EQ(text->getOutlineColor(), Color4B(1, 2, 3, 200));
  DisplayUtil::SetTextShadow(root, "node_item.txt_name", Color4B(0, 0, 0, 128), plat::Size(3, -3), 1);
  EXPECT_TRUE(text->isShadowEnabled());
  EXPECT_EQ(text->getShadowOffset().width, 3);
  EXPECT_EQ(text->getShadowBlurRadius(), 1);
  DisplayUtil::SetTextGlow(root, "node_item.txt_name", Color4B(9, 9, 9, 255));
  EXPECT_TRUE(text->isGlowEnabled());
}

// The out string is written only when the node holds text to read. In other cases it keeps its
// value, so a caller must give it a sensible start.
TEST_F(DisplayUtilTest, TextFieldTextReadsTextsThenInputFields) {
  auto* field = named<ui::TextField>(item, "input");
  field->setString("typed");
  text->setString("shown");
  std::string out = "untouched";
  DisplayUtil::getTextFieldText(root, "node_item.img", out);
  EXPECT_EQ(out, "untouched");
  DisplayUtil::getTextFieldText(root, "node_item.input", out);
  EXPECT_EQ(out, "typed");
  DisplayUtil::getTextFieldText(root, "node_item.txt_name", out);
  EXPECT_EQ(out, "shown");
}

// Each blink is two steps, the colour and then white, so three blinks make six. Red shows at once
// and the five later steps take one frame each, because the frame time equals the interval. At
// 0.25 that time is exact in binary, so no rounding shifts a step.
TEST_F(DisplayUtilTest, BlinkShowsTheColourCountTimesAndEndsWhiteWithTheFinalText) {
  text->setString("100");
  const float interval = 0.25f;
  DisplayUtil::SetTextColorBlink(root, "node_item.txt_name", "200", kRed, interval, 3);
  std::vector<Color3B> seen{rgb(text->getTextColor())};  // the first call runs at once
  // Five frames complete the sequence; the other three show that nothing follows it.
  for (int i = 0; i < 8; ++i) {
    frames(1, interval);
    // While the timer runs, each frame is recorded even if the colour did not change, so a stuck
    // step appears as a double entry and fails the comparison. Once the timer is gone, an
    // unchanged white adds nothing.
    if (rgb(text->getTextColor()) != seen.back() || text->isScheduled("color_blink")) {
      seen.push_back(rgb(text->getTextColor()));
    }
  }
  std::vector<Color3B> expected{kRed, kWhite, kRed, kWhite, kRed, kWhite};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(text->getString(), "200");
  EXPECT_FALSE(text->isScheduled("color_blink"));
}

// The first blink is cut short after one frame. Its text must never arrive, since the final text
// belongs to the latest call.
TEST_F(DisplayUtilTest, ANewBlinkAbandonsTheOneRunning) {
  DisplayUtil::SetTextColorBlink(text, "first", kRed, 0.5f, 5);
  frames(1, 0.5f);
  DisplayUtil::SetTextColorBlink(text, "second", Color3B(0, 255, 0), 0.5f, 1);
  EXPECT_EQ(rgb(text->getTextColor()), Color3B(0, 255, 0)) << "starts white, then its first call";
  // Ten frames are more than the first blink's remaining steps would need. Had it survived, it
  // would end after the second one and leave "first" in the text.
  frames(10, 0.5f);
  EXPECT_EQ(text->getString(), "second");
  EXPECT_EQ(rgb(text->getTextColor()), kWhite);

  // No blinks asked for: white with the final text at once.
  DisplayUtil::SetTextColorBlink(text, "none", kRed, 0.5f, 0);
  EXPECT_EQ(text->getString(), "none");
  EXPECT_FALSE(text->isScheduled("color_blink"));
  // The cast gives the null the type of the overload that takes the text itself.
  DisplayUtil::SetTextColorBlink(static_cast<ui::Text*>(nullptr), "x", kRed, 0.5f, 2);
}

// --- buttons ---

TEST_F(DisplayUtilTest, ButtonEnabledGreysOrDimsAndSkipsAnUnchangedState) {
  // Grey shader mode: enabled off, still bright, the showing sprite grey.
  EXPECT_EQ(DisplayUtil::SetButtonEnabled(root, "node_item.btn_ok", false, false, false), button);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(button->isBright());
  EXPECT_EQ(button->getRendererNormal()->getGLProgram(), grey());

  // Unchanged state without force: nothing; with force the grey comes back.
  button->getRendererNormal()->setGLProgram(nullptr);
  // The program cleared above serves as a mark: if it is still null after the call, the call did
  // no work. The forced repeat must then put the grey back although the state is the same.
  DisplayUtil::SetButtonEnabled(button, false, false, false);
  EXPECT_EQ(button->getRendererNormal()->getGLProgram(), nullptr);
  DisplayUtil::SetButtonEnabled(button, false, false, true);
  EXPECT_EQ(button->getRendererNormal()->getGLProgram(), grey());

  // The state really changes here, so no force is needed for the normal program to return.
  DisplayUtil::SetButtonEnabled(button, true, false, false);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->getRendererNormal()->getGLProgram(), normal());

  // Bright mode: the widget's own disabled picture, no shader change.
  button->setHighlighted(true);
  // Going dim also drops the highlight set above, so the button does not stay in its pressed look
  // while disabled.
  DisplayUtil::SetButtonEnabled(button, false, true, false);
  EXPECT_FALSE(button->isBright());
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_EQ(button->getCurrentRenderer(), button->getRendererDisabled());
  // Nothing in this test has given the disabled picture a program, so null proves that bright mode
  // left shaders alone.
  EXPECT_EQ(button->getRendererDisabled()->getGLProgram(), nullptr);
  DisplayUtil::SetButtonEnabled(button, true, true, false);
  EXPECT_TRUE(button->isBright());

  EXPECT_EQ(DisplayUtil::SetButtonEnabled(root, "node_item.txt_name", false, false, true), nullptr);
  EXPECT_EQ(DisplayUtil::SetButtonEnabled(static_cast<ui::Button*>(nullptr), false, false, true), nullptr);
}

// Callers ask only for grey or normal. Which program that means is taken from the sprite's
// texture, and a compressed texture has its own pair, so both directions are checked on both
// kinds.
TEST_F(DisplayUtilTest, GreyProgramsFollowTheTexture) {
  addFrame("etc.png", 10, 10, true);
  auto* etcSprite = plat::Sprite::createWithSpriteFrameName("etc.png");
  etcSprite->setName("etc");
  item->addChild(etcSprite);
  sprite->setSpriteFrame("icon_a.png");

  EXPECT_EQ(DisplayUtil::SetSpriteShaderGray(root, "node_item.etc"), etcSprite);
  EXPECT_EQ(etcSprite->getGLProgram(), greyEtc());
  DisplayUtil::SetSpriteShaderNormal(root, "node_item.etc");
  EXPECT_EQ(etcSprite->getGLProgram(), normalEtc());
  DisplayUtil::SetSpriteShaderGray(root, "node_item.spr");
  EXPECT_EQ(sprite->getGLProgram(), grey());
  DisplayUtil::SetSpriteShaderNormal(root, "node_item.spr");
  EXPECT_EQ(sprite->getGLProgram(), normal());
  // If the cache gave null for the normal program, the comparison above could hold between two
  // nulls. The next line likewise makes sure the two normal programs can be told apart.
  ASSERT_NE(normal(), nullptr);
  EXPECT_NE(normal(), normalEtc());

  // Only sprites.
  DisplayUtil::SetNodeShaderGray(text);
  EXPECT_EQ(text->getGLProgram(), nullptr);
  EXPECT_EQ(DisplayUtil::SetSpriteShaderGray(root, "node_item.txt_name"), nullptr);
}

// One SetButtonState call covers the press zoom and the enabled look together. The first call
// turns the zoom on at 0.2; the second turns it off and leaves the button disabled and not bright.
TEST_F(DisplayUtilTest, ButtonStateZoomVisibilityAndTitle) {
  EXPECT_EQ(DisplayUtil::SetButtonState(root, "node_item.btn_ok", true, false, 0.2f), button);
  EXPECT_TRUE(button->isPressedActionEnabled());
  EXPECT_FLOAT_EQ(button->getZoomScale(), 0.2f);
  DisplayUtil::SetButtonState(root, "node_item.btn_ok", false, true, 0.3f);
  EXPECT_FALSE(button->isPressedActionEnabled());
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(button->isBright());

  // Giving a zoom scale also switches the press action on, which the call before had switched off.
  // Without that the scale would have no visible effect.
  EXPECT_EQ(DisplayUtil::SetButtonZoomScale(root, "node_item.btn_ok", 0.05f), button);
  EXPECT_TRUE(button->isPressedActionEnabled());
  EXPECT_FLOAT_EQ(button->getZoomScale(), 0.05f);
  EXPECT_EQ(DisplayUtil::SetButtonVisible(root, "node_item.btn_ok", false), button);
  EXPECT_FALSE(button->isVisible());
  EXPECT_EQ(DisplayUtil::SetButtonTxt(root, "node_item.btn_ok", "Go"), button);
  EXPECT_EQ(button->getTitleText(), "Go");

  // The wrong kind gives null and changes nothing.
  EXPECT_EQ(DisplayUtil::SetButtonState(root, "node_item.img", true, true, 1), nullptr);
  EXPECT_EQ(DisplayUtil::SetButtonVisible(root, "node_item.txt_name", false), nullptr);
  EXPECT_TRUE(text->isVisible());
  EXPECT_EQ(DisplayUtil::SetButtonTxt(root, "node_item.txt_name", "no"), nullptr);
  EXPECT_EQ(DisplayUtil::SetButtonZoomScale(root, "node_item", 1), nullptr);
}

// Changing the pictures must not make a disabled button look usable, so SetButtonImgs has to put
// the grey on again by itself.
TEST_F(DisplayUtilTest, ButtonImagesComeFromFramesAndKeepTheGreyOfADisabledButton) {
  addFrame("red_n.png", 80, 30);
  addFrame("red_p.png", 80, 30);
  addFrame("red_d.png", 80, 30);
  DisplayUtil::SetButtonEnabled(button, false, false, false);
  // Clearing the program first means that a grey found after the call can only have come from the
  // call.
  button->getRendererNormal()->setGLProgram(nullptr);
  EXPECT_EQ(DisplayUtil::SetButtonImgs(root, "node_item.btn_ok", "red_n.png", "red_p.png", "red_d.png"),
            button);
  EXPECT_EQ(button->getNormalTextureName(), "red_n.png");
  EXPECT_EQ(button->getPressedTextureName(), "red_p.png");
  EXPECT_EQ(button->getDisabledTextureName(), "red_d.png");
  EXPECT_EQ(button->getNormalTextureType(), ui::TextureResType::PLIST);
  EXPECT_EQ(button->getRendererNormal()->getGLProgram(), grey());
  EXPECT_FALSE(button->isEnabled());
}

// This grey differs from that of SetButtonEnabled: the button goes on taking touches, and the grey
// sits on the disabled picture, which shows because the button is not bright. SetButtonEnabled in
// shader mode keeps it bright and greys the normal picture.
TEST_F(DisplayUtilTest, ButtonShaderGreyKeepsItEnabledAndNormalEndsInTheNormalLook) {
  button->setHighlighted(true);
  DisplayUtil::SetButtonShaderGray(root, "node_item.btn_ok");
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(button->isBright());
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_EQ(button->getRendererDisabled()->getGLProgram(), grey());

  // Two things are undone. The disabled picture, which was the one greyed, gets its normal
  // program, and the normal picture shows again. Resetting only the picture on show at the end
  // would leave the grey waiting on the disabled one.
  DisplayUtil::SetButtonShaderNormal(root, "node_item.btn_ok");
  EXPECT_EQ(button->getRendererDisabled()->getGLProgram(), normal());
  EXPECT_TRUE(button->isBright());
  EXPECT_EQ(button->getCurrentRenderer(), button->getRendererNormal());
  DisplayUtil::SetButtonShaderGray(root, "node_item.txt_name");
}

// --- pictures ---

TEST_F(DisplayUtilTest, PicturesChangeOnlyForFramesInTheCache) {
  // A name is looked up in the sprite-frame cache first, and an unknown one leaves the old
  // picture. The node is still returned, so the result says that the node was found, not that the
  // picture changed.
  EXPECT_EQ(DisplayUtil::SetSpriteImg(root, "node_item.spr", "icon_a.png"), sprite);
  EXPECT_EQ(sprite->getSpriteFrameName(), "icon_a.png");
  DisplayUtil::SetSpriteImg(root, "node_item.spr", "missing.png");
  EXPECT_EQ(sprite->getSpriteFrameName(), "icon_a.png");

  EXPECT_EQ(DisplayUtil::SetImg(root, "node_item.img", "icon_a.png"), image);
  EXPECT_EQ(image->getTextureFile(), "icon_a.png");
  EXPECT_EQ(image->getTextureResType(), ui::TextureResType::PLIST);
  DisplayUtil::SetImg(root, "node_item.img", "missing.png");
  EXPECT_EQ(image->getTextureFile(), "icon_a.png");

  addFrame("icon_b.png", 30, 30);
  // SetImg serves image views and sprites alike, and even returns a text it can do nothing with.
  // SetSpriteImg is strict and gives null for whatever is not a sprite.
  EXPECT_EQ(DisplayUtil::SetImg(root, "node_item.spr", "icon_b.png"), sprite);
  EXPECT_EQ(sprite->getSpriteFrameName(), "icon_b.png");
  EXPECT_EQ(DisplayUtil::SetImg(root, "node_item.txt_name", "icon_b.png"), text) << "found, left alone";
  EXPECT_EQ(DisplayUtil::SetSpriteImg(root, "node_item.img", "icon_b.png"), nullptr);
  DisplayUtil::SetSpriteImg(static_cast<plat::Sprite*>(nullptr), "icon_b.png");

  // The size is set apart from the picture: the frame is 30 by 30 and the view becomes 64 by 32.
  DisplayUtil::SetImageSize(root, "node_item.img", 64, 32);
  EXPECT_EQ(image->getContentSize().width, 64);
  EXPECT_EQ(image->getContentSize().height, 32);
}

// Names unique to this test: a name is said once in the whole run.
TEST_F(DisplayUtilTest, AMissingPictureIsSaidOnceByNameWithItsLayoutOrWindow) {
  const std::string said = "[DisplayUtil] no image ";
  useAssets();
  // The capture has to exist before the first call that may complain, since each missing name is
  // reported only once.
  plat::LogCapture log;
  // Loading through LoadLayout is what lets the message name the layout file. The tree built in
  // SetUp did not come from a layout, so its message says so instead.
  plat::Node* layout = DisplayUtil::LoadLayout("csd/panel/common/get_list_view.csb");
  ASSERT_NE(layout, nullptr);
  root->addChild(layout);
  auto* title = DisplayUtil::GetChildAs<plat::Sprite>(layout, "img_title");
  ASSERT_NE(title, nullptr);
  // A known picture goes in first, so that "keeps its picture" has something to compare.
  DisplayUtil::SetSpriteImg(title, "icon_a.png");
  // Three requests for one missing name make one message. The second name is asked for through two
  // different helpers and also makes one, which gives the two counted below.
  for (int i = 0; i < 3; ++i) DisplayUtil::SetImg(layout, "img_title", "said_once_a.png");
  EXPECT_EQ(title->getSpriteFrameName(), "icon_a.png") << "the node keeps its picture";
  DisplayUtil::SetImg(root, "node_item.img", "said_once_b.png");
  DisplayUtil::SetImageViewImg(image, "said_once_b.png");
  EXPECT_EQ(log.count(said), 2u);
  EXPECT_TRUE(log.contains(said +
                           "said_once_a.png for img_title in csd/panel/common/get_list_view.csb"));
  EXPECT_TRUE(log.contains(said + "said_once_b.png for img (no layout or window)"));
  // This name is fresh, so its absence from the log is due to the null node and not to the rule of
  // reporting once.
  DisplayUtil::SetSpriteImg(static_cast<plat::Sprite*>(nullptr), "said_once_c.png");
  EXPECT_FALSE(log.contains("said_once_c.png")) << "no node, nothing asked for";
}

// --- values, listeners, touch ---

TEST_F(DisplayUtilTest, ValuesOfSlidersBarsAndCheckBoxes) {
  // The three kinds start without values of their own from SetUp, so what is read back comes from
  // the path helpers. The later 90s must not appear on a widget of another kind.
  auto* slider = named<ui::Slider>(item, "slider");
  auto* bar = named<ui::LoadingBar>(item, "bar");
  auto* box = named<ui::CheckBox>(item, "check");
  DisplayUtil::SetSliderValue(root, "node_item.slider", 40);
  DisplayUtil::SetLoadingBarValue(root, "node_item.bar", 12.5f);
  DisplayUtil::SetCheckBoxValue(root, "node_item.check", true);
  EXPECT_EQ(slider->getPercent(), 40);
  EXPECT_FLOAT_EQ(bar->getPercent(), 12.5f);
  EXPECT_TRUE(box->isSelected());
  // Crossed kinds do nothing.
  DisplayUtil::SetSliderValue(root, "node_item.bar", 90);
  DisplayUtil::SetLoadingBarValue(root, "node_item.slider", 90);
  DisplayUtil::SetCheckBoxValue(root, "node_item.slider", false);
  EXPECT_EQ(slider->getPercent(), 40);
  EXPECT_FLOAT_EQ(bar->getPercent(), 12.5f);

  DisplayUtil::SetZOrder(root, "node_item.check", 7);
  EXPECT_EQ(box->getLocalZOrder(), 7);
  Node* extra = Node::create();
  DisplayUtil::AddChildToNode(root, "node_item", extra);
  EXPECT_EQ(extra->getParent(), item);
  DisplayUtil::AddChildToNode(root, "node_item", nullptr);
  Node* orphan = Node::create();
  // When the path finds nothing, the node handed in stays without a parent. The call does not
  // report this, so callers who need to know must look at getParent().
  DisplayUtil::AddChildToNode(root, "missing", orphan);
  EXPECT_EQ(orphan->getParent(), nullptr);
}

// The listeners are tested by touches that travel through the scene, not by calling them. They
// hold references to locals of this test, so no tap may come after it ends.
TEST_F(DisplayUtilTest, ListenersAreReachedThroughRealTaps) {
  // The button, check box and slider each get a place of their own on the 640 by 1136 scene, far
  // enough apart that a tap reaches one of them only.
  button->setPosition(320, 200);
  int clicks = 0;
  std::vector<ui::Widget::TouchEventType> touches;
  DisplayUtil::AddClickEventListener(root, "node_item.btn_ok", [&](plat::Ref* sender) {
    EXPECT_EQ(sender, button);
    ++clicks;
  });
  DisplayUtil::AddTouchEventListener(
      root, "node_item.btn_ok",
      [&](plat::Ref*, ui::Widget::TouchEventType type) { touches.push_back(type); });
  // The tap must succeed for the counts below to mean anything, hence ASSERT. Both listeners fire
  // from the one tap, so adding the touch listener did not push out the click listener.
  ASSERT_TRUE(plat::ui::tapWidget(root, "node_item.btn_ok"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(touches, (std::vector<ui::Widget::TouchEventType>{ui::Widget::TouchEventType::BEGAN,
                                                              ui::Widget::TouchEventType::ENDED}));

  DisplayUtil::setWidgetTouchEnable(root, "node_item.btn_ok", false);
  // The result is ignored here: with touch off, the click count is what matters.
  plat::ui::tapWidget(root, "node_item.btn_ok");
  EXPECT_EQ(clicks, 1) << "touch off";
  DisplayUtil::setWidgetTouchEnable(root, "node_item.btn_ok", true);
  // A widget that does not swallow a touch lets it pass on to what lies beneath.
  DisplayUtil::setSwallowTouches(root, "node_item.btn_ok", false);
  EXPECT_FALSE(button->isSwallowTouches());

  auto* box = named<ui::CheckBox>(item, "check");
  box->setContentSize(plat::Size(40, 40));
  box->setPosition(100, 900);
  box->setTouchEnabled(true);
  std::vector<ui::CheckBox::EventType> boxEvents;
  DisplayUtil::AddCheckBoxEventListener(
      root, "node_item.check", [&](plat::Ref*, ui::CheckBox::EventType type) { boxEvents.push_back(type); });
  plat::ui::tapWidget(root, "node_item.check");
  EXPECT_EQ(boxEvents, std::vector<ui::CheckBox::EventType>{ui::CheckBox::EventType::SELECTED});

  auto* slider = named<ui::Slider>(item, "slider");
  slider->setContentSize(plat::Size(200, 20));
  slider->setPosition(320, 700);
  slider->setTouchEnabled(true);
  int sliderEvents = 0;
  DisplayUtil::AddSliderEventListener(root, "node_item.slider", [&](plat::Ref*, ui::Slider::EventType type) {
    // A slider can report other events during the same tap. Only changes of value are counted, and
    // the check asks for at least one because their number is not fixed.
    if (type == ui::Slider::EventType::ON_PERCENTAGE_CHANGED) ++sliderEvents;
  });
  plat::ui::tapWidget(root, "node_item.slider");
  EXPECT_GE(sliderEvents, 1);

  // A listener for the wrong kind is not set.
  bool wrong = false;
  DisplayUtil::AddSliderEventListener(root, "node_item.check",
                                      [&](plat::Ref*, ui::Slider::EventType) { wrong = true; });
  plat::ui::tapWidget(root, "node_item.check");
  EXPECT_FALSE(wrong);
}

// --- scroll views ---

class ScrollPosTest : public DisplayUtilTest {
protected:
  // View 400 and content 1000 leave 600 to scroll on each axis, the divisor in the percentages
  // below. Both directions must be on, or one axis would not follow.
  void SetUp() override {
    DisplayUtilTest::SetUp();
    view = named<ui::ScrollView>(root, "map");
    view->setDirection(ui::ScrollView::Direction::BOTH);
    view->setContentSize(plat::Size(400, 400));
    view->setInnerContainerSize(plat::Size(1000, 1000));
  }
  ui::ScrollView* view = nullptr;
};

// The helper brings a content point to the design centre, (320, 568). Percentages run from the top
// while y grows upwards, so the vertical one is subtracted from 100.
TEST_F(ScrollPosTest, SetScrollViewPosCentresAPointAtOnceAndClampsOnAsk) {
  struct Case {
    Vec2 point;
    bool clamp;
    float horizontal;  // percent from the left
    float vertical;    // percent from the top
  } cases[] = {
      {{620, 868}, false, 50, 50},   // (620-320)/600, 100-(868-568)/600
      {{320, 568}, false, 0, 100},   // the design centre: left, bottom
      {{920, 268}, true, 100, 100},  // 100, 150 -> clamped
      {{20, 1168}, true, 0, 0},      // -50, 0 -> clamped
  };
  // The cases share one view and each starts where the last one left it, so this also shows that
  // the result depends on the point alone.
  for (const Case& c : cases) {
    DisplayUtil::SetScrollViewPos(root, "map", c.point, c.clamp);
    EXPECT_NEAR(view->getScrolledPercentHorizontal(), c.horizontal, 0.01) << c.point.x;
    EXPECT_NEAR(view->getScrolledPercentVertical(), c.vertical, 0.01) << c.point.y;
  }
  // Without the clamp the content goes past its edge: 150% vertical.
  DisplayUtil::SetScrollViewPos(root, "map", Vec2(920, 268), false);
  // The container's y is -600 at 0 percent and 0 at 100 percent. At 150 percent it is -600 * (1 -
  // 1.5) = 300, which is 300 past the bottom edge.
  EXPECT_NEAR(view->getInnerContainerPosition().y, -600 * (1 - 1.5f), 0.01);
  EXPECT_NEAR(view->getInnerContainerPosition().x, -600, 0.01);
}

TEST_F(ScrollPosTest, AnInnerContainerOfTheViewSizeJumpsToZeroPercent) {
  // With content as large as the view there is 400 - 400 = 0 to scroll, and the percentage would
  // divide by that. The helper must go to zero percent instead, which puts the container at (0,
  // 0).
  view->setInnerContainerSize(plat::Size(400, 400));
  // The container is moved off its place first so that the jump back can be seen.
  view->setInnerContainerPosition(Vec2(7, 7));
  DisplayUtil::SetScrollViewPos(root, "map", Vec2(320, 568), false);
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
  DisplayUtil::SetScrollViewPos(root, "node_item.txt_name", Vec2(0, 0), true);
}

TEST_F(ScrollPosTest, ScrollToPosGetsThereOverTime) {
  // Still scrolling right after the call means that it did not jump. Forty frames at 1/60 s are
  // about 0.67 s, comfortably past the half second asked for.
  DisplayUtil::ScrollToPos(root, "map", Vec2(620, 868), 0.5f, false);
  EXPECT_TRUE(view->isAutoScrolling());
  frames(40);
  EXPECT_FALSE(view->isAutoScrolling());
  EXPECT_NEAR(view->getScrolledPercentHorizontal(), 50, 0.01);
  EXPECT_NEAR(view->getScrolledPercentVertical(), 50, 0.01);
}

TEST_F(DisplayUtilTest, NodePosXByWidgetPlacesTheFirstRightOfTheSecond) {
  Node* label = named<Node>(root, "label");
  Node* value = named<Node>(root, "value");
  label->setContentSize(plat::Size(100, 20));
  label->setAnchorPoint(Vec2(0.5f, 0.5f));
  label->setPosition(100, 50);  // right edge 150
  value->setContentSize(plat::Size(40, 20));
  value->setAnchorPoint(Vec2(0.5f, 0.5f));
  value->setScale(2);  // 80 wide, anchor 40 in
  // The label's right edge is 100 + 50 = 150, and the gap of 10 puts the value's left edge at 160.
  // Scaled, the value is 80 wide with its anchor 40 in, so its x becomes 200. Leaving out the
  // scale would give 180.
  DisplayUtil::SetNodePosXByWidget(root, "value", "label", 10);
  EXPECT_FLOAT_EQ(value->getBoundingBox().getMinX(), 160);
  EXPECT_FLOAT_EQ(value->getPositionX(), 200);
  DisplayUtil::SetNodePosXByWidget(root, "value", "missing", 10);
  EXPECT_FLOAT_EQ(value->getPositionX(), 200);
}

// --- colour markup ---

struct TextRun {
  std::string text;
  Color3B colour;
};

// Reads the text elements back in order and passes over other kinds. Text and colour are copied,
// so the result outlasts the next parse of the same widget.
std::vector<TextRun> runsOf(const ui::RichText* rich) {
  std::vector<TextRun> runs;
  for (plat::ui::RichElement* element : rich->getElements()) {
    auto* run = dynamic_cast<ui::RichElementText*>(element);
    if (run) runs.push_back({run->getText(), run->getColor()});
  }
  return runs;
}

TEST_F(DisplayUtilTest, ParseRichTextTable) {
  const Color3B green(0, 255, 0);
  // The rows fit one rule: a colour tag sets a pending colour, and a finished run takes that
  // colour and puts it back to white. A tag with text before it is therefore spent on that text:
  // in "a[FF0000]b[00FF00]c", a is red, b green and c white. With no text before it, the colour
  // waits for the next run, so "[FF0000][00FF00]x" is green. A reset ends a run without changing
  // the pending colour. Malformed tags stay in the text.
  struct Case {
    const char* markup;
    std::vector<TextRun> runs;
  } cases[] = {
      {"abc", {{"abc", kWhite}}},
      {"[FF0000]x[-]", {{"x", kRed}}},
      {"[ff0000]x", {{"x", kRed}}},
      {"[GG0000]x", {{"[GG0000]x", kWhite}}},
      {"[-]", {}},
      {"", {}},
      {"a[12345]b", {{"a[12345]b", kWhite}}},
      {"[", {{"[", kWhite}}},
      // The colour rule as the data has it: a run takes the colour of the
      // tag that ends it.
      {"[FF0000]red[-] plain", {{"red", kRed}, {" plain", kWhite}}},
      {"plain[00FF00]more[-]", {{"plain", green}, {"more", kWhite}}},
      {"a[FF0000]b[00FF00]c", {{"a", kRed}, {"b", green}, {"c", kWhite}}},
      {"[FF0000][00FF00]x", {{"x", green}}},
      {"x[*]y", {{"x", kWhite}, {"y", kWhite}}},
  };
  // One widget serves all the rows, so each parse must first clear the runs of the one before, or
  // the run counts would not match.
  auto* rich = RichTextEx::create();
  for (const Case& c : cases) {
    DisplayUtil::ParseRichText(rich, c.markup, "Arial", 22);
    std::vector<TextRun> runs = runsOf(rich);
    // The loop below indexes both lists by the same i, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.markup;
      EXPECT_EQ(runs[i].colour, c.runs[i].colour) << c.markup << " run " << i;
    }
  }
  // Tags count up from 0; font, size and opacity as given.
  DisplayUtil::ParseRichText(rich, "[FF0000]a[-]b", "Arial", 22);
  ASSERT_EQ(rich->getElementCount(), 2u);
  for (int i = 0; i < 2; ++i) {
    auto* run = static_cast<ui::RichElementText*>(rich->getElements()[i]);
    // The widget has been parsed many times by now and the tags still begin at 0, so they number
    // the runs of one parse.
    EXPECT_EQ(run->getTag(), i);
    EXPECT_EQ(run->getFontName(), "Arial");
    EXPECT_EQ(run->getFontSize(), 22);
    EXPECT_EQ(run->getOpacity(), 255);
  }
  DisplayUtil::ParseRichText(nullptr, "abc", "Arial", 22);
}

// On success pos ends on the closing bracket, not after it, so a caller must step one further. In
// "ab[0a0B0c]" the tag opens at 2, its six digits fill 3 to 8 and the bracket is at 9. Hex digits
// may be in either case.
TEST_F(DisplayUtilTest, ParseSymbolReadsOneTagAndMovesToItsEnd) {
  std::string spare;
  Color3B colour(1, 2, 3);
  int kind = 0;
  std::size_t pos = 2;
  EXPECT_TRUE(DisplayUtil::ParseSymbol("ab[0a0B0c]", pos, colour, kind, spare));
  EXPECT_EQ(pos, 9u);
  EXPECT_EQ(kind, DisplayUtil::SYMBOL_COLOR);
  EXPECT_EQ(colour, Color3B(0x0a, 0x0b, 0x0c));

  pos = 0;
  EXPECT_TRUE(DisplayUtil::ParseSymbol("[-]", pos, colour, kind, spare));
  EXPECT_EQ(pos, 2u);
  EXPECT_EQ(kind, DisplayUtil::SYMBOL_RESET);
  EXPECT_EQ(colour, Color3B(0x0a, 0x0b, 0x0c)) << "a reset leaves the colour";

  // A bad colour tag is no tag, even where a reset reading would fit.
  for (const char* bad : {"[12345G]", "[1]2345]", "[12", "x"}) {
    // Both are reset for each string, so a failed read that moved pos or set kind would show. The
    // colour is not checked after a failure, so don't rely on it there.
    pos = 0;
    kind = 0;
    EXPECT_FALSE(DisplayUtil::ParseSymbol(bad, pos, colour, kind, spare)) << bad;
    EXPECT_EQ(pos, 0u);
    EXPECT_EQ(kind, 0);
  }
}

// --- RichTextEx ---

TEST_F(DisplayUtilTest, RichTextExPlacesItsRenderersAtTheAnchorAndOutlinesItsLabels) {
  auto* rich = RichTextEx::create();
  item->addChild(rich);
  // The widget must keep the size given below instead of taking that of its text, or the expected
  // position would depend on the font.
  rich->ignoreContentAdaptWithSize(false);
  rich->setContentSize(plat::Size(300, 100));
  rich->setAnchorPoint(Vec2(0.5f, 1));
  DisplayUtil::ParseRichText(rich, "[FF0000]one[-]two", "Arial", 20);
  // The renderers are laid out during a frame, so there is nothing to look at or outline before
  // this.
  frames(1);
  // The container sits at the anchor point within the size: 300 * 0.5 = 150 and 100 * 1 = 100.
  EXPECT_EQ(rich->getRendererContainer()->getPosition(), Vec2(150, 100));

  rich->enableOutline(Color4B(0, 0, 0, 255), 2);
  // The labels are counted because a loop that found none would pass without checking anything.
  // The markup has two runs, so two are expected.
  std::size_t labels = 0;
  for (Node* child : rich->getRendererContainer()->getChildren()) {
    auto* label = dynamic_cast<plat::Label*>(child);
    if (!label) continue;
    ++labels;
    EXPECT_TRUE(label->isOutlineEnabled());
  }
  EXPECT_EQ(labels, 2u);

  // Removing the elements only marks the layout as out of date; the rebuild is left for later.
  rich->removeAllElement();
  EXPECT_EQ(rich->getElementCount(), 0u);
  EXPECT_TRUE(rich->isFormatDirty());
  // clone() is asked for through the widget interface, so the cast shows whether the copy kept the
  // derived type or fell back to a plain rich text.
  auto* copy = dynamic_cast<RichTextEx*>(rich->clone());
  EXPECT_NE(copy, nullptr) << "a copy is of the same kind";
}

// --- layout texts ---

class CSBCreateCallbackTest : public test::ScriptFixture {};

TEST_F(CSBCreateCallbackTest, FillsTextsAndTitlesFromTheLanguageTable) {
  // The lookup has two steps: the layout's path and a node's path give a key, and the key gives
  // the text. For "node_top.txt_title" that is "title" and then "Barracks". The last two entries
  // name a missing node and an image, and neither may stop the others.
  load(R"(
Lang = { title = "Barracks", ok = "Train", count = "12" }
CSB_NODE_LANG = { ["csd/test/panel.csb"] = {
  ["node_top.txt_title"] = "title", ["btn_ok"] = "ok", ["fnt_count"] = "count",
  ["node_top.missing"] = "title", ["img_bg"] = "title" } }
)");
  // The tables are loaded before the manager is set up from them. CSBCreateCallback is not given
  // the manager, so it has to be ready and still in scope when the calls below are made.
  LangManager lang;
  lang.init();
  lang.initCSBLang();
  Node* root = Node::create();
  Node* top = named<Node>(root, "node_top");
  auto* title = named<ui::Text>(top, "txt_title");
  auto* ok = named<ui::Button>(root, "btn_ok");
  auto* count = named<ui::TextBMFont>(root, "fnt_count");
  auto* bg = named<ui::ImageView>(root, "img_bg");
  DisplayUtil::CSBCreateCallback("csd/test/panel.csb", root);
  EXPECT_EQ(title->getString(), "Barracks");
  EXPECT_EQ(ok->getTitleText(), "Train");
  EXPECT_EQ(count->getString(), "12");
  EXPECT_EQ(bg->getTextureFile(), "");
  // A layout without an entry in the table and a null root must both pass without effect.
  DisplayUtil::CSBCreateCallback("csd/test/other.csb", root);
  DisplayUtil::CSBCreateCallback("csd/test/panel.csb", nullptr);
  // No main loop runs in this test, so the pool is emptied by hand. The nodes made above may be
  // gone after this, so it has to stay last.
  plat::AutoreleasePool::getInstance().drain();
}

}  // namespace
}  // namespace zarn
