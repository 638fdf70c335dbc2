/*
 * Drives the event bus through its static add, remove and dispatch, and through the instance that
 * the fixture rebuilds for each test. Receiver is the common probe: it subscribes to the ids it
 * was built with, counts its calls, and runs a hook that can add, remove, nest or destroy while
 * the bus is walking its receivers. A removal only marks an entry, and a later dispatch of that id
 * erases it, so several tests dispatch once more before they read receiverCount. ArgsReceiver
 * checks the other half of the contract, that variadic arguments come out as the event declared
 * them.
 */
#include "core/ResponderManager.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CountingNew.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace zarn {

// The bus's own test events; the game's are in core/Events.h.
struct BusTestRecord {
  int code;
};
ZARN_EVENT(kEventBusOne, 1);
ZARN_EVENT(kEventBusTwo, 2);
ZARN_EVENT(kEventBusThree, 3);
// Not in the id list of any receiver here, so dispatching it takes the path where the bus has
// nobody to call.
ZARN_EVENT(kEventBusUnheard, 99);
// Must stay inside 1000 to 1199, the block of ids that the table growth test subscribes to;
// outside it the last count in that test would not rise.
ZARN_EVENT(kEventBusFar, 1100);
ZARN_EVENT(kEventBusNone, 11);
ZARN_EVENT(kEventBusInt, 12, int);
ZARN_EVENT(kEventBusInt64, 13, long long);
ZARN_EVENT(kEventBusIntInt64, 14, int, long long);
ZARN_EVENT(kEventBusInt64Text, 15, long long, const char*);
ZARN_EVENT(kEventBusInt64TextText, 16, long long, const char*, const char*);
ZARN_EVENT(kEventBusRecord, 17, const BusTestRecord*);
ZARN_EVENT(kEventBusDouble, 18, double);

namespace {

// Nothing in the receiver is used after the hook returns, and the counters are bumped before it
// starts, so a nested dispatch already sees the outer call counted.
class Receiver : public IResponder {
public:
  // The default of id 1 is what lets a test declare a plain array of receivers. In the initialiser
  // the inner name is the parameter, which hides the member of the same name.
  explicit Receiver(std::vector<int> ids = {1}) : ids(std::move(ids)) {}

  void listResponder() override {
    // Counts how often the bus asks for the ids, which is how tests tell a kept list from one that
    // is asked for again.
    ++listCalls;
    m_responderIds = ids;
  }
  void handleResponder(int id, ...) override {
    ++calls;
    lastId = id;
    if (onEvent) onEvent(id);
  }

  std::vector<int> ids;
  int calls = 0;
  int listCalls = 0;
  int lastId = 0;
  // Empty unless a test sets it, hence the check before the call. Hooks mostly capture test locals
  // by reference, so those must outlive the last dispatch that can reach the receiver.
  std::function<void(int)> onEvent;
};

// Gives lambdas without captures a way to the instance, since they cannot see the fixture's
// member. The result is null when no bus exists, so call it only while one does.
ResponderManager* theBus() { return ResponderManager::Instance(); }

class ResponderManagerTest : public ::testing::Test {
protected:
  // The bus is a fixture member and so outlives the locals of a test body: receivers left
  // registered are destroyed while it still exists.
  void SetUp() override { bus = std::make_unique<ResponderManager>(); }
  std::unique_ptr<ResponderManager> bus;
};

// A plain TEST, because the fixture would already have built a bus and the first assertion would
// fail.
TEST(ResponderManagerNoBus, EverythingIsANoOpBeforeTheBusExists) {
  ASSERT_EQ(ResponderManager::Instance(), nullptr);
  Receiver r;
  ResponderManager::add(&r);
  ResponderManager::dispatch<kEventBusOne>();
  ResponderManager::dispatch<kEventBusInt>(5);
  ResponderManager::remove(&r);
  EXPECT_EQ(r.calls, 0);
  // Without a bus, add does not even ask the receiver for its ids.
  EXPECT_EQ(r.listCalls, 0);

  // The early add was dropped, not queued.
  ResponderManager bus;
  ResponderManager::dispatch<kEventBusOne>();
  EXPECT_EQ(r.calls, 0);
}

TEST_F(ResponderManagerTest, InstanceIsTheBusUntilItGoes) {
  EXPECT_EQ(ResponderManager::Instance(), bus.get());
  // Destroying the bus must clear the static pointer too, or later static calls would reach a dead
  // object.
  bus.reset();
  EXPECT_EQ(ResponderManager::Instance(), nullptr);
}

TEST_F(ResponderManagerTest, DispatchReachesOnlyReceiversOfThatId) {
  Receiver a({1, 2});
  Receiver b({2});
  ResponderManager::add(&a);
  ResponderManager::add(&b);
  ResponderManager::dispatch<kEventBusThree>();  // nobody listens
  EXPECT_EQ(a.calls + b.calls, 0);
  ResponderManager::dispatch<kEventBusOne>();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 0);
  ResponderManager::dispatch<kEventBusTwo>();
  // Receiver a hears both ids, so its total is 1 from the first event plus 1 from the second,
  // while b gets only the second.
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(b.lastId, 2);
}

