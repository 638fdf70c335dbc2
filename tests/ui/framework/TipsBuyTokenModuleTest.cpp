// The buy-token dialog over a real connection: what it shows for each kind,
// which property changes refresh it, its answers to the server's option
// dialog, and its token cells (a tap uses the item, a drag does not; the
// item messages keep them current).
#include "ui/framework/TipsBuyTokenModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "net/ByteArray.h"
#include "net/MsgManager.h"
#include "net/protocol/CommonHandler.h"
#include "net/protocol/Wire.h"
#include "platform/NodePath.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "support/TransportPoll.h"
#include "tools/loopback/LoopbackServer.h"

namespace zarn {
namespace {

// Sample rows of the item table.
constexpr int kMissionToken = 10101;  // functionId 31
constexpr int kWorldToken = 10102;    // functionId 32
// Belongs to neither token kind, so it must not turn up as a cell in the dialog.
constexpr int kGoldCrate = 10001;
// Message ids: the server sends the first, and the client's requests carry the other two.
constexpr short kShowOption = 511;
constexpr short kSelectOption = 512;
constexpr short kUseItem = 1258;
constexpr int kWaitMs = 3000;

// The bag number is fixed at 1 and has to match the one passed to saveItems() and itemRemove().
CommonItem item(const std::string& uuid, int templateId, int16_t count) {
  CommonItem it;
  it.bag = 1;
  it.uuid = uuid;
  it.templateId = templateId;
  it.count = count;
  return it;
}

// Opens the dialog through the common handler, on top of real player and bag models, with the
// transport connected to a loopback server in the same process. The tests look at both ends: the
// widgets, read by node path, and the requests that reached the server. Changes to the models do
// not show by themselves; a test alters the model and then dispatches the matching event, in that
// order.
class TipsBuyTokenModuleTest : public test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // Dropped before it is loaded, so each test starts from a fresh table.
    ItemTemplate::Destroy();
    ItemTemplate::Init();
    // The dialog picks its pictures by frame name, and the tests compare names only, so bare
    // textures of 40 by 40 are enough.
    for (const char* frameName : {"icon_token_mission.png", "icon_token_world.png"}) {
      auto* texture = new plat::Texture2D();
      texture->autorelease();
      plat::SpriteFrameCache::getInstance()->addSpriteFrame(
          plat::SpriteFrame::create(texture, plat::Rect(0, 0, 40, 40)), frameName);
    }
    // The two kinds get different numbers, 3/10 and 4/20, so a dialog that reads the wrong pair is
    // noticed.
    HumanInfoData& human = player.getMutableHuman();
    human.tokens = 3;
    human.tokenMax = 10;
    human.attackTokens = 4;
    human.attackTokenMax = 20;
    // One mission stack, two world stacks and a crate: the mission dialog must show one cell, the
    // attack dialog two.
    items.saveItems(1, {item("m1", kMissionToken, 2), item("w1", kWorldToken, 5), item("w2", kWorldToken, 1),
                        item("g1", kGoldCrate, 9)});

    transport.registerGCMessages();
    // The server has to listen before the client connects, and its port is asked for only after
    // that.
    ASSERT_TRUE(server.listen());
    transport.setIP("127.0.0.1");
    transport.setPort(server.port());
    ASSERT_TRUE(transport.connect());
    // Switched only once the connection is made; from here on the transport is polled and must not
    // hold up the test.
    transport.setNonBlocking(true);
    ASSERT_TRUE(server.accept(kWaitMs));
  }
  void TearDown() override {
    UiTest::TearDown();
    ItemTemplate::Destroy();
  }

