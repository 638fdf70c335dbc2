/*
 * Shows the friend list and the black list as two grids in one scroll area, one visible at a time,
 * and turns cell buttons into events or black-list changes. The data comes from ChatModel:
 * showTab() and the list-changed events refill the grids, then updateScroll() fits the area to the
 * current one. Closing goes through the owner: remove() raises the closed event, and the owner
 * answers with closeForOwner(). Picker mode reaches the friend cells by an event sent after each
 * friend refill.
 */
#include "ui/social/ChatAddressView.h"

#include <algorithm>
#include <cstdarg>
#include <utility>

#include "core/AudioManager.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "data/ChatModel.h"
#include "net/protocol/ChatCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/DisplayUtil.h"
#include "core/LangManager.h"

namespace zarn {

namespace {

// The cell's layout and size: its "size_node" child, or the fallback.
plat::Node* loadCell(plat::Layer* cell, const char* path, float& width, float& height) {
  plat::Node* node = DisplayUtil::LoadLayout(path);
  if (!node) {
    plat::log("[ChatAddressView] create csd node of %s failed!!!", path);
    return nullptr;
  }
  cell->addChild(node);
  if (plat::Node* size = DisplayUtil::FindChildByName(node, "size_node")) {
    width = size->getContentSize().width;
    height = size->getContentSize().height;
  } else {
    width = 600;
    height = 50;
  }
  return node;
}

}  // namespace

ChatAddressFriendItem::~ChatAddressFriendItem() { ResponderManager::remove(this); }

bool ChatAddressFriendItem::init() {
  if (!plat::Layer::init()) return false;
  m_pCSBNode = loadCell(this, CSDChatAddressFriendItem, m_width, m_height);
  if (!m_pCSBNode) return false;
  // Registered after the layout exists, because the picker event writes to the button in it.
  ResponderManager::add(this);
  DisplayUtil::AddClickEventListener(m_pCSBNode, "btn_apply", [this](plat::Ref* sender) { onBtn(sender); });
  return true;
}

void ChatAddressFriendItem::setData(const KeyValuePairLongStringData& data) {
  m_data = data;
  DisplayUtil::SetTextString(m_pCSBNode, "txt_name", data.name);
}

void ChatAddressFriendItem::listResponder() { m_responderIds = {kEventFriendPickerRefreshed}; }

void ChatAddressFriendItem::handleResponder(int id, ...) {
  if (id != kEventFriendPickerRefreshed) return;
  // One-way switch: once the event has arrived, this cell picks a mail receiver for the rest of
  // its life.
  m_picker = true;
  DisplayUtil::SetButtonTxt(m_pCSBNode, "btn_apply", LangManager::getStr("mail_address_add"));
}

void ChatAddressFriendItem::onBtn(plat::Ref*) {
  // The overlay, and this cell with it, may go during the dispatch.
  plat::RefGuard keep(this);
  // A copy, since listeners may refill this cell during the dispatch; the name pointer handed out
  // stays valid meanwhile.
  const KeyValuePairLongStringData data = m_data;
  if (m_picker) {
    ResponderManager::dispatch<kEventMailReceiver>(static_cast<long long>(data.id), data.name.c_str(), "");
    ResponderManager::dispatch<kEventAddressBookClosed>();
    return;
  }
  ResponderManager::dispatch<kEventChatPlayerCard>(static_cast<long long>(data.id), data.name.c_str());
}

bool ChatAddressBlackItem::init() {
  if (!plat::Layer::init()) return false;
  m_pCSBNode = loadCell(this, CSDChatAddressBlackItem, m_width, m_height);
  if (!m_pCSBNode) return false;
  DisplayUtil::AddClickEventListener(m_pCSBNode, "btn_del", [this](plat::Ref* sender) { onBtn(sender); });
  return true;
}

void ChatAddressBlackItem::setData(const KeyValuePairLongStringData& data) {
  m_data = data;
  DisplayUtil::SetTextString(m_pCSBNode, "txt_name", data.name);
}

void ChatAddressBlackItem::onBtn(plat::Ref*) {
  // The list redraws under this cell and may drop it.
  plat::RefGuard keep(this);
  // Taken before the calls, as the redraw may hand this cell another record.
  const long long id = m_data.id;
  ChatCGMessage::CG_UNSHIELD_MSG(id);
  if (ChatModel* chat = ChatModel::Instance()) chat->removePlayerInBlackList(id);
}

ChatAddressView* ChatAddressView::create() { return plat::createAndInit<ChatAddressView>(); }

ChatAddressView* ChatAddressView::openForOwner() {
  ChatAddressView* view = create();
  if (!view) return nullptr;
  // The owner's own reference, given back in closeForOwner(); the layer holds a second one while
  // the view is attached.
  view->retain();
  DisplayUtil::AddChild(LayerManager::PanelLayer(), view);
  DisplayUtil::setToTop(view);
  return view;
}

void ChatAddressView::closeForOwner(ChatAddressView*& view) {
  // The owner's pointer is null before the view goes, so a nested close during the removal finds
  // nothing to do.
  ChatAddressView* closing = std::exchange(view, nullptr);
  if (!closing) return;
  closing->removeFromParent();
  closing->release();
}

ChatAddressView::~ChatAddressView() {
  ResponderManager::remove(this);
  if (m_pBlackGrid) m_pBlackGrid->release();
  if (m_pFriendGrid) m_pFriendGrid->release();
}

bool ChatAddressView::init() {
  if (!plat::Layer::init()) return false;
  m_pCSBNode = DisplayUtil::LoadLayout(CSDChatAddressView);
  if (!m_pCSBNode) {
    plat::log("[ChatAddressView] create csd node of %s failed!!!", CSDChatAddressView);
    return false;
  }
  addChild(m_pCSBNode);
  m_pScroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pCSBNode, "scroll");
  m_pBlackGrid = ChatBlackGrid::create();
  m_pFriendGrid = ChatFriendGrid::create();
  if (!m_pBlackGrid || !m_pFriendGrid) return false;
  // Held apart from the scroll area, because the update methods use both grids even when no scroll
  // area was found.
  m_pBlackGrid->retain();
  m_pFriendGrid->retain();
  if (m_pScroll) {
    m_pScroll->addChild(m_pBlackGrid);
    m_pScroll->addChild(m_pFriendGrid);
  }
  DisplayUtil::AddClickEventListener(m_pCSBNode, "btn_close", [this](plat::Ref* sender) { onClose(sender); });
  DisplayUtil::AddClickEventListener(m_pCSBNode, "tab.tab_1", [this](plat::Ref* sender) { onTab1(sender); });
  DisplayUtil::AddClickEventListener(m_pCSBNode, "tab.tab_2", [this](plat::Ref* sender) { onTab2(sender); });
  ResponderManager::add(this);
  // Needs both grids, so it comes after their creation. Picker mode is still off here, so no
  // picker event goes out.
  showTab(1);
  return true;
}

