/*
 * Runs the chat window: four tabs share one view, and each tab shows the messages of one scope.
 * Switching tabs copies that scope's list from ChatModel into a draw queue, new messages of the
 * current scope join the same queue, and process() turns them into pooled cells. The cells stack
 * downward in a container, and their summed height drives the scroll area. Events also set the
 * private chat partner, open a player card and take the address book away. show() registers the
 * window for events and frame processing, so init() has to have built the view first.
 */
#include "ui/social/ChatModule.h"

#include <algorithm>
#include <cstdarg>
#include <utility>

#include "core/AudioManager.h"
#include "core/LayerManager.h"
#include "core/ProcessManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/ChatModel.h"
#include "data/PlayerModel.h"
#include "net/protocol/ChatCGMessage.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListener.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Touch.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/social/ChatAddressView.h"
#include "ui/social/ChatItem.h"
#include "core/LangManager.h"
#include "ui/social/ChatPlayerInfoView.h"

namespace zarn {

namespace {

// The index is the tab number minus one: tab 3 gives kTabScopes[2], the guild scope. kTabTitles
// follows the same order.
constexpr int kTabScopes[] = {kChatScopeAll, kChatScopeAlliance, kChatScopeGuild, kChatScopePrivate};

const char* const kTabTitles[] = {"chat_scope_world", "chat_scope_alliance", "chat_scope_guild",
                                  "chat_scope_private"};

const std::vector<SChatMsg>& noMessages() {
  static const std::vector<SChatMsg> kNone;
  return kNone;
}

}  // namespace

ChatModule::ChatModule() : BaseTabsModule(module::kChat, true) {}

ChatModule::~ChatModule() {
  removeAddressView();
  // The box is destroyed with the node tree, after this class's part, and must not call back into
  // it by then.
  if (m_pEditBox) m_pEditBox->setDelegate(nullptr);
  // The callbacks capture this window, so the listener leaves the dispatcher before its reference
  // is given back.
  if (plat::EventListenerTouchOneByOne* listener = std::exchange(m_pTouchListener, nullptr)) {
    if (plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher())
      events->removeEventListener(listener);
    listener->release();
  }
  ResponderManager::remove(this);
  ProcessManager::remove(this);
  ResponderManager::dispatch<kEventChatClosed>();
}

void ChatModule::listResponder() {
  m_responderIds.clear();
  m_responderIds = {kEventChatMsg, kEventPrivateChat, kEventChatPlayerCard, kEventAddressBookClosed};
}

void ChatModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventChatMsg) {
    const SChatMsg* msg = nullptr;
    // The types read here have to match those the event was dispatched with, because variadic
    // arguments carry no type. Each path ends the argument list once, before it acts.
    readEvent<kEventChatMsg>(args, msg);
    va_end(args);
    if (msg) addChatMsg(*msg);
    return;
  }
  if (id == kEventPrivateChat || id == kEventChatPlayerCard) {
    long long playerId = 0;
    const char* name = nullptr;
    if (id == kEventPrivateChat) {
      readEvent<kEventPrivateChat>(args, playerId, name);
    } else {
      readEvent<kEventChatPlayerCard>(args, playerId, name);
    }
    va_end(args);
    // Copied at once, since the sender's text may go away when the address view is removed below;
    // a null name becomes empty.
    const std::string playerName = name ? name : "";
    if (id == kEventChatPlayerCard) {
      showPlayerInfo(playerId, playerName);
      return;
    }
    if (playerId == chatSelfId()) return;
    removeAddressView();
    m_targetId = playerId;
    m_targetName = playerName;
    // The private list is the same for any partner, so on tab 4 a new title is enough; from
    // another tab showTab() redraws and sets the title too.
    if (getCurTab() != 4) {
      showTab(4);
    } else {
      setScopeTitle();
    }
    return;
  }
  va_end(args);
  if (id == kEventAddressBookClosed) removeAddressView();
}