  // Opened by the common handler's option dialog (type 3 is kind 1, 4 kind 2).
  TipsBuyTokenModule* open(int kind, int interval = 3599) {
    CommonHandler::GC_SHOW_OPTION_DLG(kind == 1 ? 3 : 4,
                                      "{\"interval\":" + std::to_string(interval) +
                                          ",\"tokenget\":5,\"needcost\":50,\"buyTimes\":2,\"buyTimesMax\":6}",
                                      "opt-7", "", "");
    // Null when no window opened or when it is of another class, which is why callers assert on
    // the result.
    auto* dialog = dynamic_cast<TipsBuyTokenModule*>(m_modules->getModule(module::kBuyToken));
    // Throws away the sounds made by opening, so a later takeSounds() returns only those of the
    // test's own touches.
    takeSounds();
    return dialog;
  }

  // The ids of the requests received until one of `last` arrives; each
  // request's body is kept in bodies.
  std::vector<short> requestsUntil(short last) {
    std::vector<short> ids;
    bool seen = false;
    // At most 100 pumps of 30 ms each, 3 seconds in all. When the awaited id does not come, the
    // ids gathered so far are returned and the caller's comparison fails.
    for (int i = 0; i < 100 && !seen; ++i) {
      server.pump(kWaitMs / 100);
      for (const loopback::Frame& f : server.received()) {
        ids.push_back(f.id);
        // Bodies pile up over several calls, so a test that waits more than once clears them in
        // between.
        bodies.push_back(f.body);
        // The rest of the batch is still collected after the awaited id is seen, so a surplus
        // request in it makes the list too long and fails the test.
        seen = seen || f.id == last;
      }
      server.clearReceived();
    }
    return ids;
  }
  // Writes the arguments in the given order with writeWire(). The argument type selects the
  // encoding, so callers must pass exact types: a std::string rather than a literal, a short where
  // the message holds one.
  template <typename... Args>
  static std::string bodyOf(const Args&... args) {
    ByteArray out;
    (writeWire(out, args), ...);
    return std::string(out.getData(), out.size());
  }

  // A wrong path and a node that is not a text both give "?", so a comparison fails instead of
  // crashing.
  static std::string textAt(plat::Node* root, const std::string& path) {
    auto* text = dynamic_cast<plat::ui::Text*>(plat::findByPath(root, path));
    return text ? text->getString() : "?";
  }
  static std::string tokenText(TipsBuyTokenModule* dialog) {
    return textAt(dialog->getContentRoot(), "node_token.txt_token");
  }
  std::vector<TipTokenItem*> cells(TipsBuyTokenModule* dialog) const { return dialog->getGrid()->getItems(); }

  PlayerModel player;
  ItemModel items;
  MsgManager transport;
  loopback::LoopbackServer server;
  std::vector<std::string> bodies;
};

TEST_F(TipsBuyTokenModuleTest, AttackTokensShowTheWorldPictureTitleAndCount) {
  TipsBuyTokenModule* dialog = open(TipsBuyTokenModule::kAttackTokens);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getParent(), top());
  plat::Node* root = dialog->getContentRoot();
  auto* button = dynamic_cast<plat::ui::Button*>(plat::findByPath(root, "node_token.img_token"));
  ASSERT_NE(button, nullptr);
  // All three button states use the same picture, so the token does not change its look while
  // pressed.
  EXPECT_EQ(button->getNormalTextureName(), "icon_token_world.png");
  EXPECT_EQ(button->getPressedTextureName(), "icon_token_world.png");
  EXPECT_EQ(button->getDisabledTextureName(), "icon_token_world.png");
  auto* icon = dynamic_cast<plat::ui::ImageView*>(plat::findByPath(root, "icon_token"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getTextureFile(), "icon_token_world.png");
  EXPECT_EQ(textAt(root, "txt_title"), "Buy attack tokens");
  EXPECT_EQ(tokenText(dialog), "4/20");
  EXPECT_EQ(textAt(root, "txt_limit"), "Bought today: 2/6");
  EXPECT_EQ(textAt(root, "txt_buy_num"), "5");
  EXPECT_EQ(textAt(root, "txt_prize"), "50");
  // The two world-token stacks of the bag, in one line of cells.
  ASSERT_EQ(cells(dialog).size(), 2u);
  for (TipTokenItem* cell : cells(dialog)) EXPECT_EQ(cell->getData().item.templateId, kWorldToken);
  EXPECT_EQ(cells(dialog)[1]->getPosition(), plat::Vec2(TipTokenItem::kWidth, 0));
  auto* scroll = dynamic_cast<plat::ui::ScrollView*>(plat::findByPath(root, "scroll_item"));
  ASSERT_NE(scroll, nullptr);
  // The cells must sit in the inner container, the part that moves when the view scrolls.
  EXPECT_EQ(dialog->getGrid()->getParent(), scroll->getInnerContainer());
}

