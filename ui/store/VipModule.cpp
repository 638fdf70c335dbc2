/*
 * Draws two windows for browsing VIP levels, one with the player's progress bar and one that sells
 * a level's shop entry. Browsing changes the shared level at once and sends a request. The
 * privilege event then sets the level again from its argument and redraws the list, reward and
 * buttons from the VIP model. Player level comes from the player model at the time of drawing, so
 * the browsed level and the player's own level are separate values that decide together which
 * panel is visible. Windows register for events at the end of init, after the layouts and grid are
 * built.
 */
#include "ui/store/VipModule.h"

#include <algorithm>
#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/VipModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/VipCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/Text.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/RichTextEx.h"
#include "ui/store/StoreUi.h"

namespace zarn {

namespace {

// Bits of the property-changed mask that matter here: if either is set, VipModule asks for fresh
// VIP data and jumps back to the player's own level.
constexpr int kVipMask = 0x400000;
constexpr int kVipActiveMask = 0x200000;
// Serves both as the cell height reported to the grid and as the distance the layout is shifted
// down, so the two must stay equal.
constexpr float kRowHeight = 42.2f;

// Gives 0 without a player model, which the callers treat like a player below level 1.
int playerVipLevel() {
  const PlayerModel* player = PlayerModel::Instance();
  return player ? player->getHuman().vipLevel : 0;
}

// Null without the model or when the model has no row for the level. Callers use a null for level
// + 1 as the sign that there is no higher level to aim at.
VipLevelInfoData* levelRow(int level) {
  VipModel* vip = VipModel::Instance();
  return vip ? vip->getVipLevelInfo(level) : nullptr;
}

int vipPoints() {
  const VipModel* vip = VipModel::Instance();
  return vip ? vip->vipPoints : 0;
}

void openCharge() {
  AudioManager::playConfirmBtn();
  if (ModuleManager* windows = ModuleManager::Instance())
    windows->showModuleInLayer(module::kCharge, LayerManager::PanelLv3Layer());
}

// A mark's x along the bar: its own x plus its parent's, less the bar's.
float markX(plat::Node* root, int level, const plat::Node* bar, bool& found) {
  // The bar must not be null. A mark at x 120 in a parent at x 30, with the bar at x 50, gives 120
  // + 30 - 50 = 100.
  plat::Node* mark = DisplayUtil::FindChildByName(root, StringUtil::Format("node_markline.line_%d", level));
  // Reported apart from the result because 0 is also a valid position along the bar.
  found = mark != nullptr;
  if (!mark) return 0;
  const float parentX = mark->getParent() ? mark->getParent()->getPositionX() : 0;
  return mark->getPositionX() + parentX - bar->getPositionX();
}

}  // namespace

// --- privilege cell ---

PrivilegeItem::~PrivilegeItem() { ResponderManager::remove(this); }

// Registration comes last, so a failed layout load returns before the cell is in the responder
// list. The destructor takes it out again.
bool PrivilegeItem::init() {
  if (!plat::Layer::init()) return false;
  m_width = 475;
  m_height = kRowHeight;
  m_pNode = store::loadLayout("PrivilegeItem", CSDPrivilegeItem);
  if (!m_pNode) return false;
  // Puts the layout below the cell's origin, since the grid hangs its rows downwards from the top.
  m_pNode->setPositionY(-kRowHeight);
  addChild(m_pNode);
  if (plat::Node* type = DisplayUtil::GetChildByName(m_pNode, "type")) {
    // The plain text is hidden, not removed: it gives the rich text its anchor, position and
    // parent here, and its font name and size in setData.
    type->setVisible(false);
    if ((m_pRich = RichTextEx::create())) {
      m_pRich->setAnchorPoint(type->getAnchorPoint());
      m_pRich->setPosition(type->getPosition());
      type->getParent()->addChild(m_pRich);
    }
  }
  ResponderManager::add(this);
  return true;
}

void PrivilegeItem::setData(const PrivilegeData& data) {
  m_data = data;
  // A record without a privilege is stored, but the texts already drawn stay as they were.
  if (!data.privilege) return;
  DisplayUtil::SetTextString(m_pNode, "para", data.privilege->valueText);
  auto* type = DisplayUtil::FindChildAs<plat::ui::Text>(m_pNode, "type");
  if (m_pRich && type)
    DisplayUtil::ParseRichText(m_pRich, data.privilege->description, type->getFontName(), type->getFontSize());
}

// --- shared ---

std::vector<PrivilegeData> VipBaseModule::listedPrivileges(int level) {
  // The level is only stamped on the rows and does not select them: the values are whatever the
  // model holds now, so call this once the model has the browsed level's data.
  std::vector<PrivilegeData> out;
  const VipModel* vip = VipModel::Instance();
  if (!vip) return out;
  for (const PrivilegeInfoData& privilege : vip->getPrivilegeInfos()) {
    const std::string& value = privilege.valueText;
    // These are exact string matches for values that mean the level lacks the privilege: "0%" is
    // skipped while "5%" or "10" is listed.
    if (value.empty() || value == "-1" || value == "0" || value == "0%") continue;
    // The row keeps the address of the model's entry, not a copy, so it is valid only as long as
    // that list is not rebuilt.
    out.push_back({level, &privilege});
  }
  return out;
}

// The paths must exist in the layout passed in. The buy handler gets the sender because the entry
// id travels in the button's user value.
void VipBaseModule::wireLevelButtons(plat::Node* root) {
  DisplayUtil::AddClickEventListener(root, "node_shop.btn_buy", [this](plat::Ref* sender) { onBuy(sender); });
  DisplayUtil::AddClickEventListener(root, "btn_back", [this](plat::Ref*) { onPrevious(); });
  DisplayUtil::AddClickEventListener(root, "btn_next", [this](plat::Ref*) { onNext(); });
}

// Level 1 shows just the next button, level 15 just the back button, and levels 2 to 14 show both.
void VipBaseModule::updateStatus() {
  DisplayUtil::SetNodeVisible(m_pContentNode, "btn_back", m_level >= 2);
  DisplayUtil::SetNodeVisible(m_pContentNode, "btn_next", m_level < kMaxLevel);
}

// The level and buttons change at once, but the title, list and reward wait for the privilege
// event. At level 1 the clamp keeps 1 and the request is still sent.
void VipBaseModule::onPrevious() {
  m_level = std::max(m_level - 1, 1);
  sendRequest<VipRequests::CG_VIP_PRIVILEGE>(static_cast<short>(m_level));
  updateStatus();
}

void VipBaseModule::onNext() {
  // The cast makes both arguments plain int values, so std::min does not bind a reference to the
  // in-class constant kMaxLevel, which could need a definition of its own before C++17.
  m_level = std::min(m_level + 1, static_cast<int>(kMaxLevel));
  sendRequest<VipRequests::CG_VIP_PRIVILEGE>(static_cast<short>(m_level));
  updateStatus();
}

void VipBaseModule::onBuy(plat::Ref* sender) {
  AudioManager::playConfirmBtn();
  auto* button = dynamic_cast<plat::ui::Widget*>(sender);
  // VipPrivilegeModule::updateVipItems stores the entry id on the button. A button that never got
  // one reads as 0 and the click ends below without a prompt.
  const int entryId = button ? static_cast<int>(button->getUserValue()) : 0;
  VipModel* vip = VipModel::Instance();
  const VipShopItemData* entry = vip && entryId > 0 ? vip->getVipShopItem(entryId) : nullptr;
  ModuleManager* windows = ModuleManager::Instance();
  if (!entry || !windows) return;
  // Copied out so that the callback holds a number, not a pointer into the model, which may have
  // changed by the time the player answers.
  const int id = entry->id;
  windows->showTipAskModule(
      this, LangManager::getStr("vip_buy_title"), LangManager::getFormatStr("vip_buy_content", entry->cost, id), std::string(),
      LangManager::getStr("confirm"), LangManager::getStr("cancel"), [id] { sendRequest<VipRequests::CG_BUY_VIP_SHOP_ITEM>(id); },
      nullptr);
}

void VipBaseModule::showNextGrow(plat::Node* root, const char* path, const VipLevelInfoData& row) {
  // With a threshold of 500 and 320 points the text gets 180 as the missing points.
  DisplayUtil::SetTextString(root, path, LangManager::getFormatStr("vip_next_grow", row.pointThreshold - vipPoints(), row.level));
}

void VipBaseModule::showReward(plat::Node* root, const char* parent, const VipLevelInfoData& row) {
  const ItemTemplate::Store* items = ItemTemplate::Instance();
  // If the template store or the reward item is missing, the icon slot is left as it is.
  if (const ItemTemplate* item = items ? items->get(row.rewardItemId) : nullptr)
    ItemModel::setupItemIcon(*item, DisplayUtil::GetChildByName(root, parent), "item_icon", false, 0, true, false,
                             false);
}

// --- the VIP window ---

VipModule::VipModule() : VipBaseModule(module::kVip) {}

VipModule::~VipModule() = default;

// The frame is loaded first because the content is hung in its "node_content" slot. Either layout
// failing makes init return false before the window is registered for events.
bool VipModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pFrame = store::loadLayout("VipModule", CSDFrame);
  if (!m_pFrame) return false;
  DisplayUtil::AddClickEventListener(m_pFrame, "btn_close", [this](plat::Ref*) {
    AudioManager::playBackBtn();
    // Keeps the window alive until the click handler ends, as remove() detaches it from its parent
    // and may drop the last reference.
    plat::RefGuard keep(this);
    remove();
  });
  addChild(m_pFrame);
  DisplayUtil::SetTextString(m_pFrame, "txt_title", LangManager::getStr("vip_title"));
  if (plat::Node* extra = DisplayUtil::FindChildByName(m_pFrame, "ProjectNode_2")) extra->removeFromParent();
  m_pContentNode = store::loadLayout("VipModule", CSDVipModule);
  if (!m_pContentNode) return false;
  DisplayUtil::AddChildToNode(m_pFrame, "node_content", m_pContentNode);
  for (const char* path : {"btn_pay", "node_point.btn_get", "node_point_1.btn_get"})
    DisplayUtil::AddClickEventListener(m_pContentNode, path, [](plat::Ref*) { openCharge(); });
  wireLevelButtons(m_pContentNode);
  auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll");
  // Null when the layout has no "scroll", which is why the later uses of the grid check it. The
  // callback refits the scroll area when the grid reports a resize.
  m_pGrid = store::makeGrid<PrivilegeGrid>(scroll, 1, 0, 0, [this](PrivilegeItem*) { updateScroll(); });
  if (scroll) {
    plat::log("[VipModule]m_pItemGrid added!");
    // The page arrows depend on the scroll position, so they are worked out again on scroll
    // events.
    scroll->addEventListener([this](plat::Ref*, plat::ui::ScrollView::EventType) { onScrollBtns(); });
  }
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_armyphoto", false);
  // The VIP window sells nothing: the level window sells a level's shop.
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_shop", false);
  ResponderManager::add(this);
  return true;
}