TEST_F(ResponderManagerTest, AddingTwiceOrReAddingKeepsOneEntry) {
  Receiver r({1});
  ResponderManager::add(&r);
  ResponderManager::add(&r);
  EXPECT_EQ(bus->receiverCount(1), 1u);
  ResponderManager::dispatch<kEventBusOne>();
  EXPECT_EQ(r.calls, 1);

  ResponderManager::remove(&r);
  // The removed entry is still in the list at this point, as no dispatch has erased it. Adding
  // again has to revive that entry: a second one would make the count 2 and deliver the event
  // twice.
  ResponderManager::add(&r);
  EXPECT_EQ(bus->receiverCount(1), 1u);
  ResponderManager::dispatch<kEventBusOne>();
  EXPECT_EQ(r.calls, 2);
  EXPECT_EQ(r.listCalls, 1);  // the list is built once
}

TEST_F(ResponderManagerTest, RemovedReceiverIsErasedByTheNextDispatchAndNeverCalled) {
  Receiver r({1, 2});
  ResponderManager::add(&r);
  ResponderManager::remove(&r);
  // receiverCount includes entries that are marked as removed but not yet erased.
  EXPECT_EQ(bus->receiverCount(1), 1u);  // only marked
  ResponderManager::dispatch<kEventBusOne>();
  EXPECT_EQ(r.calls, 0);
  EXPECT_EQ(bus->receiverCount(1), 0u);
  EXPECT_EQ(bus->receiverCount(2), 1u);  // id 2 has not been dispatched yet
  ResponderManager::dispatch<kEventBusTwo>();
  EXPECT_EQ(bus->receiverCount(2), 0u);
  EXPECT_EQ(r.calls, 0);
}

// Covers both ways a receiver can die: removed first and then freed while its marked entry is
// still listed, and freed with no removal at all.
TEST_F(ResponderManagerTest, DestroyedReceiversAreNeverCalled) {
  auto removed = std::make_unique<Receiver>(std::vector<int>{1});
  auto forgotten = std::make_unique<Receiver>(std::vector<int>{1});
  ResponderManager::add(removed.get());
  ResponderManager::add(forgotten.get());
  ResponderManager::remove(removed.get());
  removed.reset();
  forgotten.reset();              // never removed itself
  ResponderManager::dispatch<kEventBusOne>();  // would touch freed memory otherwise
  EXPECT_EQ(bus->receiverCount(1), 0u);
}

