/*
 * Draws the three card pages over one shared base. The base loads the layout, hooks up the single
 * button and listens for one or two events; each page supplies its requests, its texts and its
 * button rule. Showing a page sends the request and draws at once from the model, and the event of
 * the answer draws it again. The pages keep no card data themselves, so drawing and tapping both
 * read the model.
 */
#include "ui/store/ActivityMonthCardTab.h"

#include "core/LayerManager.h"
#include "data/GuildModel.h"
#include "net/protocol/GuildCGMessage.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {
namespace {

constexpr int kCollectable = 1;
constexpr int kCollected = 0;
constexpr int kNotBought = 2;

// Without an ActivityModel the pages draw from a default-made one. It is static, so the returned
// reference stays valid and callers need no null test.
const ActivityModel& model() {
  static const ActivityModel empty;
  const ActivityModel* activities = ActivityModel::Instance();
  return activities ? *activities : empty;
}

void openTopUp() {
  if (ModuleManager* windows = ModuleManager::Instance())
    windows->showModuleInLayer(module::kCharge, LayerManager::PanelLv3Layer());
}

}  // namespace

ActivityCardTab::~ActivityCardTab() { ResponderManager::remove(this); }

bool ActivityCardTab::initCard(const char* owner, const char* path) {
  if (!initLayout(owner, path)) return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_1", [this](plat::Ref* s) { onBtnGet(s); });
  // Registration comes after the layout has loaded, since the event handlers draw on
  // m_pContentNode. On failure nothing is registered.
  ResponderManager::add(this);
  return true;
}

void ActivityCardTab::listResponder() {
  m_responderIds = {m_event};
  // A second event of 0 means there is none, so 0 is not listed.
  if (m_secondEvent) m_responderIds.push_back(m_secondEvent);
}

// The card's own event redraws the whole page; the second one refreshes just what onSecondEvent
// covers.
void ActivityCardTab::handleResponder(int id, ...) {
  if (id == m_event)
    updateView();
  else if (id == m_secondEvent)
    onSecondEvent();
}

void ActivityCardTab::drawButton(const char* key, bool enabled) {
  DisplayUtil::SetButtonTxt(m_pContentNode, "btn_1", LangManager::getStr(key));
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_1", enabled, true, false);
}

ActivityMonthCardTab::ActivityMonthCardTab() : ActivityCardTab(kEventMonthCardInfo, 0) {}

void ActivityMonthCardTab::show() {
  ActivityCGMessage::CG_MONTH_CARD_INFO();
  updateView();
}

void ActivityMonthCardTab::updateView() {
  const ActivityModel::MonthCard& card = model().monthCard;
  plat::Node* root = m_pContentNode;
  DisplayUtil::SetTextString(root, "txt_info", LangManager::getFormatStr("active_month_card_title", card.value1));
  DisplayUtil::SetTextString(root, "txt_info_Copy",
                             LangManager::getFormatStr("active_month_card_get_vip_point", card.vipPoints));
  DisplayUtil::SetTextString(root, "txt_info_Copy_Copy",
                             LangManager::getFormatStr("active_month_card_get_diamond", card.diamondsPerDay));
  DisplayUtil::SetTextString(root, "txt_date", LangManager::getFormatStr("active_month_card_date", card.daysLeft));
  DisplayUtil::SetNodeVisible(root, "Text_10", card.extraText);
  // The order matters, as claimState is tested before the days. State 1 with 0 days left still
  // offers the reward, state 0 is greyed even with 0 days, and state 2 offers buying even with 5
  // days. Another value, say 3, offers buying at 0 days and is greyed at 5.
  if (card.claimState == kCollectable)
    drawButton("get", true);
  else if (card.claimState == kCollected)
    drawButton("already_get", false);
  else if (card.daysLeft < 1 || card.claimState == kNotBought)
    drawButton("buy", true);
  else
    drawButton("already_get", false);
}

