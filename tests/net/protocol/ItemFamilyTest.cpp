// The item family: request bytes, what each reply reads, and what the
// replies do to the item model, the events and the pop-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LangManager.h"
#include "core/ScriptManager.h"
#include "data/ColumnFixture.h"
#include "data/ItemModel.h"
#include "data/RecordBuilders.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/ItemCGMessage.h"
#include "net/protocol/ItemGCMessage.h"
#include "net/protocol/ItemWire.h"
#include "net/protocol/ProtocolFixture.h"
#include "platform/LuaEngine.h"

namespace zarn {
namespace {

using test::EventRecorder;
using test::HexBody;
using test::item;

// The tests feed encoded item replies to the client and compare the item model, the recorded
// events and the pop-up calls with what each reply should cause. SetUp builds a small Lua world of
// one text and two item templates, which the handlers need for names and sub-bags. Replies reach
// the model through ItemModel::Instance, so m_items must be the newest instance while they are
// handled. Updates are stored before their event is raised, and the events are raised even when
// there is no model.
class ItemFamilyTest : public test::ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    m_scripts.init(plat::LuaEngine::getInstance());
    // The script has to run before the text and template loads below, which take their data from
    // these Lua tables. Template 10 supplies the name "Crate" that fills the %s of the tip.
    ASSERT_TRUE(plat::LuaEngine::getInstance()->executeString(
        "Lang = { item_compound_tip = \"%s is ready\" } TemplateData = { " +
        test::table<ItemTemplate>({
            test::row<ItemTemplate>({{"id", "10"}, {"identityTypeId", "1"}, {"name", "\"Crate\""}}),
            test::row<ItemTemplate>({{"id", "22"}, {"identityTypeId", "2"}, {"typeId", "22"}}),
        }) +
        " }"));
    m_lang.init();
    // Drops templates loaded earlier, so that Init starts from the two rows above.
    ItemTemplate::Destroy();
    ItemTemplate::Init();
    ui.install({module::kItemGetAll});
    // Several tests expect no pop-up calls at all, so anything recorded during the setup is
    // discarded.
    ui.calls.clear();
  }
  void TearDown() override {
    ItemTemplate::Destroy();
    // The engine is a shared instance; destroying it keeps this test's Lua tables from reaching
    // the next one.
    plat::LuaEngine::destroyInstance();
    ProtocolTest::TearDown();
  }
  ScriptManager m_scripts;
  LangManager m_lang;
  ItemModel m_items;
};

// "uuid=count" of the CommonItem* an event carries, as the model holds it then.
std::string storedItem(int, va_list args) {
  const CommonItem* sent = va_arg(args, CommonItem*);
  // Looks the item up in the model instead of trusting the event's own copy. If the event were
  // raised before the item was stored, the text would say "none" or show the old count.
  const SItemData* stored = ItemModel::Instance()->getItemByUuid(sent->uuid);
  return sent->uuid + "=" + (stored ? std::to_string(stored->item.count) : "none");
}

