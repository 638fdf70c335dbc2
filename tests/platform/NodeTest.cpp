/*
 * Checks the node tree: lifetime, child order, entering and leaving a running scene, callbacks and
 * actions, displayed colour, and conversion between node and world space. A created node is held
 * by the autorelease pool alone; addChild adds the parent's reference and a drain takes the pool's
 * away. A test that drains or runs frames therefore retains its nodes or hangs them in the running
 * scene first. Children are ordered by z and then by arrival, and enter and exit calls follow that
 * order. Probe counts the nodes alive and records those calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "platform/ActionInterval.h"
#include "platform/Log.h"
#include "platform/Ref.h"

namespace {

using enginetest::EngineTest;
using enginetest::Probe;
using plat::Node;
using plat::Vec2;

using NodeTest = EngineTest;

// Comparing names rather than pointers makes a failed order check readable.
std::vector<std::string> names(const std::vector<Node*>& nodes) {
  std::vector<std::string> out;
  for (const Node* node : nodes) out.push_back(node->getName());
  return out;
}

TEST_F(NodeTest, PoolDrainFreesUnparentedNodeAndKeepsParentedOne) {
  Probe* parent = Probe::create("parent");
  // Without this the drain below would free the parent, and its child with it.
  parent->retain();
  Probe::create("loose");
  parent->addChild(Probe::create("kept"));
  ASSERT_EQ(Probe::alive, 3);

  plat::AutoreleasePool::getInstance().drain();
  // Only the pool held "loose", so the drain frees it and leaves the parent and "kept".
  EXPECT_EQ(Probe::alive, 2);
  ASSERT_NE(parent->getChildByName("kept"), nullptr);
  // The pool and the parent each held one reference, and the drain took the pool's.
  EXPECT_EQ(parent->getChildByName("kept")->getReferenceCount(), 1u);

  // This is the parent's last reference, so it goes and releases its child in turn.
  parent->release();
  EXPECT_EQ(Probe::alive, 0);
}

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndLookupIsDirectOnly) {
  Node* root = Node::create();
  // a and c share z 3, so their order of arrival decides between them.
  root->addChild(Probe::create("a"), 3);
  root->addChild(Probe::create("b"), -1);
  root->addChild(Probe::create("c"), 3);
  root->addChild(Probe::create("d"), 0, 42);
  EXPECT_EQ(names(root->getChildren()), (std::vector<std::string>{"b", "d", "a", "c"}));

  // A new z moves the child behind the others of that z; setting the same z keeps its place.
  root->getChildByName("a")->setLocalZOrder(3);
  EXPECT_EQ(names(root->getChildren()), (std::vector<std::string>{"b", "d", "a", "c"}));
  // c arrives at z 0 after d and so lands behind it: b at -1, d and c at 0, a at 3.
  root->getChildByName("c")->setLocalZOrder(0);
  EXPECT_EQ(names(root->getChildren()), (std::vector<std::string>{"b", "d", "c", "a"}));

  root->getChildByName("d")->addChild(Probe::create("grandchild"));
  EXPECT_EQ(root->getChildByName("grandchild"), nullptr);
  EXPECT_EQ(root->getChildByName(""), nullptr);
  EXPECT_EQ(root->getChildByTag(42)->getName(), "d");
  EXPECT_EQ(root->getChildByTag(7), nullptr);

  // b is first in drawing order, so once it is hidden the next child, d, is the answer.
  root->getChildByName("b")->setVisible(false);
  EXPECT_EQ(root->getFirstVisibleChild()->getName(), "d");
}

// Children added in bursts between lookups, some behind the sorted ones,
// some moved to another z: the order is always z, then arrival.
TEST_F(NodeTest, ChildrenAddedInBurstsKeepZThenArrivalOrder) {
  Node* root = Node::create();
  std::vector<std::pair<int, std::string>> expected;  // z and name by arrival
  // A fixed seed gives the same tree on each run, so a failure can be repeated.
  unsigned draw = 12345;
  // The low bits of such a generator repeat after short periods, so the upper 16 are used.
  // Unsigned overflow wraps by the rules of the language.
  auto next = [&draw] { return (draw = draw * 1103515245u + 12345u) >> 16; };
  for (int burst = 0; burst < 30; ++burst) {
    // A burst adds 0 to 5 children, each with a z from -1 to 1.
    for (unsigned k = next() % 6; k > 0; --k) {
      const int z = static_cast<int>(next() % 3) - 1;
      // Moving a child takes one entry out and puts one back, so the size only grows with new
      // children and the names stay unique.
      const std::string name = "n" + std::to_string(expected.size());
      root->addChild(Probe::create(name), z);
      expected.emplace_back(z, name);
    }
    // True for bursts 3, 10, 17 and 24, once there is a child to move.
    if (burst % 7 == 3 && !expected.empty()) {
      // A new z counts as a new arrival.
      auto moved = expected.begin() + static_cast<std::ptrdiff_t>(next() % expected.size());
      // The new z differs from the old one in each case, as setting the same z would keep the
      // child's place.
      const int z = moved->first == 1 ? -1 : 1;
      root->getChildByName(moved->second)->setLocalZOrder(z);
      // Copied before the erase, which invalidates moved.
      const std::string name = moved->second;
      expected.erase(moved);
      expected.emplace_back(z, name);
    }
    // Picks the names out z by z from the list in arrival order, which gives the expected order
    // without a sort.
    std::vector<std::string> want;
    for (int z = -1; z <= 1; ++z)
      for (const auto& [childZ, name] : expected)
        if (childZ == z) want.push_back(name);
    ASSERT_EQ(names(root->getChildren()), want) << burst;
  }
}

TEST_F(NodeTest, RefusesCyclesAndSecondParents) {
  plat::LogCapture log;
  Node* a = Node::create();
  Node* b = Node::create();
  a->addChild(b);
  // a is the parent of b, so this would close a loop, and the next line would make a its own
  // child. The third refusal is for b, which already has a parent.
  b->addChild(a);
  a->addChild(a);
  Node::create()->addChild(b);
  EXPECT_EQ(a->getParent(), nullptr);
  EXPECT_EQ(b->getParent(), a);
  EXPECT_EQ(a->getChildrenCount(), 1u);
  EXPECT_EQ(log.count("[Node] addChild"), 3u);
}

TEST_F(NodeTest, EnterAndExitGoParentFirstThenChildrenInDrawingOrder) {
  std::vector<std::string> events;
  plat::Scene* scene = runScene();
  Probe* parent = Probe::create("P", &events);
  Probe* back = Probe::create("c1", &events);
  Probe* front = Probe::create("c2", &events);
  // Added first but with the higher z, so c1 comes after c2 in the events below.
  parent->addChild(back, 1);
  parent->addChild(front, 0);
  back->addChild(Probe::create("g", &events));
  EXPECT_TRUE(events.empty()) << "nothing enters outside the running scene";

  scene->addChild(parent);
  EXPECT_EQ(events, (std::vector<std::string>{"enter P", "enter c2", "enter c1", "enter g"}));
  EXPECT_TRUE(back->getChildByName("g")->isRunning());

  events.clear();
  parent->removeFromParent();
  EXPECT_EQ(events, (std::vector<std::string>{"exit P", "exit c2", "exit c1", "exit g"}));
  // Nothing but the pool holds the removed parent, so the drain frees it and the three nodes below
  // it.
  plat::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(Probe::alive, 0);
}

TEST_F(NodeTest, OnExitCallbackIsReplaceable) {
  plat::Scene* scene = runScene();
  Node* node = Node::create();
  int first = 0, second = 0;
  node->setOnExitCallback([&] { ++first; });
  // Takes the place of the first callback instead of joining it.
  node->setOnExitCallback([&] { ++second; });
  scene->addChild(node);
  node->removeFromParent();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(NodeTest, RemovingWithCleanupStopsCallbacksAndActionsWithoutPausesThem) {
  plat::Scene* scene = runScene();
  Node* node = Node::create();
  // The node is out of the tree while frames run and the pool drains, so the test has to hold it.
  node->retain();
  scene->addChild(node);
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, "tick");
  node->runAction(plat::MoveBy::create(1.0f, Vec2(60, 0)));
  frames(1);
  ASSERT_EQ(ticks, 1);

  // Without cleanup the schedule and the action stay with the node and are only paused.
  node->removeFromParentAndCleanup(false);
  frames(2);
  EXPECT_EQ(ticks, 1) << "paused while detached";
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  scene->addChild(node);
  frames(1);
  EXPECT_EQ(ticks, 2) << "resumed on enter";
  // 60 points in one second is 1 point a frame. Two frames counted, one before the removal and one
  // after the return, so x is 2 and the frames spent detached added nothing.
  EXPECT_FLOAT_EQ(node->getPositionX(), 2.0f);

  // Removal cleans up by default, so the schedule and the action are gone for good.
  node->removeFromParent();
  EXPECT_FALSE(node->isScheduled("tick"));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  node->release();
}

TEST_F(NodeTest, ReparentKeepsCallbacksActionsAndZ) {
  plat::Scene* scene = runScene();
  Node* from = Node::create();
  Node* to = Node::create();
  scene->addChild(from);
  scene->addChild(to);
  Node* node = Node::create();
  from->addChild(node, 5);
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, "tick");
  node->runAction(plat::MoveBy::create(1.0f, Vec2(60, 0)));

  // Moves the node in one step, so unlike a plain removal it keeps its schedule and its action.
  ASSERT_TRUE(node->reparent(to));
  // A node cannot be its own parent. The refused call must leave it where it was, as the checks
  // below show.
  EXPECT_FALSE(node->reparent(node));
  frames(1);
  EXPECT_EQ(node->getParent(), to);
  EXPECT_EQ(node->getLocalZOrder(), 5);
  EXPECT_EQ(from->getChildrenCount(), 0u);
  EXPECT_EQ(ticks, 1);
  EXPECT_FLOAT_EQ(node->getPositionX(), 1.0f);
}

TEST_F(NodeTest, DisplayedOpacityAndColourCascadeOnlyWhenEnabled) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  parent->setColor(plat::Color3B(255, 0, 128));
  child->setOpacity(128);
  // Cascading is off until asked for, so the child shows only its own values here.
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(child->getDisplayedColor(), plat::Color3B(255, 255, 255));
  // Set after the colours, so enabling the cascade must update a child that is already there.
  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  // 128 * 128 / 255 is 64.25, cut to 64. The child's white leaves the parent's colour unchanged.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(child->getDisplayedColor(), plat::Color3B(255, 0, 128));
}

// One row of the table: a parent, a node inside it with its own transform, and the same point
// given in node space and in world space.
struct ConversionCase {
  const char* name;
  Vec2 parentPosition;
  float parentScale;
  Vec2 position;
  Vec2 anchor;
  plat::Size size;
  float scaleX, scaleY, rotation;
  bool ignoreAnchor;
  Vec2 nodePoint;
  Vec2 worldPoint;
};

class NodeConversionTest : public EngineTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(NodeConversionTest, WorldAndNodeSpaceRoundTrip) {
  const ConversionCase& c = GetParam();
  Node* parent = Node::create();
  parent->setPosition(c.parentPosition);
  parent->setScale(c.parentScale);
  Node* node = Node::create();
  parent->addChild(node);
  node->setPosition(c.position);
  node->setAnchorPoint(c.anchor);
  node->setContentSize(c.size);
  node->setScale(c.scaleX, c.scaleY);
  node->setRotation(c.rotation);
  node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);

  Vec2 world = node->convertToWorldSpace(c.nodePoint);
  EXPECT_NEAR(world.x, c.worldPoint.x, 1e-3);
  EXPECT_NEAR(world.y, c.worldPoint.y, 1e-3);
  Vec2 back = node->convertToNodeSpace(c.worldPoint);
  EXPECT_NEAR(back.x, c.nodePoint.x, 1e-3);
  EXPECT_NEAR(back.y, c.nodePoint.y, 1e-3);
  // The AR forms measure from the anchor instead of the corner, so they differ by the anchor in
  // points: (0.5, 0.5) of 100 by 50 is (50, 25).
  Vec2 ar = node->convertToNodeSpaceAR(c.worldPoint);
  Vec2 anchorPoint = node->getAnchorPointInPoints();
  EXPECT_NEAR(ar.x, c.nodePoint.x - anchorPoint.x, 1e-3);
  EXPECT_NEAR(ar.y, c.nodePoint.y - anchorPoint.y, 1e-3);
  Vec2 worldAR = node->convertToWorldSpaceAR(c.nodePoint - anchorPoint);
  EXPECT_NEAR(worldAR.x, c.worldPoint.x, 1e-3);
  EXPECT_NEAR(worldAR.y, c.worldPoint.y, 1e-3);
}

// In Plain the anchor lies at (50, 25), so the corner lands at (200 - 50, 300 - 25) = (150, 275),
// and Scaled doubles that distance to give (100, 250). Rotated90 takes a point 50 to the right of
// the anchor to 50 below it, from (250, 300) to (200, 250). InScaledParent gives 10 + 0.5 * (40 +
// 10) = 35 and 20 + 0.5 * 40 = 40. IgnoreAnchorRotated turns the corner (0, 0) half way round the
// centre (50, 50) to (100, 100). The lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeConversionTest,
    ::testing::Values(
        ConversionCase{
            "Plain", {0, 0}, 1, {200, 300}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, false, {0, 0}, {150, 275}},
        ConversionCase{
            "Scaled", {0, 0}, 1, {200, 300}, {0.5f, 0.5f}, {100, 50}, 2, 2, 0, false, {0, 0}, {100, 250}},
        ConversionCase{
            "ScaledUnevenly", {0, 0}, 1, {0, 0}, {0, 0}, {10, 10}, 2, -1, 0, false, {3, 4}, {6, -4}},
        // Clockwise: the right middle of the content ends up below the anchor.
        ConversionCase{"Rotated90",
                       {0, 0},
                       1,
                       {200, 300},
                       {0.5f, 0.5f},
                       {100, 50},
                       1,
                       1,
                       90,
                       false,
                       {100, 25},
                       {200, 250}},
        ConversionCase{
            "RotatedBack90", {0, 0}, 1, {0, 0}, {0, 0}, {0, 0}, 1, 1, -90, false, {10, 0}, {0, 10}},
        ConversionCase{"Rotated45",
                       {0, 0},
                       1,
                       {0, 0},
                       {0, 0},
                       {0, 0},
                       1,
                       1,
                       45,
                       false,
                       {10, 0},
                       {7.0710678f, -7.0710678f}},
        ConversionCase{
            "InScaledParent", {10, 20}, 0.5f, {40, 40}, {0, 0}, {10, 10}, 1, 1, 0, false, {10, 0}, {35, 40}},
        // Position places the corner; rotation still turns about the centre.
        ConversionCase{"IgnoreAnchorRotated",
                       {0, 0},
                       1,
                       {0, 0},
                       {0.5f, 0.5f},
                       {100, 100},
                       1,
                       1,
                       180,
                       true,
                       {0, 0},
                       {100, 100}}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

TEST_F(NodeTest, BoundingBoxIsInParentSpace) {
  Node* node = Node::create();
  node->setContentSize(plat::Size(100, 50));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setPosition(200, 300);
  EXPECT_EQ(node->getBoundingBox(), plat::Rect(150, 275, 100, 50));
  node->setRotation(90);
  // The quarter turn about the anchor swaps the sides, so the box starts at (200 - 25, 300 - 50).
  EXPECT_EQ(node->getBoundingBox(), plat::Rect(175, 250, 50, 100));
  node->setRotation(0);
  node->setScale(2);
  // Scaling also works about the anchor: 200 - 100 and 300 - 50 give the corner.
  EXPECT_EQ(node->getBoundingBox(), plat::Rect(100, 250, 200, 100));
}

TEST_F(NodeTest, SceneAndLayerFillTheDesignArea) {
  plat::Scene* scene = runScene();
  plat::Layer* layer = plat::Layer::create();
  scene->addChild(layer);
  EXPECT_EQ(scene->getContentSize(), plat::Size(640, 1136));
  // The box starts at (0, 0), so a new layer covers the scene without being placed.
  EXPECT_EQ(layer->getBoundingBox(), plat::Rect(0, 0, 640, 1136));
  EXPECT_EQ(layer->getScene(), scene);
  EXPECT_EQ(Node::create()->getScene(), nullptr);
}

TEST_F(NodeTest, UserSlotsAreIndependentAndObjectIsRetained) {
  Node* node = Node::create();
  Node* object = Node::create();
  int data = 0;
  node->setUserData(&data);
  // Too large for 32 bits, so a narrower slot would change the value.
  node->setUserValue(-5000000000LL);
  node->setUserObject(object);
  node->retain();
  plat::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(node->getUserData(), &data);
  EXPECT_EQ(node->getUserValue(), -5000000000LL);
  // The pool's reference is gone and the one left belongs to the node, which must give it up when
  // it is freed itself.
  EXPECT_EQ(object->getReferenceCount(), 1u);
  node->release();
}

}  // namespace