TEST_F(ResponderManagerTest, ReceiverWithoutIdsIsNeverCalledAndAskedAgain) {
  Receiver r(std::vector<int>{});
  ResponderManager::add(&r);
  ResponderManager::remove(&r);
  ResponderManager::add(&r);
  ResponderManager::dispatch<kEventBusOne>();
  EXPECT_EQ(r.calls, 0);
  // The two adds and the one remove each ask once, giving 3. An empty list is not taken as already
  // built, unlike a list with ids, which is asked for once.
  EXPECT_EQ(r.listCalls, 3);
  // Null is accepted by both calls and has no effect that a caller must guard against.
  ResponderManager::add(nullptr);
  ResponderManager::remove(nullptr);
}

TEST_F(ResponderManagerTest, RemovalDuringTheWalk) {
  struct Case {
    const char* name;
    bool selfRemoval;
  };
  // Both cases share one bus, so each must leave the list of id 1 empty for the next. The hooks
  // hold the case by reference, which is fine because they die within the same iteration.
  for (const Case& c : {Case{"each removes itself", true}, Case{"each removes the other", false}}) {
    SCOPED_TRACE(c.name);
    Receiver a({1});
    Receiver b({1});
    a.onEvent = [&](int) { ResponderManager::remove(c.selfRemoval ? &a : &b); };
    b.onEvent = [&](int) { ResponderManager::remove(c.selfRemoval ? &b : &a); };
    ResponderManager::add(&a);
    ResponderManager::add(&b);

    ResponderManager::dispatch<kEventBusOne>();
    // Whoever runs first takes the other out when removing the other.
    EXPECT_EQ(a.calls + b.calls, c.selfRemoval ? 2 : 1);
    // Kept so that the checks after the second dispatch count only what that dispatch added:
    // nothing for self removal, one call for the survivor.
    const int first = a.calls + b.calls;
    ResponderManager::dispatch<kEventBusOne>();
    const std::size_t left = bus->receiverCount(1);
    if (c.selfRemoval) {
      EXPECT_EQ(a.calls + b.calls, first);
      EXPECT_EQ(left, 0u);
    } else {
      // The survivor runs again and removes the already removed one.
      EXPECT_EQ(a.calls + b.calls, first + 1);
      EXPECT_EQ(left, 1u);
    }
    ResponderManager::remove(&a);
    ResponderManager::remove(&b);
    // Erases the entries just marked, before the two receivers go out of scope and the next case
    // counts from zero.
    ResponderManager::dispatch<kEventBusOne>();
  }
}

// An engine node on the bus, counted; it drops its last reference in its
// own handler and then writes to itself.
class NodeReceiver : public plat::Node, public IResponder {
public:
  NodeReceiver() { ++alive; }
  // The counters are static because the test reads them after the object is gone.
  ~NodeReceiver() override { --alive; }
  void listResponder() override { m_responderIds = {1}; }
  void handleResponder(int, ...) override {
    release();
    // Reads 1 only if something besides the creator's reference keeps the node alive during the
    // call. The increment of the member below touches the object itself, so its memory must still
    // be valid.
    aliveInHandler = alive;
    ++calls;
  }
  int calls = 0;
  static inline int alive = 0;
  // Starts at -1 so that a handler that did not run is distinct from 0, which would mean the node
  // died inside its own handler.
  static inline int aliveInHandler = -1;
};

TEST_F(ResponderManagerTest, ANodeReleasedInItsOwnHandlerLivesUntilTheHandlerReturns) {
  NodeReceiver::alive = 0;
  // Not deleted here: the release in the handler gives up the creator's reference, and the node
  // goes once the bus has finished the call.
  auto* node = new NodeReceiver();
  Receiver after({1});
  ResponderManager::add(node);
  ResponderManager::add(&after);
  ResponderManager::dispatch<kEventBusOne>();
  EXPECT_EQ(NodeReceiver::aliveInHandler, 1);
  EXPECT_EQ(NodeReceiver::alive, 0);
  EXPECT_EQ(after.calls, 1) << "the walk goes on past the freed node";
  ResponderManager::dispatch<kEventBusOne>();
  // Only the plain receiver is left; the entry of the freed node is gone after the second
  // dispatch.
  EXPECT_EQ(bus->receiverCount(1), 1u);
}

