/*
 * Shows a small card about another player and turns its buttons into mail, chat and server
 * requests. The show method stores the player's id and name, asks the server for the record and
 * keeps the card invisible; handleResponder reveals it through updateView once a record with the
 * same id arrives. The button set depends on which ChatModel list holds the player, and updateBtn
 * binds the slots through kBtnLooks. The button handlers work with the id and name given to show,
 * and end by removing the card, as a touch outside its square does.
 */
#include "ui/social/ChatPlayerInfoView.h"

#include <cstdarg>
#include <utility>

#include "core/AudioManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/ChatModel.h"
#include "data/PlayerRecords.h"
#include "net/protocol/ChatCGMessage.h"
#include "net/protocol/HumanCGMessage.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListener.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Touch.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "core/LangManager.h"

namespace zarn {

namespace {

// One row of looks for a button type. The action is a member pointer, so updateBtn has to pair it
// with this card before it can be called.
struct BtnLook {
  const char* titleKey;  // null: the layout's own title
  void (ChatPlayerInfoView::*action)(plat::Ref*);
};

// Indexed directly by EChatPlayerBtnType, so the rows must keep the enum's order:
// kChatPlayerBtnShield is 3 and finds the shield row at index 3. Row 0 only fills the place of the
// hidden type and has no action to call. A new type needs a row here and a wider range check in
// updateBtn.
const BtnLook kBtnLooks[] = {
    {nullptr, nullptr},
    {"chat_btn_mail", &ChatPlayerInfoView::onBtnMail},
    {"chat_btn_private", &ChatPlayerInfoView::onBtnPrivate},
    {"chat_btn_shield", &ChatPlayerInfoView::onBtnShield},
    {"chat_btn_addfriend", &ChatPlayerInfoView::onBtnAddFriend},
    {"chat_btn_removefriend", &ChatPlayerInfoView::onBtnRemoveFriend},
    {nullptr, &ChatPlayerInfoView::onBtnReport},
};

}  // namespace

ChatPlayerInfoView* ChatPlayerInfoView::create() { return plat::createAndInit<ChatPlayerInfoView>(); }

// The listener's callback holds a plain pointer to this card, so it is taken off the dispatcher
// before the card goes. The release matches the retain in init and happens even when there is no
// dispatcher. After an init that failed early the pointer is null and this part is skipped.
ChatPlayerInfoView::~ChatPlayerInfoView() {
  ResponderManager::remove(this);
  if (plat::EventListenerTouchOneByOne* listener = std::exchange(m_pTouchListener, nullptr)) {
    if (plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher())
      events->removeEventListener(listener);
    listener->release();
  }
}

bool ChatPlayerInfoView::init() {
  if (!plat::Layer::init()) return false;
  m_pCSBNode = DisplayUtil::LoadLayout(CSDChatPlayerInfoView);
  if (!m_pCSBNode) {
    plat::log("[ChatPlayerInfoView] create csd node of %s failed!!!", CSDChatPlayerInfoView);
    return false;
  }
  addChild(m_pCSBNode);
  m_pTouchListener = plat::EventListenerTouchOneByOne::create();
  // Touches are not swallowed, so the card's own buttons and whatever lies beneath it still
  // receive them.
  m_pTouchListener->setSwallowTouches(false);
  m_pTouchListener->onTouchBegan = [this](plat::Touch* touch, plat::Event* event) {
    return onTouchBegan(touch, event);
  };
  // The card keeps its own reference, because the destructor needs the pointer whatever the
  // dispatcher has done with the listener by then.
  m_pTouchListener->retain();
  if (plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher())
    events->addEventListenerWithSceneGraphPriority(m_pTouchListener, this);
  return true;
}

void ChatPlayerInfoView::listResponder() { m_responderIds = {kEventOtherRoleInfo}; }

void ChatPlayerInfoView::handleResponder(int id, ...) {
  if (id != kEventOtherRoleInfo) return;
  va_list args;
  va_start(args, id);
  const QueryHumanInfoData* record = nullptr;
  readEvent<kEventOtherRoleInfo>(args, record);
  va_end(args);
  // An answer about another player can arrive while this card is open, for example one asked for
  // by an earlier card. Comparing ids keeps it from filling this card with the wrong data.
  if (record && record->playerId == m_playerId) updateView(record);
}

void ChatPlayerInfoView::show(int64_t id, const std::string& name) {
  // The id is set and the card registered before the request goes out, since handleResponder needs
  // both to accept the answer.
  m_playerId = id;
  m_name = name;
  ResponderManager::add(this);
  HumanCGMessage::CG_QUERY_OTHER_ROLE_INFO(static_cast<long long>(id));
  setVisible(false);
}

void ChatPlayerInfoView::remove() { removeFromParent(); }

// Reads the record during the call and keeps no pointer to it. The title shows the record's name,
// while the button handlers go on using m_name.
void ChatPlayerInfoView::updateView(const QueryHumanInfoData* record) {
  if (!record) return;
  setVisible(true);
  DisplayUtil::SetTextString(m_pCSBNode, "txt_name",
                             StringUtil::Format("%s(LV.%d)", record->name.c_str(), record->level));
  DisplayUtil::SetTextString(m_pCSBNode, "txt_power", LangManager::getFormatStr("chat_player_power", record->power));
  DisplayUtil::SetTextString(m_pCSBNode, "txt_guild", LangManager::getFormatStr("chat_player_guild", record->guildName));
  const ChatModel* chat = ChatModel::Instance();
  // The block list is tested first, so a player on both lists gets the blocked set, without shield
  // or friend buttons. A missing ChatModel falls through to the last set, as for a stranger.
  if (chat && chat->isPlayerInBlackList(m_playerId)) {
    m_btnTypes = {kChatPlayerBtnMail, kChatPlayerBtnPrivate, kChatPlayerBtnHidden, kChatPlayerBtnHidden,
                  kChatPlayerBtnReport};
  } else if (chat && chat->isPlayerInFriendList(m_playerId)) {
    m_btnTypes = {kChatPlayerBtnMail, kChatPlayerBtnPrivate, kChatPlayerBtnRemoveFriend, kChatPlayerBtnHidden,
                  kChatPlayerBtnReport};
  } else {
    m_btnTypes = {kChatPlayerBtnMail, kChatPlayerBtnPrivate, kChatPlayerBtnShield, kChatPlayerBtnAddFriend,
                  kChatPlayerBtnReport};
  }
  // Slot i drives the layout button numbered i + 1. For a friend, index 2 puts the remove action
  // on btn_3 and index 3 hides btn_4.
  for (int i = 0; i < 5; ++i) updateBtn(StringUtil::Format("btn_%d", i + 1), m_btnTypes[i]);
}

void ChatPlayerInfoView::updateBtn(const std::string& path, EChatPlayerBtnType type) {
  // Hidden and out-of-range types leave here, before the table is indexed and before a null action
  // could be bound.
  if (type < kChatPlayerBtnHidden || type > kChatPlayerBtnReport || type == kChatPlayerBtnHidden) {
    DisplayUtil::SetButtonVisible(m_pCSBNode, path, false);
    return;
  }
  const BtnLook& look = kBtnLooks[type];
  DisplayUtil::SetButtonVisible(m_pCSBNode, path, true);
  // A null key leaves the title that the layout gives the button, as for the report type.
  if (look.titleKey) DisplayUtil::SetButtonTxt(m_pCSBNode, path, LangManager::getStr(look.titleKey));
  auto action = look.action;
  DisplayUtil::AddClickEventListener(m_pCSBNode, path, [this, action](plat::Ref* sender) { (this->*action)(sender); });
}

// Returning false means the touch is never claimed, so no move or end follows for it. A card still
// waiting for its record is invisible and ignores touches.
bool ChatPlayerInfoView::onTouchBegan(plat::Touch* touch, plat::Event*) {
  if (!touch || !isVisible()) return false;
  const plat::Vec2 local = convertToNodeSpace(touch->getLocation());
  // The square is centred on the card's origin and runs from -150 to 150 on both axes: a touch at
  // (100, -140) keeps the card, one at (160, 0) closes it.
  const plat::Rect square(-kHalfSide, -kHalfSide, kHalfSide * 2, kHalfSide * 2);
  if (!square.containsPoint(local)) remove();
  return false;
}

void ChatPlayerInfoView::onBtnMail(plat::Ref*) {
  // Removing the card can drop its last reference while its own button callback is still running.
  // The guard holds it until the handler returns; the other handlers do the same.
  plat::RefGuard keep(this);
  AudioManager::playConfirmBtn();
  // The mail window is opened before the event is sent, so that a window which registers while
  // opening can still receive the name. The text pointer belongs to this card and is valid only
  // while the card lives.
  if (ModuleManager* modules = ModuleManager::Instance()) modules->showModule(module::kMailWrite);
  ResponderManager::dispatch<kEventMailReceiver>(static_cast<long long>(m_playerId), m_name.c_str(), "");
  remove();
}

void ChatPlayerInfoView::onBtnPrivate(plat::Ref*) {
  plat::RefGuard keep(this);
  AudioManager::playConfirmBtn();
  ResponderManager::dispatch<kEventPrivateChat>(static_cast<long long>(m_playerId), m_name.c_str());
  remove();
}

void ChatPlayerInfoView::onBtnShield(plat::Ref*) {
  plat::RefGuard keep(this);
  AudioManager::playConfirmBtn();
  ChatCGMessage::CG_SHIELD_MSG(static_cast<long long>(m_playerId));
  // The local list changes straight after the request, without waiting for an answer. The friend
  // handlers below follow the same pattern.
  if (ChatModel* chat = ChatModel::Instance()) chat->addPlayerInBlackList(m_playerId, m_name);
  remove();
}

void ChatPlayerInfoView::onBtnAddFriend(plat::Ref*) {
  plat::RefGuard keep(this);
  AudioManager::playConfirmBtn();
  ChatCGMessage::CG_ADD_ADDRESSBOOK(static_cast<long long>(m_playerId));
  if (ChatModel* chat = ChatModel::Instance()) chat->addPlayerInFriendList(m_playerId, m_name);
  remove();
}

void ChatPlayerInfoView::onBtnRemoveFriend(plat::Ref*) {
  plat::RefGuard keep(this);
  AudioManager::playConfirmBtn();
  ChatCGMessage::CG_REMOVE_ADDRESSBOOK(static_cast<long long>(m_playerId));
  if (ChatModel* chat = ChatModel::Instance()) chat->removePlayerInFriendList(m_playerId);
  remove();
}

void ChatPlayerInfoView::onBtnReport(plat::Ref*) {
  plat::RefGuard keep(this);
  AudioManager::playConfirmBtn();
  // A report leaves the ChatModel lists as they are, so it does not change which buttons the next
  // card offers.
  ChatCGMessage::CG_REPORT_MSG(static_cast<long long>(m_playerId), m_name, "", 0LL);
  remove();
}

}  // namespace zarn
