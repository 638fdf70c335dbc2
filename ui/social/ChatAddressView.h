// The address book overlay: friends (tab 1) and the black list (tab 2) over
// one scroll area. In the chat window a friend's button opens the chat
// player card and a black-list button unblocks; in the mail writing window
// (picker mode) only friends show and a friend's button picks the receiver.
// Not a module of its own: its owner keeps it and removes it on 161005.
#pragma once

#include "core/IResponder.h"
#include "data/BaseData.h"
#include "platform/Scene.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Ref;
namespace ui {
class ScrollView;
}
}  // namespace plat

namespace zarn {

class ChatAddressFriendItem;
class ChatAddressBlackItem;
using ChatFriendGrid = DataGrid<ChatAddressFriendItem, KeyValuePairLongStringData>;
using ChatBlackGrid = DataGrid<ChatAddressBlackItem, KeyValuePairLongStringData>;

class ChatAddressFriendItem : public IGridItem<ChatFriendGrid, KeyValuePairLongStringData>, public IResponder {
public:
  static constexpr const char* CSDChatAddressFriendItem = "csd/mainface/chat/chat_list_friend_item.csb";

  explicit ChatAddressFriendItem(ChatFriendGrid* grid) : IGridItem(grid) {}
  ~ChatAddressFriendItem() override;
  static ChatAddressFriendItem* create(ChatFriendGrid* grid) { return createCell<ChatAddressFriendItem>(grid); }
  bool init() override;
  void setData(const KeyValuePairLongStringData& data) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void onBtn(plat::Ref* sender);

  bool isPicker() const { return m_picker; }
  plat::Node* getCSBNode() const { return m_pCSBNode; }

private:
  bool m_picker = false;
  plat::Node* m_pCSBNode = nullptr;
};

class ChatAddressBlackItem : public IGridItem<ChatBlackGrid, KeyValuePairLongStringData> {
public:
  static constexpr const char* CSDChatAddressBlackItem = "csd/mainface/chat/chat_list_black_item.csb";

  explicit ChatAddressBlackItem(ChatBlackGrid* grid) : IGridItem(grid) {}
  ~ChatAddressBlackItem() override = default;
  static ChatAddressBlackItem* create(ChatBlackGrid* grid) { return createCell<ChatAddressBlackItem>(grid); }
  bool init() override;
  void setData(const KeyValuePairLongStringData& data) override;
  void onBtn(plat::Ref* sender);

  plat::Node* getCSBNode() const { return m_pCSBNode; }

private:
  plat::Node* m_pCSBNode = nullptr;
};

class ChatAddressView : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDChatAddressView = "csd/mainface/chat/chat_list_view.csb";

  static ChatAddressView* create();
  // For an owner: a new overlay on top of the panel layer, retained for the
  // owner (null when it cannot be built); and its removal, which forgets it.
  static ChatAddressView* openForOwner();
  static void closeForOwner(ChatAddressView*& view);
  ~ChatAddressView() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void showTab(int tab);
  void onTab1(plat::Ref* sender);
  void onTab2(plat::Ref* sender);
  void onClose(plat::Ref* sender);
  // Asks the owner to take the overlay away (161005).
  void remove();
  void updateView();
  void updateScroll();
  void updateFriendList();
  void updateBlackList();
  void setIsMailAddress(bool picker);

  int getCurTab() const { return m_curTab; }
  bool isMailAddress() const { return m_picker; }
  plat::Node* getCSBNode() const { return m_pCSBNode; }
  ChatFriendGrid* getFriendGrid() const { return m_pFriendGrid; }
  ChatBlackGrid* getBlackGrid() const { return m_pBlackGrid; }

private:
  int m_curTab = 0;
  bool m_picker = false;
  plat::Node* m_pCSBNode = nullptr;
  plat::ui::ScrollView* m_pScroll = nullptr;
  ChatBlackGrid* m_pBlackGrid = nullptr;
  ChatFriendGrid* m_pFriendGrid = nullptr;
};

}  // namespace zarn
