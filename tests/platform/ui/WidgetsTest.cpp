// The widget kinds' own state and listeners: check box, slider, texts,
// loading bar, text field, edit box, rich text; kinds and copies.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/CSLoader.h"
#include "platform/Log.h"
#include "platform/NodePath.h"
#include "platform/TouchInjector.h"
#include "platform/WidgetFixture.h"
#include "platform/ui/UI.h"

namespace {

using widgettest::WidgetTest;
using namespace plat;

class WidgetsTest : public WidgetTest {
protected:
  // Puts a widget of 200x40 with its lower-left corner at (100, 100).
  template <typename W>
  W* place(W* widget) {
    // With the anchor in the corner the widget covers x 100 to 300 and y 100 to 140. A tap at
    // (150, 120) therefore hits it a quarter of the way across, which the slider test relies on.
    widget->setContentSize(Size(200, 40));
    widget->setAnchorPoint(Vec2(0, 0));
    widget->setPosition(100, 100);
    scene->addChild(widget);
    return widget;
  }
};

TEST_F(WidgetsTest, CheckBoxToggledByTapsTellsItsListener) {
  auto* box = place(ui::CheckBox::create());
  std::vector<ui::CheckBox::EventType> seen;
  box->addEventListener([&](Ref*, ui::CheckBox::EventType type) { seen.push_back(type); });
  TouchInjector().tap(Vec2(150, 120));
  EXPECT_TRUE(box->isSelected());
  TouchInjector().tap(Vec2(150, 120));
  EXPECT_FALSE(box->isSelected());
  EXPECT_EQ(seen, (std::vector<ui::CheckBox::EventType>{ui::CheckBox::EventType::SELECTED,
                                                        ui::CheckBox::EventType::UNSELECTED}));
  // The listener hears about taps but not about setSelected(), so code can set the box without
  // starting its own handler. The state left here is also what the tap with touch switched off
  // must not change.
  box->setSelected(true);
  EXPECT_EQ(seen.size(), 2u) << "set from code: no event";
  box->setTouchEnabled(false);
  TouchInjector().tap(Vec2(150, 120));
  EXPECT_TRUE(box->isSelected());
  EXPECT_EQ(seen.size(), 2u);
}

// The percent is (x - 100) / 200 * 100, because the slider starts at 100 and is 200 wide: 150
// gives 25, 250 gives 75, and 400 would give 150 but is limited to 100. The press is reported
// before the value follows the finger, hence "down 0" ahead of "changed 25".
TEST_F(WidgetsTest, SliderFollowsTheFingerAndReportsChanges) {
  auto* slider = place(ui::Slider::create());
  std::vector<std::string> seen;
  slider->addEventListener([&](Ref* sender, ui::Slider::EventType type) {
    int percent = static_cast<ui::Slider*>(sender)->getPercent();
    // Indexed by the numeric value of the event type, so the names have to stay in the order of
    // the enum.
    const char* names[] = {"changed", "down", "up", "cancel"};
    seen.push_back(std::string(names[static_cast<int>(type)]) + " " + std::to_string(percent));
  });
  TouchInjector finger;
  finger.press(Vec2(150, 120));
  finger.moveTo(Vec2(250, 120));
  finger.moveTo(Vec2(250, 130));  // same percent: no event
  finger.moveTo(Vec2(400, 130));  // past the end: limited
  finger.release();
  EXPECT_EQ(seen, (std::vector<std::string>{"down 0", "changed 25", "changed 75", "changed 100", "up 100"}));
  slider->setPercent(140);
  EXPECT_EQ(slider->getPercent(), 100);
  slider->setPercent(-3);
  EXPECT_EQ(slider->getPercent(), 0);
}

TEST_F(WidgetsTest, TextSizeFollowsTheStringAndKeepsItsEffects) {
  auto* text = ui::Text::create("abcd", "Arial", 20);
  // A narrow character is half the font size wide and a wide one the full size: four times 10 and
  // two times 20 both give 40.
  EXPECT_EQ(text->getContentSize(), Size(40, 20));
  text->setString("\xe4\xb8\xad\xe6\x96\x87");  // two wide characters
  EXPECT_EQ(text->getContentSize(), Size(40, 20));
  // The length counts characters, not the six UTF-8 bytes of the string.
  EXPECT_EQ(text->getStringLength(), 2u);
  // The width is fixed at 30 and the 0 leaves the height to the text. One character of 20 fits on
  // a row, so two rows of 20 make the height 40.
  text->setTextAreaSize(Size(30, 0));
  EXPECT_EQ(text->getContentSize(), Size(30, 40)) << "wraps onto two lines";
  EXPECT_EQ(text->getAutoRenderSize(), Size(40, 20)) << "the text's own size";
  text->ignoreContentAdaptWithSize(true);
  EXPECT_EQ(text->getContentSize(), Size(40, 20));

  text->enableOutline(Color4B(1, 2, 3, 4), 3);
  text->enableShadow(Color4B(0, 0, 0, 255), Size(1, -3), 1);
  text->enableGlow(Color4B(9, 9, 9, 9));
  EXPECT_TRUE(text->isOutlineEnabled());
  EXPECT_EQ(text->getOutlineColor(), Color4B(1, 2, 3, 4));
  EXPECT_EQ(text->getShadowOffset(), Size(1, -3));
  EXPECT_EQ(text->getShadowBlurRadius(), 1);
  EXPECT_TRUE(text->isGlowEnabled());
  // One call takes off the outline, the shadow and the glow together.
  text->disableEffect();
  EXPECT_FALSE(text->isOutlineEnabled() || text->isShadowEnabled() || text->isGlowEnabled());

  auto* bm = ui::TextBMFont::create("123", "font/num.fnt");
  EXPECT_EQ(bm->getFntFile(), "font/num.fnt");
  EXPECT_EQ(bm->getContentSize(), Size(36, 24));
}

TEST_F(WidgetsTest, LoadingBarPercentIsLimited) {
  auto* bar = place(ui::LoadingBar::create());
  const float cases[][2] = {{50, 50}, {-5, 0}, {250, 100}, {12.5f, 12.5f}};
  for (const auto& c : cases) {
    bar->setPercent(c[0]);
    EXPECT_EQ(bar->getPercent(), c[1]);
    // The bar is 200 wide, so one percent is 2 units: 12.5 gives 25, and 250 is first limited to
    // 100 and gives 200.
    EXPECT_EQ(bar->getBarWidth(), 2 * c[1]);
  }
}

// The limit of 3 counts characters: after "ab" there is room for one more, so the two-byte letter
// is taken whole and the "z" is dropped, which leaves four bytes. Deleting backward removes both
// bytes of that letter. An insertion that is cut short still raises a single INSERT_TEXT.
TEST_F(WidgetsTest, TextFieldTypingRespectsTheMaximumLength) {
  auto* field = place(ui::TextField::create("name", "Arial", 20));
  std::vector<ui::TextField::EventType> seen;
  field->addEventListener([&](Ref*, ui::TextField::EventType type) { seen.push_back(type); });
  EXPECT_EQ(field->getLabelRenderer()->getString(), "name") << "the placeholder shows while empty";
  field->setMaxLength(3);
  field->setMaxLengthEnabled(true);
  // The tap gives the field the input focus, which is the first event in the list below.
  TouchInjector().tap(Vec2(150, 120));
  EXPECT_TRUE(field->isAttached());
  field->insertText("ab");
  field->insertText("\xc3\xa9z");
  EXPECT_EQ(field->getString(), "ab\xc3\xa9");
  field->deleteBackward();
  EXPECT_EQ(field->getString(), "ab");
  using T = ui::TextField::EventType;
  EXPECT_EQ(seen, (std::vector<T>{T::ATTACH_WITH_IME, T::INSERT_TEXT, T::INSERT_TEXT, T::DELETE_BACKWARD}));
}

// Writes the callbacks into one list together with the text they carry, so a single comparison
// checks their order, their number and their contents.
class RecordingDelegate : public ui::EditBoxDelegate {
public:
  void editBoxEditingDidBegin(ui::EditBox*) override { calls.push_back("began"); }
  void editBoxEditingDidEnd(ui::EditBox* box) override { calls.push_back("ended " + box->getText()); }
  void editBoxTextChanged(ui::EditBox*, const std::string& text) override {
    calls.push_back("changed " + text);
  }
  void editBoxReturn(ui::EditBox*) override { calls.push_back("return"); }
  std::vector<std::string> calls;
};

TEST_F(WidgetsTest, EditBoxTellsItsDelegateAndFiltersWhatIsTyped) {
  // The frame has to be in the cache before the box is created, because the background is looked
  // up by that name during creation.
  addFrame("tt", 10, 10);
  auto* box = ui::EditBox::create(Size(230, 42), "tt");
  box->setAnchorPoint(Vec2(0, 0));
  box->setPosition(100, 100);
  scene->addChild(box);
  EXPECT_EQ(box->getContentSize(), Size(230, 42));
  EXPECT_EQ(box->getBackgroundRenderer()->getSpriteFrameName(), "tt");
  RecordingDelegate delegate;
  box->setDelegate(&delegate);
  box->setMaxLength(2);
  box->setInputMode(ui::EditBox::InputMode::NUMERIC);
  box->setReturnType(ui::EditBox::KeyboardReturnType::DONE);

  box->insertText("1");
  EXPECT_TRUE(delegate.calls.empty()) << "not editing yet";
  TouchInjector().tap(Vec2(150, 120));
  EXPECT_TRUE(box->isEditing());
  // Numeric mode keeps just the "1" of "a1b". Of "23" the limit of 2 lets the "2" in, and "4"
  // finds no room at all; as the text stays the same, no change is reported for it.
  box->insertText("a1b");
  box->insertText("23");
  box->insertText("4");
  // Return ends the editing first and is reported after that, so the delegate sees the final text
  // in "ended 12" before "return".
  box->pressReturn();
  EXPECT_EQ(delegate.calls,
            (std::vector<std::string>{"began", "changed 1", "changed 12", "ended 12", "return"}));
  EXPECT_FALSE(box->isEditing());

  box->setEnabled(false);
  TouchInjector().tap(Vec2(150, 120));
  EXPECT_FALSE(box->isEditing());

  LogCapture log;
  // A missing frame is logged but does not stop the creation, and the box keeps the name it was
  // asked for.
  auto* missing = ui::EditBox::create(Size(10, 10), "no_frame");
  ASSERT_NE(missing, nullptr) << "made without its background";
  EXPECT_EQ(missing->getBackgroundFile(), "no_frame");
  EXPECT_FALSE(log.lines().empty());
}

// Text at size 20 is 10 per character, so "red " and "white" make a row of 40 + 50 = 90 by 20;
// "big" at size 30 is 45 by 30. The total is the wider row by the sum of the heights, 90x50. The y
// axis points up, so the first row sits at 30, above the last one.
TEST_F(WidgetsTest, RichTextFormatLaysElementsOutIntoChildren) {
  auto* rich = ui::RichText::create();
  rich->pushBackElement(ui::RichElementText::create(1, Color3B(255, 0, 0), 255, "red ", "Arial", 20));
  rich->pushBackElement(ui::RichElementText::create(2, Color3B(255, 255, 255), 128, "white", "Arial", 20));
  rich->pushBackElement(ui::RichElementNewLine::create(3, Color3B(), 255));
  rich->pushBackElement(ui::RichElementText::create(4, Color3B(0, 255, 0), 255, "big", "Arial", 30));
  EXPECT_TRUE(rich->isFormatDirty());
  rich->formatText();
  const std::vector<Node*>& parts = rich->getRendererContainer()->getChildren();
  // Four elements give three children, as the line break adds no node of its own.
  ASSERT_EQ(parts.size(), 3u);
  auto* red = dynamic_cast<Label*>(parts[0]);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->getString(), "red ");
  EXPECT_EQ(red->getTextColor(), Color4B(255, 0, 0, 255));
  // The element's opacity of 128 ends up as the alpha of the label's colour.
  EXPECT_EQ(dynamic_cast<Label*>(parts[1])->getTextColor(), Color4B(255, 255, 255, 128));
  EXPECT_EQ(rich->getContentSize(), Size(90, 50)) << "rows of 90x20 and 45x30";
  EXPECT_EQ(parts[0]->getBoundingBox(), Rect(0, 30, 40, 20)) << "the first row on top";
  EXPECT_EQ(parts[2]->getBoundingBox(), Rect(0, 0, 45, 30));

