// Touch and key delivery: order, claiming and swallowing, who is skipped,
// and changes made from inside callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/EventDispatcher.h"
#include "platform/Log.h"
#include "platform/TouchInjector.h"

namespace {

using enginetest::EngineTest;
using enginetest::Probe;
using namespace plat;

// Holds a running scene and one log of callback strings. Listeners made by listen() capture this
// and append to events, so a test reads the delivery order out of a single vector. gtest builds a
// new fixture object for each test, so the log starts empty.
class DispatcherTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The base SetUp resets the director and installs the view, so the scene has to be started
    // after it.
    scene = runScene();
  }

  EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

  // A one-by-one listener on the node that records "<name> <phase>" and
  // claims when asked to.
  EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true,
                                     bool swallow = false) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The returned claim decides whether this listener gets the moved, ended or cancelled calls of
    // the same touch.
    l->onTouchBegan = [this, name, claim](Touch*, Event*) {
      events.push_back(name + " began");
      return claim;
    };
    l->onTouchMoved = [this, name](Touch*, Event*) { events.push_back(name + " moved"); };
    l->onTouchEnded = [this, name](Touch*, Event*) { events.push_back(name + " ended"); };
    l->onTouchCancelled = [this, name](Touch*, Event*) { events.push_back(name + " cancelled"); };
    // With a null node the listener is created but not registered, which leaves the caller free to
    // add it with a fixed priority.
    if (node) {
      dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    }
    return l;
  }

  // Siblings left at the default z of 0 stack in the order they were added, the later one on top.
  Node* child(Node* parent, const std::string& name, int z = 0) {
    Node* node = Node::create();
    node->setName(name);
    parent->addChild(node, z);
    return node;
  }

  Scene* scene = nullptr;
  std::vector<std::string> events;
};

TEST_F(DispatcherTest, SceneGraphOrderIsTopOfTheDrawingFirstBetweenFixedPriorities) {
  Node* a = child(scene, "a");
  Node* d = child(a, "d");
  Node* b = child(scene, "b", 1);
  Node* c = child(scene, "c");
  Node* under = child(a, "under", -1);
  // Registered as a, b, c, d, under but heard as b, c, d, a, under: the tree decides, not the
  // order of registration. These listeners claim without swallowing, so the touch travels on
  // through all seven.
  for (Node* n : {a, b, c, d, under}) listen(n, n->getName());
  auto* first = listen(nullptr, "fixed-5");
  dispatcher()->addEventListenerWithFixedPriority(first, -5);
  auto* last = listen(nullptr, "fixed+3");
  dispatcher()->addEventListenerWithFixedPriority(last, 3);

  dispatcher()->dispatchTouchBegan(0, Vec2(1, 1));
  // b has the highest z; c arrived after a at the same z; a's child d is
  // drawn over a, its negative-z child under it.
  EXPECT_EQ(events, (std::vector<std::string>{"fixed-5 began", "b began", "c began", "d began", "a began",
                                              "under began", "fixed+3 began"}));
}

