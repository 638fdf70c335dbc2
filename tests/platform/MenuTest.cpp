// Menus of label items, TTF labels and draw nodes, as the editor scenes use
// them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/DrawNode.h"
#include "platform/EventDispatcher.h"
#include "platform/Label.h"
#include "platform/Menu.h"

namespace {

using enginetest::EngineTest;
using namespace plat;

// Each test starts with a running scene and a menu of two items whose callbacks add their names to
// activated, so that vector shows which items fired and in what order. Touches go straight to the
// event dispatcher in world coordinates.
class MenuTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = runScene();
    use = MenuItemLabel::create(Label::createWithTTF("USE", "font/default.ttf", 24),
                                [this](Ref*) { activated.push_back("USE"); });
    save = MenuItemLabel::create(Label::createWithTTF("SAVE", "font/default.ttf", 24),
                                 [this](Ref*) { activated.push_back("SAVE"); });
    // The menu holds the items and the scene holds the menu, so they outlive the next pool drain.
    menu = Menu::createWithArray({use, save});
    menu->alignItemsHorizontallyWithPadding(40);
    menu->setPosition(Vec2(420, 140));
    scene->addChild(menu, 0);
  }

  EventDispatcher* input() { return director()->getEventDispatcher(); }
  // Node space starts at the lower left corner of the content, so half the size is the middle
  // whatever the anchor, and the conversion adds the menu's own position.
  static Vec2 middleOf(const Node* node) {
    return node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
  }
  void tapAt(const Vec2& at) {
    input()->dispatchTouchBegan(0, at);
    input()->dispatchTouchEnded(0, at);
  }

  Scene* scene = nullptr;
  Menu* menu = nullptr;
  // Plain pointers that own nothing: once an item is removed, a later pool drain may free it.
  MenuItemLabel* use = nullptr;
  MenuItemLabel* save = nullptr;
  std::vector<std::string> activated;
};

TEST_F(MenuTest, ATapActivatesTheItemUnderItAndOnlyAnItemOnShow) {
  // Side by side, centred on the menu, sized by their labels.
  EXPECT_EQ(use->getContentSize(), use->getLabel()->getContentSize());
  EXPECT_GT(use->getContentSize().width, 0);
  // Positions are relative to the menu, so centring puts one item on each side of 0.
  EXPECT_LT(use->getPosition().x, 0);
  EXPECT_GT(save->getPosition().x, 0);
  // The padding of 40 lies between the edges of the items, not between their centres.
  EXPECT_FLOAT_EQ(save->getBoundingBox().getMinX() - use->getBoundingBox().getMaxX(), 40);

  tapAt(middleOf(use));
  tapAt(middleOf(save));
  tapAt(Vec2(5, 5));  // nowhere near
  EXPECT_EQ(activated, (std::vector<std::string>{"USE", "SAVE"}));

  // Worked out once, so both taps below hit the same spot.
  const Vec2 at = middleOf(save);
  // Hidden, disabled and inside a hidden menu are tried in turn, and save is shown again before it
  // is disabled so that each reason is tested alone.
  save->setVisible(false);
  tapAt(at);
  save->setVisible(true);
  save->setEnabled(false);
  tapAt(at);
  menu->setVisible(false);
  tapAt(middleOf(use));
  EXPECT_EQ(activated, (std::vector<std::string>{"USE", "SAVE"}));
  EXPECT_FALSE(save->isSelected());
}

TEST_F(MenuTest, TheItemUnderTheFingerIsSelectedAndOnlyTheOneReleasedOnFires) {
  input()->dispatchTouchBegan(0, middleOf(use));
  EXPECT_TRUE(use->isSelected());
  EXPECT_EQ(menu->getSelectedItem(), use);
  // Sliding moves the selection from item to item, but nothing fires before the release.
  input()->dispatchTouchMoved(0, middleOf(save));
  EXPECT_FALSE(use->isSelected());
  EXPECT_TRUE(save->isSelected());
  input()->dispatchTouchMoved(0, Vec2(5, 5));
  EXPECT_EQ(menu->getSelectedItem(), nullptr);
  input()->dispatchTouchEnded(0, Vec2(5, 5));
  EXPECT_TRUE(activated.empty()) << "released off every item";

  // The item the finger ends on fires, wherever the touch began.
  input()->dispatchTouchBegan(0, middleOf(use));
  input()->dispatchTouchMoved(0, middleOf(save));
  input()->dispatchTouchEnded(0, middleOf(save));
  EXPECT_EQ(activated, (std::vector<std::string>{"SAVE"}));
  input()->dispatchTouchBegan(0, middleOf(use));
  // A cancelled touch drops the selection without firing, so the count stays at the one from
  // before.
  input()->dispatchTouchCancelled(0);
  EXPECT_EQ(menu->getSelectedItem(), nullptr);
  EXPECT_EQ(activated.size(), 1u);
}

