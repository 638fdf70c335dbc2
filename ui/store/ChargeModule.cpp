/*
 * Runs the charge window: a grid of purchase cards, a page view with the first-charge and
 * month-card pages, and a strip with the first-purchase reward. show() sends requests and draws
 * nothing itself; handleResponder draws when the matching events arrive, from ChargeModel and
 * ActivityModel. Cards and pages keep a copy of the grade they were filled with, and a tap buys
 * from that copy through ChargeModel. The first-charge bonus and the strip's reward are collected
 * with two different requests, each sent only in the matching state.
 */
#include "ui/store/ChargeModule.h"

#include <cstdarg>
#include <utility>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/GameConfig.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/ActivityModel.h"
#include "data/ChargeModel.h"
#include "data/GuildModel.h"
#include "data/ItemModel.h"
#include "data/PetModel.h"
#include "data/PlayerModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/ActivityCGMessage.h"
#include "net/protocol/ChargeCGMessage.h"
#include "net/protocol/GuildCGMessage.h"
#include "platform/ActionTimeline.h"
#include "platform/CSLoader.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageView.h"
#include "ui/store/StoreUi.h"

namespace zarn {

namespace {

// The price of a grade in the language's format (a double).
std::string priceText(const ChargeGradeInfoData& grade) {
  return LangManager::getFormatStr("charge_type_1", static_cast<double>(grade.price));
}

// A missing model counts as the bonus being taken, so no first-charge page is created and an
// existing one shows no button.
int firstChargeState() {
  const ChargeModel* charge = ChargeModel::Instance();
  return charge ? charge->firstChargeState : ChargeModel::kBonusTaken;
}

void buy(const ChargeGradeInfoData& grade) {
  if (ChargeModel* charge = ChargeModel::Instance()) charge->requestCharge(grade.productId);
}

}  // namespace

// --- card ---

ChargeItem::~ChargeItem() {
  ResponderManager::remove(this);
  // Balances the retain in setData. dropCard nulls the pointer after its own release, so the
  // timeline isn't released twice.
  if (m_pTimeline) m_pTimeline->release();
}

bool ChargeItem::init() {
  if (!plat::Layer::init()) return false;
  m_width = kWidth;
  m_height = kHeight;
  // Cards register whatever their type, since at this point the grade isn't known and a reused
  // cell may later become a type 5 card, the one that reacts to the events.
  ResponderManager::add(this);
  return true;
}

std::string ChargeItem::layoutOf(int cardType) {
  switch (cardType) {
    case 1:
      return "csd/mainface/charge/charge_item.csb";
    case 2:
      return "csd/mainface/charge/charge_card_vip_month.csb";
    case 3:
      return "csd/mainface/charge/charge_card_vip_season.csb";
    case 4:
      return "csd/mainface/charge/charge_card.csb";
    case 5:
      return "csd/mainface/charge/charge_card_guild.csb";
    case 6:
      return "csd/mainface/charge/charge_card_lifelong.csb";
    // An unknown type gives an empty path, which setData treats as a card that can't be drawn.
    default:
      return std::string();
  }
}

// Returns the cell to the state before its first card, so the next setData loads a layout afresh.
// The pointers are nulled because onClick and handleResponder test them.
void ChargeItem::dropCard() {
  if (m_pNode) m_pNode->removeFromParent();
  m_pNode = nullptr;
  if (m_pTimeline) m_pTimeline->release();
  m_pTimeline = nullptr;
  m_hasCard = false;
}

void ChargeItem::setData(const ChargeGradeInfoData& grade) {
  m_data = grade;
  // A card keeps its layout while its grade id stays, whatever its type.
  if (m_hasCard && grade.productId != m_gradeId) dropCard();
  // Stored after the comparison above, which needs the previous grade's id.
  m_gradeId = grade.productId;
  if (!m_hasCard) {
    const std::string path = layoutOf(grade.kind);
    m_pNode = path.empty() ? nullptr : DisplayUtil::LoadLayout(path);
    // An unknown type or a failed load leaves m_hasCard false, so the next setData tries again
    // even for the same grade.
    if (!m_pNode) return;
    m_pNode->setPositionY(-kHeight);
    addChild(m_pNode);
    m_hasCard = true;
    m_layoutType = grade.kind;
    m_pTimeline = plat::CSLoader::createTimeline(path);
    if (m_pTimeline) {
      // The card keeps its own reference because it uses the timeline beyond the node's action, in
      // onClick; dropCard or the destructor gives it back. The timeline rests at frame 0 until a
      // tap plays it.
      m_pTimeline->retain();
      m_pNode->runAction(m_pTimeline);
      m_pTimeline->gotoFrameAndPause(0);
    }
    DisplayUtil::AddClickEventListener(m_pNode, "bg", [this](plat::Ref* sender) { onClick(sender); });
    // The background covers the card, so its touches are let through for the scrolling list to be
    // dragged from a card. That is why onClick checks the distance before it takes a touch as a
    // tap.
    DisplayUtil::setSwallowTouches(m_pNode, "bg", false);
  }
  // Filled as the layout it keeps.
  if (m_layoutType == 1) {
    // Both gift texts are filled, but boughtBefore decides which of their two nodes is seen. For a
    // grade bought before with 0 bonus diamonds, node_give shows while its text is hidden.
    DisplayUtil::SetTextString(m_pNode, "fnt_zuanshi", StringUtil::Format("%d", grade.diamonds));
    DisplayUtil::SetNodeVisible(m_pNode, "node_first", !grade.boughtBefore);
    DisplayUtil::SetNodeVisible(m_pNode, "node_give", grade.boughtBefore);
    const std::string gift = LangManager::getFormatStr("charge_give_num", grade.bonusDiamonds);
    DisplayUtil::SetTextString(m_pNode, "node_first.txt_double", gift);
    DisplayUtil::SetTextString(m_pNode, "node_give.txt_give", gift);
    DisplayUtil::SetNodeVisible(m_pNode, "node_give.txt_give", grade.bonusDiamonds > 0);
  } else {
    DisplayUtil::SetTextString(m_pNode, "txt_title", grade.title);
    DisplayUtil::SetTextString(m_pNode, "txt_desc", grade.description);
    // The count drawn at fill time; handleResponder replaces it when a guild month card event
    // arrives.
    if (m_layoutType == 5) {
      const ChargeModel* charge = ChargeModel::Instance();
      DisplayUtil::SetTextString(m_pNode, "txt_count",
                                 LangManager::getFormatStr("charge_had_count", charge ? charge->guildMonthCards : 0));
    }
  }
  DisplayUtil::SetTextString(m_pNode, "txt_cost", priceText(grade));
}

void ChargeItem::listResponder() { m_responderIds = {kEventGuildMonthCardInfo, kEventGetGuildMonthCard}; }

void ChargeItem::handleResponder(int id, ...) {
  if (id != kEventGuildMonthCardInfo && id != kEventGetGuildMonthCard) return;
  // Goes by the layout the card was built with, not the type in m_data, because a kept card can
  // hold a grade of another type.
  if (!m_pNode || m_layoutType != 5) return;
  const GuildModel* guild = GuildModel::Instance();
  DisplayUtil::SetTextString(m_pNode, "txt_count",
                             LangManager::getFormatStr("charge_had_count", guild ? guild->guildMonthCardCount : 0));
}

void ChargeItem::onClick(plat::Ref* sender) {
  // Must come before the purchase, or lifting the finger after dragging the list could start one.
  if (!DisplayUtil::ClickCheck(sender, ItemModel::kClickDistance)) return;
  AudioManager::playConfirmBtn();
  buy(m_data);
  if (m_pTimeline) m_pTimeline->gotoFrameAndPlay(0, false);
}

// --- pages ---

bool ChargePage::init() {
  if (!plat::ui::Layout::init()) return false;
  setContentSize(plat::Size(kWidth, kHeight));
  m_pContent = DisplayUtil::LoadLayout(layoutPath());
  // A page without its layout fails here; createPage then deletes it and returns null, and
  // updatePageView tries again at its next call.
  if (!m_pContent) return false;
  addChild(m_pContent);
  DisplayUtil::AddClickEventListener(m_pContent, "btn_charge", [this](plat::Ref* sender) { onCharge(sender); });
  return true;
}

void ChargePage::onCharge(plat::Ref*) {
  AudioManager::playConfirmBtn();
  // m_found is set by updateView together with m_grade, so a tap before a grade was found does
  // nothing and charge() doesn't run on an unfilled grade.
  if (m_found) charge();
}

template <typename Page>
Page* createPage() {
  // Builds a page the platform's way: the autoreleased page lives on only if a parent retains it,
  // so the caller has to insert it in the page view at once, as updatePageView does.
  auto* page = new Page();
  if (!page->init()) {
    delete page;
    return nullptr;
  }
  page->autorelease();
  return page;
}

FirstChargeView* FirstChargeView::create() { return createPage<FirstChargeView>(); }
MonthCardView* MonthCardView::create() { return createPage<MonthCardView>(); }

void FirstChargeView::updateView() {
  const int state = firstChargeState();
  // The button serves two states, buying and collecting, and is hidden in any other. node_before
  // goes with the first and node_getreward with the second.
  const bool open = state == ChargeModel::kNotBought || state == ChargeModel::kBonusWaiting;
  DisplayUtil::SetNodeVisible(m_pContent, "btn_charge", open);
  DisplayUtil::SetNodeVisible(m_pContent, "node_before", state == ChargeModel::kNotBought);
  DisplayUtil::SetNodeVisible(m_pContent, "node_getreward", state == ChargeModel::kBonusWaiting);
  const ChargeModel* model = ChargeModel::Instance();
  const ItemTemplate::Store* items = ItemTemplate::Instance();
  // The icon needs the model, the template store and a row for the bonus item; if one is missing,
  // the slot is left as it was.
  if (const ItemTemplate* bonus = model && items ? items->get(model->firstChargeBonusItemId) : nullptr)
    ItemModel::setupItemIcon(*bonus, m_pContent, "item_1", false, 0, true, false, false);
  // Fills m_grade, by its name with the cheapest grade, which is what charge() buys while nothing
  // was bought.
  m_found = model && model->getMinChargeMoney(m_grade);
  if (m_found) DisplayUtil::SetTextString(m_pContent, "node_before.txt_price", priceText(m_grade));
}

void FirstChargeView::charge() {
  // Reads the state again at the tap instead of trusting what was drawn, so a bonus that became
  // available since is collected and not bought over.
  const int state = firstChargeState();
  if (state == ChargeModel::kNotBought) {
    buy(m_grade);
  } else if (state == ChargeModel::kBonusWaiting) {
    sendRequest<ChargeRequests::CG_GET_FC_BONUS>();
  }
}

void MonthCardView::updateView() {
  const ChargeModel* model = ChargeModel::Instance();
  m_found = model && model->getMonthChargeData(m_grade);
  // Without a month-card grade the texts stay as they were, and m_found keeps the button from
  // buying.
  if (!m_found) return;
  DisplayUtil::SetTextString(m_pContent, "node_buy.txt_price", priceText(m_grade));
  DisplayUtil::SetTextString(m_pContent, "txt_day", LangManager::getFormatStr("charge_left_day", model->monthCardDaysLeft));
}

void MonthCardView::charge() { buy(m_grade); }

// --- the window ---

ChargeModule::ChargeModule() : BaseUIModule(module::kCharge) {}

ChargeModule::~ChargeModule() {
  // The grid was made with a resize callback that captures this window. Clearing it keeps a late
  // resize from calling updateScroll on a window being destroyed.
  if (m_pGrid) m_pGrid->m_onResize = nullptr;
}

bool ChargeModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = store::loadLayout("ChargeModule", CSDChargeModule);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_charge_first_item.btn_get",
                                     [this](plat::Ref*) { onBtn1(); });
  const PlayerModel* player = PlayerModel::Instance();
  // The picture follows the player's alliance, for example charge_girl_2.png for alliance 2, and
  // falls back to 1 without a player model.
  DisplayUtil::SetImg(m_pContentNode, "img_girl",
                      StringUtil::Format("charge_girl_%d.png", player ? player->getHuman().allianceId : 1));
  // Cells report a resize through the callback, which hangs the grid again; updateScroll ignores
  // which cell it was.
  m_pGrid = store::makeGrid<ChargeGrid>(DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll_menu"),
                                        2, 0, 0, [this](ChargeItem* cell) { updateScroll(cell); });
  if (auto* pages = DisplayUtil::FindChildAs<plat::ui::PageView>(m_pContentNode, "page_view")) {
    m_pPanel = DisplayUtil::FindChildByName(pages, "panel");
    pages->setUsingCustomScrollThreshold(true);
    pages->setCustomScrollThreshold(80);
    pages->addEventListener(
        [this](plat::Ref* sender, plat::ui::PageView::EventType type) { pageViewEvent(sender, static_cast<int>(type)); });
  }
  ResponderManager::add(this);
  return true;
}