void VipModule::listResponder() {
  m_responderIds = {kEventVipInfo, kEventPropertyChanged, kEventVipPrivilege, kEventBuyVipShopItem};
}

void VipModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventVipInfo) {
    updateView();
  } else if (id == kEventPropertyChanged) {
    int mask = 0;
    readEvent<kEventPropertyChanged>(args, mask);
    if (mask & (kVipMask | kVipActiveMask)) {
      // The new data is not drawn here: updateView runs when the VIP info event arrives.
      sendRequest<VipRequests::CG_VIP_INFO>();
      reload();
    }
  } else if (id == kEventVipPrivilege) {
    int level = 0;
    readEvent<kEventVipPrivilege>(args, level);
    // Taking the level from the event keeps the title and list in step with the data that arrived,
    // even if the player has clicked on since the request.
    m_level = level;
    updatePrivilegeView();
  } else if (id == kEventBuyVipShopItem) {
    int entry = 0;
    readEvent<kEventBuyVipShopItem>(args, entry);
    // Shop entries are numbered by VIP level, so an entry id can be compared with the browsed
    // level. A purchase for another level needs no redraw.
    if (entry == m_level) updateVipItems();
  }
  va_end(args);
}

void VipModule::reload() {
  // Browsing starts at level 1, so a player at level 0 is shown level 1.
  m_level = std::max(playerVipLevel(), 1);
  sendRequest<VipRequests::CG_VIP_PRIVILEGE>(static_cast<short>(m_level));
}