TEST_F(MenuTest, AnItemRemovedMidTouchOrFromItsOwnCallbackIsNotReachedFreed) {
  input()->dispatchTouchBegan(0, middleOf(use));
  // The item leaves the tree while it is the menu's selected one, so its parent's reference is
  // gone and only a hold for the touch can keep it alive.
  use->removeFromParent();
  director()->mainLoop(1.0f / 60);  // the pool drains; the menu still holds it
  // Ends the touch away from the other item, after which the menu must have let go of the removed
  // one.
  input()->dispatchTouchEnded(0, Vec2(5, 5));
  EXPECT_EQ(menu->getSelectedItem(), nullptr);

  save->setCallback([this](Ref* sender) {
    // Removal drops the parent's reference, yet the next line still reads the sender. The menu
    // therefore has to keep an item alive until its callback has returned.
    static_cast<Node*>(sender)->removeFromParent();
    activated.push_back(static_cast<MenuItemLabel*>(sender)->getString());
  });
  tapAt(middleOf(save));
  EXPECT_EQ(activated, (std::vector<std::string>{"SAVE"}));
  // use went in the first half and save in its own callback.
  EXPECT_EQ(menu->getChildrenCount(), 0u);
}

TEST(LabelTTF, KeepsItsFontFileAndMeasuresLikeASystemFont) {
  Label* ttf = Label::createWithTTF("USE", "font/default.ttf", 24);
  Label* system = Label::createWithSystemFont("USE", "Arial", 24);
  ASSERT_NE(ttf, nullptr);
  EXPECT_TRUE(ttf->isTTF());
  EXPECT_FALSE(system->isTTF());
  EXPECT_EQ(ttf->getTTFFontFile(), "font/default.ttf");
  EXPECT_EQ(ttf->getContentSize(), system->getContentSize());
  EXPECT_EQ(Label::createWithTTF("x", "font/default.ttf", 0), nullptr) << "a size of 0 is refused";
  // Plain TEST cases have no fixture to clean up, so the pool that holds the labels is emptied
  // here.
  AutoreleasePool::getInstance().drain();
}

TEST(DrawNodeTest, KeepsSegmentsAndDotsInOrderUntilCleared) {
  DrawNode* node = DrawNode::create();
  node->drawSegment(Vec2(-320, 0), Vec2(320, 0), 0.75f, Color4F(1, 1, 1, 1));
  // A line is stored as a segment of radius 0, so it takes the second place among the three
  // segments.
  node->drawLine(Vec2(0, -568), Vec2(0, 568), Color4F(1, 0, 0, 1));
  node->drawSegment(Vec2(0, 0), Vec2(1, 1), -2, Color4F());
  node->drawDot(Vec2(3, 4), 5, Color4F(0, 0, 1, 0.5f));
  ASSERT_EQ(node->getSegments().size(), 3u);
  EXPECT_EQ(node->getSegments()[0].to, Vec2(320, 0));
  EXPECT_FLOAT_EQ(node->getSegments()[0].radius, 0.75f);
  EXPECT_FLOAT_EQ(node->getSegments()[1].radius, 0);
  EXPECT_EQ(node->getSegments()[1].color, Color4F(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(node->getSegments()[2].radius, 0) << "a negative radius is none";
  // Dots have a list of their own, so the one dot does not count among the segments.
  ASSERT_EQ(node->getDots().size(), 1u);
  EXPECT_EQ(node->getDots()[0].position, Vec2(3, 4));
  node->clear();
  EXPECT_TRUE(node->getSegments().empty());
  EXPECT_TRUE(node->getDots().empty());
  AutoreleasePool::getInstance().drain();
}

}  // namespace