void ChargeModule::listResponder() { m_responderIds = {kEventChargeGrade, kEventFirstChargeInfo, kEventGetFcBonus}; }

void ChargeModule::handleResponder(int id, ...) {
  // New grades can change the cards as well as the prices on the pages, so both are redrawn. A
  // collected bonus touches the pages alone, as it may remove the first-charge page.
  if (id == kEventChargeGrade) {
    updateView();
    updatePageView();
  } else if (id == kEventFirstChargeInfo) {
    updateFirstCharge();
  } else if (id == kEventGetFcBonus) {
    updatePageView();
  }
}

void ChargeModule::show() {
  // A missing config sends an empty app id. The first-charge info is asked for only once the
  // player's firstChargeDone is set; otherwise its event isn't requested from here and the strip
  // isn't filled by this call.
  const GameConfig* config = GameConfig::Instance();
  sendRequest<ChargeRequests::CG_CHARGE_GRADE>(ChargeCGMessage::chargeGradeJson(config ? config->appId() : ""));
  sendRequest<GuildRequests::CG_GET_GUILD_MONTH_CARD>();
  const PlayerModel* player = PlayerModel::Instance();
  if (player && player->getHuman().firstChargeDone) sendRequest<ActivityRequests::CG_FIRST_CHARGE_INFO>();
}

