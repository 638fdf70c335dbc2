// The chat window through the registry: which tab shows which scope, the
// draw queue and its cap, the pooled cells, a tap against a drag, cards
// only for other unblocked players, the private target and the input
// rules, with the requests read back off the wire.
#include "ui/social/ChatModule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "SocialFixture.h"
#include "net/protocol/ChatCGMessage.h"
#include "net/protocol/HumanCGMessage.h"
#include "platform/ui/Text.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/social/ChatItem.h"
#include "tools/host/RoadPlayer.h"
#include "ui/social/ChatPlayerInfoView.h"

namespace zarn {
namespace {

constexpr long long kAmy = 7;
constexpr long long kBob = 8;

class ChatModuleTest : public test::SocialTest {
protected:
  ChatModule* open() {
    auto* window = m_modules->getModule<ChatModule>(module::kChat);
    if (!window) window = dynamic_cast<ChatModule*>(m_modules->showModule(module::kChat));
    frames();
    return window;
  }

  void push(int scope, long long sender, const std::string& text) {
    chat.saveChatMsg(scope, 0, sender, sender == kSelfId ? "Rex" : "Amy", 0, text, 0, "", 1700000000000LL);
  }

  static std::vector<std::string> shown(const ChatModule* window) {
    std::vector<std::string> out;
    for (const ChatItem* item : window->shownItems()) out.push_back(item->getMsg().text);
    return out;
  }

  std::string label(const ChatModule* window, const char* path) {
    auto* node = DisplayUtil::GetChildAs<plat::ui::Text>(window->getChatView(), path);
    return node ? node->getString() : "<none>";
  }

  // Types into the input as a player does: the box opens over the label,
  // takes the text and hands it back when editing ends.
  static void type(ChatModule* window, const std::string& typed) {
    plat::ui::EditBox* box = window->getEditBox();
    box->openKeyboard();
    box->insertText(typed);
    box->closeKeyboard();
  }

  static plat::Vec2 leftHalfOf(const ChatItem* item) { return item->convertToWorldSpace(plat::Vec2(60, -50)); }

  ChatPlayerInfoView* card() { return findOn<ChatPlayerInfoView>(LayerManager::PanelLayer()); }
};

TEST_F(ChatModuleTest, EachTabShowsTheScopesItAdmits) {
  push(kChatScopeAll, kAmy, "world");
  push(kChatScopeAlliance, kAmy, "alliance");
  push(kChatScopeGuild, kAmy, "guild");
  push(kChatScopePrivate, kAmy, "private");
  ChatModule* window = open();
  ASSERT_NE(window, nullptr);
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {1, {"world", "alliance", "guild", "private"}},
      {2, {"alliance", "guild"}},
      {3, {"guild"}},
      {4, {"private"}},
  };
  for (const auto& [tab, lines] : cases) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    window->showTab(tab);
    frames();
    EXPECT_EQ(shown(window), lines);
  }
  window->showTab(1);
  EXPECT_EQ(label(window, "txt_scope"), text("chat_scope_world_title"));
}

TEST_F(ChatModuleTest, ALiveLineIsDrawnOnlyWhereItsScopeIsAdmitted) {
  ChatModule* window = open();
  push(kChatScopePrivate, kAmy, "psst");
  frames();
  EXPECT_EQ(shown(window), std::vector<std::string>{"psst"});
  window->showTab(4);
  frames();
  push(kChatScopeAll, kAmy, "hello all");
  frames();
  EXPECT_EQ(shown(window), std::vector<std::string>{"psst"});
  window->showTab(2);
  push(kChatScopeGuild, kAmy, "guild line");
  frames(2);
  EXPECT_EQ(shown(window), std::vector<std::string>{"guild line"});
}

TEST_F(ChatModuleTest, LaterLinesComeOneAFrameAndTheThirtiethDropsTheFiveOldest) {
  ChatModule* window = open();
  // The opening's draw-all waits for the first line that comes.
  push(kChatScopeAll, kAmy, "l0");
  frames();
  for (int i = 1; i < 3; ++i) push(kChatScopeAll, kAmy, "l" + std::to_string(i));
  EXPECT_EQ(window->queuedCount(), 2u);
  frames();
  EXPECT_EQ(shown(window).size(), 2u);
  frames();
  EXPECT_EQ(shown(window).size(), 3u);
  for (int i = 3; i < 29; ++i) {
    push(kChatScopeAll, kAmy, "l" + std::to_string(i));
    frames();
  }
  ASSERT_EQ(shown(window).size(), 29u);
  push(kChatScopeAll, kAmy, "l29");
  frames();
  const std::vector<std::string> lines = shown(window);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines.front(), "l5");
  EXPECT_EQ(lines.back(), "l29");
  // Re-stacked from the top, one cell height apart.
  EXPECT_FLOAT_EQ(window->shownItems().front()->getPositionY(), 0);
  EXPECT_FLOAT_EQ(window->shownItems().back()->getPositionY(), -24 * ChatItem::kHeight);
}

