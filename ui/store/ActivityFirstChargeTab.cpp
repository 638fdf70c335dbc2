/*
 * Shows the first-charge rewards and one button whose caption and action follow the model's claim
 * state. show sends a request and blanks the page; the event that answers it runs updateView,
 * which fills the slots and then sets the button through updateStatus. The press reads the state
 * from the model again, so it acts on the current state even when the page was drawn earlier.
 */
#include "ui/store/ActivityFirstChargeTab.h"

#include "core/LayerManager.h"
#include "core/StringUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {
namespace {

constexpr int kCollected = 0;
constexpr int kReady = 1;
constexpr int kNotToppedUp = 2;

int offerState() {
  const ActivityModel* activities = ActivityModel::Instance();
  // With no model the offer counts as collected, the one known state whose button is disabled and
  // does nothing.
  return activities ? activities->firstCharge.claimState : kCollected;
}

std::string slot(int i) { return StringUtil::Format("item_%d", i); }

}  // namespace

ActivityFirstChargeTab::~ActivityFirstChargeTab() { ResponderManager::remove(this); }

bool ActivityFirstChargeTab::init() {
  if (!initLayout("ActivityFirstChargeTab", CSDActivityFirstChargeTab)) return false;
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_1", [this](plat::Ref* s) { onBtnGet(s); });
  ResponderManager::add(this);
  return true;
}

void ActivityFirstChargeTab::listResponder() { m_responderIds = {kEventFirstChargeInfo}; }

void ActivityFirstChargeTab::handleResponder(int id, ...) {
  if (id == kEventFirstChargeInfo) updateView();
}

void ActivityFirstChargeTab::show() {
  ActivityCGMessage::CG_FIRST_CHARGE_INFO();
  // Slots are numbered from 1. They stay hidden until updateView runs, so rewards from an earlier
  // view are not taken for current ones.
  for (int i = 1; i <= kSlots; ++i) DisplayUtil::SetNodeVisible(m_pContentNode, slot(i), false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_effect", false);
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_1", false, true, false);
}

void ActivityFirstChargeTab::updateView() {
  const ActivityModel* activities = ActivityModel::Instance();
  const std::vector<RewardBonusInfoData> rewards =
      activities ? activities->getRewardBonusList() : std::vector<RewardBonusInfoData>();
  int i = 0;
  for (const RewardBonusInfoData& reward : rewards) {
    // i counts the rewards seen and tells the loop below where the empty slots start: three
    // rewards leave it at 3, so slots 4 and 5 are hidden; no rewards leave it at 0, so all five
    // are. A sixth reward takes it to 6 and ends the loop undrawn.
    if (++i > kSlots) break;
    // A reward without icons keeps its number, its slot hidden.
    DisplayUtil::SetNodeVisible(m_pContentNode, slot(i), activity_ui::drawRewardPair(m_pContentNode, slot(i), reward));
  }
  for (int j = i + 1; j <= kSlots; ++j) DisplayUtil::SetNodeVisible(m_pContentNode, slot(j), false);
  updateStatus();
}

void ActivityFirstChargeTab::updateStatus() {
  // Hidden first, so that kReady alone turns the glow on.
  DisplayUtil::SetNodeVisible(m_pContentNode, "node_effect", false);
  switch (offerState()) {
    case kReady:
      DisplayUtil::SetButtonTxt(m_pContentNode, "btn_1", LangManager::getStr("get"));
      DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_1", true, true, false);
      DisplayUtil::SetNodeVisible(m_pContentNode, "node_effect", true);
      break;
    case kNotToppedUp:
      DisplayUtil::SetButtonTxt(m_pContentNode, "btn_1", LangManager::getStr("charge"));
      DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_1", true, true, false);
      break;
    case kCollected:
      DisplayUtil::SetButtonTxt(m_pContentNode, "btn_1", LangManager::getStr("already_get"));
      DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_1", false, true, false);
      break;
    default:
      // An unknown state keeps the button as it was, which just after show is disabled.
      break;
  }
}

void ActivityFirstChargeTab::onBtnGet(plat::Ref*) {
  const int state = offerState();
  if (state == kReady) {
    ActivityCGMessage::CG_GET_FIRST_CHARGE_REWARD();
  } else if (state == kNotToppedUp) {
    // The top-up window, by type.
    if (ModuleManager* windows = ModuleManager::Instance())
      windows->showModuleInLayer(module::kCharge, LayerManager::PanelLv3Layer());
  }
}

}  // namespace zarn