void ChargeModule::updateView() {
  const ChargeModel* charge = ChargeModel::Instance();
  if (m_pGrid && charge) m_pGrid->setDatas(charge->getChargeGradeInfos());
  // Runs after the grid has its data, so that it is hung with its new contents.
  updateScroll();
}

void ChargeModule::updateScroll(ChargeItem*) {
  store::hangGrid(DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll_menu"), m_pGrid);
}

void ChargeModule::updatePageView() {
  auto* pages = DisplayUtil::FindChildAs<plat::ui::PageView>(m_pContentNode, "page_view");
  if (!pages) return;
  // The first-charge page, when there is one, sits at index 0 and the month card behind it. While
  // the bonus isn't taken they hold 0 and 1; once it is, removing index 0 moves the month card up
  // to 0.
  std::size_t monthIndex = 0;
  if (firstChargeState() != ChargeModel::kBonusTaken) {
    if (!m_pFirstCharge && (m_pFirstCharge = FirstChargeView::create())) pages->insertPage(m_pFirstCharge, 0);
    monthIndex = 1;
  } else if (m_pFirstCharge) {
    pages->removePageAtIndex(0);
    // The page view has let go of the page, so the pointer is cleared; updatePageMarks and the
    // update below would otherwise use it.
    m_pFirstCharge = nullptr;
    pages->forceDoLayout();
  }
  if (!m_pMonthCard && (m_pMonthCard = MonthCardView::create()))
    pages->insertPage(m_pMonthCard, std::min(monthIndex, pages->getPageCount()));
  // Drawn after the pages have changed, since the marks and the title depend on the current index
  // and on which pages exist.
  updatePageMarks();
  if (m_pFirstCharge) m_pFirstCharge->updateView();
  if (m_pMonthCard) m_pMonthCard->updateView();
}

void ChargeModule::updatePageMarks() {
  auto* pages = DisplayUtil::FindChildAs<plat::ui::PageView>(m_pContentNode, "page_view");
  if (!pages) return;
  const std::size_t current = pages->getCurrentPageIndex();
  // The two marks are useful only when there are two pages to turn between, so one page alone
  // hides them.
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_light", m_pFirstCharge && m_pMonthCard);
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_light.img_1", current == 0);
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_light.img_2", current != 0);
  // The index is checked against the page count first; with no page there the title stays
  // unchanged. The page is recognised by pointer, as its index shifts when the first-charge page
  // goes.
  plat::ui::Widget* page = pages->getPageCount() > current ? pages->getPage(current) : nullptr;
  if (page && page == m_pFirstCharge) {
    DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("charge_head_title1"));
  } else if (page && page == m_pMonthCard) {
    DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("charge_head_title2"));
  }
}

