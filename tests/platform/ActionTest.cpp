/*
 * Runs actions on nodes frame by frame and checks their timing, end states, order and ownership.
 * The usual path is to add a node to the running scene, start an action on it, step a number of
 * frames of 1/60 s and then look at the node, at counters raised by call-backs and at the action
 * manager's targets. Durations are therefore chosen as frame counts, such as 0.5 s for 30 frames.
 * Two parameterised suites take tables of action factories, one for end states and one for
 * stopping from inside a call-back. Probe::alive and reference counts show whether nodes are let
 * go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <memory>

#include "EngineFixture.h"
#include "platform/ActionEase.h"
#include "platform/ActionInstant.h"
#include "platform/ActionInterval.h"
#include "platform/ActionManager.h"
#include "platform/Log.h"

namespace {

using enginetest::EngineTest;
using enginetest::Probe;
using namespace plat;

using ActionTest = EngineTest;

// The move takes 0.5 s, which is 30 frames, so after 29 it must still be running. The call-back is
// instant and belongs to the same frame in which the move ends, not to the next one.
TEST_F(ActionTest, SequenceOfMoveAndCallFuncEndsExactlyOnTheRightFrame) {
  Node* node = Node::create();
  runScene()->addChild(node);
  node->setPosition(10, 10);
  int calls = 0;
  // The capture outlives the action only if the action is leaked.
  auto sentinel = std::make_shared<int>(0);
  node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(100.3f, -20.7f)),
                                   CallFunc::create([&calls, sentinel] { ++calls; })));
  sentinel.reset();
  std::weak_ptr<int> watch;  // the action's copy is the only one left
  frames(29);
  EXPECT_EQ(calls, 0);
  EXPECT_NE(node->getPosition(), Vec2(100.3f, -20.7f));
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

  frames(1);
  EXPECT_EQ(calls, 1);
  // The last step has to land on the target itself: a position summed up from 30 rounded steps
  // could miss 100.3 and -20.7 by a little and fail this comparison.
  EXPECT_EQ(node->getPosition(), Vec2(100.3f, -20.7f));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  // The manager keeps an entry for a node only while it has actions; a left-over entry would show
  // here.
  EXPECT_EQ(director()->getActionManager()->getNumberOfTargets(), 0u);
  frames(5);
  EXPECT_EQ(calls, 1);
}

// Once the local pointer is reset, the copy captured by the call-back is the only owner of the
// int. The weak pointer can expire only if the call-back, and with it the sequence around it, is
// destroyed within the 6 frames that the 0.1 s delay takes.
TEST_F(ActionTest, FinishedActionsAreReleased) {
  Node* node = Node::create();
  runScene()->addChild(node);
  auto sentinel = std::make_shared<int>(0);
  std::weak_ptr<int> watch = sentinel;
  node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([sentinel] {})));
  sentinel.reset();
  frames(6);
  EXPECT_TRUE(watch.expired());
}

// One row of the table. prepare sets the node's start state and may be null; make is called inside
// the test, so no action exists while the rows are being registered; frames is the exact frame on
// which the action has to end, its real duration times 60.
struct EndStateCase {
  const char* name;
  std::function<void(Node*)> prepare;
  std::function<Action*()> make;
  int frames;  // at 1/60 s
  std::function<void(Node*)> check;
};

class ActionEndStateTest : public EngineTest, public ::testing::WithParamInterface<EndStateCase> {};

TEST_P(ActionEndStateTest, ReachesTheEndStateOnTheLastFrame) {
  const EndStateCase& c = GetParam();
  Node* node = Node::create();
  runScene()->addChild(node);
  // Calling an empty std::function throws, and several rows pass nullptr here.
  if (c.prepare) c.prepare(node);
  node->runAction(c.make());
  // Stopping one frame short and then stepping once more pins the end to a single frame: an action
  // that ends early fails the first check, one that ends late the second.
  frames(c.frames - 1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "finished a frame early";
  frames(1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "not finished on time";
  c.check(node);
}

// Compares without a tolerance. A failure is reported at this line, so the name of the row tells
// which action missed its end.
void at(Node* n, float x, float y) { EXPECT_EQ(n->getPosition(), Vec2(x, y)); }

// The expected values follow from start and action. MoveBy goes from 5, 5 to 5 + 10 and 5 - 20;
// ScaleBy multiplies, 1.5 * 2 = 3; TintBy turns 200 into 100, 200 and 300, the last held at 255.
// RotateTo from 350 has to read 10 at the end, not 370. Repeat needs 3 * 15 = 45 frames, and Speed
// halves one second to 30 frames. The row names become test names, so they must be unique and hold
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionEndStateTest,
    ::testing::Values(
        EndStateCase{"MoveBy", [](Node* n) { n->setPosition(5, 5); },
                     [] { return MoveBy::create(0.5f, Vec2(10, -20)); }, 30, [](Node* n) { at(n, 15, -15); }},
        EndStateCase{"ScaleTo", nullptr, [] { return ScaleTo::create(0.25f, 2, 3); }, 15,
                     [](Node* n) {
                       EXPECT_EQ(n->getScaleX(), 2);
                       EXPECT_EQ(n->getScaleY(), 3);
                     }},
        EndStateCase{"ScaleBy", [](Node* n) { n->setScale(1.5f); }, [] { return ScaleBy::create(0.25f, 2); },
                     15, [](Node* n) { EXPECT_EQ(n->getScale(), 3); }},
        EndStateCase{"RotateToTheShortWay", [](Node* n) { n->setRotation(350); },
                     [] { return RotateTo::create(0.5f, 10); }, 30,
                     [](Node* n) { EXPECT_EQ(n->getRotation(), 10); }},
        EndStateCase{"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1, 90); },
                     60, [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 120); }},
        EndStateCase{"FadeOut", nullptr, [] { return FadeOut::create(0.5f); }, 30,
                     [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        EndStateCase{"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0.5f); }, 30,
                     [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        EndStateCase{"FadeTo", nullptr, [] { return FadeTo::create(0.5f, 128); }, 30,
                     [](Node* n) { EXPECT_EQ(n->getOpacity(), 128); }},
        EndStateCase{"TintTo", nullptr, [] { return TintTo::create(0.5f, 10, 20, 30); }, 30,
                     [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 20, 30)); }},
        EndStateCase{"TintByClamps", [](Node* n) { n->setColor(Color3B(200, 200, 200)); },
                     [] { return TintBy::create(0.5f, -100, 0, 100); }, 30,
                     [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(100, 200, 255)); }},
        EndStateCase{"BezierTo", [](Node* n) { n->setPosition(3, 3); },
                     [] {
                       // The third point is the end of the curve, in absolute coordinates; the
                       // start at 3, 3 has no part in the expected result.
                       return BezierTo::create(0.5f, BezierConfig{{0, 100}, {100, 100}, {100.1f, 0.3f}});
                     },
                     30, [](Node* n) { at(n, 100.1f, 0.3f); }},
        EndStateCase{"BezierBy", [](Node* n) { n->setPosition(10, 10); },
                     [] {
                       // Here the points are relative to the start: the end is 10 + 50 = 60 and 10
                       // + 0 = 10.
                       return BezierBy::create(0.5f, BezierConfig{{0, 50}, {50, 50}, {50, 0}});
                     },
                     30, [](Node* n) { at(n, 60, 10); }},
        EndStateCase{"DelayTime", nullptr, [] { return DelayTime::create(0.25f); }, 15,
                     [](Node* n) { at(n, 0, 0); }},
        EndStateCase{"Spawn", nullptr,
                     [] { return Spawn::create(MoveTo::create(0.5f, Vec2(7, 8)), FadeOut::create(0.25f)); },
                     30,
                     [](Node* n) {
                       // The longer child sets the length of the whole. The fade is over after 15
                       // of the 30 frames, and its result must still stand when the move ends.
                       at(n, 7, 8);
                       EXPECT_EQ(n->getOpacity(), 0);
                     }},
        EndStateCase{"RepeatThreeTimes", nullptr,
                     [] { return Repeat::create(MoveBy::create(0.25f, Vec2(10, 0)), 3); }, 45,
                     [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 30); }},
        EndStateCase{"SpeedDoubles", nullptr, [] { return Speed::create(MoveTo::create(1, Vec2(60, 0)), 2); },
                     30, [](Node* n) { at(n, 60, 0); }},
        EndStateCase{"EaseIn", nullptr, [] { return EaseIn::create(MoveTo::create(0.5f, Vec2(9, 9)), 2); },
                     30, [](Node* n) { at(n, 9, 9); }},
        EndStateCase{"EaseOut", nullptr, [] { return EaseOut::create(MoveTo::create(0.5f, Vec2(9, 9)), 3); },
                     30, [](Node* n) { at(n, 9, 9); }},
        EndStateCase{"EaseInOut", nullptr,
                     [] { return EaseInOut::create(MoveTo::create(0.5f, Vec2(9, 9)), 2); }, 30,
                     [](Node* n) { at(n, 9, 9); }},
        EndStateCase{"EaseSineIn", nullptr,
                     [] { return EaseSineIn::create(MoveTo::create(0.5f, Vec2(9, 9))); }, 30,
                     [](Node* n) { at(n, 9, 9); }},
        EndStateCase{"EaseSineOut", nullptr,
                     [] { return EaseSineOut::create(MoveTo::create(0.5f, Vec2(9, 9))); }, 30,
                     [](Node* n) { at(n, 9, 9); }},
        EndStateCase{"EaseBackOut", nullptr,
                     [] { return EaseBackOut::create(MoveTo::create(0.5f, Vec2(9, 9))); }, 30,
                     [](Node* n) { at(n, 9, 9); }},
        EndStateCase{"SequenceOfMoves", nullptr,
                     [] {
                       // The two moves lead to 10, 10 after 60 frames. Place takes no time, so it
                       // runs in that same last frame and its position is the one that stays. The
                       // literal nullptr at the end is accepted as an end mark.
                       return Sequence::create(MoveTo::create(0.5f, Vec2(10, 0)),
                                               MoveBy::create(0.5f, Vec2(0, 10)), Place::create(Vec2(-1, -1)),
                                               nullptr);
                     },
                     60, [](Node* n) { at(n, -1, -1); }}),
    [](const ::testing::TestParamInfo<EndStateCase>& info) { return std::string(info.param.name); });

TEST_F(ActionTest, EasingShapesTheMiddle) {
  Node* linear = Node::create();
  Node* eased = Node::create();
  Node* back = Node::create();
  plat::Scene* scene = runScene();
  for (Node* n : {linear, eased, back}) scene->addChild(n);
  linear->runAction(MoveTo::create(1, Vec2(100, 0)));
  eased->runAction(EaseIn::create(MoveTo::create(1, Vec2(100, 0)), 2));
  back->runAction(EaseBackOut::create(MoveTo::create(1, Vec2(100, 0))));
  // Half of the one second has passed. The linear move is at 50, and EaseIn with rate 2 squares
  // the time: 0.5 * 0.5 = 0.25, so 25.
  frames(30);
  EXPECT_NEAR(linear->getPositionX(), 50, 1e-3);
  EXPECT_NEAR(eased->getPositionX(), 25, 1e-3);
  // Now at 50 of 60 frames, late enough for EaseBackOut to be past its target and early enough for
  // it not to have come back.
  frames(20);
  EXPECT_GT(back->getPositionX(), 100) << "overshoots before settling";
}

// The scene is the node's only lasting owner, so removing it inside the call-back would destroy it
// at once if the step did not hold on to it. The name read and the position set after the removal
// would then touch freed memory.
TEST_F(ActionTest, CallFuncThatRemovesItsOwnTargetKeepsItAliveUntilItReturns) {
  plat::Scene* scene = runScene();
  Probe* node = Probe::create("doomed");
  scene->addChild(node);
  std::string seenAfterRemoval;
  int moreCalls = 0;
  node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&, node] {
                                     node->removeFromParent();  // drops the last owner
                                     seenAfterRemoval = node->getName();
                                     node->setPosition(1, 1);
                                   }),
                                   CallFunc::create([&] { ++moreCalls; })));
  frames(6);
  EXPECT_EQ(seenAfterRemoval, "doomed");
  EXPECT_EQ(moreCalls, 0) << "the sequence went on after its target was removed";
  // The hold must end with the step: a reference kept longer would leave the node alive here.
  EXPECT_EQ(Probe::alive, 0);
  EXPECT_EQ(director()->getActionManager()->getNumberOfTargets(), 0u);
  frames(2);
  EXPECT_EQ(moreCalls, 0);
}

struct StopInCallbackCase {
  const char* name;
  // Builds an action whose first call-back runs `stop` and whose later
  // call-backs count into `later`, all due in the same frame.
  std::function<Action*(std::function<void()> stop, int* later)> make;
};

class ActionStopInCallbackTest : public EngineTest, public ::testing::WithParamInterface<StopInCallbackCase> {};

// Runs each row twice, once removing the target and once only stopping its actions. Both must cut
// the action off in the middle of a step, although the later call-backs are already due in that
// frame.
TEST_P(ActionStopInCallbackTest, NoLaterCallbackRunsOnceTheTargetIsRemoved) {
  const StopInCallbackCase& c = GetParam();
  plat::Scene* scene = runScene();
  for (bool removeTarget : {true, false}) {
    SCOPED_TRACE(removeTarget ? "target removed" : "target's actions stopped");
    Probe* node = Probe::create("doomed");
    scene->addChild(node);
    int later = 0;
    auto stop = [node, removeTarget] {
      if (removeTarget) {
        node->removeFromParent();
      } else {
        node->stopAllActions();
      }
    };
    node->runAction(c.make(stop, &later));
    // Three frames make 0.05 s, the delay that the row with the repeated sequence needs before its
    // first call-back.
    frames(3);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(director()->getActionManager()->getNumberOfTargets(), 0u);
    // With its actions stopped the node still belongs to the scene, so it has to be removed by
    // hand before the count of living probes can reach 0.
    if (!removeTarget) node->removeFromParent();
    frames(1);
    EXPECT_EQ(Probe::alive, 0);
  }
}

// The action keeps the bare pointer, so the counter must outlive it. In the test above it does:
// the counter lives for one round of the loop, and the action is gone by the end of that round.
FiniteTimeAction* counter(int* later) {
  return CallFunc::create([later] { ++*later; });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionStopInCallbackTest,
    ::testing::Values(
        StopInCallbackCase{"Sequence",
                           [](std::function<void()> stop, int* later) -> Action* {
                             return Sequence::create(CallFunc::create(stop), counter(later), counter(later));
                           }},
        StopInCallbackCase{"NestedSequence",
                           [](std::function<void()> stop, int* later) -> Action* {
                             // The stop comes from the last child of the inner sequence, so
                             // noticing it there is not enough: the outer sequence must notice it
                             // too before it starts its second child.
                             return Sequence::create(Sequence::create(DelayTime::create(0), CallFunc::create(stop)),
                                                     Sequence::create(counter(later)));
                           }},
        StopInCallbackCase{"SpawnOfSequences",
                           [](std::function<void()> stop, int* later) -> Action* {
                             // Two call-backs must stay silent, the one behind the stop in the
                             // same sequence and the one in the sibling. This also relies on Spawn
                             // stepping its children in the order given; with the sibling first,
                             // later would be 1.
                             return Spawn::create(Sequence::create(CallFunc::create(stop), counter(later)),
                                                  counter(later));
                           }},
        StopInCallbackCase{"RepeatedSequence",
                           [](std::function<void()> stop, int* later) -> Action* {
                             // Ends within the first frame: every cycle is due at once.
                             return Sequence::create(
                                 DelayTime::create(0.05f),
                                 Repeat::create(Sequence::create(CallFunc::create(stop), counter(later)), 3));
                           }}),
    [](const ::testing::TestParamInfo<StopInCallbackCase>& info) { return std::string(info.param.name); });

TEST_F(ActionTest, ActionsOnDifferentNodesStepInTheOrderTheyWereStarted) {
  plat::Scene* scene = runScene();
  std::vector<Node*> nodes;
  for (int i = 0; i < 16; ++i) {
    nodes.push_back(Node::create());
    scene->addChild(nodes.back());
  }
  // Started from the highest address down, then once more on the first
  // node: the order of the starts, not of the nodes, is the order of steps.
  std::sort(nodes.begin(), nodes.end(), std::greater<Node*>());
  std::vector<int> order;
  // The delays are equal, so the call-backs are due in the same frame and the recorded order is
  // the order of the steps. The 17th action sits on the first node again and must still come last,
  // so the manager may not group its steps by node.
  for (int i = 0; i < 16; ++i)
    nodes[i]->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&order, i] { order.push_back(i); })));
  nodes[0]->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&order] { order.push_back(16); })));
  frames(4);
  std::vector<int> expected(17);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(order, expected);
}

// A paused target holds every action it runs, also one started while it
// is paused, and only that target: its neighbours step on; resumed, all of
// its actions step again, in their start order.
TEST_F(ActionTest, APausedTargetHoldsItsActionsOldAndNewUntilResumed) {
  plat::Scene* scene = runScene();
  Node* held = Node::create();
  Node* other = Node::create();
  scene->addChild(held);
  scene->addChild(other);
  std::vector<int> order;
  // Makes an action that waits for the delay and then records its tag, so the list shows both what
  // ran and when.
  auto mark = [&order](float delay, int tag) {
    return Sequence::create(DelayTime::create(delay), CallFunc::create([&order, tag] { order.push_back(tag); }));
  };
  held->runAction(mark(0.05f, 1));
  other->runAction(mark(0.05f, 2));
  ActionManager* actions = Director::getInstance()->getActionManager();
  // Paused before the first frame, so the action already started has used none of its 0.05 s.
  actions->pauseTarget(held);
  held->runAction(mark(0.01f, 3));
  // Ten frames are about 0.17 s, longer than both delays on the held node, so 1 or 3 would show up
  // here if its time went on.
  frames(10);
  EXPECT_EQ(order, (std::vector<int>{2}));
  EXPECT_TRUE(actions->isTargetPaused(held));
  actions->resumeTarget(held);
  // Time spent paused does not count. One frame of about 0.017 s covers the delay of 0.01 s, so 3
  // comes now, while 1 needs its full 0.05 s and follows within the next three frames.
  frames(1);
  EXPECT_EQ(order, (std::vector<int>{2, 3}));
  frames(3);
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(held->getNumberOfRunningActions(), 0u);
}

// Many actions ending in a frame, many stopped between frames, new ones
// started after: the ones left and the new ones still step in start order,
// and every target is let go once its actions are gone.
TEST_F(ActionTest, StartOrderHoldsWhileManyActionsEndOrAreStopped) {
  plat::Scene* scene = runScene();
  std::vector<Node*> nodes;
  for (int i = 0; i < 60; ++i) {
    nodes.push_back(Node::create());
    scene->addChild(nodes.back());
  }
  std::vector<int> order;
  auto record = [&order](int mark) {
    return Sequence::create(DelayTime::create(0.05f), CallFunc::create([&order, mark] { order.push_back(mark); }));
  };
  // Three groups: 40 instant actions that end in the first frame, 10 long delays that are stopped
  // by hand after it, and 10 that record their number. The last group was started behind 50
  // actions that disappear, and must keep its order regardless.
  for (int i = 0; i < 40; ++i) nodes[i]->runAction(CallFunc::create([] {}));
  for (int i = 40; i < 50; ++i) nodes[i]->runAction(DelayTime::create(10));
  for (int i = 50; i < 60; ++i) nodes[i]->runAction(record(i));
  frames(1);
  for (int i = 40; i < 50; ++i) nodes[i]->stopAllActions();
  // Goes through the nodes backwards, so node 4 records 100 and node 0 records 104; an order taken
  // from the nodes would give the reverse. These nodes have had an action end before, so the
  // manager must accept them again as targets.
  for (int i = 0; i < 5; ++i) nodes[4 - i]->runAction(record(100 + i));
  // The new actions have had 4 frames and the older ones 5, both more than the 3 frames in 0.05 s.
  // The older ones were started a frame earlier, so 50 to 59 come before 100 to 104.
  frames(4);
  std::vector<int> expected(10);
  std::iota(expected.begin(), expected.end(), 50);
  for (int i = 0; i < 5; ++i) expected.push_back(100 + i);
  EXPECT_EQ(order, expected);
  EXPECT_EQ(director()->getActionManager()->getNumberOfTargets(), 0u);
  // Held by the scene alone again.
  for (Node* node : nodes) EXPECT_EQ(node->getReferenceCount(), 1u);
}

TEST_F(ActionTest, RemoveSelfAndCallFuncNReleaseTheTarget) {
  plat::Scene* scene = runScene();
  Probe* a = Probe::create("a");
  Probe* b = Probe::create("b");
  scene->addChild(a);
  scene->addChild(b);
  a->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()));
  Node* seen = nullptr;
  // The target is used once more after it was removed, which works only while the step keeps it
  // alive.
  b->runAction(CallFuncN::create([&](Node* target) {
    seen = target;
    target->removeFromParent();
    target->setVisible(false);
  }));
  frames(3);
  // Only the addresses are compared; the node itself is expected to be gone by now, so it must not
  // be used through either pointer.
  EXPECT_EQ(seen, b);
  EXPECT_EQ(Probe::alive, 0);
}

TEST_F(ActionTest, CallFuncThatStopsAllActionsOfItsTarget) {
  Node* node = Node::create();
  runScene()->addChild(node);
  int after = 0;
  node->runAction(MoveBy::create(1, Vec2(60, 0)));
  // The stop comes from inside the sequence that is being stepped. It has to end the move started
  // before it as well as the sequence itself, which may not go on to its delay.
  node->runAction(Sequence::create(CallFunc::create([node] { node->stopAllActions(); }), DelayTime::create(1),
                                   CallFunc::create([&] { ++after; })));
  frames(3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(after, 0);
}

TEST_F(ActionTest, RepeatForeverCarriesLeftoverTime) {
  Node* node = Node::create();
  runScene()->addChild(node);
  int ticks = 0;
  // A cycle of 0.1 s takes 6 frames, so 60 frames give 10 ticks.
  node->runAction(
      RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++ticks; }))));
  frames(60);
  EXPECT_EQ(ticks, 10);
  // One frame of 0.35 s holds three whole cycles, which brings the count from 10 to 13. Restarting
  // just once per frame would give 11.
  director()->mainLoop(0.35f);
  EXPECT_EQ(ticks, 13) << "a long frame restarts the inner action as often as it fits";
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, TagsSelectWhatStops) {
  Node* node = Node::create();
  runScene()->addChild(node);
  Action* move = MoveBy::create(1, Vec2(60, 0));
  move->setTag(1);
  Action* fade = FadeOut::create(1);
  fade->setTag(2);
  Action* fade2 = FadeOut::create(2);
  fade2->setTag(2);
  node->runAction(move);
  node->runAction(fade);
  node->runAction(fade2);
  // Two actions share tag 2, and the lookup returns the one started first. Stopping by tag takes
  // away that one alone, so the second is found next; the variant for all actions then clears the
  // rest.
  EXPECT_EQ(node->getActionByTag(2), fade);
  node->stopActionByTag(2);
  EXPECT_EQ(node->getActionByTag(2), fade2);
  node->stopAllActionsByTag(2);
  EXPECT_EQ(node->getActionByTag(2), nullptr);
  // The move has a different tag and goes on: half of its second gives 30 of 60. The fades were
  // stopped before a frame had passed, so the opacity is untouched.
  frames(30);
  EXPECT_FLOAT_EQ(node->getPositionX(), 30);
  EXPECT_EQ(node->getOpacity(), 255);
  node->stopAction(move);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsWaitUntilTheNodeRuns) {
  Node* node = Node::create();
  // No parent owns the node during the first ten frames, so the test holds a reference of its own
  // to keep it alive and gives it back at the end.
  node->retain();
  node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
  frames(10);
  EXPECT_EQ(node->getPositionX(), 0);
  runScene()->addChild(node);
  // The ten frames outside the scene must not have used up time: the move still needs its full 30
  // frames from here and ends at exactly 30.
  frames(30);
  EXPECT_EQ(node->getPositionX(), 30);
  node->release();
}

TEST_F(ActionTest, CloneRunsIndependentlyAndFactoriesRefuseNulls) {
  Node* a = Node::create();
  Node* b = Node::create();
  plat::Scene* scene = runScene();
  scene->addChild(a);
  scene->addChild(b);
  auto* original = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), ScaleTo::create(0.5f, 2));
  a->runAction(original);
  // The clone must carry its own progress and target. Sharing state with the original, which runs
  // on the other node at the same time, would disturb both.
  b->runAction(original->clone());
  frames(60);
  EXPECT_EQ(a->getPositionX(), b->getPositionX());
  EXPECT_EQ(b->getScale(), 2);

  plat::LogCapture log;
  // A typed null pointer among the actions makes the whole sequence fail, unlike the bare nullptr
  // that closes the list in the table above. An empty list, a repeat count of 0 and starting a
  // null action are also answered with null, and the refused repeat leaves its name in the log.
  EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2()), static_cast<FiniteTimeAction*>(nullptr)), nullptr);
  EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
  EXPECT_EQ(Repeat::create(DelayTime::create(1), 0), nullptr);
  EXPECT_EQ(a->runAction(nullptr), nullptr);
  EXPECT_TRUE(log.contains("[Repeat]"));
}

TEST_F(ActionTest, MoveByStacksWithOtherMovement) {
  Node* node = Node::create();
  runScene()->addChild(node);
  // Both moves run on one node at the same time. Each has to add its share to the current
  // position; if it wrote a position worked out from its own start, the second would wipe out the
  // first and x would stay at 0.
  node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
  node->runAction(MoveBy::create(0.5f, Vec2(0, 30)));
  frames(30);
  // The position is built up by two actions in many small steps, so a little rounding is allowed.
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
}

}  // namespace