TEST_F(ItemFamilyTest, RequestBytes) {
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  // CG_REQ_BAGINFO(2, 5) is 4 + 2 + 2 + 8 = 16 = 0x10 bytes: length, id 0x04E4 = 1252, a short bag
  // and an eight-byte number. In CG_WEAR_EQUIP the -1 fills eight bytes with FF.
  const Case cases[] = {
      {[] { ItemCGMessage::CG_REQ_BAGINFO(2, 5); }, "10 00 00 00 E4 04 02 00 05 00 00 00 00 00 00 00"},
      {[] { ItemCGMessage::CG_USE_ITEM(1, "ab"); }, "0C 00 00 00 EA 04 01 00 02 00 61 62"},
      {[] { ItemCGMessage::CG_SELL_ITEM(3, "z"); }, "0B 00 00 00 EF 04 03 00 01 00 7A"},
      {[] { ItemCGMessage::CG_WEAR_EQUIP(2, -1, "u", 7); },
       "15 00 00 00 F0 04 02 00 FF FF FF FF FF FF FF FF 01 00 75 07 00"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(ItemFamilyTest, WhatEachReplyReads) {
  // One item is 15 bytes: bag 2, the string "a" with its two-byte length, a four-byte template id
  // 0x16 = 22, then the shorts 3, 22 and 9. The replies that carry items reuse it, so a change to
  // the item layout shows up in each of them.
  const std::string one = "02 00 01 00 61 16 00 00 00 03 00 16 00 09 00";
  const std::string oneRead = "{bag=2, uuid=\"a\", templateId=22, count=3, subBag=22, value=9}";
  struct Case {
    short id;
    std::string body;
    std::string read;
  };
  const Case cases[] = {
      {1251, one, "(" + oneRead + ")"},
      {1253, "01 00 2C 01", "(1, 300)"},
      {1254, "01 00 02 00 03 00 00 00 00 00 00 00 04 00 05 00 06 00 00 00 00 00 00 00", "(1, 2, 3, 4, 5, 6)"},
      {1255, "07 00 00 00 00 00 00 00 02 00 90 01 01 00 00 00 " + one, "(7, 2, 400, [" + oneRead + "])"},
      {1257, "03 00 08 00 00 00 00 00 00 00 01 00 78", "(3, 8, \"x\")"},
      {1259, "01 00 00 00 0A 00 00 00 02 00 00 00", "([{key=10, value=2}])"},
      {1265, "01 00 00 00 00 00 00 00 02 00 01 00 61 00 00", "(1, 2, \"a\", \"\")"},
      {1266, "01 00 00 00 " + one, "([" + oneRead + "])"},
      {1267, "0A 00 00 00", "(10)"},
  };
  // Every registered reply needs a row, so adding one to the family without extending the table
  // fails here.
  ASSERT_EQ(ItemGCMessage::messages().size(), std::size(cases));
  for (const Case& c : cases) {
    const GCMessageInfo* info = findGCMessageInfo(c.id);
    ASSERT_NE(info, nullptr) << c.id;
    EXPECT_STREQ(info->family, "ItemGCMessage");
    HexBody body(c.body);
    EXPECT_EQ(info->render(body), c.read) << c.id;
  }
}

TEST_F(ItemFamilyTest, AnUpdateIsStoredBeforeItsEventCarriesIt) {
  EventRecorder events({kEventItemUpdate}, &storedItem);
  EventRecorder changed({kEventItemChanged});
  deliverValues(1251, item(2, "a", 22, 3, 22));
  EXPECT_EQ(events.seen, std::vector<std::string>{"1251|a=3"});
  EXPECT_EQ(changed.seen.size(), 1u);
  // Counts the update, not the quantity: a stack of 3 adds 1.
  EXPECT_EQ(m_items.getNewCount(ItemModel::kNewSub22), 1);
  // A body cut short is dropped before the handler.
  ByteArray full;
  writeWire(full, item(1, "b", 10, 1));
  // One byte is missing from the end, and the reply is dropped whole: nothing is stored from the
  // part that could be read, and no second event appears.
  deliver(1251, HexBody(full, full.size() - 1));
  EXPECT_EQ(m_items.getItemByUuid("b"), nullptr);
  EXPECT_EQ(events.seen.size(), 1u);
}

TEST_F(ItemFamilyTest, ABatchStoresAndRaisesEachItemInTurn) {
  EventRecorder events({kEventItemUpdate}, &storedItem);
  EventRecorder changed({kEventItemChanged});
  // Item "a" comes twice with different counts, which exposes the order of work. If the batch were
  // stored first and announced afterwards, the first event would already read a=5.
  deliverValues(1266, std::vector<CommonItem>{item(1, "a", 10, 1), item(1, "b", 10, 2), item(1, "a", 10, 5)});
  // Each event sees its own item stored, and nothing later yet.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1251|a=1", "1251|b=2", "1251|a=5"}));
  EXPECT_EQ(changed.seen.size(), 3u);
  // Three updates count as three new items although only two stacks exist, because the repeated
  // "a" is counted again.
  EXPECT_EQ(m_items.getNewCount(ItemModel::kNewMain), 3);
}

TEST_F(ItemFamilyTest, BagListsStoreTheirItemsAndCapacity) {
  deliverValues(1255, 0LL, short{2}, short{450},
                std::vector<CommonItem>{item(2, "s", 22, 1, 22), item(2, "t", 22, 1, 40)});
  // Both items name bag 2, but only sub-bag 22 is one the model keeps; "t" with sub-bag 40 is left
  // out without affecting its neighbour or the capacity.
  EXPECT_NE(m_items.getItemByUuid("s"), nullptr);
  EXPECT_EQ(m_items.getItemByUuid("t"), nullptr);
  EXPECT_EQ(m_items.getCapacity(2), 450);
  // Bag 4: nothing stored, no capacity anywhere.
  deliverValues(1255, 0LL, short{4}, short{9}, std::vector<CommonItem>{item(4, "u", 10, 1)});
  EXPECT_EQ(m_items.getItemByUuid("u"), nullptr);
  for (int bag = 1; bag <= 3; ++bag) EXPECT_NE(m_items.getCapacity(bag), 9) << bag;
  // Unlike a single update, a bag list does not mark its items as new, although "s" was stored in
  // this sub-bag.
  EXPECT_EQ(m_items.getNewCount(ItemModel::kNewSub22), 0);
}

TEST_F(ItemFamilyTest, CapacityChangesAndRemovalsAreAnnounced) {
  EventRecorder events({kEventResetCapacity, kEventRemoveItem}, [](int id, va_list args) {
    return id == kEventRemoveItem ? std::to_string(va_arg(args, int)) : std::string();
  });
  deliverValues(1253, short{3}, short{120});
  // There is no bag 5 to resize, yet the capacity event is still raised, hence the two 1253
  // entries below.
  deliverValues(1253, short{5}, short{121});
  EXPECT_EQ(m_items.getCapacity(3), 120);
  m_items.saveItems(1, {item(1, "gone", 10, 1)});
  deliverValues(1257, short{1}, 0LL, std::string("gone"));
  EXPECT_EQ(m_items.getItemByUuid("gone"), nullptr);
  // The 1 after 1257 is the bag the item was removed from. Saving the item directly in the model
  // adds no entry of its own.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1253", "1253", "1257|1"}));
}

TEST_F(ItemFamilyTest, WhatAnItemUseGaveOpensThePopUpUnlessEmpty) {
  deliverValues(1259, std::vector<KeyValuePairIntData>{});
  EXPECT_TRUE(ui.calls.empty());
  KeyValuePairIntData pair;
  pair.key = 10;
  pair.value = 2;
  deliverValues(1259, std::vector<KeyValuePairIntData>{pair});
  EXPECT_EQ(ui.calls, std::vector<std::string>{"getAll|10x2"});
}

TEST_F(ItemFamilyTest, ACompoundedItemIsAnnouncedByName) {
  // No template has id 999, so there is no name to show and no pop-up opens.
  deliverValues(1267, 999);
  EXPECT_TRUE(ui.calls.empty());
  deliverValues(1267, 10);
  EXPECT_EQ(ui.calls, std::vector<std::string>{"questFinish|Crate is ready|1"});
}

TEST_F(ItemFamilyTest, RepliesWithoutAModelOnlyRaiseTheirEvents) {
  EventRecorder events({kEventItemUpdate, kEventResetCapacity, kEventRemoveItem});
  {
    // Creating a second model makes it the current instance. Its destruction leaves the instance
    // null and does not bring m_items back, which is the state the replies below must cope with.
    ItemModel gone;  // the newest instance, gone at the end of the scope
  }
  ASSERT_EQ(ItemModel::Instance(), nullptr);
  deliverValues(1251, item(1, "a", 10, 1));
  deliverValues(1253, short{1}, short{2});
  deliverValues(1255, 0LL, short{1}, short{2}, std::vector<CommonItem>{item(1, "a", 10, 1)});
  deliverValues(1257, short{2}, 0LL, std::string("a"));
  deliverValues(1266, std::vector<CommonItem>{item(1, "b", 10, 1)});
  // All five replies must get through without a model to write to, and they leave four events of
  // the recorded kinds in total.
  EXPECT_EQ(events.seen.size(), 4u);
}

}  // namespace
}  // namespace zarn