void ChargeModule::pageViewEvent(plat::Ref*, int type) {
  if (type == static_cast<int>(plat::ui::PageView::EventType::TURNING)) updatePageMarks();
}

void ChargeModule::updateFirstCharge() {
  const ActivityModel* activity = ActivityModel::Instance();
  if (!activity) return;
  plat::Node* strip = DisplayUtil::GetChildByName(m_pContentNode, "node_charge_first_item");
  if (!strip) return;
  const ItemTemplate::Store* items = ItemTemplate::Instance();
  const PetTemplate::Store* pets = PetTemplate::Instance();
  int slot = 0;
  for (const RewardBonusInfoData& reward : activity->getRewardBonusList()) {
    // slot counts from 1 and stops the loop one past the last slot, so extra rewards are dropped
    // and the hiding loop below finds nothing to do.
    if (++slot > kRewardSlots) break;
    const std::string path = StringUtil::Format("item_%d", slot);
    plat::Node* node = DisplayUtil::GetChildByName(strip, path);
    bool filled = false;
    if (reward.kind == 5) {
      // Items and pets need a template row and are skipped without one, while currency is drawn
      // from its id directly. filled records whether something was drawn, and only then is the
      // slot made visible.
      if (const ItemTemplate* item = items ? items->get(reward.id) : nullptr) {
        ItemModel::setupItemIconBoth(*item, node, "icon_item", "long_icon_item", true, reward.count, true, false,
                                     false);
        filled = true;
      }
    } else if (reward.kind == 2) {
      if (const PetTemplate* pet = pets ? pets->get(reward.id) : nullptr) {
        PetModel::setupItemIconBoth(*pet, node, "icon_item", "long_icon_item", true, reward.count);
        filled = true;
      }
    } else if (reward.kind == 1) {
      ItemModel::setupCurrencyItemIconBoth(reward.id, node, "icon_item", "long_icon_item", true, reward.count,
                                           false, false);
      filled = true;
    }
    if (filled && node) node->setVisible(true);
  }
  // Hides the slots past the last reward: after two rewards slot is 2, so hiding starts at item_3.
  // With an empty list it starts at item_1.
  for (int i = slot + 1; i <= kRewardSlots; ++i)
    DisplayUtil::SetNodeVisible(strip, StringUtil::Format("item_%d", i), false);
  updateStatus();
}