bool ChatModule::init() {
  if (!BaseTabsModule::init()) return false;
  m_pChatView = DisplayUtil::LoadLayout(CSDChatModule);
  if (!m_pChatView) {
    plat::log("[ChatModule] create csd node of %s failed!!!", CSDChatModule);
    return false;
  }
  if (plat::Node* slot = DisplayUtil::FindChildByName(m_pContentNode, "node_content")) {
    slot->addChild(m_pChatView);
  } else {
    m_pContentNode->addChild(m_pChatView);
  }

  m_pScroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pChatView, "scroll");
  m_pItemContainer = plat::Node::create();
  if (m_pScroll) m_pScroll->addChild(m_pItemContainer);

  // Does not swallow: the list still scrolls under a finger that taps.
  m_pTouchListener = plat::EventListenerTouchOneByOne::create();
  m_pTouchListener->setSwallowTouches(false);
  m_pTouchListener->onTouchBegan = [this](plat::Touch* touch, plat::Event* event) {
    return onTouchBegan(touch, event);
  };
  m_pTouchListener->onTouchEnded = [this](plat::Touch* touch, plat::Event* event) { onTouchEnded(touch, event); };
  m_pTouchListener->onTouchCancelled = [this](plat::Touch* touch, plat::Event* event) {
    onTouchCancelled(touch, event);
  };
  // create() hands out an autoreleased object; this reference keeps it valid for the destructor
  // even after the dispatcher lets go of it.
  m_pTouchListener->retain();
  if (plat::EventDispatcher* events = plat::Director::getInstance()->getEventDispatcher())
    events->addEventListenerWithSceneGraphPriority(m_pTouchListener, m_pItemContainer);

  m_pInputLabel = DisplayUtil::GetChildByName(m_pChatView, "txt_input");
  DisplayUtil::SetTextString(m_pChatView, "txt_title", LangManager::getStr("chat_title"));
  DisplayUtil::SetButtonState(m_pChatView, "btn_send", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pChatView, "btn_send", [this](plat::Ref* sender) { onBtnSend(sender); });
  DisplayUtil::SetButtonState(m_pChatView, "btn_list", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pChatView, "btn_list",
                                     [this](plat::Ref* sender) { onBtnAddress(sender); });

  // The edit box lies over the input image and takes its size, anchor and position, but the text
  // is kept in txt_input; the delegate methods move it between the two.
  if (plat::Node* image = DisplayUtil::GetChildByName(m_pChatView, "img_input")) {
    m_pEditBox = plat::ui::EditBox::create(image->getContentSize(), "tt");
    m_pEditBox->setName("box_input");
    m_pEditBox->setFontColor(plat::Color3B(255, 255, 255));
    m_pEditBox->setPlaceHolder("");
    m_pEditBox->setMaxLength(kMaxInput);
    m_pEditBox->setReturnType(plat::ui::EditBox::KeyboardReturnType::DONE);
    m_pEditBox->setDelegate(this);
    m_pEditBox->setAnchorPoint(image->getAnchorPoint());
    m_pEditBox->setPosition(image->getPosition());
    if (plat::Node* parent = image->getParent()) parent->addChild(m_pEditBox);
  }
  return true;
}

void ChatModule::initTabs() {
  BaseTabsModule::initTabs();
  for (int tab = 1; tab <= 4; ++tab)
    DisplayUtil::SetButtonTxt(m_pContentNode, StringUtil::Format("tab.tab_%d", tab),
                              LangManager::getStr(kTabTitles[tab - 1]));
}

// One view serves tabs 1 to 4, so a switch changes the contents and not the node; other numbers
// give null.
plat::Node* ChatModule::getTabView(int tab) { return tab >= 1 && tab <= 4 ? m_pChatView : nullptr; }

plat::Node* ChatModule::createTabView(int tab) { return getTabView(tab); }

void ChatModule::show() {
  if (ChatModel* chat = ChatModel::Instance()) chat->reqAddressList();
  if (!getParent()) DisplayUtil::AddChild(LayerManager::FaceLayer(), this);
  ResponderManager::add(this);
  // The queue that showTab() fills is drawn by process(), which depends on this registration.
  ProcessManager::add(this);
  showTab(1);
}

void ChatModule::showTab(int tab) {
  // The tab's whole history is drawn in one frame, and later messages come one per frame. With an
  // empty history the flag stays set until something is queued.
  m_drawAll = true;
  BaseTabsModule::showTab(tab);
  updateView();
}

int ChatModule::getCurScope() const {
  const int tab = getCurTab();
  return tab >= 1 && tab <= 4 ? kTabScopes[tab - 1] : 0;
}

// Outside the four tabs the scope is 0, which counts as kChatScopeAll when incoming messages are
// matched.
int ChatModule::getCurEScope() const {
  const int scope = getCurScope();
  return scope == 0 ? kChatScopeAll : scope;
}

void ChatModule::setScopeTitle() {
  std::string title;
  switch (getCurTab()) {
    case 1:
      title = LangManager::getStr("chat_scope_world_title");
      break;
    case 2:
      title = LangManager::getStr("chat_scope_alliance_title");
      break;
    case 3:
      title = LangManager::getStr("chat_scope_guild_title");
      break;
    case 4:
      title = m_targetName.empty() ? LangManager::getStr("chat_tip2")
                                   : LangManager::getFormatStr("chat_scope_private_title", m_targetName);
      break;
    default:
      return;
  }
  DisplayUtil::SetTextString(m_pChatView, "txt_scope", title);
}