  // A set width wraps; the run is split where the row is full.
  rich->setContentSize(Size(60, 0));
  // After "red " takes 40 of the 60 units there is room for two characters of 10, so "white" is
  // split into "wh" and "ite". The explicit line break then puts "big" on a row of its own.
  rich->formatText();
  std::vector<std::string> rows;
  for (Node* n : rich->getRendererContainer()->getChildren())
    rows.push_back(static_cast<Label*>(n)->getString());
  EXPECT_EQ(rows, (std::vector<std::string>{"red ", "wh", "ite", "big"}));

  rich->removeAllElements();
  EXPECT_EQ(rich->getElementCount(), 0u);
  // The frame formats the text without a call to formatText(), but it has to be in the running
  // scene for that. Removing the elements must also clear the labels left from the last layout.
  scene->addChild(rich);
  frames(1);  // the next frame stands in for the draw pass
  EXPECT_FALSE(rich->isFormatDirty());
  EXPECT_EQ(rich->getRendererContainer()->getChildrenCount(), 0u);

  LogCapture log;
  rich->pushBackElement(ui::RichElementImage::create(5, Color3B(), 255, "no_icon.png"));
  rich->formatText();
  EXPECT_TRUE(log.contains("[RichText] no picture \"no_icon.png\""));
}

