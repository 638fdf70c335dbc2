/*
 * Shows the shop as a window with two tabs, one view for mall goods and one for mystical goods,
 * each with a grid of cells. ShopModule builds a view when its tab is first asked for and sends
 * the list request; the view's ShopView handler waits for the matching list event and refills the
 * grid from ShopModel. Cells keep a copy of their record, redraw it when a buy answer comes and
 * open ShopBuyModule on a tap. Code common to both kinds sits in the ShopCell and ShopView
 * templates; drawing a record and choosing the goods stay in the concrete classes.
 */
#include "ui/store/ShopModule.h"

#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/ShopModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/ShopmallCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/store/ShopBuyModule.h"
#include "ui/store/StoreUi.h"

namespace zarn {

namespace {

constexpr int kDiamondMask = 0x200;
constexpr int kDiamond = 1;
constexpr int kGold = 3;

const ItemTemplate* itemRow(int id) {
  const ItemTemplate::Store* items = ItemTemplate::Instance();
  return items ? items->get(id) : nullptr;
}

void openCharge() {
  AudioManager::playConfirmBtn();
  if (ModuleManager* windows = ModuleManager::Instance())
    windows->showModuleInLayer(module::kCharge, LayerManager::PanelLv3Layer());
}

void showDiamonds(plat::Node* root) {
  const PlayerModel* player = PlayerModel::Instance();
  DisplayUtil::SetTextString(root, "node_guide.txt_zuanshi",
                             StringUtil::Format("%d", player ? player->getResource(kDiamond) : 0));
}

int propertyMask(va_list& args) {
  int mask = 0;
  readEvent<kEventPropertyChanged>(args, mask);
  return mask;
}

// Serves both record types through the setData overloads. The cast yields null both when no window
// came up and when it is of another type, and then nothing is filled in.
template <typename Record>
void openBuy(const Record& record) {
  ModuleManager* windows = ModuleManager::Instance();
  BaseUIModule* window = windows ? windows->showModuleInLayer(module::kShopBuy, LayerManager::PanelLayer()) : nullptr;
  if (auto* dialog = dynamic_cast<ShopBuyModule*>(window)) dialog->setData(record);
}

}  // namespace

// --- goods cells ---

template <typename Grid, typename Record>
ShopCell<Grid, Record>::~ShopCell() {
  ResponderManager::remove(this);
}

template <typename Grid, typename Record>
bool ShopCell<Grid, Record>::init() {
  if (!plat::Layer::init()) return false;
  m_pNode = store::loadLayout("ShopItem", CSDShopItem);
  if (!m_pNode) return false;
  // Cells hang below their grid position.
  m_pNode->setPositionY(-kHeight);
  this->addChild(m_pNode);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_buy", [this](plat::Ref* sender) { onUseClick(sender); });
  // The button does not swallow touches, so a drag that starts on it can still reach what lies
  // below; the ClickCheck in onUseClick then sorts taps from drags.
  DisplayUtil::setSwallowTouches(m_pNode, "btn_buy", false);
  this->m_width = kWidth;
  this->m_height = kHeight;
  ResponderManager::add(this);
  return true;
}

// Parts with a value of 0 or less are hidden rather than left from the last record: a discount of
// 3 shows icon_discount_3, and 0 hides the badge.
template <typename Grid, typename Record>
void ShopCell<Grid, Record>::drawPrice(int price, int shownPrice, int discount, int currency) {
  DisplayUtil::SetTextString(m_pNode, "txt_price", StringUtil::Format("%d", price));
  DisplayUtil::SetNodeVisible(m_pNode, "txt_showprice", shownPrice > 0);
  DisplayUtil::SetNodeVisible(m_pNode, "line", shownPrice > 0);
  if (shownPrice > 0) DisplayUtil::SetTextString(m_pNode, "txt_showprice", LangManager::getFormatStr("shop_show_price", shownPrice));
  ItemModel::setupCurrencyIcon(m_pNode, "icon_res_gold", currency);
  DisplayUtil::SetNodeVisible(m_pNode, "icon_discount", discount > 0);
  if (discount > 0) DisplayUtil::SetImg(m_pNode, "icon_discount", StringUtil::Format("icon_discount_%d", discount));
}

// The member bodies live here and not in the header, so the two cell types in use are instantiated
// explicitly for other sources to link against.
template class ShopCell<ShopGrid, ShopMallItemListData>;
template class ShopCell<MShopGrid, MysticalShopItemData>;

// An icon the goods has no row for is cleared, so a reused cell does not
// keep the last goods' picture. The icon takes no taps: the cell's buy
// button lies over it.
void drawGoodsIcon(plat::Node* node, const ItemTemplate* item, int count) {
  DisplayUtil::SetNodeVisible(node, "long_item_icon", false);
  if (item) {
    ItemModel::setupItemIconBoth(*item, node, "item_icon", "long_item_icon", true, count, false, false, false);
  } else {
    DisplayUtil::SetNodeVisible(node, "item_icon", false);
  }
}

// A negative stock means uncounted and passes: stock -1 with 2 of 5 bought is buyable, while stock
// 0 or 5 of 5 bought is not.
bool ShopItem::canBuy(const ShopMallItemListData& record) {
  return record.remainingStock != 0 && record.boughtCount < record.purchaseLimit;
}

void ShopItem::setData(const ShopMallItemListData& record) {
  m_data = record;
  drawGoodsIcon(m_pNode, itemRow(record.itemId), record.itemCount);
  DisplayUtil::SetTextString(m_pNode, "txt_name", record.name);
  drawPrice(record.price, record.formerPrice, record.discount, record.priceResId);
  // Has to follow drawPrice, which writes the number into the same text.
  if (record.free) DisplayUtil::SetTextString(m_pNode, "txt_price", LangManager::getStr("free"));
  DisplayUtil::SetNodeVisible(m_pNode, "icon_soldout", !canBuy(record));
  DisplayUtil::SetNodeVisible(m_pNode, "node_limit", record.remainingStock >= 0);
}

void ShopItem::listResponder() { m_responderIds = {kEventBuyShopmallItem}; }

// The handler reads nothing from the event beyond its id and looks up its own goods again, so
// cells of other goods just redraw. A missing record leaves the cell as it is.
void ShopItem::handleResponder(int id, ...) {
  if (id != kEventBuyShopmallItem) return;
  ShopModel* shop = ShopModel::Instance();
  if (const ShopMallItemListData* record = shop ? shop->getShopItem(m_data.id) : nullptr) setData(*record);
}

void ShopItem::onUseClick(plat::Ref* sender) {
  if (!DisplayUtil::ClickCheck(sender, ItemModel::kClickDistance)) return;
  // A tutorial step may point at this button.
  ResponderManager::dispatch<kEventArrowButton>();
  if (canBuy(m_data)) openBuy(m_data);
}

void MShopItem::setData(const MysticalShopItemData& record) {
  m_data = record;
  const ItemTemplate* item = itemRow(record.itemId);
  drawGoodsIcon(m_pNode, item, record.itemCount);
  DisplayUtil::SetTextString(m_pNode, "txt_name", item ? item->name : std::string());
  // Any currency but kGold gets the diamond icon.
  drawPrice(record.price, record.formerPrice, record.discount, record.priceResId == kGold ? kGold : kDiamond);
  DisplayUtil::SetNodeVisible(m_pNode, "icon_soldout", !record.buyable);
  DisplayUtil::SetNodeVisible(m_pNode, "node_limit", true);
}

void MShopItem::listResponder() { m_responderIds = {kEventBuyMysticalShopItem}; }

void MShopItem::handleResponder(int id, ...) {
  if (id != kEventBuyMysticalShopItem) return;
  ShopModel* shop = ShopModel::Instance();
  if (const MysticalShopItemData* record = shop ? shop->getMShopItem(m_data.id) : nullptr) setData(*record);
}

void MShopItem::onUseClick(plat::Ref* sender) {
  if (!DisplayUtil::ClickCheck(sender, ItemModel::kClickDistance)) return;
  AudioManager::playConfirmBtn();
  if (m_data.buyable) {
    openBuy(m_data);
  } else {
    TipsPopupNotice::ShowNotice(LangManager::getStr("shop_reserve_not_enough"));
  }
}

// --- the two views ---

template <typename Grid, int ListEvent>
void ShopView<Grid, ListEvent>::setUpView() {
  plat::Node* root = m_pContentNode;
  DisplayUtil::AddClickEventListener(root, "node_guide.btn_charge", [](plat::Ref*) { openCharge(); });
  const PlayerModel* player = PlayerModel::Instance();
  DisplayUtil::SetImg(root, "node_guide.panel_photo.photo",
                      StringUtil::Format("girl_%d.png", player ? player->getHuman().allianceId : 1));
  showDiamonds(root);
  ResponderManager::add(this);
  m_pGrid = store::makeGrid<Grid>(DisplayUtil::GetChildAs<plat::ui::ScrollView>(root, "scroll"), 3, 30, 5,
                                  [this](typename Grid::ItemType*) { updateScroll(); });
}

template <typename Grid, int ListEvent>
void ShopView<Grid, ListEvent>::listResponder() {
  m_responderIds = {ListEvent, kEventPropertyChanged};
}

template <typename Grid, int ListEvent>
void ShopView<Grid, ListEvent>::handleResponder(int id, ...) {
  if (id == ListEvent) {
    updateView();
  } else if (id == kEventPropertyChanged) {
    va_list args;
    va_start(args, id);
    const int mask = propertyMask(args);
    va_end(args);
    // Other property changes are ignored: a mask of 0x201 contains the bit and redraws, 0x001 does
    // not.
    if (mask & kDiamondMask) showDiamonds(m_pContentNode);
  }
}

template <typename Grid, int ListEvent>
void ShopView<Grid, ListEvent>::updateScroll() {
  store::hangGrid(DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll"), m_pGrid);
}

template class ShopView<ShopGrid, kEventShowShopmallList>;
template class ShopView<MShopGrid, kEventMysticalShopPanel>;

// --- the mall view ---

bool ShopTab::init() {
  m_minTab = 1;
  m_maxTab = 4;
  if (!BaseTabsUIModule::init()) return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_guide.btn_refresh",
                                     [](plat::Ref*) { AudioManager::playConfirmBtn(); });
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_guide.btn_refresh", false);
  setUpView();
  return true;
}

void ShopTab::initTabs() {
  BaseTabsUIModule::initTabs();
  for (int i = 1; i <= 4; ++i)
    DisplayUtil::SetTextString(m_pContentNode, StringUtil::Format("tab.tab_%d.txt", i),
                               LangManager::getStr(StringUtil::Format("shop_shop_tab_%d", i)));
}

void ShopTab::updateView() {
  // With no valid tab yet, tab 1 is chosen and this pass ends before filling the grid.
  if (m_curTab < m_minTab || m_curTab > m_maxTab) {
    showTab(1);
    return;
  }
  std::vector<ShopMallItemListData> goods;
  // The tab number is passed as text, so tab 2 asks for "2". Without a model the list stays empty
  // and clears the grid.
  if (const ShopModel* shop = ShopModel::Instance()) shop->getShopItemsByIndex(std::to_string(m_curTab), goods);
  if (m_pGrid) m_pGrid->setDatas(goods);
  updateScroll();
}

// --- the mystical view ---

bool MShopTab::init() {
  m_minTab = 1;
  m_maxTab = 1;
  if (!BaseTabsUIModule::init()) return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_guide.btn_refresh", [](plat::Ref*) {
    AudioManager::playConfirmBtn();
    // The tap just sends the request; the view redraws through updateView when its list event
    // comes.
    sendRequest<ShopmallRequests::CG_REFRESH_MYSTICAL_SHOP>(true);
  });
  setUpView();
  return true;
}

