// Widgets under a finger: taps by dotted path through the dispatcher, who
// gets nothing, swallowing, press looks, and a window closed from its own
// button.

#include <gtest/gtest.h>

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

// Counts live instances, so a test sees exactly when a widget is freed.
class CountedButton : public ui::Button {
public:
  // Kept per class and not per test, so it returns to 0 once the instances made by a test are
  // gone. AWindowClosedFromItsOwnButtonIsFreedAfterTheClick compares it with 0.
  static int alive;
  CountedButton() { ++alive; }
  ~CountedButton() override { --alive; }
};
int CountedButton::alive = 0;

class CountedPanel : public ui::Layout {
public:
  static int alive;
  CountedPanel() { ++alive; }
  ~CountedPanel() override { --alive; }
};
int CountedPanel::alive = 0;

// Loads a window layout into the running scene and records what its close button reports: clicks
// holds the names of clicked senders, touches the raw touch phases as ints. Buttons made with
// button() write into the same clicks list, so its order shows who was served first.
class WidgetTouchTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    window = CSLoader::createNode("csd/test/window.csb");
    // A failed ASSERT leaves SetUp early, and GoogleTest then skips the test body, so the tests
    // can use window and close without checking them again.
    ASSERT_NE(window, nullptr);
    scene->addChild(window);
    close = dynamic_cast<ui::Button*>(findByPath(window, "node_top.btn_close"));
    ASSERT_NE(close, nullptr);
    close->addClickEventListener(
        [this](Ref* sender) { clicks.push_back(static_cast<Node*>(sender)->getName()); });
    close->addTouchEventListener(
        [this](Ref*, ui::Widget::TouchEventType type) { touches.push_back(static_cast<int>(type)); });
  }

  // A 100x100 button at (x, y) in the scene.
  ui::Button* button(const std::string& name, float x, float y) {
    auto* b = ui::Button::create();
    b->setName(name);
    b->setContentSize(Size(100, 100));
    b->setPosition(x, y);
    b->addClickEventListener(
        [this](Ref* sender) { clicks.push_back(static_cast<Node*>(sender)->getName()); });
    // Children with equal z-order stack in the order they are added, so a later button lies above
    // an earlier one at the same place.
    scene->addChild(b);
    return b;
  }

  Node* window = nullptr;
  ui::Button* close = nullptr;
  std::vector<std::string> clicks;
  std::vector<int> touches;
};

TEST_F(WidgetTouchTest, TappingAButtonByItsPathClicksItOnce) {
  EXPECT_TRUE(ui::tapWidget(window, "node_top.btn_close"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"btn_close"}));
  using T = ui::Widget::TouchEventType;
  // A tap has no movement, so BEGAN is followed directly by ENDED, with no MOVED between them.
  EXPECT_EQ(touches, (std::vector<int>{static_cast<int>(T::BEGAN), static_cast<int>(T::ENDED)}));
  EXPECT_EQ(close->getTouchBeganPosition(), Vec2(570, 1000));
  EXPECT_EQ(close->getTouchEndPosition(), Vec2(570, 1000));
  EXPECT_FALSE(close->isHighlighted());

  LogCapture log;
  // An unknown path gives false and a log line that names the path.
  EXPECT_FALSE(ui::tapWidget(window, "node_top.btn_open"));
  EXPECT_TRUE(log.contains("[tapWidget] no node at \"node_top.btn_open\""));
}

