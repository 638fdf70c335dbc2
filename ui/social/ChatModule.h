// The chat window (type 6): four scope tabs over one list of lines that
// grows as the server pushes them, a one-line input, the address book and
// the chat player card. It only draws what ChatModel holds: a sent line
// shows when the server sends it back.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/IProcess.h"
#include "data/ChatRecords.h"
#include "platform/Geometry.h"
#include "platform/ui/EditBox.h"
#include "ui/framework/BaseTabsModule.h"

namespace plat {
class EventListenerTouchOneByOne;
class Event;
class Touch;
namespace ui {
class ScrollView;
}
}  // namespace plat

namespace zarn {

class ChatAddressView;
class ChatItem;

class ChatModule : public BaseTabsModule, public plat::ui::EditBoxDelegate, public IProcess {
public:
  static constexpr const char* CSDChatModule = "csd/mainface/chat/chat_view.csb";
  static constexpr int kMaxInput = 45;
  // Reaching this many drawn lines drops kEraseCount of the oldest at once.
  static constexpr std::size_t kMaxShown = 29;
  static constexpr int kEraseCount = 5;
  // A touch that moved this far is a drag of the list.
  static constexpr float kTapDistance = 12;

  ChatModule();
  ~ChatModule() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  bool init() override;
  void initTabs() override;
  void showTab(int tab) override;
  plat::Node* getTabView(int tab) override;
  plat::Node* createTabView(int tab) override;
  void process(float dt) override;
  bool onTouchBegan(plat::Touch* touch, plat::Event* event);
  void onTouchEnded(plat::Touch* touch, plat::Event* event);
  void onTouchCancelled(plat::Touch* touch, plat::Event* event);
  // The drawn line whose clickable part holds the screen point, or null.
  ChatItem* pickItem(const plat::Vec2& worldPoint) const;

  void editBoxEditingDidBegin(plat::ui::EditBox* box) override;
  void editBoxEditingDidEnd(plat::ui::EditBox* box) override;
  void editBoxTextChanged(plat::ui::EditBox*, const std::string&) override {}
  void editBoxReturn(plat::ui::EditBox*) override {}

  void showPlayerInfo(int64_t id, const std::string& name);
  void showAddressView();
  void removeAddressView();
  void onBtnAddress(plat::Ref* sender);
  void onBtnSend(plat::Ref* sender);
  // Scope bits of the current tab: 0 (sending) or 8 (filtering) without one.
  int getCurScope() const;
  int getCurEScope() const;
  void updateView();
  void recreateChatView(const std::vector<SChatMsg>& list);
  void addChatMsg(const SChatMsg& msg);
  void addChatItem(const SChatMsg& msg);
  void eraseChatItem();
  void resetItemQue();
  void layoutChatView();
  void updateScroll();
  ChatItem* getSelfItemFromCache();
  ChatItem* getOthersItemFromCache();

  int64_t getTargetId() const { return m_targetId; }
  const std::string& getTargetName() const { return m_targetName; }
  std::size_t queuedCount() const { return m_drawQueue.size(); }
  const std::deque<ChatItem*>& shownItems() const { return m_shown; }
  // Every cell made so far: shown and cached.
  std::size_t liveCellCount() const { return m_shown.size() + m_selfCache.size() + m_othersCache.size(); }
  ChatAddressView* getAddressView() const { return m_pAddressView; }
  plat::ui::EditBox* getEditBox() const { return m_pEditBox; }
  plat::Node* getChatView() const { return m_pChatView; }
  plat::Node* getItemContainer() const { return m_pItemContainer; }

private:
  void setScopeTitle();

  int64_t m_targetId = 0;
  std::string m_targetName;
  std::deque<SChatMsg> m_drawQueue;
  std::deque<ChatItem*> m_shown;
  std::vector<ChatItem*> m_selfCache;
  std::vector<ChatItem*> m_othersCache;
  float m_totalHeight = 0;
  float m_contentWidth = 0;
  bool m_drawAll = true;
  bool m_touchActive = false;
  plat::Vec2 m_touchStart;
  // Retained while shown, so either side may go first.
  ChatAddressView* m_pAddressView = nullptr;
  plat::Node* m_pChatView = nullptr;
  plat::ui::ScrollView* m_pScroll = nullptr;
  plat::Node* m_pItemContainer = nullptr;
  plat::Node* m_pInputLabel = nullptr;
  plat::ui::EditBox* m_pEditBox = nullptr;
  plat::EventListenerTouchOneByOne* m_pTouchListener = nullptr;
};

}  // namespace zarn