void ChargeModule::updateStatus() {
  const ActivityModel* activity = ActivityModel::Instance();
  if (!activity) return;
  const char* key = nullptr;
  bool enabled = false;
  // Only state 1 enables the button. States 2 and 0 label it but leave it disabled, and an unknown
  // state returns with the button as it was, which also keeps key from being null below.
  switch (activity->firstCharge.claimState) {
    case 1:
      key = "get";
      enabled = true;
      break;
    case 2:
      key = "charge";
      break;
    case 0:
      key = "already_get";
      break;
    default:
      return;
  }
  DisplayUtil::SetButtonTxt(m_pContentNode, "node_charge_first_item.btn_get", LangManager::getStr(key));
  DisplayUtil::SetButtonState(m_pContentNode, "node_charge_first_item.btn_get", enabled, false, 0.1f);
}

void ChargeModule::onClose() {
  AudioManager::playBackBtn();
  // remove() can drop the last reference to the window from inside its own click handler; the
  // guard keeps it until this method ends.
  plat::RefGuard keep(this);
  remove();
}

// The strip collects the first-purchase reward as the first-charge tab does.
void ChargeModule::onBtn1() {
  AudioManager::playConfirmBtn();
  const ActivityModel* activity = ActivityModel::Instance();
  // The state is tested again although the button is disabled in the others, so a tap that comes
  // before updateStatus has set the button sends nothing.
  if (activity && activity->firstCharge.claimState == 1) sendRequest<ActivityRequests::CG_GET_FIRST_CHARGE_REWARD>();
}

}  // namespace zarn