TEST_F(WidgetsTest, EveryKindNamesItselfAndCastsToItsClass) {
  std::vector<std::pair<ui::Widget*, std::string>> cases = {
      {ui::Widget::create(), "Widget"},
      {ui::Button::create(), "Button"},
      {ui::Text::create(), "Text"},
      {ui::TextBMFont::create(), "TextBMFont"},
      {ui::ImageView::create(), "ImageView"},
      {ui::Layout::create(), "Layout"},
      {ui::LoadingBar::create(), "LoadingBar"},
      {ui::Slider::create(), "Slider"},
      {ui::CheckBox::create(), "CheckBox"},
      {ui::TextField::create(), "TextField"},
      {ui::ScrollView::create(), "ScrollView"},
      {ui::ListView::create(), "ListView"},
      {ui::PageView::create(), "PageView"},
      {ui::RichText::create(), "RichText"},
      {ui::EditBox::create(Size(1, 1), ""), "EditBox"},
  };
  for (auto& [widget, name] : cases) {
    EXPECT_EQ(widget->getDescription(), name);
    // Called through the base pointer, so the description of the copy shows whether clone() made
    // the derived kind or fell back to a plain Widget.
    ui::Widget* copy = widget->clone();
    ASSERT_NE(copy, nullptr) << name;
    EXPECT_EQ(copy->getDescription(), name) << "a copy is of the same kind";
  }
  // The indexes refer to the table above: 1 is the button and 12 the page view, so a row inserted
  // before them shifts both. Going through Node* makes the casts real run-time checks.
  Node* node = cases[1].first;
  EXPECT_NE(dynamic_cast<ui::Button*>(node), nullptr);
  EXPECT_EQ(dynamic_cast<ui::Text*>(node), nullptr);
  EXPECT_NE(dynamic_cast<ui::ScrollView*>(static_cast<Node*>(cases[12].first)), nullptr)
      << "a page view is a scroll view";
}