TEST_F(TipsBuyTokenModuleTest, MissionTokensShowTheMissionPictureTitleAndCount) {
  TipsBuyTokenModule* dialog = open(TipsBuyTokenModule::kMissionTokens);
  ASSERT_NE(dialog, nullptr);
  plat::Node* root = dialog->getContentRoot();
  auto* icon = dynamic_cast<plat::ui::ImageView*>(plat::findByPath(root, "icon_token"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getTextureFile(), "icon_token_mission.png");
  EXPECT_EQ(textAt(root, "txt_title"), "Buy");
  EXPECT_EQ(tokenText(dialog), "3/10");
  ASSERT_EQ(cells(dialog).size(), 1u);
  // The name comes from the item table by template id, the count from the stack in the bag.
  EXPECT_EQ(textAt(cells(dialog)[0]->getLayoutNode(), "txt_name"), "Campaign Token");
  EXPECT_EQ(textAt(cells(dialog)[0]->getLayoutNode(), "icon_item.txt_count"), "x2");
}

TEST_F(TipsBuyTokenModuleTest, TheRecoveryIntervalIsShownInWholeMinutes) {
  struct Case {
    int seconds;
    const char* shown;
  };
  // Whole division by 60 drops the remainder: 3599 gives 59, 3600 gives 60, and 59 gives 0.
  for (const Case& c : {Case{3599, "One token every 59 min"}, Case{3600, "One token every 60 min"},
                        Case{59, "One token every 0 min"}}) {
    TipsBuyTokenModule* dialog = open(TipsBuyTokenModule::kMissionTokens, c.seconds);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textAt(dialog->getContentRoot(), "txt_recover_interval"), c.shown);
  }
}

TEST_F(TipsBuyTokenModuleTest, OnlyTheKindsOwnMaskBitRefreshesTheCount) {
  struct Case {
    int kind;
    int mask;
    bool refreshed;
  };
  // Mission tokens react to bit 0x20 and attack tokens to 0x40. 0x61 is 0x40 + 0x20 + 0x01, so the
  // mission bit counts among others, while 0x1f sets every bit below 0x20 and so neither of the
  // two.
  const Case cases[] = {
      {TipsBuyTokenModule::kMissionTokens, 0x20, true}, {TipsBuyTokenModule::kMissionTokens, 0x40, false},
      {TipsBuyTokenModule::kMissionTokens, 0x61, true}, {TipsBuyTokenModule::kAttackTokens, 0x40, true},
      {TipsBuyTokenModule::kAttackTokens, 0x20, false}, {TipsBuyTokenModule::kAttackTokens, 0x1f, false},
  };
  for (const Case& c : cases) {
    // Reset before opening, so each case starts at 1/10 or 1/20 and does not inherit the 9 and 19
    // of the case before.
    player.getMutableHuman() = HumanInfoData{};
    player.getMutableHuman().tokens = 1;
    player.getMutableHuman().tokenMax = 10;
    player.getMutableHuman().attackTokens = 1;
    player.getMutableHuman().attackTokenMax = 20;
    TipsBuyTokenModule* dialog = open(c.kind);
    ASSERT_NE(dialog, nullptr);
    const std::string before = tokenText(dialog);
    // Both counts change, whichever kind is open, so a refresh that reads the wrong one shows up
    // as well. The text may follow only through the event below.
    player.getMutableHuman().tokens = 9;
    player.getMutableHuman().attackTokens = 19;
    ResponderManager::dispatch<kEventPropertyChanged>(c.mask);
    const std::string expected = !c.refreshed                                   ? before
                                 : c.kind == TipsBuyTokenModule::kMissionTokens ? "9/10"
                                                                                : "19/20";
    EXPECT_EQ(tokenText(dialog), expected) << "kind " << c.kind << " mask " << c.mask;
  }
}