void ChatAddressView::listResponder() { m_responderIds = {kEventFriendListChanged, kEventBlackListChanged}; }

void ChatAddressView::handleResponder(int id, ...) {
  // A hidden tab's grid is refilled too, but the scroll area is left alone, since it is sized for
  // the other grid.
  if (id == kEventFriendListChanged) {
    updateFriendList();
    if (m_curTab == 1) updateScroll();
  } else if (id == kEventBlackListChanged) {
    updateBlackList();
    if (m_curTab == 2) updateScroll();
  }
}

void ChatAddressView::showTab(int tab) {
  m_curTab = tab;
  // Both grids are filled before updateView() reads the content size of the chosen one.
  updateBlackList();
  updateFriendList();
  updateView();
}

void ChatAddressView::onTab1(plat::Ref*) {
  AudioManager::playConfirmBtn();
  showTab(1);
}

void ChatAddressView::onTab2(plat::Ref*) {
  AudioManager::playConfirmBtn();
  showTab(2);
}

void ChatAddressView::onClose(plat::Ref*) {
  // The owner may release the view while remove() is still dispatching.
  plat::RefGuard keep(this);
  AudioManager::playBackBtn();
  remove();
}

// The view does not detach itself: the owner holds a reference and has to forget its pointer as
// well.
void ChatAddressView::remove() { ResponderManager::dispatch<kEventAddressBookClosed>(); }

void ChatAddressView::updateBlackList() {
  if (const ChatModel* chat = ChatModel::Instance()) m_pBlackGrid->setDatas(chat->getBlackList());
}

void ChatAddressView::updateFriendList() {
  if (const ChatModel* chat = ChatModel::Instance()) m_pFriendGrid->setDatas(chat->getFriendList());
  // Comes after setDatas(), so cells created by the refill hear it as well and switch their
  // button.
  if (m_picker) ResponderManager::dispatch<kEventFriendPickerRefreshed>();
}

void ChatAddressView::updateView() {
  const bool friends = m_curTab == 1;
  if (m_curTab == 1 || m_curTab == 2) {
    DisplayUtil::SetButtonState(m_pCSBNode, "tab.tab_1", !friends, false, 0.1f);
    DisplayUtil::SetButtonState(m_pCSBNode, "tab.tab_2", friends, false, 0.1f);
    m_pBlackGrid->setVisible(!friends);
    m_pFriendGrid->setVisible(friends);
  }
  updateScroll();
}

void ChatAddressView::updateScroll() {
  plat::Layer* grid = nullptr;
  float width = 0;
  float height = 0;
  if (m_curTab == 1) {
    grid = m_pFriendGrid;
    width = m_pFriendGrid->m_contentWidth;
    height = m_pFriendGrid->m_contentHeight;
  } else if (m_curTab == 2) {
    grid = m_pBlackGrid;
    width = m_pBlackGrid->m_contentWidth;
    height = m_pBlackGrid->m_contentHeight;
  }
  if (!grid || !m_pScroll) return;
  // With 300 of content in a view 500 high the grid sits at 500, so a short list starts at the top
  // edge; with 800 it sits at 800.
  grid->setPosition(0, std::max(height, m_pScroll->getContentSize().height));
  m_pScroll->setInnerContainerSize(plat::Size(width, height));
  m_pScroll->scrollToBottom(0.2f, true);
}

void ChatAddressView::setIsMailAddress(bool picker) {
  m_picker = picker;
  if (!picker) return;
  // Refills the friend grid with the flag already set, which is what sends the picker event to the
  // cells.
  showTab(1);
  DisplayUtil::SetNodeVisible(m_pCSBNode, "tab.tab_2", false);
}

}  // namespace zarn
