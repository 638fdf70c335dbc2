/*
 * Sells expedition goods for score. Showing the window registers it for events and requests the
 * offer; the arriving event fills the grid from the model's sorted list. Each cell also listens
 * for itself, so a purchase refreshes just the matching cell and the grid is not rebuilt. Buying
 * only sends a request, and the new remaining count appears when the purchase event comes back.
 * Score changes reach both the window and its cells.
 */
#include "ui/campaign/ExpeditionShopModule.h"

#include <algorithm>
#include <cstdarg>
#include <utility>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "data/ExpeditionModel.h"
#include "data/ItemModel.h"
#include "data/SoldierModel.h"
#include "data/template/EconomyTemplates.h"
#include "data/template/TemplateDataUtil.h"
#include "net/protocol/ExpeditionCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/ScrollView.h"
#include "ui/campaign/CampaignIcons.h"
#include "ui/campaign/CampaignUtil.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/shell/GuideManager.h"

namespace zarn {


namespace {

// The item serves one of the player's selected air-force units.
bool forSelectedAirForce(int itemId) {
  const SoldierModel* soldiers = SoldierModel::Instance();
  return soldiers && TemplateDataUtil::getAirforceItemStatus(soldiers->getAirForceSelectedBaseIds(), itemId);
}

// Without a model the score reads 0, so the window shows 0 and an entry with a positive price
// cannot be bought.
int score() {
  const ExpeditionModel* expedition = ExpeditionModel::Instance();
  return expedition ? expedition->getScore() : 0;
}

}  // namespace

// --- ExpeditionShopItem ---

ExpeditionShopItem::~ExpeditionShopItem() { ResponderManager::remove(this); }

bool ExpeditionShopItem::init() {
  if (!plat::Layer::init()) return false;
  m_pCellNode = campaign::loadLayout("ExpeditionShopItem", CSDExpeditionShopItem);
  if (!m_pCellNode) return false;
  addChild(m_pCellNode);
  // Fallback size for a layout without size_node; otherwise the designer's node decides the cell's
  // dimensions.
  m_width = 620;
  m_height = 145;
  if (plat::Node* size = DisplayUtil::FindChildByName(m_pCellNode, "size_node")) {
    m_width = size->getContentSize().width;
    m_height = size->getContentSize().height;
  }
  DisplayUtil::SetButtonState(m_pCellNode, "btn_buy", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pCellNode, "btn_buy", [this](plat::Ref*) { onBuy(); });
  // Registered last, so a cell whose layout failed to load is never added. The destructor takes it
  // out again, as the manager must not call a destroyed cell.
  ResponderManager::add(this);
  return true;
}

void ExpeditionShopItem::listResponder() { m_responderIds = {kEventExpeditionShopBuy, kEventScoreChanged}; }

void ExpeditionShopItem::handleResponder(int id, ...) {
  if (id == kEventScoreChanged) {
    // updateData() overwrites m_data, so it gets a copy rather than a reference to the member it
    // is writing. The item itself has not changed, so the icon is left alone.
    const ExpeditionShopItemInfoData entry = m_data;
    updateData(entry);
    return;
  }
  va_list args;
  // Only the purchase event carries an argument here, which is why the score event returns before
  // the list is opened.
  va_start(args, id);
  int entryId = 0;
  readEvent<kEventExpeditionShopBuy>(args, entryId);
  va_end(args);
  // Cells listen independently, so each one gets the ids of other entries too and must ignore
  // them.
  if (entryId != m_data.id) return;
  const ExpeditionModel* expedition = ExpeditionModel::Instance();
  if (!expedition) return;
  for (const ExpeditionShopItemInfoData& entry : expedition->getShopDatas())
    if (entry.id == entryId) {
      // Copied so that setData() does not work on a reference into the model's list.
      const ExpeditionShopItemInfoData fresh = entry;
      setData(fresh);
      return;
    }
}

// Used when the cell may show a different item: it refreshes the numbers through updateData() and
// then rebuilds the icon. For the same item with new numbers, updateData() is enough.
void ExpeditionShopItem::setData(const ExpeditionShopItemInfoData& entry) {
  updateData(entry);
  plat::Node* items = DisplayUtil::GetChildByName(m_pCellNode, "node_item");
  // The old icon goes before the template check, so an entry with an unknown item ends up with no
  // icon instead of the previous one.
  if (m_pItemNode) {
    m_pItemNode->removeFromParent();
    m_pItemNode = nullptr;
  }
  auto* store = ItemTemplate::Instance();
  const ItemTemplate* item = store ? store->get(entry.itemId) : nullptr;
  // A reused cell must not keep the texts of the item it sold before.
  DisplayUtil::SetNodeVisible(m_pCellNode, "txt_name", item != nullptr);
  DisplayUtil::SetNodeVisible(m_pCellNode, "txt_desc", item != nullptr);
  if (!item) return;
  DisplayUtil::SetTextString(m_pCellNode, "txt_name", item->name);
  DisplayUtil::SetTextString(m_pCellNode, "txt_desc", item->desc);
  m_pItemNode = DisplayUtil::LoadLayout(ItemModel::isLongIconItem(*item) ? campaign::kIconLongItem
                                                                         : campaign::kIconItem);
  if (!m_pItemNode || !items) return;
  items->addChild(m_pItemNode);
  ItemModel::setupItemIconOfNode(*item, m_pItemNode, false, 0, true, false, false);
}

void ExpeditionShopItem::updateData(const ExpeditionShopItemInfoData& entry) {
  m_data = entry;
  DisplayUtil::SetTextString(m_pCellNode, "txt_limit",
                             LangManager::getFormatStr("expedition_shop_reserve", entry.remaining, entry.limit));
  // A limit of -1 hides the counter. Other values show it, for instance 3 remaining of 5.
  DisplayUtil::SetNodeVisible(m_pCellNode, "txt_limit", entry.limit != -1);
  const bool forAirForce = forSelectedAirForce(entry.itemId);
  DisplayUtil::SetNodeVisible(m_pCellNode, "txt_state", forAirForce);
  if (forAirForce) DisplayUtil::SetTextString(m_pCellNode, "txt_state", LangManager::getStr("expedition_shop_item_status"));
  DisplayUtil::SetTextString(m_pCellNode, "txt_num", LangManager::getFormatStr("expedition_shop_cost", entry.price));
  // Only exactly 0 disables the button; a negative remaining count leaves it usable. The score
  // plays no part here, since onBuy() checks it and can then show the help.
  DisplayUtil::SetButtonState(m_pCellNode, "btn_buy", entry.remaining != 0, false, 0.1f);
}

void ExpeditionShopItem::onBuy() {
  AudioManager::playConfirmBtn();
  // An exact match is enough: with a price of 100, a score of 100 buys and 99 opens the help
  // without sending anything.
  if (score() < m_data.price) {
    if (GuideManager* guide = GuideManager::Instance()) guide->showSpGuide(ExpeditionShopModule::kScoreHelp);
    return;
  }
  // Sends the entry's id, not its item id, and a quantity of 1. Nothing is deducted locally.
  ExpeditionCGMessage::CG_EXPEDITION_SHOP_BUY(m_data.id, 1);
}

// --- ExpeditionShopModule ---

ExpeditionShopModule::ExpeditionShopModule() : BaseUIModule(module::kExpeditionShop) {}

ExpeditionShopModule::~ExpeditionShopModule() {
  ResponderManager::remove(this);
  // Balances the retain() in init(). The member is emptied before the release, so nothing reached
  // during it can find the old pointer. A failed init() may leave it null.
  if (ExpeditionShopGrid* grid = std::exchange(m_pGrid, nullptr)) grid->release();
}

bool ExpeditionShopModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pFrame = campaign::loadLayout("ExpeditionShopModule", CSDExpeditionShopFrame);
  if (!m_pFrame) return false;
  addChild(m_pFrame);
  m_pContentNode = campaign::loadLayout("ExpeditionShopModule", CSDExpeditionShopModule);
  if (!m_pContentNode) return false;
  m_pGrid = ExpeditionShopGrid::create();
  if (!m_pGrid) return false;
  // The module's own reference, taken before the grid has a parent, so it outlives this call even
  // if no scroll view adopts it.
  m_pGrid->retain();
  if (auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll")) {
    m_pGrid->m_columns = 1;
    scroll->addChild(m_pGrid);
  }
  DisplayUtil::AddChildToNode(m_pFrame, "node_content", m_pContentNode);
  DisplayUtil::SetButtonState(m_pFrame, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pFrame, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::SetTextString(m_pFrame, "txt_title", LangManager::getStr("expedition_shop_title"));
  return true;
}

void ExpeditionShopModule::listResponder() {
  m_responderIds = {kEventExpeditionShowShop, kEventScoreChanged};
}

// A score event only rewrites the number at the top. The other event means the offer has arrived,
// and the grid is refilled before it is placed again.
void ExpeditionShopModule::handleResponder(int id, ...) {
  if (id == kEventScoreChanged) {
    updateView();
    return;
  }
  ExpeditionModel* expedition = ExpeditionModel::Instance();
  if (!expedition || !m_pGrid) return;
  // A copy: the cells' purchases change the model's list.
  const std::vector<ExpeditionShopItemInfoData> entries = expedition->getSortShopDatas();
  m_pGrid->setDatas(entries);
  updateScroll();
}

void ExpeditionShopModule::show() {
  // Registration comes before the request so that the answer cannot arrive unheard. Until then the
  // window shows the score over a list that has not been filled.
  ResponderManager::add(this);
  updateView();
  ExpeditionCGMessage::CG_EXPEDITION_SHOW_SHOP();
}

void ExpeditionShopModule::updateView() {
  DisplayUtil::SetTextString(m_pContentNode, "txt_num", LangManager::getFormatStr("expedition_shop_score", score()));
}

void ExpeditionShopModule::updateScroll(ExpeditionShopItem*) {
  // Looked up on each call instead of being stored, so the module keeps no pointer to a node it
  // does not own.
  auto* scroll = DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll");
  campaign::placeGrid(m_pGrid, scroll);
}

void ExpeditionShopModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

ExpeditionShopItem* ExpeditionShopModule::getShopItem(int itemId) const {
  if (!m_pGrid) return nullptr;
  // Searches the cells rather than the model, so the result is null until the offer has filled the
  // grid. If two entries sell the same item, the earlier cell wins.
  for (ExpeditionShopItem* cell : m_pGrid->getItems())
    if (cell->getEntry().itemId == itemId) return cell;
  return nullptr;
}

}  // namespace zarn