// Sends requests and draws nothing: the window fills in as the events arrive.
void VipModule::show() {
  sendRequest<VipRequests::CG_VIP_SHOP>();
  sendRequest<VipRequests::CG_VIP_INFO>();
  reload();
}

void VipModule::remove() {
  // Unregister before detaching, because removeFromParent may destroy the window and nothing may
  // touch it afterwards.
  ResponderManager::remove(this);
  removeFromParent();
}

void VipModule::updateView() {
  plat::Node* root = m_pContentNode;
  const VipModel* vip = VipModel::Instance();
  if (!vip) return;
  const int level = playerVipLevel();
  const PlayerModel* player = PlayerModel::Instance();
  const bool active = player && player->getHuman().vipFlag;
  DisplayUtil::SetTextString(root, "fnt_vip", LangManager::getFormatStr("vip_level", level));
  DisplayUtil::SetTextString(root, "arrow.txt_1_Copy", StringUtil::Format("%d", vip->vipPoints));
  DisplayUtil::SetTextString(root, "txt_grow", LangManager::getFormatStr("vip_daily_grow", vip->dailyGrowth));
  DisplayUtil::SetTextString(root, "txt_down", LangManager::getFormatStr("vip_daily_down", vip->dailyGrowth));
  DisplayUtil::SetNodeVisible(root, "txt_grow", active);
  DisplayUtil::SetNodeVisible(root, "txt_down", !active);
  DisplayUtil::SetNodeVisible(root, "txt_over", true);
  DisplayUtil::SetTextString(root, "txt_over", active ? LangManager::getFormatStr("vip_over", vip->expiryText.c_str())
                                                      : LangManager::getStr("vip_over_tip"));
  const VipLevelInfoData* next = levelRow(level + 1);
  DisplayUtil::SetNodeVisible(root, "node_up", next != nullptr);
  if (next) {
    DisplayUtil::SetTextString(root, "node_up.txt_num", StringUtil::Format("%d", next->pointThreshold - vip->vipPoints));
    DisplayUtil::SetTextString(root, "node_up.txt_vip", LangManager::getFormatStr("vip_level", level + 1));
  }
  // The labels and level numbers come from the position in the list, not from the row's own level,
  // so the model must keep its rows in level order starting at 1.
  int i = 0;
  for (const VipLevelInfoData& row : vip->getVipLevelInfos()) {
    ++i;
    if (plat::Node* text = DisplayUtil::FindChildByName(root, StringUtil::Format("txt_%d", i)))
      DisplayUtil::SetTextString(text, LangManager::getFormatStr("vip_level_up_point", i, row.pointThreshold));
  }
  auto* bar = DisplayUtil::FindChildAs<plat::ui::LoadingBar>(root, "bar");
  bool found = false;
  const float x0 = bar ? markX(root, level, bar, found) : 0;
  // Without the bar or the current level's mark there is no starting point, so the bar, arrow and
  // stored share keep their last state.
  if (!bar || !found) return;
  float x = x0;
  bool nextFound = false;
  const float x1 = markX(root, level + 1, bar, nextFound);
  // Widened before adding, so that two large int values cannot overflow.
  const long long denominator = static_cast<long long>(vip->vipPoints) + vip->barValue;
  // No denominator, no progress: the bar rests on the level's own mark.
  if (nextFound && denominator != 0)
    x = x0 + (x1 - x0) * static_cast<float>(vip->vipPoints) / static_cast<float>(denominator);
  const float width = bar->getContentSize().width;
  // An x of 175 on a bar 500 wide gives a share of 0.35, so 35 percent. The clamp covers marks
  // outside the bar, and a bar without width gives 0 instead of a division by zero.
  m_share = width > 0 ? std::clamp(x / width, 0.0f, 1.0f) : 0.0f;
  bar->setPercent(m_share * 100);
  if (plat::Node* arrow = DisplayUtil::FindChildByName(root, "arrow"))
    arrow->setPositionX(bar->getPositionX() + m_share * width * bar->getScaleX());
}