// A model has no reference count: freeing one while a walk of its id runs
// is a fault the bus names (and stops on in a debug build).
TEST_F(ResponderManagerTest, AReceiverThatIsNotANodeFreedDuringAWalkIsReported) {
  plat::LogCapture log;
  auto doomed = std::make_unique<Receiver>(std::vector<int>{1});
  Receiver killer({1});
  // Frees the other receiver while the bus is inside its walk of id 1, the one moment when a
  // destruction is reported.
  killer.onEvent = [&](int) { doomed.reset(); };
  ResponderManager::add(&killer);
  ResponderManager::add(doomed.get());
#ifdef NDEBUG
  ResponderManager::dispatch<kEventBusOne>();
  EXPECT_TRUE(log.contains("[ResponderManager] a receiver of 1 that is not a node was destroyed during a dispatch"));
  // In a release build the walk carries on and drops the dead entry, leaving only the killer.
  EXPECT_EQ(bus->receiverCount(1), 1u);
#else
  // The death test runs its statement in a child process, so the hook does not free the receiver
  // in this process and the rest of the test goes on with the bus unchanged.
  EXPECT_DEATH(ResponderManager::dispatch<kEventBusOne>(), "not a node");
#endif
  // Outside a walk, freeing one is quiet.
  log.clear();
  auto quiet = std::make_unique<Receiver>(std::vector<int>{1});
  ResponderManager::add(quiet.get());
  quiet.reset();
  EXPECT_TRUE(log.lines().empty());
  ResponderManager::remove(&killer);
}

TEST_F(ResponderManagerTest, ReceiverAddedDuringTheWalkWaitsForTheNextDispatch) {
  // The new one also listens to many fresh ids, so the table grows mid-walk.
  std::vector<int> ids{1};
  // Adds 200 ids to the first one, 201 in all, so the add made inside the handler has to create
  // many new lists while one is being walked.
  for (int id = 1000; id < 1200; ++id) ids.push_back(id);
  Receiver opened(ids);
  Receiver opener({1});
  opener.onEvent = [&](int) { ResponderManager::add(&opened); };
  // Eight more receivers make it likely that entries are still waiting when the table grows; each
  // must get exactly one call.
  Receiver others[8];
  ResponderManager::add(&opener);
  for (Receiver& r : others) ResponderManager::add(&r);

  ResponderManager::dispatch<kEventBusOne>();
  EXPECT_EQ(opened.calls, 0);
  for (Receiver& r : others) EXPECT_EQ(r.calls, 1);
  ResponderManager::dispatch<kEventBusOne>();
  // The opener adds the same receiver again during this dispatch, which changes nothing as it is
  // already listed, so it is called once.
  EXPECT_EQ(opened.calls, 1);
  // Shows that an id registered during the walk works afterwards, not just the id that was being
  // walked.
  ResponderManager::dispatch<kEventBusFar>();
  EXPECT_EQ(opened.calls, 2);
}

TEST_F(ResponderManagerTest, NestedDispatchOfTheSameIdKeepsTheOuterWalkValid) {
  Receiver nester({1});
  Receiver leaver({1});
  Receiver stayer({1});
  int depth = 0;
  nester.onEvent = [&](int) {
    // Stops the recursion: the nested walk calls this receiver again, and without the check it
    // would dispatch without end.
    if (depth > 0) return;
    ++depth;
    ResponderManager::dispatch<kEventBusOne>();
    --depth;
  };
  leaver.onEvent = [&](int) { ResponderManager::remove(&leaver); };
  ResponderManager::add(&nester);
  ResponderManager::add(&leaver);
  ResponderManager::add(&stayer);

  ResponderManager::dispatch<kEventBusOne>();
  // Whatever the order: each walk calls each active receiver once.
  EXPECT_EQ(nester.calls, 2);
  // The first walk to reach the leaver marks it, and the other must then skip it. The others are
  // called in both walks, hence 2 each.
  EXPECT_EQ(leaver.calls, 1);
  EXPECT_EQ(stayer.calls, 2);
  EXPECT_EQ(bus->receiverCount(1), 2u);
}