void ActivityMonthCardTab::onBtnGet(plat::Ref*) {
  AudioManager::playConfirmBtn();
  const ActivityModel::MonthCard& card = model().monthCard;
  // Collecting goes first, as in updateView, so a last reward on a card with no days left is
  // claimed and not answered with the top-up window.
  if (card.claimState == kCollectable)
    ActivityCGMessage::CG_GET_MONTH_CARD_REWARD();
  else if (card.daysLeft < 1 || card.claimState == kNotBought)
    openTopUp();
}

ActivityGuildCardTab::ActivityGuildCardTab() : ActivityCardTab(kEventGuildMonthCardInfo, kEventGetGuildMonthCard) {}

void ActivityGuildCardTab::show() {
  ActivityCGMessage::CG_GUILD_MONTH_CARD_INFO();
  // The guild's count comes with its own message, so it needs a second request. The two answers
  // may arrive in either order, as each has its own handler.
  GuildCGMessage::CG_GET_GUILD_MONTH_CARD();
  updateView();
}

void ActivityGuildCardTab::updateView() {
  const ActivityModel::GuildMonthCard& card = model().guildMonthCard;
  plat::Node* root = m_pContentNode;
  DisplayUtil::SetTextString(root, "txt_info", LangManager::getFormatStr("active_guild_month_card_title", card.value1));
  DisplayUtil::SetTextString(root, "txt_info_Copy",
                             LangManager::getFormatStr("active_month_card_get_vip_point", card.vipPoints));
  DisplayUtil::SetTextString(root, "txt_info_Copy_Copy",
                             LangManager::getFormatStr("active_month_card_get_diamond", card.diamondsPerDay));
  DisplayUtil::SetTextString(root, "txt_date", LangManager::getFormatStr("active_month_card_date", card.daysLeft));
  // Fills the count line too, so it has text before the second answer arrives.
  onSecondEvent();
  // This page sells nothing: state 2 greys the button, where the month card would offer to buy.
  if (card.claimState == kCollectable)
    drawButton("get", true);
  else if (card.claimState == kNotBought)
    drawButton("can_not_get", false);
  else
    drawButton("already_get", false);
}

void ActivityGuildCardTab::onSecondEvent() {
  // The count lives in GuildModel, not with the card; without that model the line shows 0.
  const GuildModel* guild = GuildModel::Instance();
  DisplayUtil::SetTextString(m_pContentNode, "txt_date_Copy",
                             LangManager::getFormatStr("active_guild_month_card_date_count",
                                                 static_cast<int>(guild ? guild->guildMonthCardCount : 0)));
}

void ActivityGuildCardTab::onBtnGet(plat::Ref*) {
  AudioManager::playConfirmBtn();
  if (model().guildMonthCard.claimState == kCollectable) ActivityCGMessage::CG_GET_GUILD_MONTH_CARD_REWARD();
}

ActivityLifeTab::ActivityLifeTab() : ActivityCardTab(kEventLifeLongCardInfo, 0) {}

void ActivityLifeTab::show() {
  ActivityCGMessage::CG_LIFE_LONG_CARD_INFO();
  updateView();
}

void ActivityLifeTab::updateView() {
  const ActivityModel::LifeLongCard& card = model().lifeLongCard;
  plat::Node* root = m_pContentNode;
  DisplayUtil::SetTextString(root, "txt_info", LangManager::getFormatStr("active_lift_tip_1", card.value1));
  DisplayUtil::SetTextString(root, "txt_info_1", LangManager::getFormatStr("active_lift_tip_2", card.value2));
  DisplayUtil::SetTextString(root, "txt_num", std::to_string(card.value3));
  // No days left are kept for this card, so claimState alone decides.
  if (card.claimState == kCollectable)
    drawButton("get", true);
  else if (card.claimState == kNotBought)
    drawButton("buy", true);
  else
    drawButton("already_get", false);
}

void ActivityLifeTab::onBtnGet(plat::Ref*) {
  AudioManager::playConfirmBtn();
  if (model().lifeLongCard.claimState == kCollectable)
    ActivityCGMessage::CG_GET_LIFE_LONG_CARD_REWARD();
  else
    openTopUp();
}

}  // namespace zarn