// The grid takes its rows first because updateScroll reads the content height that results from
// them.
void VipModule::updatePrivilegeView() {
  DisplayUtil::SetTextString(m_pContentNode, "fnt_vip_0", LangManager::getFormatStr("vip_level", m_level));
  if (m_pGrid) m_pGrid->setDatas(listedPrivileges(m_level));
  updateScroll();
  updateVipItems();
  updateStatus();
}

// Sets the scroll area's size, the grid's place and the arrows. With a view of 300 and content of
// 422, the container's y runs from -122 at the top of the list to 0 at the end.
void VipModule::updateScroll() {
  auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll");
  if (!scroll || !m_pGrid) return;
  const float h = m_pGrid->m_contentHeight;
  const float view = scroll->getContentSize().height;
  scroll->setInnerContainerSize(plat::Size(m_pGrid->m_contentWidth, h));
  if (h < view) {
    // Rows hang down from the grid's origin, so a short list is raised to the view's top edge
    // rather than sitting at the bottom.
    m_pGrid->setPosition(0, view);
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_pagearrow.up", false);
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_pagearrow.down", false);
    return;
  }
  m_pGrid->setPosition(0, h);
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_pagearrow.up", true);
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_pagearrow.down", true);
  const float y = scroll->getInnerContainerPosition().y;
  plat::log("[updateScroll] %f", y);
  // At 0 the end of the list is in view, so the down arrow goes. At view minus content height,
  // -122 in the example, the first row is in view and the up arrow goes.
  if (y >= 0) DisplayUtil::SetNodeVisible(m_pContentNode, "node_pagearrow.down", false);
  if (y <= view - h) DisplayUtil::SetNodeVisible(m_pContentNode, "node_pagearrow.up", false);
}