// One list needs no tab row, so the base version is not called and the row is hidden.
void MShopTab::initTabs() { DisplayUtil::SetNodeVisible(m_pContentNode, "tab", false); }

void MShopTab::updateView() {
  const ShopModel* shop = ShopModel::Instance();
  DisplayUtil::SetTextString(m_pContentNode, "node_guide.txt_refresh",
                             StringUtil::Format("%d", shop ? shop->refreshCount : 0));
  if (m_curTab < m_minTab || m_curTab > m_maxTab) {
    showTab(1);
    return;
  }
  // Unlike in the mall view, a missing model leaves the grid as it was.
  if (m_pGrid && shop) m_pGrid->setDatas(shop->getMShopItems());
  updateScroll();
}

// --- the window ---

ShopModule::ShopModule() : BaseTabsUIModule(module::kShop, CSDShopModule) {}

bool ShopModule::init() {
  m_minTab = 1;
  m_maxTab = 2;
  if (!BaseTabsUIModule::init()) return false;
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("shop_title"));
  plat::log("ShopModule::init");
  return true;
}

void ShopModule::initTabs() {
  BaseTabsUIModule::initTabs();
  DisplayUtil::SetButtonTxt(m_pContentNode, "tab.tab_1", LangManager::getStr("shop_tab_1"));
  DisplayUtil::SetButtonTxt(m_pContentNode, "tab.tab_2", LangManager::getStr("shop_tab_2"));
  // The layout carries four tab buttons, but the range set in init ends at 2.
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab.tab_3", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab.tab_4", false);
}

