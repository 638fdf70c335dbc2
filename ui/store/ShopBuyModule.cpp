/*
 * Lets the player choose a count for one goods, shows what it costs and sends the purchase. A
 * caller opens the window and then hands a record to one of the two setData overloads, which
 * copies it, drops the other kind's copy, sets m_count back to 1 and redraws. Plus and minus
 * touches pass through onHold to add, sub or the timed repeat, and updateCount then redraws number
 * and price. Buy answers received while the dialog is registered reload the record from ShopModel
 * by m_goodsId. onBuy ends by closing the dialog, whichever branch it took.
 */
#include "ui/store/ShopBuyModule.h"

#include <algorithm>
#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/ShopModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/ShopmallCGMessage.h"
#include "platform/Ref.h"
#include "platform/Scheduler.h"
#include "platform/ui/Button.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/store/StoreUi.h"

namespace zarn {

namespace {

const plat::Color3B kRed(255, 0, 0);
const plat::Color3B kWhite(255, 255, 255);

const ItemTemplate* itemRow(int id) {
  const ItemTemplate::Store* items = ItemTemplate::Instance();
  return items ? items->get(id) : nullptr;
}

// Red means the player holds less than the price; holding exactly the price stays white. Without a
// player model the holding counts as 0, so a positive price is red.
void showPrice(plat::Node* root, int currency, long long price) {
  DisplayUtil::SetTextString(root, "txt_price", StringUtil::Format("%lld", price));
  const PlayerModel* player = PlayerModel::Instance();
  const long long held = player ? player->getResource(currency) : 0;
  DisplayUtil::SetTextColor(root, "txt_price", held < price ? kRed : kWhite);
}

}  // namespace

ShopBuyModule::ShopBuyModule() : BaseUIModule(module::kShopBuy) {}

ShopBuyModule::~ShopBuyModule() {
  unscheduleAllCallbacks();
  ResponderManager::remove(this);
}

bool ShopBuyModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pFrame = store::loadLayout("ShopBuyModule", CSDFrame);
  if (!m_pFrame) return false;
  addChild(m_pFrame);
  DisplayUtil::SetZOrder(m_pFrame, "panel_stop", -100);
  DisplayUtil::AddClickEventListener(m_pFrame, "panel_close_self", [this](plat::Ref*) { onClose(); });
  DisplayUtil::SetTextString(m_pFrame, "Node_2.txt_title", LangManager::getStr("shop_buy_title"));
  m_pContentNode = store::loadLayout("ShopBuyModule", CSDShopBuyModule);
  if (!m_pContentNode) return false;
  DisplayUtil::AddChildToNode(m_pFrame, "node_content", m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_buy", [this](plat::Ref*) { onBuy(); });
  DisplayUtil::AddTouchEventListener(m_pContentNode, "btn_plus",
                                     [this](plat::Ref* sender, plat::ui::Widget::TouchEventType type) {
                                       onHold(sender, type, 1);
                                     });
  DisplayUtil::AddTouchEventListener(m_pContentNode, "btn_reduce",
                                     [this](plat::Ref* sender, plat::ui::Widget::TouchEventType type) {
                                       onHold(sender, type, -1);
                                     });
  ResponderManager::add(this);
  return true;
}

void ShopBuyModule::listResponder() { m_responderIds = {kEventBuyShopmallItem, kEventBuyMysticalShopItem}; }

// The events serve as a signal: the fresh record comes from the list that matches m_kind. If the
// goods is not found there, the dialog keeps its old copy.
void ShopBuyModule::handleResponder(int id, ...) {
  ShopModel* shop = ShopModel::Instance();
  if (!shop) return;
  if (id == kEventBuyShopmallItem && m_kind == kMall) {
    if (const ShopMallItemListData* record = shop->getShopItem(m_goodsId)) setData(*record);
  } else if (id == kEventBuyMysticalShopItem && m_kind == kMystical) {
    if (const MysticalShopItemData* record = shop->getMShopItem(m_goodsId)) setData(*record);
  }
}

// Unregisters at once instead of waiting for the destructor, since a guard or another reference
// may keep the object alive after it leaves its parent.
void ShopBuyModule::remove() {
  ResponderManager::remove(this);
  removeFromParent();
}

void ShopBuyModule::setData(const ShopMallItemListData& record) {
  m_kind = kMall;
  m_mall = record;
  m_mystical.reset();
  m_goodsId = record.id;
  m_itemId = record.itemId;
  m_count = 1;
  DisplayUtil::SetNodeVisible(m_pContentNode, "txt_limit", true);
  // A negative stock means no stock is counted, so the text shows the purchase limit instead:
  // limit 10 with 4 bought passes 6 and 10. A stock of 250 shows 250 but bounds the count at 100.
  if (record.remainingStock >= 0) {
    m_bound = std::min(record.remainingStock, static_cast<int>(kMaxCount));
    DisplayUtil::SetTextString(m_pContentNode, "txt_limit", LangManager::getFormatStr("left_count", record.remainingStock));
  } else {
    DisplayUtil::SetTextString(m_pContentNode, "txt_limit",
                               LangManager::getFormatStr("shop_buy_limit", record.purchaseLimit - record.boughtCount,
                                             record.purchaseLimit));
  }
  updateView();
}

void ShopBuyModule::setData(const MysticalShopItemData& record) {
  m_kind = kMystical;
  m_mystical = record;
  m_mall.reset();
  m_goodsId = record.id;
  m_itemId = record.itemId;
  m_count = 1;
  DisplayUtil::SetNodeVisible(m_pContentNode, "txt_limit", false);
  updateView();
}

void ShopBuyModule::updateView() {
  plat::Node* root = m_pContentNode;
  ItemModel* items = ItemModel::Instance();
  const SItemData* held = items ? items->getItemByTmpId(m_itemId) : nullptr;
  DisplayUtil::SetTextString(root, "txt_have", StringUtil::Format("%d", held ? static_cast<int>(held->item.count) : 0));
  DisplayUtil::SetNodeVisible(root, "long_item_icon", false);
  DisplayUtil::SetNodeVisible(root, "item_icon", false);
  DisplayUtil::SetTextString(root, "txt_num", LangManager::getFormatStr("shop_txt_num", m_count));
  const ItemTemplate* item = itemRow(m_itemId);
  const bool mall = m_kind == kMall;
  // A mystical goods has no count controls, and its count stays at the 1 from setData.
  for (const char* path : {"btn_reduce", "btn_plus", "txt_num", "img_numbg"}) DisplayUtil::SetNodeVisible(root, path, mall);
  int currency = 0;
  long long price = 0;
  if (mall && m_mall) {
    const ShopMallItemListData& record = *m_mall;
    currency = record.priceResId;
    DisplayUtil::SetTextString(root, "txt_name", record.name);
    if (item) {
      ItemModel::setupItemIconBoth(*item, root, "item_icon", "long_item_icon", true, record.itemCount, true, false,
                                   false);
      DisplayUtil::SetTextString(root, "txt_desc", item->desc);
    }
    ItemModel::setupCurrencyIcon(root, "icon_res", currency);
    updateBuyButton();
    // A free goods returns before showPrice, which would replace the word with a number and might
    // turn it red.
    if (record.free) {
      DisplayUtil::SetTextString(root, "txt_price", LangManager::getStr("free"));
      DisplayUtil::SetTextColor(root, "txt_price", kWhite);
      return;
    }
    // Widened before multiplying: 100 pieces at 30000000 make 3000000000, more than a 32-bit int
    // holds.
    price = static_cast<long long>(m_count) * record.price;
  } else if (m_mystical) {
    const MysticalShopItemData& record = *m_mystical;
    currency = record.priceResId;
    ItemModel::setupCurrencyIcon(root, "icon_res", currency);
    if (item) {
      DisplayUtil::SetTextString(root, "txt_name", item->name);
      ItemModel::setupItemIconBoth(*item, root, "item_icon", "long_item_icon", true, record.itemCount, true, false,
                                   false);
      DisplayUtil::SetTextString(root, "txt_desc", item->desc);
    }
    DisplayUtil::SetButtonState(root, "btn_buy", record.buyable, false, 0.1f);
    price = static_cast<long long>(record.price) * m_count;
  }
  showPrice(root, currency, price);
}

// The smaller of limit and stock: limit 10, 4 bought and stock 3 give 3, while a stock of -1 is
// left out and gives 6. With 12 bought, the -2 is raised to 0.
int ShopBuyModule::leftToBuy() const {
  if (!m_mall) return 0;
  int left = m_mall->purchaseLimit - m_mall->boughtCount;
  if (m_mall->remainingStock >= 0) left = std::min(left, m_mall->remainingStock);
  return std::max(left, 0);
}

// Nothing left to buy (no stock, or the limit reached by an answer): the
// button cannot send a purchase the server must refuse.
void ShopBuyModule::updateBuyButton() {
  DisplayUtil::SetButtonState(m_pContentNode, "btn_buy", leftToBuy() > 0, false, 0.1f);
}

void ShopBuyModule::updateCount() {
  DisplayUtil::SetTextString(m_pContentNode, "txt_num", LangManager::getFormatStr("shop_txt_num", m_count));
  if (!m_mall) return;
  showPrice(m_pContentNode, m_mall->priceResId, static_cast<long long>(m_count) * m_mall->price);
}

// Steps up first and takes the step back with a toast when it passes the limit. With limit 10, 7
// bought and no counted stock, going from 3 to 4 is over the 3 left, so the count returns to 3.
void ShopBuyModule::add() {
  ++m_count;
  if (m_kind == kMall && m_mall) {
    const int limitLeft = m_mall->purchaseLimit - m_mall->boughtCount;
    if (m_mall->remainingStock >= 0 && m_count > m_mall->remainingStock && m_count > limitLeft) {
      TipsPopupNotice::ShowNotice(LangManager::getStr("left_count_not_enough"));
      --m_count;
    } else if (m_count > limitLeft) {
      TipsPopupNotice::ShowNotice(LangManager::getStr("limit_buy_tip"));
      --m_count;
    }
  }
  // The bound clamps without a toast; the floor of 1 holds even when the bound is 0.
  if (m_count > m_bound) m_count = m_bound;
  m_count = std::max(m_count, 1);
}

void ShopBuyModule::sub() { m_count = std::max(m_count - 1, 1); }

// Timer step for a held button: applies m_step, then cuts to stock, limit and bound in turn. With
// 3 left to buy, 3 plus 1 goes back to 3, without the toasts add() shows.
void ShopBuyModule::repeat() {
  m_count = std::max(m_count + m_step, 1);
  if (m_kind == kMall && m_mall) {
    if (m_mall->remainingStock >= 0 && m_count > m_mall->remainingStock) m_count = m_mall->remainingStock;
    const int limitLeft = m_mall->purchaseLimit - m_mall->boughtCount;
    if (m_count > limitLeft) m_count = limitLeft;
  }
  if (m_count > m_bound) m_count = m_bound;
  // Whatever the stock or the limit say, the count stays a real purchase.
  m_count = std::max(m_count, 1);
  // Tells the release in onHold that the hold has already stepped, so it adds no further one.
  m_held = true;
  updateCount();
}

void ShopBuyModule::onHold(plat::Ref*, plat::ui::Widget::TouchEventType type, int step) {
  using Type = plat::ui::Widget::TouchEventType;
  switch (type) {
    case Type::BEGAN:
      m_held = false;
      m_step = step;
      unscheduleAllCallbacks();
      schedule([this](float) { repeat(); }, kRepeatInterval, plat::Scheduler::REPEAT_FOREVER, 0, kRepeatKey);
      break;
    case Type::ENDED:
      unschedule(kRepeatKey);
      // A release before the first repeat counts as a tap and makes a single step.
      if (!m_held) {
        if (step > 0) {
          add();
        } else {
          sub();
        }
        updateCount();
      }
      break;
    case Type::CANCELED:
      // A cancelled touch makes no single step; steps the repeat already made stay.
      unschedule(kRepeatKey);
      break;
    case Type::MOVED:
      break;
  }
}

void ShopBuyModule::onBuy() {
  AudioManager::playConfirmBtn();
  // remove() detaches the dialog while its own button callback is still running; the guard holds a
  // reference until the method returns.
  plat::RefGuard keep(this);
  if (m_kind == kMall) {
    // m_count lies between 1 and 100 here, so the cast to short loses nothing.
    sendRequest<ShopmallRequests::CG_BUY_SHOPMALL_ITEM>(m_goodsId, static_cast<short>(m_count));
  } else if (m_kind == kMystical) {
    if (m_mystical && !m_mystical->buyable) {
      TipsPopupNotice::ShowNotice(LangManager::getStr("shop_buy_status_false"));
    } else {
      sendRequest<ShopmallRequests::CG_BUY_MYSTICAL_SHOP_ITEM>(m_goodsId);
    }
  }
  remove();
}

void ShopBuyModule::onClose() {
  AudioManager::playBackBtn();
  plat::RefGuard keep(this);
  remove();
}

}  // namespace zarn