TEST_F(WidgetTouchTest, ButtonsThatCannotBeReachedGetNothing) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything. They can
    // still call coverWith because it is static.
    void (*prepare)(ui::Button* button, Node* window);
  };
  // A full-screen panel added above the window, catching touches.
  static auto coverWith = [](Node* window, bool swallow) {
    auto* cover = ui::Layout::create();
    cover->setContentSize(Size(640, 1136));
    cover->setTouchEnabled(true);
    cover->setSwallowTouches(swallow);
    // The cover goes next to the window with z-order 1, above the window's 0. This needs the
    // window to have a parent already, which is why prepare runs after the copy is in the scene.
    window->getParent()->addChild(cover, 1);
  };
  const Case cases[] = {
      {"hidden", [](ui::Button* b, Node*) { b->setVisible(false); }},
      {"under a hidden parent", [](ui::Button* b, Node*) { b->getParent()->setVisible(false); }},
      {"disabled", [](ui::Button* b, Node*) { b->setEnabled(false); }},
      {"touch off", [](ui::Button* b, Node*) { b->setTouchEnabled(false); }},
      {"window detached", [](ui::Button*, Node* w) { w->removeFromParent(); }},
      {"window paused", [](ui::Button* b, Node*) { b->pause(); }},
      {"covered by a window that swallows", [](ui::Button*, Node* w) { coverWith(w, true); }},
  };
  for (const Case& c : cases) {
    clicks.clear();
    // A fresh copy for each case, as prepare hides, disables or detaches parts of it and that must
    // not leak into the next case.
    Node* copy = CSLoader::createNode("csd/test/window.csb");
    scene->removeAllChildren();
    scene->addChild(copy);
    auto* b = dynamic_cast<ui::Button*>(findByPath(copy, "node_top.btn_close"));
    b->addClickEventListener([this](Ref*) { clicks.push_back("clicked"); });
    c.prepare(b, copy);
    // The capture starts after the preparation, so the count of one below covers what the tap
    // itself writes.
    LogCapture log;
    EXPECT_FALSE(ui::tapWidget(copy, "node_top.btn_close")) << c.what;
    EXPECT_TRUE(clicks.empty()) << c.what;
    EXPECT_EQ(log.count("[tapWidget] \"node_top.btn_close\" cannot be reached"), 1u) << c.what;
  }
  // A window above that lets touches through does not stop the tap.
  clicks.clear();
  Node* copy = CSLoader::createNode("csd/test/window.csb");
  scene->removeAllChildren();
  scene->addChild(copy);
  dynamic_cast<ui::Button*>(findByPath(copy, "node_top.btn_close"))->addClickEventListener([this](Ref*) {
    clicks.push_back("clicked");
  });
  // The same cover as in the last table case, but without swallowing: the touch goes on to the
  // button and the tap reports success.
  coverWith(copy, false);
  EXPECT_TRUE(ui::tapWidget(copy, "node_top.btn_close"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"clicked"}));
}

// The button's own enabled flag is not touched; disabling the panel above it is enough to block
// the tap. Enabling the panel again restores the click without any change to the button.
TEST_F(WidgetTouchTest, ADisabledPanelAboveTheButtonInTheTreeDisablesIt) {
  auto* panel = ui::Layout::create();
  panel->setContentSize(Size(200, 200));
  scene->addChild(panel);
  auto* inner = ui::Button::create();
  inner->setContentSize(Size(50, 50));
  inner->setPosition(100, 100);
  int count = 0;
  inner->addClickEventListener([&](Ref*) { ++count; });
  panel->addChild(inner);
  panel->setEnabled(false);
  TouchInjector().tap(Vec2(100, 100));
  EXPECT_EQ(count, 0);
  panel->setEnabled(true);
  TouchInjector().tap(Vec2(100, 100));
  EXPECT_EQ(count, 1);
}

TEST_F(WidgetTouchTest, ASwallowingTopWidgetBlocksTheOneBelowANonSwallowingOneDoesNot) {
  scene->removeAllChildren();
  button("below", 200, 200);
  ui::Button* top = button("top", 200, 200);
  TouchInjector().tap(Vec2(200, 200));
  EXPECT_EQ(clicks, (std::vector<std::string>{"top"}));

  clicks.clear();
  top->setSwallowTouches(false);
  TouchInjector().tap(Vec2(200, 200));
  // The upper button is served first and the touch then goes on to the one below, so the order in
  // the list matters as well as its contents.
  EXPECT_EQ(clicks, (std::vector<std::string>{"top", "below"}));

  clicks.clear();
  // The buttons reach 50 units from their centre at 200, so y 270 misses both by 20.
  TouchInjector().tap(Vec2(200, 270));
  EXPECT_EQ(clicks, (std::vector<std::string>{})) << "outside both";
}

TEST_F(WidgetTouchTest, HigherZOrderGetsTheTouchFirstWhateverTheOrderOfAdding) {
  scene->removeAllChildren();
  ui::Button* high = button("high", 200, 200);
  button("low", 200, 200);
  // Without this "low" would get the touch, being added last at the same place.
  high->setLocalZOrder(5);
  TouchInjector().tap(Vec2(200, 200));
  EXPECT_EQ(clicks, (std::vector<std::string>{"high"}));
}

TEST_F(WidgetTouchTest, TheWindowBackdropCatchesTouchesThatMissItsButtons) {
  scene->removeAllChildren();
  button("behind", 300, 300);
  // The first line of the test took the window out of the tree, and here it returns on top of the
  // button. No frame may run in between: a frame empties the autorelease pool, and the tree does
  // not hold the window at that time.
  scene->addChild(window);
  TouchInjector().tap(Vec2(300, 300));
  EXPECT_TRUE(clicks.empty()) << "the touch-catching panel swallows it";
}