TEST_F(ChatModuleTest, ATabSwitchDrawsTheStoredListInOneFrame) {
  for (int i = 0; i < 30; ++i) push(kChatScopeAll, kAmy, "m" + std::to_string(i));
  ChatModule* window = open();
  EXPECT_EQ(shown(window).size(), 25u);
  EXPECT_EQ(window->queuedCount(), 0u);
}

TEST_F(ChatModuleTest, CellsArePooledByLayoutAndNeverOutnumberTheCap) {
  ChatModule* window = open();
  for (int i = 0; i < 200; ++i) {
    push(kChatScopeAll, i % 3 ? kAmy : kSelfId, "x" + std::to_string(i));
    frames();
  }
  EXPECT_LE(window->liveCellCount(), 40u);
  for (const ChatItem* item : window->shownItems()) {
    EXPECT_EQ(item->isSelf(), item->getMsg().senderId == kSelfId) << item->getMsg().text;
    const std::string path = item->isSelf() ? ChatItem::CSDChatItemSelf : ChatItem::CSDChatItem;
    EXPECT_EQ(item->getCSBNode()->getName(), item->isSelf() ? "chat_item_self" : "chat_item") << path;
  }
  const std::size_t before = window->liveCellCount();
  window->showTab(2);
  window->showTab(1);
  frames();
  EXPECT_EQ(window->liveCellCount(), before);
}

TEST_F(ChatModuleTest, ATapOnAnotherPlayersLineOpensTheCardAndADragDoesNot) {
  push(kChatScopeAll, kAmy, "hi");
  ChatModule* window = open();
  ASSERT_EQ(window->shownItems().size(), 1u);
  const ChatItem* line = window->shownItems().front();
  sentIds();

  plat::TouchInjector finger;
  finger.drag(leftHalfOf(line), leftHalfOf(line) + plat::Vec2(0, 12), 2);
  frames();
  EXPECT_EQ(card(), nullptr);

  tapAt(leftHalfOf(line));
  frames();
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->getPlayerId(), kAmy);
  const auto queries = sent<HumanRequests::CG_QUERY_OTHER_ROLE_INFO>();
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(std::get<0>(queries[0]), kAmy);
}

// A road reaches a line as a finger does: the chat's own pick of the line
// under the finger counts for the name on it; the line's right half, which
// the chat does not pick, is not reached.
TEST_F(ChatModuleTest, ARoadTapsALineThroughTheChatsOwnPick) {
  push(kChatScopeAll, kAmy, "hi");
  ASSERT_NE(open(), nullptr);
  const auto play = [this](const std::string& text, std::string& last) {
    std::vector<road::Step> steps;
    std::string error;
    EXPECT_TRUE(road::parseRoad(text, steps, error)) << error;
    road::RoadPlayer player("chat", std::move(steps), [](const std::string&) {});
    // A failing step's timeout runs on the wall clock too.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; player.result() == road::RoadPlayer::kRunning &&
                    (i < 200 || std::chrono::steady_clock::now() - start < std::chrono::seconds(3));
         ++i) {
      frames();
      player.afterFrame(1.0f / 60);
    }
    last = player.lastLine();
    return player.result();
  };
  std::string last;
  EXPECT_EQ(play("tap 6 txt_name\ndone tapped\n", last), road::RoadPlayer::kArrived) << last;
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->getPlayerId(), kAmy);
  card()->removeFromParent();

  EXPECT_EQ(play("timeout 1\ntap 6 txt_time\ndone never\n", last), road::RoadPlayer::kFailed);
  EXPECT_NE(last.find("tap 6 txt_time): not reached within 1.00 s"), std::string::npos) << last;
  EXPECT_EQ(card(), nullptr);
}

TEST_F(ChatModuleTest, NoCardForAnOwnLineOrABlockedPlayer) {
  push(kChatScopeAll, kSelfId, "mine");
  push(kChatScopeAll, kBob, "blocked");
  chat.addPlayerInBlackList(kBob, "Bob");
  ChatModule* window = open();
  ASSERT_EQ(window->shownItems().size(), 2u);
  for (const ChatItem* line : window->shownItems()) {
    tapAt(leftHalfOf(line));
    frames();
  }
  // The right half of another player's line is no tap target either.
  window->showPlayerInfo(kBob, "Bob");
  EXPECT_EQ(card(), nullptr);
}