// Applies the arrow rule of updateScroll but leaves the grid and container alone, since it runs
// while the player is scrolling. When content and view are equally high and y is 0, both arrows
// are hidden.
void VipModule::onScrollBtns() {
  auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll");
  if (!scroll || !m_pGrid) return;
  const float h = m_pGrid->m_contentHeight;
  const float view = scroll->getContentSize().height;
  const bool arrows = h >= view;
  const float y = scroll->getInnerContainerPosition().y;
  if (arrows) plat::log("[onScrollBtns] %f", y);
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_pagearrow.down", arrows && y < 0);
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_pagearrow.up", arrows && y > view - h);
}

// Chooses between two goals. A level-5 player browsing level 7 sees the points and reward for 7,
// while browsing level 3 shows those for level 6, the player's own next step.
void VipModule::updateVipItems() {
  const VipLevelInfoData* browsed = levelRow(m_level);
  if (!browsed) return;
  plat::Node* root = m_pContentNode;
  DisplayUtil::SetNodeVisible(root, "node_shop", false);
  const int level = playerVipLevel();
  if (level < m_level) {
    DisplayUtil::SetNodeVisible(root, "node_point", true);
    DisplayUtil::SetNodeVisible(root, "node_point_1", false);
    showNextGrow(root, "node_point.txt_gift", *browsed);
    showReward(root, "node_point", *browsed);
    return;
  }
  DisplayUtil::SetNodeVisible(root, "node_point", false);
  DisplayUtil::SetNodeVisible(root, "node_point_1", true);
  const VipLevelInfoData* next = levelRow(level + 1);
  // At the highest level there is no next row, so the browsed level's row is used instead.
  const VipLevelInfoData& row = next ? *next : *browsed;
  showNextGrow(root, "node_point_1.txt_gift", row);
  showReward(root, "node_point_1", row);
}

