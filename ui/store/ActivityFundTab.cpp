/*
 * Runs the two fund pages and their goal rows, with one page template and a Fund record supplying
 * what differs: type, event, model member and layout. show sends the request, the fund's event
 * leads to updateView, and that draws the offer before filling the list. Buying goes through
 * ChargeModel and claiming through the row's click; neither writes to the activity model here, so
 * the page changes when new data is drawn.
 */
#include "ui/store/ActivityFundTab.h"

#include "core/Events.h"
#include "core/StringUtil.h"
#include "data/ChargeModel.h"
#include "data/PlayerModel.h"

namespace zarn {
namespace {

constexpr float kGrowWidth = 121;
constexpr float kPowerWidth = 485;
constexpr float kRowHeight = 160;

int firstRewardCount(const RewardDestInfoData& goal) {
  // Just the first reward counts; an empty list shows 0.
  return goal.bonusList.empty() ? 0 : goal.bonusList.front().count;
}

// The claim button for the three known states; another leaves it as it was.
void drawFundButton(plat::Node* root, int destState) {
  // Hidden first, so a reused row does not carry over the glow of its previous goal.
  DisplayUtil::SetNodeVisible(root, "node_effect", false);
  activity_ui::drawClaimButton(root, destState);
}

}  // namespace

std::string activity_ui::priceText(float price) {
  std::string shown = StringUtil::Format("%.2f", static_cast<double>(price));
  while (!shown.empty() && shown.back() == '0') shown.pop_back();
  // The point stops the zero cutting, so a whole price keeps its own zeros: "100.00" becomes
  // "100." and then "100".
  if (!shown.empty() && shown.back() == '.') shown.pop_back();
  return shown;
}

bool ActivityGrowFundItem::init() {
  if (!plat::Layer::init()) return false;
  // The layout waits for the first goal, so the row's size has to be set here by hand.
  m_width = kGrowWidth;
  m_height = kRowHeight;
  ResponderManager::add(this);
  return true;
}

void ActivityGrowFundItem::setData(const RewardDestInfoData& goal) {
  m_data = goal;
  if (!m_pLayout) {
    const char* path = goal.destId == kFirstGoal ? CSDActivityGrowFundItemFirst : CSDActivityGrowFundItem;
    // A failed load leaves m_pLayout null, so the next setData tries again, with the path for that
    // goal. Once loaded, the layout is not swapped, whatever goal the row gets later.
    m_pLayout = DisplayUtil::LoadLayout(path);
    if (!m_pLayout) {
      plat::log("[ActivityGrowFundItem] create csd node of %s failed!!!", path);
      return;
    }
    m_layoutPath = path;
    addChild(m_pLayout);
    m_pNode = DisplayUtil::GetChildByName(m_pLayout, "Node");
    if (m_pNode) DisplayUtil::AddClickEventListener(m_pNode, "btn_1", [this](plat::Ref* s) { onClick(s); });
  }
  if (!m_pNode) return;
  DisplayUtil::SetTextString(m_pNode, "txt_title", LangManager::getFormatStr("active_grow_item_title", goal.destTitle));
  DisplayUtil::SetTextString(m_pNode, "txt_num", StringUtil::Format("%d", firstRewardCount(goal)));
  drawFundButton(m_pNode, goal.destState);
}

bool ActivityPowerFundItem::init() {
  if (!initRow("ActivityPowerFundItem", CSDActivityPowerFundItem, kPowerWidth, kRowHeight)) return false;
  DisplayUtil::AddClickEventListener(m_pNode, "btn_1", [this](plat::Ref* s) { onClick(s); });
  return true;
}

void ActivityPowerFundItem::setData(const RewardDestInfoData& goal) {
  m_data = goal;
  DisplayUtil::SetTextString(m_pNode, "txt_title", goal.destTitle);
  DisplayUtil::SetTextString(m_pNode, "txt_num", StringUtil::Format("%d", firstRewardCount(goal)));
  drawFundButton(m_pNode, goal.destState);
}

template <typename Row>
bool ActivityFundTab<Row>::init() {
  if (!this->initList(m_fund.owner, m_fund.path, 1)) return false;
  DisplayUtil::AddClickEventListener(this->m_pContentNode, "btn_1", [this](plat::Ref* s) { onBtnGet(s); });
  return true;
}

template <typename Row>
const ActivityModel::InvestFund* ActivityFundTab<Row>::values() const {
  const ActivityModel* activities = ActivityModel::Instance();
  // The member pointer picks this page's fund; the result points into the model, so it shows the
  // current values and is not a copy.
  return activities ? &(activities->*m_fund.values) : nullptr;
}

template <typename Row>
void ActivityFundTab<Row>::show() {
  activity_ui::showVeil();
  // No figures are drawn here; they wait for the fund's event. A type other than the grow fund's
  // asks for the power fund.
  if (m_fund.type == ActivityGrowFundTab::kType)
    ActivityCGMessage::CG_INVEST_LEVELUP_INFO();
  else
    ActivityCGMessage::CG_INVEST_POWERUP_INFO();
}

template <typename Row>
void ActivityFundTab<Row>::updateView() {
  const ActivityModel::InvestFund* fund = values();
  if (!fund) return;
  plat::Node* root = this->m_pContentNode;
  DisplayUtil::SetButtonTxt(root, "btn_1", LangManager::getStr(fund->flag ? "already_buy" : "buy"));
  DisplayUtil::SetButtonEnabled(root, "btn_1", !fund->flag, true, false);
  DisplayUtil::SetNodeVisible(root, "node_effect", !fund->flag);
  DisplayUtil::SetTextString(root, "txt_num_1", activity_ui::priceText(fund->value1));
  DisplayUtil::SetTextString(root, "txt_num_2", StringUtil::Format("%d", fund->value2));
  DisplayUtil::SetTextString(root, "txt_num_3", StringUtil::Format("%d", fund->value3));
  if (m_fund.showsPower) {
    const PlayerModel* player = PlayerModel::Instance();
    DisplayUtil::SetTextString(root, "txt_power", StringUtil::Format("%d", player ? player->getHuman().power : 0));
  }
  this->fillList();
}

// Bought through the one purchase entry, which also refuses a second
// purchase while an order is awaited.
template <typename Row>
void ActivityFundTab<Row>::onBtnGet(plat::Ref*) {
  AudioManager::playConfirmBtn();
  const ActivityModel::InvestFund* fund = values();
  // Tested again at the press, because the fund may have been bought since the button was drawn.
  if (!fund || fund->flag) return;
  if (ChargeModel* charge = ChargeModel::Instance()) charge->requestCharge(fund->text3);
}

template class ActivityFundTab<ActivityGrowFundItem>;
template class ActivityFundTab<ActivityPowerFundItem>;

// The values follow the field order of Fund. Owner and path are both plain strings, so swapping
// them would still compile.
ActivityGrowFundTab::ActivityGrowFundTab()
    : ActivityFundTab({kType, kEventInvestLevelupInfo, &ActivityModel::investLevelUp, "ActivityGrowFundTab",
                       CSDActivityGrowFundTab, false}) {}

ActivityPowerFundTab::ActivityPowerFundTab()
    : ActivityFundTab({kType, kEventInvestPowerupInfo, &ActivityModel::investPowerUp, "ActivityPowerFundTab",
                       CSDActivityPowerFundTab, true}) {}

}  // namespace zarn