void ChatModule::updateView() {
  const ChatModel* chat = ChatModel::Instance();
  setScopeTitle();
  switch (getCurTab()) {
    case 1:
      recreateChatView(chat ? chat->getWorldMsg() : noMessages());
      break;
    case 2:
      recreateChatView(chat ? chat->getAllianceMsg() : noMessages());
      break;
    case 3:
      recreateChatView(chat ? chat->getGuildMsg() : noMessages());
      break;
    case 4:
      recreateChatView(chat ? chat->getPrivateMsg() : noMessages());
      break;
    default:
      break;
  }
  // The queue is not drawn yet, so this sets the area to zero height until process() runs.
  updateScroll();
}

void ChatModule::recreateChatView(const std::vector<SChatMsg>& list) {
  // Cells go back to the pools before the totals are cleared, and messages still queued for the
  // former tab are dropped.
  resetItemQue();
  m_totalHeight = 0;
  m_contentWidth = 0;
  m_drawQueue.clear();
  m_drawQueue.insert(m_drawQueue.end(), list.begin(), list.end());
}

void ChatModule::process(float) {
  if (m_drawQueue.empty()) return;
  const std::size_t count = m_drawAll ? m_drawQueue.size() : 1;
  m_drawAll = false;
  for (std::size_t i = 0; i < count && !m_drawQueue.empty(); ++i) {
    addChatItem(m_drawQueue.front());
    m_drawQueue.pop_front();
    // Going over kMaxShown drops the kEraseCount oldest cells together. The rest still stand at
    // their old offsets, so the column is laid out again before the next cell is placed by
    // m_totalHeight.
    if (m_shown.size() > kMaxShown) {
      for (int k = 0; k < kEraseCount; ++k) eraseChatItem();
      layoutChatView();
    }
  }
  updateScroll();
}

void ChatModule::addChatMsg(const SChatMsg& msg) {
  // Messages of other scopes are left out here; opening their tab reads the model's list.
  if (ChatModel::isMsgValidInScope(msg.scope, static_cast<EChatScope>(getCurEScope())))
    m_drawQueue.push_back(msg);
}

ChatItem* ChatModule::getSelfItemFromCache() {
  if (m_selfCache.empty()) return nullptr;
  ChatItem* item = m_selfCache.back();
  m_selfCache.pop_back();
  return item;
}

ChatItem* ChatModule::getOthersItemFromCache() {
  if (m_othersCache.empty()) return nullptr;
  ChatItem* item = m_othersCache.back();
  m_othersCache.pop_back();
  return item;
}

void ChatModule::addChatItem(const SChatMsg& msg) {
  const bool own = msg.senderId == chatSelfId();
  // There is a pool for each layout kind, so a reused cell already has the right layout and
  // setData() just changes its contents.
  ChatItem* item = own ? getSelfItemFromCache() : getOthersItemFromCache();
  if (!item) {
    item = ChatItem::create();
    if (!item || !m_pItemContainer) return;
    // New cells alone are attached: pooled ones were hidden, not removed, and the container still
    // keeps them alive.
    m_pItemContainer->addChild(item);
  }
  item->setVisible(true);
  // Placed by the height before this cell: with cells 100 high the third one sits at y -200 and
  // the total becomes 300.
  item->setPosition(0, -m_totalHeight);
  m_totalHeight += item->getItemHeight();
  m_shown.push_back(item);
  item->setData(msg);
}

void ChatModule::eraseChatItem() {
  if (m_shown.empty()) return;
  ChatItem* item = m_shown.front();
  m_shown.pop_front();
  item->setVisible(false);
  item->setPosition(-1000, -1000);
  (item->isSelf() ? m_selfCache : m_othersCache).push_back(item);
}

void ChatModule::resetItemQue() {
  while (!m_shown.empty()) eraseChatItem();
}

void ChatModule::layoutChatView() {
  m_totalHeight = 0;
  m_contentWidth = 0;
  for (ChatItem* item : m_shown) {
    item->setPosition(0, -m_totalHeight);
    m_totalHeight += item->getItemHeight();
  }
}