TEST_F(WidgetTouchTest, ReleasingOutsideCancelsInsteadOfClicking) {
  TouchInjector finger;
  finger.press(Vec2(570, 1000));
  EXPECT_TRUE(close->isHighlighted());
  // The finger is now 170 to the left of the press, off the button. The highlight goes at once,
  // but the touch stays with the button, which still gets MOVED and, on release, CANCELED instead
  // of ENDED.
  finger.moveTo(Vec2(400, 1000));
  EXPECT_FALSE(close->isHighlighted());
  finger.release();
  EXPECT_TRUE(clicks.empty());
  using T = ui::Widget::TouchEventType;
  EXPECT_EQ(touches, (std::vector<int>{static_cast<int>(T::BEGAN), static_cast<int>(T::MOVED),
                                       static_cast<int>(T::CANCELED)}));
  EXPECT_EQ(close->getTouchEndPosition(), Vec2(400, 1000));
}

TEST_F(WidgetTouchTest, PressingShowsThePressedLookWithZoom) {
  addFrame("n.png", 80, 40);
  addFrame("p.png", 80, 40);
  addFrame("d.png", 80, 40);
  // PLIST makes the names refer to the sprite-frame cache, so the frames are added first. The
  // pressed name is left empty on purpose: a press then keeps the normal picture and enlarges it
  // and the title by the zoom of 0.2, to 1.2.
  close->loadTextures("n.png", "", "d.png", ui::TextureResType::PLIST);
  TouchInjector finger;
  finger.press(Vec2(570, 1000));
  EXPECT_EQ(close->getCurrentRenderer(), close->getRendererNormal()) << "no pressed picture: the normal one";
  EXPECT_FLOAT_EQ(close->getRendererNormal()->getScale(), 1.2f);
  EXPECT_FLOAT_EQ(close->getTitleRenderer()->getScale(), 1.2f);
  finger.release();
  EXPECT_FLOAT_EQ(close->getRendererNormal()->getScale(), 1);

  // Once there is a pressed picture, a press switches to that renderer; setBright(false) picks the
  // disabled one in the same way.
  close->loadTexturePressed("p.png", ui::TextureResType::PLIST);
  finger.press(Vec2(570, 1000));
  EXPECT_EQ(close->getCurrentRenderer(), close->getRendererClicked());
  finger.release();
  close->setBright(false);
  EXPECT_EQ(close->getCurrentRenderer(), close->getRendererDisabled());
  EXPECT_EQ(close->getRendererDisabled()->getSpriteFrameName(), "d.png");
}

TEST_F(WidgetTouchTest, AWindowClosedFromItsOwnButtonIsFreedAfterTheClick) {
  scene->removeAllChildren();
  auto* win = createAndInit<CountedPanel>();
  win->setName("win");
  win->setContentSize(Size(640, 1136));
  scene->addChild(win);
  auto* btn = createAndInit<CountedButton>();
  btn->setName("btn_close");
  btn->setContentSize(Size(100, 100));
  btn->setPosition(320, 568);
  win->addChild(btn);
  frames(1);  // the pool lets go of both: only the tree holds them
  std::string seen;
  btn->addClickEventListener([&](Ref* sender) {
    win->removeFromParent();
    // Still usable: the dispatch holds the button and the window.
    seen = static_cast<ui::Button*>(sender)->getName() + " in " + win->getName();
  });
  // No frame runs after the tap, so both widgets have to be freed as soon as the dispatch lets go
  // of them. From here on win and btn are dangling, and the checks read just the string and the
  // counters.
  ASSERT_TRUE(ui::tapWidget(scene, "win.btn_close"));
  EXPECT_EQ(seen, "btn_close in win");
  EXPECT_EQ(CountedButton::alive, 0);
  EXPECT_EQ(CountedPanel::alive, 0);
}

TEST_F(WidgetTouchTest, AClippingParentCutsOffTouchesOutsideIt) {
  auto* scroll = dynamic_cast<ui::ScrollView*>(findByPath(window, "scroll"));
  ASSERT_NE(scroll, nullptr);
  auto* item = dynamic_cast<ui::Button*>(findByPath(window, "scroll.btn_item"));
  int count = 0;
  item->addClickEventListener([&](Ref*) { ++count; });
  // The view shows the top of the content: the item (at 900 of 1000) is in
  // view, the same item moved to 100 is not.
  EXPECT_TRUE(ui::tapWidget(window, "scroll.btn_item"));
  EXPECT_EQ(count, 1);
  // The view shows the content from 600 to 1000, so at 100 the item lies well below the visible
  // part. It still exists and is enabled; the clipping alone makes the tap fail.
  item->setPositionY(100);
  EXPECT_FALSE(ui::tapWidget(window, "scroll.btn_item"));
  EXPECT_EQ(count, 1);
}

}  // namespace