// Renders what each event carried, read back the way receivers read it.
class ArgsReceiver : public IResponder {
public:
  void listResponder() override {
    // The event constants serve as plain ids here and as case labels below, so an event added to
    // the switch must be listed here too or it will not arrive.
    m_responderIds = {kEventBusNone,      kEventBusInt,           kEventBusInt64,  kEventBusIntInt64,
                      kEventBusInt64Text, kEventBusInt64TextText, kEventBusRecord, kEventBusDouble};
  }
  void handleResponder(int id, ...) override {
    va_list ap;
    // The arguments carry no type information of their own, so each case has to read exactly the
    // types its event declares, in order. Cases leave with break, not return, so that va_end is
    // reached.
    va_start(ap, id);
    switch (id) {
      case kEventBusNone:
        text = "none";
        break;
      case kEventBusInt: {
        // Some cases unpack with eventArgs and others fill variables through readEvent, so both
        // ways of reading are covered.
        auto [a] = eventArgs<kEventBusInt>(ap);
        text = std::to_string(a);
        break;
      }
      case kEventBusInt64: {
        long long a = 0;
        readEvent<kEventBusInt64>(ap, a);
        text = std::to_string(a);
        break;
      }
      case kEventBusIntInt64: {
        auto [a, b] = eventArgs<kEventBusIntInt64>(ap);
        text = std::to_string(a) + "," + std::to_string(b);
        break;
      }
      case kEventBusInt64Text: {
        long long a = 0;
        const char* b = nullptr;
        readEvent<kEventBusInt64Text>(ap, a, b);
        text = std::to_string(a) + "," + b;
        break;
      }
      case kEventBusInt64TextText: {
        auto [a, b, c] = eventArgs<kEventBusInt64TextText>(ap);
        text = std::to_string(a) + "," + b + "," + c;
        break;
      }
      case kEventBusRecord: {
        const BusTestRecord* record = nullptr;
        readEvent<kEventBusRecord>(ap, record);
        // Only the pointer travels through the bus; the record must stay alive until the dispatch
        // returns.
        text = std::to_string(record->code);
        break;
      }
      case kEventBusDouble: {
        double a = 0;
        readEvent<kEventBusDouble>(ap, a);
        text = std::to_string(a);
        break;
      }
    }
    va_end(ap);
  }
  std::string text;
};