void ChatModule::updateScroll() {
  if (!m_pScroll || !m_pItemContainer) return;
  // Cells hang below the container: three of 100 in a view 600 high put it at 600, so they start
  // at the top edge, and nine put it at 900.
  m_pItemContainer->setPositionY(std::max(m_totalHeight, m_pScroll->getContentSize().height));
  m_pScroll->setInnerContainerSize(plat::Size(m_contentWidth, m_totalHeight));
  // Shows the newest line, even when the player had scrolled up.
  m_pScroll->jumpToBottom();
}

void ChatModule::onBtnSend(plat::Ref*) {
  AudioManager::playConfirmBtn();
  const int scope = getCurScope();
  std::string text;
  // The label holds the text to send, because the edit box is emptied when editing ends.
  DisplayUtil::getTextFieldText(m_pChatView, "txt_input", text);
  if (text.empty()) return;
  const PlayerModel* player = PlayerModel::Instance();
  if (!player) return;
  const HumanInfoData& human = player->getHuman();
  // This refusal and the next return before the input is cleared, so the player keeps the typed
  // text.
  if (scope == kChatScopeGuild && human.guildId == 0) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("chat_tip1"));
    return;
  }
  if (scope == kChatScopePrivate && (m_targetId == 0 || m_targetName.empty())) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("chat_tip2"));
    return;
  }
  DisplayUtil::SetTextString(m_pChatView, "txt_input", "");
  // The sender is the player record, never the view; the GM flag stays off.
  ChatCGMessage::CG_CHAT_MSG(scope, m_targetName, m_targetId, human.name, human.playerId, text, false);
}

void ChatModule::editBoxEditingDidBegin(plat::ui::EditBox* box) {
  if (!box) return;
  std::string text;
  DisplayUtil::getTextFieldText(m_pChatView, "txt_input", text);
  box->setText(text);
  box->setVisible(false);
}

void ChatModule::editBoxEditingDidEnd(plat::ui::EditBox* box) {
  if (!box) return;
  std::string text = box->getText();
  StringUtil::Trim(text);
  StringUtil::CleanOut(text, '\n');
  // The text moves to the label, where onBtnSend() reads it, and the empty box does not draw over
  // it.
  box->setText("");
  DisplayUtil::SetTextString(m_pChatView, "txt_input", text);
  box->setVisible(true);
}

void ChatModule::showPlayerInfo(int64_t id, const std::string& name) {
  if (const ChatModel* chat = ChatModel::Instance())
    if (chat->isPlayerInBlackList(id)) return;
  ChatPlayerInfoView* card = ChatPlayerInfoView::create();
  if (!card) return;
  DisplayUtil::AddChild(LayerManager::PanelLayer(), card);
  DisplayUtil::setToTop(card);
  card->show(id, name);
  card->setPosition(320, 568);
}

void ChatModule::onBtnAddress(plat::Ref*) {
  AudioManager::playConfirmBtn();
  showAddressView();
}

void ChatModule::showAddressView() {
  // One overlay at a time: a second open would overwrite the retained pointer.
  if (m_pAddressView) return;
  m_pAddressView = ChatAddressView::openForOwner();
  if (!m_pAddressView) return;
}

void ChatModule::removeAddressView() {
  ChatAddressView::closeForOwner(m_pAddressView);
}

bool ChatModule::onTouchBegan(plat::Touch* touch, plat::Event*) {
  if (!touch || !m_pScroll || !m_pScroll->getParent()) return false;
  // A bounding box is in the parent's space, so the touch is converted there and not into the
  // scroll area's own space.
  const plat::Vec2 point = m_pScroll->getParent()->convertToNodeSpace(touch->getLocation());
  if (!m_pScroll->getBoundingBox().containsPoint(point)) return false;
  m_touchActive = true;
  m_touchStart = touch->getLocation();
  return true;
}

void ChatModule::onTouchEnded(plat::Touch* touch, plat::Event*) {
  if (!m_touchActive) return;
  m_touchActive = false;
  if (!touch) return;
  const plat::Vec2 end = touch->getLocation();
  // A finger that moved kTapDistance or more was scrolling, not tapping.
  if (end.distance(m_touchStart) >= kTapDistance) return;
  plat::RefGuard keep(this);
  if (ChatItem* item = pickItem(end)) item->onClick();
}

ChatItem* ChatModule::pickItem(const plat::Vec2& worldPoint) const {
  // Pooled cells are left out, as m_shown lists the visible ones; these do not overlap, so the
  // first hit is the right one.
  for (ChatItem* item : m_shown)
    if (item->inClickContent(item->convertToNodeSpace(worldPoint))) return item;
  return nullptr;
}

void ChatModule::onTouchCancelled(plat::Touch*, plat::Event*) { m_touchActive = false; }

}  // namespace zarn
