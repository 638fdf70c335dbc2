/*
 * Turns a slider position into an amount of pool experience, sends it, and animates the officer's
 * bar when the changed record arrives. Both setData and the officer event lead to updateView: its
 * first run draws at once, later runs only set a target that process approaches frame by frame.
 * Progress is one number, level x 100 + percent, so passing a level is plain addition. The slider
 * side shares m_pool and m_amount, which updateSlider resets whenever the pool changes and onAdd
 * reads.
 */
#include "ui/city/officer/PetAllocateExpPanel.h"

#include <algorithm>
#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ProcessManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/PetModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/PetCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/Slider.h"
#include "ui/city/building/BuildingText.h"
#include "ui/city/officer/OfficerShared.h"
#include "ui/framework/CSBAnimation.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/TipsPopupNotice.h"
#include "ui/shell/GuideManager.h"

namespace zarn {

namespace {

// The bit of the property event's mask that makes handleResponder reset the slider.
constexpr int kPoolBit = 0x20000;
constexpr int kEmptyPoolGuide = 5;
// Divides the distance to give the step, but the limits of 2 to 6 decide the real length: a
// distance of 100 moves by 3 and takes 34 steps, while 600 moves by 6 and takes 100.
constexpr int kFrames = 30;

const PetData* ownedOf(int64_t officerId) {
  const PetModel* pets = PetModel::Instance();
  return pets ? pets->getPetDataByUuid(officerId) : nullptr;
}

int32_t poolNow() {
  const PlayerModel* player = PlayerModel::Instance();
  return player ? player->getHuman().expPool : 0;
}

}  // namespace

PetAllocateExpPanel::PetAllocateExpPanel() : BaseUIModule(module::kPetAllocateExp) {}

// The panel can be closed in the middle of an animation, and the process list must not keep a
// pointer to it.
PetAllocateExpPanel::~PetAllocateExpPanel() { ProcessManager::remove(this); }

int PetAllocateExpPanel::progressOf(int level, int32_t exp, int32_t expNeed) {
  // A need of 0 or below is a full bar; held below 100 so it never reads as
  // the next level.
  const int64_t percent = expNeed <= 0 ? 100 : static_cast<int64_t>(exp) * 100 / expNeed;
  // Level 12 with 450 of 600 gives 1275. A full bar at level 12 gives 1299, because 1300 would
  // mean level 13 at 0 percent.
  return level * 100 + static_cast<int>(std::clamp<int64_t>(percent, 0, 99));
}

bool PetAllocateExpPanel::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDPetAllocateExpPanel);
  if (!m_pContentNode) {
    plat::log("[PetAllocateExpPanel] create csd node of %s failed!!!", CSDPetAllocateExpPanel);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_close", true, false, false);
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_addexp", true, false, false);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_addexp", [this](plat::Ref*) { onAdd(); });
  DisplayUtil::AddSliderEventListener(m_pContentNode, "slider_count",
                                      [this](plat::Ref* sender, plat::ui::Slider::EventType) {
                                        if (auto* bar = dynamic_cast<plat::ui::Slider*>(sender))
                                          onSliderChange(bar->getPercent());
                                      });
  officer::setNameShadow(m_pContentNode, "txt_name");
  ResponderManager::add(this);
  return true;
}

plat::Node* PetAllocateExpPanel::getContentNode(const std::string& path) {
  return DisplayUtil::FindChildByName(m_pContentNode, path);
}

void PetAllocateExpPanel::setData(int64_t officerId) {
  m_officerId = officerId;
  updateView();
}

void PetAllocateExpPanel::showLevel(int level) {
  m_shownLevel = level;
  DisplayUtil::SetTextString(m_pContentNode, "txt_level", LangManager::getFormatStr("array_icon_lv", level));
}

void PetAllocateExpPanel::updateView() {
  const PetData* officer = ownedOf(m_officerId);
  if (!officer) return;
  // -1 means no record has been drawn yet, so there is no old value to animate from.
  if (m_lastLevel == -1) {
    m_progress = progressOf(officer->level, officer->exp, officer->expNeed);
    m_shownPercent = m_progress % 100;
    showLevel(officer->level);
    updateSlider();
  } else {
    // Hidden while the bar moves, since the text set below already holds the final numbers;
    // process shows it again at the end.
    DisplayUtil::SetNodeVisible(m_pContentNode, "pet_exp_node.txt_expbar", false);
    m_newLevel = officer->level;
    // Only ever set here and cleared in process, so a second record during the animation does not
    // lose a pending level-up effect.
    if (m_lastLevel < m_newLevel) m_levelUp = true;
    m_targetProgress = progressOf(officer->level, officer->exp, officer->expNeed);
    // Measured from where the bar is now, so a record that arrives mid-animation continues from
    // there. From 1275 to 1310 the division gives 1, which is raised to 2. A lower target also
    // gets 2, and process then lands on it in one step.
    m_step = (m_targetProgress - m_progress) / kFrames;
    if (m_step <= 1) m_step = 2;
    if (m_step > 6) m_step = 6;
    ProcessManager::add(this);
  }
  // Stored after the branch, which needs the previous level for its comparison.
  m_lastLevel = officer->level;
  // Uses the percent on display, not the record's, so the bar does not jump ahead of the
  // animation.
  DisplayUtil::SetLoadingBarValue(m_pContentNode, "pet_exp_node.expbar", static_cast<float>(m_shownPercent));
  DisplayUtil::SetTextString(m_pContentNode, "pet_exp_node.txt_expbar",
                             LangManager::getFormatStr("exp_txt_1", int(officer->exp), int(officer->expNeed)));
  if (const PetTemplate* row = officer::petRow(officer->templateId)) {
    DisplayUtil::SetTextString(m_pContentNode, "txt_name", row->name);
    DisplayUtil::SetTextColor(m_pContentNode, "txt_name", SoldierModel::getColorByQuality(row->rarityId));
    officer::setHead(m_pContentNode, "officer_head.officer_head", row->photo);
    PetModel::setupIconYuan(m_pContentNode, "officer_head.icon_yuan", row->rarityId);
  }
}