// top is asked first but returns false, so it hears nothing after began. mid claims and swallows,
// so low does not even get its began.
TEST_F(DispatcherTest, OnlyClaimersHearTheRestAndASwallowerStopsTheTouch) {
  Node* low = child(scene, "low");
  Node* mid = child(scene, "mid");
  Node* top = child(scene, "top");
  listen(low, "low");
  listen(mid, "mid", true, true);
  listen(top, "top", false);

  TouchInjector finger;
  finger.press(Vec2(5, 5));
  finger.moveTo(Vec2(6, 6));
  finger.release();
  EXPECT_EQ(events, (std::vector<std::string>{"top began", "mid began", "mid moved", "mid ended"}));
  EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

// A tap is a press and a release with no move between. Both listeners hear began before either
// hears ended, and top comes first in each phase.
TEST_F(DispatcherTest, NonSwallowingClaimersAllHearTheTouch) {
  listen(child(scene, "low"), "low");
  listen(child(scene, "top"), "top");
  TouchInjector().tap(Vec2(1, 1));
  EXPECT_EQ(events, (std::vector<std::string>{"top began", "low began", "top ended", "low ended"}));
}

TEST_F(DispatcherTest, HiddenDetachedDisabledAndPausedListenersHearNothing) {
  // The lambdas capture nothing, so they convert to the plain function pointer and each row can
  // carry its own setup step.
  struct Case {
    const char* what;
    void (*prepare)(Node* node, EventListener* listener);
  };
  const Case cases[] = {
      {"hidden", [](Node* n, EventListener*) { n->setVisible(false); }},
      {"hidden parent", [](Node* n, EventListener*) { n->getParent()->setVisible(false); }},
      {"detached", [](Node* n, EventListener*) { n->getParent()->removeFromParent(); }},
      {"paused", [](Node* n, EventListener*) { n->pause(); }},
      {"listener disabled", [](Node*, EventListener* l) { l->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    events.clear();
    Node* parent = child(scene, "parent");
    // The node sits under a parent of its own so that rows can hide or detach an ancestor and
    // leave the node itself untouched.
    Node* node = child(parent, "node");
    EventListener* l = listen(node, "node");
    c.prepare(node, l);
    TouchInjector().tap(Vec2(1, 1));
    EXPECT_TRUE(events.empty()) << c.what;
    // Clears this row's nodes so their listener cannot hear the next row's tap. In the detached
    // row the parent has already left the scene.
    scene->removeAllChildren();
  }
}

TEST_F(DispatcherTest, AClaimerHiddenMidTouchLosesTheRestOfIt) {
  Node* node = child(scene, "node");
  listen(node, "node");
  TouchInjector finger;
  finger.press(Vec2(1, 1));
  node->setVisible(false);
  finger.moveTo(Vec2(2, 2));
  // The node is visible again before the release, yet no ended arrives: being hidden at the move
  // costs it the claim for good, not just that one call.
  node->setVisible(true);
  finger.release();
  EXPECT_EQ(events, (std::vector<std::string>{"node began"}));
}

TEST_F(DispatcherTest, ListenersRemovedDuringDispatchAreSkippedAndRemovingItselfIsSafe) {
  Node* low = child(scene, "low");
  Node* top = child(scene, "top");
  EventListener* lowListener = listen(low, "low");
  auto* self = EventListenerTouchOneByOne::create();
  // Runs first because top is drawn over low. It removes a listener still waiting for its turn in
  // this same dispatch, then the very listener whose callback is running.
  self->onTouchBegan = [this, self, lowListener](Touch*, Event*) {
    events.push_back("top began");
    dispatcher()->removeEventListener(lowListener);
    dispatcher()->removeEventListener(self);
    // The claim comes from a listener that is already unregistered. The final count of 0 shows
    // that claiming does not put it back.
    return true;
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(self, top);
  TouchInjector().tap(Vec2(1, 1));
  EXPECT_EQ(events, (std::vector<std::string>{"top began"}));
  EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(DispatcherTest, ANodeRemovedInItsOwnCallbackLivesUntilTheCallbackReturns) {
  Node* window = Probe::create("window");
  scene->addChild(window);
  Node* button = Probe::create("button");
  window->addChild(button);
  auto* l = EventListenerTouchOneByOne::create();
  // Starts at -1 so that a callback that never ran cannot pass for one that saw two live nodes.
  int aliveAfterRemoval = -1;
  std::string nameAfterRemoval;
  l->onTouchBegan = [&, button, window](Touch*, Event*) {
    // Takes the button out of the scene along with its window while the button's own listener is
    // running. After the drained frame the tree was their only owner, so the dispatcher has to
    // keep both alive until this callback returns.
    window->removeFromParent();
    // Count and names are copied here because both node pointers are dead once the dispatch
    // returns.
    aliveAfterRemoval = Probe::alive;
    nameAfterRemoval = button->getName() + "/" + window->getName();
    return true;
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(l, button);
  frames(1);  // the pool lets go: only the tree holds them
  dispatcher()->dispatchTouchBegan(0, Vec2(1, 1));
  EXPECT_EQ(aliveAfterRemoval, 2);
  EXPECT_EQ(nameAfterRemoval, "button/window");
  EXPECT_EQ(Probe::alive, 0) << "freed once the callback has returned";
  EXPECT_EQ(dispatcher()->getListenerCount(), 0u) << "a freed node's listeners go with it";
  // The touch was claimed by a listener that went with its node. Ending it has nobody to tell and
  // only has to return normally.
  dispatcher()->dispatchTouchEnded(0, Vec2(1, 1));
}

TEST_F(DispatcherTest, TouchesKeepStartPreviousAndCurrentLocations) {
  Node* node = child(scene, "node");
  std::vector<Vec2> seen;
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [](Touch*, Event*) { return true; };
  l->onTouchMoved = [&](Touch* t, Event*) {
    // Each move overwrites seen, so the checks below look at the second move only.
    seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta(),
            t->getLocationInView()};
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
  TouchInjector finger(3);
  finger.press(Vec2(10, 20));
  finger.moveTo(Vec2(15, 30));
  finger.moveTo(Vec2(18, 40));
  // The start stays at the press (10, 20) and the previous point is the first move. The delta is
  // 18 - 15 = 3 and 40 - 30 = 10. The view location counts y from the other edge of the 1136-high
  // view: 1136 - 40 = 1096.
  EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(10, 20), Vec2(15, 30), Vec2(18, 40), Vec2(3, 10), Vec2(18, 1096)}));
}

TEST_F(DispatcherTest, AllAtOnceListenersGetTheTouchesNoOneSwallowed) {
  Node* node = child(scene, "node");
  std::vector<int> began, ended;
  auto* all = EventListenerTouchAllAtOnce::create();
  all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
    for (Touch* t : touches) began.push_back(t->getId());
  };
  all->onTouchesEnded = [&](const std::vector<Touch*>& touches, Event*) {
    for (Touch* t : touches) ended.push_back(t->getId());
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(all, node);
  // Touch 1 is swallowed by a one-by-one listener that only claims it.
  auto* one = EventListenerTouchOneByOne::create();
  one->setSwallowTouches(true);
  // Claims and so swallows id 1 alone. Id 2 is turned down here and stays in the batch for the
  // all-at-once listener, at began and again at ended.
  one->onTouchBegan = [](Touch* t, Event*) { return t->getId() == 1; };
  dispatcher()->addEventListenerWithFixedPriority(one, -1);

  dispatcher()->dispatchTouches(EventTouch::EventCode::BEGAN, {{1, Vec2(1, 1)}, {2, Vec2(2, 2)}});
  dispatcher()->dispatchTouches(EventTouch::EventCode::ENDED, {{1, Vec2(1, 1)}, {2, Vec2(2, 2)}});
  EXPECT_EQ(began, (std::vector<int>{2}));
  EXPECT_EQ(ended, (std::vector<int>{2}));
}

TEST_F(DispatcherTest, ABeganForAnIdStillDownCancelsTheOldTouchAndTouchesAreBounded) {
  listen(child(scene, "node"), "node");
  dispatcher()->dispatchTouchBegan(0, Vec2(1, 1));
  // Id 0 was never ended, so its claimer first gets a cancelled for the old touch. Every began it
  // claimed is thus closed before the next one opens.
  dispatcher()->dispatchTouchBegan(0, Vec2(2, 2));
  EXPECT_EQ(events, (std::vector<std::string>{"node began", "node cancelled", "node began"}));

  LogCapture log;
  // Id 0 is still down, so with ids 1 to MAX_TOUCHES + 2 there are MAX_TOUCHES + 3 touches asking
  // for a place. The last three are turned away and the active count stays at the limit.
  for (int id = 1; id <= static_cast<int>(EventDispatcher::MAX_TOUCHES) + 2; ++id)
    dispatcher()->dispatchTouchBegan(id, Vec2(1, 1));
  EXPECT_EQ(dispatcher()->getActiveTouchCount(), EventDispatcher::MAX_TOUCHES);
  EXPECT_TRUE(log.contains("[EventDispatcher] more than"));
  dispatcher()->cancelAllTouches();
  EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(DispatcherTest, KeysReachShownListenersWithTheirCodes) {
  Node* shown = child(scene, "shown");
  Node* hidden = child(scene, "hidden");
  hidden->setVisible(false);
  std::vector<std::string> keys;
  for (Node* n : {shown, hidden}) {
    auto* l = EventListenerKeyboard::create();
    std::string name = n->getName();
    l->onKeyPressed = [&keys, name](EventKeyboard::KeyCode code, Event*) {
      keys.push_back(name + " down " + std::to_string(static_cast<int>(code)));
    };
    l->onKeyReleased = [&keys, name](EventKeyboard::KeyCode code, Event*) {
      keys.push_back(name + " up " + std::to_string(static_cast<int>(code)));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
  }
  dispatcher()->dispatchKeyPressed(EventKeyboard::KeyCode::KEY_ESCAPE);
  // This key was never pressed: a release is delivered without a matching press.
  dispatcher()->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_A);
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "shown down " + std::to_string(static_cast<int>(EventKeyboard::KeyCode::KEY_ESCAPE)),
                      "shown up " + std::to_string(static_cast<int>(EventKeyboard::KeyCode::KEY_A))}));
}

// Three registrations are refused with one log line each: a touch listener without onTouchBegan, a
// fixed priority of 0, and a listener that is already registered. Only the first adding of "twice"
// succeeds, hence one listener.
TEST_F(DispatcherTest, RefusedRegistrationsAreLogged) {
  LogCapture log;
  auto* noBegan = EventListenerTouchOneByOne::create();
  dispatcher()->addEventListenerWithSceneGraphPriority(noBegan, scene);
  auto* fixedZero = listen(nullptr, "x");
  dispatcher()->addEventListenerWithFixedPriority(fixedZero, 0);
  auto* twice = listen(scene, "twice");
  dispatcher()->addEventListenerWithSceneGraphPriority(twice, scene);
  EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
  EXPECT_EQ(log.count("[EventDispatcher]"), 3u);
}

TEST_F(DispatcherTest, ResetCancelsTouchesWhileTheSceneStillRunsThenDropsListeners) {
  listen(child(scene, "node"), "node");
  dispatcher()->dispatchTouchBegan(0, Vec2(1, 1));
  director()->reset();
  EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
  EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
  // A detached node hears nothing, so the cancelled entry proves that reset cancels touches before
  // it takes the scene down. In the other order the log would stop at began.
  EXPECT_EQ(events, (std::vector<std::string>{"node began", "node cancelled"}));
}

}  // namespace