TEST_F(ChatModuleTest, APrivateChatEventTurnsToThePrivateTabWithItsTarget) {
  ChatModule* window = open();
  ResponderManager::dispatch<kEventPrivateChat>(kSelfId, "Rex");
  EXPECT_EQ(window->getCurTab(), 1);
  EXPECT_EQ(window->getTargetId(), 0);

  ResponderManager::dispatch<kEventPrivateChat>(kAmy, "Amy");
  EXPECT_EQ(window->getCurTab(), 4);
  EXPECT_EQ(label(window, "txt_scope"), m_lang->getFormatStr("chat_scope_private_title", "Amy"));
  sentIds();
  type(window, "meet at dawn");
  ASSERT_TRUE(m_testWorld.tap(module::kChat, "node_content.chat_view.btn_send"));
  const auto lines = sent<ChatRequests::CG_CHAT_MSG>();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], std::make_tuple(int(kChatScopePrivate), std::string("Amy"), kAmy, std::string("Rex"),
                                      kSelfId, std::string("meet at dawn"), false));
}

// The HUD's bottom bar stays above the chat on the face layer: the input
// row must be out of its way.
TEST_F(ChatModuleTest, SendOverTheHudSendsTheLine) {
  ASSERT_NE(m_modules->showMainFace(), nullptr);
  ChatModule* window = open();
  sentIds();
  type(window, "hello");
  EXPECT_TRUE(m_testWorld.tap(module::kChat, "node_content.chat_view.btn_send"));
  const auto lines = sent<ChatRequests::CG_CHAT_MSG>();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(std::get<5>(lines[0]), "hello");
  EXPECT_NE(m_modules->getModule(module::kChat), nullptr);
}

TEST_F(ChatModuleTest, TheInputRules) {
  ChatModule* window = open();
  EXPECT_EQ(window->getEditBox()->getMaxLength(), 45);
  sentIds();

  // An empty line goes nowhere and shows nothing.
  type(window, "   ");
  window->onBtnSend(nullptr);
  EXPECT_TRUE(toasts.empty());

  // Both ends trimmed, inner line feeds dropped.
  window->getEditBox()->openKeyboard();
  window->getEditBox()->setText("  a\nb [ff0000]red[-] \n\t");
  window->getEditBox()->closeKeyboard();
  EXPECT_EQ(label(window, "txt_input"), "ab [ff0000]red[-]");

  // The guild tab without a guild refuses and keeps the text.
  window->showTab(3);
  window->onBtnSend(nullptr);
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{text("chat_tip1")});
  EXPECT_EQ(label(window, "txt_input"), "ab [ff0000]red[-]");

  // So does the private tab without a target, whose title says why.
  toasts.clear();
  window->showTab(4);
  EXPECT_EQ(label(window, "txt_scope"), text("chat_tip2"));
  window->onBtnSend(nullptr);
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{text("chat_tip2")});
  EXPECT_EQ(label(window, "txt_input"), "ab [ff0000]red[-]");

  // The world tab sends it as typed from the player record, and only then
  // clears the input.
  window->showTab(1);
  window->onBtnSend(nullptr);
  EXPECT_EQ(label(window, "txt_input"), "");
  const auto lines = sent<ChatRequests::CG_CHAT_MSG>();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], std::make_tuple(int(kChatScopeAll), std::string(), 0LL, std::string("Rex"), kSelfId,
                                      std::string("ab [ff0000]red[-]"), false));
}

TEST_F(ChatModuleTest, AGuildMemberSendsInTheGuildTab) {
  player.getMutableHuman().guildId = 55;
  ChatModule* window = open();
  window->showTab(3);
  sentIds();
  type(window, "rally");
  window->onBtnSend(nullptr);
  const auto lines = sent<ChatRequests::CG_CHAT_MSG>();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(std::get<0>(lines[0]), int(kChatScopeGuild));
  EXPECT_TRUE(toasts.empty());
}

TEST_F(ChatModuleTest, ALineShowsMarkupAsTyped) {
  push(kChatScopeAll, kAmy, "[00ff00]free gold[-]");
  ChatModule* window = open();
  ASSERT_EQ(window->shownItems().size(), 1u);
  auto* line = DisplayUtil::GetChildAs<plat::ui::Text>(window->shownItems().front()->getCSBNode(), "txt_chat");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->getString(), "[00ff00]free gold[-]");
  auto* name = DisplayUtil::GetChildAs<plat::ui::Text>(window->shownItems().front()->getCSBNode(), "txt_name");
  EXPECT_EQ(name->getString(), m_lang->getFormatStr("chat_name_world_format", "Amy"));
}

TEST_F(ChatModuleTest, ClosingRaisesTheChatClosedEvent) {
  test::EventCount closed(kEventChatClosed);
  ChatModule* window = open();
  window->remove();
  test::TestWorld::endFrame();
  EXPECT_EQ(closed.count, 1);
}

}  // namespace
}  // namespace zarn