TEST_F(WidgetsTest, CloningALayoutKeepsPropertiesChildrenAndCallbacks) {
  // The layout's img_icon uses this picture, so the frame is added before the window is loaded.
  addFrame("icon_gold.png", 64, 32);
  Node* window = CSLoader::createNode("csd/test/window.csb");
  ASSERT_NE(window, nullptr);
  std::vector<std::string> clicks;
  auto* close = dynamic_cast<ui::Button*>(findByPath(window, "node_top.btn_close"));
  // The listener has to be set before the window is cloned, since the copy takes over the
  // callbacks present at that moment.
  close->addClickEventListener([&](Ref* sender) { clicks.push_back(static_cast<Node*>(sender)->getName()); });

  Node* copy = ui::cloneNode(window);
  ASSERT_NE(copy, nullptr);
  // Equal counts are required first, as the loop below uses the same index in both lists; it then
  // checks that the children keep their order.
  ASSERT_EQ(copy->getChildrenCount(), window->getChildrenCount());
  for (std::size_t i = 0; i < copy->getChildrenCount(); ++i)
    EXPECT_EQ(copy->getChildren()[i]->getName(), window->getChildren()[i]->getName());

  auto* title = dynamic_cast<ui::Text*>(findByPath(copy, "node_top.txt_title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "Mail");
  EXPECT_EQ(title->getTextColor(), Color4B(255, 220, 0, 255));
  EXPECT_EQ(title->getOutlineSize(), 2);
  auto* button = dynamic_cast<ui::Button*>(findByPath(copy, "node_top.btn_close"));
  ASSERT_NE(button, nullptr);
  EXPECT_NE(button, close);
  EXPECT_EQ(button->getNormalTextureName(), "btn_close.png");
  EXPECT_EQ(button->getContentSize(), Size(80, 80));
  EXPECT_EQ(button->getTitleText(), "X");
  EXPECT_FLOAT_EQ(button->getZoomScale(), 0.2f);
  EXPECT_EQ(button->getPosition(), Vec2(250, 0));
  auto* icon = dynamic_cast<ui::ImageView*>(findByPath(copy, "img_icon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getTextureFile(), "icon_gold.png");
  EXPECT_EQ(icon->getTag(), 7);
  EXPECT_EQ(icon->getRotation(), 90);
  EXPECT_EQ(icon->getOpacity(), 200);
  EXPECT_FALSE(icon->isVisible());
  EXPECT_EQ(icon->getColor(), Color3B(10, 20, 30));
  auto* scroll = dynamic_cast<ui::ScrollView*>(findByPath(copy, "scroll"));
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->getInnerContainerSize(), Size(600, 1000));
  EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -600));
  ASSERT_NE(findByPath(copy, "scroll.btn_item"), nullptr);
  // The copied item has to land in the copy's own inner container, not beside it as a direct child
  // of the scroll view.
  EXPECT_EQ(findByPath(copy, "scroll.btn_item")->getParent(), scroll->getInnerContainer());
  EXPECT_TRUE(dynamic_cast<ui::Layout*>(findByPath(copy, "panel_bg"))->isTouchEnabled());

  // The copy is a window of its own, with the same click callback.
  scene->addChild(copy);
  // The original window is not in the scene, so the click recorded here comes from the copy,
  // through the callback that was set on the original.
  ui::tapWidget(copy, "node_top.btn_close");
  EXPECT_EQ(clicks, (std::vector<std::string>{"btn_close"}));
}

}  // namespace