// --- the VIP level window ---

VipPrivilegeModule::VipPrivilegeModule() : VipBaseModule(module::kVipPrivilege) {}

VipPrivilegeModule::~VipPrivilegeModule() = default;

// The grid sits directly in a slot and is created without makeGrid, so it keeps its default layout
// settings and has no resize callback or page arrows.
bool VipPrivilegeModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDVipPrivilegeModule);
  if (!m_pContentNode) {
    plat::log("[VipBuyModule] create csd node of %s failed!!!", CSDVipPrivilegeModule);
    return false;
  }
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) {
    AudioManager::playBackBtn();
    plat::RefGuard keep(this);
    remove();
  });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_point.btn_get", [](plat::Ref*) { openCharge(); });
  wireLevelButtons(m_pContentNode);
  addChild(m_pContentNode);
  if (plat::Node* slot = DisplayUtil::FindChildByName(m_pContentNode, "content_node")) {
    if ((m_pGrid = PrivilegeGrid::create())) {
      m_pGrid->setName("grid");
      slot->addChild(m_pGrid);
    }
  }
  ResponderManager::add(this);
  return true;
}

void VipPrivilegeModule::listResponder() { m_responderIds = {kEventVipPrivilege, kEventBuyVipShopItem}; }

// As in VipModule, the level in the privilege event replaces the browsed one before drawing, and a
// purchase redraws the panel only for the level on show.
void VipPrivilegeModule::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventVipPrivilege) {
    int level = 0;
    readEvent<kEventVipPrivilege>(args, level);
    m_level = level;
    updateView();
  } else if (id == kEventBuyVipShopItem) {
    int entry = 0;
    readEvent<kEventBuyVipShopItem>(args, entry);
    if (entry == m_level) updateVipItems();
  }
  va_end(args);
}

// Call after init, as it updates the buttons in the layout. The level is taken without clamping,
// so pass 1 to kMaxLevel. The rest is drawn when the privilege event arrives.
void VipPrivilegeModule::setData(int level) {
  m_level = level;
  updateStatus();
  sendRequest<VipRequests::CG_VIP_PRIVILEGE>(static_cast<short>(level));
}

void VipPrivilegeModule::updateView() {
  DisplayUtil::SetTextString(m_pContentNode, "fnt_vip", LangManager::getFormatStr("vip_level", m_level));
  if (m_pGrid) m_pGrid->setDatas(listedPrivileges(m_level));
  updateVipItems();
  updateStatus();
}

// Above the player's level the panel shows the missing points and reward. At or below it the shop
// takes that place, so a level-5 player can buy the entries of levels 1 to 5.
void VipPrivilegeModule::updateVipItems() {
  const VipLevelInfoData* browsed = levelRow(m_level);
  if (!browsed) return;
  plat::Node* root = m_pContentNode;
  if (playerVipLevel() < m_level) {
    DisplayUtil::SetNodeVisible(root, "node_shop", false);
    DisplayUtil::SetNodeVisible(root, "node_point", true);
    showNextGrow(root, "node_point.txt_gift", *browsed);
    showReward(root, "node_point", *browsed);
    return;
  }
  DisplayUtil::SetNodeVisible(root, "node_point", false);
  DisplayUtil::SetNodeVisible(root, "node_shop", true);
  DisplayUtil::SetTextString(root, "node_shop.txt_shop", LangManager::getFormatStr("vip_buy_shop_item", m_level));
  VipModel* vip = VipModel::Instance();
  if (!vip || !vip->getVipShopItem(m_level)) return;
  showReward(root, "node_shop", *browsed);
  if (auto* buy = DisplayUtil::GetChildAs<plat::ui::Button>(root, "node_shop.btn_buy")) {
    // The browsed level doubles as the shop entry id, and onBuy reads it back from the button.
    buy->setUserValue(m_level);
    buy->setEnabled(true);
  }
}

}  // namespace zarn
