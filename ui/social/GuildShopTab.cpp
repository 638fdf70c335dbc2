/*
 * Shows the guild store in three pages and sends purchases. show just sends the store request; the
 * drawing waits for kEventOpenGuildStore, when updateView reads the balance and the current page
 * from GuildModel and fills the grid. Two different sums matter here: totalContribution unlocks an
 * entry in the cell's setData, while contribution is the balance that onBuy compares with the
 * cost.
 */
#include "ui/social/GuildShopTab.h"

#include <vector>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/GuildModel.h"
#include "data/ItemModel.h"
#include "data/SoldierModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/GuildCGMessage.h"
#include "platform/Log.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/shell/GuideManager.h"
#include "ui/social/GuildUi.h"

namespace zarn {
namespace {

constexpr int kShortOfCoinsHelp = 2;

}  // namespace

GuildShopTab::GuildShopTab() : BaseTabsUIModule(module::kNone, CSDGuildShopFrame) {}

void GuildShopTab::listResponder() { m_responderIds = {kEventOpenGuildStore}; }

void GuildShopTab::handleResponder(int id, ...) {
  if (id == kEventOpenGuildStore) updateView();
}

bool GuildShopTab::init() {
  m_minTab = 1;
  m_maxTab = 3;
  if (!BaseTabsUIModule::init()) return false;
  // The view goes inside the frame's content node: the tab buttons are looked up in
  // m_pContentNode, the balance text and the scroll view in m_pView.
  m_pView = guild_ui::loadInto("GuildShopTab", CSDGuildShopTab, m_pContentNode);
  if (!m_pView) return false;
  // A layout without the scroll view does not fail the init. m_pGrid then stays null, and
  // updateView still writes the balance before it stops.
  if (auto* view = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pView, "scroll")) {
    plat::log("[GuildShopTab]m_pGrid added!");
    m_pGrid = guild_ui::makeListGrid<GuildShopGrid>(view, this, &GuildShopTab::updateScroll);
  }
  ResponderManager::add(this);
  return true;
}

void GuildShopTab::initTabs() {
  BaseTabsUIModule::initTabs();
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab.tab_4", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab.tab_4.txt", false);
  for (int page = 1; page <= 3; ++page)
    DisplayUtil::SetTextString(m_pContentNode, StringUtil::Format("tab.tab_%d.txt", page),
                               LangManager::getStr(StringUtil::Format("guild_shop_tab_%d", page)));
}

void GuildShopTab::show() { GuildCGMessage::CG_OPEN_GUILD_STORE(); }

void GuildShopTab::updateView() {
  if (m_curTab < 1 || m_curTab > 3) {
    showTab(1);
    return;
  }
  const GuildModel* guild = GuildModel::Instance();
  DisplayUtil::SetTextString(m_pView, "txt_jtb", LangManager::getFormatStr("guild_shop_coin", guild ? guild->contribution : 0));
  if (!m_pGrid) return;
  // The page starts empty and is set even without a model, so rows of the page shown before do not
  // stay behind.
  std::vector<GuildStoreItemData> page;
  if (guild) guild->getStoreItemsById(m_curTab, page);
  m_pGrid->setDatas(page);
  updateScroll(nullptr);
}

void GuildShopTab::updateScroll(GuildShopItem*) {
  guild_ui::placeInScroll(m_pGrid, DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pView, "scroll"));
}

bool GuildShopItem::init() {
  if (!plat::Layer::init()) return false;
  m_pContentNode = guild_ui::loadInto("GuildShopItem", CSDGuildShopItem, this);
  if (!m_pContentNode) return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_buy", [this](plat::Ref* s) { onBuy(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_info", [this](plat::Ref* s) { onInfo(s); });
  const GuildModel* guild = GuildModel::Instance();
  // The right is read when the cell is created; setData does not check it again when the cell is
  // reused for another entry.
  DisplayUtil::SetNodeVisible(m_pContentNode, "btn_buy", guild && guild->selfPurviewMarkCheck(guild_right::kShopBuy));
  m_width = 608;
  m_height = 147;
  return true;
}

// The contribution limit is tested before the remaining conditions. With value5 at 500, a total of
// 300 shows the limit text and turns the button off, whatever value3 is; a total of exactly 500
// passes. Then value3 must be above 0, or the name turns red and the button goes off.
void GuildShopItem::setData(const GuildStoreItemData& entry) {
  m_data = entry;
  plat::Node* root = m_pContentNode;
  const ItemTemplate* item = ItemTemplate::Instance() ? ItemTemplate::Instance()->get(entry.value2) : nullptr;
  // Cells are pooled: an entry without a template must not keep the last
  // entry's icon, name and description.
  for (const char* path : {"item_icon", "txt_name", "can_do"}) DisplayUtil::SetNodeVisible(root, path, item != nullptr);
  if (item) {
    ItemModel::setupItemIcon(*item, root, "item_icon", false, 0, true, false, false);
    DisplayUtil::SetTextString(root, "txt_name", LangManager::getFormatStr("guild_shop_item_name", item->name, entry.value3));
    // Sets the colour on each fill, which also takes away the red a reused cell may have from an
    // earlier entry. It must come before the value3 test below, which may paint the name red
    // again.
    DisplayUtil::SetTextColor(root, "txt_name", SoldierModel::getColorByQuality(item->rarityId));
    DisplayUtil::SetTextString(root, "can_do", item->desc);
  }
  DisplayUtil::SetTextString(root, "txt_num", LangManager::getFormatStr("guild_shop_item_cost", entry.value6));
  const GuildModel* guild = GuildModel::Instance();
  const int total = guild ? guild->totalContribution : 0;
  if (total < entry.value5) {
    DisplayUtil::SetNodeVisible(root, "txt_unable", true);
    DisplayUtil::SetTextString(root, "txt_unable", LangManager::getFormatStr("guild_tech_contrib_limit_tip", entry.value5));
    guild_ui::setButtonOn(root, "btn_buy", false);
    return;
  }
  // A reused cell may still show the limit text of its last entry, so it is hidden explicitly.
  DisplayUtil::SetNodeVisible(root, "txt_unable", false);
  if (entry.value3 > 0) {
    guild_ui::setButtonOn(root, "btn_buy", true);
  } else {
    DisplayUtil::SetTextColor(root, "txt_name", plat::Color3B(255, 0, 0));
    guild_ui::setButtonOn(root, "btn_buy", false);
  }
}

// The balance is compared at the time of the tap, as the button state set by setData does not
// depend on it. At a cost of 120, a balance of 100 brings up the guide and sends nothing, while
// 120 is enough to send the request. Nothing is deducted here, and a missing model is handled like
// too small a balance.
void GuildShopItem::onBuy(plat::Ref*) {
  AudioManager::playConfirmBtn();
  const GuildModel* guild = GuildModel::Instance();
  if (!guild || guild->contribution < m_data.value6) {
    if (GuideManager* guide = GuideManager::Instance()) guide->showSpGuide(kShortOfCoinsHelp);
    return;
  }
  GuildCGMessage::CG_GUILD_STORE_BUY(m_data.id);
}

void GuildShopItem::onInfo(plat::Ref*) { AudioManager::playConfirmBtn(); }

}  // namespace zarn
