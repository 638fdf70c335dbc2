/*
 * Draws one chat line from a copied message, in one of two layouts chosen by whether the sender is
 * this player. setData() stores the message, lets initCSBNode() swap or load the layout, then
 * fills in the texts and the icon. The window converts a touch to cell space, asks
 * inClickContent() and calls onClick(), which announces the sender of another player's line.
 */
#include "ui/social/ChatItem.h"

#include <string>

#include "core/AudioManager.h"
#include "core/ResponderManager.h"
#include "core/TimeUtil.h"
#include "data/PlayerModel.h"
#include "platform/Log.h"
#include "ui/framework/DisplayUtil.h"
#include "core/LangManager.h"

namespace zarn {

int64_t chatSelfId() {
  const PlayerModel* player = PlayerModel::Instance();
  return player ? player->getHuman().playerId : 0;
}

namespace {

struct ScopeLook {
  int scope;
  const char* nameKey;
  const char* icon;
};

constexpr ScopeLook kScopeLooks[] = {
    {kChatScopeAll, "chat_name_world_format", "chat_icon_world.png"},
    {kChatScopeAlliance, "chat_name_alliance_format", "chat_icon_camp.png"},
    {kChatScopeGuild, "chat_name_guild_format", "chat_icon_guild.png"},
    {kChatScopePrivate, "chat_name_private_format", "chat_icon_player.png"},
};

}  // namespace

ChatItem* ChatItem::create() {
  auto* item = new ChatItem();
  if (!item->init()) {
    delete item;
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool ChatItem::init() {
  if (!plat::Layer::init()) return false;
  m_width = kWidth;
  m_height = kHeight;
  return true;
}

void ChatItem::initCSBNode(int64_t previousSenderId, int64_t newSenderId) {
  const int64_t self = chatSelfId();
  const bool own = newSenderId == self;
  // With own id 5, going from sender 7 to 8 keeps the layout, while 7 to 5 drops it and loads the
  // own-line one.
  if ((previousSenderId == self) != own && m_pCSBNode) {
    m_pCSBNode->removeFromParent();
    m_pCSBNode = nullptr;
  }
  m_isSelf = own;
  if (m_pCSBNode) return;
  const char* path = own ? CSDChatItemSelf : CSDChatItem;
  m_pCSBNode = DisplayUtil::LoadLayout(path);
  // The pointer stays null on failure, so the next setData() tries the load again.
  if (!m_pCSBNode) {
    plat::log("[ChatItem] create csd node of %s failed!!!", path);
    return;
  }
  addChild(m_pCSBNode);
}

void ChatItem::setData(const SChatMsg& msg) {
  // Read before m_msg is overwritten, since the layout check compares the old sender with the new
  // one.
  const int64_t previous = m_msg.senderId;
  m_msg = msg;
  initCSBNode(previous, msg.senderId);
  std::string name;
  std::string icon;
  for (const ScopeLook& look : kScopeLooks) {
    // A scope outside the table leaves name and icon empty.
    if (look.scope != msg.scope) continue;
    name = LangManager::getFormatStr(look.nameKey, msg.senderName);
    icon = look.icon;
  }
  if (!m_pCSBNode) return;
  DisplayUtil::SetTextString(m_pCSBNode, "txt_name", name);
  // Plain text: whatever markup a player typed shows as typed.
  DisplayUtil::SetTextString(m_pCSBNode, "txt_chat", msg.text);
  DisplayUtil::SetTextString(m_pCSBNode, "txt_time", TimeUtil::GetLocalTimeOfMSFormat("%02d:%02d", msg.timeMs));
  DisplayUtil::SetImg(m_pCSBNode, "chat_icon", icon);
}

bool ChatItem::inClickContent(const plat::Vec2& point) const {
  // For a cell of 570 by 100 this is x between 0 and 285 and y between -100 and 0, borders
  // excluded.
  return point.x > 0 && point.x < m_width * 0.5f && point.y > -m_height && point.y < 0;
}

void ChatItem::onClick() {
  AudioManager::playConfirmBtn();
  if (m_isSelf) return;
  ResponderManager::dispatch<kEventChatPlayerCard>(static_cast<long long>(m_msg.senderId),
                                                   m_msg.senderName.c_str());
}

}  // namespace zarn