TEST_F(TipsBuyTokenModuleTest, YesAndCloseAnswerTheOptionDialogWithoutASoundAndClose) {
  struct Case {
    const char* button;
    const char* answer;
  };
  for (const Case& c : {Case{"btn_yes", "ok"}, Case{"btn_close", "cancel"}}) {
    TipsBuyTokenModule* dialog = open(TipsBuyTokenModule::kAttackTokens);
    ASSERT_NE(dialog, nullptr);
    // Left over from the first button otherwise, and the size check below would fail on the
    // second.
    bodies.clear();
    ASSERT_TRUE(plat::ui::tapWidget(dialog->getContentRoot(), c.button));
    EXPECT_EQ(requestsUntil(kSelectOption), std::vector<short>{kSelectOption}) << c.button;
    ASSERT_EQ(bodies.size(), 1u);
    // The key given on opening comes back with the answer: "opt-7" and then "ok" or "cancel".
    EXPECT_EQ(bodies[0], bodyOf(std::string("opt-7"), std::string(c.answer)));
    EXPECT_TRUE(takeSounds().empty()) << c.button;
    // The window is looked for only after a frame, by which time closing must be complete.
    frame();
    EXPECT_EQ(m_modules->getModule(module::kBuyToken), nullptr) << c.button;
  }
}

TEST_F(TipsBuyTokenModuleTest, ADragOfMoreThanEightPointsOnATokenCellDoesNotUseItASmallerSlipDoes) {
  TipsBuyTokenModule* dialog = open(TipsBuyTokenModule::kAttackTokens);
  ASSERT_NE(dialog, nullptr);
  // The second cell rather than the first, so a tap that used the first stack whatever was touched
  // would send the wrong uuid.
  TipTokenItem* second = cells(dialog)[1];
  const plat::Vec2 centre = plat::ui::worldCentre(plat::findByPath(second->getLayoutNode(), "size"));
  plat::TouchInjector finger;
  // Just over the limit of 8 sideways; the slip below stays just under it, downwards, so both axes
  // are tried.
  finger.drag(centre, centre + plat::Vec2(8.1f, 0));
  EXPECT_TRUE(takeSounds().empty());
  // Within the tolerance a small slip is still a tap.
  finger.drag(centre, centre + plat::Vec2(0, -7.9f));
  EXPECT_EQ(takeSounds().size(), 1u);
  // Anything the longer drag had sent would arrive first.
  EXPECT_EQ(requestsUntil(kUseItem), std::vector<short>{kUseItem});
  ASSERT_EQ(bodies.size(), 1u);
  // The request names the item by bag number and uuid, not by template: both cells share one
  // template.
  EXPECT_EQ(bodies[0], bodyOf(static_cast<short>(1), second->getData().item.uuid));
}

TEST_F(TipsBuyTokenModuleTest, TheLastItemOfAStackUsedUpLeavesTheCellAtZero) {
  TipsBuyTokenModule* dialog = open(TipsBuyTokenModule::kMissionTokens);
  ASSERT_NE(dialog, nullptr);
  // The stack leaves the model first; the dialog learns of it only from the event that follows.
  items.itemRemove(1, 0, "m1");
  // The event carries a single number and no uuid, so the dialog has to find out for itself which
  // cell lost its stack.
  ResponderManager::dispatch<kEventRemoveItem>(1);
  ASSERT_EQ(cells(dialog).size(), 1u);
  // The cell stays in place with its uuid and shows zero, instead of vanishing from the grid.
  EXPECT_EQ(cells(dialog)[0]->getData().item.count, 0);
  EXPECT_EQ(cells(dialog)[0]->getData().item.uuid, "m1");
  EXPECT_EQ(textAt(cells(dialog)[0]->getLayoutNode(), "icon_item.txt_count"), "x0");
}