// A changed pool makes the earlier share meaningless, so the amount and the slider return to 0.
// The pool is kept in m_pool, and later slider moves are computed from that copy.
void PetAllocateExpPanel::updateSlider() {
  m_pool = poolNow();
  m_amount = 0;
  DisplayUtil::SetSliderValue(m_pContentNode, "slider_count", 0);
  DisplayUtil::SetTextString(m_pContentNode, "txt_addnum", "0");
  DisplayUtil::SetLoadingBarValue(m_pContentNode, "expbar", 100);
  DisplayUtil::SetTextString(m_pContentNode, "txt_expbar", LangManager::getFormatStr("exp_txt_2", int(m_pool)));
}

// The share is rounded down: a pool of 250 at 33 percent gives 82. A pool of 50 at 1 percent gives
// 0, which onAdd treats as nothing chosen.
void PetAllocateExpPanel::onSliderChange(int percent) {
  // 64 bits: a large pool times the percent stays exact and within the pool.
  const int64_t share = static_cast<int64_t>(m_pool) * std::clamp(percent, 0, 100) / 100;
  m_amount = static_cast<int32_t>(share);
  DisplayUtil::SetTextString(m_pContentNode, "txt_addnum", StringUtil::Format("%d", int(m_amount)));
}

// Sends the request only for an amount of at least 1. With 0 chosen, a pool that still holds
// something brings the tip, and an empty one starts the guide. The bar is not touched here; it
// moves when the officer's record arrives.
void PetAllocateExpPanel::onAdd() {
  AudioManager::playConfirmBtn();
  if (!ownedOf(m_officerId)) return;
  if (m_amount >= 1) {
    PetCGMessage::CG_PET_ALLOCATE_EXP(static_cast<long long>(m_officerId), int(m_amount));
  } else if (m_pool != 0) {
    TipsPopupNotice::ShowNotice(LangManager::getStr("pet_exp_pool_select_tip"));
  } else if (GuideManager* guide = GuideManager::Instance()) {
    guide->showSpGuide(kEmptyPoolGuide);
  }
}

void PetAllocateExpPanel::onClose() {
  AudioManager::playBackBtn();
  remove();
}

void PetAllocateExpPanel::process(float) {
  // The closing work runs on the call after the last step: play the level-up effect once, show the
  // text again and leave the process list.
  if (m_progress == m_targetProgress) {
    if (m_levelUp) {
      m_levelUp = false;
      if (plat::Node* effect = DisplayUtil::FindChildByName(m_pContentNode, "node_effect")) {
        effect->setVisible(true);
        CSBAnimationUtil::playAniOnce(CSBAnimationUtil::BUILD_UP, effect);
      }
    }
    DisplayUtil::SetNodeVisible(m_pContentNode, "pet_exp_node.txt_expbar", true);
    ProcessManager::remove(this);
    return;
  }
  m_progress += m_step;
  // Overshoot is cut to the target, and the label is set to the final level directly in case the
  // wrap test below has not counted that far.
  if (m_progress > m_targetProgress) {
    m_progress = m_targetProgress;
    if (m_shownLevel != m_newLevel) showLevel(m_newLevel);
  }
  const int percent = m_progress % 100;
  // With a step of at most 6, a falling percent means a hundred was passed: 1298 + 3 = 1301 takes
  // the percent from 98 to 1 and the label from 12 to 13. The label cannot go past m_newLevel.
  if (percent < m_shownPercent && m_shownLevel < m_newLevel) showLevel(m_shownLevel + 1);
  m_shownPercent = percent;
  DisplayUtil::SetLoadingBarValue(m_pContentNode, "pet_exp_node.expbar", static_cast<float>(percent));
}

void PetAllocateExpPanel::listResponder() { m_responderIds = {kEventPetInfo, kEventPropertyChanged}; }

void PetAllocateExpPanel::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventPetInfo) {
    long long officerId = 0;
    int templateId = 0;
    readEvent<kEventPetInfo>(args, officerId, templateId);
    va_end(args);
    // Records of other officers arrive on the same event and must not start this bar.
    if (officerId == m_officerId) updateView();
    return;
  }
  if (id == kEventPropertyChanged) {
    int mask = 0;
    readEvent<kEventPropertyChanged>(args, mask);
    va_end(args);
    if (mask & kPoolBit) updateSlider();
    return;
  }
  va_end(args);
}

}  // namespace zarn
