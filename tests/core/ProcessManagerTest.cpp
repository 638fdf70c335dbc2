/*
 * Checks a per-frame registry that items join and leave through static calls, which reach
 * whichever registry object is alive. Item counts its own calls and can run a callback from inside
 * process, which lets a test change the registry in the middle of a walk. The cases then compare
 * call counts and itemCount after one or more frames. The fixture holds one registry; the plain
 * TEST cases need none at the start or a new one per round, so they build their own.
 */
#include "core/ProcessManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/CountingNew.h"

namespace zarn {
namespace {

class Item : public IProcess {
public:
  void process(float dt) override {
    ++calls;
    lastDt = dt;
    // Runs after the counting, so an item that removes itself here still shows this call.
    if (onProcess) onProcess();
  }
  int calls = 0;
  float lastDt = 0;
  std::function<void()> onProcess;
};

class ProcessManagerTest : public ::testing::Test {
protected:
  ProcessManager registry;
};

TEST(ProcessManagerNoRegistry, AddAndRemoveDoNothing) {
  ASSERT_EQ(ProcessManager::Instance(), nullptr);
  Item item;
  ProcessManager::add(&item);
  ProcessManager::remove(&item);
  // A registry made afterwards starts empty: the earlier add was dropped, not kept for later.
  ProcessManager registry;
  registry.process(0.1f);
  EXPECT_EQ(item.calls, 0);
}

TEST_F(ProcessManagerTest, RegisteredTwiceIsCalledOncePerFrame) {
  Item item;
  ProcessManager::add(&item);
  ProcessManager::add(&item);
  // Null makes no entry; otherwise the count below would be 2.
  ProcessManager::add(nullptr);
  registry.process(0.25f);
  EXPECT_EQ(item.calls, 1);
  EXPECT_FLOAT_EQ(item.lastDt, 0.25f);
  EXPECT_EQ(registry.itemCount(), 1u);
}

TEST_F(ProcessManagerTest, RemovedAndAddedAgainInOneFrameStaysActiveWithOneEntry) {
  Item item;
  ProcessManager::add(&item);
  ProcessManager::remove(&item);
  ProcessManager::add(&item);
  registry.process(0.1f);
  EXPECT_EQ(item.calls, 1);
  EXPECT_EQ(registry.itemCount(), 1u);
}

TEST(ProcessManagerWalk, RemovalDuringTheWalk) {
  struct Case {
    const char* name;
    bool selfRemoval;
    int firstFrameCalls;
    int laterFrameCalls;
  };
  const Case cases[] = {
      {"each removes itself: both run once, then never", true, 2, 0},
      {"each removes the other: the first to run takes the other out", false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProcessManager local;
    Item a;
    Item b;
    a.onProcess = [&] { ProcessManager::remove(c.selfRemoval ? &a : &b); };
    b.onProcess = [&] { ProcessManager::remove(c.selfRemoval ? &b : &a); };
    ProcessManager::add(&a);
    ProcessManager::add(&b);
    local.process(0.1f);
    // Only the sum is compared, so the result does not depend on which item runs first.
    EXPECT_EQ(a.calls + b.calls, c.firstFrameCalls);
    local.process(0.1f);
    local.process(0.1f);
    // For mutual removal: 1 call in the first frame, then the survivor runs in two more, 1 + 2 * 1
    // = 3.
    EXPECT_EQ(a.calls + b.calls, c.firstFrameCalls + 2 * c.laterFrameCalls);
    EXPECT_EQ(local.itemCount(), static_cast<std::size_t>(c.laterFrameCalls));
  }
}

TEST_F(ProcessManagerTest, ItemAddedDuringTheWalkStartsNextFrame) {
  Item added;
  Item adder;
  Item others[16];
  adder.onProcess = [&] { ProcessManager::add(&added); };
  ProcessManager::add(&adder);
  for (Item& item : others) ProcessManager::add(&item);  // so the adding moves the entries
  registry.process(0.1f);
  EXPECT_EQ(added.calls, 0);
  for (Item& item : others) EXPECT_EQ(item.calls, 1);
  registry.process(0.1f);
  EXPECT_EQ(added.calls, 1);
  // The adder, 16 others and the added item make 18; the adder's second add in frame two creates
  // no duplicate.
  EXPECT_EQ(registry.itemCount(), 18u);
}

TEST_F(ProcessManagerTest, DestroyedItemsAreNeverTouched) {
  auto removed = std::make_unique<Item>();
  auto forgotten = std::make_unique<Item>();
  ProcessManager::add(removed.get());
  ProcessManager::add(forgotten.get());
  ProcessManager::remove(removed.get());
  removed.reset();
  forgotten.reset();       // never removed itself
  registry.process(0.1f);  // would touch freed memory otherwise
  EXPECT_EQ(registry.itemCount(), 0u);
}

TEST_F(ProcessManagerTest, TheWalkAllocatesNothing) {
  Item items[50];
  for (Item& item : items) ProcessManager::add(&item);
  items[3].onProcess = [&] { ProcessManager::remove(&items[3]); };
  std::size_t allocations = 0;
  {
    // Counting starts after the adds and the callback are set up, and ends before the
    // expectations, so only the two walks are measured, one of them with a removal.
    test::CountAllocations counting;
    registry.process(0.1f);
    registry.process(0.1f);
    allocations = counting.count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(registry.itemCount(), 49u);
}

}  // namespace
}  // namespace zarn