TEST_F(TipsBuyTokenModuleTest, AnItemUpdateOfTheCellsTemplateShowsTheBagsStack) {
  TipsBuyTokenModule* dialog = open(TipsBuyTokenModule::kMissionTokens);
  ASSERT_NE(dialog, nullptr);
  CommonItem changed = item("m1", kMissionToken, 7);
  // The bag is updated before the event goes out, so the new count is already there when the
  // dialog is told.
  items.itemUpdate(changed);
  ResponderManager::dispatch<kEventItemUpdate>(&changed);
  EXPECT_EQ(cells(dialog)[0]->getData().item.count, 7);
  EXPECT_EQ(textAt(cells(dialog)[0]->getLayoutNode(), "icon_item.txt_count"), "x7");
  // Another template's update leaves the cell as it is.
  CommonItem other = item("g1", kGoldCrate, 1);
  ResponderManager::dispatch<kEventItemUpdate>(&other);
  EXPECT_EQ(cells(dialog)[0]->getData().item.count, 7);
}

TEST_F(TipsBuyTokenModuleTest, TheServersTokenOptionDialogOpensItAndYesAnswersIt) {
  const std::string json =
      R"({"interval": 1800, "tokenget": 3, "needcost": 20, "buyTimes": 1, "buyTimesMax": 4})";
  // The fields follow the order of the handler's arguments: type, JSON, key and two more strings.
  // Type 4 must end up as the attack-token kind.
  ASSERT_TRUE(
      server.sendFrame(kShowOption, bodyOf(4, json, std::string("k-9"), std::string(), std::string())));
  // The handler runs while the transport is polled, so the window appears during this wait and not
  // when the frame is sent.
  ASSERT_TRUE(test::pollTransportUntil(
      transport, [this] { return m_modules->getModule(module::kBuyToken) != nullptr; }, kWaitMs));
  auto* dialog = dynamic_cast<TipsBuyTokenModule*>(m_modules->getModule(module::kBuyToken));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getParent(), top());
  EXPECT_EQ(dialog->getKind(), TipsBuyTokenModule::kAttackTokens);
  EXPECT_EQ(dialog->getKey(), "k-9");
  // 1800 seconds divided by 60 is 30.
  EXPECT_EQ(textAt(dialog->getContentRoot(), "txt_recover_interval"), "One token every 30 min");
  EXPECT_EQ(textAt(dialog->getContentRoot(), "txt_limit"), "Bought today: 1/4");
  ASSERT_TRUE(plat::ui::tapWidget(dialog->getContentRoot(), "btn_yes"));
  EXPECT_EQ(requestsUntil(kSelectOption), std::vector<short>{kSelectOption});
  EXPECT_EQ(bodies[0], bodyOf(std::string("k-9"), std::string("ok")));
}

TEST_F(TipsBuyTokenModuleTest, EventsAfterTheDialogClosedReachNothingThatIsGone) {
  TipsBuyTokenModule* dialog = open(TipsBuyTokenModule::kAttackTokens);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(dialog->getContentRoot(), "btn_close"));
  frame();
  ASSERT_EQ(m_modules->getModule(module::kBuyToken), nullptr);
  // A world token, the template this dialog's cells were showing, so a cell that still listened
  // would react to it.
  CommonItem changed = item("w1", kWorldToken, 3);
  // 0x60 holds the bits of both kinds, so a receiver left behind would try to refresh its text
  // whatever its kind.
  ResponderManager::dispatch<kEventPropertyChanged>(0x60);
  ResponderManager::dispatch<kEventItemUpdate>(&changed);
  ResponderManager::dispatch<kEventRemoveItem>(1);
  // Shows that closing took the dialog off the bus, and not merely that the events happened to do
  // no harm.
  EXPECT_EQ(m_bus->receiverCount(kEventPropertyChanged), 0u);
}

}  // namespace
}  // namespace zarn