TEST_F(ResponderManagerTest, ArgumentsArriveInOrderAndWidth) {
  ArgsReceiver r;
  ResponderManager::add(&r);
  const BusTestRecord record{42};
  // Too wide for 32 bits, so a lost upper half would show: 0x12 times 2^32 plus 0x3456789A is
  // 78187493530, whereas the low half alone is 878082202.
  const long long big = 0x123456789ALL;
  const int64_t bigAsInt64 = -0x123456789AL;  // long on this host: goes out as long long
  struct Case {
    std::function<void()> dispatch;
    const char* expected;
  };
  // Mixes the static dispatch with dispatchResponder on the instance, which must carry arguments
  // alike. The last row passes a float to a double event; 1.5 is exact in both, and to_string
  // prints six decimals.
  const Case cases[] = {
      {[] { ResponderManager::dispatch<kEventBusNone>(); }, "none"},
      {[] { theBus()->dispatchResponder<kEventBusNone>(); }, "none"},
      {[] { ResponderManager::dispatch<kEventBusInt>(-7); }, "-7"},
      {[] { theBus()->dispatchResponder<kEventBusInt>(110000); }, "110000"},
      {[&] { ResponderManager::dispatch<kEventBusInt64>(big); }, "78187493530"},
      {[&] { theBus()->dispatchResponder<kEventBusInt64>(bigAsInt64); }, "-78187493530"},
      {[&] { ResponderManager::dispatch<kEventBusInt64>(bigAsInt64); }, "-78187493530"},
      {[&] { theBus()->dispatchResponder<kEventBusIntInt64>(3, big); }, "3,78187493530"},
      {[&] { ResponderManager::dispatch<kEventBusInt64Text>(big, "name"); }, "78187493530,name"},
      {[&] { theBus()->dispatchResponder<kEventBusInt64Text>(1, "x"); }, "1,x"},
      {[&] { theBus()->dispatchResponder<kEventBusInt64TextText>(9, "a", "b"); }, "9,a,b"},
      {[&] { theBus()->dispatchResponder<kEventBusRecord>(&record); }, "42"},
      {[&] { ResponderManager::dispatch<kEventBusDouble>(1.5f); }, "1.500000"},
  };
  for (const Case& c : cases) {
    // Some neighbouring rows expect the same text, so without clearing it an event that did not
    // arrive would pass on the previous result.
    r.text.clear();
    c.dispatch();
    EXPECT_EQ(r.text, c.expected);
  }
  ResponderManager::remove(&r);
}

TEST_F(ResponderManagerTest, DispatchAllocatesNothing) {
  // The counter itself works.
  {
    // Proves that the counter notices allocations; otherwise the zero expected at the end would
    // mean nothing.
    test::CountAllocations counting;
    auto p = std::make_unique<std::vector<int>>(10);
    EXPECT_GE(counting.count(), 1u);
  }

  std::vector<std::unique_ptr<Receiver>> receivers;
  for (int i = 0; i < 100; ++i)
    receivers.push_back(std::make_unique<Receiver>(std::vector<int>{
        kEventBusOne, kEventBusInt, kEventBusInt64, kEventBusInt64TextText, kEventBusRecord}));
  // Registration may allocate, so all of it happens before the counting scope opens.
  for (auto& r : receivers) ResponderManager::add(r.get());
  // Some leave during the walk, one nests a dispatch of the same id.
  for (int i = 0; i < 100; i += 10) {
    Receiver* r = receivers[static_cast<std::size_t>(i)].get();
    // Set on receivers 0, 10, 20 and so on up to 90, ten in all.
    r->onEvent = [r](int) { ResponderManager::remove(r); };
  }
  int depth = 0;
  receivers[5]->onEvent = [&depth](int id) {
    // The depth rises on every call and falls on every call, whether or not it dispatches. For id
    // 1 it goes 0 to 1, the nested walk takes it to 2 and back to 1, then it returns to 0, so only
    // the outer call nests.
    if (depth++ == 0 && id == kEventBusOne) ResponderManager::dispatch<kEventBusOne>();
    --depth;
  };
  ResponderManager::remove(receivers[7].get());
  const BusTestRecord record{1};

  std::size_t allocations = 0;
  {
    test::CountAllocations counting;
    ResponderManager::dispatch<kEventBusOne>();
    ResponderManager::dispatch<kEventBusInt>(5);
    ResponderManager::dispatch<kEventBusInt64>(1LL << 40);
    bus->dispatchResponder<kEventBusInt64TextText>(7, "a", "b");
    bus->dispatchResponder<kEventBusRecord>(&record);
    ResponderManager::dispatch<kEventBusUnheard>();
    // Read inside the scope and checked after it, so nothing the test macros allocate is counted.
    allocations = counting.count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(bus->receiverCount(1), 89u);  // 10 left during the walk, one before it
  for (auto& r : receivers) ResponderManager::remove(r.get());
}

}  // namespace
}  // namespace zarn
