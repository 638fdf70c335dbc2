// The client's transport, item handlers and item model against the loopback
// game server on 127.0.0.1: the bags arrive with their capacities, and an
// item use comes back as the changed stack and what it gave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ItemModel.h"
#include "data/RecordBuilders.h"
#include "net/protocol/GameServerFixture.h"
#include "net/protocol/ItemCGMessage.h"
#include "tools/loopback/ItemReplies.h"

namespace zarn {
namespace {

using test::EventRecorder;
using test::item;

class ItemE2ETest : public test::GameServerTest {
protected:
  void SetUp() override {
    GameServerTest::SetUp();
    ui.install({module::kItemGetAll});
    state.playerId = 0x1001;
    state.bags[1] = {item(1, "crate", 10001, 2), item(1, "manual", 40001, 5)};
    state.bags[2] = {item(2, "speed", 20001, 3, 21), item(2, "shield", 20002, 1, 22)};
    state.bags[3] = {item(3, "part", 30002, 12)};
    state.capacities[2] = 150;
    KeyValuePairIntData gold;
    gold.key = 3;
    gold.value = 5000;
    state.useGives[10001] = {gold};
    loopback::installItemReplies(peer, state);
  }
  void fetchBags() {
    for (short bag = 1; bag <= 3; ++bag) ItemCGMessage::CG_REQ_BAGINFO(bag, 0);
    ASSERT_TRUE(runUntil([&] { return items.getItemByUuid("part") != nullptr; }));
  }

  ItemModel items;
  loopback::ItemServerState state;
  // What the items-received window was handed, a line per opening.
  test::ShownLines received{ui, "getAll|"};
};

TEST_F(ItemE2ETest, TheBagsArriveOverTheSocketWithTheirCapacities) {
  connectToGame();
  fetchBags();
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{1252, 1252, 1252}));
  EXPECT_EQ(items.getMainBag().size(), 2u);
  EXPECT_EQ(items.getSubBag(21)->count("speed"), 1u);
  EXPECT_EQ(items.getSubBag(22)->count("shield"), 1u);
  EXPECT_EQ(items.getItemByUuid("part")->item.count, 12);
  EXPECT_EQ(items.getCapacity(1), 300);
  EXPECT_EQ(items.getCapacity(2), 150);

  EventRecorder capacity({kEventResetCapacity});
  loopback::pushBagCapacity(peer, state, 1, 350);
  ASSERT_TRUE(runUntil([&] { return !capacity.seen.empty(); }));
  EXPECT_EQ(items.getCapacity(1), 350);
  EXPECT_TRUE(peer.sendsOk());
}

TEST_F(ItemE2ETest, UsingAnItemRoundTrips) {
  connectToGame();
  fetchBags();
  EventRecorder events({kEventItemUpdate, kEventRemoveItem});

  ItemCGMessage::CG_USE_ITEM(1, "crate");
  ASSERT_TRUE(runUntil([&] { return !received.empty(); }));
  EXPECT_EQ(events.seen, std::vector<std::string>{"1251"});
  EXPECT_EQ(items.getItemByUuid("crate")->item.count, 1);
  EXPECT_EQ(received, std::vector<std::string>{"3x5000"});

  // The last one: the stack goes.
  ItemCGMessage::CG_USE_ITEM(1, "crate");
  ASSERT_TRUE(runUntil([&] { return received.size() == 2; }));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1251", "1257"}));
  EXPECT_EQ(items.getItemByUuid("crate"), nullptr);
  EXPECT_EQ(state.used, (std::vector<std::string>{"crate", "crate"}));
  EXPECT_TRUE(peer.sendsOk());
}

}  // namespace
}  // namespace zarn
