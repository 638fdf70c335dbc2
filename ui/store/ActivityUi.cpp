/*
 * Draws the pieces the activity pages share: reward icons, the claim button and the countdown
 * text. A reward is drawn by its kind; items and officers first need a template row, and a reward
 * that cannot be drawn gets its slot emptied instead. Since the same nodes are drawn on again with
 * new data, clearIcon and reviveIcon work as a pair around the model setup calls. Countdown keeps
 * the seconds left: start works them out and schedules tick, which lowers them, redraws and tells
 * the owner.
 */
#include "ui/store/ActivityUi.h"

#include <cmath>

#include "core/StringUtil.h"
#include "core/TimeUtil.h"
#include "data/ActivityModel.h"
#include "data/ItemModel.h"
#include "data/PetModel.h"
#include "data/template/EconomyTemplates.h"
#include "platform/ui/Widget.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/shell/NetRequestModule.h"

namespace zarn::activity_ui {
namespace {

constexpr double kDay = 86400;

const ItemTemplate* itemRow(int id) {
  const auto* table = ItemTemplate::Instance();
  return table ? table->get(id) : nullptr;
}

const PetTemplate* petRow(int id) {
  const auto* table = PetTemplate::Instance();
  return table ? table->get(id) : nullptr;
}

std::string slotName(std::size_t i) { return StringUtil::Format("item_%d", static_cast<int>(i)); }

// Slots count from 1, so a first of 4 or more hides nothing.
void hideSlotsFrom(plat::Node* root, std::size_t first) {
  for (std::size_t i = first; i <= 3; ++i) DisplayUtil::SetNodeVisible(root, slotName(i), false);
}

// The third slot beside the second: x of "item_2" plus half the widths of
// its "size" and of the third's shown icon, less 20.
void placeThirdSlot(plat::Node* root) {
  plat::Node* third = DisplayUtil::FindChildByName(root, "item_3");
  plat::Node* second = DisplayUtil::FindChildByName(root, "item_2");
  plat::Node* size = second ? DisplayUtil::FindChildByName(second, "size") : nullptr;
  if (!third || !size) return;
  // Measures what the slot shows now, so it must be filled first. With the second at 200, a size
  // of 80 and a shown width of 100, the third lands at 200 + 90 - 20 = 270.
  const float shown = ItemModel::getPreitemsSize(third).width;
  third->setPositionX(second->getPositionX() + (size->getContentSize().width + shown) * 0.5f - 20);
}

}  // namespace

void showVeil() { NetRequestModule::showByType(kNetRequestActivity); }

// Empties the slot without hiding its node, so showing or hiding whole slots stays with the
// callers.
void clearIcon(plat::Node* root, const std::string& path) {
  plat::Node* node = DisplayUtil::FindChildByName(root, path);
  if (!node) return;
  for (const char* picture : {"item_icon", "icon_frame", "bg", "army_photo"})
    if (plat::Node* p = DisplayUtil::FindChildByName(node, picture)) p->setVisible(false);
  // reviveIcon does not bring these back, so they stay hidden until something else shows them.
  for (const char* mark : {"icon_clip", "corner_bg", "icon_corner"})
    if (plat::Node* p = DisplayUtil::FindChildByName(node, mark)) p->setVisible(false);
  if (plat::Node* count = DisplayUtil::FindChildByName(node, "txt_count")) DisplayUtil::SetTextString(count, "");
  if (auto* size = DisplayUtil::FindChildAs<plat::ui::Widget>(node, "size")) size->setTouchEnabled(false);
}

namespace {

// Shows the pictures clearIcon hid; the setup calls draw them again.
void reviveIcon(plat::Node* root, const std::string& path) {
  plat::Node* node = DisplayUtil::FindChildByName(root, path);
  if (!node) return;
  for (const char* picture : {"item_icon", "icon_frame", "bg", "army_photo"})
    if (plat::Node* p = DisplayUtil::FindChildByName(node, picture)) p->setVisible(true);
}

// The pair of slot 1 (or of the level-up row's slot 3): both cleared, the
// short one shown, for a reward that draws nothing.
void clearPair(plat::Node* root, const std::string& slot) {
  // The visibility of the two nodes themselves is set here because clearIcon touches only what is
  // inside them.
  DisplayUtil::SetNodeVisible(root, slot + ".icon_item", true);
  if (plat::Node* longIcon = DisplayUtil::FindChildByName(root, slot + ".long_icon_item")) longIcon->setVisible(false);
  clearIcon(root, slot + ".icon_item");
  clearIcon(root, slot + ".long_icon_item");
}

// One reward into a pair of icons ("<slot>.icon_item" / "<slot>.long_icon_item").
void drawPair(plat::Node* root, const std::string& slot, const RewardBonusInfoData& reward) {
  if (!drawRewardPair(root, slot, reward)) clearPair(root, slot);
}

// One reward into a single icon slot.
void drawSingle(plat::Node* root, const std::string& slot, const RewardBonusInfoData& reward) {
  // A case that draws returns at once; a missing template or an unknown kind leaves the switch and
  // ends in clearIcon, so no earlier picture remains.
  switch (reward.kind) {
    case kRewardItem:
      if (const ItemTemplate* item = itemRow(reward.id)) {
        reviveIcon(root, slot);
        ItemModel::setupItemIcon(*item, root, slot, true, reward.count, true, false, false);
        return;
      }
      break;
    case kRewardOfficer:
      if (const PetTemplate* pet = petRow(reward.id)) {
        reviveIcon(root, slot);
        PetModel::setupItemIcon(*pet, root, slot, true, reward.count);
        return;
      }
      break;
    case kRewardResource:
      reviveIcon(root, slot);
      ItemModel::setupCurrencyItemIcon(reward.id, root, slot, true, reward.count, false, false);
      return;
    default:
      break;
  }
  clearIcon(root, slot);
}

}  // namespace

// Returns false without touching the icons when the slot or the template is missing or the kind is
// not handled; the caller decides whether to clear, as drawPair does.
bool drawRewardPair(plat::Node* root, const std::string& slot, const RewardBonusInfoData& reward) {
  plat::Node* parent = DisplayUtil::GetChildByName(root, slot);
  if (!parent) return false;
  switch (reward.kind) {
    case kRewardItem:
      if (const ItemTemplate* item = itemRow(reward.id)) {
        reviveIcon(parent, "icon_item");
        reviveIcon(parent, "long_icon_item");
        ItemModel::setupItemIconBoth(*item, parent, "icon_item", "long_icon_item", true, reward.count, true, false,
                                     false);
        return true;
      }
      return false;
    case kRewardOfficer:
      if (const PetTemplate* pet = petRow(reward.id)) {
        reviveIcon(parent, "icon_item");
        PetModel::setupItemIconBoth(*pet, parent, "icon_item", "long_icon_item", true, reward.count);
        return true;
      }
      return false;
    case kRewardResource:
      reviveIcon(parent, "icon_item");
      ItemModel::setupCurrencyItemIconBoth(reward.id, parent, "icon_item", "long_icon_item", true, reward.count,
                                           false, false);
      return true;
    default:
      return false;
  }
}

void drawRewardSlots(plat::Node* root, const std::vector<RewardBonusInfoData>& rewards) {
  std::size_t i = 0;
  for (const RewardBonusInfoData& reward : rewards) {
    // i ends as the number of rewards, or 4 when there are more than three. Two rewards therefore
    // hide from slot 3, and an empty list hides all three.
    if (++i > 3) break;
    const std::string slot = slotName(i);
    DisplayUtil::SetNodeVisible(root, slot, true);
    if (i == 1)
      drawPair(root, slot, reward);
    else
      drawSingle(root, slot, reward);
  }
  hideSlotsFrom(root, i + 1);
}

// Here slots 1 and 2 are single icons and slot 3 holds the pair, while drawRewardSlots has its
// pair in slot 1.
void drawThreeSlots(plat::Node* root, const std::vector<RewardBonusInfoData>& rewards) {
  std::size_t i = 0;
  for (const RewardBonusInfoData& reward : rewards) {
    if (++i > 3) break;
    const std::string slot = slotName(i);
    DisplayUtil::SetNodeVisible(root, slot, true);
    // Only an item takes the third slot's pair.
    if (i == 3 && reward.kind == kRewardItem && itemRow(reward.id)) {
      drawPair(root, slot, reward);
    } else if (i == 3) {
      // Clearing first leaves only the short icon of the pair shown; an item without a template
      // stops here with an empty slot.
      clearPair(root, slot);
      if (reward.kind != kRewardItem) {
        // Any other kind draws on the short icon of the pair.
        DisplayUtil::SetNodeVisible(root, slot + ".icon_item", true);
        if (plat::Node* parent = DisplayUtil::FindChildByName(root, slot)) drawSingle(parent, "icon_item", reward);
      }
    } else {
      drawSingle(root, slot, reward);
    }
    // Placed after drawing, as the position depends on the width of the shown icon.
    if (i == 3) placeThirdSlot(root);
  }
  hideSlotsFrom(root, i + 1);
}

void drawClaimButton(plat::Node* root, int destState) {
  // Off by default; only a claimable goal turns it on. A state outside the three cases leaves the
  // button as it was.
  DisplayUtil::SetNodeVisible(root, "node_effect", false);
  switch (destState) {
    case kDestClaimed:
      DisplayUtil::SetButtonTxt(root, "btn_1", LangManager::getStr("already_get"));
      DisplayUtil::SetButtonEnabled(root, "btn_1", false, true, false);
      break;
    case kDestClaimable:
      DisplayUtil::SetButtonTxt(root, "btn_1", LangManager::getStr("get"));
      DisplayUtil::SetButtonEnabled(root, "btn_1", true, true, false);
      DisplayUtil::SetNodeVisible(root, "node_effect", true);
      break;
    case kDestOpen:
      DisplayUtil::SetButtonTxt(root, "btn_1", LangManager::getStr("get"));
      DisplayUtil::SetButtonEnabled(root, "btn_1", false, true, false);
      break;
    default:
      break;
  }
}

void drawGoalRow(plat::Node* root, const RewardDestInfoData& goal, const std::string& title) {
  DisplayUtil::SetNodeVisible(root, "node_effect", false);
  DisplayUtil::SetTextString(root, "txt_title", title);
  drawThreeSlots(root, goal.bonusList);
  drawClaimButton(root, goal.destState);
}

void Countdown::start(plat::Node* root, int64_t secondsLeft, uint32_t storedTime) {
  // Kept for draw, which looks the widget up below it on every tick, so the root has to live as
  // long as the count runs.
  m_root = root;
  plat::Node* widget = DisplayUtil::GetChildByName(root, m_style.widget);
  // This style hides the widget at exactly zero and shows the time-up text below zero; the other
  // style shows that text for both.
  if (m_style.hideAtZero) {
    if (secondsLeft < 0 || secondsLeft == 0) {
      if (widget) widget->setVisible(secondsLeft < 0);
      if (secondsLeft < 0) DisplayUtil::SetTextString(widget, LangManager::getStr("active_time_up"));
      m_owner->unschedule(m_style.scheduleKey);
      m_remaining = 0;
      return;
    }
    if (widget) widget->setVisible(true);
  } else if (secondsLeft <= 0) {
    DisplayUtil::SetTextString(widget, LangManager::getStr("active_time_up"));
    m_owner->unschedule(m_style.scheduleKey);
    m_remaining = 0;
    return;
  }
  m_remaining = static_cast<double>(ActivityModel::msLeft(secondsLeft * 1000, storedTime)) / 1000.0;
  if (m_remaining > 0) {
    const double whole = std::floor(m_remaining);
    // 90.5 seconds left give 90 firings, passed on as a repeat count of 89. The minimum of 1 keeps
    // the unsigned firings - 1 from wrapping round when less than a second is left.
    const unsigned firings = whole >= 1 ? static_cast<unsigned>(whole) : 1;
    m_owner->schedule([this](float dt) { tick(dt); }, 1.0f, firings - 1, 0.0f, m_style.scheduleKey);
  } else {
    m_remaining = 0;
    m_owner->unschedule(m_style.scheduleKey);
  }
  draw();
}

// Reached from the schedule and from an owner's updateCust. The text is drawn before the callback
// runs, so that the callback can replace it.
void Countdown::tick(float dt) {
  m_remaining -= dt;
  if (m_remaining < 0) m_remaining = 0;
  draw();
  if (m_onTick) m_onTick(m_remaining);
}

void Countdown::draw() {
  std::string shown;
  // More than a full day shows whole days: 200000 seconds give 2. Exactly 86400 still shows as a
  // time.
  if (m_remaining > kDay) {
    shown = LangManager::getFormatStr(m_style.daysKey, static_cast<int>(m_remaining / kDay));
  } else {
    // Rounded down to whole seconds before the change to milliseconds, so 59.7 becomes 59000.
    const auto ms = static_cast<unsigned long>(std::floor(m_remaining) * 1000);
    shown = m_style.shortKey ? LangManager::getFormatStr(m_style.shortKey, TimeUtil::GetFormatStr(ms)) : TimeUtil::GetFormatStr(ms);
  }
  DisplayUtil::SetTextString(m_root, m_style.widget, shown);
}

}  // namespace zarn::activity_ui
