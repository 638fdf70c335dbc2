// Windows and overlays that go while something still points at them: a
// card answer after the card was removed, the chat window closed with
// lines queued and the address book open, the mail writing window closed
// from inside its address book's pick. Under AddressSanitizer a mistake
// here is a use-after-free report; the checks make them fail in a plain
// build too.
#include <gtest/gtest.h>

#include <string>

#include "SocialFixture.h"
#include "data/PlayerRecords.h"
#include "ui/social/ChatAddressView.h"
#include "ui/social/ChatModule.h"
#include "ui/social/ChatPlayerInfoView.h"
#include "ui/social/MailWriteModule.h"

namespace zarn {
namespace {

class ChatModuleLifetimeTest : public test::SocialTest {};

TEST_F(ChatModuleLifetimeTest, ACardAnswerAfterTheCardWentIsDropped) {
  auto* window = dynamic_cast<ChatModule*>(m_modules->showModule(module::kChat));
  ASSERT_NE(window, nullptr);
  window->showPlayerInfo(7, "Amy");
  ChatPlayerInfoView* card = findOn<ChatPlayerInfoView>(LayerManager::PanelLayer());
  ASSERT_NE(card, nullptr);
  card->remove();
  test::TestWorld::endFrame();
  EXPECT_EQ(findOn<ChatPlayerInfoView>(LayerManager::PanelLayer()), nullptr);
  QueryHumanInfoData late;
  late.playerId = 7;
  ResponderManager::dispatch<kEventOtherRoleInfo>(&late);
  EXPECT_EQ(m_bus->receiverCount(kEventOtherRoleInfo), 0u);
}

TEST_F(ChatModuleLifetimeTest, TheChatWindowClosesWithLinesQueuedAndTheAddressBookOpen) {
  auto* window = dynamic_cast<ChatModule*>(m_modules->showModule(module::kChat));
  ASSERT_NE(window, nullptr);
  frames();
  window->showAddressView();
  ASSERT_NE(window->getAddressView(), nullptr);
  for (int i = 0; i < 10; ++i) chat.saveChatMsg(kChatScopeAll, 0, 7, "Amy", 0, "line", 0, "", 0);
  EXPECT_EQ(window->queuedCount(), 10u);
  window->remove();
  test::TestWorld::endFrame();
  EXPECT_EQ(m_modules->getModule(module::kChat), nullptr);
  EXPECT_EQ(findOn<ChatAddressView>(LayerManager::PanelLayer()), nullptr) << "the book went with it";
  // What the gone window and book listened to keeps coming.
  chat.saveChatMsg(kChatScopeAll, 0, 7, "Amy", 0, "after", 0, "", 0);
  ResponderManager::dispatch<kEventAddressBookClosed>();
  chat.addPlayerInFriendList(9, "Cid");
  frames(3);
}

TEST_F(ChatModuleLifetimeTest, TheAddressBookClosedBeforeItsOwner) {
  auto* window = dynamic_cast<ChatModule*>(m_modules->showModule(module::kChat));
  window->showAddressView();
  ChatAddressView* book = window->getAddressView();
  // Something else empties the panel layer first.
  LayerManager::PanelLayer()->removeAllChildren();
  test::TestWorld::endFrame();
  EXPECT_EQ(book->getParent(), nullptr);
  window->remove();
  test::TestWorld::endFrame();
}

// Closes the mail writing window when a receiver is picked, as a window
// that reacts to the same event might.
struct CloseWriterOnPick : IResponder {
  CloseWriterOnPick() { ResponderManager::add(this); }
  ~CloseWriterOnPick() override { ResponderManager::remove(this); }
  void listResponder() override { m_responderIds = {kEventMailReceiver}; }
  void handleResponder(int, ...) override {
    if (ModuleManager* modules = ModuleManager::Instance()) modules->removeModule(module::kMailWrite);
  }
};

TEST_F(ChatModuleLifetimeTest, TheMailWritingWindowClosesWhileItsAddressBookPicks) {
  KeyValuePairLongStringData amy;
  amy.id = 7;
  amy.name = "Amy";
  chat.saveFriendList({amy});
  auto* writer = dynamic_cast<MailWriteModule*>(m_modules->showModule(module::kMailWrite));
  ASSERT_NE(writer, nullptr);
  writer->showAddressView();
  ChatAddressView* book = writer->getAddressView();
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->getFriendGrid()->getItems().size(), 1u);
  CloseWriterOnPick closer;
  ASSERT_TRUE(plat::ui::tapWidget(book->getFriendGrid()->getItems()[0]->getCSBNode(), "btn_apply"));
  test::TestWorld::endFrame();
  EXPECT_EQ(m_modules->getModule(module::kMailWrite), nullptr);
  EXPECT_EQ(findOn<ChatAddressView>(LayerManager::PanelLayer()), nullptr);
  frames(2);
}

}  // namespace
}  // namespace zarn