void ShopModule::show() {
  BaseTabsUIModule::show();
  updateView();
}

// Builds a view once: kept refers to the module's own pointer, so a later call returns the same
// view and does not add it to content again. If creation gives null, the next call tries again.
template <typename View>
View* buildView(View*& kept, plat::Node* content) {
  if (kept) return kept;
  kept = plat::createAndInit<View>();
  if (kept && content) content->addChild(kept);
  return kept;
}

plat::Node* ShopModule::getTabView(int tab) {
  plat::Node* content = DisplayUtil::GetChildByName(m_pContentNode, "node_content");
  if (tab == 1) return buildView(m_pShopTab, content);
  if (tab == 2) return buildView(m_pMShopTab, content);
  return nullptr;
}

// Asks the server for the current tab's list; the views fill in when their list event arrives. The
// mall view is put back on its first tab each time.
void ShopModule::updateView() {
  if (m_curTab < m_minTab || m_curTab > m_maxTab) {
    showTab(1);
    return;
  }
  if (m_curTab == 1) {
    if (m_pShopTab) m_pShopTab->showTab(1);
    sendRequest<ShopmallRequests::CG_SHOW_SHOPMALL_LIST>();
  } else {
    sendRequest<ShopmallRequests::CG_MYSTICAL_SHOP_PANEL>();
  }
}

// Searches the mall grid by item id, not goods id, and returns the first match; null if the view,
// the grid or a match is lacking.
ShopItem* ShopModule::getItem(int itemId) const {
  ShopGrid* grid = m_pShopTab ? m_pShopTab->getGrid() : nullptr;
  if (!grid) return nullptr;
  for (ShopItem* cell : grid->getItems())
    if (cell->getData().itemId == itemId) return cell;
  return nullptr;
}

}  // namespace zarn
